#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// A program-wide store of values under text keys, from StoreOpen until StoreClose. Keys match
// without regard to case, as the collections the suite's programs were written with do. None of
// these ever fails visibly: without a store they do nothing.

// Creates a new, empty store; an existing one is dropped.
void StoreOpen();
void StoreClose();
// Replaces the key's value, or adds it.
void StorePut(const QString& key, const QVariant& value);
// The key's value into variable; a missing key (or no store) leaves it as it was.
void StoreGet(const QString& key, QVariant& variable);
void StoreRemove(const QString& key);

}  // namespace nuvrel
