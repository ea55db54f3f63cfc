#include "transfer/transfer_file_reader.h"

#include "platform/platform_services.h"
#include "runtime/gxdf.h"
#include "runtime/gxdf_funcs.h"
#include "runtime/program_settings.h"
#include "runtime/string_functions.h"

namespace nuvrel {

namespace {

const QChar kFieldEnd(0x00A4);       // ¤
const QChar kLineBreakMark(0x00F0);  // ð

// The line without the blanks at its end, which the splitter trims before each field.
QStringView withoutTrailingBlanks(QStringView line) {
    while (!line.isEmpty() && line.back() == QLatin1Char(' ')) {
        line.chop(1);
    }
    return line;
}

// Takes a line's fields off as the field splitter does, over one view of the line instead of a
// shorter copy per field.
class FieldCursor {
public:
    // Trimming the line's end once is the same as the splitter's trimming before each field.
    explicit FieldCursor(QStringView line) : rest_(withoutTrailingBlanks(line)) {}

    // The next field without its blanks, line-break marks still in; empty when no "¤" is left.
    // hasLineBreakMark tells whether the field holds a "ð". One plain loop over the field's
    // characters: fields are short, and a library search per field and per mark costs more.
    QStringView next(bool& hasLineBreakMark) {
        hasLineBreakMark = false;
        for (qsizetype at = 0; at < rest_.size(); ++at) {
            const QChar character = rest_[at];
            if (character == kFieldEnd) {
                const QStringView field = trimmedSpacesView(rest_.left(at));
                rest_ = rest_.mid(at + 1);
                return field;
            }
            hasLineBreakMark = hasLineBreakMark || character == kLineBreakMark;
        }
        hasLineBreakMark = false;
        return {};
    }
    QStringView next() {
        bool hasLineBreakMark = false;
        return next(hasLineBreakMark);
    }

private:
    QStringView rest_;
};

// The next field with its line-break marks turned into line breaks, when it has any.
QStringView nextWithLineBreaks(FieldCursor& fields, QString& storage) {
    bool hasLineBreakMark = false;
    const QStringView field = fields.next(hasLineBreakMark);
    if (!hasLineBreakMark) {
        return field;
    }
    storage = field.toString();
    storage.replace(kLineBreakMark, GxNewLine());
    return storage;
}

void takeApart(QStringView line, TransferLine& parsed) {
    // As each field the splitter takes does: the saved pointer back.
    platformServices().mousePointer().setPointer(programSettings().savedPointer);
    FieldCursor fields(line);
    parsed.tableName = fields.next().toString();
    parsed.table = transferTableNamed(parsed.tableName);
    parsed.values.clear();
    parsed.problems.clear();
    parsed.warnings.clear();
    if (parsed.table == nullptr) {
        return;
    }
    parsed.values.reserve(parsed.table->columns.size());
    QString storage;
    for (const TransferColumn& column : parsed.table->columns) {
        const QStringView field = nextWithLineBreaks(fields, storage);
        FieldValue value;
        if (convertFieldDirect(column, field, value)) {
            parsed.values.push_back(std::move(value));
            continue;
        }
        const QString text = field.toString();
        FieldConversion converted = convertField(column, text);
        parsed.values.push_back(std::move(converted.value));
        if (!converted.problem.isEmpty()) {
            parsed.problems.push_back({&column, text, converted.problem});
        }
        if (!converted.warning.isEmpty()) {
            parsed.warnings.push_back({&column, text, converted.warning});
        }
    }
}

// The first column whose field a cut line no longer holds whole.
const TransferColumn* firstColumnCut(const QString& cutLine, const TransferTable& table) {
    const qsizetype fieldsWhole = cutLine.count(kFieldEnd) - 1;  // the table name has one too
    if (fieldsWhole < 0 || fieldsWhole >= static_cast<qsizetype>(table.columns.size())) {
        return nullptr;
    }
    return &table.columns[fieldsWhole];
}

// The export ends every field with "¤" and every line with CR LF: a last line with neither is
// what a copy stopped halfway leaves, and the fields it lost would be stored empty.
bool endsCutShort(const GXDF& file) {
    const QStringView line = withoutTrailingBlanks(file.currentLine());
    return !file.currentLineEnded() && !line.isEmpty() && !line.endsWith(kFieldEnd);
}

void noteLineProblems(const GXDF& file, const QString& cutLine, short textStatus,
                      TransferLine& parsed) {
    const QString& wholeLine = file.currentLine();
    if (endsCutShort(file)) {
        parsed.problems.insert(
            parsed.problems.begin(),
            {nullptr, QString(),
             QStringLiteral("a última linha termina sem o fim do campo: o arquivo parece "
                            "cortado")});
    }
    if (wholeLine.contains(QChar(0))) {
        parsed.problems.insert(
            parsed.problems.begin(),
            {nullptr, QString(), QStringLiteral("a linha contém o caractere nulo (código 0)")});
    }
    if (textStatus != gxdf_status::kTextCut || parsed.table == nullptr) {
        return;
    }
    if (const TransferColumn* column = firstColumnCut(cutLine, *parsed.table)) {
        parsed.warnings.push_back(
            {column, QString(),
             QStringLiteral("linha de %1 caracteres: a importação lê os primeiros %2 e grava "
                            "este campo e os seguintes vazios")
                 .arg(wholeLine.size())
                 .arg(kTransferLineLength)});
    }
}

}  // namespace

TransferFileReader::TransferFileReader(const QString& hostPath) {
    ReadFileOpen(hostPath, kTransferLineLength, QString(), QString());
}

TransferFileReader::~TransferFileReader() {
    ReadFileClose();
}

TransferFileSummary TransferFileReader::readLines(
    const std::function<bool(const TransferLine&)>& visit) {
    TransferFileSummary summary;
    SharedReader().rewind();
    short status = ReadFileNext();
    if (status != gxdf_status::kDone) {
        summary.status = status;
        return summary;
    }
    TransferLine parsed;
    QString line;
    while (status == gxdf_status::kDone) {
        parsed.number = ++summary.lines;
        const short textStatus = ReadFileText(line, kTransferLineLength);
        takeApart(line, parsed);
        noteLineProblems(SharedReader(), line, textStatus, parsed);
        if (parsed.table != nullptr) {
            ++summary.tableLines;
        }
        if (!visit(parsed)) {
            return summary;
        }
        status = ReadFileNext();
    }
    // The end of the file ends the pass; a line that could not be read stops it.
    summary.status = status == gxdf_status::kEndOfFile ? gxdf_status::kDone : status;
    return summary;
}

TransferFileSummary readTransferFile(const QString& hostPath,
                                     const std::function<bool(const TransferLine&)>& visit) {
    TransferFileReader reader(hostPath);
    return reader.readLines(visit);
}

}  // namespace nuvrel
