/*
 * Builds the about box and runs it as a modal document inside the main window. GXObjDsp disables
 * the caller, displays the window through DocumentWindow and then waits in a local event loop;
 * Form_Unload enables the caller again, gives it back the focus and ends that loop. Between the
 * two, the overrides plug this window into the base class's start-up, refresh and close steps,
 * most of them with little to do because the box shows no record. Its texts come from the build
 * information and the INI section Support.
 */
#include "shell/about_box.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "build_info.h"
#include "platform/platform_services.h"
#include "platform/platform_settings.h"
#include "platform/profile_strings.h"
#include "runtime/program_settings.h"
#include "shell/form_services.h"
#include "shell/gx_disp.h"
#include "shell/main_form.h"
#include "shell/standard_menus.h"
#include "shell/window_menus.h"
#include "window_base/screen_metrics.h"

namespace nuvrel {

namespace {

const QString kWindowName = QStringLiteral("WGXABOUT");
constexpr short kExtraEntries = 2;

const QColor kDarkBlue(0x00, 0x00, 0x80);
const QColor kDarkRed(0x80, 0x00, 0x00);
const QColor kOlive(0x80, 0x80, 0x00);
const QColor kLightGrey(0xe0, 0xe0, 0xe0);

// A key missing from the section Support gives the fallback, which is empty unless the caller
// names one.
QString supportSetting(const QString& key, const QString& fallback = {}) {
    return readProfileString(platformSettings().environment.iniFile(), QStringLiteral("Support"),
                             key, fallback);
}

// A pointSize of 0 keeps the label's default size. The label has no parent yet; the layout it is
// added to gives it one, and with it an owner.
QLabel* label(const QString& text, const QColor& colour, bool bold = false, bool underline = false,
              qreal pointSize = 0) {
    auto* line = new QLabel(text);
    QFont font = line->font();
    font.setBold(bold);
    font.setUnderline(underline);
    if (pointSize > 0) {
        font.setPointSizeF(pointSize);
    }
    line->setFont(font);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, colour);
    line->setPalette(palette);
    return line;
}

// A label does not paint its own background by default, so the grey shows only with
// autoFillBackground on.
QLabel* band(QLabel* line) {
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, kLightGrey);
    line->setPalette(palette);
    line->setMargin(4);
    return line;
}

QFrame* rule() {
    auto* line = new QFrame;
    line->setFixedHeight(2);
    line->setStyleSheet(QStringLiteral("background: white;"));
    return line;
}

// The name serves as object name and as style selector: "identity" gives "QFrame#identity".
// Without the selector the border would also be drawn round the labels inside, since QLabel is a
// QFrame too.
QFrame* panel(QWidget* parent, const QString& name, const QRect& geometry, const QString& border) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { border: 2px solid %2; }").arg(name, border));
    return frame;
}

}  // namespace

WGXABOUT::WGXABOUT() : DocumentWindow(kWindowName) {
    setWindowTitle(QStringLiteral("Sobre o Util Nuvrel"));
    setWindowMenu(BBINFO(), kExtraEntries);
    buildControls();
}

WGXABOUT::~WGXABOUT() = default;

// The QPointer turns null when the window is destroyed, so the next call builds a fresh one
// instead of returning a dangling pointer.
WGXABOUT* WGXABOUT::instance() {
    static QPointer<WGXABOUT> window;
    if (window == nullptr) {
        window = new WGXABOUT;
    }
    return window;
}

