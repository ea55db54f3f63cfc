#include "report/listing_layout.h"

namespace nuvrel {

namespace {

constexpr double kMargin = 1134;  // 2 cm
constexpr double kTitleTop = kMargin + 360;
constexpr double kHeadingsTop = kMargin + 900;
constexpr double kRuleTop = kMargin + 1200;
constexpr double kRowsTop = kMargin + 1300;
constexpr double kKeyWidth = 1800;
constexpr double kPageNumberWidth = 1800;

}  // namespace

ListingLayout::ListingLayout(ListingCanvas& canvas, const QSizeF& pageTwips, QString date)
    : canvas_(canvas), pageSize_(pageTwips), date_(std::move(date)) {}

void ListingLayout::beginTable(const ListingTable& table) {
    table_ = table;
    startPage();
}

void ListingLayout::row(const QStringList& fields) {
    makeRoomForLine();
    placeColumns(ListingStyle::Row, fields);
    top_ += kLineHeight;
}

void ListingLayout::endTable(long rows) {
    makeRoomForLine();
    top_ += kLineHeight / 2;
    canvas_.text(ListingStyle::Heading, kMargin, top_, pageSize_.width() - 2 * kMargin,
                 rows == 1 ? QStringLiteral("1 linha") : QStringLiteral("%1 linhas").arg(rows));
}

void ListingLayout::makeRoomForLine() {
    if (top_ + kLineHeight > pageSize_.height() - kMargin) {
        startPage();
    }
}

void ListingLayout::startPage() {
    ++page_;
    canvas_.startPage(page_);
    const double right = pageSize_.width() - kMargin;
    canvas_.text(ListingStyle::PageLine, kMargin, kMargin, right - kMargin, date_);
    canvas_.text(ListingStyle::PageLine, right - kPageNumberWidth, kMargin, kPageNumberWidth,
                 QStringLiteral("Página %1").arg(page_));
    canvas_.text(ListingStyle::Title, kMargin, kTitleTop, right - kMargin,
                 QStringLiteral("Tabela %1").arg(table_.name));
    placeColumns(ListingStyle::Heading, table_.headings);
    canvas_.rule(kMargin, kRuleTop, right);
    top_ = kRowsTop;
}

// The keys side by side, the description (the last field) in the rest of the line.
void ListingLayout::placeColumns(ListingStyle style, const QStringList& fields) {
    const double right = pageSize_.width() - kMargin;
    double left = kMargin;
    const double top = style == ListingStyle::Heading ? kHeadingsTop : top_;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const bool last = i + 1 == fields.size();
        const double width = last ? right - left : kKeyWidth;
        canvas_.text(style, left, top, width, fields[i]);
        left += width;
    }
}

}  // namespace nuvrel
