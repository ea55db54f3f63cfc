/*
 * Writes a report page line by line to a temporary file. The open file sits in one static record,
 * so the frame, style and span functions take no file argument: each builds its lines and hands
 * them to GxHtmlWrite, which raises an error unless GxHtmlOpen has succeeded before. A page runs
 * from GxHtmlOpen through the frame parts, with styles and spans between them, to GxHtmlClose,
 * which also reports write errors that buffering has held back.
 */
#include "report/gx_html.h"

#include <QFile>
#include <array>
#include <charconv>
#include <memory>

#include "platform/ansi_text.h"
#include "platform/host_path.h"
#include "platform/runtime_error.h"
#include "runtime/temp_names.h"

namespace nuvrel {

namespace {

constexpr int kBadFileNumber = 52;
constexpr int kDeviceError = 57;
const QString kQuote = QStringLiteral("\"");

// The file pointer is null while no page is open. The number is what the last GxHtmlOpen answered,
// 0 after a failure; lastNumber just grows, so two files of a run do not share a number.
struct HtmlPage {
    std::unique_ptr<QFile> file;
    int number = 0;
    QString name;
    bool reuse = false;
    int lastNumber = 0;
};

HtmlPage& page() {
    static HtmlPage state;
    return state;
}

// The shortest decimal form that reads back as the same value, "." as decimal point.
template <typename Number>
QString shortestDecimal(Number value) {
    // 64 characters hold the shortest form of any float or double, so the error code needs no
    // check. The value keeps its own type: 9.6F gives 9.6, where widening it to double first would
    // give 9.600000381469727.
    std::array<char, 64> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return QString::fromLatin1(digits.data(), result.ptr - digits.data());
}

}  // namespace

QString htmlEscaped(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    // By code point: a character outside the Basic Multilingual Plane is one reference, not two
    // surrogate halves a browser cannot join.
    for (const char32_t point : text.toUcs4()) {
        switch (point) {
            case U'&':
                escaped += QLatin1String("&amp;");
                break;
            case U'<':
                escaped += QLatin1String("&lt;");
                break;
            case U'>':
                escaped += QLatin1String("&gt;");
                break;
            case U'"':
                escaped += QLatin1String("&quot;");
                break;
            default:
                // The surrogate test comes first because the cast to 16 bits keeps the value just
                // for points below 65536. U+1F600 becomes a numeric reference to 128512, while a
                // letter the code page has goes through unchanged.
                if (QChar::requiresSurrogates(point) ||
                    ansiByteOf(static_cast<char16_t>(point)) < 0) {
                    escaped += QStringLiteral("&#%1;").arg(static_cast<quint32>(point));
                } else {
                    escaped += QChar(static_cast<char16_t>(point));
                }
        }
    }
    return escaped;
}

int GxHtmlOpen() {
    HtmlPage& state = page();
    // Reuse needs both the flag and an open file: after GxHtmlClose a new file is made even with
    // the flag set.
    if (state.reuse && state.file) {
        return state.number;
    }
    // Lets go of a page still open. The name changes even when the open below fails; the page then
    // has no file, and GxHtmlWrite raises error 52.
    state.file.reset();
    state.name = GxTempFileName();
    auto file = std::make_unique<QFile>(toHostPath(state.name));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        state.number = 0;
        return 0;
    }
    state.file = std::move(file);
    // Counted up on success alone: after page 1, a failed open answers 0 and the next good one
    // answers 2.
    state.number = ++state.lastNumber;
    return state.number;
}

void setHtmlReuse(bool reuse) {
    page().reuse = reuse;
}

QString htmlFileName() {
    return page().name;
}

void GxHtmlWrite(const QString& text) {
    HtmlPage& state = page();
    if (!state.file) {
        throw RuntimeError(kBadFileNumber, QStringLiteral("Bad file name or number"));
    }
    // Converted before measuring, so that the check below compares bytes with bytes, line end
    // included.
    const QByteArray line = toAnsi(text) + QByteArrayLiteral("\r\n");
    // QFile buffers its output, so a full disk may show up at the flush in GxHtmlClose instead of
    // here.
    if (state.file->write(line) != line.size()) {
        throw RuntimeError(kDeviceError, QStringLiteral("Device I/O error: %1").arg(state.name));
    }
}

