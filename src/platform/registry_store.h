#pragma once

#include <QByteArray>
#include <QVariant>
#include <QtGlobal>

namespace nuvrel {

// A typed key/value store that stands in for the system registry: one JSON file per root in
// utilnuvrel/registry/ of the user's configuration folder, shared by every running instance.
// Key paths and value names are ANSI bytes, "\" between the components of a path, and match
// without regard to case; a key keeps the spelling of its first creation.
//
// Under HKEY_LOCAL_MACHINE, SOFTWARE\ODBC\ODBC.INI\<data source> is the data source as
// unixODBC defines it (user's then system's odbc.ini): its attributes read as texts and
// cannot be written.

using RegistryHandle = quint32;  // opaque; 0 = none

namespace registry_roots {
inline constexpr RegistryHandle kClassesRoot = 0x80000000;
inline constexpr RegistryHandle kCurrentUser = 0x80000001;
inline constexpr RegistryHandle kLocalMachine = 0x80000002;
inline constexpr RegistryHandle kUsers = 0x80000003;
}  // namespace registry_roots

namespace registry_types {
inline constexpr quint32 kText = 1;
inline constexpr quint32 kNumber = 4;
}  // namespace registry_types

namespace registry_results {
inline constexpr qint32 kSuccess = 0;
inline constexpr qint32 kFileNotFound = 2;  // key or value missing
inline constexpr qint32 kAccessDenied = 5;  // a data-source key, or a store that cannot be written
inline constexpr qint32 kInvalidHandle = 6;
inline constexpr qint32 kInvalidParameter = 87;
inline constexpr qint32 kMoreData = 234;      // buffer too small; *size set to what is needed
inline constexpr qint32 kBadDatabase = 1009;  // the store's file is damaged: no write replaces it
}  // namespace registry_results

// parent is a root or a handle answered here; an empty path opens the parent itself. The
// access mask is accepted and not checked: the store has no permissions of its own.
qint32 registryOpenKey(RegistryHandle parent, const QByteArray& path, quint32 access,
                       RegistryHandle& opened);
// Creates the key and every missing key above it and opens it; an existing key is opened.
qint32 registryCreateKey(RegistryHandle parent, const QByteArray& path, quint32 access,
                         RegistryHandle& opened);
// data == nullptr asks only for type and size. For type 1 the data is the text's bytes plus a
// terminating NUL; for type 4 four little-endian bytes. Every query reads the store anew.
qint32 registryQueryValue(RegistryHandle key, const QByteArray& name, quint32* type, char* data,
                          quint32* size);
// Type 1 takes the bytes up to the first NUL; type 4 exactly four bytes; any other type is kept
// as raw bytes.
qint32 registrySetValue(RegistryHandle key, const QByteArray& name, quint32 type, const char* data,
                        quint32 size);
qint32 registryCloseKey(RegistryHandle key);

// Reads a value as the registry's callers do, its type and size first, then its data: a text
// (type 1) up to its first NUL as a QString, a 32-bit number (type 4) as a qint32; any other
// type, or a failed call, leaves value invalid. Answers the result of the last call.
qint32 registryReadValue(RegistryHandle key, const QByteArray& name, quint32& type,
                         QVariant& value);

// An opened key closed when the owner leaves its scope, unless closed before.
class ScopedRegistryKey {
public:
    explicit ScopedRegistryKey(RegistryHandle handle) : handle_(handle) {}
    ~ScopedRegistryKey() { close(); }
    ScopedRegistryKey(const ScopedRegistryKey&) = delete;
    ScopedRegistryKey& operator=(const ScopedRegistryKey&) = delete;

    RegistryHandle handle() const { return handle_; }
    // The result of closing; kSuccess when already closed.
    qint32 close();

private:
    RegistryHandle handle_;
};

}  // namespace nuvrel
