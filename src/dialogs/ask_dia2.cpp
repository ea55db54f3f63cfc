/*
 * Runs a modal prompt for several parameters and hands back what was typed or chosen. GxAskParams
 * builds the dialog, has placeRow lay out the rows, keeps each row's type and picture in hidden
 * labels, installs the typing rule, places the buttons and blocks in exec(). Both buttons, Esc and
 * the close button end in AskBtn_Click, which closes the dialog and records a cancel in unloaded_.
 * GxAskParams then checks that flag and reads the answers from the widgets, which live until it
 * returns. The typing rule depends on the row's text, length, type and picture, so it comes after
 * them.
 */
#include "dialogs/ask_dia2.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "window_base/screen_metrics.h"

namespace nuvrel {

namespace {

// Measures in twips, 1440 to the inch, which px() converts for the widget at hand; at 15 twips a
// pixel the width comes to 491 pixels.
constexpr int kWidthTwips = 7365;
constexpr int kHeightTwips = 4020;
constexpr int kFieldLeftTwips = 4000;
constexpr int kLabelLeftTwips = 800;
constexpr int kRightMarginTwips = 50;
constexpr int kBottomMarginTwips = 400;
// These double as positions in AskBtn, so they must match the order in which the constructor
// creates the buttons.
constexpr int kOk = 0;
constexpr int kCancel = 1;
// answerOf picks a code by the position of the chosen entry, so a prompt has to list its choices
// in this order.
const QStringList kChoiceCodes{QStringLiteral("SCR"), QStringLiteral("PRN"), QStringLiteral("FIL")};

// The characters a row takes, typed or pasted: the others are dropped. Character rows with an
// upper-case picture get their typed letters in upper case. Only what an edit puts into the
// field is judged, never what was there: a start value may hold characters the row would not
// take from the keyboard, and it stays editable.
class RowValidator final : public QValidator {
public:
    // The text already in the box becomes the first before_, so a start value set earlier counts
    // as old text and is not filtered.
    RowValidator(short type, bool upperCase, QLineEdit* box)
        : QValidator(box), type_(type), upperCase_(upperCase), before_(box->text()) {
        // Follows programmatic changes as well as typed ones, since validate() is const and only
        // compares against before_. With the validator as context, the connection ends when
        // applyTypingRule deletes it.
        connect(box, &QLineEdit::textChanged, this,
                [this](const QString& text) { before_ = text; });
    }

    // Finds the inserted stretch by stripping the common start and end, filters it and puts it
    // back. In a numeric row, "12" edited to "1x2" gives start 1, end 1 and one inserted
    // character; "x" is dropped, the text is "12" again and the cursor goes from 2 to 1.
    State validate(QString& input, int& position) const override {
        // The edit replaced what lies between the start and the end the texts share.
        const qsizetype shortest = std::min(before_.size(), input.size());
        qsizetype start = 0;
        while (start < shortest && before_[start] == input[start]) {
            ++start;
        }
        qsizetype end = 0;
        // The bound keeps the two shared parts from overlapping: from "11" to "111" the start
        // already covers 2, and counting an end of 2 as well would make the inserted length -1.
        while (end < shortest - start &&
               before_[before_.size() - 1 - end] == input[input.size() - 1 - end]) {
            ++end;
        }
        const qsizetype insertedLength = input.size() - start - end;
        QString kept;
        for (const QChar c : QStringView(input).mid(start, insertedLength)) {
            if (takes(c)) {
                kept += upperCase_ ? c.toUpper() : c;
            }
        }
        input.replace(start, insertedLength, kept);
        // A cursor behind the insertion moves back by the number of dropped characters; one inside
        // it stops at the end of what was kept.
        if (position >= start + insertedLength) {
            position -= static_cast<int>(insertedLength - kept.size());
        } else if (position > start) {
            position = static_cast<int>(std::min<qsizetype>(position, start + kept.size()));
        }
        // The text has been corrected in place, so nothing is left to refuse.
        return Acceptable;
    }

private:
    // Judges a character alone, whatever its place in the text. A type that is neither character
    // nor date gets the numeric set.
    bool takes(QChar c) const {
        if (type_ == ask_types::kCharacter) {
            return true;
        }
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        return digit || c == QLatin1Char('.') || c == QLatin1Char('-') ||
               (type_ == ask_types::kDate && c == QLatin1Char('/'));
    }