void WGXABOUT::buildControls() {
    QFrame* identity = panel(this, QStringLiteral("identity"), twipsRect(315, 390, 5805, 4005),
                             QStringLiteral("white"));
    auto* identityLayout = new QVBoxLayout(identity);
    identityLayout->setContentsMargins(2, 2, 2, 2);
    identityLayout->setSpacing(3);
    identityLayout->addWidget(
        band(label(QStringLiteral("Util Nuvrel — tabelas de parâmetros"), kDarkBlue, true)));
    identityLayout->addWidget(rule());
    // Without a Web entry the line shows the three table names instead; further down, a missing
    // Phone drops its line altogether.
    const QString web = supportSetting(QStringLiteral("Web"));
    identityLayout->addWidget(label(web.isEmpty() ? QStringLiteral("DSER · GOBJ · FMSG") : web,
                                    kDarkRed, false, false, 12));
    identityLayout->addWidget(rule());
    identityLayout->addWidget(label(QStringLiteral("[Suporte]"), kOlive, true));
    const QString contact =
        supportSetting(QStringLiteral("Contact"), QStringLiteral("o administrador do sistema"));
    identityLayout->addWidget(label(QStringLiteral("Suporte: ") + contact, kDarkBlue));
    if (const QString phone = supportSetting(QStringLiteral("Phone")); !phone.isEmpty()) {
        identityLayout->addWidget(label(QStringLiteral("Linha de suporte: ") + phone, kDarkBlue));
    }
    identityLayout->addStretch();
    identityLayout->addWidget(rule());
    identityLayout->addWidget(band(
        label(QStringLiteral("Versão %1 — %2")
                  .arg(QString::fromLatin1(build::kVersion), QApplication::applicationFilePath()),
              kDarkBlue, true, true)));
    auto* footer = new QHBoxLayout;
    footer->addWidget(
        band(label(QStringLiteral("Compilado em %1").arg(QString::fromLatin1(build::kBuildDate)),
                   kDarkBlue, true, true)));
    footer->addWidget(band(label(QStringLiteral("sql"), kDarkRed, false, false, 7)));
    identityLayout->addLayout(footer);

    QFrame* mark = panel(this, QStringLiteral("trademark"), twipsRect(6360, 390, 1995, 4005),
                         kDarkBlue.name());
    auto* markLayout = new QVBoxLayout(mark);
    markLayout->addWidget(label(QStringLiteral("Marca"), kDarkBlue), 0, Qt::AlignHCenter);
    markLayout->addWidget(label(QStringLiteral("Nuvrel®"), kDarkBlue, true, false, 13), 0,
                          Qt::AlignHCenter);
    markLayout->addStretch();

    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("Btn_cancel"));
    closeButton_->setToolTip(QStringLiteral("Fechar"));
    closeButton_->setAccessibleName(QStringLiteral("Fechar"));
    closeButton_->setGeometry(twipsRect(6525, 3465, 1665, 750));
    closeButton_->setAutoDefault(true);
    // The button is a child of the window, not of the trademark panel, yet lies within the panel's
    // rectangle (6525 to 8190 across, inside 6360 to 8355), so it must stay on top.
    closeButton_->raise();
    connect(closeButton_, &QPushButton::clicked, this, &WGXABOUT::onCloseClicked);

    // Comes after all the controls are made, because watchKeys puts its filter only on children
    // that exist by then.
    watchKeys();
    // An explicit resize also marks the widget as resized, which is how loadWindow knows to keep
    // this size as the designed one.
    resize(twipsRect(0, 0, 8430, 4470).size());
}

void WGXABOUT::gx_Init_all() {
    resetProtocolState();
}

// Returns only after the box has closed, or at once if it is already displayed. The window can be
// destroyed while it is being displayed or waited for, so self is tested before members are used
// again.
short WGXABOUT::GXObjDsp() {
    if (Displayed_) {
        return 0;
    }
    MainForm* form = mainForm();
    caller_ = form != nullptr ? form->activeDocument() : nullptr;
    // The box may itself be the active document; disabled as its own caller, it could not be
    // closed.
    if (caller_ == this) {
        caller_ = nullptr;
    }
    // Disabling the caller takes the focus away from its control: remember that control first.
    callerFocus_ = caller_ != nullptr ? caller_->focusWidget() : nullptr;
    if (caller_ != nullptr) {
        // A caller docked in the main window is disabled through its MDI frame, its parent widget,
        // so that the title bar is blocked too; a caller in a window of its own is disabled
        // directly. Form_Unload makes the same choice to undo it.
        caller_->window() == form ? caller_->parentWidget()->setEnabled(false)
                                  : caller_->setEnabled(false);
    }
    // The loop lives on this stack frame. Its address is published before displayWindow because
    // the start-up may already close the window, and Form_Unload then calls quit on it; in that
    // case displayed is false and exec is skipped.
    QEventLoop waitForClose;
    waitForClose_ = &waitForClose;
    QPointer<WGXABOUT> self(this);
    const bool displayed = displayWindow();
    if (self == nullptr) {
        return 0;
    }
    Loading_ = false;
    if (displayed) {
        GxFixFocus(this, focusWidget());
        closeButton_->setFocus();
        waitForClose.exec();
    }
    if (self != nullptr) {
        // The loop is about to go out of scope, so a later unload must not find its address.
        waitForClose_ = nullptr;
    }
    return 0;
}

