/*
 * Runs the shell's start, its window calls and its end inside the test process, with the end of
 * the program recorded rather than carried out. The tests work on program-wide state: the count of
 * open windows, the saved pointer and the table of factories that turns a window's name into a
 * window. That table outlives a test, so the fixtures' destructors take their factory out again.
 * StartUp keeps the main window of its base, while MainStart drops it and lets Main() build one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "data/config/connection_item.h"
#include "gui/shell_fixture.h"
#include "runtime/program_settings.h"
#include "shell/gx_disp.h"
#include "shell/main_form.h"
#include "shell/standard_menus.h"
#include "shell/window_protocol.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

using testing::RecordingDocument;
using testing::ShellTest;

class StartUp : public ShellTest {
protected:
    ~StartUp() override { setWindowFactory("UUTILNUVREL", nullptr); }
};

TEST_F(StartUp, ClosingTheLastWindowEndsTheProgramAfterAWaitForReports) {
    RecordingDocument* document = openDocument("UUTILNUVREL", GXDefMenu());
    ASSERT_EQ(programSettings().openWindowCount, 2);
    // Opening one document leaves the count at 2. Taking one off by hand leaves 1, which must not
    // end the program; closing the document then brings it to 0.
    AdjustWindowCount(-1);
    EXPECT_FALSE(end_.ended);

    document->frame()->close();
    EXPECT_EQ(programSettings().openWindowCount, 0);
    EXPECT_TRUE(end_.ended);
    ASSERT_FALSE(pump_.waits.isEmpty());
    EXPECT_EQ(pump_.waits.front(), 800);
    EXPECT_GE(pump_.pendingEventRuns, 1);
    EXPECT_FALSE(form_->isVisible()) << "every window hidden before the wait";
}

TEST_F(StartUp, CallsKnownWindowsByTheirExactName) {
    RecordingDocument* document = nullptr;
    setWindowFactory("UUTILNUVREL", [&] {
        document = new RecordingDocument("UUTILNUVREL", GXDefMenu());
        return document;
    });
    programSettings().savedPointer = PointerShape::Arrow;

    // The name differs in case alone, yet the factory is not run: document stays null, one message
    // is recorded and the pointer goes back to savedPointer.
    CallObject("uutilnuvrel");
    EXPECT_EQ(messages_.texts(), QStringList({" Error Calling uutilnuvrel"}));
    EXPECT_EQ(pointer_.pointer(), PointerShape::Arrow);
    EXPECT_EQ(document, nullptr);

    CallObject("UUTILNUVREL");
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->frame()->isVisible());
    EXPECT_EQ(pointer_.pointer(), PointerShape::Hourglass) << "left to the window";
}

TEST(CreateSdtObject, KnowsTheConnectionItemByItsExactName) {
    EXPECT_NE(CreateSdtObject("DBconn.DBconnItem"), nullptr);
    EXPECT_EQ(CreateSdtObject("DBconn.DBconnItem "), nullptr);
    EXPECT_EQ(CreateSdtObject("dbconn.dbconnitem"), nullptr);
}

TEST_F(StartUp, ExitOrHelpClosesTheFrameOrAsksForHelp) {
    RecordingDocument* document = openDocument("UUTILNUVREL", GXDefMenu());
    int helpKeys = 0;
    struct HelpKeyCounter : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
                ++*count;
            }
            return false;
        }
    } counter;
    counter.count = &helpKeys;
    document->installEventFilter(&counter);

    ExitOrHelp(49);
    ExitOrHelp(50);
    // Delivers a key press that was posted rather than sent, before the count is read. The two
    // calls together yield one F1.
    QApplication::sendPostedEvents();
    EXPECT_EQ(helpKeys, 1);
    EXPECT_FALSE(end_.ended);

    ExitOrHelp(0);
    EXPECT_TRUE(end_.ended);
}

class MainStart : public ShellTest {
protected:
    MainStart() {
        // Main() makes a main window of its own, so the fixture's must be gone first and the count
        // must start from 0.
        form_.reset();
        programSettings().openWindowCount = 0;
        setWindowFactory("UUTILNUVREL", [this] {
            // Built at the first request and handed out again after that, so utility_ is the
            // window the checks can look at.
            if (utility_ == nullptr) {
                utility_ = new RecordingDocument("UUTILNUVREL", GXDefMenu());
            }
            return utility_;
        });
    }
    ~MainStart() override {
        setWindowFactory("UUTILNUVREL", nullptr);
        // form_ was emptied in the constructor and does not own the window Main() made. Deleting
        // null does nothing.
        delete mainForm();
    }

    RecordingDocument* utility_ = nullptr;
};

TEST_F(MainStart, ShowsTheFrameAndTheUtilityWindowWithoutAnIniOrLocalDatabase) {
    // A name of blanks counts as no name, hence the operator GUEST below.
    qputenv("LOGNAME", "   ");
    pointer_.setPointer(PointerShape::Arrow);
    Main();
    qunsetenv("LOGNAME");

    const ProgramSettings& settings = programSettings();
    const QString folder = programFolderText();
    EXPECT_EQ(settings.dataPath, folder);
    EXPECT_EQ(settings.graphPath, folder);
    EXPECT_EQ(settings.operatorName, "GUEST");
    EXPECT_EQ(settings.programName, "UUTILNUVREL");
    EXPECT_EQ(settings.savedPointer, PointerShape::Arrow);
    EXPECT_FALSE(settings.localDb.isOpen());
    ASSERT_NE(mainForm(), nullptr);
    EXPECT_TRUE(mainForm()->isVisible());
    EXPECT_EQ(mainForm()->windowTitle(), "Util Nuvrel");
    ASSERT_NE(utility_, nullptr);
    EXPECT_TRUE(utility_->frame()->isVisible());
    EXPECT_EQ(settings.openWindowCount, 1) << "the utility window's own reference";
    EXPECT_FALSE(end_.ended);
}

TEST_F(MainStart, EndsAtOnceWhenTheUtilityWindowDoesNotLoad) {
    setWindowFactory("UUTILNUVREL", nullptr);
    Main();
    EXPECT_TRUE(end_.ended);
}

}  // namespace
}  // namespace nuvrel
