/*
 * Checks how database error codes turn into the program's own statuses and actions, and what
 * reporting such a status then does. The mapping is driven by a table of codes and message texts.
 * The reporting takes an action that goes in as a request and comes back as the decision. Status
 * and connection flags live in the shared csState(), so the test of a fatal status sets the flags
 * it needs before it starts.
 */
#include "data/access/cs_status.h"

#include <gtest/gtest.h>

#include "data/access/cs_state.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "support/qt_printers.h"
#include "support/recording_services.h"

namespace nuvrel {
namespace {

// The code and text are what goes in; err and action are what the mapping must answer.
struct MappingCase {
    short code;
    const char* text;
    short err;
    short action;
};

class StatusMapping : public ::testing::TestWithParam<MappingCase> {};

// Codes other than 1 are mapped as the code itself, which lets the table be read without a server.
TEST_P(StatusMapping, FollowsTheTable) {
    const MappingCase& c = GetParam();
    // The outputs start at -1, which no row of the table expects, so an output left unwritten
    // shows up as a failure.
    short err = -1;
    qint32 native = -1;
    QString text;
    short action = -1;
    GxCsMapStatus(1, -1, c.code, QString::fromLatin1(c.text), err, native, text, action,
                  kSqlServerDbms);
    EXPECT_EQ(err, c.err) << c.code << " " << c.text;
    EXPECT_EQ(action, c.action) << c.code << " " << c.text;
    EXPECT_EQ(csState().GxLastStatus, c.err);
}

// The text can change the meaning of a code: 1222 alone gives 103, with ULCK 999; 3701 gives 999,
// with FNF 0; 547 keeps status 500, but FKNF turns its action from 4 to 3. The last row pins 2627
// with a lowercase udk at 1, the same as without text.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusMapping,
    ::testing::Values(MappingCase{0, "", 0, 0}, MappingCase{100, "", 101, 3},
                      MappingCase{2627, "", 1, 3}, MappingCase{2601, "x UDK", 2, 3},
                      MappingCase{1222, "", 103, 3}, MappingCase{903, "", 103, 3},
                      MappingCase{1222, "ULCK", 999, 3}, MappingCase{3701, "FNF", 0, 0},
                      MappingCase{3701, "", 999, 3}, MappingCase{15032, "DAE", 0, 0},
                      MappingCase{547, "", 500, 4}, MappingCase{503, "", 500, 4},
                      MappingCase{547, "FKNF", 500, 3}, MappingCase{207, "", 999, 3},
                      MappingCase{2627, "udk", 1, 3}));

TEST(StatusMapping, OtherDbmsCodesOnlyClearTheOutputs) {
    short err = -1;
    qint32 native = -1;
    QString text = "old";
    short action = -1;
    // The final 1 takes the place of kSqlServerDbms, so 2627, a duplicate key in the table above,
    // comes back as 0.
    GxCsMapStatus(1, -1, 2627, QString(), err, native, text, action, 1);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(action, 0);
    EXPECT_EQ(text, "");
}

TEST(StatusReport, PassesSilentStatusesAndAsksToRepeatForLocks) {
    testing::RecordingEventPump pump;
    ScopedService<EventPump> scope(pump);
    for (const short status : {cs_status::kDuplicateKey, cs_status::kNoMoreRows}) {
        // The call overwrites the action, so each round has to ask for the report again.
        short action = cs_action::kReport;
        GxCsReport(action, status, 2627, QString(), 1);
        EXPECT_EQ(action, cs_action::kGoOn);
    }
    short action = cs_action::kReport;
    // The last argument decides what a lock leads to: with 1 the caller is asked to repeat and
    // pending events run once, with 0 it goes on.
    GxCsReport(action, cs_status::kLocked, 1222, QString(), 1);
    EXPECT_EQ(action, cs_action::kRepeat);
    EXPECT_EQ(pump.pendingEventRuns, 1);
    action = cs_action::kReport;
    GxCsReport(action, cs_status::kLocked, 1222, QString(), 0);
    EXPECT_EQ(action, cs_action::kGoOn);
    // With kNoReport even a foreign key error, which the table gives action 4, lets the caller go
    // on.
    action = cs_action::kNoReport;
    GxCsReport(action, cs_status::kForeignKey, 547, QString(), 1);
    EXPECT_EQ(action, cs_action::kGoOn);
}

TEST(StatusReport, AFatalStatusEndsTheLibraryAndRaises1060) {
    // The flags are raised by hand, without a connection, so that their fall can be seen below.
    // The program name is cleared to keep one left by another test out of the expected message.
    csState().GxCsReady = true;
    csState().GxCsConnected = true;
    csState().programName.clear();
    short action = cs_action::kReport;
    try {
        GxCsReport(action, cs_status::kOtherError, 207, "Invalid column", 1);
        FAIL() << "nothing raised";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 1060);
        EXPECT_EQ(error.description(), "Error code:  207 in  0 Text is: 'Invalid column'.");
    }
    // The action is passed by reference and set before the error is raised, so it can still be
    // read here.
    EXPECT_EQ(action, cs_action::kEnded);
    EXPECT_FALSE(csState().GxCsReady);
    EXPECT_FALSE(csState().GxCsConnected);
}

TEST(StatusReport, ASetupFailureRaisesWithTheModuleText) {
    try {
        GxCheckSetup(1, QString());
        FAIL() << "nothing raised";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), 1060);
        EXPECT_EQ(error.description(), "CS / Error # 1 Module ");
    }
    EXPECT_NO_THROW(GxCheckSetup(0, "x"));
}

TEST(CursorStatus, IsStoredWithinItsRange) {
    // Cursor 5 is accepted, while 400 and -1 are refused with -3. Reading an id out of range gives
    // -1 instead of a stored status.
    EXPECT_EQ(GxCsStoreCursorStatus(5, 101), 0);
    EXPECT_EQ(GxCsCursorStatus(5), 101);
    EXPECT_EQ(GxCsStoreCursorStatus(400, 1), -3);
    EXPECT_EQ(GxCsStoreCursorStatus(-1, 1), -3);
    EXPECT_EQ(GxCsCursorStatus(400), -1);
    short last = 0;
    // One call stores the status for the cursor and hands it to the caller's variable.
    GxCsSetStatus(7, 103, last);
    EXPECT_EQ(last, 103);
    EXPECT_EQ(GxCsCursorStatus(7), 103);
}

}  // namespace
}  // namespace nuvrel
