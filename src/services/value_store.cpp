/*
 * Keeps one process-wide hash behind free functions, each of which reaches it through store() and
 * folds its key first.
 */
#include "services/value_store.h"

#include <QHash>
#include <optional>

namespace nuvrel {

namespace {

using ValueStore = QHash<QString, QVariant>;

// The optional tells a closed store from an open but empty one; the function static is built at
// first use.
std::optional<ValueStore>& store() {
    static std::optional<ValueStore> values;
    return values;
}

// "Total" and "TOTAL" fold to one key, so a lookup that skipped this step could miss what StorePut
// stored.
QString keyOf(const QString& key) {
    return key.toCaseFolded();
}

}  // namespace

void StoreOpen() {
    store().emplace();
}

void StoreClose() {
    store().reset();
}

void StorePut(const QString& key, const QVariant& value) {
    if (store()) {
        store()->insert(keyOf(key), value);
    }
}

void StoreGet(const QString& key, QVariant& variable) {
    if (!store()) {
        return;
    }
    const auto found = store()->constFind(keyOf(key));
    if (found != store()->cend()) {
        variable = *found;
    }
}

void StoreRemove(const QString& key) {
    if (store()) {
        store()->remove(keyOf(key));
    }
}

}  // namespace nuvrel