    short type_;
    bool upperCase_;
    // The field's text before the edit being judged.
    QString before_;
};

// True for "@!" or for exactly one "!" per character of the field: with a length of 3, "!!!"
// counts and "!!" does not.
bool isUpperCasePicture(const QString& picture, int maxLength) {
    return picture == QLatin1String("@!") ||
           (maxLength > 0 && picture == QString(maxLength, QLatin1Char('!')));
}

int px(int twips, const QWidget* widget, Qt::Orientation orientation = Qt::Horizontal) {
    return twipsToPixels(twips, widget, orientation);
}

}  // namespace

// Sets the bold font first, because later size hints and text widths are measured with it. The
// width set here is the one placeRow and placeButtons work with, while the height is provisional
// until placeButtons fixes it. Row 0 is created here, so AskTBox[0] exists even for a count of 0.
AskDia2::AskDia2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      AskBtn{new QPushButton(QStringLiteral("OK"), this),
             new QPushButton(QStringLiteral("Cancel"), this)} {
    setObjectName(QStringLiteral("AskDia2"));
    setModal(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    resize(px(kWidthTwips, this), px(kHeightTwips, this, Qt::Vertical));
    AskBtn[kOk]->setDefault(true);
    for (int index : {kOk, kCancel}) {
        connect(AskBtn[index], &QPushButton::clicked, this, [this, index] { AskBtn_Click(index); });
    }
    addRow();
    AskCombo[0]->addItems(
        {QStringLiteral("Screen"), QStringLiteral("Printer"), QStringLiteral("File")});
}

void AskDia2::ensureRows(int count) {
    while (rowCount() < count) {
        addRow();
    }
}

// Appends one widget to each of the five vectors, so that one index means the same row in all of
// them. The dialog is the parent and owns the widgets.
void AskDia2::addRow() {
    const QString row = QString::number(rowCount());
    auto* label = new QLabel(this);
    auto* box = new QLineEdit(this);
    auto* combo = new QComboBox(this);
    auto* type = new QLabel(this);
    auto* picture = new QLabel(this);
    label->setObjectName(QStringLiteral("AskLabel") + row);
    box->setObjectName(QStringLiteral("AskTBox") + row);
    combo->setObjectName(QStringLiteral("AskCombo") + row);
    // These labels only store text; without hide() they would appear together with the dialog.
    type->hide();
    picture->hide();
    box->installEventFilter(this);
    AskLabel.push_back(label);
    AskTBox.push_back(box);
    AskCombo.push_back(combo);
    LType.push_back(type);
    LPic.push_back(picture);
}

// Reads the type, picture and maximum length back from the row's widgets, so all three must be set
// before the call.
void AskDia2::applyTypingRule(int row) {
    QLineEdit* box = AskTBox[static_cast<std::size_t>(row)];
    const short type = static_cast<short>(LType[static_cast<std::size_t>(row)]->text().toInt());
    const bool upper =
        isUpperCasePicture(LPic[static_cast<std::size_t>(row)]->text(), box->maxLength());
    // setValidator does not take ownership, so the old validator is deleted here instead of
    // staying with the box until the dialog goes.
    delete box->validator();
    box->setValidator(new RowValidator(type, upper, box));
}

// Entering a text box selects its text, after the click that entered it has placed the cursor.
bool AskDia2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched)) {
            // The zero timer fires once control is back in the event loop; having box as its
            // context drops the call if the box is destroyed first.
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Esc and the window's close button arrive here through QDialog, so they set unloaded_ just as
// "Cancel" does.
void AskDia2::reject() {
    AskBtn_Click(kCancel);
}

// Calls QDialog::done directly, because reject() would lead straight back here.
void AskDia2::AskBtn_Click(int index) {
    if (index == kCancel) {
        unloaded_ = true;
        QDialog::done(QDialog::Rejected);
        return;
    }
    QDialog::done(QDialog::Accepted);
}

// Repeated calls walk through a list: "Output|Screen|Printer|File" yields "Output" and leaves
// "Screen|Printer|File". Once the text is used up, further calls yield empty strings.
QString GxPopPart(QString& text) {
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        const QString whole = text;
        text.clear();
        return whole;
    }
    const QString part = text.left(bar);
    text = text.mid(bar + 1);
    return part;
}

