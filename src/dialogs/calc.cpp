/*
 * Shows a modal calculator and turns clicks and keys into calls of its CalculatorEngine, which
 * holds the arithmetic and the display text. Prompt starts the engine, runs the dialog and reads
 * the displayed number back unless "OFF" was pressed. An event filter on the dialog and its
 * buttons sees input first: calculator keys go to the engine and stop there, while a mouse press
 * on a button raises mouseFlag_. click() relies on that flag to choose between the button's own
 * action and "=". The display is refreshed after each such step.
 */
#include "dialogs/calc.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <cmath>

#include "runtime/number_text.h"
#include "window_base/screen_metrics.h"

namespace nuvrel {

namespace {

// The design, in twips: a display above a grid of five columns, the closing buttons below.
constexpr int kWidth = 3315;
// The measures add up: 120 + 5 * 555 + 4 * 75 + 120 gives the width of 3315, and the closing row
// at 3405 plus 450 and a margin of 120 gives 3975. Changing one means adjusting the others.
constexpr int kHeight = 3975;
constexpr int kMargin = 120;
constexpr int kDisplayHeight = 450;
constexpr int kGridTop = 690;
constexpr int kColumnWidth = 555;
constexpr int kRowHeight = 450;
constexpr int kGap = 75;
constexpr int kClosingTop = 3405;

constexpr int kDisplayPointSize = 12;

// The characters the calculator takes from the keyboard; the rest reach the buttons.
const QString kTypedCharacters = QStringLiteral("0123456789:+-*/%.");
// Control characters that CalculatorEngine::type understands as erase, "=" and "C".
constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;

// A place of the button grid, in twips.
QRect cell(int row, int column, int span = 1) {
    // A span includes the gaps it crosses: cell(4, 1) starts at 750, 2790, and a span of 2 is 2 *
    // 555 + 75 = 1185 wide.
    return {kMargin + column * (kColumnWidth + kGap), kGridTop + row * (kRowHeight + kGap),
            span * kColumnWidth + (span - 1) * kGap, kRowHeight};
}

// A place of the closing buttons' row, below the grid.
QRect closingCell(int column, int span) {
    QRect place = cell(0, column, span);
    // moveTop shifts the whole rectangle; setTop would change its height.
    place.moveTop(kClosingTop);
    return place;
}

// The position is the operator code handed to the engine, except for the last, which addOperator
// treats apart.
const std::array<QString, 5> kOperatorCaptions{QStringLiteral("+"), QStringLiteral("-"),
                                               QStringLiteral("*"), QStringLiteral("/"),
                                               QStringLiteral("%")};
constexpr short kPercent = 4;

// One button that calls an engine method without arguments; the member pointer is applied to
// engine_ when the button is clicked.
struct Macro {
    QString caption;
    void (CalculatorEngine::*action)();
    QString toolTip;
};

// buildControls places these by index, so a new entry in the middle would shift the buttons after
// it.
const std::array<Macro, 8> kMacros{{
    {QStringLiteral("C"), &CalculatorEngine::clearDisplay, {}},
    {QStringLiteral("CE"), &CalculatorEngine::clearAll, {}},
    {QStringLiteral("("), &CalculatorEngine::openParenthesis, {}},
    {QStringLiteral(")"), &CalculatorEngine::closeParenthesis, {}},
    {QStringLiteral("M"), &CalculatorEngine::storeMemory, QStringLiteral("Memory")},
    {QStringLiteral("MR"), &CalculatorEngine::recallMemory, QStringLiteral("Memory Reset")},
    {QStringLiteral("+/-"), &CalculatorEngine::changeSign, {}},
    {QStringLiteral("="), &CalculatorEngine::equals, {}},
}};

// The character a key types into the calculator; none for keys that belong to the buttons
// (Space, Tab, arrows, access keys). Enter and Esc are the calculator's "=" and "C" and stop
// there: activating the default or the cancel button as well would evaluate once more after
// "C", or act as the focused button.
QChar calculatorCharacter(const QKeyEvent& key) {
    // Shift is not in the list, because characters such as "+" or "*" may need it.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return {};
    }
    switch (key.key()) {
        case Qt::Key_Backspace:
            return QChar(kBackspace);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QChar(kEnter);
        case Qt::Key_Escape:
            return QChar(kEscape);
        default:
            break;
    }
    const QString text = key.text();
    // Arrows and similar keys have no text, so the size is checked before front() is read.
    return text.size() == 1 && kTypedCharacters.contains(text.front()) ? text.front() : QChar();
}

QString indexedName(const QString& group, int index) {
    return group + QLatin1Char('_') + QString::number(index);
}

}  // namespace

