#pragma once

#include <QPointer>
#include <functional>

#include "shell/document_window.h"

class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace nuvrel {

// The transfer window: the operator chooses "Gerar Arquivo" (write the transfer file) or
// "Ler Arquivo" (read it) and confirms; displaying it opens the database.
class UUTILNUVREL final : public DocumentWindow {
    Q_OBJECT

public:
    UUTILNUVREL();
    ~UUTILNUVREL() override;

    // The program's window, created when there is none.
    static UUTILNUVREL* instance();

    short GXObjDsp() override;
    void gx_Init_all() override;
    void GXDspMnu(MainForm& gxForm, MenuBarRef& gxMbr, const QString& OId) override;
    void GXMoveMnu(short Index) override;
    void Gx_Enter_exec(short ValCurrCell) override;

    // Start-up: enables the options, opens the database, then the first refresh.
    void UPV1DV2();
    // Confirm event: takes the chosen option and runs the transfer with it.
    void U11V1DV2();
    // Start event: opens the database from the connection file and registers the program.
    void U12V1DV2();
    // Refresh event: shows the chosen operation again.
    void U13V1DV2();
    // Display: shows AV11LG in the option buttons.
    void DSV1DV2();
    // Save: clears the record marker, which nothing else reads.
    void SAV1DV2();
    // Validates one field (always valid here).
    bool VFV1DV2(short ToValid);
    // Validates the fields from next_to_vld up to the current one.
    bool VLV1DV2(short next_to_vld, short curr_fld);
    // Sets the option buttons from "G", "L" or anything else (none chosen).
    void radGXVRLg(const QString& Param);

    // The chosen operation, "G", "L" or empty.
    const QString& AV11LG() const { return AV11LG_; }

    QRadioButton* option(int index) const { return options_[index]; }
    QPushButton* Btn_enter() const { return enterButton_; }
    QPushButton* Btn_cance1() const { return cancelButton_; }
    QPushButton* Btn_help1() const { return helpButton_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_QueryUnload() override;
    void Form_Unload() override;
    void loadPictures() override;
    void startUp() override { UPV1DV2(); }
    void startEvent() override { U12V1DV2(); }
    bool enterKey(QObject* watched) override;
    QAbstractButton* closeButton() const override;

private:
    void buildControls();
    void openDatabase();
    void reopenDatabaseFor(const QString& mode, const QString& filePath);
    // The transfer of the chosen mode, on the transfer file or, restoring one of its
    // backups, on that backup.
    void runTransfer(const QString& mode, const QString& backupRestored = QString());
    bool importAccepted(const QString& filePath);
    // "Desfazer importação…": a backup chosen, its changes reviewed, then imported.
    void undoImport();
    void runReportingFailures(const std::function<void()>& transfer);
    void restoreChosenBackup();
    void keepOptionsClearOfTheCaption();
    void CommitPendingValue();
    void commitPendingValue() override { CommitPendingValue(); }
    void saveRecordMarker() override { SAV1DV2(); }
    void refreshEvent() override { U13V1DV2(); }
    void displayData() override { DSV1DV2(); }
    void onOptionClicked(int index);
    void onFocusChanged(QWidget* old, QWidget* now);
    void onConfirmClicked();
    void onCancelClicked();
    void onHelpClicked();
    bool isOption(const QWidget* widget) const;

    QFrame* Rect5_ = nullptr;
    QGroupBox* Rect6_ = nullptr;
    QGroupBox* PnlradGXVLg_ = nullptr;
    QRadioButton* options_[2] = {nullptr, nullptr};
    QPushButton* enterButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;

    QString AV11LG_;
    QString PendingLG_;
    short LGChanged_ = 0;
    QString CurrentField_;
    // False until an opening has finished, and again once a transfer fails: a run-time error ends
    // the data library, which forgets the connection file's login.
    bool databaseOpen_ = false;
    // The operator cancelled a transfer to close the frame.
    bool closeFrameAfterTransfer_ = false;
};

}  // namespace nuvrel
