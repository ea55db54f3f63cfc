#pragma once

class QStatusBar;
class QString;
class QToolBar;
class QWidget;

namespace nuvrel {

// The program's frame as the menu bar object and the standard commands use it. MainForm is the
// one there is; it uses them in turn, so they know it only through this.
class ProgramFrame {
public:
    // The frame's own window: it holds the menu bar and is what closes the program.
    virtual QWidget* frameWindow() = 0;

    // The item pool under the anchor menu.
    virtual bool loadMenuItem(short index) = 0;
    virtual void unloadMenuItem(short index) = 0;
    virtual void setMenuItemCaption(short index, const QString& caption) = 0;

    // The active document window's content, or nullptr.
    virtual QWidget* activeDocument() const = 0;
    virtual QStatusBar* GxStatusBar() const = 0;
    virtual QToolBar* gxtbr() const = 0;
    virtual void cascadeDocuments() = 0;
    virtual void tileDocumentsHorizontally() = 0;

protected:
    ~ProgramFrame() = default;
};

}  // namespace nuvrel
