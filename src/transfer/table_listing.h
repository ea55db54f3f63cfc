#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace nuvrel {

// How long a key column's values can be: the most characters, and whether they are numbers.
struct ListingKeySize {
    int characters = 0;
    bool numeric = false;
};

// What a printable listing shows of a parameter table: its key columns and its description.
struct ListingTable {
    QString name;                // "DSER", "GOBJ", "FMSG"
    QStringList headings;        // the columns' names, the keys first
    QList<ListingKeySize> keys;  // one per key column
};

// Hears the listing's rows as they are read, one at a time: nothing is kept for it.
class ListingSink {
public:
    virtual ~ListingSink() = default;
    virtual void beginTable(const ListingTable& table) = 0;
    virtual void row(const QStringList& fields) = 0;
    virtual void endTable(long rows) = 0;
};

// Reads DSER, GOBJ and FMSG on the open database, each in the order of its key, and hands every
// row's key columns and description to the sink. A failure the data layer cannot classify raises
// as in the transfer.
void readTableListing(ListingSink& sink);

}  // namespace nuvrel
