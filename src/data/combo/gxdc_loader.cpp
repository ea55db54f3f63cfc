/*
 * Keeps a list control in step with two parallel lists, keys and descriptions, and translates
 * between its selection and a key. A fill begins with startFill and adds rows through
 * appendFilled, whose control items wait in a queue until the FillBatch ends; AddItem and
 * RemoveItem change control and lists at once. Lookups walk the first count_ entries and answer
 * the first match. The control's kind decides whether the selection is read from a list index, the
 * control's text or the secondary control's text.
 */
#include "data/combo/gxdc_loader.h"

#include "platform/message_box.h"
#include "runtime/string_functions.h"

namespace nuvrel {

namespace {

bool isText(const QVariant& value) {
    return value.typeId() == QMetaType::QString;
}

// Text is ruled out first because a string such as "12" may convert to double too. A text key "12"
// therefore meets the number 12 in sameKey's text comparison and matches, while "012" does not.
bool isNumber(const QVariant& value) {
    return value.isValid() && !isText(value) && value.canConvert<double>();
}

// Numbers compare as numbers, anything else by its text.
bool sameKey(const QVariant& stored, const QVariant& wanted) {
    if (isNumber(stored) && isNumber(wanted)) {
        return stored.toDouble() == wanted.toDouble();
    }
    // Comparing validity as well keeps an empty value from matching an empty string, since both
    // have the text "".
    return stored.isValid() == wanted.isValid() && stored.toString() == wanted.toString();
}

bool kindShowsKey(short kind) {
    return kind == control_kind::kPairedList || kind == control_kind::kTextList;
}

// A text key without its trailing blanks; other keys as they are.
QVariant trimmedKey(const QVariant& key) {
    return isText(key) ? QVariant(trimmedRight(key.toString())) : key;
}

}  // namespace

// The loader takes ownership, and the kind is read just this once. Items already in the lists are
// not copied into the new control.
void GxDcLoader::setSourceControl(std::unique_ptr<ListControl> control) {
    source_ = std::move(control);
    kind_ = source_ ? source_->kind() : control_kind::kNone;
}

void GxDcLoader::setSecondaryControl(std::unique_ptr<ListControl> control) {
    secondary_ = std::move(control);
}

void GxDcLoader::recreateArrays() {
    keys_.clear();
    texts_.clear();
    room_ = kFirstRoom;
}

void GxDcLoader::makeRoomForItem() {
    // room_ is only a number, as the lists grow by themselves; iValue uses it to choose its
    // answer. It starts at 11, so the eleventh item, added at count 10, raises it to 21.
    if (count_ >= room_ - 1) {
        room_ += 10;
    }
}

void GxDcLoader::startFill() {
    empty_ = true;
    count_ = 0;
    recreateArrays();
    GXDCRemoveAll();
}

// Does not test for a full list: the filling loop must ask full() before each row, as count_ is a
// short.
void GxDcLoader::appendFilled(const QVariant& key, const QString& description) {
    if (hasControl()) {
        pendingItems_.append(kindShowsKey(kind_) ? itemText(key.toString(), description)
                                                 : description);
    }
    makeRoomForItem();
    keys_.append(trimmedKey(key));
    texts_.append(description);
    ++count_;
    empty_ = false;
}

void GxDcLoader::AddItem(const QVariant& key, const QString& caption, int position) {
    if (full()) {
        // The count is 16-bit: one more would wrap it and lose every item.
        showMessage(QStringLiteral("Combo List Full"), MessageIcon::None, MessageButtons::Ok);
        return;
    }
    makeRoomForItem();
    const QVariant stored = trimmedKey(key);
    if (position > 0) {
        // A position past the end appends: stored there, the item would lie beyond the count,
        // out of every lookup's reach, with an empty entry in its place, and the control takes
        // no item past its last one.
        const int at = std::min<int>(position - 1, count_);
        // Position 1 becomes index 0; position 50 in a list of three becomes index 3, the end. The
        // same index goes to the control and both lists, which keeps them parallel.
        GXDCAddItem(stored.toString(), caption, at);
        keys_.insert(at, stored);
        texts_.insert(at, caption);
    } else {
        GXDCAddItem(stored.toString(), caption);
        keys_.append(stored);
        texts_.append(caption);
    }
    ++count_;
    empty_ = false;
}

void GxDcLoader::Clear() {
    startFill();
}

void GxDcLoader::RemoveItem(const QVariant& key) {
    // With duplicate keys only the first item is removed.
    const short position = GetOrd(key);
    if (position == -1 || position >= count_) {
        showMessage(QStringLiteral("Invalid Combo Key"), MessageIcon::None, MessageButtons::Ok);
        return;
    }
    GXDCRemoveItem(position);
    keys_.removeAt(position);
    texts_.removeAt(position);
    // empty_ stays false when the last item goes; the count of 0 is then what makes lookups find
    // nothing.
    --count_;
}

QVariant GxDcLoader::GetIdx(qint32 ordinal) const {
    if (empty_ || ordinal < 0 || ordinal >= count_) {
        return {};
    }
    return keys_.at(ordinal);
}

QString GxDcLoader::Text() const {
    return GXDCGetText();
}

void GxDcLoader::setText(const QString& text) {
    GXDCSetText(text);
}

// Kinds that show text look the key up by description, so of two equal descriptions the first
// one's key is answered, and 0 when none matches. Other kinds use the list index, where a negative
// one gives an empty value.
QVariant GxDcLoader::Value() const {
    switch (kind_) {
        case control_kind::kPairedList:
            return secondary_ ? GetValue(secondary_->text()) : QVariant(0);
        case control_kind::kTextList:
            return GetValue(source_->text());
        default:
            return source_ ? GetIdx(source_->listIndex()) : QVariant();
    }
}

QString GxDcLoader::GetText(const QVariant& key) const {
    const short position = GetOrd(key);
    return position == -1 ? QString() : texts_.at(position);
}

// A missing description and a stored key 0 both answer 0; GetOrdText tells them apart with -1.
QVariant GxDcLoader::GetValue(const QString& text) const {
    const short position = GetOrdText(text);
    return position == -1 ? QVariant(0) : keys_.at(position);
}

QString GxDcLoader::iText(qint32 position) const {
    return position >= 1 && position <= count_ ? texts_.at(position - 1) : QString();
}

// With 10 items and room for 11, position 10 gives the last key, 11 an empty value and 12 gives 0.
QVariant GxDcLoader::iValue(qint32 position) const {
    if (position >= 1 && position <= count_) {
        return keys_.at(position - 1);
    }
    // Entries past the count hold nothing, not even what a removed item left there.
    return position >= 1 && position <= room_ ? QVariant() : QVariant(0);
}

// Trailing blanks are ignored on both sides, but letter case counts. The short index cannot
// overflow, because it stops at count_, which is at most 32767.
short GxDcLoader::GetOrdText(const QString& text) const {
    if (empty_) {
        return -1;
    }
    const QString wanted = trimmedRight(text);
    for (short i = 0; i < count_; ++i) {
        if (trimmedRight(texts_.at(i)) == wanted) {
            return i;
        }
    }
    return -1;
}

short GxDcLoader::GetOrd(const QVariant& key) const {
    if (empty_) {
        return -1;
    }
    // Stored keys were trimmed when added, so the wanted key needs the same trimming to match.
    const QVariant wanted = trimmedKey(key);
    for (short i = 0; i < count_; ++i) {
        if (sameKey(keys_.at(i), wanted)) {
            return i;
        }
    }
    return -1;
}

short GxDcLoader::SetIdx(const QVariant& key) {
    // Raised before the control is touched, so that handlers running during the change see InSet()
    // as true.
    inSet_ = true;
    const short position = GetOrd(key);
    const bool found = position != -1;
    switch (kind_) {
        case control_kind::kValueList:
            source_->setValue(found ? QVariant(source_->listEntry(position)) : QVariant());
            break;
        case control_kind::kPairedList:
            if (secondary_) {
                secondary_->setValue(found ? QVariant(texts_.at(position)) : QVariant());
            }
            break;
        case control_kind::kTextList:
            source_->setValue(found ? texts_.at(position) : QString());
            break;
        default:
            if (source_) {
                // An unknown key passes -1 here, just as the other kinds are given an empty value
                // or text. The method's answer is 0 either way.
                source_->setListIndex(position);
            }
            break;
    }
    inSet_ = false;
    return 0;
}

void GxDcLoader::GXDCRemoveAll() {
    if (hasControl()) {
        source_->removeAll();
    }
}

QString GxDcLoader::itemText(const QString& keyText, const QString& fieldValue) const {
    // Key 7 with description "Red" becomes "7;Red" in the kinds that show keys, and "Red" in the
    // others.
    return kindShowsKey(kind_) ? keyText + QLatin1Char(';') + fieldValue : fieldValue;
}

// Runs in FillBatch's destructor, also while an exception unwinds, so rows read before an error
// still reach the control and match the lists. An exception leaving this method there would end
// the program.
void GxDcLoader::flushFilled() {
    if (!pendingItems_.isEmpty() && source_) {
        source_->addItems(pendingItems_);
    }
    pendingItems_.clear();
}

void GxDcLoader::GXDCAddItem(const QString& keyText, const QString& fieldValue,
                             std::optional<int> position) {
    if (hasControl()) {
        source_->addItem(itemText(keyText, fieldValue), position);
    }
}

void GxDcLoader::GXDCRemoveItem(int item) {
    if (source_) {
        source_->removeItem(item);
    }
}

QString GxDcLoader::GXDCGetText() const {
    if (!hasControl()) {
        return {};
    }
    switch (kind_) {
        case control_kind::kPairedList:
            return secondary_ ? secondary_->text() : QString();
        case control_kind::kTextList:
            return source_->text();
        default: {
            const int index = source_->listIndex();
            return index < 0 ? QString() : source_->listEntry(index);
        }
    }
}

void GxDcLoader::GXDCSetText(const QString& text) {
    if (!hasControl()) {
        return;
    }
    if (kindShowsKey(kind_)) {
        ListControl* shown = kind_ == control_kind::kPairedList ? secondary_.get() : source_.get();
        if (shown == nullptr) {
            return;
        }
        // The old text must be looked up before the control gets the new one; afterwards the
        // search would look for the new description.
        const short position = GetOrdText(shown->text());
        if (position != -1) {
            texts_[position] = text;
        }
        shown->setText(text);
        return;
    }
    // Only the description changes, in the list and the control; the key stays. Without a
    // selection nothing happens.
    const int index = source_->listIndex();
    if (index >= 0 && index < count_) {
        texts_[index] = text;
        source_->setListEntry(index, text);
    }
}

}  // namespace nuvrel
