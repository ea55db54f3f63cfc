/*
 * Words the errors of a transfer file that could not be read or written. The status alone tells an
 * operator little, so the disk is examined when the message is built, and the first obstacle found
 * becomes the reason. The public functions map the program's path to the host path, let readReason
 * or writeReason look there, and have fileErrorMessage put the parts together. The Failure
 * builders wrap the same text with the host path and the status.
 */
#include "transfer/transfer_messages.h"

#include <QDir>
#include <QFileInfo>

#include "platform/host_path.h"
#include "runtime/gxdf.h"
#include "runtime/number_text.h"

namespace nuvrel {

namespace {

// The first folder on the way to the file that does not exist, if any.
QString missingFolderOf(const QFileInfo& file) {
    QString missing;
    QString folder = QDir::cleanPath(file.absolutePath());
    // Climbs until a folder exists, so the last one noted is the topmost missing. With only c:/txt
    // present, c:/txt/a/b notes c:/txt/a/b, then c:/txt/a, and answers the latter.
    while (!QFileInfo::exists(folder)) {
        missing = folder;
        const QString parent = QFileInfo(folder).absolutePath();
        // A root is its own parent; without this stop a drive that does not exist would loop
        // forever.
        if (parent == folder) {
            break;
        }
        folder = parent;
    }
    return missing;
}

// A missing folder, with where its drive comes from when the path has one.
QString missingFolderReason(const QString& folder, const QString& path) {
    const QString drive = driveOfPath(path);
    return QStringLiteral("a pasta %1 não existe").arg(folder) +
           (drive.isEmpty() ? QString() : QStringLiteral("; ") + drive);
}

QString readReason(short status, const QFileInfo& file, const QString& path) {
    // The checks go from the outside in, since a missing folder also makes the file missing and
    // unreadable. The status is consulted only when the disk shows no obstacle.
    if (const QString folder = missingFolderOf(file); !folder.isEmpty()) {
        return missingFolderReason(folder, path);
    }
    if (!file.exists()) {
        return QStringLiteral("o arquivo não existe");
    }
    if (file.isDir()) {
        return QStringLiteral("é uma pasta");
    }
    if (!file.isReadable()) {
        return QStringLiteral("sem permissão de leitura");
    }
    switch (status) {
        case gxdf_status::kEndOfFile:
            return QStringLiteral("o arquivo está vazio");
        case gxdf_status::kReadFailed:
            return QStringLiteral("uma linha não pôde ser lida");
        default:
            return {};
    }
}

QString writeReason(const QFileInfo& file, const QString& path) {
    if (const QString folder = missingFolderOf(file); !folder.isEmpty()) {
        return missingFolderReason(folder, path);
    }
    if (file.isDir()) {
        return QStringLiteral("é uma pasta");
    }
    // A file that does not exist yet is no obstacle to writing; the folder's permission, checked
    // next, decides then.
    if (file.exists() && !file.isWritable()) {
        return QStringLiteral("sem permissão de gravação");
    }
    const QFileInfo folder(file.absolutePath());
    if (!folder.isWritable()) {
        return QStringLiteral("sem permissão de gravação na pasta %1")
            .arg(folder.absoluteFilePath());
    }
    return {};
}

QString fileErrorMessage(short status, const char* doing, const QString& path,
                         const QString& hostPath, const QString& reason) {
    QString message = QStringLiteral("Erro: ") + GxStr(status, 10, 0).trimmed() +
                      QLatin1String(doing) + path.trimmed();
    QStringList detail;
    // The host path is shown only when it differs from the path given. Both are cleaned first, so
    // that a doubled separator does not count as a difference.
    if (QDir::cleanPath(hostPath) != QDir::cleanPath(path.trimmed())) {
        detail.append(hostPath);
    }
    if (!reason.isEmpty()) {
        detail.append(reason);
    }
    if (!detail.isEmpty()) {
        // Host path and reason share the parentheses, as in "(/srv/txt/X.TXT: o arquivo não
        // existe)". With one of them there is no colon, and with neither no parentheses.
        message += QStringLiteral(" (") + detail.join(QStringLiteral(": ")) + QLatin1Char(')');
    }
    return message;
}

}  // namespace

QString readErrorMessage(short status, const QString& path) {
    const QString host = toHostPath(path.trimmed());
    return fileErrorMessage(status, " ao ler o arquivo: ", path, host,
                            readReason(status, QFileInfo(host), path));
}

QString writeErrorMessage(short status, const QString& path, const QString& knownReason) {
    const QString host = toHostPath(path.trimmed());
    return fileErrorMessage(
        status, " ao gravar o arquivo: ", path, host,
        knownReason.isEmpty() ? writeReason(QFileInfo(host), path) : knownReason);
}

Failure readFailure(short status, const QString& path) {
    return {Failure::Kind::File, readErrorMessage(status, path), toHostPath(path.trimmed()),
            status};
}

Failure writeFailure(short status, const QString& path, const QString& knownReason) {
    return {Failure::Kind::File, writeErrorMessage(status, path, knownReason),
            toHostPath(path.trimmed()), status};
}

QString noTableLinesMessage(const QString& path) {
    return QStringLiteral(
               "Erro: o arquivo %1 não tem nenhuma linha das tabelas DSER, GOBJ ou FMSG (um "
               "arquivo de outro tipo, ou gravado em outra codificação, como UTF-8?). Nenhuma "
               "tabela foi alterada.")
        .arg(path.trimmed());
}

}  // namespace nuvrel
