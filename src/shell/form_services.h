#pragma once

#include <QSize>
#include <QStringList>

#include "window_base/screen_metrics.h"

class QPushButton;
class QWidget;

namespace nuvrel {

// Border styles of a window, by the numbers windows carry in their "borderStyle" property
// (sizable when it has none).
namespace border_style {
inline constexpr int kNone = 0;
inline constexpr int kFixedSingle = 1;
inline constexpr int kSizable = 2;
inline constexpr int kFixedDialog = 3;
}  // namespace border_style

// The outer size, in twips, of a window whose content is width × height twips.
QSize outerSizeInTwips(const ScreenMetrics& metrics, int borderStyle, bool hasTitleBar, int width,
                       int height, int twipsPerPixelX, int twipsPerPixelY);

// Shows a picture file (found through GxImageFile) on a button without caption; when it cannot
// be loaded the button shows its tool tip instead, so that it stays usable.
void setButtonPicture(QPushButton* button, const QString& picture);

// Places a window at left, top and gives it the size for its content of width × height (twips).
void GxFormGeometry(QWidget* window, short left, short top, short width, short height);
// Centres a window in the main window's inner area, or on the screen without one.
void GxCenterForm(QWidget* window, QWidget* mainWindow = nullptr);
// Moves the focus off a control that cannot take input.
void GxFixFocus(QWidget* window, QWidget* focused);
// -1 for a field control whose lock (read-only) setting is on, else 0.
short GxIsLocked(const QWidget* control);
// Focuses the first usable control of the list (a group "name" is its members "name_0", …),
// else every usable button in turn.
void GxFocusFirst(QWidget* window, const QStringList& names);
// A Tab key press and release for the focused control, handled after the current event.
void GxSendTab();
// The help key (F1) for the window's focused control, as if the operator had pressed it.
void sendHelpKey(QWidget* window);
// The program's help file, APPHLP.CHM beside the program (found without regard to case).
QString programHelpFile();
// Opens the help file with the desktop's handler, or says why it cannot.
void openProgramHelp();

}  // namespace nuvrel
