/*
 * Drives the utility window through its buttons, menu, toolbar and keys, then reads the outcome
 * back from the tables, the transfer file, the recorded messages and the status bar. The base
 * fixture prepares database, settings and window in that order; derived fixtures step in just
 * before the window is displayed, which is when it opens its database. Option 0 writes the tables
 * to the transfer file and option 1 reads the file into the tables. Modal dialogs and running
 * transfers hold up the test's own call, so a timer set beforehand acts from inside them.
 */
#include "shell/utility_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

#include "data/config/connection_file.h"
#include "data/opening/opening_settings.h"
#include "gui/shell_fixture.h"
#include "platform/ansi_text.h"
#include "platform/host_path.h"
#include "shell/about_box.h"
#include "shell/choose_backup_dialog.h"
#include "shell/gx_disp.h"
#include "shell/review_changes_dialog.h"
#include "shell/status_bar_progress.h"
#include "shell/window_protocol.h"
#include "support/held_lock.h"
#include "support/qt_printers.h"
#include "support/test_database.h"

namespace nuvrel {
namespace {

using testing::Backend;
using testing::TestDatabase;

const QString kDone = QStringLiteral("Operação concluída!!!");

// An import's message says where it kept the old rows on its second line.
QString firstLine(const QString& message) {
    // A message without a line break comes back whole, so the same comparison serves exports and
    // imports.
    return message.section('\n', 0, 0);
}

// Looks through the whole list, because a test that expects no success must not be misled by a
// later message standing last.
bool saysDone(const QStringList& messages) {
    return std::any_of(messages.begin(), messages.end(),
                       [](const QString& message) { return firstLine(message) == kDone; });
}

// Holds what one test needs for a displayed window on one backend. The window must go before the
// datastore it uses, which TearDown sees to. Derived fixtures change the surroundings through
// beforeDisplay() rather than by repeating SetUp().
class UtilityWindow : public testing::ShellTest, public ::testing::WithParamInterface<Backend> {
protected:
    void SetUp() override {
        QString reason;
        database_ = TestDatabase::create(GetParam(), &reason);
        if (!database_) {
            // The skip returns from this function alone and TearDown() still runs, so window_ can
            // be null there. A derived SetUp() has to ask IsSkipped() before it goes on.
            GTEST_SKIP() << reason.toStdString();
        }
        datastore_.emplace(*database_);
        previousOpening_ = openingSettings();
        openingSettings().registrationToken = "0123456789ABCDEF0123456789ABCDEF";
        QDir().mkpath(machine_.driveC() + "/txt");
        setWindowFactory("WGXABOUT", [] { return WGXABOUT::instance(); });
        // As at start-up: the window's own reference is the only one left once it is shown.
        programSettings().openWindowCount = 0;
        // Qt reports a focus widget only while one of the program's windows is active, and the
        // focus checks and key presses below depend on it.
        QApplication::setActiveWindow(form_.get());
        // Runs after the datastore and the settings are in place and before the window exists, so
        // what an override writes to disk or locks is met by the first opening.
        beforeDisplay();
        window_ = UUTILNUVREL::instance();
        window_->GXObjDsp();
    }

    void TearDown() override {
        setWindowFactory("WGXABOUT", nullptr);
        // A test may have closed the window already; the QPointer is null then. Otherwise the
        // frame is deleted, and the window goes with it as its child, while the datastore is still
        // there.
        if (window_ != nullptr && window_->frame() != nullptr) {
            delete window_->frame();
        }
        datastore_.reset();
        openingSettings() = previousOpening_;
    }

    virtual void beforeDisplay() {}

    // PostgreSQL folds unquoted names to lower case, so a name such as DSER or dserEst is found
    // only in quotes. SQLite ignores case in names and takes them bare.
    QString q(const QString& name) const {
        return GetParam() == Backend::PostgreSql ? QLatin1Char('"') + name + QLatin1Char('"')
                                                 : name;
    }
    int count(const QString& table) const {
        return database_->scalar("SELECT count(*) FROM " + q(table)).toInt();
    }
    // The values 1, PARAM and Nome recur in the expectations: an untouched table still shows PARAM
    // and Nome after a failed or cancelled run.
    void seedOneRow() const {
        database_->execute("INSERT INTO " + q("DSER") + " (" + q("dserEst") + ", " + q("dserpar") +
                           ", " + q("dsernome") + ") VALUES (1, 'PARAM', 'Nome')");
    }
    QString transferFilePath() const { return machine_.driveC() + "/txt/UTILNUVREL.TXT"; }
    void writeTransferFile(const QString& text) const {
        // The file holds ANSI bytes, not UTF-8, so the separator ¤ and accented letters must be
        // converted before they are written.
        machine_.writeFile("c/txt/UTILNUVREL.TXT", toAnsi(text));
    }

    // Sends press and release straight to the target, even where the press moves the focus
    // elsewhere, and then delivers what the handlers posted. The effects can be checked as soon as
    // this returns.
    void press(QWidget* target, int key) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
        QApplication::sendPostedEvents();
    }

