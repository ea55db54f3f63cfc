#pragma once

#include <QEventLoop>
#include <QPointer>

#include "shell/document_window.h"

class QPushButton;

namespace nuvrel {

// The about box: what the program is, its version and build, and where its support is reached.
// Displaying it waits until it is closed; meanwhile the window that opened it is disabled and the
// main window shows the reduced menu.
class WGXABOUT final : public DocumentWindow {
    Q_OBJECT

public:
    WGXABOUT();
    ~WGXABOUT() override;

    // The program's about box, created when there is none.
    static WGXABOUT* instance();

    short GXObjDsp() override;
    void gx_Init_all() override;
    void GXDspMnu(MainForm& gxForm, MenuBarRef& gxMbr, const QString& OId) override;
    void GXMoveMnu(short Index) override;
    void Gx_Enter_exec(short ValCurrCell) override;

    void UPV1I2();
    void U13V1I2();
    void U14V1I2();
    void DSV1I2() {}
    void SAV1I2();
    bool VFV1I2(short ToValid);
    bool VLV1I2(short next_to_vld, short curr_fld);

    QPushButton* Btn_cancel() const { return closeButton_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    void loadPictures() override;
    void startUp() override { UPV1I2(); }
    void startEvent() override { U13V1I2(); }
    bool enterKey(QObject* watched) override;
    QAbstractButton* closeButton() const override;

private:
    void buildControls();
    void saveRecordMarker() override { SAV1I2(); }
    void refreshEvent() override { U14V1I2(); }
    void onCloseClicked();

    QPushButton* closeButton_ = nullptr;
    QPointer<QWidget> caller_;
    QPointer<QWidget> callerFocus_;
    QEventLoop* waitForClose_ = nullptr;
};

}  // namespace nuvrel
