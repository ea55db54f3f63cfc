/*
 * Fills the combo from a two-column query, the key first and the description second. FillControl
 * empties the list, and fillRows then finds or declares the statement, binds its columns if needed
 * and fetches until the rows end or the list is full. The configured column types pick both the
 * bind call and the matching read call, so the two switches must agree. Statuses pass through
 * GxCheck, and a RuntimeError raised on the way becomes FillControl's answer.
 */
#include "data/combo/gxdccs.h"

#include "data/access/cs_status.h"
#include "data/access/cs_values.h"
#include "data/library/data_library.h"
#include "runtime/date_building.h"
#include "runtime/local_db_error.h"
#include "runtime/string_functions.h"

namespace nuvrel {

namespace {

const QString kProgramName = QStringLiteral("DYNCOMBO");
constexpr short kSqlServer = 3;
constexpr short kNoMoreRows = 101;
constexpr short kFetchRows = 100;
constexpr int kUnreadableType = -100;

// Despite the name, a true answer makes fillSql add FOR FETCH ONLY, which marks the query as
// read-only. Values 3 and 7 have returned from fillSql before this is asked.
bool fetchesForUpdate(short dbms) {
    return dbms != 2 && dbms != 4 && dbms != 8;
}

}  // namespace

// Names enter the SQL as they stand. For SQL Server, key Id, field Name, table Items and sorting
// on give, apart from spacing, SELECT [Id] GXDCKey , [Name] GXDCVal FROM Items (NOLOCK) ORDER BY
// GXDCVal. The brackets allow blanks in column names but are not put around the table. NOLOCK
// reads without waiting for writers, so uncommitted rows can show up.
QString GXDCCS::fillSql() const {
    if (dbms_ == kSqlServer) {
        return QStringLiteral("SELECT [") + keyName_ + QStringLiteral("] GXDCKey , [") + fldName_ +
               QStringLiteral("] GXDCVal FROM ") + sourceTable_ + QStringLiteral(" ") +
               QStringLiteral(" (NOLOCK) ") + QStringLiteral(" ORDER BY ") +
               (sorted_ ? QStringLiteral("GXDCVal") : QStringLiteral("GXDCKey"));
    }
    // This form gives the columns no aliases, so the order has to name the real column.
    if (dbms_ == 7) {
        return QStringLiteral("SELECT ") + keyName_ + QStringLiteral(" , ") + fldName_ +
               QStringLiteral(" FROM ") + sourceTable_ + QStringLiteral(" ORDER BY ") +
               (sorted_ ? fldName_ : keyName_);
    }
    QString sql = QStringLiteral("SELECT ") + keyName_ + QStringLiteral(" GXDCKey , ") + fldName_ +
                  QStringLiteral(" GXDCVal FROM ") + sourceTable_ + QStringLiteral(" ORDER BY ") +
                  (sorted_ ? QStringLiteral("GXDCVal") : QStringLiteral("GXDCKey"));
    if (fetchesForUpdate(dbms_)) {
        sql += QStringLiteral(" FOR FETCH ONLY ");
    }
    return sql;
}

short GXDCCS::check(short status) const {
    return GxCheck(status, connectionId_, QString(), programName_, dbms_);
}

short GXDCCS::FillControl() {
    // Set before anything else, because check and the column methods pass it on with each status.
    programName_ = kProgramName;
    pendingError_ = 0;
    short answer = 0;
    // Without a usable control the method leaves the lists as they were, since startFill is not
    // reached.
    if (controlKind() < 1) {
        answer = kNoControlAnswer;
    } else {
        try {
            startFill();
            fillRows();
        } catch (const RuntimeError& error) {
            short status = 0;
            // The answer is the error's translation. Rows read before the error stay in the list,
            // as fillRows has already flushed its batch by now.
            answer = GxLocalDbError(status, &error);
            // The library may have ended with the error: the statement is closed without a
            // second report.
            if (statementId_ >= 0) {
                GxMapOnly(GX_DB_SetClosable(statementId_), connectionId_, QString(), programName_,
                          dbms_);
            }
            return answer;
        }
    }
    // Without a control no statement may have been declared yet: there is nothing to close.
    if (statementId_ >= 0) {
        check(GX_DB_SetClosable(statementId_));
    }
    return answer;
}

void GXDCCS::fillRows() {
    // Declared first so that it outlives the loop: the rows go to the control in one insertion on
    // each way out, a thrown error included.
    const FillBatch batch(*this);
    // The SQL counts only when the statement is declared. While cursorId_ is still defined, a
    // changed table, column or sort order has no effect, so a different query needs a different
    // cursorId_.
    GX_DefStmt(fillSql(), cursorId_, statementId_);
    // Binding lasts as long as the statement, so a repeated fill skips it.
    if (!GxStmtIsBound(statementId_)) {
        GX_BindCol(programName_, connectionId_, statementId_, 1, {}, keySize_, keyType_);
        GX_BindCol(programName_, connectionId_, statementId_, 2, {}, fldSize_, fldType_);
    }
    // The raw status is kept beside the checked one, because the loop stops on either: the
    // library's own end code or the layer's 101.
    const short firstStatus = GX_DB_StmtFetchFirst(statementId_);
    fetchStatus_ = check(firstStatus);
    bool atEnd = firstStatus == db_status::kNoMoreRows;
    // The end is tested before the row is read: there is no row to read past it.
    while (!atEnd && fetchStatus_ != kNoMoreRows && !full()) {
        // Fresh values for each row keep one row's data from leaking into the next.
        QVariant key;
        QVariant description;
        GX_Get(programName_, connectionId_, statementId_, 1, keySize_, keyType_, key);
        GX_Get(programName_, connectionId_, statementId_, 2, fldSize_, fldType_, description);
        appendFilled(key, description.toString());
        // Fetched after the row is stored, so the loop's test sees the state of the coming row.
        // When the list fills up at 32767 items, the remaining rows are left unread without a
        // message.
        const short nextStatus = GX_DB_StmtFetchNext(statementId_);
        fetchStatus_ = check(nextStatus);
        atEnd = nextStatus == db_status::kNoMoreRows;
    }
}

void GXDCCS::GX_DefStmt(const QString& sqlText, const QString& statementName, short& statementId) {
    // A statement found by name comes back with its id, text and fetch size untouched.
    if (GxStmtIsDef(connectionId_, statementName, statementId)) {
        return;
    }
    check(GX_DB_Declare_StmtEx(connectionId_, kProgramName, statementName, QString(),
                               statement_kind::kProcedureCall, statementId));
    check(GX_DB_Set_StmtCmdText(statementId, sqlText));
    // Rows come a hundred at a time, as the layer's cursors fetch them.
    GX_DB_Set_StmtFetchSize(statementId, kFetchRows);
}

void GXDCCS::GX_BindCol(const QString& /*appId*/, short connectionId, short statementId,
                        short column, const QVariant& /*columnValue*/, short columnSize,
                        short columnType) {
    short status = 0;
    switch (columnType) {
        case combo_column_type::kLong:
            status = GX_DB_BindColLong(statementId, column);
            break;
        case combo_column_type::kShort:
            status = GX_DB_BindColShort(statementId, column);
            break;
        case combo_column_type::kText:
        case combo_column_type::kOtherText:
        case combo_column_type::kLongText:
            // Only text needs the column size, as the other types have a fixed one.
            status = GX_DB_BindColChar(statementId, column, columnSize);
            break;
        case combo_column_type::kDouble:
            status = GX_DB_BindColDouble(statementId, column);
            break;
        case combo_column_type::kDate:
            status = GX_DB_BindColDate(statementId, column);
            break;
        case combo_column_type::kDateTime:
            status = GX_DB_BindColDateTime(statementId, column);
            break;
        default:
            // An unknown type is left unbound and raises nothing here; GX_Get records it when a
            // row is read.
            return;
    }
    GxCheck(status, connectionId, QString(), programName_, dbms_);
}

void GXDCCS::GX_Get(const QString& /*appId*/, short connectionId, short statementId, short column,
                    short /*columnSize*/, short columnType, QVariant& columnValue) {
    // The indicator is not passed on. Each value starts at 0 or as empty text, so that is what a
    // column gives when the call writes nothing.
    qint32 indicator = 0;
    short status = 0;
    switch (columnType) {
        case combo_column_type::kLong: {
            qint32 value = 0;
            status = GX_DB_GetColLong(statementId, column, value, indicator);
            columnValue = value;
            break;
        }
        case combo_column_type::kShort: {
            short value = 0;
            status = GX_DB_GetColInt(statementId, column, value, indicator);
            columnValue = value;
            break;
        }
        case combo_column_type::kDouble: {
            double value = 0;
            status = GX_DB_GetColDouble(statementId, column, value, indicator);
            columnValue = value;
            break;
        }
        case combo_column_type::kDate:
        case combo_column_type::kDateTime: {
            QString text;
            // Dates are bound as dates but read as text, which the two parsers turn into the
            // program's date values.
            status = GX_DB_GetColStr(statementId, column, text, indicator);
            columnValue = columnType == combo_column_type::kDate ? GxDbTextToDate(text)
                                                                 : GxDbTextToDateTime(text);
            break;
        }
        case combo_column_type::kText:
        case combo_column_type::kOtherText:
        case combo_column_type::kLongText: {
            QString text;
            status = GX_DB_GetColStr(statementId, column, text, indicator);
            // Removes the padding of fixed-width columns.
            columnValue = trimmedRight(text);
            break;
        }
        default:
            // The row is still added, with an empty value in this column; the error is only noted
            // in pendingError_, which the next FillControl resets.
            pendingError_ = kUnreadableType;
            columnValue = QVariant();
            return;
    }
    GxCheck(status, connectionId, QString(), programName_, dbms_);
}

}  // namespace nuvrel
