/*
 * Works the modal dialog of GxAskParams from inside its own event loop and checks what comes back
 * through the caller's lists and result. GxAskParams blocks until the dialog closes, so each test
 * queues a zero-delay timer first; the timer fires once the dialog's loop runs and finds the
 * dialog as the active modal widget. The callback must end by closing the dialog with a key or a
 * button, or the call does not return. Whatever a test needs from the widgets is copied out inside
 * the callback, and answers are compared after the call. GxPopPart is tested on its own, without a
 * dialog.
 */
#include "dialogs/ask_dia2.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/qt_printers.h"

namespace nuvrel {
namespace {

// The result starts at 99, neither of the two answers expected here (0 and -1), so a call that
// leaves it unset is noticed.
struct Asked {
    short result = 99;
    QStringList prompts;
    QStringList values;
};

// Asks for a numeric, a date, an upper-case text and a choice row; act works the dialog.
Asked ask(const std::function<void(AskDia2&)>& act) {
    Asked asked;
    asked.prompts = QStringList{"Valor", "Data", "Código", "Saída|Tela|Impressora|Arquivo"};
    asked.values = QStringList{"1", "01/12/2019", "abc", ""};
    QTimer::singleShot(0,
                       [act] { act(*qobject_cast<AskDia2*>(QApplication::activeModalWidget())); });
    // The lists run in parallel, one entry per row. The fourth row, with bars in its prompt and 1
    // in the last list, is the one the tests meet as a combo box.
    GxAskParams(4, "Relatório de vendas", {0, 1, 2, 2}, {10, 10, 8, 3}, asked.prompts, asked.values,
                {"", "dd/mm/yyyy", "@!", ""}, {0, 0, 0, 1}, asked.result);
    return asked;
}

TEST(AskDia2, OkAnswersEachRowAndAChoiceByItsCode) {
    QString label;
    QStringList entries;
    const Asked asked = ask([&](AskDia2& dialog) {
        label = dialog.AskLabel[3]->text();
        for (int entry = 0; entry < dialog.AskCombo[3]->count(); ++entry) {
            entries.append(dialog.AskCombo[3]->itemText(entry));
        }
        EXPECT_FALSE(dialog.AskTBox[3]->isVisible());
        EXPECT_EQ(dialog.windowTitle(), "Relatório de vendas");
        // The topic here is GX_ASK, the first eight characters of the title and the number of
        // rows, 4.
        EXPECT_EQ(dialog.linkTopic(), "GX_ASKRelatóri4");
        EXPECT_EQ(dialog.AskTBox[0]->maxLength(), 10);
        EXPECT_LT(dialog.AskTBox[0]->y(), dialog.AskTBox[1]->y());
        dialog.AskCombo[3]->setFocus();
        QTest::keyClick(dialog.AskCombo[3], Qt::Key_Down);
        dialog.AskTBox[0]->setFocus();
        // End drops a selection and puts the cursor behind the 1, so that the 5 gives 15 and not 5
        // or 51.
        QTest::keyClick(dialog.AskTBox[0], Qt::Key_End);
        QTest::keyClicks(dialog.AskTBox[0], "5");
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(asked.result, 0);
    EXPECT_EQ(label, "Saída");
    EXPECT_EQ(entries, (QStringList{"Tela", "Impressora", "Arquivo"}));
    EXPECT_EQ(asked.values, (QStringList{"15", "01/12/2019", "abc", "PRN"}));
    // The prompts go in by reference: the label and the three entries are cut off one by one until
    // nothing is left.
    EXPECT_EQ(asked.prompts[3], "") << "the parts are taken off the caller's prompt";
}

TEST(AskDia2, CancelLeavesTheValuesAndAnswersMinusOne) {
    // 0 is not a key: it selects the mouse click on AskBtn[1], so that both ways of cancelling
    // meet the same checks.
    for (const int key : {int(Qt::Key_Escape), 0}) {
        const Asked asked = ask([key](AskDia2& dialog) {
            QTest::keyClicks(dialog.AskTBox[0], "999");
            if (key != 0) {
                QTest::keyClick(&dialog, Qt::Key(key));
            } else {
                QTest::mouseClick(dialog.AskBtn[1], Qt::LeftButton);
            }
        });
        EXPECT_EQ(asked.result, -1);
        EXPECT_EQ(asked.values, (QStringList{"1", "01/12/2019", "abc", ""}));
    }
}

TEST(AskDia2, EachRowTakesOnlyItsCharactersTypedOrPasted) {
    QStringList typed;
    QStringList pasted;
    ask([&](AskDia2& dialog) {
        // Row 0 drops the letters and the slash, row 1 keeps slash, point and hyphen, and row 2
        // takes everything but in upper case.
        const std::pair<int, const char*> keys[] = {{0, "a-1.5b/"}, {1, "x1.2/3-4a"}, {2, "ab1c"}};
        for (const auto& [row, text] : keys) {
            dialog.AskTBox[row]->clear();
            QTest::keyClicks(dialog.AskTBox[row], text);
            // An Arabic-Indic three is a digit, but not one these rows take.
            QTest::sendKeyEvent(QTest::Click, dialog.AskTBox[row], Qt::Key_unknown,
                                QStringLiteral("\u0663"), Qt::NoModifier);
            typed.append(dialog.AskTBox[row]->text());
        }
        // The paste is filtered by character, not refused as a whole: 12ab leaves 12 in the
        // numeric row.
        for (const int row : {0, 2}) {
            QApplication::clipboard()->setText("12ab");
            dialog.AskTBox[row]->clear();
            dialog.AskTBox[row]->paste();
            pasted.append(dialog.AskTBox[row]->text());
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(typed, (QStringList{"-1.5", "1.2/3-4", "AB1C\u0663"})) << "ASCII digits only";
    EXPECT_EQ(pasted, (QStringList{"12", "12AB"})) << "a paste is held to the keys' rule";
}

// The rule judges what is typed, never the start value: a field holding a character its row
// would not take stays editable, and only the typed letter turns to upper case.
TEST(AskDia2, AStartValueOutsideTheRowsCharactersStaysEditable) {
    struct Case {
        short type;
        QString picture;
        QString start;
        std::function<void(QLineEdit*)> edit;
        QString answer;
    };
    const auto typeAtEnd = [](const QString& text) {
        // The text is captured by value because the returned function runs after typeAtEnd has
        // ended.
        return [text](QLineEdit* box) {
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, text);
        };
    };
    const auto backspaceAtEnd = [](QLineEdit* box) {
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Backspace);
    };
    // In the third case the typed x is dropped and the 7 taken, while the comma already there
    // stays: 1,5 becomes 1,57.
    const Case cases[] = {
        {0, "", " 5", typeAtEnd("0"), " 50"},
        {0, "", "1,5", backspaceAtEnd, "1,"},
        {0, "", "1,5", typeAtEnd("x7"), "1,57"},
        {1, "dd/mm/yyyy", "31 12", typeAtEnd("/2019"), "31 12/2019"},
        {2, "@!", "ab", typeAtEnd("c"), "abC"},
        {2, "!!!!!!!!!!", "ab", typeAtEnd("cd"), "abCD"},
    };
    for (const Case& c : cases) {
        short result = 99;
        QStringList prompts{"Campo"};
        QStringList values{c.start};
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<AskDia2*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->AskTBox[0]->setFocus();
            c.edit(dialog->AskTBox[0]);
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        GxAskParams(1, "Campo", {c.type}, {10}, prompts, values, {c.picture}, {0}, result);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(values, QStringList{c.answer}) << c.start.toStdString();
    }
}

// An empty part does not mean the end: "|x" gives an empty part and leaves x. A text without a bar
// is taken whole and leaves nothing.
TEST(AskDia2, PopPartTakesTheTextBeforeTheFirstBar) {
    struct Case {
        QString text;
        QString part;
        QString rest;
    };
    for (const Case& c : {Case{"a|b|c", "a", "b|c"}, Case{"abc", "abc", ""}, Case{"|x", "", "x"},
                          Case{"", "", ""}}) {
        QString text = c.text;
        EXPECT_EQ(GxPopPart(text), c.part) << c.text.toStdString();
        EXPECT_EQ(text, c.rest) << c.text.toStdString();
    }
}

}  // namespace
}  // namespace nuvrel
