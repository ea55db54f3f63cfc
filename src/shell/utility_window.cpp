#include "shell/utility_window.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

#include "data/access/cs_status.h"
#include "data/opening/pdbopen.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "runtime/program_settings.h"
#include "shell/choose_backup_dialog.h"
#include "shell/form_services.h"
#include "shell/gx_disp.h"
#include "shell/main_form.h"
#include "shell/review_changes_dialog.h"
#include "shell/standard_commands.h"
#include "shell/standard_menus.h"
#include "shell/status_bar_progress.h"
#include "shell/window_menus.h"
#include "transfer/putilnuvrel.h"
#include "transfer/transfer_backup.h"
#include "transfer/transfer_diff.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_progress.h"
#include "window_base/screen_metrics.h"

namespace nuvrel {

namespace {

const QString kWindowName = QStringLiteral("UUTILNUVREL");
const QString kModeWrite = QStringLiteral("G");
const QString kModeRead = QStringLiteral("L");
const QString kUndoImport = QStringLiteral("UndoImport");

QFont arial() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    return font;
}

MousePointerService& screenPointer() {
    return platformServices().mousePointer();
}

// Puts the pointer back to the saved one when a raised error leaves a procedure early.
class PointerRestoredOnError {
public:
    PointerRestoredOnError() : exceptions_(std::uncaught_exceptions()) {}
    ~PointerRestoredOnError() {
        if (std::uncaught_exceptions() > exceptions_) {
            screenPointer().setPointer(programSettings().savedPointer);
        }
    }
    PointerRestoredOnError(const PointerRestoredOnError&) = delete;
    PointerRestoredOnError& operator=(const PointerRestoredOnError&) = delete;

private:
    int exceptions_;
};

// The transfer file as the disk last saw it: an import that follows a review reads the file that
// was reviewed, or none.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;

    static FileStamp of(const QString& path) {
        const QFileInfo info(toHostPath(path));
        return {info.exists(), info.size(), info.lastModified()};
    }
    bool operator==(const FileStamp&) const = default;
};

// A picture button; its tool tip is the name it shows when the picture is missing.
QPushButton* pictureButton(QWidget* parent, const QString& name, const QString& tip,
                           const QRect& geometry) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setGeometry(geometry);
    button->setAutoDefault(true);
    return button;
}

}  // namespace

UUTILNUVREL::UUTILNUVREL() : DocumentWindow(kWindowName) {
    setWindowTitle(QStringLiteral("Util Nuvrel"));
    setWindowMenu(GXDefMenu(), {{QStringLiteral("Gx_actions"), kUndoImport,
                                 QStringLiteral("&Desfazer importação…")}});
    buildControls();
    connect(qApp, &QApplication::focusChanged, this, &UUTILNUVREL::onFocusChanged);
}

UUTILNUVREL::~UUTILNUVREL() = default;

UUTILNUVREL* UUTILNUVREL::instance() {
    static QPointer<UUTILNUVREL> window;
    if (window == nullptr) {
        window = new UUTILNUVREL;
    }
    return window;
}

void UUTILNUVREL::buildControls() {
    Rect5_ = new QFrame(this);
    Rect5_->setObjectName(QStringLiteral("Rect5"));
    Rect5_->setGeometry(twipsRect(9915, 330, 1665, 4410));
    Rect5_->setFrameShape(QFrame::Box);
    Rect5_->setAutoFillBackground(true);
    QPalette face = Rect5_->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    face.setColor(QPalette::WindowText, Qt::black);
    Rect5_->setPalette(face);

    Rect6_ = new QGroupBox(this);
    Rect6_->setObjectName(QStringLiteral("Rect6"));
    Rect6_->setGeometry(twipsRect(405, 270, 9015, 4485));

    PnlradGXVLg_ = new QGroupBox(QStringLiteral("Arq: C:\\TXT\\UtilNuvrel.txt"), Rect6_);
    PnlradGXVLg_->setObjectName(QStringLiteral("PnlradGXVLg"));
    PnlradGXVLg_->setFont(arial());
    PnlradGXVLg_->setGeometry(twipsRect(360, 360, 4500, 1500));

    const QString captions[2] = {QStringLiteral("Gerar Arquivo"), QStringLiteral("Ler Arquivo")};
    const int tops[2] = {323, 812};
    for (int index = 0; index < 2; ++index) {
        auto* option = new QRadioButton(captions[index], PnlradGXVLg_);
        option->setObjectName(QStringLiteral("radGXVLg_%1").arg(index));
        option->setFont(arial());
        option->setGeometry(twipsRect(190, tops[index], 3025, 326));
        // Each option is a tab stop of its own; the window keeps one of them chosen.
        option->setAutoExclusive(false);
        connect(option, &QRadioButton::clicked, this, [this, index] { onOptionClicked(index); });
        options_[index] = option;
    }

    keepOptionsClearOfTheCaption();

    enterButton_ = pictureButton(this, QStringLiteral("Btn_enter"), QStringLiteral("OK"),
                                 twipsRect(10080, 765, 1335, 750));
    cancelButton_ = pictureButton(this, QStringLiteral("Btn_cance1"), QStringLiteral("Fechar"),
                                  twipsRect(10080, 1965, 1335, 750));
    helpButton_ = pictureButton(this, QStringLiteral("Btn_help1"), QStringLiteral("Ajuda"),
                                twipsRect(10080, 3180, 1335, 750));
    connect(enterButton_, &QPushButton::clicked, this, &UUTILNUVREL::onConfirmClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &UUTILNUVREL::onCancelClicked);
    connect(helpButton_, &QPushButton::clicked, this, &UUTILNUVREL::onHelpClicked);

    setTabOrder(options_[0], options_[1]);
    setTabOrder(options_[1], enterButton_);
    setTabOrder(enterButton_, cancelButton_);
    setTabOrder(cancelButton_, helpButton_);

    watchKeys();
    resize(twipsRect(0, 0, 11775, 4950).size());
}

