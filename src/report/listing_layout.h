#pragma once

#include <QSizeF>
#include <QString>

#include "transfer/table_listing.h"

namespace nuvrel {

enum class ListingStyle { Title, Heading, Row, PageLine };

// Where the listing's pieces go: a report's pages or an HTML page. Measures are twips.
class ListingCanvas {
public:
    virtual ~ListingCanvas() = default;
    virtual void startPage(int number) = 0;
    // A text on one line from left, cut to the width where the canvas can measure it.
    virtual void text(ListingStyle style, double left, double top, double width,
                      const QString& text) = 0;
    virtual void rule(double left, double top, double right) = 0;
};

// Lays the tables out in pages as their rows come: per page the date, the page's number, the
// table's title and its column headings, then as many rows as fit; a new table starts a new page.
class ListingLayout final : public ListingSink {
public:
    ListingLayout(ListingCanvas& canvas, const QSizeF& pageTwips, QString date);

    void beginTable(const ListingTable& table) override;
    void row(const QStringList& fields) override;
    void endTable(long rows) override;

    int pages() const { return page_; }

    static constexpr double kLineHeight = 280;

private:
    void startPage();
    void placeColumns(ListingStyle style, const QStringList& fields);
    void makeRoomForLine();

    ListingCanvas& canvas_;
    QSizeF pageSize_;
    QString date_;
    ListingTable table_;
    int page_ = 0;
    double top_ = 0;
};

}  // namespace nuvrel
