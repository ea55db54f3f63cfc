#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

#include "data/combo/list_control.h"

namespace nuvrel {

// What the combo loaders share: a list control, the items' keys and descriptions parallel to
// its items, and the translation between the control's selection and the key. The fill itself
// is the subclass's. Positions count from 0 unless said otherwise.
class GxDcLoader {
public:
    static constexpr short kMaxItems = 32767;
    static constexpr int kFirstRoom = 11;

    GxDcLoader() = default;
    GxDcLoader(GxDcLoader&&) = default;
    GxDcLoader& operator=(GxDcLoader&&) = default;
    virtual ~GxDcLoader() = default;

    virtual short FillControl() = 0;

    // position counts from 1; 0 appends. An item past the 32767th is refused with "Combo List
    // Full".
    void AddItem(const QVariant& key, const QString& caption, int position = 0);
    void Clear();
    // A key not in the list shows "Invalid Combo Key" and changes nothing.
    void RemoveItem(const QVariant& key);
    // The key at that position, or an empty value.
    QVariant GetIdx(qint32 ordinal) const;
    // The selected description.
    QString Text() const;
    void setText(const QString& text);
    // The selected key.
    QVariant Value() const;
    // Selects by key.
    void setValue(const QVariant& key) { SetIdx(key); }
    short Count() const { return count_; }
    // The key's description, or empty.
    QString GetText(const QVariant& key) const;
    // The description's key, or 0.
    QVariant GetValue(const QString& text) const;
    // By a position from 1: the description, or empty; the key, or an empty value past the count
    // within the arrays' room, or 0 beyond it.
    QString iText(qint32 position) const;
    QVariant iValue(qint32 position) const;
    // Positions of a description and of a key, or -1.
    short GetOrdText(const QString& text) const;
    short GetOrd(const QVariant& key) const;
    short SetIdx(const QVariant& key);
    // True while SetIdx changes the control's selection, so that its handlers can tell.
    bool InSet() const { return inSet_; }

    // The loader owns the stand-ins it is given; the kind is the control's.
    void setSourceControl(std::unique_ptr<ListControl> control);
    // For kind 4: the control whose Text and Value show the selection.
    void setSecondaryControl(std::unique_ptr<ListControl> control);
    void setSorted(bool sorted) { sorted_ = sorted; }
    void setSourceTbl(const QString& table) { sourceTable_ = table; }

    short controlKind() const { return kind_; }

    // The control's own operations, by its kind.
    void GXDCRemoveAll();
    void GXDCAddItem(const QString& keyText, const QString& fieldValue,
                     std::optional<int> position = {});
    void GXDCRemoveItem(int item);
    QString GXDCGetText() const;
    void GXDCSetText(const QString& text);

protected:
    // While it lives, the items a fill appends are kept back and reach the control together
    // when it ends, however it ends: one insertion instead of thousands.
    class FillBatch {
    public:
        explicit FillBatch(GxDcLoader& loader) : loader_(loader) {}
        ~FillBatch() { loader_.flushFilled(); }
        FillBatch(const FillBatch&) = delete;
        FillBatch& operator=(const FillBatch&) = delete;

    private:
        GxDcLoader& loader_;
    };

    // Count 0, the arrays and the control emptied, lookups finding nothing.
    void startFill();
    // Adds a row read by a fill at the end: to the control (within a FillBatch), then to the
    // arrays.
    void appendFilled(const QVariant& key, const QString& description);
    bool full() const { return count_ >= kMaxItems; }

    bool sorted_ = false;
    QString sourceTable_;

private:
    bool hasControl() const { return source_ != nullptr && kind_ != control_kind::kNoControl; }
    QString itemText(const QString& keyText, const QString& fieldValue) const;
    void flushFilled();
    void recreateArrays();
    // The arrays grow by 10 whenever the count reaches their last entry.
    void makeRoomForItem();

    std::unique_ptr<ListControl> source_;
    std::unique_ptr<ListControl> secondary_;
    short kind_ = control_kind::kNone;
    QList<QVariant> keys_;
    QStringList texts_;
    QStringList pendingItems_;
    // The arrays' entries, of which the first count_ hold items.
    int room_ = kFirstRoom;
    short count_ = 0;
    bool empty_ = true;
    bool inSet_ = false;
};

}  // namespace nuvrel
