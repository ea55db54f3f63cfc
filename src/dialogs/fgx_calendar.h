#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

class QCalendarWidget;
class QWidget;

namespace nuvrel {

// The date being edited, shared by GxCalendar and its window (an OLE date serial).
double& calendarDateBeingEdited();

// The borderless month view that a date field pops up beside itself. A click on a day makes
// it the date being edited and closes the view; Esc or a click elsewhere closes it without a
// choice.
class FGXCalendar : public QDialog {
    Q_OBJECT

public:
    explicit FGXCalendar(QWidget* parent = nullptr);

    QCalendarWidget* GXMonthView;

    // The designed size, in pixels of the screen it is on.
    QSize designedSize() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    void GXMonthView_DateClick(QDate date);
};

// Where the calendar goes beside a field (its rectangle, and the geometry of the screen it is on,
// in desktop coordinates): at its right and top edges, else to its left when it would pass the
// screen's right edge, and above it when it would pass the bottom.
QPoint calendarPlacement(const QRect& field, const QSize& calendar, const QRect& screen);

// Opens the calendar on the field's date (read with the picture; today's when unreadable) and
// answers the day clicked, or the start date when none was, written with the picture. Only the
// date text, the picture and the field are used.
QString GxCalendar(const QString& dateText, QWidget* callingWindow, int top, int left, int width,
                   const QString& datePicture, int height, QWidget* field);

}  // namespace nuvrel