    std::unique_ptr<TestDatabase> database_;
    std::optional<testing::DefaultDatastoreOn> datastore_;
    OpeningSettings previousOpening_;
    // Becomes null by itself when the window is deleted, which lets TearDown() tell a closed
    // window from an open one.
    QPointer<UUTILNUVREL> window_;
};

TEST_P(UtilityWindow, OpensTheDatabaseWhenDisplayedAndWaitsWithNoOptionChosen) {
    EXPECT_TRUE(window_->isDisplayed());
    EXPECT_TRUE(window_->frame()->isVisible());
    // The opening leaves one row in this table, so the count shows that the database was opened by
    // the display itself, before any confirm.
    EXPECT_EQ(database_->scalar("SELECT count(*) FROM " + q("GXSESSAO")), "1") << "registered";
    EXPECT_FALSE(window_->option(0)->isChecked());
    EXPECT_FALSE(window_->option(1)->isChecked());
    EXPECT_EQ(window_->AV11LG(), "");
    EXPECT_EQ(programMenuBar()->CurrentForm, "UUTILNUVREL");
    // The count was set to 0 before the display, so this 1 is the window's own reference. Giving
    // it up is what lets a close end the program.
    EXPECT_EQ(programSettings().openWindowCount, 1);
}

TEST_P(UtilityWindow, StartsWithAVisibleFocusOnTheFirstOptionClearOfItsFrame) {
    EXPECT_EQ(QApplication::focusWidget(), window_->option(0));
    EXPECT_TRUE(window_->option(0)->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        << "the style draws the focus cue only after a keyboard focus change";
    const QWidget* group = window_->option(0)->parentWidget();
    for (int index = 0; index < 2; ++index) {
        const QRect option = window_->option(index)->geometry();
        EXPECT_GE(option.top(), group->contentsRect().top()) << "option " << index;
        EXPECT_LE(option.bottom(), group->contentsRect().bottom()) << "option " << index;
    }
    // QRect::bottom() is the last pixel row inside the rectangle: an option at top 20 with height
    // 10 has bottom 29, and the next one at top 30 lies clear of it.
    EXPECT_GE(window_->option(1)->geometry().top(), window_->option(0)->geometry().bottom());
}

TEST_P(UtilityWindow, WritesTheFileWithTheConfirmButtonAndKeepsTheChoice) {
    seedOneRow();
    window_->option(0)->click();
    window_->Btn_enter()->click();
    QFile file(transferFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A line starts with the table's name, followed by its columns, each closed by ¤. The seeded
    // row 1, PARAM, Nome gives exactly this beginning.
    EXPECT_TRUE(file.readAll().startsWith(toAnsi(QStringLiteral("DSER¤1¤PARAM¤Nome¤"))));
    EXPECT_EQ(firstLine(messages_.texts().back()), kDone);
    EXPECT_TRUE(window_->option(0)->isChecked());
    EXPECT_FALSE(window_->option(1)->isChecked());
    // Empty until an option is chosen, G after an export and L after an import. The options stay
    // checked to match, so a second confirm needs no new choice.
    EXPECT_EQ(window_->AV11LG(), "G");
    EXPECT_TRUE(window_->isDisplayed());
    // A transfer may change the pointer while it runs; afterwards it must be back at the saved
    // shape, on failure as well as on success.
    EXPECT_EQ(pointer_.pointer(), programSettings().savedPointer);
}

TEST_P(UtilityWindow, ConfirmFromTheMenuRunsWithTheOptionJustClicked) {
    writeTransferFile("DSER¤5¤LIDO¤Do arquivo¤\r\n");
    // A menu command does not take the focus out of the option group. The choice must therefore
    // count from the click itself and not from the moment the focus leaves the group.
    window_->option(1)->setFocus();
    window_->option(1)->click();
    ASSERT_TRUE(window_->option(1)->hasFocus()) << "still in the option group";
    chooseMenuItem("Gx_confirm");
    EXPECT_EQ(database_->scalar("SELECT trim(" + q("dsernome") + ") FROM " + q("DSER")),
              "Do arquivo");
    EXPECT_EQ(firstLine(messages_.texts().back()), kDone);
    EXPECT_EQ(window_->AV11LG(), "L");
}

TEST_P(UtilityWindow, TheKeyboardAloneChoosesAndConfirms) {
    seedOneRow();
    window_->option(0)->setFocus();
    // Space checks the first option. Return on an option moves to the second without choosing it,
    // Tab reaches the button, and Return there confirms. The file exists at the end because the
    // first option was still the chosen one.
    press(QApplication::focusWidget(), Qt::Key_Space);
    press(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window_->option(1)) << "Enter moves on like Tab";
    press(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window_->Btn_enter());
    press(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(transferFilePath()));
    EXPECT_EQ(firstLine(messages_.texts().back()), kDone);
}

TEST_P(UtilityWindow, TheRefreshCommandRedisplaysWithoutTransferring) {
    window_->option(0)->click();
    // setChecked() emits no clicked signal, so the screen shows the second option while the window
    // still holds the first. Redisplaying from the held value brings the first one back.
    window_->option(1)->setChecked(true);
    clickButton("Gx_refresh");
    EXPECT_TRUE(window_->option(0)->isChecked());
    EXPECT_FALSE(window_->option(1)->isChecked());
    EXPECT_FALSE(QFile::exists(transferFilePath()));
    EXPECT_FALSE(saysDone(messages_.texts()));
}

TEST_P(UtilityWindow, WithoutPicturesTheButtonsShowTheirNamesAndWork) {
    EXPECT_EQ(window_->Btn_enter()->text(), "OK");
    EXPECT_EQ(window_->Btn_cance1()->text(), "Fechar");
    EXPECT_EQ(window_->Btn_help1()->text(), "Ajuda");
    EXPECT_TRUE(window_->Btn_enter()->icon().isNull());
    // Closing gives up the window's reference, the last one left, and so ends the program.
    window_->Btn_cance1()->click();
    EXPECT_TRUE(end_.ended);
}

TEST_P(UtilityWindow, EscClosesTheWindowAndEndsTheProgram) {
    window_->option(0)->setFocus();
    // With no transfer running, Esc closes the window. During a transfer the same key cancels the
    // transfer instead, as the interruption tests show.
    press(window_->option(0), Qt::Key_Escape);
    EXPECT_TRUE(end_.ended);
    EXPECT_EQ(programSettings().openWindowCount, 0);
}

TEST_P(UtilityWindow, ABadFileChangesNoTableAndKeepsTheWindowOpen) {
    seedOneRow();
    // The first line is good and the second is refused. Had the import kept what it wrote before
    // reaching the bad line, PARAM would no longer be the table's content.
    writeTransferFile("DSER¤7¤OK¤\r\nDSER¤99999¤A¤\r\n");
    window_->option(1)->click();
    window_->Btn_enter()->click();
    EXPECT_TRUE(messages_.texts().back().startsWith("Erro na linha 2 do arquivo"));
    EXPECT_EQ(database_->scalar("SELECT trim(" + q("dserpar") + ") FROM " + q("DSER")), "PARAM");
    EXPECT_TRUE(window_->isDisplayed());
    EXPECT_FALSE(end_.ended);
}

TEST_P(UtilityWindow, ARunTimeErrorUnderTheConfirmButtonIsReportedAndTheWindowStays) {
    // Without the table the export fails in the database. Renaming it, rather than dropping it,
    // allows it to be put back for the second half of the test.
    database_->execute("ALTER TABLE " + q("GOBJ") + " RENAME TO " + q("GOBJ_AWAY"));
    window_->option(0)->click();
    window_->Btn_enter()->click();
    ASSERT_FALSE(messages_.shown().isEmpty());
    EXPECT_TRUE(messages_.texts().back().startsWith("Run-time error 1060:"))
        << messages_.texts().back().toStdString();
    EXPECT_EQ(messages_.shown().back().icon, MessageIcon::Critical);
    EXPECT_TRUE(window_->isDisplayed());
    EXPECT_FALSE(end_.ended);
    EXPECT_EQ(pointer_.pointer(), programSettings().savedPointer);

    database_->execute("ALTER TABLE " + q("GOBJ_AWAY") + " RENAME TO " + q("GOBJ"));
    // The option is not clicked again: the choice made before the error still holds, and the
    // failed connection must not stand in the way of this confirm.
    window_->Btn_enter()->click();
    EXPECT_EQ(firstLine(messages_.texts().back()), kDone) << "the next confirm connects again";
}

// Whatever fails under the confirm button is reported, and the window takes the next confirm.
TEST_P(UtilityWindow, AnyFailureUnderTheConfirmButtonIsReportedAndTheWindowStaysUsable) {
    // A service that fails once, as a broken one would, in the middle of the transfer.
    class FailingOnce final : public MessageBoxService {
    public:
        explicit FailingOnce(MessageBoxService& next) : next_(next) {}
        MessageAnswer show(const MessageBoxRequest& request) override {
            if (!failed_) {
                // Set before the throw, so the message that reports this very failure passes
                // through to the recorder. The recorder therefore never sees the message that was
                // lost.
                failed_ = true;
                throw std::runtime_error("serviço de mensagens fora do ar");
            }
            return next_.show(request);
        }

    private:
        MessageBoxService& next_;
        bool failed_ = false;
    };
    seedOneRow();
    FailingOnce failing(messages_);
    const ScopedService<MessageBoxService> installed(failing);
    window_->option(0)->click();
    window_->Btn_enter()->click();
    ASSERT_FALSE(messages_.shown().isEmpty());
    EXPECT_EQ(messages_.texts().back(), "Erro inesperado: serviço de mensagens fora do ar");
    EXPECT_EQ(messages_.shown().back().icon, MessageIcon::Critical);
    EXPECT_EQ(pointer_.pointer(), programSettings().savedPointer);
    EXPECT_TRUE(window_->isDisplayed());

    window_->Btn_enter()->click();
    EXPECT_EQ(firstLine(messages_.texts().back()), kDone) << "the window takes the next confirm";
}

TEST_P(UtilityWindow, TheAboutBoxSwapsTheMenuAndOpensOnce) {
    QStringList barDuringAbout;
    int aboutWindows = 0;
    bool utilityEnabled = true;
    // chooseMenuItem() does not return while the About box is open. The timer is set first and
    // fires in the box's own event loop, where it notes the state, asks for the box a second time
    // and closes it with Esc. Without that Esc the test would not go on.
    QTimer::singleShot(0, [&] {
        barDuringAbout = barTitles();
        utilityEnabled = window_->frame()->isEnabled();
        chooseMenuItem("Gx_about");
        // Counted after the second request, so a box opened twice would give 2.
        aboutWindows = static_cast<int>(form_->findChildren<WGXABOUT*>().size());
        press(WGXABOUT::instance()->Btn_cancel(), Qt::Key_Escape);
    });
    chooseMenuItem("Gx_about");
    EXPECT_EQ(barDuringAbout, QStringList({"Info", " "}));
    EXPECT_EQ(aboutWindows, 1);
    EXPECT_FALSE(utilityEnabled) << "the caller waits while the box is open";
    EXPECT_TRUE(window_->frame()->isEnabled());
    EXPECT_EQ(form_->activeDocument(), window_.data());
    EXPECT_EQ(barTitles().size(), 7) << "the standard menu is back";
    EXPECT_FALSE(end_.ended);
    EXPECT_EQ(programSettings().openWindowCount, 1);
}

TEST_P(UtilityWindow, ARunTimeErrorIsReportedAlikeFromTheMenuAndTheToolbar) {
    seedOneRow();
    writeTransferFile("DSER¤5¤LIDO¤Do arquivo¤\r\n");
    // The table stays away for the whole test, so all four pairs of option and route meet the same
    // error.
    database_->execute("ALTER TABLE " + q("GOBJ") + " RENAME TO " + q("GOBJ_AWAY"));
    const std::function<void()> routes[] = {[this] { chooseMenuItem("Gx_confirm"); },
                                            [this] { clickButton("Gx_confirm"); }};
    for (const int option : {0, 1}) {
        for (int route = 0; route < 2; ++route) {
            SCOPED_TRACE(::testing::Message() << "option " << option << ", route " << route);
            window_->option(option)->click();
            // Emptied for each pass, or the message of the pass before could satisfy the checks on
            // this one.
            messages_ = {};
            routes[route]();
            ASSERT_FALSE(messages_.shown().isEmpty());
            EXPECT_TRUE(messages_.texts().back().startsWith("Run-time error 1060:"))
                << messages_.texts().back().toStdString();
            EXPECT_EQ(messages_.shown().back().icon, MessageIcon::Critical);
            // Both panels carry the table and row count during a transfer, and an error must clear
            // them as a normal end does.
            EXPECT_EQ(form_->panelText(1), "");
            EXPECT_EQ(form_->panelText(2), "");
            EXPECT_TRUE(window_->isDisplayed());
            EXPECT_EQ(database_->scalar("SELECT trim(" + q("dserpar") + ") FROM " + q("DSER")),
                      "PARAM");
        }
    }
}

// Records the files the desktop is asked to open instead of opening them.
class OpenedFiles final : public QObject {
    Q_OBJECT

public:
    // QDesktopServices calls the handler by the slot's name, so open must stay a slot of a
    // Q_OBJECT class. Only file URLs are diverted.
    OpenedFiles() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // The registration holds a pointer to this object and has to be removed before the object is
    // gone.
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler("file"); }
    QStringList paths;

public slots:
    void open(const QUrl& url) { paths.append(url.toLocalFile()); }
};

TEST_P(UtilityWindow, HelpOpensTheFileBesideTheProgramFromEveryRoute) {
    // The file on disk has a lower-case name, while the window looks for APPHLP.CHM, as the next
    // test shows. The path opened must be the one that exists on disk.
    const QString help = machine_.writeFile("program/apphlp.chm", "help");
    OpenedFiles opened;
    const QStringList messages = messages_.texts();
    const std::function<void()> routes[] = {
        [this] { press(window_->option(0), Qt::Key_F1); },
        [this] { window_->Btn_help1()->click(); },
        [this] { chooseMenuItem("Gx_index"); },
        [this] { chooseMenuItem("Gx_search"); },
        [this] {
            // This route presses F1 inside the About box. The Esc after it closes the box, which
            // lets chooseMenuItem() return.
            QTimer::singleShot(0, [this] {
                press(WGXABOUT::instance()->Btn_cancel(), Qt::Key_F1);
                press(WGXABOUT::instance()->Btn_cancel(), Qt::Key_Escape);
            });
            chooseMenuItem("Gx_about");
        },
    };
    for (std::size_t route = 0; route < std::size(routes); ++route) {
        opened.paths.clear();
        routes[route]();
        // Delivers whatever the route left in the queue, so the paths are complete when they are
        // compared and nothing spills into the next route.
        QApplication::sendPostedEvents();
        EXPECT_EQ(opened.paths, QStringList{help}) << "route " << route;
    }
    // Compared with the list taken before the routes: finding the help file must add no message.
    EXPECT_EQ(messages_.texts(), messages);
}

TEST_P(UtilityWindow, WithoutTheHelpFileF1NamesTheFileItLookedFor) {
    messages_ = {};
    press(window_->option(0), Qt::Key_F1);
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts().front().contains(machine_.programFolder() + "/APPHLP.CHM"))
        << messages_.texts().front().toStdString();
    EXPECT_TRUE(window_->isDisplayed());
}

TEST_P(UtilityWindow, AfterTheAboutBoxTheFocusIsWhereTheOperatorLeftIt) {
    window_->option(0)->setFocus();
    // Moves the focus off the first option, where the window puts it at the start, so that a focus
    // merely reset to the start would be noticed.
    press(window_->option(0), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window_->option(1));
    QTimer::singleShot(0, [this] { press(WGXABOUT::instance()->Btn_cancel(), Qt::Key_Escape); });
    chooseMenuItem("Gx_about");
    // Lets focus changes that are still pending after the box has closed take effect before the
    // check.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window_->option(1));
}

// The old transfer file, the table's one row and the lines of a file to read.
class UtilityWindowInterrupted : public UtilityWindow {
protected:
    void SetUp() override {
        UtilityWindow::SetUp();
        // A skip in the base's SetUp() does not end this one, and without a database the
        // statements below would go through a null pointer.
        if (IsSkipped()) {
            return;
        }
        messages_ = {};
        seedOneRow();
        for (int row = 2; row <= 5; ++row) {
            // The first arg() call fills %1 to %3 and the second fills both places of %4, so row 2
            // gets the key P2. With the seeded PARAM the table holds five rows.
            database_->execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, 'P%4')")
                                   .arg(q("DSER"), q("dserEst"), q("dserpar"))
                                   .arg(row));
        }
        writeTransferFile(kOldFile);
    }

    // Runs the transfer of the option; the interruption comes at its first sign of progress.
    void runInterrupted(int option, const std::function<void()>& interrupt) {
        // Written again for each run, because an export that was allowed to finish has replaced
        // the file.
        writeTransferFile(kOldFile);
        window_->option(option)->click();
        // Queued before the click, whose handler runs the whole transfer. The timer can fire only
        // when the transfer lets events through, so the interruption lands inside it.
        QTimer::singleShot(0, interrupt);
        window_->Btn_enter()->click();
        QApplication::sendPostedEvents();
    }

    QPushButton* cancelButton() const {
        // Finds the button by its text and only while it is visible, so null means there is
        // nothing the operator could click, whether the button is hidden or gone.
        for (QPushButton* button : form_->GxStatusBar()->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->text() == "Cancelar") {
                return button;
            }
        }
        return nullptr;
    }

    QStringList dserKeys() const {
        return database_->query("SELECT trim(" + q("dserpar") + ") FROM " + q("DSER") +
                                " ORDER BY 1");
    }

    const QString kOldFile = QStringLiteral("DSER¤9¤VELHO¤\r\nDSER¤8¤ANTIGO¤\r\n");
};

