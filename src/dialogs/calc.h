#pragma once

#include <QDialog>
#include <QRect>
#include <QVariant>
#include <functional>

#include "dialogs/calculator_engine.h"

class QKeyEvent;
class QLabel;
class QPushButton;

namespace nuvrel {

// The calculator a numeric field pops up: it starts from the field's value and hands back the
// displayed number when "&Select" is chosen. Keys and clicks become calls of its engine.
class Calc final : public QDialog {
    Q_OBJECT

public:
    explicit Calc(QWidget* parent = nullptr);
    ~Calc() override;

    // Runs the dialog modally; unless "OFF" cancelled it, Valor becomes the displayed number.
    void Prompt(double& Valor);
    // One arithmetic step: AccRes CodOpe LetVal (0 add, 1 subtract, 2 multiply, 3 divide; any
    // other code answers LetVal).
    static double CalcRes(double AccRes, double LetVal, short CodOpe);

    QLabel* Result() const { return result_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a button's click does to the mouse flag.
    enum class FlagAfter { Cleared, Set, Unchanged };

    QRect pixelsOf(const QRect& twips) const;
    void buildControls();
    QPushButton* addButton(const QString& name, const QString& caption, const QRect& twips,
                           FlagAfter flagAfter, std::function<void()> action);
    void addDigit(int digit, const QRect& twips);
    void addOperator(short code, const QRect& twips);
    void addMacro(int index, const QRect& twips);
    void click(const std::function<void()>& action, FlagAfter flagAfter);
    bool previewKey(const QKeyEvent& key);
    void refresh();
    void choose();
    void switchOff();

    CalculatorEngine engine_;
    QLabel* result_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* select_ = nullptr;
    double twipsPerPixel_ = 15.0;
    // A mouse button went down on a button: its click acts as that button, else as "=".
    bool mouseFlag_ = false;
    bool cancelled_ = false;
};

// Shows the calculator over the active window, starting from value (anything that reads as a
// number), and answers the number chosen, or the value itself when the operator switched the
// calculator off. The field control is not used.
double GxCalculator(const QVariant& value, QWidget* field = nullptr);

}  // namespace nuvrel
