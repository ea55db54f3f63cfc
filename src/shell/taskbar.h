#pragma once

class QWidget;

namespace nuvrel {

// Hides the top-level window, gives it its own task-bar entry (flag -1) or takes it away (any
// other flag), and shows it again. Qt has no direct switch for the entry: a tool window has
// none on the platforms the program runs on, an ordinary window has one.
void ShowInTaskbar(QWidget* window, short flag);

}  // namespace nuvrel
