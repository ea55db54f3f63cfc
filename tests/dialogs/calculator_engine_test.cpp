/*
 * Drives the calculator engine by key presses and checks its display, memory, parenthesis levels
 * and error messages, without any window. The fixture turns a line of key names into calls on one
 * engine, which keeps its state from one press to the next, while a recording message box catches
 * what the user would be told. Two further tests check the arithmetic step and the number
 * formatting as functions on their own.
 */
#include "dialogs/calculator_engine.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <functional>
#include <map>

#include "platform/platform_services.h"
#include "runtime/number_parsing.h"
#include "support/recording_services.h"

namespace nuvrel {
namespace {

class CalculatorEngineTest : public ::testing::Test {
protected:
    // Keys separated by blanks: a button's caption, "BS", "Enter", "Esc", "00", or characters
    // typed one by one ("12.5", "+", "%").
    void press(const QString& keys) {
        // Captions stand for the buttons' own methods, while the control keys go through type() as
        // characters: 8, 13 and 27. The double zero also goes through type(), which takes a colon
        // for it.
        const std::map<QString, std::function<void()>> buttons{
            {"C", [this] { engine_.clearDisplay(); }},
            {"CE", [this] { engine_.clearAll(); }},
            {"(", [this] { engine_.openParenthesis(); }},
            {")", [this] { engine_.closeParenthesis(); }},
            {"M", [this] { engine_.storeMemory(); }},
            {"MR", [this] { engine_.recallMemory(); }},
            {"+/-", [this] { engine_.changeSign(); }},
            {"=", [this] { engine_.equals(); }},
            {"BS", [this] { engine_.type(QChar(8)); }},
            {"Enter", [this] { engine_.type(QChar(13)); }},
            {"Esc", [this] { engine_.type(QChar(27)); }},
            {"00", [this] { engine_.type(QLatin1Char(':')); }},
        };
        for (const QString& key : keys.split(' ', Qt::SkipEmptyParts)) {
            // The whole word is tried as a caption first. "+/-" is therefore one button, while
            // "12.5" and "+" are not in the map and are typed character by character.
            if (const auto button = buttons.find(key); button != buttons.end()) {
                button->second();
                continue;
            }
            for (const QChar character : key) {
                engine_.type(character);
            }
        }
    }

    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> installed_{messages_};
    CalculatorEngine engine_;
};

struct Sequence {
    const char* keys;
    const char* display;
};

TEST_F(CalculatorEngineTest, EndsKeySequencesOnTheirDisplay) {
    // Some results need a word. "200 + 10 %" shows 20, which is 10 percent of the pending 200, and
    // "=" then adds it to make 220. Closing a parenthesis shows only the inner result, 7, and "="
    // multiplies it to 14. A second "=" does not repeat the addition. After "+/-" the entry is
    // finished, so "5 +/- 3" begins a new number.
    const Sequence cases[] = {
        {"2 + 3 * 4 =", "20"},  // left to right, no precedence
        {"2 * ( 3 + 4 ) =", "14"},
        {"2 * ( 3 + 4 )", "7"},
        {"2 * (", "("},
        {"200 + 10 %", "20"},
        {"200 + 10 % =", "220"},
        {"12. BS", "12"},
        {"12. BS 3", "123"},  // the integer part goes on
        {"12.5 BS", "12."},
        {"0. BS", "0"},
        {"12 BS BS", "0"},
        {"12 BS BS 5", "5"},
        {"5 00", "500"},
        {"1.5 00", "1.500"},
        {"00", "0"},
        {"0 00 7", "7"},
        {"2 + 3 C 4 =", "6"},   // "C" clears the display only
        {"2 + 3 CE 4 =", "4"},  // "CE" clears everything
        {"2 + 3 Esc 4 =", "6"},
        {"2 + 3 Enter", "5"},
        {"2 + * 3 =", "6"},  // the last operator chosen counts
        {"7 - 10 =", "-3"},
        {"9 = + 1 =", "10"},
        {"2 + 3 = =", "5"},
        {"5 +/-", "-5"},
        {"5 +/- 3", "3"},
        {"7 M CE MR", "7"},
        {"7 M CE 2 + MR =", "9"},
        {". 5", "0.5"},
        {"5 . . 2", "5.2"},
        {"2 + 3 = . 5", "0.5"},
        {"5 )", "5"},
        {"1 / 3 =", "0.3333333333333333"},
        {"0.1 + 0.2 =", "0.30000000000000004"},
        {"1000000 * 1000000000 =", "1E+15"},
        {"0.000001 =", "1E-06"},
    };
    for (const Sequence& sequence : cases) {
        // One engine serves all the sequences, so each begins with start(), which drops pending
        // operators, levels and memory from the one before.
        engine_.start(0.0);
        press(sequence.keys);
        EXPECT_EQ(engine_.display(), sequence.display) << sequence.keys;
    }
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(CalculatorEngineTest, StartsFromZeroWithTheIncomingValueInMemory) {
    // The value passed in goes to the memory and not to the display, so it has to be recalled with
    // MR before it can be used.
    engine_.start(12.5);
    EXPECT_EQ(engine_.display(), "0");
    EXPECT_EQ(engine_.entry(), CalcEntry::NewNumber);
    press("MR");
    EXPECT_EQ(engine_.display(), "12.5");
    press("+ 3 =");
    EXPECT_EQ(engine_.display(), "15.5");
}

TEST_F(CalculatorEngineTest, DividingByZeroSaysSoAndGivesZero) {
    press("7 / 0 =");
    EXPECT_EQ(engine_.display(), "0");
    ASSERT_EQ(messages_.shown().size(), 1);
    const MessageBoxRequest& box = messages_.shown().front();
    EXPECT_EQ(box.text, "Divide by zero");
    EXPECT_EQ(box.title, "[Calculator] ERROR");
    EXPECT_EQ(box.icon, MessageIcon::Question);
    // The zero is an ordinary result and the calculation goes on from it: 0 + 2 gives 2.
    press("+ 2 =");
    EXPECT_EQ(engine_.display(), "2");
}

TEST_F(CalculatorEngineTest, OpensTenParenthesisLevelsAndRefusesTheEleventh) {
    for (int level = 1; level <= CalculatorEngine::kMaxLevel; ++level) {
        press("(");
    }
    EXPECT_TRUE(messages_.shown().isEmpty());
    press("(");
    EXPECT_EQ(messages_.texts(), QStringList{"Only 10 levels suportted"});
    // The refused press changes neither the level nor the display.
    EXPECT_EQ(engine_.level(), CalculatorEngine::kMaxLevel);
    EXPECT_EQ(engine_.display(), "(");

    // Ten closings must bring the level back to 0 with 4 as the result, and doubling it gives 8.
    // Had the eleventh press been counted, one level would still be open here.
    press("4");
    for (int level = 1; level <= CalculatorEngine::kMaxLevel; ++level) {
        press(")");
    }
    press("* 2 =");
    EXPECT_EQ(engine_.level(), 0);
    EXPECT_EQ(engine_.display(), "8");
}

TEST_F(CalculatorEngineTest, IgnoresOverflowAndKeepsTheDisplay) {
    engine_.start(1e308);
    // 1e308 times 10 is beyond the largest double, about 1.8e308, so the product is discarded and
    // the display keeps the 10 just typed.
    press("MR * 10 =");
    EXPECT_EQ(engine_.display(), "10");
    // 320 nines would also exceed the range of a double, so digits must stop being accepted while
    // the number is still finite.
    for (int digit = 0; digit < 320; ++digit) {
        press("9");
    }
    EXPECT_TRUE(std::isfinite(engine_.displayedNumber()));
    EXPECT_LT(engine_.display().size(), 320);
}

TEST_F(CalculatorEngineTest, IgnoresCharactersItDoesNotKnow) {
    press("12");
    // Typed as characters these do nothing, even the parentheses and the equals sign, which work
    // through their own methods. The entry must also stay open, so that further digits would
    // extend the 12.
    for (const QChar ignored : QStringLiteral("()=aM ,")) {
        engine_.type(ignored);
    }
    EXPECT_EQ(engine_.display(), "12");
    EXPECT_EQ(engine_.entry(), CalcEntry::Integer);
}

struct Step {
    double accumulator;
    double value;
    // 0 adds, 1 subtracts, 2 multiplies and 3 divides. Any other code, such as -1 or 7, applies no
    // operator and the result is the value itself.
    short code;
    double result;
};

TEST(CalcResTest, AppliesTheOperatorCode) {
    const Step cases[] = {
        {2, 3, 0, 5}, {2, 3, 1, -1}, {2, 3, 2, 6}, {6, 3, 3, 2}, {6, 3, -1, 3}, {6, 3, 7, 3},
    };
    for (const Step& step : cases) {
        EXPECT_EQ(CalculatorEngine::arithmeticStep(step.accumulator, step.value, step.code),
                  step.result)
            << step.accumulator << " op " << step.code << " " << step.value;
    }
}

TEST(CalcNumberTextTest, ShowsNumbersThatReadBackUnchanged) {
    // The cases lie around the changes of form: fifteen digits are written out, 1e15 turns to an
    // exponent, and so do small values such as 1e-6. Exponents have at least two digits, and
    // negative zero loses its sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},      {-0.0, "0"},     {20, "20"},
        {-3, "-3"},      {0.5, "0.5"},    {123456789012345, "123456789012345"},
        {1e15, "1E+15"}, {1e-6, "1E-06"}, {-2.5e-7, "-2.5E-07"},
    };
    for (const auto& [value, text] : cases) {
        const QString shown = CalculatorEngine::numberText(value);
        EXPECT_EQ(shown, text) << value;
        // The comparison is exact, so the text must carry enough digits to give back the same
        // double. Negative zero passes too, because it equals zero.
        EXPECT_EQ(leadingNumber(shown), value) << text;
    }
}

}  // namespace
}  // namespace nuvrel