TEST_P(UtilityWindowInterrupted, EscOrTheCancelButtonStopsTheTransferAndChangesNothing) {
    const std::function<void()> interruptions[] = {
        [this] { press(window_->Btn_enter(), Qt::Key_Escape); },
        [this] {
            QPushButton* button = cancelButton();
            // A failed assertion leaves this lambda, not the test. The transfer would then run to
            // its end and the checks after it would fail too.
            ASSERT_NE(button, nullptr) << "a Cancelar button in the status bar";
            const QPointF inside(3, 3);
            // Press and release are sent as events, so they pass the event filters as a real click
            // does; click() would go round them. Both lie inside the button, as Qt asks of a
            // click.
            QMouseEvent down(QEvent::MouseButtonPress, inside, button->mapToGlobal(inside),
                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(button, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, inside, button->mapToGlobal(inside),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &up);
        },
    };
    const QStringList keys = dserKeys();
    for (const int option : {0, 1}) {
        for (std::size_t way = 0; way < std::size(interruptions); ++way) {
            SCOPED_TRACE(::testing::Message() << "option " << option << ", way " << way);
            runInterrupted(option, interruptions[way]);
            EXPECT_EQ(form_->panelText(1), "Operação cancelada");
            EXPECT_FALSE(saysDone(messages_.texts()));
            // The size stands for the content here: an export of the five rows would give a file
            // of another length than the two old lines.
            EXPECT_EQ(QFile(transferFilePath()).size(), toAnsi(kOldFile).size());
            // No half-written file and no backup may stay behind beside the old transfer file.
            EXPECT_EQ(QDir(machine_.driveC() + "/txt").entryList(QDir::Files),
                      QStringList{"UTILNUVREL.TXT"});
            // An import replaces VELHO and ANTIGO for the current keys; the same sorted list as
            // before shows that the interrupted one changed no row.
            EXPECT_EQ(dserKeys(), keys);
            EXPECT_EQ(cancelButton(), nullptr) << "the button goes with the transfer";
            EXPECT_TRUE(window_->isDisplayed());
            EXPECT_FALSE(end_.ended);
        }
    }
}

TEST_P(UtilityWindowInterrupted, ClosingTheFrameAsksWhetherToCancelTheTransfer) {
    const struct {
        MessageAnswer answer;
        // No comes first because the window must survive it for the second pass; Yes ends the
        // program.
        bool cancelled;
    } answers[] = {{MessageAnswer::No, false}, {MessageAnswer::Yes, true}};
    for (const auto& [answer, cancelled] : answers) {
        SCOPED_TRACE(::testing::Message() << "answer " << static_cast<int>(answer));
        messages_ = {};
        runInterrupted(0, [this, answer] {
            // The answer must be waiting before close() is called, since the question is asked
            // within that call.
            messages_.queueAnswer(answer);
            form_->close();
        });
        ASSERT_FALSE(messages_.shown().isEmpty());
        EXPECT_EQ(messages_.shown().front().buttons, MessageButtons::YesNo);
        EXPECT_TRUE(messages_.texts().front().contains("transferência"))
            << messages_.texts().front().toStdString();
        EXPECT_EQ(saysDone(messages_.texts()), !cancelled);
        // An equality on both sides: after Yes the old file must still have its length, and after
        // No the finished export must have changed it.
        EXPECT_EQ(QFile(transferFilePath()).size() == toAnsi(kOldFile).size(), cancelled);
        // The frame cannot close while the transfer is still on the call stack, so the close is
        // completed by the events handled here.
        QApplication::processEvents();
        EXPECT_EQ(end_.ended, cancelled) << "the frame closes once the transfer has stopped";
    }
}

// The connection file names another database than the INI's [Datastore].
class UtilityWindowWithConnectionFile : public UtilityWindow {
protected:
    void beforeDisplay() override {
        // A second database beside the one the base fixture made. The test can then tell by the
        // content which of the two the window used.
        configured_ = TestDatabase::create(GetParam());
        ConnectionFileSettings settings;
        settings.dataSource = configured_->dataSource();
        // SQLite has no user accounts, so any name will do there. PostgreSQL needs the user of the
        // test server.
        settings.user = GetParam() == Backend::PostgreSql
                            ? testing::postgresSetting("UTILNUVREL_TEST_PG_USER")
                            : QStringLiteral("operador");
        settings.connectionData = configured_->connectionData();
        QDir().mkpath(machine_.driveC() + "/kestravo");
        ASSERT_TRUE(writeConnectionFile(toHostPath("c:\\kestravo\\kestrdb.cfg"), settings));
    }

    std::unique_ptr<TestDatabase> configured_;
};

TEST_P(UtilityWindowWithConnectionFile, AfterARunTimeErrorTheNextConfirmUsesTheFilesDatabase) {
    seedOneRow();
    // The table is missing in this database alone, so the error below also proves that the first
    // confirm worked on the database named in the connection file.
    configured_->execute("ALTER TABLE " + q("GOBJ") + " RENAME TO " + q("GOBJ_AWAY"));
    window_->option(0)->click();
    window_->Btn_enter()->click();
    ASSERT_TRUE(messages_.texts().back().startsWith("Run-time error 1060:"))
        << messages_.texts().back().toStdString();

    configured_->execute("ALTER TABLE " + q("GOBJ_AWAY") + " RENAME TO " + q("GOBJ"));
    writeTransferFile("DSER¤5¤LIDO¤Do arquivo¤\r\n");
    window_->option(1)->click();
    // The error dropped the connection, so this confirm opens the database anew and must follow
    // the connection file again. Falling back to the INI would change PARAM in the other database.
    window_->Btn_enter()->click();
    EXPECT_EQ(firstLine(messages_.texts().back()), kDone);
    EXPECT_EQ(configured_->scalar("SELECT trim(" + q("dsernome") + ") FROM " + q("DSER")),
              "Do arquivo");
    EXPECT_EQ(database_->scalar("SELECT trim(" + q("dserpar") + ") FROM " + q("DSER")), "PARAM")
        << "the INI's database is left alone";
}

TEST_P(UtilityWindowWithConnectionFile, AConfirmWhoseOpeningFailsLeavesItsLineInTheLog) {
    configured_->execute("ALTER TABLE " + q("GOBJ") + " RENAME TO " + q("GOBJ_AWAY"));
    window_->option(0)->click();
    window_->Btn_enter()->click();
    ASSERT_TRUE(messages_.texts().back().startsWith("Run-time error 1060:"));

    // The next confirm opens the database again, through a file that names no data source.
    ConnectionFileSettings settings;
    // The first error happened on an open database. With this source the next confirm fails
    // earlier, while connecting, and that failure must reach the log as well.
    settings.dataSource = QStringLiteral("nuvrel_no_such_source");
    settings.user = QStringLiteral("operador");
    ASSERT_TRUE(writeConnectionFile(toHostPath("c:\\kestravo\\kestrdb.cfg"), settings));
    window_->Btn_enter()->click();
    const QString failure = messages_.texts().back();
    EXPECT_TRUE(window_->isDisplayed());

    const QDir logFolder(machine_.driveC() + "/txt/Log");
    const QStringList logs = logFolder.entryList(QDir::Files);
    // Both failures go into the same log file, one line each.
    ASSERT_EQ(logs.size(), 1);
    QFile log(logFolder.filePath(logs.front()));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = fromAnsi(log.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(" | exportação | c:\\txt\\UTILNUVREL.TXT | "))
        << "inside the transfer";
    // The counts are 0 because no row was moved. Line breaks in the message become " / ", so an
    // entry stays on one line: "a\r\nb" is logged as "a / b". The pattern tries \r\n first, or
    // such a break would give two marks.
    EXPECT_TRUE(
        lines[1].endsWith(" | exportação | c:\\txt\\UTILNUVREL.TXT | DSER 0, GOBJ 0, FMSG 0 | " +
                          QString(failure).replace(QRegularExpression("\\r\\n|\\r|\\n"), " / ")))
        << "while opening: " << lines[1].toStdString() << "\n"
        << failure.toStdString();
}

// [Transfer] ReviewChanges=1: "Ler Arquivo" shows what the import changes before it runs.
class UtilityWindowReview : public UtilityWindow {
protected:
    void beforeDisplay() override {
        // Written before the window is created, so the setting is there when the program looks for
        // it.
        machine_.writeFile("program/utilnuvrel.ini", "[Transfer]\nReviewChanges=1\n");
    }

    // Confirms the option; answer is given the review when it shows.
    void confirm(int option, const std::function<void(ReviewChangesDialog&)>& answer = {}) {
        window_->option(option)->click();
        // The review opens at some point inside the click below, which returns after the dialog
        // has closed. The timer looks for it every 10 ms from the dialog's own event loop. If no
        // review opens, the timer ends with this function and reviews_ stays as it was.
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
            auto* dialog = qobject_cast<ReviewChangesDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                return;
            }
            // Stopped before the answer is given, because the answer may let events through and
            // the same dialog would be answered twice.
            watcher.stop();
            ++reviews_;
            // Calling an empty answer would throw, so a caller may leave it out only where no
            // review is expected.
            answer(*dialog);
        });
        watcher.start();
        window_->Btn_enter()->click();
    }

    // The review's list, a line of texts per difference.
    static QStringList listed(const ReviewChangesDialog& dialog) {
        const QAbstractItemModel* model = dialog.differences()->model();
        QStringList lines;
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column) {
                // Empty cells stay as empty texts between the separators, so the position of a
                // value in the line still tells its column.
                cells.append(model->index(row, column).data().toString());
            }
            lines.append(cells.join(" | "));
        }
        return lines;
    }

    // Gives the names sorted and joined by commas, so one comparison covers both the content and
    // the number of rows.
    QString dserNames() const {
        return database_
            ->query("SELECT trim(" + q("dsernome") + ") FROM " + q("DSER") + " ORDER BY 1")
            .join(",");
    }

    int reviews_ = 0;
};

