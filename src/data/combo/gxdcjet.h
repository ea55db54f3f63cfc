#pragma once

#include <QString>

#include "data/combo/gxdc_loader.h"
#include "platform/local_database.h"

namespace nuvrel {

// Fills a list control from a table of a local database: SourceKey is the key column,
// SourceField the description.
class GXDCJET : public GxDcLoader {
public:
    static constexpr short kFailureAnswer = 156;

    // 0 when filled (also from an empty table); 156 without a control or after a failure,
    // which is shown to the operator.
    short FillControl() override;

    // The database must outlive the loader's fills.
    void setSourceDB(LocalDatabase* database) { database_ = database; }
    void setSourceKey(const QString& column) { sourceKey_ = column; }
    void setSourceField(const QString& column) { sourceField_ = column; }

    // The SELECT of a fill.
    QString fillSql() const;

private:
    void fillRows(LocalStatement& records);

    LocalDatabase* database_ = nullptr;
    QString sourceKey_;
    QString sourceField_;
};

}  // namespace nuvrel
