/*
 * GxLocalDbError turns a database error into a status, an answer and, for most numbers tried here,
 * a message box. It works on the pending error passed in and on localDbErrorState(), which keeps
 * the last number between calls. The tests fix how the two combine and which number ends the
 * program.
 */
#include "runtime/local_db_error.h"

#include <gtest/gtest.h>

#include "support/recording_services.h"

namespace nuvrel {
namespace {

class LocalDbError : public ::testing::Test {
protected:
    // The state is program-wide and outlives the fixture, so it's cleared on both sides of each
    // test.
    LocalDbError() { localDbErrorState() = {}; }
    ~LocalDbError() override { localDbErrorState() = {}; }

    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> messageScope_{messages_};
    // Records the end of the program instead of letting it stop the test run.
    testing::RecordingProgramEnd end_;
    ScopedService<ProgramEnd> endScope_{end_};
};

// Status and answer are the error number itself, except for 76 and 481, which stay silent and give
// -10 and -11. The rows 1200 and 1201 show a switch from the bare description to one with the
// number in front.
TEST_F(LocalDbError, EachNumberGivesItsStatusAnswerAndMessage) {
    struct Case {
        int number;
        short status;
        short answer;
        QString message;  // empty: none shown
        MessageButtons buttons;
    };
    const Case cases[] = {
        {76, -10, -11, "", MessageButtons::Ok},
        {481, -10, -11, "", MessageButtons::Ok},
        {3022, 3022, 3022, "Já existe o registro", MessageButtons::Ok},
        {2004, 2004, 2004, "Transaction Log Is Full, must commit or rollback",
         MessageButtons::YesNo},
        {3197, 3197, 3197, "Dados já modificados por outro usuário (%1).Rejeitar modificações",
         MessageButtons::YesNo},
        {1001, 1001, 1001, "the description", MessageButtons::Ok},
        {1200, 1200, 1200, "the description", MessageButtons::Ok},
        {1201, 1201, 1201, "Error No. 1201 : the description", MessageButtons::Ok},
        {3024, 3024, 3024, "Error No. 3024 : the description", MessageButtons::Ok},
    };
    for (const Case& c : cases) {
        // Drops the number the previous row left behind.
        localDbErrorState() = {};
        // The recorder keeps adding up over the rows, so only the growth tells what this one
        // showed.
        const qsizetype shownBefore = messages_.shown().size();
        const RuntimeError pending(c.number, "the description");
        short status = 0;
        EXPECT_EQ(GxLocalDbError(status, &pending), c.answer) << c.number;
        EXPECT_EQ(status, c.status) << c.number;
        if (c.message.isEmpty()) {
            EXPECT_EQ(messages_.shown().size(), shownBefore) << c.number;
        } else {
            // Fatal on a mismatch, as back() below needs at least one entry.
            ASSERT_EQ(messages_.shown().size(), shownBefore + 1) << c.number;
            EXPECT_EQ(messages_.shown().back().text, c.message);
            EXPECT_EQ(messages_.shown().back().buttons, c.buttons) << c.number;
        }
        EXPECT_TRUE(localDbErrorState().description.isEmpty()) << c.number;
        EXPECT_EQ(localDbErrorState().number, c.number) << "remembered";
    }
    EXPECT_FALSE(end_.ended);
}

TEST_F(LocalDbError, WithoutAPendingErrorTheRememberedNumberCounts) {
    // Starts at 99 to show that the 0 below was really written.
    short status = 99;
    EXPECT_EQ(GxLocalDbError(status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(messages_.shown().isEmpty());

    // The pending number replaces 3022, but the description already remembered wins over "second".
    localDbErrorState() = {3022, "first"};
    const RuntimeError later(1100, "second");
    EXPECT_EQ(GxLocalDbError(status, &later), 1100);
    EXPECT_EQ(messages_.texts().back(), "first") << "a remembered description is kept";
    EXPECT_EQ(GxLocalDbError(status), 1100) << "the number stays remembered";
    EXPECT_EQ(messages_.texts().back(), "") << "the description was cleared after the message";
}

TEST_F(LocalDbError, ErrorTenSixtyShowsItsDescriptionAndEndsTheProgram) {
    const RuntimeError fatal(1060, "Banco de dados danificado");
    short status = 0;
    // The call returns because the end is only recorded; the description appears without a number
    // in front.
    GxLocalDbError(status, &fatal);
    EXPECT_EQ(status, 1060);
    EXPECT_EQ(messages_.texts(), QStringList{"Banco de dados danificado"});
    EXPECT_TRUE(end_.ended);
}

}  // namespace
}  // namespace nuvrel
