// Reads every row of DSER through the data-access layer, as the export does, and prints the rows
// and the milliseconds it took. The data source comes from the environment (ODBCINI).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/access/cs_values.h"
#include "data/library/data_library.h"
#include "platform/runtime_error.h"

using namespace nuvrel;

namespace {

const QString kProgram = QStringLiteral("PBENCH");

long readAllRows() {
    GxCsConnect();
    short id = -1;
    GxCheck(GX_DB_Declare_StmtEx(csState().GxConnId, kProgram, "P21502", QString(),
                                 statement_kind::kCursor, id),
            csState().GxConnId, QString(), kProgram, kSqlServerDbms);
    // The column numbers 1 to 11 in the bindings and in the reads below are positions in this
    // select list. A column added, removed or moved here has to be changed in both places too.
    GX_DB_Set_StmtCmdText(
        id,
        "SELECT [dserEst], [dserpar], [dsernome], [dserserial], [dserpar1], [dserpar2], "
        "[dserpar3], [dserpar4], [dserHis], [dserdtalt], [dserusr] FROM [DSER] WITH "
        "(NOLOCK) ORDER BY [dserEst], [dserpar] ");
    GX_DB_Set_StmtFetchSize(id, 100);
    GX_DB_BindColShort(id, 1);
    GX_DB_BindColChar(id, 2, 15);
    GX_DB_BindColChar(id, 3, 60);
    // Columns 4 to 7 are dserserial and dserpar1 to dserpar3. They are bound as doubles and read
    // back as Currency through GxGetColCur; dserpar4, at position 8, is text.
    for (short column = 4; column <= 7; ++column) {
        GX_DB_BindColDouble(id, column);
    }
    GX_DB_BindColChar(id, 8, 20);
    GX_DB_BindColChar(id, 9, 60);
    // Bound as a date-time but read below with GX_DB_GetColStr, so the time measured includes
    // turning each date into text.
    GX_DB_BindColDateTime(id, 10);
    GX_DB_BindColShort(id, 11);
    long rows = 0;
    short err = repeatWhileRetry([&] { return GX_DB_StmtFetchFirst(id); }, kProgram);
    // An empty table answers kNoMoreRows to the first fetch, so the loop is skipped and the count
    // stays 0.
    while (err != cs_status::kNoMoreRows) {
        // The same few variables take one column after another. Their contents are not used; the
        // reads are there for their cost.
        short number = 0;
        QString text;
        Currency amount;
        qint32 indicator = 0;
        GX_DB_GetColInt(id, 1, number, indicator);
        GX_DB_GetColStr(id, 2, text, indicator);
        GX_DB_GetColStr(id, 3, text, indicator);
        for (short column = 4; column <= 7; ++column) {
            GxGetColCur(id, column, amount, indicator);
        }
        GX_DB_GetColStr(id, 8, text, indicator);
        GX_DB_GetColStr(id, 9, text, indicator);
        GX_DB_GetColStr(id, 10, text, indicator);
        GX_DB_GetColInt(id, 11, number, indicator);
        ++rows;
        err = repeatWhileRetry([&] { return GX_DB_StmtFetchNext(id); }, kProgram);
    }
    GxCheck(GX_DB_SetClosable(id), csState().GxConnId, QString(), kProgram, kSqlServerDbms);
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DATA_SOURCE CONNECTION_DATA\n", argv[0]);
        return 2;
    }
    // The two arguments replace the default data source and its connection data before the first
    // GxCsConnect.
    defaultDatastoreSettings().dataSource = QString::fromLocal8Bit(argv[1]);
    defaultDatastoreSettings().connectionData = QString::fromLocal8Bit(argv[2]);
    try {
        // This first connect comes before the timer starts, so it stays out of the printed time.
        // Declaring the statement and fetching the rows are inside it.
        GxCsConnect();
        QElapsedTimer timer;
        timer.start();
        const long rows = readAllRows();
        std::printf("%ld %lld\n", rows, static_cast<long long>(timer.elapsed()));
        GxCsEnd();
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.report()));
        return 1;
    }
    return 0;
}