// The frame's caption takes more room here than where the window was designed: the options
// move down together, as far as needed to clear it, whatever the screen's resolution.
void UUTILNUVREL::keepOptionsClearOfTheCaption() {
    const int clearance = PnlradGXVLg_->contentsRect().top() - options_[0]->geometry().top();
    if (clearance <= 0) {
        return;
    }
    for (QRadioButton* option : options_) {
        option->move(option->x(), option->y() + clearance);
    }
}

void UUTILNUVREL::loadPictures() {
    setButtonPicture(enterButton_, QStringLiteral("C:\\qelv\\imagens\\Ok.bmp"));
    setButtonPicture(cancelButton_, QStringLiteral("C:\\qelv\\imagens\\Fechar.bmp"));
    setButtonPicture(helpButton_, QStringLiteral("C:\\qelv\\imagens\\Ajuda.bmp"));
}

void UUTILNUVREL::gx_Init_all() {
    AV11LG_.clear();
    PendingLG_.clear();
    LGChanged_ = 0;
    CurrentField_.clear();
    resetProtocolState();
}

short UUTILNUVREL::GXObjDsp() {
    if (Displayed_) {
        return 0;
    }
    const QPointer<UUTILNUVREL> self(this);
    if (displayWindow()) {
        // The first control of the tab order starts with the focus, shown as after a Tab: the
        // style draws the focus cue only once the keyboard has moved the focus.
        options_[0]->setFocus(Qt::TabFocusReason);
        options_[0]->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        GxFixFocus(this, focusWidget());
    }
    platformServices().eventPump().processPendingEvents();
    if (self != nullptr) {
        Loading_ = false;
    }
    return 0;
}

void UUTILNUVREL::Form_Load() {
    GxFormGeometry(this, 45, 315, 11775, 4950);
    GxCenterForm(frame(), mainForm());
    AdjustWindowCount(+1);
}

void UUTILNUVREL::UPV1DV2() {
    options_[0]->setEnabled(true);
    options_[1]->setEnabled(true);
    runStartUp();
}

void UUTILNUVREL::U12V1DV2() {
    openDatabase();
    reclaimActivation();
    DSV1DV2();
}

void UUTILNUVREL::openDatabase() {
    databaseOpen_ = false;
    // The registration writes: a lock held by another connection is told in the status bar.
    StatusBarProgress waits;
    const DefaultLockWaitObserver toldWaits(lockWaitReporter(&waits, {}));
    short databaseType = 0;
    PDBOPEN(databaseType, 1);
    databaseOpen_ = true;
}

// Opens the database again before a transfer, after a failure closed it. A failure to open
// ends the transfer before it starts: its line goes to the day's log as the transfer's would.
void UUTILNUVREL::reopenDatabaseFor(const QString& mode, const QString& filePath) {
    if (databaseOpen_) {
        return;
    }
    try {
        openDatabase();
    } catch (const RuntimeError& error) {
        const TransferLogLine line{
            programSettings().operatorName, mode, filePath, {}, error.report()};
        logTransfer(line, LogClock::Machine);
        throw;
    }
}