TEST_P(UtilityWindowReview, ShowsTheChangesFirstAndCancelarChangesNothing) {
    seedOneRow();
    // The first line changes the name of the seeded row and the second adds a row. The counts
    // follow from that: 1 added, 0 removed, 1 changed, 0 the same.
    writeTransferFile("DSER¤1¤PARAM¤Novo¤\r\nDSER¤2¤B¤\r\n");
    QString title;
    QStringList counts;
    QStringList lines;
    confirm(1, [&](ReviewChangesDialog& dialog) {
        // Everything is copied out while the dialog is open, since the reference must not be used
        // once confirm() has returned.
        title = dialog.windowTitle();
        for (int column = 0; column < dialog.counts()->columnCount(); ++column) {
            counts.append(dialog.counts()->item(0, column)->text());
        }
        lines = listed(dialog);
        dialog.cancelButton()->click();
    });
    EXPECT_EQ(reviews_, 1);
    EXPECT_EQ(title, "Conferir alterações");
    EXPECT_EQ(counts, QStringList({"1", "0", "1", "0"})) << "DSER: added, removed, changed, same";
    // A row to add shows each of its columns, as a changed row shows the columns it changes.
    QStringList added;
    const QStringList names = {"dserEst",  "dserpar",   "dsernome", "dserserial",
                               "dserpar1", "dserpar2",  "dserpar3", "dserpar4",
                               "dserHis",  "dserdtalt", "dserusr"};
    // The file gives 2 and B for the new row; the other columns show the values they would be
    // stored with, such as 0 for a number and 0.00 for one with decimals.
    const QStringList values = {"2", "B", "", "0", "0", "0", "0.00", "", "", "", "0"};
    for (qsizetype column = 0; column < names.size(); ++column) {
        // For the first column this makes "DSER | 2/B | 2 | incluir | dserEst |  | 2", with the
        // old value empty because the row does not exist yet. Eleven such lines follow the one for
        // the changed row.
        added.append("DSER | 2/B | 2 | incluir | " + names[column] + " |  | " + values[column]);
    }
    EXPECT_EQ(lines, QStringList{"DSER | 1/PARAM | 1 | alterar | dsernome | Nome | Novo"} + added);
    EXPECT_EQ(dserNames(), "Nome") << "Cancelar changes nothing";
    EXPECT_FALSE(saysDone(messages_.texts()));
    EXPECT_EQ(QDir(machine_.driveC() + "/txt").entryList(QDir::Files),
              QStringList{"UTILNUVREL.TXT"})
        << "no backup";
    EXPECT_TRUE(window_->isDisplayed());
    EXPECT_EQ(pointer_.pointer(), programSettings().savedPointer);
}