namespace {

// Lists may be shorter than the row count: a missing text reads as empty.
QString at(const QStringList& list, int index) {
    return index < list.size() ? list[index] : QString();
}

// A missing number reads as 0, which makes a text row of numeric type.
short at(const QList<short>& list, int index) {
    return index < list.size() ? list[index] : short{0};
}

// Places row i as the rules of the prompt say, h being the height of the first text box.
void placeRow(AskDia2& dialog, int row, int h, short kind, short length, QString& prompt,
              const QString& value) {
    const auto i = static_cast<std::size_t>(row);
    QLabel* label = dialog.AskLabel[i];
    QLineEdit* box = dialog.AskTBox[i];
    QComboBox* combo = dialog.AskCombo[i];
    const bool choice = kind == kAskChoiceRow;
    box->setVisible(!choice);
    combo->setVisible(choice);
    if (choice) {
        label->setText(GxPopPart(prompt));
        combo->clear();
        // Three entries are added even if the prompt has fewer parts, the rest being blank, so
        // positions still match kChoiceCodes.
        for (int entry = 0; entry < 3; ++entry) {
            combo->addItem(GxPopPart(prompt));
        }
        combo->setCurrentIndex(0);
    } else {
        label->setText(prompt);
    }
    // Rows are one and a half box heights apart, beginning one height down: with h = 20 the tops
    // are 20, 50, 80.
    const int top = static_cast<int>((1 + 1.5 * row) * h);
    const int fieldLeft = px(kFieldLeftTwips, &dialog);
    box->setText(value);
    // A start value longer than this is cut to fit; a length of 0 still leaves room for one
    // character.
    box->setMaxLength(std::max<int>(length, 1));
    const int letters =
        QFontMetrics(dialog.font()).horizontalAdvance(QString(length + 1, QLatin1Char('N')));
    // Long fields stop short of the right edge: in twips, 7365 - 4000 - 50 leaves 3315.
    const int widest = dialog.width() - fieldLeft - px(kRightMarginTwips, &dialog);
    box->setGeometry(fieldLeft, top, std::min(letters, widest), h);
    // Sized after the entries are in, since the width follows the longest one.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->move(fieldLeft, top);
    combo->adjustSize();
    // The label stands level with its field's text.
    const int labelLeft = px(kLabelLeftTwips, &dialog);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(labelLeft, top, fieldLeft - labelLeft, h);
    label->show();
}

// Tab positions: each row's shown control in row order, then the buttons; the hidden ones
// (positions count + 3 and on) are skipped by the keyboard anyway.
void setTabOrder(AskDia2& dialog, const QList<short>& kinds, int count) {
    // The first control has no predecessor; with no rows the chain simply starts at "OK".
    QWidget* previous = nullptr;
    for (int row = 0; row < count; ++row) {
        const auto i = static_cast<std::size_t>(row);
        QWidget* shown = at(kinds, row) == kAskChoiceRow ? static_cast<QWidget*>(dialog.AskCombo[i])
                                                         : dialog.AskTBox[i];
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, shown);
        }
        previous = shown;
    }
    for (QPushButton* button : dialog.AskBtn) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, button);
        }
        previous = button;
    }
}