void GxHtmlClose() {
    HtmlPage& state = page();
    // The file is dropped before the throw, so the page counts as closed even after a failed
    // flush. With no page open nothing happens. The name stays available through htmlFileName.
    if (state.file && !state.file->flush()) {
        state.file.reset();
        throw RuntimeError(kDeviceError, QStringLiteral("Device I/O error: %1").arg(state.name));
    }
    state.file.reset();
}

void GxHtmlFrame(short part, const QString& title) {
    // Part 0 ends inside a style block that part 1 closes, so style rules have to be written
    // between the two.
    switch (part) {
        case 0:
            GxHtmlWrite(QString());
            GxHtmlWrite(QStringLiteral("<HTML>"));
            GxHtmlWrite(QStringLiteral("<BODY BGCOLOR = ") + kQuote + QStringLiteral("#FFFFFF") +
                        kQuote + QStringLiteral(" >"));
            GxHtmlWrite(QString());
            GxHtmlWrite(QStringLiteral("<HEAD>"));
            GxHtmlWrite(QStringLiteral("<STYLE TYPE=") + kQuote + QStringLiteral("text/css") +
                        kQuote + QStringLiteral("><!--"));
            break;
        case 1:
            GxHtmlWrite(QString());
            GxHtmlWrite(QStringLiteral("--></STYLE>"));
            GxHtmlWrite(QStringLiteral("<TITLE>") + htmlEscaped(title) +
                        QStringLiteral("</TITLE>"));
            GxHtmlWrite(QStringLiteral("</HEAD>"));
            GxHtmlWrite(QStringLiteral("<P CLAss=hide>"));
            GxHtmlWrite(QStringLiteral("<BODY>"));
            break;
        case 2:
            GxHtmlWrite(QStringLiteral("</BODY>"));
            GxHtmlWrite(QStringLiteral("</HTML>"));
            GxHtmlWrite(QString());
            break;
        default:
            break;
    }
}

void GxHtmlStyle(const QString& id, const QString& fontName, float size, bool bold, bool italic,
                 bool underline, bool strikeOut, const QString& textColour,
                 const QString& backgroundColour) {
    // The colours are hex digits without a leading hash, since the rule adds it. Arial at 8.25
    // points in bold gives the font value "bold 8.25pt Arial".
    QString line = QLatin1Char('#') + id + QStringLiteral(" { font: ");
    if (bold) {
        line += QStringLiteral("bold ");
    }
    if (italic) {
        line += QStringLiteral("italic ");
    }
    if (underline) {
        line += QStringLiteral("underline ");
    }
    if (strikeOut) {
        line += QStringLiteral("strike ");
    }
    line += shortestDecimal(size) + QStringLiteral("pt ") + fontName +
            QStringLiteral("; color: #") + textColour + QStringLiteral("; background-color:#") +
            backgroundColour + QStringLiteral("; }");
    GxHtmlWrite(line);
}

void GxHtmlSpan(const QVariant& /*unused1*/, const QString& id, double verticalOffset,
                const QVariant& /*unused4*/, const QString& text, const QVariant& /*unused6*/,
                double left, double top, const QVariant& /*unused9*/, const QVariant& /*unused10*/,
                const QVariant& /*unused11*/, short borderWidth) {
    // Zero and negative widths give no border.
    const QString border = borderWidth > 0
                               ? QStringLiteral("border-style: solid; border-width: ") +
                                     QString::number(borderWidth) + QStringLiteral("px;")
                               : QString();
    // The outer span places the text and the inner one carries the id, which must be that of a
    // GxHtmlStyle rule for the font to apply. An offset of 100 and a top of 20.5 are written as
    // 120.5.
    GxHtmlWrite(QStringLiteral("<p><SPAN STYLE=") + kQuote +
                QStringLiteral("position: absolute; top: ") +
                shortestDecimal(verticalOffset + top) + QStringLiteral(" px; left: ") +
                shortestDecimal(left) + QStringLiteral(" px; ") + border + kQuote +
                QStringLiteral("><SPAN ID=") + id + QLatin1Char('>') + htmlEscaped(text) +
                QStringLiteral("</SPAN></SPAN>"));
}

}  // namespace nuvrel