TEST_P(UtilityWindowReview, ImportarRunsTheImportOfTheFileReviewed) {
    seedOneRow();
    writeTransferFile("DSER¤1¤PARAM¤Novo¤\r\n");
    confirm(1, [](ReviewChangesDialog& dialog) { dialog.importButton()->click(); });
    EXPECT_EQ(reviews_, 1);
    EXPECT_EQ(dserNames(), "Novo");
    EXPECT_EQ(firstLine(messages_.texts().back()), kDone);

    confirm(1, [this](ReviewChangesDialog& dialog) {
        // Replaces the file while its review is still open. The import must notice this and
        // refuse, since the operator agreed to the earlier content.
        writeTransferFile("DSER¤1¤PARAM¤Outro arquivo¤\r\n");
        dialog.importButton()->click();
    });
    EXPECT_EQ(reviews_, 2);
    EXPECT_TRUE(messages_.texts().back().contains("mudou depois da conferência"))
        << messages_.texts().back().toStdString();
    EXPECT_EQ(dserNames(), "Novo") << "a file changed meanwhile is not imported";
}

TEST_P(UtilityWindowReview, NeitherAnExportNorAFileTheImportRefusesIsReviewed) {
    seedOneRow();
    // No answer is passed on either confirm here, so a review that opened would fail the test at
    // once. The export also replaces the transfer file, which is why the bad line is written after
    // it.
    confirm(0);
    EXPECT_EQ(firstLine(messages_.texts().back()), kDone);
    writeTransferFile("DSER¤99999¤A¤\r\n");
    confirm(1);
    EXPECT_TRUE(messages_.texts().back().startsWith("Erro na linha 1 do arquivo"))
        << messages_.texts().back().toStdString();
    EXPECT_EQ(reviews_, 0);
    EXPECT_EQ(dserNames(), "Nome");
}