// The scale is read before buildControls, whose geometry is divided by it. The dialog filters its
// own events too, so keys that reach it directly are previewed like those sent to a button.
Calc::Calc(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Calculator"));
    setModal(true);
    twipsPerPixel_ = twipsPerPixel(this, Qt::Horizontal);
    buildControls();
    installEventFilter(this);
    refresh();
}

Calc::~Calc() = default;

// Rounds the edges and takes the size as their difference, so rectangles that share an edge in
// twips share it in pixels: the last grid column and "&Select" both end at 3195. Left plus width
// is used because QRect::right() is one less.
QRect Calc::pixelsOf(const QRect& twips) const {
    const auto pixels = [this](int measure) {
        return static_cast<int>(std::lround(measure / twipsPerPixel_));
    };
    const int left = pixels(twips.left());
    const int top = pixels(twips.top());
    return {left, top, pixels(twips.left() + twips.width()) - left,
            pixels(twips.top() + twips.height()) - top};
}

void Calc::buildControls() {
    setFixedSize(pixelsOf({0, 0, kWidth, kHeight}).size());

    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("Result"));
    result_->setGeometry(pixelsOf({kMargin, kMargin, kWidth - 2 * kMargin, kDisplayHeight}));
    result_->setTextFormat(Qt::PlainText);
    result_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    result_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(kDisplayPointSize);
    result_->setFont(font);
    // The number keeps a blank's width off the right edge.
    result_->setIndent(result_->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    // The label paints its palette's white background only with this switched on.
    result_->setAutoFillBackground(true);
    QPalette palette = result_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    result_->setPalette(palette);

    // Row by row, which is also the tab order.
    addMacro(0, cell(0, 0));
    addMacro(1, cell(0, 1));
    addMacro(2, cell(0, 2));
    addMacro(3, cell(0, 3));
    addOperator(3, cell(0, 4));
    addDigit(7, cell(1, 0));
    addDigit(8, cell(1, 1));
    addDigit(9, cell(1, 2));
    addMacro(4, cell(1, 3));
    addOperator(2, cell(1, 4));
    addDigit(4, cell(2, 0));
    addDigit(5, cell(2, 1));
    addDigit(6, cell(2, 2));
    addMacro(5, cell(2, 3));
    addOperator(1, cell(2, 4));
    addDigit(1, cell(3, 0));
    addDigit(2, cell(3, 1));
    addDigit(3, cell(3, 2));
    addMacro(6, cell(3, 3));
    addOperator(0, cell(3, 4));
    addDigit(0, cell(4, 0));
    // Digit 10 is the "00" key.
    addDigit(10, cell(4, 1));
    addButton(QStringLiteral("Point"), QStringLiteral("."), cell(4, 2), FlagAfter::Set,
              [this] { engine_.type(QLatin1Char('.')); });
    addOperator(kPercent, cell(4, 3));
    addMacro(7, cell(4, 4));

    cancel_ = addButton(QStringLiteral("Cancel"), QStringLiteral("OFF"), closingCell(0, 2),
                        FlagAfter::Unchanged, [this] { switchOff(); });
    select_ = addButton(QStringLiteral("Select"), QStringLiteral("&Select"), closingCell(2, 3),
                        FlagAfter::Unchanged, [this] { choose(); });
    select_->setToolTip(QStringLiteral("Select this Value"));
    // Enter does not trigger this default button: previewKey takes the key first and types it as
    // "=".
    select_->setDefault(true);
}

// Creates a button owned by the dialog and routes its click through click(). The event filter is
// essential: without it a mouse press would not raise mouseFlag_ and the button would act as "=".
QPushButton* Calc::addButton(const QString& name, const QString& caption, const QRect& twips,
                             FlagAfter flagAfter, std::function<void()> action) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(pixelsOf(twips));
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this,
            [this, flagAfter, action = std::move(action)] { click(action, flagAfter); });
    return button;
}

