// Fills a combo box from the table combo_rows (code, name) through the combo loader, and reads
// the same rows through the data-access layer alone; prints the rows and the median
// milliseconds of each over RUNS runs. The data source comes from the environment (ODBCINI).
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "controls/gxdctype_mod.h"
#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/combo/gxdccs.h"
#include "data/library/data_library.h"
#include "platform/runtime_error.h"

using namespace nuvrel;

namespace {

const QString kProgram = QStringLiteral("PBENCH");
constexpr short kSqlServer = 3;
constexpr short kNameWidth = 40;

// Reads the table once and returns its row count. The column values are fetched into locals and
// dropped, so a run also pays for handing over both columns, as filling a control would.
long fetchRows() {
    const short connection = csState().GxConnId;
    short id = -1;
    // Only a call that finds no PCOMBOREAD on this connection declares it, sets its text and binds
    // its columns. Otherwise id already names the statement and the run goes straight to fetching.
    if (!GX_DB_StmtIsDef(connection, "PCOMBOREAD", id)) {
        GxCheck(GX_DB_Declare_StmtEx(connection, kProgram, "PCOMBOREAD", QString(),
                                     statement_kind::kCursor, id),
                connection, QString(), kProgram, kSqlServer);
        GX_DB_Set_StmtCmdText(id, "SELECT [code], [name] FROM combo_rows ORDER BY [code]");
        GX_DB_Set_StmtFetchSize(id, 100);
        GX_DB_BindColLong(id, 1);
        GX_DB_BindColChar(id, 2, kNameWidth);
    }
    long rows = 0;
    short err = repeatWhileRetry([&] { return GX_DB_StmtFetchFirst(id); }, kProgram);
    while (err != cs_status::kNoMoreRows) {
        qint32 code = 0;
        QString name;
        qint32 indicator = 0;
        GX_DB_GetColLong(id, 1, code, indicator);
        GX_DB_GetColStr(id, 2, name, indicator);
        ++rows;
        err = repeatWhileRetry([&] { return GX_DB_StmtFetchNext(id); }, kProgram);
    }
    GxCheck(GX_DB_SetClosable(id), connection, QString(), kProgram, kSqlServer);
    return rows;
}

// Uses a new loader on each call, while the combo stays the same from run to run. The result is
// the combo's own item count, so it tells what the control holds after the fill.
long fillCombo(QComboBox& combo) {
    GXDCCS loader;
    setSourceControl(loader, &combo);
    loader.setDBMS(kSqlServer);
    loader.setConnId(csState().GxConnId);
    loader.setCursorId("PCOMBOFILL");
    loader.setSourceTbl("combo_rows");
    loader.setKeyName("code");
    // The key is a long and gets no size. Only the text field has one, the same 40 that fetchRows
    // binds for the name column.
    loader.setKeyType(combo_column_type::kLong);
    loader.setFldName("name");
    loader.setFldType(combo_column_type::kText);
    loader.setFldSize(kNameWidth);
    // Turning a nonzero answer into an exception keeps a failed fill from being printed as a time.
    if (loader.FillControl() != 0) {
        throw RuntimeError(1, QStringLiteral("the fill failed"));
    }
    return combo.count();
}

// Sorts its own copy, so the caller's order stays. The list must not be empty. For an even count
// the upper of the two middle values is taken: 3, 5, 8, 9 gives index 2, which is 8.
qint64 median(std::vector<qint64> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

qint64 timed(const std::function<long()>& run, long& rows) {
    QElapsedTimer timer;
    timer.start();
    rows = run();
    return timer.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DATA_SOURCE CONNECTION_DATA [RUNS]\n", argv[0]);
        return 2;
    }
    defaultDatastoreSettings().dataSource = QString::fromLocal8Bit(argv[1]);
    defaultDatastoreSettings().connectionData = QString::fromLocal8Bit(argv[2]);
    // Text that is no number becomes 0 in atoi and is raised to 1, as a negative count is, so
    // median has at least one time to pick from. Without the argument there are five runs.
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    try {
        GxCsConnect();
        QComboBox combo;
        std::vector<qint64> fetchTimes;
        std::vector<qint64> fillTimes;
        long fetched = 0;
        long filled = 0;
        // The two measurements alternate, so a slow spell of the server touches both lists. The
        // counts are overwritten on each pass, and the last run's are printed.
        for (int i = 0; i < runs; ++i) {
            fetchTimes.push_back(timed(fetchRows, fetched));
            fillTimes.push_back(timed([&] { return fillCombo(combo); }, filled));
        }
        std::printf("%ld %lld %ld %lld\n", fetched, static_cast<long long>(median(fetchTimes)),
                    filled, static_cast<long long>(median(fillTimes)));
        GxCsEnd();
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.report()));
        return 1;
    }
    return 0;
}