void UUTILNUVREL::U11V1DV2() {
    CommitPendingValue();
    {
        PointerRestoredOnError restore;
        // Otherwise the data library would connect with the INI's login, to another database.
        reopenDatabaseFor(transferModeName(AV11LG_.trimmed()), kTransferFile);
        screenPointer().setPointer(PointerShape::Hourglass);
        if (AV11LG_ != kModeRead || !changesReviewedBeforeImport() ||
            importAccepted(kTransferFile)) {
            runTransfer(AV11LG_);
        }
    }
    reclaimActivation();
    DSV1DV2();
}

void UUTILNUVREL::runTransfer(const QString& mode, const QString& backupRestored) {
    StatusBarProgress progress(StatusBarProgress::Interruption::Offered);
    // Also when an error ends the transfer: the operator has asked to close the frame.
    const auto noteClose =
        qScopeGuard([&] { closeFrameAfterTransfer_ = progress.closeRequested(); });
    const DefaultLockWaitObserver otherWaits(lockWaitReporter(&progress, {}));
    TransferOptions options;
    options.progress = &progress;
    if (!backupRestored.isEmpty()) {
        options.filePath = backupRestored;
        options.restoresBackupOf = kTransferFile;
    }
    databaseOpen_ = false;
    PUTILNUVREL(mode, options);
    databaseOpen_ = true;
}

// "Conferir alterações": what an import of the file would change, before it runs.
bool UUTILNUVREL::importAccepted(const QString& filePath) {
    const FileStamp before = FileStamp::of(filePath);
    std::optional<TransferDiff> diff;
    {
        StatusBarProgress progress(StatusBarProgress::Interruption::Offered);
        const auto noteClose =
            qScopeGuard([&] { closeFrameAfterTransfer_ = progress.closeRequested(); });
        const DefaultLockWaitObserver otherWaits(lockWaitReporter(&progress, {}));
        TransferOptions options;
        options.progress = &progress;
        options.filePath = filePath;
        databaseOpen_ = false;
        diff = diffTransferFile(options);
        databaseOpen_ = true;
    }
    screenPointer().setPointer(programSettings().savedPointer);
    if (diff->cancelled) {
        return false;
    }
    // A file the import refuses: it says why itself, and changes nothing.
    if (!diff->refusal.isEmpty()) {
        return true;
    }
    ReviewChangesDialog dialog(*diff, filePath, mainForm());
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    if (FileStamp::of(filePath) != before) {
        showErrorMessage(QStringLiteral("O arquivo %1 mudou depois da conferência. Nenhuma tabela "
                                        "foi alterada: confira as alterações de novo.")
                             .arg(filePath));
        return false;
    }
    screenPointer().setPointer(PointerShape::Hourglass);
    return true;
}

void UUTILNUVREL::U13V1DV2() {
    DSV1DV2();
}

void UUTILNUVREL::DSV1DV2() {
    radGXVRLg(AV11LG_);
}

void UUTILNUVREL::SAV1DV2() {
    recordMarker_ = 0;
}

bool UUTILNUVREL::VFV1DV2(short /*ToValid*/) {
    return true;
}

bool UUTILNUVREL::VLV1DV2(short next_to_vld, short curr_fld) {
    CommitPendingValue();
    LGChanged_ = 0;
    return validateFields(next_to_vld, curr_fld, [this](short field) { return VFV1DV2(field); });
}

void UUTILNUVREL::radGXVRLg(const QString& Param) {
    const QString value = Param.trimmed();
    options_[0]->setChecked(value == kModeWrite);
    options_[1]->setChecked(value == kModeRead);
    options_[0]->setFocusPolicy(Qt::StrongFocus);
    options_[1]->setFocusPolicy(Qt::StrongFocus);
    PendingLG_ = value == kModeWrite || value == kModeRead ? value : QString();
}

void UUTILNUVREL::CommitPendingValue() {
    if (LGChanged_ == 1) {
        AV11LG_ = PendingLG_;
        radGXVRLg(AV11LG_);
    }
}

// Runs a transfer of the window's and reports how it failed, if it did: the button, the menu and
// the toolbar alike, and whatever the failure, so that the window stays usable. Then closes the
// frame if the operator asked for it meanwhile.
void UUTILNUVREL::runReportingFailures(const std::function<void()>& transfer) {
    try {
        transfer();
    } catch (const RuntimeError& error) {
        // The data layer reconnects on the next use: report the failure and keep the window.
        clearStatusPanels();
        showErrorMessage(error.report(), MessageIcon::Critical);
    } catch (const std::exception& error) {
        clearStatusPanels();
        screenPointer().setPointer(programSettings().savedPointer);
        showErrorMessage(QStringLiteral("Erro inesperado: ") + QString::fromLocal8Bit(error.what()),
                         MessageIcon::Critical);
    }
    if (std::exchange(closeFrameAfterTransfer_, false)) {
        if (MainForm* form = mainForm()) {
            QTimer::singleShot(0, form, &QWidget::close);
        }
    }
}