// "Desfazer importação…" lists the backups, reviews the chosen one and restores it on "Importar".
TEST_P(UtilityWindowReview, UndoingAnImportRestoresTheChosenBackupAfterItsReview) {
    // Nothing has been imported yet, so there is no backup to choose and the command ends with a
    // message instead of a dialog.
    chooseMenuItem("UndoImport");
    EXPECT_TRUE(messages_.texts().back().startsWith(
        "Nenhuma cópia de c:\\txt\\UTILNUVREL.TXT foi encontrada"))
        << messages_.texts().back().toStdString();

    seedOneRow();
    writeTransferFile("DSER¤1¤PARAM¤Novo¤\r\n");
    // Puts the name back even when an assertion leaves the test early, because the settings are
    // shared by the whole program.
    const auto restoreOperator = qScopeGuard(
        [previous = programSettings().operatorName] { programSettings().operatorName = previous; });
    // Has to be set before the import, whose log entry is where the list of backups later finds
    // the name.
    programSettings().operatorName = QStringLiteral("ANA");
    confirm(1, [](ReviewChangesDialog& dialog) { dialog.importButton()->click(); });
    ASSERT_EQ(dserNames(), "Novo");

    QStringList backupRow;
    QString reviewed;
    QTimer watcher;
    watcher.setInterval(10);
    // One timer serves both dialogs. It keeps running after the backup is chosen, because the
    // review opens next, and stops at the review. A second pass over the list would add six more
    // texts, which the size check below would catch.
    QObject::connect(&watcher, &QTimer::timeout, &watcher, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* choice = qobject_cast<ChooseBackupDialog*>(modal)) {
            for (int column = 0; column < choice->list()->columnCount(); ++column) {
                backupRow.append(choice->list()->item(0, column)->text());
            }
            choice->reviewButton()->click();
        } else if (auto* review = qobject_cast<ReviewChangesDialog*>(modal)) {
            watcher.stop();
            reviewed = listed(*review).join('\n');
            review->importButton()->click();
        }
    });
    watcher.start();
    chooseMenuItem("UndoImport");

    ASSERT_EQ(backupRow.size(), 6);
    // Column 0 is left out and column 5, the path, is checked on its own. The 1 is the seeded row
    // the backup holds; the other two tables were empty.
    EXPECT_EQ(backupRow.mid(1, 4), QStringList({"ANA", "1", "0", "0"}))
        << "who imported, from the log; the rows of each table";
    EXPECT_TRUE(backupRow[5].startsWith("c:\\txt\\UTILNUVREL-")) << backupRow[5].toStdString();
    // The same difference as in the import but the other way round: Novo is now the old value and
    // Nome the new one.
    EXPECT_EQ(reviewed, "DSER | 1/PARAM | 1 | alterar | dsernome | Novo | Nome");
    EXPECT_EQ(dserNames(), "Nome");
    EXPECT_TRUE(messages_.texts().back().startsWith(
        kDone + "\nCópia das tabelas antes da importação: c:\\txt\\UTILNUVREL-"))
        << messages_.texts().back().toStdString();
    // One backup comes from the import and one from the restore, which is itself an import and can
    // be undone in turn.
    EXPECT_EQ(QDir(machine_.driveC() + "/txt").entryList({"UTILNUVREL-*"}, QDir::Files).size(), 2)
        << "the restore kept what it replaced";
    EXPECT_TRUE(window_->isDisplayed());
}

