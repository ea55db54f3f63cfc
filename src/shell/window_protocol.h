#pragma once

#include <QString>
#include <functional>

class QWidget;

#include "shell/gx_menu_bar.h"

namespace nuvrel {

class MainForm;

// The codes GXMoveMnu takes: the navigation and action commands, in their menus' order.
namespace move_code {
inline constexpr short kPrevious = 0;
inline constexpr short kNext = 1;
inline constexpr short kFirst = 2;
inline constexpr short kLast = 3;
inline constexpr short kRefresh = 4;
inline constexpr short kSelect = 5;
inline constexpr short kDeleteRecord = 6;
inline constexpr short kConfirm = 7;
}  // namespace move_code

// The public operations every document window offers and the shell calls by name. A window
// without them is one that does not implement this interface (error 438 for its callers).
class WindowProtocol {
public:
    virtual ~WindowProtocol() = default;

    // Displays the window; returns once it is shown (0).
    virtual short GXObjDsp() = 0;
    virtual void gx_Init_all() = 0;
    // The window's own menu and toolbar commands; gxMbr may be replaced by another object.
    virtual void GXDspMnu(MainForm& gxForm, MenuBarRef& gxMbr, const QString& OId) = 0;
    // Navigation and action commands by their move_code.
    virtual void GXMoveMnu(short Index) = 0;
    virtual void Gx_Enter_exec(short ValCurrCell) = 0;
};

// The protocol of a document window, as a call by name finds it: no window raises error 91,
// a window without the operations error 438.
WindowProtocol& windowProtocolOf(QWidget* document);

// Where the named windows come from: a factory answers the window, creating it when needed.
using WindowFactory = std::function<WindowProtocol*()>;
void setWindowFactory(const QString& name, WindowFactory factory);
WindowProtocol* windowNamed(const QString& name);

}  // namespace nuvrel
