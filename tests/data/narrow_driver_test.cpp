/*
 * Checks the data access functions against an ODBC driver with two limits: autocommit cannot be
 * turned off, and a block holds at most 10 rows. The fixture writes an odbc.ini, points the
 * ODBCINI variable at it and resets the connection state, so every test begins disconnected and
 * connects through the data source "Narrow". The tests then cover the refused transaction, the
 * channel chosen for table transfers and a fetch over several blocks.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/library/data_library.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "support/recording_services.h"
#include "support/scoped_environment.h"
#include "transfer/table_channel.h"

namespace nuvrel {
namespace {

// The datastore "Default" on a driver that keeps autocommit on and takes 10 rows a block at most
// (tests/support/narrow_odbc_driver.cpp), through a data source of the test's own.
class NarrowDriver : public ::testing::Test {
protected:
    void SetUp() override {
        QFile ini(folder_.filePath("odbc.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Narrow]\nDriver=" NUVREL_NARROW_DRIVER "\n");
        ini.close();
        odbcIni_.emplace("ODBCINI", QFile::encodeName(ini.fileName()));
        // Any connection left by an earlier test has to end before its state is overwritten with a
        // fresh one.
        GxCsEnd();
        csState() = CsState();
        defaultDatastoreSettings().dataSource = QStringLiteral("Narrow");
        defaultDatastoreSettings().connectionData.clear();
    }

    void TearDown() override {
        GxCsEnd();
        defaultDatastoreSettings() = previous_;
    }

    QTemporaryDir folder_;
    std::optional<testing::ScopedEnvironmentVariable> odbcIni_;
    // Copied when the fixture is constructed, which is before SetUp changes the settings, so
    // TearDown can put back the values from before the test.
    DefaultDatastoreSettings previous_ = defaultDatastoreSettings();
    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> messageScope_{messages_};
};

TEST_F(NarrowDriver, AConnectionThatCannotHoldATransactionIsRefused) {
    QString said;
    try {
        GxCsConnect();
    } catch (const RuntimeError& error) {
        said = error.report();
    }
    // The refusal may arrive as an exception or as a message box, so both texts are joined before
    // the search.
    said += messages_.texts().join('\n');
    EXPECT_TRUE(said.contains("autocommit")) << said.toStdString();
    EXPECT_FALSE(csState().GxCsConnected);
}

// Only the SQLite driver's data sources have a path of their own: any other goes through the
// data library.
TEST_F(NarrowDriver, TheTransferReachesAnotherDriversDataSourceThroughTheDataLibrary) {
    // With the flag at 0 the connection opens even though the driver keeps autocommit on.
    defaultDatastoreSettings().transactionFlag = 0;
    EXPECT_EQ(openTableChannel()->kind(), TableChannel::Kind::DataLibrary);
    EXPECT_TRUE(csState().GxCsConnected);
}

TEST_F(NarrowDriver, BlocksSmallerThanAskedAreNotTakenForTheLast) {
    defaultDatastoreSettings().transactionFlag = 0;
    GxCsConnect();
    short id = -1;
    ASSERT_EQ(GX_DB_Declare_StmtEx(csState().GxConnId, "TEST", "NARROW", QString(),
                                   statement_kind::kCursor, id),
              0);
    GX_DB_Set_StmtCmdText(id, "SELECT n FROM numbers");
    GX_DB_Set_StmtFetchSize(id, 100);
    GX_DB_BindColLong(id, 1);
    QList<qint32> numbers;
    // 100 rows are asked for, but the 25 come in blocks of 10, 10 and 5. If a block shorter than
    // 100 were taken for the end, the loop would stop after 10 rows.
    for (short status = GX_DB_StmtFetchFirst(id); status == db_status::kOk;
         status = GX_DB_StmtFetchNext(id)) {
        qint32 value = 0;
        qint32 indicator = 0;
        GX_DB_GetColLong(id, 1, value, indicator);
        numbers.append(value);
    }
    ASSERT_EQ(numbers.size(), 25);
    EXPECT_EQ(numbers.front(), 1);
    EXPECT_EQ(numbers.back(), 25);
}

}  // namespace
}  // namespace nuvrel
