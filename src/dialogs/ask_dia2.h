#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nuvrel {

// Field types of a prompt row.
namespace ask_types {
inline constexpr short kNumeric = 0;
inline constexpr short kDate = 1;
inline constexpr short kCharacter = 2;
}  // namespace ask_types

inline constexpr short kAskChoiceRow = 1;

// The parameter prompt: one row per parameter, a label and either a text box or a three-way
// choice of destination. "OK" hides it, keeping the answers; "Cancel" (or Esc, or the window's
// close button) unloads it.
class AskDia2 : public QDialog {
    Q_OBJECT

public:
    explicit AskDia2(QWidget* parent = nullptr);

    // Adds rows until there are count of them (row 0 exists from the start).
    void ensureRows(int count);
    int rowCount() const { return static_cast<int>(AskTBox.size()); }

    const QString& linkTopic() const { return linkTopic_; }
    void setLinkTopic(const QString& topic) { linkTopic_ = topic; }
    bool isUnloaded() const { return unloaded_; }

    std::vector<QLabel*> AskLabel;
    std::vector<QLineEdit*> AskTBox;
    std::vector<QComboBox*> AskCombo;
    std::vector<QLabel*> LType;
    std::vector<QLabel*> LPic;
    std::array<QPushButton*, 2> AskBtn;

    // Applies the row's typing rule (by its type and picture) to its text box.
    void applyTypingRule(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void addRow();
    void AskBtn_Click(int index);

    QString linkTopic_;
    bool unloaded_ = false;
};

// The part of text before the first "|", the rest after it left in text; without a "|", the
// whole text, and text left empty.
QString GxPopPart(QString& text);

// Asks for count parameters (lists indexed from 0). Choice rows take their label and three
// choices off their prompt, which is left empty, and answer "SCR", "PRN" or "FIL"; text rows
// answer their text. result is 0 after "OK" (values hold the answers), -1 after "Cancel"
// (values unchanged).
void GxAskParams(short count, const QString& title, const QList<short>& types,
                 const QList<short>& lengths, QStringList& prompts, QStringList& values,
                 const QStringList& pictures, const QList<short>& kinds, short& result);

}  // namespace nuvrel
