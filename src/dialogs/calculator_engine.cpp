/*
 * Evaluates calculator input one key at a time, strictly from left to right without operator
 * precedence. The display text is also the current operand: calculations read it back through
 * displayedNumber and write it through showNumber. Each parenthesis level has its own accumulator
 * and pending operator, and apply() combines these with the display. entry_ records what the
 * display holds, which decides whether a digit extends it or starts afresh and whether an operator
 * has a new operand to apply. For "2 + 3 * 4 =" the accumulator goes 2, 5, 20.
 */
#include "dialogs/calculator_engine.h"

#include <charconv>
#include <cmath>

#include "platform/message_box.h"
#include "platform/platform_services.h"
#include "runtime/number_parsing.h"

namespace nuvrel {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;

const QString kZero = QStringLiteral("0");

// Plain decimals between these magnitudes, the exponent form outside, as the program's other
// number texts.
constexpr double kSmallestPlain = 1e-5;
// The upper limit is exclusive: 1e15 itself is shown as "1E+15".
constexpr double kLargestPlain = 1e15;

// kNone tells type() that the character is not an operator and must be looked up further.
short operatorOfCharacter(char16_t character) {
    switch (character) {
        case u'+':
            return calc_operator::kAdd;
        case u'-':
            return calc_operator::kSubtract;
        case u'*':
            return calc_operator::kMultiply;
        case u'/':
            return calc_operator::kDivide;
        default:
            return calc_operator::kNone;
    }
}

// Compares the enumerators' numeric values, so their order in CalcEntry matters.
bool isAtLeast(CalcEntry entry, CalcEntry other) {
    return static_cast<short>(entry) >= static_cast<short>(other);
}

void sayDivideByZero() {
    MessageBoxRequest request;
    request.text = QStringLiteral("Divide by zero");
    request.icon = MessageIcon::Question;
    request.title = QStringLiteral("[Calculator] ERROR");
    platformServices().messageBox().show(request);
}

}  // namespace

// With no operator pending, the first apply() takes the operand as it is. The incoming number goes
// to memory, not to the display.
void CalculatorEngine::start(double incoming) {
    entry_ = CalcEntry::NewNumber;
    level_ = 0;
    accumulators_.fill(0.0);
    pending_.fill(calc_operator::kNone);
    memory_ = incoming;
    display_ = kZero;
}

// The single entry for characters, typed or sent by buttons; ":" stands for the "00" key and
// unknown characters are ignored.
void CalculatorEngine::type(QChar character) {
    const char16_t code = character.unicode();
    if (code >= u'0' && code <= u'9') {
        typeDigit(character);
        return;
    }
    if (const short operatorCode = operatorOfCharacter(code);
        operatorCode != calc_operator::kNone) {
        chooseOperator(operatorCode);
        return;
    }
    switch (code) {
        case kBackspace:
            eraseLast();
            break;
        case kEnter:
            equals();
            break;
        case kEscape:
            clearDisplay();
            break;
        case u':':
            typeDoubleZero();
            break;
        case u'%':
            typePercent();
            break;
        case u'.':
            typePoint();
            break;
        default:
            break;
    }
}

void CalculatorEngine::typeDigit(QChar digit) {
    if (entry_ == CalcEntry::Integer || entry_ == CalcEntry::Decimals) {
        append(QString(digit));
        return;
    }
    const bool zero = digit == QLatin1Char('0');
    display_ = QString(digit);
    // A leading zero counts as Reset, so the next digit replaces it: "0" then "7" shows "7", not
    // "07".
    entry_ = zero ? CalcEntry::Reset : CalcEntry::Integer;
}

void CalculatorEngine::typeDoubleZero() {
    // Two zeros only extend a number already begun; otherwise the key does nothing.
    if (entry_ == CalcEntry::Integer || entry_ == CalcEntry::Decimals) {
        append(QStringLiteral("00"));
    }
}

void CalculatorEngine::typePoint() {
    switch (entry_) {
        case CalcEntry::Integer:
            append(QStringLiteral("."));
            break;
        case CalcEntry::Decimals:
            // A second point in the same number is ignored.
            break;
        case CalcEntry::NewNumber:
        case CalcEntry::Reset:
        case CalcEntry::Result:
            // After a result the decimals begin a new number: appending them to the result
            // would give neither the result's digits nor the typed ones.
            display_ = QStringLiteral("0.");
            break;
    }
    entry_ = CalcEntry::Decimals;
}

// Takes the displayed number as a percentage of the accumulator: in "200 + 10 %" the display
// becomes 20, and "=" then gives 220.
void CalculatorEngine::typePercent() {
    showNumber(displayedNumber() * accumulators_[level_] / 100.0);
}

// Removes the last character, falling back to a fresh "0" when nothing else is left. "0.5" becomes
// "0." and then "0", where the next digit replaces the zero.
void CalculatorEngine::eraseLast() {
    if (!isAtLeast(entry_, CalcEntry::Integer)) {
        return;
    }
    // Checked before the chop: once the point goes, the number is whole again and may take another
    // point.
    if (display_.endsWith(QLatin1Char('.'))) {
        entry_ = CalcEntry::Integer;
    }
    display_.chop(1);
    if (display_.isEmpty() || display_ == kZero) {
        display_ = kZero;
        entry_ = CalcEntry::Reset;
    }
}

