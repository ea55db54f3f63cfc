#pragma once

#include <QString>
#include <QVariant>

#include "data/combo/gxdc_loader.h"

namespace nuvrel {

// Column type codes of the key and the description.
namespace combo_column_type {
inline constexpr short kLong = 1;
inline constexpr short kShort = 2;
inline constexpr short kText = 3;
inline constexpr short kDouble = 4;
inline constexpr short kDate = 5;
inline constexpr short kOtherText = 6;
inline constexpr short kDateTime = 8;
inline constexpr short kLongText = 9;
}  // namespace combo_column_type

// Fills a list control from a table of the database through the data-access layer: one key
// column and one description column. The statement is declared once per CursorId: a later fill
// under the same name, by this object or another, runs the first SQL text.
class GXDCCS : public GxDcLoader {
public:
    static constexpr short kNoControlAnswer = -100;

    // 0 when filled; -100 without a control; after a failure, what GxLocalDbError answers.
    short FillControl() override;

    void setDBMS(short dbms) { dbms_ = dbms; }
    void setCursorId(const QString& name) { cursorId_ = name; }
    void setConnId(short connectionId) { connectionId_ = connectionId; }
    void setKeyName(const QString& name) { keyName_ = name; }
    void setKeyType(short type) { keyType_ = type; }
    void setKeySize(short size) { keySize_ = size; }
    void setKeyDecPlaces(short places) { keyDecPlaces_ = places; }
    void setFldName(const QString& name) { fldName_ = name; }
    void setFldType(short type) { fldType_ = type; }
    void setFldSize(short size) { fldSize_ = size; }
    void setFldDecPlaces(short places) { fldDecPlaces_ = places; }

    // The SELECT of a fill, in the form of the DBMS code.
    QString fillSql() const;

    // Declares the statement unless the name is known (the first SQL text then stays).
    void GX_DefStmt(const QString& sqlText, const QString& statementName, short& statementId);
    void GX_BindCol(const QString& appId, short connectionId, short statementId, short column,
                    const QVariant& columnValue, short columnSize, short columnType);
    void GX_Get(const QString& appId, short connectionId, short statementId, short column,
                short columnSize, short columnType, QVariant& columnValue);

    // -100 after GX_Get met a type code it cannot read, until the next fill.
    int pendingErrorNumber() const { return pendingError_; }

private:
    short check(short status) const;
    void fillRows();

    short dbms_ = 0;
    QString cursorId_;
    short connectionId_ = -1;
    QString keyName_;
    short keyType_ = 0;
    short keySize_ = 0;
    short keyDecPlaces_ = 0;
    QString fldName_;
    short fldType_ = 0;
    short fldSize_ = 0;
    short fldDecPlaces_ = 0;
    QString programName_;
    short statementId_ = -1;
    short fetchStatus_ = 0;
    int pendingError_ = 0;
};

}  // namespace nuvrel
