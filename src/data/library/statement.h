#pragma once

#include <QString>
#include <cstddef>
#include <vector>

#include "data/library/bound_value.h"
#include "data/library/connection.h"
#include "data/library/data_library.h"
#include "data/library/parameter.h"

namespace nuvrel::db {

enum class ColumnKind { Short, Long, Double, Date, DateTime, Text };

// A declared statement: its SQL, its bindings, and for a cursor the rows of the last block
// fetched. The SQL is prepared on first use, after the bindings are known.
class Statement {
public:
    Statement(short id, Connection& connection, QString name, short kind);

    short id() const { return id_; }
    Connection& connection() const { return connection_; }
    const QString& name() const { return name_; }
    bool hasBoundColumns() const { return !columns_.empty(); }
    // The diagnostics of this statement's last execute or fetch when it failed; they stay until
    // it runs again, whatever other statements do meanwhile.
    const QList<PendingError>& errors() const { return errors_; }

    void setSql(const QString& sql);
    void setFetchSize(int rows);
    // An INSERT may queue its rows and send them together, rows at a time, where the DBMS can
    // leave out duplicate keys by itself; a duplicate is then left out without a status.
    void setBatchSize(int rows);
    // Sends the queued rows; 0 when there were none or all went in. Rows that did not go in
    // stay queued until they do or the batch is discarded.
    short flushBatch();
    void discardBatch() { queuedRows_ = 0; }
    void bindColumn(int column, ColumnKind kind, int width = 0);
    void bindParameter(int parameter, ParameterKind kind, int digits = 0, int decimals = 0);

    short setParameter(int parameter, qint64 value);
    short setParameter(int parameter, double value);
    short setParameter(int parameter, const QString& text);
    short parameterText(int parameter, QString& text) const;
    short parameterDouble(int parameter, double& value) const;

    short execute();
    short fetchFirst();
    short fetchNext();
    short close();

    short columnInteger(int column, qint64& value, qint32& indicator) const;
    short columnDouble(int column, double& value, qint32& indicator) const;
    // The indicator is -1 for NULL; for a text longer than the bound width, which then holds its
    // beginning, the whole text's length (SQL_NO_TOTAL when the driver did not tell).
    short columnText(int column, QString& text, qint32& indicator) const;
    BoundValue columnValue(int column) const;

private:
    struct Column {
        ColumnKind kind = ColumnKind::Text;
        int width = 0;
        std::vector<std::byte> data;
        std::vector<SQLLEN> indicators;
    };

    bool prepare();
    // Asks for blocks of fetchSize_ rows and keeps what the driver agreed to.
    bool setRowArray();
    // Runs the statement; forRows keeps its result open to be fetched, whatever its kind.
    short run(bool forRows);
    // The SQL a cursor or a call is sent with.
    QString directSql() const;
    bool batchActive() const { return batchSize_ > 1 && batchable_; }
    bool bindBatch(SQLHSTMT handle, std::size_t rows);
    void queueRow();
    odbc::Handle batchHandle(std::size_t rows);
    bool bindColumns();
    short fetchBlock();
    short failure(const odbc::Handle& handle);
    const Column* currentColumn(int column) const;
    std::size_t elementSize(const Column& column) const;
    // 0 when the current row's text in column fitted its buffer, else its whole length in
    // characters (-1 when unknown).
    qint64 wholeLengthOfCut(const Column& column) const;

    short id_;
    Connection& connection_;
    QList<PendingError> errors_;
    QString name_;
    short kind_;
    QString sql_;
    // The SQL in the connected DBMS's dialect, and whether its rows can be sent together: both
    // settled when the SQL is set, since the statement lives on one connection.
    QString nativeSql_;
    bool batchable_ = false;
    int fetchSize_ = 1;
    SQLULEN blockRows_ = 1;  // rows a fetch brings, as the driver accepted them
    std::vector<Column> columns_;
    std::vector<Parameter> parameters_;
    odbc::Handle handle_;
    bool prepared_ = false;
    bool cursorOpen_ = false;
    SQLULEN rowsFetched_ = 0;
    std::vector<SQLUSMALLINT> rowStatus_;
    SQLULEN currentRow_ = 0;
    bool lastBlock_ = false;
    int batchSize_ = 0;
    // The queued rows' values, row after row, in slots that keep their place: the statement of a
    // full batch is prepared and bound to them once, then only refilled.
    std::vector<Parameter> batchSlots_;
    std::size_t queuedRows_ = 0;
    odbc::Handle fullBatch_;
    bool fullBatchBound_ = false;
};

}  // namespace nuvrel::db