// Needs the main window's status bar but no database, so it runs once rather than per backend.
class Progress : public testing::ShellTest {};

TEST_F(Progress, ShowsInTheStatusBarAndIsClearedAtTheEnd) {
    {
        // This one goes out of scope without finished(). The next object must still show its first
        // report at once, although less than 100 ms may have passed since this refresh.
        StatusBarProgress first;
        first.rowsDone("GOBJ", 1);
        EXPECT_EQ(form_->panelText(2), "1 linha");
    }
    StatusBarProgress progress;
    progress.rowsDone("DSER", 1200);
    // Comes within 100 ms of the report before it, so the panel keeps 1.200 and not 1.300.
    progress.rowsDone("DSER", 1300);
    EXPECT_EQ(form_->panelText(1), "DSER");
    EXPECT_EQ(form_->panelText(2), "1.200 linhas")
        << "at most one refresh per 100 ms; counts as the program's language writes them";
    progress.finished();
    EXPECT_EQ(form_->panelText(1), "");
    EXPECT_EQ(form_->panelText(2), "");
}

TEST_F(Progress, TellsOfALockWaitedOutUntilTheRowsGoOn) {
    StatusBarProgress progress;
    progress.rowsDone("DSER", 1200);
    // The wait is given in milliseconds and shown in whole seconds, cut off rather than rounded:
    // 12400 gives 12 and 14600 gives 14.
    progress.waitingForLock({"DSER"}, 12400);
    EXPECT_EQ(form_->panelText(1), "Aguardando a liberação da tabela DSER (12 s)...");
    progress.waitingForLock({"DSER"}, 14600);
    EXPECT_EQ(form_->panelText(1), "Aguardando a liberação da tabela DSER (14 s)...")
        << "every wait is told, however soon after the last";
    progress.finished();
    EXPECT_EQ(form_->panelText(1), "");
}

