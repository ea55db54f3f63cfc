#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "transfer/table_listing.h"

namespace nuvrel {

enum class ListingStyle { Title, Heading, Row, PageLine };

// Where the listing's pieces go: a report's pages or an HTML page. Measures are twips.
class ListingCanvas {
public:
    virtual ~ListingCanvas() = default;
    virtual void startPage(int number) = 0;
    // A text on one line from left, whole: the layout has made room for it.
    virtual void text(ListingStyle style, double left, double top, double width,
                      const QString& text) = 0;
    virtual void rule(double left, double top, double right) = 0;
    // How wide the text is in the style; 0 where the canvas cannot measure.
    virtual double widthOf(ListingStyle style, const QString& text) = 0;
    // A paragraph (a text without line breaks) in lines that fit the width, breaking at blanks
    // where it can; every character is kept.
    virtual QStringList linesOf(ListingStyle style, const QString& paragraph, double width) = 0;
};

// Lays the tables out in pages as their rows come: per page the date, the page's number, the
// table's title and its column headings, then as many rows as fit; a new table starts a new page.
// Keys are never cut: their columns are as wide as the widest key they can hold. A description
// takes the rest of the line and goes on over further lines, starting one at each line break.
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
    void placeHeadings();
    void sizeColumns();
    QStringList descriptionLines(const QString& description) const;
    // Starts a new page unless the lines fit below top_, or the page holds no row yet.
    void makeRoomForLines(int lines);
    double right() const;

    ListingCanvas& canvas_;
    QSizeF pageSize_;
    QString date_;
    ListingTable table_;
    // Where each column starts; the last, the description's, runs to the right margin.
    QList<double> columnLefts_;
    int page_ = 0;
    double top_ = 0;
};

}  // namespace nuvrel
