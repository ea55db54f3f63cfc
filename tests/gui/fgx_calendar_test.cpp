/*
 * Tests the calendar popup in three parts: where it is placed, which language it speaks and what
 * GxCalendar answers. The placement is plain geometry and needs no window. For the answers, pick()
 * queues a timer, opens the popup with the blocking call and lets the callback work it as the
 * active popup widget. The callback has to choose a day or dismiss the popup, which is what ends
 * the call.
 */
#include "dialogs/fgx_calendar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace nuvrel {
namespace {

TEST(FGXCalendar, GoesBesideTheFieldAndFlipsAtTheScreensEdges) {
    const QSize calendar(200, 180);
    struct Case {
        const char* where;
        QRect screen;
        QRect field;
        QPoint placed;
    };
    const QRect left(0, 0, 1024, 768);
    // The right-hand screen of two side by side, and one above the first.
    const QRect right(1024, 0, 1280, 1024);
    const QRect above(0, -768, 1024, 768);
    // The calendar goes to the field's right edge, 100 + 80 = 180, with the same top. When it
    // would cross the screen's right edge it ends at the field's left, 900 - 200 = 700; when it
    // would cross the bottom it ends at the field's top, 700 - 180 = 520. The edges are those of
    // the given screen, not of the origin, so negative coordinates are valid.
    const Case cases[] = {
        {"room on both sides", left, QRect(100, 100, 80, 20), QPoint(180, 100)},
        {"at the right edge", left, QRect(900, 100, 80, 20), QPoint(700, 100)},
        {"at the bottom", left, QRect(100, 700, 80, 20), QPoint(180, 520)},
        {"in the corner", left, QRect(900, 700, 80, 20), QPoint(700, 520)},
        {"on the right-hand screen", right, QRect(1124, 100, 100, 20), QPoint(1224, 100)},
        {"at its right edge", right, QRect(2200, 100, 80, 20), QPoint(2000, 100)},
        {"at its bottom", right, QRect(1124, 950, 100, 20), QPoint(1224, 770)},
        {"on the screen above", above, QRect(100, -100, 80, 20), QPoint(180, -280)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calendarPlacement(c.field, calendar, c.screen), c.placed) << c.where;
    }
}

// Opens the calendar on text from a field and works the open view with act.
QString pick(const QString& text, const std::function<void(FGXCalendar&)>& act) {
    QWidget window;
    auto* field = new QLineEdit(text, &window);
    window.show();
    QTimer::singleShot(0, [act] {
        auto* calendar = qobject_cast<FGXCalendar*>(QApplication::activePopupWidget());
        ASSERT_NE(calendar, nullptr);
        act(*calendar);
    });
    return GxCalendar(field->text(), &window, 0, 0, 0, "dd/mm/yyyy", 0, field);
}

TEST(FGXCalendar, NamesMonthsAndDaysInTheProgramsLanguageWhateverTheMachines) {
    // The capture copies the default locale before the next line replaces it, and the guard
    // restores it even when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([machine = QLocale()] { QLocale::setDefault(machine); });
    QLocale::setDefault(QLocale::c());
    FGXCalendar calendar;
    calendar.GXMonthView->setSelectedDate(QDate(2026, 12, 14));
    // These are the names Qt gives to the inner parts of its calendar widget, which offers no
    // access to them.
    const auto* month = calendar.GXMonthView->findChild<QToolButton*>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "dezembro");
    const auto* days = calendar.GXMonthView->findChild<QTableView*>("qt_calendar_calendarview");
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->model()->index(0, 0).data().toString(), "dom.") << "Sunday first";
}

TEST(FGXCalendar, OpensOnTheFieldsDateAndAnswersTheDayChosen) {
    QDate selected;
    int shownMonth = 0;
    const QString chosen = pick("31/12/2019", [&](FGXCalendar& calendar) {
        selected = calendar.GXMonthView->selectedDate();
        shownMonth = calendar.GXMonthView->monthShown();
        EXPECT_EQ(calendar.GXMonthView->firstDayOfWeek(), Qt::Sunday);
        // The keys must go to the inner view that holds the focus. Three weeks up and five days
        // left take the 31st to the 10th and then to the 5th.
        QWidget* days = calendar.GXMonthView->focusWidget();
        for (int week = 0; week < 3; ++week) {
            QTest::keyClick(days, Qt::Key_Up);
        }
        for (int day = 0; day < 5; ++day) {
            QTest::keyClick(days, Qt::Key_Left);
        }
        QTest::keyClick(days, Qt::Key_Return);
    });
    EXPECT_EQ(selected, QDate(2019, 12, 31));
    EXPECT_EQ(shownMonth, 12);
    EXPECT_EQ(chosen, "05/12/2019");
}

TEST(FGXCalendar, DismissedWithoutAChoiceAnswersTheStartDate) {
    struct Case {
        QString text;
        QString answer;
    };
    // The start text comes back unchanged even when the view could not show it, and an empty field
    // stays empty.
    for (const Case& c :
         {Case{"31/12/2019", "31/12/2019"}, Case{"01/01/1500", "01/01/1500"}, Case{"", ""}}) {
        QDate shown;
        const QString answer = pick(c.text, [&](FGXCalendar& calendar) {
            shown = calendar.GXMonthView->selectedDate();
            QTest::keyClick(calendar.GXMonthView->focusWidget(), Qt::Key_Escape);
        });
        EXPECT_EQ(answer, c.answer) << c.text.toStdString();
        if (c.text == "01/01/1500") {
            EXPECT_EQ(shown, QDate::currentDate()) << "a year the view cannot show opens today";
        }
    }
    const QString unreadable = pick("99/99/xx", [](FGXCalendar& calendar) {
        QTest::keyClick(calendar.GXMonthView->focusWidget(), Qt::Key_Escape);
    });
    // Text that cannot be read as a date is the exception: dismissing the calendar answers today,
    // not the text.
    EXPECT_EQ(unreadable, QDate::currentDate().toString("dd/MM/yyyy"));
}

}  // namespace
}  // namespace nuvrel