// Another connection holds the table the opening's registration writes while the window opens.
class UtilityWindowKeptWaiting : public UtilityWindow {
protected:
    // Notes the status bar at each repeat of a call kept waiting; ends the lock after a few.
    class StatusBarNotingPump final : public EventPump {
    public:
        explicit StatusBarNotingPump(UtilityWindowKeptWaiting& test) : test_(test) {}
        void processPendingEvents() override {
            texts.append(test_.form_->panelText(1));
            // Equality, not a minimum, so the lock is released once even if the pump runs again.
            // The first three texts are noted while the lock is still held.
            if (texts.size() == 3) {
                test_.lock_->release();
            }
        }
        // Returns at once, so the repeats follow each other without a pause.
        void waitForInput(int) override {}
        QStringList texts;

    private:
        UtilityWindowKeptWaiting& test_;
    };

    void beforeDisplay() override {
        // On SQLite, BEGIN IMMEDIATE takes the write lock of the whole database. On PostgreSQL,
        // SHARE MODE on the one table lets others read it but holds up their writes, and the
        // opening writes a row there.
        lock_.emplace(*database_, GetParam() == Backend::Sqlite
                                      ? "BEGIN IMMEDIATE"
                                      : "BEGIN; LOCK TABLE \"GXSESSAO\" IN SHARE MODE");
        // Installed before the window opens, in place of the fixture's own pump, so the repeats
        // during the opening reach the noting one.
        pumpScope_.emplace(notingPump_);
    }

    std::optional<testing::HeldLock> lock_;
    StatusBarNotingPump notingPump_{*this};
    // Declared after the pump and so destroyed before it: the service must be withdrawn while the
    // pump still exists.
    std::optional<ScopedService<EventPump>> pumpScope_;
};

TEST_P(UtilityWindowKeptWaiting, TellsOfTheWaitInTheStatusBarAndThenClearsIt) {
    // The whole wait took place in SetUp(), while the window was displayed. By now the pump has
    // released the lock and the texts are there to be examined.
    EXPECT_FALSE(lock_->isHeld());
    const QStringList& texts = notingPump_.texts;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& text) {
        // The seconds after the bracket depend on the run and are left out of the comparison. No
        // table is named during the opening, only the database.
        return text.startsWith("Aguardando a liberação do banco de dados (");
    })) << texts.join(" | ").toStdString();
    EXPECT_EQ(form_->panelText(1), "") << "gone once the database is open";
}

// A derived fixture is a suite of its own to GoogleTest and needs its own line here; the one for
// UtilityWindow does not make its tests run.
INSTANTIATE_TEST_SUITE_P(Backends, UtilityWindowKeptWaiting, testing::bothBackends(),
                         testing::backendName);

INSTANTIATE_TEST_SUITE_P(Backends, UtilityWindow, testing::bothBackends(), testing::backendName);
INSTANTIATE_TEST_SUITE_P(Backends, UtilityWindowInterrupted, testing::bothBackends(),
                         testing::backendName);
INSTANTIATE_TEST_SUITE_P(Backends, UtilityWindowReview, testing::bothBackends(),
                         testing::backendName);
INSTANTIATE_TEST_SUITE_P(Backends, UtilityWindowWithConnectionFile, testing::bothBackends(),
                         testing::backendName);

}  // namespace
}  // namespace nuvrel

#include "utility_window_test.moc"
