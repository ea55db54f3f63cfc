/*
 * Pops up a month calendar beside a date field and turns the day clicked back into text. The date
 * travels through one shared variable: GxCalendar parses the field's text into it, the window
 * reads it when shown and overwrites it on a click, and GxCalendar formats what it holds once exec
 * returns. Two calendars open at once would therefore overwrite each other's date.
 */
#include "dialogs/fgx_calendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QScreen>
#include <QVariant>

#include "platform/program_language.h"
#include "runtime/date_parse.h"
#include "runtime/date_serial.h"
#include "runtime/date_text.h"
#include "window_base/screen_metrics.h"

namespace nuvrel {

namespace {

constexpr int kWidthTwips = 2625;
constexpr int kHeightTwips = 2400;
constexpr int kViewWidthTwips = 2490;
constexpr int kViewHeightTwips = 2370;
constexpr int kFirstShownYear = 1601;
constexpr int kLastShownYear = 9999;

}  // namespace

double& calendarDateBeingEdited() {
    // Handed out by reference, so callers both read and assign it; it keeps its last value between
    // calls.
    static double date = EmptyDate;
    return date;
}

FGXCalendar::FGXCalendar(QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), GXMonthView(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("FGXCalendar"));
    setModal(true);
    GXMonthView->setObjectName(QStringLiteral("GXMonthView"));
    // Month and day names in the program's language, whatever the machine's.
    GXMonthView->setLocale(programLocale());
    GXMonthView->setFirstDayOfWeek(Qt::Sunday);
    GXMonthView->setGridVisible(true);
    GXMonthView->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    GXMonthView->move(0, 0);
    GXMonthView->resize(twipsToPixels(kViewWidthTwips, this, Qt::Horizontal),
                        twipsToPixels(kViewHeightTwips, this, Qt::Vertical));
    // The view is as large as its contents need on this screen's fonts.
    GXMonthView->resize(GXMonthView->size().expandedTo(GXMonthView->sizeHint()));
    resize(designedSize());
    connect(GXMonthView, &QCalendarWidget::clicked, this, &FGXCalendar::GXMonthView_DateClick);
    // Enter on a day arrives as activated rather than clicked, so both signals lead to the same
    // handler.
    connect(GXMonthView, &QCalendarWidget::activated, this, &FGXCalendar::GXMonthView_DateClick);
}

QSize FGXCalendar::designedSize() const {
    const QSize design(twipsToPixels(kWidthTwips, this, Qt::Horizontal),
                       twipsToPixels(kHeightTwips, this, Qt::Vertical));
    // The window takes the month view's size when it opens: a placement by the smaller design
    // would let it cover the field.
    return design.expandedTo(GXMonthView->size());
}

void FGXCalendar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Form_Activate();
}

void FGXCalendar::Form_Activate() {
    resize(GXMonthView->size());
    const DateTimeParts edited = splitSerial(calendarDateBeingEdited());
    const int year = edited.date.year();
    // A year outside 1601 to 9999 opens the view on today. The date being edited stays untouched,
    // so closing without a click still returns the original.
    const QDate shown =
        year >= kFirstShownYear && year <= kLastShownYear ? edited.date : QDate::currentDate();
    GXMonthView->setSelectedDate(shown);
    GXMonthView->setCurrentPage(shown.year(), shown.month());
    GXMonthView->setFocus();
}

void FGXCalendar::GXMonthView_DateClick(QDate date) {
    calendarDateBeingEdited() = serialOf(date);
    accept();
}

QPoint calendarPlacement(const QRect& field, const QSize& calendar, const QRect& screen) {
    // QRect::right() is the last pixel inside, hence the 1. A field at x 1800, 80 wide, gives
    // 1880; a calendar 175 wide would end at 2055, past a 1920 screen, so it goes to 1800 - 175 =
    // 1625.
    int left = field.right() + 1;
    int top = field.top();
    if (left + calendar.width() > screen.x() + screen.width()) {
        left = field.left() - calendar.width();
    }
    if (top + calendar.height() > screen.y() + screen.height()) {
        // The calendar's bottom edge then meets the field's top, so the field stays visible.
        top = field.top() - calendar.height();
    }
    return {left, top};
}

QString GxCalendar(const QString& dateText, QWidget* callingWindow, int top, int left, int width,
                   const QString& datePicture, int height, QWidget* field) {
    Q_UNUSED(callingWindow);
    Q_UNUSED(top);
    Q_UNUSED(left);
    Q_UNUSED(width);
    Q_UNUSED(height);
    short flag = 0;
    double date = EmptyDate;
    // Blank text skips the parser and keeps EmptyDate, whereas unreadable text becomes today's
    // date, which is returned even if no day is clicked.
    if (!dateText.trimmed().isEmpty()) {
        date = GxParseDate(dateText, datePicture, QVariant(EmptyDate), flag);
        if (flag != 0) {
            date = serialOf(QDate::currentDate());
        }
    }
    calendarDateBeingEdited() = date;

    FGXCalendar calendar(field != nullptr ? field->window() : QApplication::activeWindow());
    if (field != nullptr) {
        const QRect fieldOnScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
        // The screen the field is on, which need not be its window's.
        const QScreen* screen = QGuiApplication::screenAt(fieldOnScreen.center());
        // No screen contains the centre when the field is partly outside the desktop.
        if (screen == nullptr) {
            screen = field->screen();
        }
        const QRect screenArea = screen != nullptr ? screen->geometry() : QRect();
        calendar.move(calendarPlacement(fieldOnScreen, calendar.designedSize(), screenArea));
    }
    // The dialog's result is not needed: without a click the shared date is still the one set
    // above.
    calendar.exec();
    return GxDateToText(QVariant(calendarDateBeingEdited()), datePicture);
}

}  // namespace nuvrel
