#pragma once

#include "shell/document_window.h"

namespace nuvrel {

// Stands in for the transfer window while it is being built: a document window with the
// standard menu and toolbar that implements the window protocol, so start-up, menus, toolbar
// and the end of the program run their whole course.
class StandInWindow final : public DocumentWindow {
    Q_OBJECT

public:
    StandInWindow();

    short GXObjDsp() override;
    void gx_Init_all() override {}
    void GXDspMnu(MainForm& gxForm, MenuBarRef& gxMbr, const QString& OId) override;
    void GXMoveMnu(short Index) override;
    void Gx_Enter_exec(short /*ValCurrCell*/) override {}

    // The window of the program, created when there is none.
    static StandInWindow* instance();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool displayed_ = false;
};

}  // namespace nuvrel
