/*
 * Reads and writes registry values that are addressed by one text. ParseRegKey splits the text
 * into root, key path and value name; the public calls then open or create the key and move the
 * value through QueryRegValue or SetRegValue. Names and texts are converted to ANSI bytes on the
 * way in. The class holds no data between calls, which is why the free functions can share one
 * object.
 */
#include "runtime/gx_reg_acc.h"

#include <QtEndian>
#include <array>

#include "platform/ansi_text.h"
#include "platform/message_box.h"
#include "runtime/number_text.h"
#include "runtime/string_functions.h"

namespace nuvrel {

namespace {

constexpr quint32 kAllAccess = 0x3F;
// Takes the place of a registry result code when the read succeeds but yields no usable value.
constexpr qint32 kUnreadableType = -1;

struct RootPrefix {
    QLatin1String prefix;
    RegistryHandle root;
};

// Tried in this order; the first that begins the text wins.
constexpr std::array<RootPrefix, 4> kRootPrefixes = {{
    {QLatin1String("HKEY_CLASSES_ROOT\\"), registry_roots::kClassesRoot},
    {QLatin1String("HKEY_CURRENT_USER\\"), registry_roots::kCurrentUser},
    {QLatin1String("HKEY_LOCAL_MACHINE\\"), registry_roots::kLocalMachine},
    {QLatin1String("HKEY_USERS\\"), registry_roots::kUsers},
}};

}  // namespace

// "HKEY_CURRENT_USER\Software\App\Width" gives the current-user root, the path "Software\App" and
// the value name "Width". A text that ends in a backslash gives an empty value name.
GXRegAcc::RegKeyParts GXRegAcc::ParseRegKey(const QString& keyText) {
    const QString text = trimmedSpaces(keyText);
    for (const RootPrefix& candidate : kRootPrefixes) {
        // Only the prefix is compared in upper case; the path and value name keep the case they
        // were given in.
        if (text.left(candidate.prefix.size()).toUpper() != candidate.prefix) {
            continue;
        }
        const QString rest = text.mid(candidate.prefix.size());
        const qsizetype lastSeparator = rest.lastIndexOf(QLatin1Char('\\'));
        if (lastSeparator < 0) {
            // The root is known but there is no key path, as in "HKEY_USERS\X"; no other prefix
            // can match, so go on to the message.
            break;
        }
        return {candidate.root, rest.left(lastSeparator), rest.mid(lastSeparator + 1)};
    }
    showMessage(QStringLiteral("Invalid Registry Key"), MessageIcon::None, MessageButtons::Ok);
    return {};
}

qint32 GXRegAcc::QueryRegValue(RegistryHandle key, const QString& valueName, QString& value) {
    quint32 type = 0;
    QVariant read;
    const qint32 result = registryReadValue(key, toAnsi(valueName), type, read);
    if (result == registry_results::kSuccess && !read.isValid()) {
        value.clear();
        return kUnreadableType;
    }
    // A 32-bit value as its decimal digits.
    value = read.toString();
    return result;
}

qint32 GXRegAcc::SetRegValue(RegistryHandle key, const QString& valueName, const QVariant& value) {
    const QByteArray name = toAnsi(valueName);
    if (value.typeId() == QMetaType::QString) {
        // The stored size counts the terminating zero: "abc" is handed over as 4 bytes.
        const QByteArray text = toAnsi(value.toString()) + '\0';
        return registrySetValue(key, name, registry_types::kText, text.constData(),
                                static_cast<quint32>(text.size()));
    }
    std::array<char, 4> bytes{};
    // The byte order is fixed whatever the host uses: 258 becomes 02 01 00 00.
    qToLittleEndian(longValue(value), bytes.data());
    return registrySetValue(key, name, registry_types::kNumber, bytes.data(), bytes.size());
}

QString GXRegAcc::ReadRegKey(const QString& keyText) {
    const RegKeyParts parts = ParseRegKey(keyText);
    RegistryHandle handle = 0;
    QString value;
    if (registryOpenKey(parts.root, toAnsi(parts.keyPath), kAllAccess, handle) ==
        registry_results::kSuccess) {
        // Owns the handle from here and closes it at the end of the block.
        ScopedRegistryKey key(handle);
        QueryRegValue(key.handle(), parts.valueName, value);
    }
    return value;
}

qint32 GXRegAcc::WriteRegKey(const QString& keyText, const QVariant& value) {
    const RegKeyParts parts = ParseRegKey(keyText);
    RegistryHandle handle = 0;
    qint32 result = registryOpenKey(parts.root, toAnsi(parts.keyPath), kAllAccess, handle);
    if (result != registry_results::kSuccess) {
        // After a failed open the key is created, and handle then comes from this call. From here
        // on both ways are the same.
        result = CreateRegKeyNoCl(keyText, handle);
    }
    if (result == registry_results::kSuccess) {
        // Closed also when the value does not convert.
        ScopedRegistryKey key(handle);
        result = SetRegValue(key.handle(), parts.valueName, value);
    }
    return result;
}

// On success the key stays open and the caller must close it: WriteRegKey wraps the handle in a
// ScopedRegistryKey, CreateRegKey closes it directly.
qint32 GXRegAcc::CreateRegKeyNoCl(const QString& keyText, RegistryHandle& handle) {
    const RegKeyParts parts = ParseRegKey(keyText);
    return registryCreateKey(parts.root, toAnsi(parts.keyPath), kAllAccess, handle);
}

qint32 GXRegAcc::CreateRegKey(const QString& keyText) {
    RegistryHandle handle = 0;
    const qint32 result = CreateRegKeyNoCl(keyText, handle);
    // A failed creation leaves nothing to close; otherwise the result of the close is the answer.
    return result == registry_results::kSuccess ? registryCloseKey(handle) : result;
}

namespace {

GXRegAcc& sharedRegistryAccess() {
    // Built at the first call, so it does not depend on the order in which other static objects
    // are set up.
    static GXRegAcc access;
    return access;
}

}  // namespace

QString GxReadRegistry(const QString& keyText) {
    return sharedRegistryAccess().ReadRegKey(keyText);
}

qint32 GxWriteRegistry(const QString& keyText, const QVariant& value) {
    return sharedRegistryAccess().WriteRegKey(keyText, value);
}

}  // namespace nuvrel
