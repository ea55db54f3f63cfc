/*
 * Finds a statement by its name on the default connection and declares it when it is not there
 * yet, so that callers need not keep its id.
 */
#include "data/access/declared_statement.h"

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/access/cs_values.h"
#include "data/library/data_library.h"

namespace nuvrel {

short declaredStatement(const QString& programName, const QString& statementName, short kind,
                        const QString& sql, const std::function<void(short)>& setUp) {
    GxCsConnect();
    CsState& state = csState();
    short id = -1;
    if (!GxStmtIsDef(state.GxConnId, statementName, id)) {
        GxCheck(
            GX_DB_Declare_StmtEx(state.GxConnId, programName, statementName, QString(), kind, id),
            state.GxConnId, QString(), programName, kSqlServerDbms);
        // Text and binding belong to the declaration alone: a later call with other SQL under the
        // same name still gets the first statement.
        GX_DB_Set_StmtCmdText(id, sql);
        if (setUp) {
            setUp(id);
        }
    }
    return id;
}

}  // namespace nuvrel