void Calc::addDigit(int digit, const QRect& twips) {
    const QString caption = digit == 10 ? QStringLiteral("00") : QString::number(digit);
    // The digit's character: "00" is the one after "9", ":".
    const QChar character(u'0' + digit);
    addButton(indexedName(QStringLiteral("Digit"), digit), caption, twips, FlagAfter::Cleared,
              [this, character] { engine_.type(character); });
}

void Calc::addOperator(short code, const QRect& twips) {
    const QString& caption = kOperatorCaptions[code];
    const QString name = indexedName(QStringLiteral("Operator"), code);
    // Percent is worked out at once on the displayed number and leaves no operator pending, so it
    // is typed as a character.
    if (code == kPercent) {
        addButton(name, caption, twips, FlagAfter::Unchanged,
                  [this] { engine_.type(QLatin1Char('%')); });
        return;
    }
    addButton(name, caption, twips, FlagAfter::Set, [this, code] { engine_.chooseOperator(code); });
}

void Calc::addMacro(int index, const QRect& twips) {
    const Macro& macro = kMacros[index];
    QPushButton* button =
        addButton(indexedName(QStringLiteral("Macros"), index), macro.caption, twips,
                  FlagAfter::Cleared, [this, action = macro.action] { (engine_.*action)(); });
    button->setToolTip(macro.toolTip);
}

// Runs the button's action if the flag is up, then adjusts the flag. Cleared makes the next
// keyboard activation mean "="; Set and Unchanged leave the flag up, so the next activation still
// runs the button's own action.
void Calc::click(const std::function<void()>& action, FlagAfter flagAfter) {
    // A button activated from the keyboard (Space, its access key) acts as Enter, that is "=".
    if (!mouseFlag_) {
        engine_.equals();
        refresh();
        return;
    }
    action();
    if (flagAfter != FlagAfter::Unchanged) {
        mouseFlag_ = flagAfter == FlagAfter::Set;
    }
    refresh();
}

// Mouse presses are only noted and passed on, so the button still reacts; presses on the dialog
// itself do not count. A quick second press arrives as a double click: ignoring it would turn the
// second click on a digit into "=", the first having cleared the flag.
bool Calc::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched != this) {
                mouseFlag_ = true;
            }
            return false;
        case QEvent::KeyPress:
            return previewKey(*static_cast<QKeyEvent*>(event));
        default:
            return QDialog::eventFilter(watched, event);
    }
}

// Returning true consumes the key, so neither the button nor the dialog handles it again.
bool Calc::previewKey(const QKeyEvent& key) {
    const QChar character = calculatorCharacter(key);
    if (character.isNull()) {
        return false;
    }
    engine_.type(character);
    refresh();
    return true;
}

void Calc::refresh() {
    result_->setText(engine_.display());
}

void Calc::choose() {
    cancelled_ = false;
    accept();
}

// The flag tells Prompt to leave the value alone. Closing the window from its title bar does not
// pass here, so Prompt then takes the displayed number as after "&Select".
void Calc::switchOff() {
    cancelled_ = true;
    reject();
}

// The incoming value goes into the engine's memory, where "MR" fetches it, while the display
// starts at 0. The flags are reset on each call, so one dialog can be prompted repeatedly.
void Calc::Prompt(double& Valor) {
    engine_.start(Valor);
    mouseFlag_ = false;
    cancelled_ = false;
    refresh();
    select_->setFocus();
    exec();
    if (!cancelled_) {
        Valor = engine_.displayedNumber();
    }
}

double Calc::CalcRes(double AccRes, double LetVal, short CodOpe) {
    return CalculatorEngine::arithmeticStep(AccRes, LetVal, CodOpe);
}

// Prompt leaves number unchanged after "OFF", so the converted input is what comes back.
double GxCalculator(const QVariant& value, QWidget* /*field*/) {
    double number = numericValue(value);
    Calc dialog(QApplication::activeWindow());
    dialog.Prompt(number);
    return number;
}

}  // namespace nuvrel