void CalculatorEngine::append(const QString& digits) {
    const QString longer = display_ + digits;
    // A number too large to read back is refused, as every overflow is.
    if (leadingNumber(longer).has_value()) {
        display_ = longer;
    }
}

// First finishes the operation already pending, then stores the new one. Right after another
// operator there is no new operand, so only the operator is replaced: "2 + *" multiplies, where
// applying again would have made 4.
void CalculatorEngine::chooseOperator(short code) {
    if (entry_ != CalcEntry::NewNumber) {
        apply();
    }
    pending_[level_] = code;
    entry_ = CalcEntry::NewNumber;
}

// Keeps the accumulator and the pending operator, so "8 + 5 C 3 =" gives 11.
void CalculatorEngine::clearDisplay() {
    display_ = kZero;
    entry_ = CalcEntry::Reset;
}

void CalculatorEngine::clearAll() {
    level_ = 0;
    accumulators_[0] = 0.0;
    // Adding to 0 passes the next operand through unchanged. Memory is kept, and deeper levels
    // need no clearing because openParenthesis resets a level on entry.
    pending_[0] = calc_operator::kAdd;
    display_ = kZero;
    entry_ = CalcEntry::NewNumber;
}

// The outer level keeps its accumulator and operator until the parenthesis closes. The limit check
// protects the arrays indexed by level_.
void CalculatorEngine::openParenthesis() {
    if (level_ >= kMaxLevel) {
        showMessage(QStringLiteral("Only 10 levels suportted"));
        return;
    }
    ++level_;
    accumulators_[level_] = 0.0;
    pending_[level_] = calc_operator::kNone;
    display_ = QStringLiteral("(");
    entry_ = CalcEntry::NewNumber;
}

// Finishes the inner level and leaves its result in the display as operand for the outer one: "2 *
// ( 3 + 4 ) =" shows 7, then 14. The entry must be Result, since after NewNumber an operator would
// skip apply() and lose the 7.
void CalculatorEngine::closeParenthesis() {
    if (level_ == 0) {
        return;
    }
    apply();
    --level_;
    entry_ = CalcEntry::Result;
}

void CalculatorEngine::storeMemory() {
    memory_ = displayedNumber();
}

void CalculatorEngine::recallMemory() {
    showNumber(memory_);
    // Marks the recalled number as an operand, which a following operator applies and a following
    // digit replaces.
    entry_ = CalcEntry::Result;
}

void CalculatorEngine::changeSign() {
    showNumber(-1.0 * displayedNumber());
    entry_ = CalcEntry::Result;
}

// Works on the current level only and closes no parenthesis. Dropping the operator makes a
// repeated "=" harmless: "2 + 3 = =" stays at 5.
void CalculatorEngine::equals() {
    apply();
    pending_[level_] = calc_operator::kNone;
    entry_ = CalcEntry::Result;
}

double CalculatorEngine::displayedNumber() const {
    // If no number can be read from the display, 0 is used.
    return leadingNumber(display_).value_or(0.0);
}

void CalculatorEngine::apply() {
    const double result =
        arithmeticStep(accumulators_[level_], displayedNumber(), pending_[level_]);
    // An overflow leaves the level and the display as they were.
    if (std::isfinite(result)) {
        accumulators_[level_] = result;
        showNumber(result);
    }
}

void CalculatorEngine::showNumber(double value) {
    if (std::isfinite(value)) {
        display_ = numberText(value);
    }
}

// Also serves Calc::CalcRes. Division by zero shows a message and yields 0, which apply() stores
// like any other result; without an operator the value itself is the result.
double CalculatorEngine::arithmeticStep(double accumulator, double value, short operatorCode) {
    switch (operatorCode) {
        case calc_operator::kAdd:
            return accumulator + value;
        case calc_operator::kSubtract:
            return accumulator - value;
        case calc_operator::kMultiply:
            return accumulator * value;
        case calc_operator::kDivide:
            if (value == 0.0) {
                sayDivideByZero();
                return 0.0;
            }
            return accumulator / value;
        default:
            return value;
    }
}

// Writes the shortest digits that read back as the same double, so the display loses nothing when
// it is used as the next operand. 0.00001 stays plain, and a smaller magnitude gets an exponent
// with a capital "E".
QString CalculatorEngine::numberText(double value) {
    // Both zeros show as "0".
    if (value == 0.0) {
        return kZero;
    }
    const double magnitude = std::fabs(value);
    const auto form = magnitude >= kSmallestPlain && magnitude < kLargestPlain
                          ? std::chars_format::fixed
                          : std::chars_format::scientific;
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, form);
    if (error != std::errc()) {
        return kZero;
    }
    return QString::fromLatin1(buffer, end - buffer).toUpper();
}

}  // namespace nuvrel
