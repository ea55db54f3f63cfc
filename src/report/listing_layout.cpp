/*
 * Turns a stream of table rows into positioned texts and rules on a ListingCanvas. Each table
 * arrives as beginTable, its rows, then endTable; beginTable fixes the column positions that the
 * rows and headings use until the next table. top_ is the height at which the next line goes: row
 * moves it down, and startPage sets it back below the headings. Page numbers run on from one table
 * to the next.
 */
#include "report/listing_layout.h"

#include <QRegularExpression>
#include <algorithm>

namespace nuvrel {

namespace {

constexpr double kMargin = 1134;  // 2 cm
constexpr double kTitleTop = kMargin + 360;
constexpr double kHeadingsTop = kMargin + 900;
constexpr double kRuleTop = kMargin + 1200;
constexpr double kRowsTop = kMargin + 1300;
constexpr double kColumnGap = 240;
constexpr double kPageNumberWidth = 1800;

// The widest value a key column can hold: its characters all of the widest letter, or digits.
QString widestKey(const ListingKeySize& size) {
    // A size below 1 still gets the width of one character.
    return QString(std::max(size.characters, 1),
                   size.numeric ? QLatin1Char('0') : QLatin1Char('W'));
}

}  // namespace

ListingLayout::ListingLayout(ListingCanvas& canvas, const QSizeF& pageTwips, QString date)
    : canvas_(canvas), pageSize_(pageTwips), date_(std::move(date)) {}

double ListingLayout::right() const {
    return pageSize_.width() - kMargin;
}

void ListingLayout::beginTable(const ListingTable& table) {
    table_ = table;
    // Columns come first, because startPage already prints the headings at their positions.
    sizeColumns();
    startPage();
}

// Each key column as wide as its heading and its widest key, the description in the rest.
void ListingLayout::sizeColumns() {
    columnLefts_.clear();
    double left = kMargin;
    for (qsizetype i = 0; i < table_.headings.size(); ++i) {
        columnLefts_.append(left);
        double width = canvas_.widthOf(ListingStyle::Heading, table_.headings[i]);
        if (i < table_.keys.size()) {
            width = std::max(width, canvas_.widthOf(ListingStyle::Row, widestKey(table_.keys[i])));
        }
        // With a heading 500 wide and a widest key of 900, a first column at 1134 puts the second
        // at 1134 + 900 + 240 = 2274.
        left += width + kColumnGap;
    }
}

void ListingLayout::row(const QStringList& fields) {
    if (fields.isEmpty()) {
        return;
    }
    // Wrapped before anything is printed, as the number of lines decides whether the row starts on
    // this page.
    const QStringList lines = descriptionLines(fields.last());
    makeRoomForLines(static_cast<int>(lines.size()));
    // The last field is the description and is left to the loop below. Keys are printed once,
    // beside its first line.
    for (qsizetype i = 0; i + 1 < fields.size() && i < columnLefts_.size(); ++i) {
        const double width = columnLefts_.value(i + 1, right()) - columnLefts_[i];
        canvas_.text(ListingStyle::Row, columnLefts_[i], top_, width, fields[i]);
    }
    const double descriptionLeft = columnLefts_.value(fields.size() - 1, kMargin);
    for (qsizetype line = 0; line < lines.size(); ++line) {
        // A description longer than a page goes on over the next.
        if (line > 0) {
            makeRoomForLines(1);
        }
        canvas_.text(ListingStyle::Row, descriptionLeft, top_, right() - descriptionLeft,
                     lines[line]);
        top_ += kLineHeight;
    }
}

QStringList ListingLayout::descriptionLines(const QString& description) const {
    // CR LF stands first in the pattern so that the pair counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    const double left = columnLefts_.isEmpty() ? kMargin : columnLefts_.last();
    QStringList lines;
    for (const QString& paragraph : description.split(lineBreak)) {
        const QStringList wrapped = canvas_.linesOf(ListingStyle::Row, paragraph, right() - left);
        // An empty paragraph still takes a line. Without it, a row with an empty description would
        // not move top_, and the next row would print over its keys.
        lines.append(wrapped.isEmpty() ? QStringList{QString()} : wrapped);
    }
    return lines;
}

void ListingLayout::endTable(long rows) {
    makeRoomForLines(1);
    top_ += kLineHeight / 2;
    canvas_.text(ListingStyle::Heading, kMargin, top_, right() - kMargin,
                 rows == 1 ? QStringLiteral("1 linha") : QStringLiteral("%1 linhas").arg(rows));
}

void ListingLayout::makeRoomForLines(int lines) {
    // On a page 16838 high the limit is 16838 - 1134 = 15704, so 47 lines fit from 2434 down to
    // 15594. The first test keeps a row taller than a page from leaving an empty page before it.
    if (top_ > kRowsTop && top_ + lines * kLineHeight > pageSize_.height() - kMargin) {
        startPage();
    }
}

void ListingLayout::startPage() {
    ++page_;
    canvas_.startPage(page_);
    canvas_.text(ListingStyle::PageLine, kMargin, kMargin, right() - kMargin, date_);
    canvas_.text(ListingStyle::PageLine, right() - kPageNumberWidth, kMargin, kPageNumberWidth,
                 QStringLiteral("Página %1").arg(page_));
    canvas_.text(ListingStyle::Title, kMargin, kTitleTop, right() - kMargin,
                 QStringLiteral("Tabela %1").arg(table_.name));
    placeHeadings();
    canvas_.rule(kMargin, kRuleTop, right());
    // Set last, so that rows continue below the headings also when the page changes in the middle
    // of a row.
    top_ = kRowsTop;
}

void ListingLayout::placeHeadings() {
    for (qsizetype i = 0; i < table_.headings.size() && i < columnLefts_.size(); ++i) {
        const double width = columnLefts_.value(i + 1, right()) - columnLefts_[i];
        canvas_.text(ListingStyle::Heading, columnLefts_[i], kHeadingsTop, width,
                     table_.headings[i]);
    }
}

}  // namespace nuvrel