void WGXABOUT::Form_Load() {
    GxFormGeometry(this, 45, 375, 8430, 4470);
    GxCenterForm(frame(), mainForm());
    // Paired with the -1 in Form_Unload; both run once per load, so the count stays balanced.
    AdjustWindowCount(+1);
}

void WGXABOUT::loadPictures() {
    setButtonPicture(closeButton_, QStringLiteral("C:\\qelv\\imagens\\Fechar.bmp"));
}

void WGXABOUT::UPV1I2() {
    runStartUp();
}

// Runs as the start event, before the first refresh: whatever took the activation during loading
// gives it back here.
void WGXABOUT::U13V1I2() {
    reclaimActivation();
    DSV1I2();
}

void WGXABOUT::U14V1I2() {
    DSV1I2();
}

// There is no record to remember, so the marker stays 0.
void WGXABOUT::SAV1I2() {
    recordMarker_ = 0;
}

bool WGXABOUT::VFV1I2(short /*ToValid*/) {
    return true;
}

// As each field passes, false can only mean that another validation is still running.
bool WGXABOUT::VLV1I2(short next_to_vld, short curr_fld) {
    return validateFields(next_to_vld, curr_fld, [this](short field) { return VFV1I2(field); });
}

void WGXABOUT::Gx_Enter_exec(short /*ValCurrCell*/) {
    RefreshCycle();
    unloadIfRequested();
}

// The reduced menu has no commands of its own.
void WGXABOUT::GXDspMnu(MainForm& /*gxForm*/, MenuBarRef& /*gxMbr*/, const QString& /*OId*/) {
    unloadIfRequested();
}

// Refresh from the menu has to raise NeedRefresh_ itself, or RefreshCycle would skip the redraw.
// Confirm takes the same path as the Enter key; other codes do nothing.
void WGXABOUT::GXMoveMnu(short Index) {
    if (Index == move_code::kRefresh) {
        NeedRefresh_[1] = true;
        RefreshCycle();
    } else if (Index == move_code::kConfirm) {
        Gx_Enter_exec(-1);
    }
}

void WGXABOUT::onCloseClicked() {
    // The guard lasts only for this if statement, so it is released before the pending close below
    // is looked at. After a successful unload that second call does nothing, because unloading_ is
    // already set.
    if (const EventGuard event = enterEvent()) {
        unloadWindow();
    }
    unloadIfRequested();
}

// Answering true keeps the key from the control that had it. Shift+Enter, or an Enter that arrives
// when enterEvent refuses, answers false and goes on to the control.
bool WGXABOUT::enterKey(QObject* /*watched*/) {
    if (shiftDown_) {
        return false;
    }
    const EventGuard event = enterEvent();
    if (!event) {
        return false;
    }
    Gx_Enter_exec(-1);
    return true;
}

QAbstractButton* WGXABOUT::closeButton() const {
    return closeButton_;
}

void WGXABOUT::Form_Activate() {
    protocolActivate();
}

bool WGXABOUT::Form_QueryUnload() {
    return protocolQueryUnload();
}

void WGXABOUT::Form_Unload() {
    protocolUnload();
    // caller_ is a QPointer, so a caller destroyed in the meantime is skipped here.
    if (caller_ != nullptr) {
        QWidget* callerFrame =
            caller_->window() == mainForm() ? caller_->parentWidget() : caller_.data();
        // Enabling comes before activating and focusing, since a disabled widget cannot take the
        // focus.
        callerFrame->setEnabled(true);
        if (auto* document = qobject_cast<QMdiSubWindow*>(callerFrame); document != nullptr) {
            mainForm()->mdiArea()->setActiveSubWindow(document);
        }
        // Back to the control that had the focus in the caller, as the operator left it.
        QWidget* control = callerFocus_ != nullptr ? callerFocus_.data() : caller_.data();
        control->setFocus();
        caller_ = nullptr;
        callerFocus_ = nullptr;
    }
    if (waitForClose_ != nullptr) {
        // Lets exec in GXObjDsp return, which is what resumes the code that opened the box.
        waitForClose_->quit();
    }
    AdjustWindowCount(-1);
}

}  // namespace nuvrel