void UUTILNUVREL::Gx_Enter_exec(short /*ValCurrCell*/) {
    runReportingFailures([this] { U11V1DV2(); });
    unloadIfRequested();
}

void UUTILNUVREL::GXDspMnu(MainForm& gxForm, MenuBarRef& gxMbr, const QString& OId) {
    if (OId == kUndoImport) {
        undoImport();
    } else {
        GxStandardCommand(gxForm, gxMbr, OId);
    }
    unloadIfRequested();
}

void UUTILNUVREL::undoImport() {
    {
        const EventGuard event = enterEvent();
        if (!event) {
            return;
        }
        runReportingFailures([this] { restoreChosenBackup(); });
    }
    reclaimActivation();
}

void UUTILNUVREL::restoreChosenBackup() {
    std::vector<ImportBackup> backups = importBackups(kTransferFile);
    if (backups.empty()) {
        showMessage(QStringLiteral("Nenhuma cópia de %1 foi encontrada: só uma importação guarda "
                                   "uma cópia das tabelas.")
                        .arg(kTransferFile),
                    MessageIcon::Information);
        return;
    }
    ChooseBackupDialog choice(std::move(backups), mainForm());
    if (choice.exec() != QDialog::Accepted) {
        return;
    }
    const QString backup = choice.chosen().filePath;
    PointerRestoredOnError restore;
    reopenDatabaseFor(kRestoreModeName, backup);
    screenPointer().setPointer(PointerShape::Hourglass);
    if (importAccepted(backup)) {
        runTransfer(kModeRead, backup);
    }
    screenPointer().setPointer(programSettings().savedPointer);
}

void UUTILNUVREL::GXMoveMnu(short Index) {
    if (Index == move_code::kRefresh) {
        NeedRefresh_[1] = true;
        RefreshCycle();
    } else if (Index == move_code::kConfirm) {
        Gx_Enter_exec(GXMenuBar::kTrue);
    }
}

void UUTILNUVREL::onOptionClicked(int index) {
    // The option stays chosen when clicked again; the other one is cleared.
    options_[index]->setChecked(true);
    options_[1 - index]->setChecked(false);
    PendingLG_ = index == 0 ? kModeWrite : kModeRead;
    if (!Loading_ && AV11LG_ != PendingLG_) {
        LGChanged_ = 1;
        CommitPendingValue();
    }
}

bool UUTILNUVREL::isOption(const QWidget* widget) const {
    return widget != nullptr && (widget == options_[0] || widget == options_[1]);
}

void UUTILNUVREL::onFocusChanged(QWidget* old, QWidget* now) {
    if (!isOption(old) && isOption(now)) {
        LGChanged_ = 1;
        CurrentField_ = QStringLiteral("AV11LG");
        unloadIfRequested();
    } else if (isOption(old) && !isOption(now)) {
        CommitPendingValue();
        LGChanged_ = 0;
        radGXVRLg(AV11LG_);
    }
}

void UUTILNUVREL::onConfirmClicked() {
    {
        const EventGuard event = enterEvent();
        if (!event || !enterButton_->isEnabled()) {
            return;
        }
        enterButton_->setFocus();
        CommitPendingValue();
        RefreshCycle();
        Gx_Enter_exec(GXMenuBar::kTrue);
    }
    unloadIfRequested();
}

void UUTILNUVREL::onCancelClicked() {
    if (const EventGuard event = enterEvent()) {
        unloadWindow();
    } else {
        return;
    }
    unloadIfRequested();
}

void UUTILNUVREL::onHelpClicked() {
    if (const EventGuard event = enterEvent()) {
        sendHelpKey(this);
    } else {
        return;
    }
    unloadIfRequested();
}

QAbstractButton* UUTILNUVREL::closeButton() const {
    return cancelButton_;
}

bool UUTILNUVREL::enterKey(QObject* watched) {
    // Enter on an option moves on as Tab does; on a button it clicks the button.
    if (!isOption(qobject_cast<QWidget*>(watched))) {
        return false;
    }
    GxSendTab();
    return true;
}

void UUTILNUVREL::Form_Activate() {
    protocolActivate();
}

bool UUTILNUVREL::Form_QueryUnload() {
    return protocolQueryUnload();
}

void UUTILNUVREL::Form_Unload() {
    protocolUnload();
    AdjustWindowCount(-1);
}

}  // namespace nuvrel
