/*
 * Checks the calculator's arithmetic, keys, layout and answers through its real buttons. The
 * CalcDialog tests show a Calc directly and read its display after clicks or keys, while the
 * GxCalculator tests go through the blocking call and work the dialog from a timer queued
 * beforehand. In the fixture a recording service stands in for the message box, so an error is
 * kept for checking instead of waiting for a user. Sequences of one test share one dialog, so each
 * begins with CE, which clears the calculation but not the memory.
 */
#include "dialogs/calc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/platform_services.h"
#include "support/recording_services.h"
#include "window_base/screen_metrics.h"

namespace nuvrel {
namespace {

QPushButton* buttonOf(const Calc& calc, const QString& name) {
    auto* button = calc.findChild<QPushButton*>(name);
    EXPECT_NE(button, nullptr) << name.toStdString();
    return button;
}

// Compares the whole caption, mnemonic sign included, so the select button is "&Select". A caption
// not found fails the test and click() goes on with the next one.
QPushButton* buttonWithCaption(const Calc& calc, const QString& caption) {
    for (QPushButton* button : calc.findChildren<QPushButton*>()) {
        if (button->text() == caption) {
            return button;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

// Mouse clicks on the buttons of the captions, separated by blanks.
void click(const Calc& calc, const QString& captions) {
    // A blank ends a caption: "1 0" is two clicks, while "00" is a single button.
    for (const QString& caption : captions.split(' ', Qt::SkipEmptyParts)) {
        if (QPushButton* button = buttonWithCaption(calc, caption)) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
}

// Keys typed where the focus is: "\b" is Backspace, "\r" Enter, "\x1b" Esc.
void type(Calc& calc, const QString& keys) {
    for (const QChar key : keys) {
        // The focus is read again for each key, since the key before may have moved it. Without a
        // focused child the dialog itself gets the key.
        QWidget* target = calc.focusWidget() != nullptr ? calc.focusWidget() : &calc;
        switch (key.unicode()) {
            case '\b':
                QTest::keyClick(target, Qt::Key_Backspace);
                break;
            case '\r':
                QTest::keyClick(target, Qt::Key_Return);
                break;
            case '\x1b':
                QTest::keyClick(target, Qt::Key_Escape);
                break;
            default:
                QTest::keyClick(target, key.toLatin1());
        }
    }
}

// The calculator shown as Prompt shows it, over the active window.
Calc* shownCalc() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The list of top-level widgets includes hidden ones, so a calculator that is closed but
        // not yet destroyed must be passed over.
        if (auto* calc = qobject_cast<Calc*>(window); calc != nullptr && calc->isVisible()) {
            return calc;
        }
    }
    return nullptr;
}

// GxCalculator with operate acting on the dialog once it is shown; it closes it when operate
// leaves it open.
double calculate(const QVariant& value, const std::function<void(Calc&)>& operate) {
    // Capturing by reference works because GxCalculator returns only after the dialog has closed,
    // while value and operate are still alive.
    QTimer::singleShot(0, [&] {
        Calc* calc = shownCalc();
        if (calc == nullptr) {
            ADD_FAILURE() << "the calculator is not shown";
            return;
        }
        operate(*calc);
        // Closing here ends the modal loop when operate did not; otherwise GxCalculator would keep
        // waiting.
        if (calc->isVisible()) {
            calc->close();
        }
    });
    return GxCalculator(value);
}

class CalcDialog : public ::testing::Test {
protected:
    void SetUp() override {
        calc_.show();
        // Qt gives the keyboard focus to the active window, and type() sends its keys to the
        // focused child.
        QApplication::setActiveWindow(&calc_);
    }

    QString display() const { return calc_.Result()->text(); }

    // The order of these members matters: the recorder must exist before it is installed, and be
    // installed before the dialog is built. Destruction runs the other way, so the dialog goes
    // first.
    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> installed_{messages_};
    Calc calc_;
};

// For click() the keys are captions separated by blanks, for type() they are single characters.
struct Sequence {
    const char* keys;
    const char* display;
};

TEST_F(CalcDialog, ClicksEndOnTheirDisplay) {
    // Operators work from left to right without precedence: 2 + 3 * 4 is 5 * 4 = 20, and only
    // parentheses change that. Percent takes its share of the left operand: 10 % of 200 is 20,
    // added to 200 gives 220. C drops just the entry, so 2 + 4 = 6 remains, while CE drops the
    // pending 2 + as well and leaves 4.
    const Sequence cases[] = {
        {"2 + 3 * 4 =", "20"}, {"2 * ( 3 + 4 ) =", "14"}, {"2 0 0 + 1 0 % =", "220"},
        {"1 2 . 5", "12.5"},   {"5 00", "500"},           {"2 + 3 C 4 =", "6"},
        {"2 + 3 CE 4 =", "4"}, {"7 M CE MR", "7"},        {"5 +/-", "-5"},
    };
    for (const Sequence& sequence : cases) {
        click(calc_, "CE");
        click(calc_, sequence.keys);
        EXPECT_EQ(display(), sequence.display) << sequence.keys;
    }
    EXPECT_TRUE(messages_.shown().isEmpty());
}

TEST_F(CalcDialog, KeysEndOnTheirDisplayAndNeverCloseIt) {
    // Backspace takes the point off the entry itself, not just off the display: a 3 typed next
    // gives 123, not 12.3. The colon, the character after 9, types the double zero. Esc acts as C
    // does: 0 is shown, but the pending 2 + is still there for the 4. That literal is split in two
    // because a hex escape would swallow the 4 as a further digit.
    const Sequence cases[] = {
        {"2+3*4\r", "20"},
        {"200+10%\r", "220"},
        {"12.\b", "12"},
        {"12.\b3", "123"},
        {"5:", "500"},
        {"2+3\x1b", "0"},
        {"2+3\x1b"
         "4\r",
         "6"},
        {"7\r\r", "7"},
    };
    for (const Sequence& sequence : cases) {
        click(calc_, "CE");
        type(calc_, sequence.keys);
        EXPECT_EQ(display(), sequence.display) << sequence.keys;
        // Select is the default button, yet Enter has to work as "=" and leave the dialog open.
        EXPECT_TRUE(calc_.isVisible()) << sequence.keys;
    }
}

TEST_F(CalcDialog, SaysDivideByZeroAndShowsZero) {
    click(calc_, "7 / 0 =");
    EXPECT_EQ(display(), "0");
    // Stops the test on an empty list, since front() needs an element.
    ASSERT_EQ(messages_.shown().size(), 1);
    EXPECT_EQ(messages_.shown().front().text, "Divide by zero");
    EXPECT_EQ(messages_.shown().front().title, "[Calculator] ERROR");
    EXPECT_EQ(messages_.shown().front().icon, MessageIcon::Question);
}

TEST_F(CalcDialog, RefusesAnEleventhParenthesis) {
    // Ten open parentheses are the most it takes; the message comes with the next one.
    click(calc_, "( ( ( ( ( ( ( ( ( (");
    EXPECT_TRUE(messages_.shown().isEmpty());
    click(calc_, "(");
    EXPECT_EQ(messages_.texts(), QStringList{"Only 10 levels suportted"});
}

TEST_F(CalcDialog, KeyboardActivatedButtonsActAsEqualsUnlessTheMouseWentDownOnAButton) {
    type(calc_, "2+3");
    // Space presses the button without the mouse, so the pending 2+3 is worked out and no 7 is
    // entered.
    QTest::keyClick(buttonOf(calc_, "Digit_7"), Qt::Key_Space);
    EXPECT_EQ(display(), "5") << "as \"=\", not as \"7\"";

    // A click on an operator leaves the mouse flag set: the operator button then acts as itself.
    click(calc_, "CE");
    type(calc_, "2");
    click(calc_, "+");
    type(calc_, "3");
    // Operator_2 is the multiplication: 2+3 gives 5, and the 4 that follows makes 20.
    QTest::keyClick(buttonOf(calc_, "Operator_2"), Qt::Key_Space);
    type(calc_, "4\r");
    EXPECT_EQ(display(), "20");

    // A click on a digit clears it.
    click(calc_, "CE 2 + 3");
    // The last click was on the digit 3, so the same button works as "=" again and shows 5.
    QTest::keyClick(buttonOf(calc_, "Operator_2"), Qt::Key_Space);
    EXPECT_EQ(display(), "5");
    EXPECT_TRUE(calc_.isVisible());
}

TEST_F(CalcDialog, LaysTheDigitsOutAsAKeypad) {
    const auto place = [this](int digit) {
        return buttonOf(calc_, "Digit_" + QString::number(digit))->geometry();
    };
    // 10 is the index of the "00" button. -1 ends the bottom row, whose third place belongs to the
    // point, checked separately below.
    const int rows[][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {0, 10, -1}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3 && rows[row][column] >= 0; ++column) {
            const QRect key = place(rows[row][column]);
            EXPECT_EQ(key.left(), place(rows[0][column]).left()) << rows[row][column];
            EXPECT_EQ(key.top(), place(rows[row][0]).top()) << rows[row][column];
            if (column > 0) {
                EXPECT_GT(key.left(), place(rows[row][column - 1]).right());
            }
            if (row > 0) {
                EXPECT_GT(key.top(), place(rows[row - 1][column]).bottom());
            }
        }
    }
    const QRect point = buttonOf(calc_, "Point")->geometry();
    EXPECT_EQ(point.top(), place(10).top()) << "\"00\" beside \".\"";
    EXPECT_EQ(point.left(), place(3).left());
}

TEST_F(CalcDialog, KeepsItsDesignSizeAndEveryButtonInside) {
    // Kept as a double so that rounding happens once, after the division. At 15 twips per pixel
    // the size is 221 by 265 pixels.
    const double twips = twipsPerPixel(&calc_, Qt::Horizontal);
    EXPECT_EQ(calc_.size(), QSize(qRound(3315 / twips), qRound(3975 / twips)));
    EXPECT_EQ(calc_.minimumSize(), calc_.maximumSize()) << "a fixed border";
    const QList<QPushButton*> buttons = calc_.findChildren<QPushButton*>();
    // Adding or removing a button means changing this count.
    EXPECT_EQ(buttons.size(), 27);
    for (const QPushButton* button : buttons) {
        EXPECT_TRUE(calc_.rect().contains(button->geometry())) << button->text().toStdString();
        EXPECT_FALSE(button->geometry().intersects(calc_.Result()->geometry()));
        for (const QPushButton* other : buttons) {
            EXPECT_TRUE(button == other || !button->geometry().intersects(other->geometry()))
                << button->text().toStdString() << " over " << other->text().toStdString();
        }
    }
}

TEST_F(CalcDialog, ShowsTheNumberRightAlignedInAFixedPitchFont) {
    const QLabel* result = calc_.Result();
    EXPECT_EQ(result->objectName(), "Result");
    EXPECT_TRUE(result->alignment().testFlag(Qt::AlignRight));
    const QFontMetrics metrics(result->font());
    EXPECT_EQ(metrics.horizontalAdvance('1'), metrics.horizontalAdvance('W')) << "fixed pitch";
    EXPECT_EQ(result->font().pointSize(), 12);
    EXPECT_EQ(result->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(display(), "0");
    EXPECT_EQ(calc_.windowTitle(), "Calculator");
    EXPECT_EQ(buttonOf(calc_, "Macros_4")->toolTip(), "Memory");
    EXPECT_EQ(buttonOf(calc_, "Macros_5")->toolTip(), "Memory Reset");
    EXPECT_EQ(buttonOf(calc_, "Select")->toolTip(), "Select this Value");
    EXPECT_TRUE(buttonOf(calc_, "Select")->isDefault());
    EXPECT_EQ(buttonOf(calc_, "Cancel")->text(), "OFF");
}

// Closing by the frame counts as choosing: it answers the 8 of 7 + 1, as Select does. Only OFF
// gives back the incoming 12.5.
TEST(GxCalculator, AnswersTheDisplayOnSelectOrTheFrameAndTheIncomingValueOnOff) {
    const struct {
        const char* how;
        std::function<void(Calc&)> close;
        double answer;
    } cases[] = {
        {"&Select", [](Calc& calc) { click(calc, "&Select"); }, 8},
        {"the frame", [](Calc& calc) { calc.close(); }, 8},
        {"OFF", [](Calc& calc) { click(calc, "OFF"); }, 12.5},
    };
    for (const auto& [how, close, answer] : cases) {
        bool closed = false;
        const double chosen = calculate(12.5, [&](Calc& calc) {
            click(calc, "7 + 1 =");
            close(calc);
            // Read before calculate() gets to close a dialog left open, so it shows that the
            // action under test did the closing.
            closed = !calc.isVisible();
        });
        EXPECT_TRUE(closed) << how;
        EXPECT_EQ(chosen, answer) << how;
    }
}

TEST(GxCalculator, StartsFromTheValueInMemoryAsAModalToolWindowOverTheActiveWindow) {
    QWidget caller;
    caller.setWindowTitle("Campo");
    caller.show();
    // Must come before the call, because the dialog takes the active window as its parent.
    QApplication::setActiveWindow(&caller);
    const double chosen = calculate(42, [&](Calc& calc) {
        EXPECT_EQ(calc.parentWidget(), &caller);
        EXPECT_TRUE(calc.isModal());
        EXPECT_TRUE(calc.windowFlags().testFlag(Qt::Tool)) << "no task-bar entry";
        EXPECT_FALSE(calc.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(calc.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The incoming value goes to the memory and not to the display: 0 is shown until MR
        // fetches the 42.
        EXPECT_EQ(calc.Result()->text(), "0");
        click(calc, "MR");
        EXPECT_EQ(calc.Result()->text(), "42");
        click(calc, "+/- &Select");
    });
    EXPECT_EQ(chosen, -42);
}

}  // namespace
}  // namespace nuvrel
