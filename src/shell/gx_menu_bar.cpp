/*
 * Builds a menu at run time inside the target form's native menu bar and keeps a table of its
 * entries, numbered from 1. setItemCount sizes the table, setTargetForm ties it to a form, and
 * AddMnu then fills it; without a target AddMnu does nothing. Popups go in before the bar's last
 * titled menu, the pool, whose items lend their command ids to the entries. Later changes find an
 * entry by its GXId through GetLevel and must pass acts. SaveStatus and LoadStatus keep named
 * snapshots of the table.
 */
#include "shell/gx_menu_bar.h"

#include <QMdiSubWindow>
#include <cmath>

#include "platform/message_box.h"
#include "platform/platform_services.h"
#include "shell/program_frame.h"
#include "window_base/screen_metrics.h"

namespace nuvrel {

namespace {

constexpr int kStatusSetGrowth = 10;

bool isTrue(short flag) {
    return flag != 0;
}

void showWarning(const QString& text, const QString& title) {
    MessageBoxRequest request;
    request.text = text;
    request.icon = MessageIcon::Exclamation;
    request.title = title;
    platformServices().messageBox().show(request);
}

unsigned entryFlags(short IsEnabled, short IsChecked, short IsSep) {
    unsigned flags = 0;
    if (isTrue(IsChecked)) {
        flags |= menu::kChecked;
    }
    if (isTrue(IsSep)) {
        flags |= menu::kSeparator;
    }
    if (IsEnabled != GXMenuBar::kTrue) {
        flags |= menu::kGrayed;
    }
    return flags;
}

// Half-way values go to the even neighbour, as the twips-to-pixel conversion has always done.
int roundHalfToEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

MenuBarRef& programMenuBar() {
    static MenuBarRef menuBar;
    return menuBar;
}

GXMenuBar& ensureProgramMenuBar() {
    MenuBarRef& menuBar = programMenuBar();
    if (!menuBar) {
        menuBar = std::make_shared<GXMenuBar>();
    }
    return *menuBar;
}

// Slot 0 is the blank entry: numbers start at 1, and a lookup that finds nothing returns 0 and
// lands there.
GXMenuBar::GXMenuBar() : entries_(1) {}

GXMenuBar::~GXMenuBar() = default;

void GXMenuBar::resizeTable(short count) {
    entries_.resize(std::max<short>(count, 0) + 1);
    itemCount_ = std::max<short>(count, 0);
}

// ClearMenu has to run while the old entries and target are still known, or their native menus
// would remain in the bar. Afterwards the target counts as unset, so setTargetForm must follow
// before AddMnu has any effect.
void GXMenuBar::setItemCount(short count) {
    if (itemCount_ > 0) {
        ClearMenu(true);
    }
    entries_.clear();
    resizeTable(count);
    targetSet_ = false;
}

void GXMenuBar::SetCount(short count) {
    resizeTable(count);
}

// The limit that ClearOptions respects: entries up to it survive, items above it are the removable
// options.
void GXMenuBar::setItemTotal(short count) {
    itemTotal_ = std::min(count, itemCount_);
}

ProgramFrame* GXMenuBar::TargetForm() const {
    return targetWindow_ != nullptr ? targetForm_ : nullptr;
}

// Takes effect just for a table with entries, so the count has to be set first; otherwise the
// target is left unset. Pool numbering starts again at 0.
void GXMenuBar::setTargetForm(ProgramFrame* form) {
    targetSet_ = false;
    if (itemCount_ > 0 && form != nullptr) {
        targetForm_ = form;
        targetWindow_ = form->frameWindow();
        menuBarHandle_ = menu::menuOf(targetWindow_);
        nextPoolIndex_ = 0;
        targetSet_ = true;
    }
}

bool GXMenuBar::userFormMaximised() const {
    if (UserForm == nullptr) {
        return false;
    }
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(UserForm->parentWidget())) {
        return frame->isMaximized();
    }
    return UserForm->isMaximized();
}

// The gate for changes to an existing entry. It also turns away number 0, which GetLevel returns
// for an unknown id.
bool GXMenuBar::acts(short number) const {
    return number > 0 && number <= itemCount_ && targetSet_ &&
           entries_.at(number).State == kCreated;
}

// Finds the run of titled menus at the right end, since a maximised document adds untitled entries
// around it. For icon, File, Edit, pool, buttons at 0 to 4, LIndex becomes 3 and FIndex 1; without
// the untitled ones they are 2 and 0. The submenu at LIndex is the pool.
void GXMenuBar::LastMenu(qint32& FIndex, qint32& LIndex) {
    menuBarHandle_ = menu::menuOf(targetWindow_);
    FIndex = 0;
    LIndex = 0;
    bool titledSeen = false;
    for (int position = menu::menuItemCount(menuBarHandle_) - 1; position >= 0; --position) {
        const bool titled = menu::menuTitleLength(menuBarHandle_, position) > 0;
        if (!titledSeen && titled) {
            LIndex = position;
            titledSeen = true;
        } else if (titledSeen && !titled) {
            FIndex = position + 1;
            break;
        }
    }
    poolMenuHandle_ = menu::subMenu(menuBarHandle_, LIndex);
}

bool GXMenuBar::createPopup(MenuEntry& entry, short Level, unsigned flags, qint32 FIndex,
                            qint32 LIndex) {
    // Stored before the insertion, so that AddMnu can destroy the popup when the insertion fails.
    entry.PopupHandle = menu::createPopupMenu();
    entry.ControlIndex = -1;
    if (Level == 0) {
        entry.ParentHandle = menuBarHandle_;
        // Kept relative to the first titled menu, so it stays right when a leading untitled entry
        // comes or goes: with LIndex 3 and FIndex 1 it is 2. The popup is inserted at LIndex and
        // pushes the pool one to the right.
        entry.Position = LIndex - FIndex;
        return menu::insertMenu(menuBarHandle_, LIndex, flags | menu::kPopup | menu::kByPosition,
                                entry.PopupHandle, entry.Caption);
    }
    entry.ParentHandle = entries_.at(Level).PopupHandle;
    // Counted before the append, so it is the index the new popup will have.
    entry.Position = menu::menuItemCount(entry.ParentHandle);
    return menu::appendMenu(entry.ParentHandle, flags | menu::kPopup, entry.PopupHandle,
                            entry.Caption);
}

bool GXMenuBar::createItem(MenuEntry& entry, short Level, unsigned flags) {
    const short pool = nextPoolIndex_;
    // Item 0 is not loaded here; the others must be loaded before their id is read by position
    // below. A failed load is reported but does not end the call.
    if (pool > 0 && !TargetForm()->loadMenuItem(pool)) {
        showMessage(QStringLiteral("Error loading menu entry \"%1\"").arg(entry.Caption));
    }
    // The entry borrows the pool item's command id, so a choice in the visible menu arrives as
    // that pool item, and Level leads from the pool index back to the entry.
    const int commandId = menu::menuItemId(poolMenuHandle_, pool);
    TargetForm()->setMenuItemCaption(pool,
                                     isTrue(entry.IsSep) ? QStringLiteral("-") : entry.Caption);
    entry.ParentHandle = entries_.at(Level).PopupHandle;
    entry.PopupHandle = 0;
    entry.Position = commandId;
    entry.ControlIndex = pool;
    if (!menu::appendMenu(entry.ParentHandle, flags, static_cast<quintptr>(commandId),
                          entry.Caption)) {
        return false;
    }
    ++nextPoolIndex_;
    return true;
}

void GXMenuBar::AddMnu(short Level, short GXIndex, const QString& Caption, const QString& GXId,
                       short& IsPopUp, short IsVisible, short IsEnabled, short IsChecked,
                       short IsSep, const QString& SKey) {
    if (GXIndex > itemCount_ || GXIndex < 0 || !targetSet_ ||
        entries_.at(GXIndex).State == kCreated) {
        return;
    }
    MenuEntry entry;
    entry.Caption = SKey.isEmpty() ? Caption : Caption + QLatin1Char('\t') + SKey;
    qint32 FIndex = 0;
    qint32 LIndex = 0;
    LastMenu(FIndex, LIndex);
    const unsigned flags = entryFlags(IsEnabled, IsChecked, IsSep);
    if (Level == 0) {
        IsPopUp = kTrue;
    }
    bool created = false;
    if (isTrue(IsPopUp)) {
        created = createPopup(entry, Level, flags, FIndex, LIndex);
    } else {
        entry.IsSep = IsSep;
        created = createItem(entry, Level, flags);
    }
    // A popup that no menu took over would be left without an owner, so it is destroyed here. The
    // table is untouched, as entry is still a local copy.
    if (!created) {
        if (entry.PopupHandle != 0) {
            menu::destroyMenu(entry.PopupHandle);
        }
        showWarning(QStringLiteral("Error While Creating Menubar Entry "),
                    QStringLiteral("Windows API Error"));
        return;
    }
    entry.State = kCreated;
    entry.GXId = GXId;
    entry.IsPopUp = IsPopUp;
    entry.IsVisible = IsVisible;
    entry.IsEnabled = IsEnabled;
    entry.IsChecked = IsChecked;
    entry.IsSep = IsSep;
    entries_[GXIndex] = entry;
}

void GXMenuBar::DelMnu(short Level, qint32 First) {
    if (!acts(Level)) {
        return;
    }
    MenuEntry& entry = entries_[Level];
    bool deleted = false;
    if (isTrue(entry.IsPopUp)) {
        menu::destroyMenu(entry.PopupHandle);
        // A popup on the bar is deleted by position, its relative one plus First, which ClearMenu
        // passes as FIndex: 2 + 1 gives 3.
        deleted =
            entry.ParentHandle == menuBarHandle_
                ? menu::deleteMenu(entry.ParentHandle,
                                   static_cast<quintptr>(entry.Position + First), menu::kByPosition)
                : menu::deleteMenu(entry.ParentHandle, entry.PopupHandle, menu::kByCommand);
    } else {
        deleted = menu::deleteMenu(entry.ParentHandle, static_cast<quintptr>(entry.Position),
                                   menu::kByCommand);
        // Pool item 0 was not loaded by createItem and therefore is not unloaded.
        if (ProgramFrame* form = TargetForm(); entry.ControlIndex > 0 && form != nullptr) {
            form->unloadMenuItem(entry.ControlIndex);
        }
        --nextPoolIndex_;
    }
    if (!deleted) {
        showMessage(QStringLiteral("Error Deleting Menu Entry"));
        return;
    }
    // GXId stays in the slot, so GetLevel can still find it; the cleared State is what makes acts
    // refuse it and lets AddMnu fill the slot again.
    entry.State = 0;
    entry.IsPopUp = 0;
    entry.Position = 0;
    entry.ControlIndex = -1;
}

void GXMenuBar::ClearMenu(bool Rfr) {
    if (itemCount_ == 0 || !targetSet_) {
        return;
    }
    qint32 FIndex = 0;
    qint32 LIndex = 0;
    LastMenu(FIndex, LIndex);
    // Items before popups, popups from the right: every recorded position stays valid.
    for (short number = itemCount_; number >= 1; --number) {
        if (entries_.at(number).State == kCreated && !isTrue(entries_.at(number).IsPopUp)) {
            DelMnu(number, 0);
        }
    }
    for (short number = itemCount_; number >= 1; --number) {
        if (entries_.at(number).State == kCreated && isTrue(entries_.at(number).IsPopUp)) {
            DelMnu(number, FIndex);
        }
    }
    // Redraws while targetWindow_ is still set; it is cleared below.
    if (Rfr) {
        Refresh();
    }
    entries_.clear();
    resizeTable(0);
    itemTotal_ = 0;
    nextPoolIndex_ = 0;
    targetSet_ = false;
    targetForm_ = nullptr;
    targetWindow_ = nullptr;
}

void GXMenuBar::ClearOptions() {
    if (itemCount_ == 0 || !targetSet_) {
        return;
    }
    // With itemTotal_ 5 and itemCount_ 8 this deletes items 8, 7 and 6. When entries were added in
    // ascending order, going down gives the highest pool indexes back first. The table keeps its
    // size.
    for (short number = itemCount_; number > itemTotal_; --number) {
        if (entries_.at(number).State == kCreated && !isTrue(entries_.at(number).IsPopUp)) {
            DelMnu(number, 0);
        }
    }
}

void GXMenuBar::Refresh() {
    menu::drawMenuBar(targetWindow_);
}

short GXMenuBar::GetLevel(const QString& GXId) const {
    for (short number = 1; number < entries_.size(); ++number) {
        if (entries_.at(number).GXId == GXId) {
            return number;
        }
    }
    return 0;
}

// Popups and deleted entries carry −1, so they do not match a pool index.
short GXMenuBar::Level(short Pid) const {
    for (short number = 1; number < entries_.size(); ++number) {
        if (entries_.at(number).State == kCreated && entries_.at(number).ControlIndex == Pid) {
            return number;
        }
    }
    return 0;
}

QString GXMenuBar::GXMnuId(short Pid) const {
    return entries_.at(Level(Pid)).GXId;
}

menu::Handle GXMenuBar::GetHandle(const QString& GXId) const {
    const MenuEntry& entry = entries_.at(GetLevel(GXId));
    return isTrue(entry.IsPopUp) ? entry.PopupHandle : 0;
}

void GXMenuBar::Check(const QString& IdMenu, short Status) {
    const short number = GetLevel(IdMenu);
    if (!acts(number)) {
        return;
    }
    MenuEntry& entry = entries_[number];
    menu::checkMenuItem(entry.ParentHandle, static_cast<quintptr>(entry.Position),
                        menu::kByCommand | (isTrue(Status) ? menu::kChecked : 0));
    entry.IsChecked = Status;
}

void GXMenuBar::Enable(const QString& IdMenu, short Status) {
    const short number = GetLevel(IdMenu);
    if (!acts(number)) {
        return;
    }
    MenuEntry& entry = entries_[number];
    const unsigned state = isTrue(Status) ? 0 : menu::kGrayed | menu::kDisabled;
    if (isTrue(entry.IsPopUp) && entry.ParentHandle == menuBarHandle_) {
        // A maximised document puts its icon in front of the menus, so a recorded 2 becomes
        // position 3.
        const qint32 position = entry.Position + (userFormMaximised() ? 1 : 0);
        menu::enableMenuItem(entry.ParentHandle, static_cast<quintptr>(position),
                             state | menu::kByPosition);
    } else {
        menu::enableMenuItem(entry.ParentHandle, static_cast<quintptr>(entry.Position), state);
    }
    entry.IsEnabled = Status;
}

void GXMenuBar::SetCaption(const QString& IdMenu, const QString& C) {
    const short number = GetLevel(IdMenu);
    if (!acts(number)) {
        return;
    }
    MenuEntry& entry = entries_[number];
    entry.Caption = C;
    if (isTrue(entry.IsPopUp)) {
        qint32 position = entry.Position;
        if (entry.ParentHandle == menuBarHandle_ && userFormMaximised()) {
            ++position;
        }
        // modifyMenu replaces the whole entry, so the popup already attached has to be passed in
        // again.
        const menu::Handle popup = menu::subMenu(entry.ParentHandle, position);
        menu::modifyMenu(entry.ParentHandle, static_cast<quintptr>(position),
                         menu::kByPosition | menu::kPopup, popup, C);
        return;
    }
    // The state is read and passed back, or the new caption would clear the check mark and the
    // graying. A negative result is taken as 0, since the cast to unsigned would turn it into a
    // mass of flags.
    const int state = menu::menuState(entry.ParentHandle, static_cast<quintptr>(entry.Position),
                                      menu::kByCommand);
    menu::modifyMenu(entry.ParentHandle, static_cast<quintptr>(entry.Position),
                     menu::kByCommand | static_cast<unsigned>(std::max(state, 0)),
                     static_cast<quintptr>(entry.Position), C);
}

void GXMenuBar::showPopup(const QString& IdMenu, double X, double y) {
    const menu::Handle popup = GetHandle(IdMenu);
    if (popup == 0) {
        return;
    }
    // 1500 twips at 15 per pixel give 100 pixels.
    const int x = roundHalfToEven(X / GxMetrics().twipsPerPixelX);
    const int top = roundHalfToEven(y / GxMetrics().twipsPerPixelY);
    const int result = menu::trackPopupMenu(popup, menu::kRightButton, x, top, targetWindow_);
    if (result == 0) {
        showMessage(QStringLiteral("Error in Popup ") + QStringLiteral(" %1").arg(result));
    }
}

void GXMenuBar::SaveStatus(const QString& Name) {
    if (Name.isEmpty()) {
        return;
    }
    qsizetype set = -1;
    for (qsizetype index = 0; index < statusSets_.size(); ++index) {
        if (statusSets_.at(index).Name == Name) {
            set = index;
            break;
        }
    }
    if (set < 0) {
        if (statusSets_.size() + 1 >= statusCapacity_) {
            statusCapacity_ += kStatusSetGrowth;
        }
        statusSets_.append(MenuStatusSet{});
        set = statusSets_.size() - 1;
    }
    // Widens each set to the longest menu saved so far, so that one range of indexes fits them
    // all; entry n of the menu lies at n − 1.
    largestItemCount_ = std::max<int>(largestItemCount_, itemCount_);
    for (MenuStatusSet& each : statusSets_) {
        each.Items.resize(largestItemCount_);
    }
    // Taken after the append, which may move the sets in memory.
    MenuStatusSet& target = statusSets_[set];
    for (short number = 1; number <= itemCount_; ++number) {
        const MenuEntry& entry = entries_.at(number);
        target.Items[number - 1] = MenuStatusItem{entry.GXId,      entry.Caption,   entry.IsEnabled,
                                                  entry.IsChecked, entry.IsVisible, entry.IsSep};
    }
    target.Name = Name;
}

void GXMenuBar::LoadStatus(const QString& Name) {
    if (userFormMaximised() || Name.isEmpty()) {
        return;
    }
    const MenuStatusSet* set = nullptr;
    for (const MenuStatusSet& each : statusSets_) {
        if (each.Name == Name) {
            set = &each;
            break;
        }
    }
    if (set == nullptr) {
        return;
    }
    const MenuStatusSet saved = *set;
    for (short number = 1; number <= itemCount_; ++number) {
        const MenuStatusItem item =
            number - 1 < saved.Items.size() ? saved.Items.at(number - 1) : MenuStatusItem{};
        MenuEntry& entry = entries_[number];
        // Entries are matched by number and id, so the menu must be built in the same order as
        // when it was saved. A mismatch skips that entry alone.
        if (item.GXId != entry.GXId) {
            showMessage(QStringLiteral("Menu Bar exception: No matching data"));
            continue;
        }
        // These three change the native menu through the id; IsVisible and IsSep are just
        // recorded.
        SetCaption(item.GXId, item.Caption);
        Check(item.GXId, item.IsChecked);
        Enable(item.GXId, item.IsEnabled);
        entries_[number].IsVisible = item.IsVisible;
        entries_[number].IsSep = item.IsSep;
    }
}

}  // namespace nuvrel
