#pragma once

#include <QProcess>
#include <QString>

namespace nuvrel {

// The text of a PDF as a real reader finds it (poppler's pdftotext), pages parted by form feeds.
inline QString pdfText(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        return QStringLiteral("<pdftotext failed: ") +
               QString::fromLocal8Bit(reader.readAllStandardError()) + QLatin1Char('>');
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

}  // namespace nuvrel
