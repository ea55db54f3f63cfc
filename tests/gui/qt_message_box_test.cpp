/*
 * Checks how message texts are prepared and shown: paths must not be split across lines, and
 * markup must stay literal. The first test compares line-break positions before and after
 * withPathsOnOneLine. The second opens a real modal box and inspects it from a timer.
 */
#include "dialogs/qt_message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <algorithm>

#include "platform/platform_services.h"

namespace nuvrel {
namespace {

// Where a line may break in the text, as the box's label breaks it.
QList<qsizetype> lineBreaks(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    QList<qsizetype> breaks;
    // Searching starts at 0 and yields -1 past the end, so the loop keeps just the breaks inside
    // the text.
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary()) {
        breaks.append(at);
    }
    return breaks;
}

TEST(QtMessageBox, KeepsEachPathOnOneLineAndTheRestOfTheTextAsItWas) {
    const QString path = QStringLiteral("c:\\txt\\UTILNUVREL-2026-12-14T19-39-39.TXT");
    const QString text = QStringLiteral(
                             "Operação concluída!!!\nCópia das tabelas antes da "
                             "importação: ") +
                         path + QStringLiteral(" e /home/ana/a-b.txt.");
    const QString shown = withPathsOnOneLine(text);
    EXPECT_EQ(QString(shown).remove(QChar(0x2060)), text) << "nothing but invisible joiners";
    const QList<qsizetype> textBreaks = lineBreaks(text);
    EXPECT_TRUE(std::any_of(textBreaks.begin(), textBreaks.end(), [&](qsizetype at) {
        return at > text.indexOf(path) && at < text.indexOf(path) + path.size();
    })) << "as written, the path may break after \"c:\"";
    const qsizetype pathStart = shown.indexOf(QStringLiteral("c:"));
    const qsizetype pathEnd = shown.indexOf(QLatin1Char(' '), pathStart);
    // The first path uses backslashes alone, so the first '/' starts the second path.
    const qsizetype secondStart = shown.indexOf(QLatin1Char('/'));
    for (const qsizetype at : lineBreaks(shown)) {
        EXPECT_FALSE(at > pathStart && at < pathEnd) << "a break inside the first path at " << at;
        // The last character is the sentence's full stop, so a break right before it is not
        // checked.
        EXPECT_FALSE(at > secondStart && at < shown.size() - 1) << "inside the second at " << at;
    }
    EXPECT_TRUE(lineBreaks(shown).contains(shown.indexOf(QStringLiteral("tabelas"))))
        << "the words around the paths still wrap";
}

TEST(QtMessageBox, AnErrorShowsTheErrorIconAndItsTextAsPlainText) {
    QtMessageBox boxes;
    ScopedService<MessageBoxService> installed(boxes);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    // showErrorMessage blocks until the box closes, so the timer runs in the box's own event loop
    // and accept() lets the call return. The starting values differ from the expected ones, so a
    // timer that never ran would fail the test.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        format = box->textFormat();
        box->accept();
    });
    showErrorMessage(QStringLiteral("Erro: <b>valor</b> recusado"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(format, Qt::PlainText) << "a value that looks like markup is shown as written";
}

}  // namespace
}  // namespace nuvrel