// Centres two equally wide buttons below the last row and fixes the window's size. With a width of
// 490, buttons of 80 and a gap of 40, left is (490 - 160 - 40) / 2 = 145, and 145 remain on the
// right.
void placeButtons(AskDia2& dialog, int lastTop, int h) {
    const int buttonHeight = dialog.AskBtn[0]->sizeHint().height();
    const int buttonWidth =
        std::max(dialog.AskBtn[0]->sizeHint().width(), dialog.AskBtn[1]->sizeHint().width());
    const int buttonsTop = lastTop + 2 * h + buttonHeight / 2;
    const int gap = buttonWidth / 2;
    const int left = (dialog.width() - 2 * buttonWidth - gap) / 2;
    dialog.AskBtn[0]->setGeometry(left, buttonsTop, buttonWidth, buttonHeight);
    dialog.AskBtn[1]->setGeometry(left + buttonWidth + gap, buttonsTop, buttonWidth, buttonHeight);
    dialog.setFixedSize(
        dialog.width(),
        lastTop + 2 * h + px(kBottomMarginTwips, &dialog, Qt::Vertical) + 2 * buttonHeight);
}

QString answerOf(const AskDia2& dialog, int row, short kind) {
    const auto i = static_cast<std::size_t>(row);
    if (kind != kAskChoiceRow) {
        return dialog.AskTBox[i]->text();
    }
    const int chosen = dialog.AskCombo[i]->currentIndex();
    // With nothing selected the index is -1, and the first code is the answer.
    return chosen >= 0 && chosen < kChoiceCodes.size() ? kChoiceCodes[chosen] : kChoiceCodes[0];
}

}  // namespace

void GxAskParams(short count, const QString& title, const QList<short>& types,
                 const QList<short>& lengths, QStringList& prompts, QStringList& values,
                 const QStringList& pictures, const QList<short>& kinds, short& result) {
    // A title "Sales report" with 3 parameters gives "GX_ASKSales re3".
    const QString key =
        QStringLiteral("GX_ASK") + title.left(8).trimmed() + QString::number(count).trimmed();
    AskDia2 dialog(QApplication::activeWindow());
    dialog.ensureRows(count);
    // placeRow takes a reference to prompts[row], so the entry must exist. Choice prompts are used
    // up before the dialog opens, hence also when it is cancelled; a caller asking again must fill
    // them anew.
    while (prompts.size() < count) {
        prompts.append(QString());
    }
    const int h = dialog.AskTBox[0]->sizeHint().height();
    int lastTop = h;
    for (int row = 0; row < count; ++row) {
        const auto i = static_cast<std::size_t>(row);
        placeRow(dialog, row, h, at(kinds, row), at(lengths, row), prompts[row], at(values, row));
        dialog.LType[i]->setText(QString::number(at(types, row)));
        dialog.LPic[i]->setText(at(pictures, row));
        dialog.applyTypingRule(row);
        // placeRow positions the text box in choice rows too, though hidden there, so its top
        // serves for both kinds.
        lastTop = dialog.AskTBox[i]->y();
    }
    setTabOrder(dialog, kinds, count);
    dialog.setWindowTitle(title);
    dialog.setLinkTopic(key);
    placeButtons(dialog, lastTop, h);
    dialog.exec();

    result = -1;
    if (!dialog.isUnloaded() && dialog.linkTopic() == key) {
        result = 0;
        // The list grows only after an accepted dialog, so a cancel leaves it untouched; entries
        // beyond count keep their values.
        while (values.size() < count) {
            values.append(QString());
        }
        for (int row = 0; row < count; ++row) {
            values[row] = answerOf(dialog, row, at(kinds, row));
        }
    }
}

}  // namespace nuvrel
