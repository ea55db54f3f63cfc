#pragma once

#include <QChar>
#include <QString>
#include <array>

namespace nuvrel {

// Codes of the operation pending at a parenthesis level; they are the `Operator` buttons'
// indexes.
namespace calc_operator {
inline constexpr short kNone = -1;
inline constexpr short kAdd = 0;
inline constexpr short kSubtract = 1;
inline constexpr short kMultiply = 2;
inline constexpr short kDivide = 3;
}  // namespace calc_operator

// What the next digit does to the display.
enum class CalcEntry : short {
    NewNumber = 0,  // after an operator, "(" or "CE": the next digit starts a new number
    Reset = 1,      // the display was reset to "0"
    Integer = 2,    // typing the integer part
    Decimals = 3,   // typing decimals
    Result = 4,     // a result is shown
};

// The calculator's arithmetic and entry states, without a window: the dialog `Calc` turns keys
// and clicks into these calls. Operators apply strictly from left to right as they are entered;
// only parentheses group, up to ten levels deep.
class CalculatorEngine {
public:
    static constexpr short kMaxLevel = 10;

    CalculatorEngine() { start(0.0); }

    // A fresh calculation whose memory holds the incoming value.
    void start(double incoming);

    // A typed character: "0" to "9", ":" (the "00" button), "+", "-", "*", "/", "%", ".",
    // Backspace (8), Enter (13, as "=") and Esc (27, as "C"); anything else is ignored.
    void type(QChar character);

    void chooseOperator(short code);
    void clearDisplay();  // "C"
    void clearAll();      // "CE"
    void openParenthesis();
    void closeParenthesis();
    void storeMemory();   // "M"
    void recallMemory();  // "MR"
    void changeSign();    // "+/-"
    void equals();

    const QString& display() const { return display_; }
    double displayedNumber() const;
    CalcEntry entry() const { return entry_; }
    short level() const { return level_; }

    // One arithmetic step: accumulator op value; dividing by zero says so and gives 0.
    static double arithmeticStep(double accumulator, double value, short operatorCode);
    // The display's text of a number: "." as separator, no leading blank, and it reads back
    // to the same number.
    static QString numberText(double value);

private:
    void typeDigit(QChar digit);
    void typeDoubleZero();
    void typePoint();
    void typePercent();
    void eraseLast();
    void append(const QString& digits);
    void showNumber(double value);
    void apply();

    CalcEntry entry_ = CalcEntry::NewNumber;
    short level_ = 0;
    std::array<double, kMaxLevel + 1> accumulators_{};
    std::array<short, kMaxLevel + 1> pending_{};
    double memory_ = 0.0;
    QString display_;
};

}  // namespace nuvrel
