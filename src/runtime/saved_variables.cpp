/*
 * Writes variables to a text file and reads them back, one line for each scalar slot. Saving and
 * restoring both walk the slots through forEachSlot, so the order of that walk is the file format:
 * a restore needs the same variables in the same order, with arrays already of the same shape.
 * record and parsed are each other's counterpart for a single line, and receive puts a value read
 * into its slot.
 */
#include "runtime/saved_variables.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>
#include <functional>

#include "platform/host_path.h"
#include "runtime/file_functions.h"
#include "runtime/numbers_and_codes.h"
#include "runtime/temp_names.h"
#include "runtime/text_utilities.h"

namespace nuvrel {

namespace {

QString record(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::UnknownType:
            // An empty variant becomes an empty line, which parsed turns back into an empty
            // variant.
            return {};
        case QMetaType::Nullptr:
            return QStringLiteral("#NULL#");
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
        case QMetaType::QDate:
            return QLatin1Char('#') + value.toDate().toString(Qt::ISODate) + QLatin1Char('#');
        case QMetaType::QDateTime:
            return QLatin1Char('#') +
                   value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                   QLatin1Char('#');
        case QMetaType::QString:
            return QLatin1Char('"') + GxQuoteEncode(value) + QLatin1Char('"');
        default:
            // 17 significant digits are enough for a double to come back unchanged. Other numeric
            // types are restored as double.
            return QString::number(value.toDouble(), 'g', 17);
    }
}

QVariant parsed(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    // The size test keeps a lone quote, which both starts and ends the text, from passing as a
    // quoted one.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
        return text.mid(1, text.size() - 2);
    }
    if (text.size() >= 2 && text.startsWith(QLatin1Char('#')) && text.endsWith(QLatin1Char('#'))) {
        const QString inner = text.mid(1, text.size() - 2);
        if (inner == QLatin1String("TRUE") || inner == QLatin1String("FALSE")) {
            return inner == QLatin1String("TRUE");
        }
        if (inner == QLatin1String("NULL")) {
            return QVariant::fromValue(nullptr);
        }
        // Tried first because the pattern needs a time: "2024-03-05" fails it and is read as a
        // plain date.
        const QDateTime moment =
            QDateTime::fromString(inner, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return moment.isValid() ? QVariant(moment)
                                : QVariant(QDate::fromString(inner, Qt::ISODate));
    }
    bool number = false;
    const double value = text.toDouble(&number);
    return number ? QVariant(value) : QVariant(text);
}

// Every scalar slot of the variables, arrays element by element, rows first.
void forEachSlot(const QList<QVariant*>& variables, const std::function<void(QVariant&)>& visit) {
    for (QVariant* variable : variables) {
        if (variable->typeId() != QMetaType::QVariantList) {
            visit(*variable);
            continue;
        }
        // toList answers a copy, so the visits change only the copy; the assignments to element
        // and *variable carry the changes back. An empty array has no slots and takes no line.
        QVariantList elements = variable->toList();
        for (QVariant& element : elements) {
            if (element.typeId() == QMetaType::QVariantList) {
                QVariantList row = element.toList();
                for (QVariant& cell : row) {
                    visit(cell);
                }
                element = row;
            } else {
                visit(element);
            }
        }
        *variable = elements;
    }
}

void receive(QVariant& slot, const QVariant& value) {
    // A text keeps its double quotes out of the file; here they come back.
    slot = slot.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString
               ? QVariant(GxQuoteDecode(value))
               : value;
}

}  // namespace

void GxSaveArrays(QString& fileName, bool restore, bool deleteAfterRestore, bool create,
                  const QList<QVariant*>& variables) {
    if (!restore) {
        // Without create, a save only overwrites a file that already exists. With create and an
        // empty name, the temporary name is stored in fileName, which is how the caller learns it.
        if (!create && (fileName.isEmpty() || GxFileExists(fileName) != 1)) {
            return;
        }
        if (fileName.isEmpty()) {
            fileName = GxTempFileName();
        }
        QFile file(toHostPath(fileName));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            return;
        }
        QTextStream out(&file);
        forEachSlot(variables, [&](QVariant& slot) { out << record(slot) << '\n'; });
        return;
    }
    const bool fromFile = GxFileExists(fileName) == 1;
    QFile file(fromFile ? toHostPath(fileName) : QString());
    QTextStream in;
    QString tokens = QLatin1Char(' ') + fileName.trimmed();
    if (fromFile && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        in.setDevice(&file);
    }
    forEachSlot(variables, [&](QVariant& slot) {
        if (fromFile) {
            // When the file has fewer lines than there are slots, the remaining slots are emptied,
            // not left at their old values.
            receive(slot, in.atEnd() ? QVariant() : parsed(in.readLine()));
        } else {
            receive(slot, GxNextArg(tokens));
        }
    });
    // Closed before the removal, because Windows normally refuses to delete a file that is still
    // open.
    file.close();
    if (fromFile && deleteAfterRestore) {
        QFile::remove(toHostPath(fileName));
    }
}

}  // namespace nuvrel
