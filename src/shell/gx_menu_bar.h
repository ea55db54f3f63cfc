#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "shell/menu_functions.h"

namespace nuvrel {

class ProgramFrame;

// One entry of the menu bar object's table; flags are -1 for true, 0 for false.
struct MenuEntry {
    short State = 0;  // 0 free, 2 created
    QString Caption;
    QString GXId;
    short IsEnabled = 0;
    short IsChecked = 0;
    short IsVisible = 0;
    short IsSep = 0;
    short IsPopUp = 0;
    qint32 Position = 0;
    menu::Handle PopupHandle = 0;
    menu::Handle ParentHandle = 0;
    short ControlIndex = -1;
};

struct MenuStatusItem {
    QString GXId;
    QString Caption;
    short IsEnabled = 0;
    short IsChecked = 0;
    short IsVisible = 0;
    short IsSep = 0;
};

struct MenuStatusSet {
    QString Name;
    QList<MenuStatusItem> Items;
};

// Builds the active document window's menu definition into the main window's menu bar, ties
// each item to an element of the frame's item pool and keeps each window's menu state.
class GXMenuBar {
public:
    static constexpr short kCreated = 2;
    static constexpr short kTrue = -1;

    GXMenuBar();
    ~GXMenuBar();
    GXMenuBar(const GXMenuBar&) = delete;
    GXMenuBar& operator=(const GXMenuBar&) = delete;

    short ItemCount() const { return itemCount_; }
    void setItemCount(short count);
    void SetCount(short count);
    short ItemTotal() const { return itemTotal_; }
    void setItemTotal(short count);
    ProgramFrame* TargetForm() const;
    void setTargetForm(ProgramFrame* form);

    QPointer<QWidget> UserForm;
    QPointer<QWidget> EventsForm;
    QString CurrentForm;

    void setCaption(const QString& IdMenu, const QString& C) { SetCaption(IdMenu, C); }
    void setChecked(const QString& IdMenu, short C) { Check(IdMenu, C); }
    void setEnabled(const QString& IdMenu, short C) { Enable(IdMenu, C); }

    void AddMnu(short Level, short GXIndex, const QString& Caption, const QString& GXId,
                short& IsPopUp, short IsVisible, short IsEnabled, short IsChecked, short IsSep,
                const QString& SKey);
    void DelMnu(short Level, qint32 First);
    void ClearMenu(bool Rfr);
    void ClearOptions();
    void LastMenu(qint32& FIndex, qint32& LIndex);
    void Refresh();
    short GetLevel(const QString& GXId) const;
    short Level(short Pid) const;
    QString GXMnuId(short Pid) const;
    menu::Handle GetHandle(const QString& GXId) const;
    void Check(const QString& IdMenu, short Status);
    void Enable(const QString& IdMenu, short Status);
    void SetCaption(const QString& IdMenu, const QString& C);
    void showPopup(const QString& IdMenu, double X, double y);
    void SaveStatus(const QString& Name);
    void LoadStatus(const QString& Name);

    // The entry numbered number (0 to ItemCount), for inspection.
    const MenuEntry& entry(short number) const { return entries_.at(number); }
    short nextPoolIndex() const { return nextPoolIndex_; }
    bool targetSet() const { return targetSet_; }
    const QList<MenuStatusSet>& savedStates() const { return statusSets_; }

private:
    bool userFormMaximised() const;
    bool acts(short number) const;
    bool createPopup(MenuEntry& entry, short Level, unsigned flags, qint32 FIndex, qint32 LIndex);
    bool createItem(MenuEntry& entry, short Level, unsigned flags);
    void resizeTable(short count);

    QList<MenuEntry> entries_;
    short itemTotal_ = 0;
    short nextPoolIndex_ = 0;
    short itemCount_ = 0;
    menu::Handle menuBarHandle_ = 0;
    menu::Handle poolMenuHandle_ = 0;
    ProgramFrame* targetForm_ = nullptr;
    // The target frame's window, null once that is gone: the frame is no QObject to follow.
    QPointer<QWidget> targetWindow_;
    bool targetSet_ = false;

    QList<MenuStatusSet> statusSets_;
    int statusCapacity_ = 0;
    int largestItemCount_ = 0;
};

using MenuBarRef = std::shared_ptr<GXMenuBar>;

// The program's menu bar object; none until first used.
MenuBarRef& programMenuBar();
// The program's menu bar object, created when there is none.
GXMenuBar& ensureProgramMenuBar();

}  // namespace nuvrel
