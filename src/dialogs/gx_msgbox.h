#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace nuvrel {

// The two-button message box that sits at the bottom centre of the screen. A click hides it and
// leaves the answer in its tag: "1" for the left button (the default, Enter), "0" for the right
// one (the cancel button, Esc). It stays loaded for its caller to read the tag.
class GX_MsgBox : public QDialog {
    Q_OBJECT

public:
    explicit GX_MsgBox(QWidget* parent = nullptr);

    void setMessage(const QString& text);
    // The captions of the left (element 1) and right (element 0) buttons.
    void setCaptions(const QString& left, const QString& right);
    const QString& tag() const { return tag_; }

    QLabel* M;
    std::array<QPushButton*, 2> CM1;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void CM1_Click(int index);
    void placeAtBottomCentre();

    QString tag_;
};

// Shows the message with the two captions over the active window and answers the button
// pressed: 1 for the left one, 0 for the right one (Esc and closing the window included).
int GxTwoButtonMessage(const QString& message, const QString& leftCaption,
                       const QString& rightCaption);

}  // namespace nuvrel
