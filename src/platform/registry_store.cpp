/*
 * Answers registry calls in the Windows manner from one JSON file per root in the user's
 * configuration folder, with ODBC data sources answered by unixODBC. Opening or creating a key
 * turns a parent handle and a path into a KeyLocation kept in the process-wide OpenKeys; later
 * calls look the handle up there and then go to unixODBC or to the root's file. File contents are
 * not cached: reads parse the file anew, and writes pass through changeRoot(), which locks, reads,
 * changes and replaces it.
 */
#include "platform/registry_store.h"

#include <odbcinst.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QMap>
#include <QMutex>
#include <QStringList>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "platform/ansi_text.h"
#include "platform/durable_files.h"
#include "platform/program_environment.h"

namespace nuvrel {

namespace {

using namespace registry_results;
using registry_roots::kClassesRoot;
using registry_roots::kLocalMachine;
using registry_roots::kUsers;

// Long enough for a writer that waits behind a few others; a writer that crashed holding the
// lock leaves a file that QLockFile recognises as stale.
constexpr int kLockWaitMilliseconds = 10000;

// ---------------------------------------------------------------------------------------------
// Where a key is: process-local handles name a root and a path.

struct KeyLocation {
    RegistryHandle root = 0;
    QStringList path;  // the components, spelled as the store first spelled them
};

// Counts on the root handles being consecutive, from kClassesRoot up to kUsers.
bool isRoot(RegistryHandle handle) {
    return handle >= kClassesRoot && handle <= kUsers;
}

QString rootName(RegistryHandle root) {
    switch (root) {
        case registry_roots::kClassesRoot:
            return QStringLiteral("HKEY_CLASSES_ROOT");
        case registry_roots::kCurrentUser:
            return QStringLiteral("HKEY_CURRENT_USER");
        case registry_roots::kLocalMachine:
            return QStringLiteral("HKEY_LOCAL_MACHINE");
        default:
            return QStringLiteral("HKEY_USERS");
    }
}

// Empty parts are dropped, so "\Software\\Firm\" and "Software\Firm" give the same two components,
// and an empty path gives none, which means the parent itself.
QStringList pathComponents(QStringView path) {
    return path.toString().split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

// The form under which RootKeys files its keys: "Software\Firm" and "SOFTWARE\FIRM" both become
// "software\firm".
QString foldedPath(const QStringList& path) {
    return path.join(QLatin1Char('\\')).toCaseFolded();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The table of open keys, shared by all threads under one mutex. An entry is only a location: no
// file stays open behind a handle, and closing it just forgets the entry.
class OpenKeys {
public:
    RegistryHandle add(KeyLocation location) {
        QMutexLocker locker(&mutex_);
        // The counter can wrap around, so it passes over 0, which stands for no key, over the
        // roots' own handles and over those still open.
        do {
            ++last_;
        } while (last_ == 0 || isRoot(last_) || keys_.contains(last_));
        keys_.insert(last_, std::move(location));
        return last_;
    }

    std::optional<KeyLocation> find(RegistryHandle handle) const {
        // Roots count as open without an entry in the table; their path is empty.
        if (isRoot(handle)) {
            return KeyLocation{handle, {}};
        }
        QMutexLocker locker(&mutex_);
        const auto found = keys_.constFind(handle);
        if (found == keys_.cend()) {
            return std::nullopt;
        }
        // Answers a copy, which stays valid after the mutex is released even if another thread
        // closes the handle.
        return *found;
    }

    bool remove(RegistryHandle handle) {
        QMutexLocker locker(&mutex_);
        return keys_.remove(handle) > 0;
    }

private:
    mutable QMutex mutex_;
    QHash<RegistryHandle, KeyLocation> keys_;
    RegistryHandle last_ = 0;
};

OpenKeys& openKeys() {
    static OpenKeys keys;
    return keys;
}

// ---------------------------------------------------------------------------------------------
// One root's keys as its file holds them:
//   { "Software\\Firm": { "Name": { "type": 1, "text": "..." },
//                         "Count": { "type": 4, "number": 7 },
//                         "Other": { "type": 3, "hex": "00ff" } } }

struct StoredValue {
    QString name;
    quint32 type = 0;
    QByteArray data;  // as a query answers it
};

struct StoredKey {
    QString path;
    QList<StoredValue> values;

    // The pointer goes into the list and holds only until the list changes.
    const StoredValue* findValue(const QString& name) const {
        for (const StoredValue& value : values) {
            if (sameName(value.name, name)) {
                return &value;
            }
        }
        return nullptr;
    }

    // A value already there keeps the spelling of its name.
    void setValue(const StoredValue& value) {
        for (StoredValue& stored : values) {
            if (sameName(stored.name, value.name)) {
                stored.type = value.type;
                stored.data = value.data;
                return;
            }
        }
        values.append(value);
    }
};

const QLatin1String kTypeField("type");
const QLatin1String kTextField("text");
const QLatin1String kNumberField("number");
const QLatin1String kHexField("hex");

// Keeps the text up to its first NUL and ends it with exactly one: "ab\0cd" becomes "ab\0", and no
// bytes become a single NUL. Text data is therefore at least one byte long, which valueToJson()
// relies on.
QByteArray textData(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    return (end < 0 ? bytes : bytes.left(end)) + '\0';
}

QByteArray numberData(quint32 number) {
    QByteArray data(sizeof number, '\0');
    // The byte order is fixed whatever the host's is: 7 is kept as 07 00 00 00.
    qToLittleEndian(number, data.data());
    return data;
}

QJsonObject valueToJson(const StoredValue& value) {
    QJsonObject json;
    json.insert(kTypeField, static_cast<qint64>(value.type));
    switch (value.type) {
        case registry_types::kText:
            // The closing NUL is left out of the file; valueFromJson() puts it back.
            json.insert(kTextField, fromAnsi(value.data.left(value.data.size() - 1)));
            break;
        case registry_types::kNumber:
            // Reads four bytes unchecked, so number data must have that size; dataToStore() and
            // numberData() see to it.
            json.insert(kNumberField,
                        static_cast<qint64>(qFromLittleEndian<quint32>(value.data.constData())));
            break;
        // Other types are kept as plain bytes together with their type number, so they come back
        // as they were set.
        default:
            json.insert(kHexField, QString::fromLatin1(value.data.toHex()));
            break;
    }
    return json;
}

// A whole number from lowest up to the largest 32-bit one; a hand-edited 32-bit value may be
// written signed.
std::optional<quint32> wholeNumber(const QJsonValue& json, double lowest) {
    const double number = json.toDouble(std::nan(""));
    // Anything but a number arrives as NaN, for which both comparisons are false; written the
    // other way round, without the negation, the test would let it through.
    if (!(number >= lowest && number <= std::numeric_limits<quint32>::max()) ||
        number != std::floor(number)) {
        return std::nullopt;
    }
    // Goes through a signed 64-bit number because converting a negative double straight to
    // unsigned is undefined. So -1 becomes 4294967295.
    return static_cast<quint32>(static_cast<qint64>(number));
}

// Answers nothing when the type or the field that belongs to it is missing or of the wrong kind;
// RootKeys::read() then refuses the whole file.
std::optional<StoredValue> valueFromJson(const QString& name, const QJsonValue& json) {
    const QJsonObject object = json.toObject();
    const std::optional<quint32> type = wholeNumber(object.value(kTypeField), 0);
    if (!type) {
        return std::nullopt;
    }
    StoredValue value{name, *type, {}};
    if (*type == registry_types::kText) {
        const QJsonValue text = object.value(kTextField);
        if (!text.isString()) {
            return std::nullopt;
        }
        value.data = toAnsi(text.toString()) + '\0';
    } else if (*type == registry_types::kNumber) {
        const std::optional<quint32> number =
            wholeNumber(object.value(kNumberField), std::numeric_limits<qint32>::min());
        if (!number) {
            return std::nullopt;
        }
        value.data = numberData(*number);
    } else {
        const QJsonValue hex = object.value(kHexField);
        if (!hex.isString()) {
            return std::nullopt;
        }
        value.data = QByteArray::fromHex(hex.toString().toLatin1());
    }
    return value;
}

// All keys of one root in memory. The root's own key is there from the start, and add() creates
// parents along with a key, so a key never stands without the ones above it.
class RootKeys {
public:
    RootKeys() { keys_.insert(QString(), StoredKey()); }

    // Nothing when the file is damaged; a missing file holds the root's own key only.
    static std::optional<RootKeys> read(const QString& file) {
        RootKeys keys;
        QFile stored(file);
        if (!stored.exists()) {
            return keys;
        }
        // A file that exists but cannot be read must not pass for an empty one, or the next write
        // would replace its keys.
        if (!stored.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(stored.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            return std::nullopt;
        }
        const QJsonObject root = document.object();
        for (auto key = root.begin(); key != root.end(); ++key) {
            const QStringList path = pathComponents(key.key());
            // Adding first means that find() cannot answer null here. Two entries that differ only
            // in case end up as one key, with the spelling of the first.
            keys.add(path);
            StoredKey* target = keys.find(path);
            const QJsonObject values = key.value().toObject();
            for (auto value = values.begin(); value != values.end(); ++value) {
                const std::optional<StoredValue> parsed = valueFromJson(value.key(), value.value());
                if (!parsed) {
                    return std::nullopt;
                }
                target->setValue(*parsed);
            }
        }
        return keys;
    }

    QByteArray toJson() const {
        QJsonObject root;
        for (const StoredKey& key : keys_) {
            // The root's own key is written only when it holds values, since it exists anyway. Any
            // other key is written even when empty, because a key without values still has to be
            // found later.
            if (key.path.isEmpty() && key.values.isEmpty()) {
                continue;
            }
            QJsonObject values;
            for (const StoredValue& value : key.values) {
                values.insert(value.name, valueToJson(value));
            }
            root.insert(key.path, values);
        }
        return QJsonDocument(root).toJson(QJsonDocument::Indented);
    }

    const StoredKey* find(const QStringList& path) const {
        const auto found = keys_.constFind(foldedPath(path));
        return found == keys_.cend() ? nullptr : &*found;
    }
    StoredKey* find(const QStringList& path) {
        const auto found = keys_.find(foldedPath(path));
        return found == keys_.end() ? nullptr : &*found;
    }

    // Adds the key and the missing keys above it; answers whether any was missing.
    bool add(const QStringList& path) {
        bool added = false;
        QString spelled;
        // Walks down one level at a time: for "Software\Firm" it looks up "software" and then
        // "software\firm".
        for (qsizetype depth = 1; depth <= path.size(); ++depth) {
            const QString folded = foldedPath(path.first(depth));
            auto key = keys_.find(folded);
            if (key == keys_.end()) {
                const QString& name = path[depth - 1];
                StoredKey created{spelled.isEmpty() ? name : spelled + QLatin1Char('\\') + name,
                                  {}};
                key = keys_.insert(folded, std::move(created));
                added = true;
            }
            // The next level builds on the stored spelling: with "Software" present, adding
            // "SOFTWARE\Firm" creates "Software\Firm".
            spelled = key->path;
        }
        return added;
    }

private:
    QMap<QString, StoredKey> keys_;  // by folded path; the root's own key is ""
};

// ---------------------------------------------------------------------------------------------
// The files: read on every call, since other instances write them.

QString storeFile(RegistryHandle root) {
    const QString user = ConfigFolders::ofHost().user;
    // An empty answer means there is no place for a store: readRoot() then reads no keys and
    // changeRoot() refuses.
    if (user.isEmpty()) {
        return {};
    }
    return QDir::cleanPath(user) + QStringLiteral("/utilnuvrel/registry/") + rootName(root) +
           QStringLiteral(".json");
}

// A damaged store reads as empty; only writers refuse it.
RootKeys readRoot(RegistryHandle root) {
    const QString file = storeFile(root);
    return file.isEmpty() ? RootKeys() : RootKeys::read(file).value_or(RootKeys());
}

bool writeRoot(const QString& file, const RootKeys& keys) {
    // Readers see the old file or the new one, never one half written.
    QTemporaryFile temporary(file + QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        return false;
    }
    const QByteArray json = keys.toJson();
    // Writing goes through a buffer, so a full disk may show only at the flush.
    if (temporary.write(json) != json.size() || !temporary.flush()) {
        return false;
    }
    temporary.close();
    if (!replaceFileDurably(temporary.fileName(), file).isEmpty()) {
        return false;
    }
    // Until here each early return leaves the temporary file to be deleted by its own destructor.
    // After the replacement its name has nothing left to remove.
    temporary.setAutoRemove(false);
    return true;
}

// QLockFile keeps out the other processes; this keeps out the other threads of this one.
QMutex& writersOfThisProcess() {
    static QMutex mutex;
    return mutex;
}

// Runs change on the root's keys as the file holds them under the writers' lock, and replaces
// the file when the change answers success and says it changed something.
using StoreChange = std::function<qint32(RootKeys& keys, bool& changed)>;

// The thread mutex is taken first, then the lock file, and the store is read only under both, so a
// change builds on the latest contents and no other writer's update is lost. The mutex is not
// recursive: a change that called changeRoot() itself would block for good.
qint32 changeRoot(RegistryHandle root, const StoreChange& change) {
    QMutexLocker processLock(&writersOfThisProcess());
    const QString file = storeFile(root);
    // The folder has to exist before the lock, whose file lies in it.
    if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).absolutePath())) {
        return kAccessDenied;
    }
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMilliseconds)) {
        return kAccessDenied;
    }
    std::optional<RootKeys> keys = RootKeys::read(file);
    // Writing over a damaged file would drop whatever it still holds, so it stays as it is.
    if (!keys) {
        return kBadDatabase;
    }
    bool changed = false;
    const qint32 result = change(*keys, changed);
    if (result != kSuccess || !changed) {
        return result;
    }
    return writeRoot(file, *keys) ? kSuccess : kAccessDenied;
}

// ---------------------------------------------------------------------------------------------
// HKEY_LOCAL_MACHINE\SOFTWARE\ODBC\ODBC.INI\<data source>, answered by unixODBC.

enum class OdbcArea { None, DataSourceList, DataSource, BelowDataSource };

struct OdbcPlace {
    OdbcArea area = OdbcArea::None;
    QString dataSource;
};

OdbcPlace odbcPlace(const KeyLocation& location) {
    // Written in folded form, because each component is folded before it is compared.
    static const QStringList kDataSourceList = {QStringLiteral("software"), QStringLiteral("odbc"),
                                                QStringLiteral("odbc.ini")};
    const QStringList& path = location.path;
    if (location.root != kLocalMachine || path.size() < kDataSourceList.size()) {
        return {};
    }
    for (qsizetype i = 0; i < kDataSourceList.size(); ++i) {
        if (path[i].toCaseFolded() != kDataSourceList[i]) {
            return {};
        }
    }
    // Three components are the list itself and a fourth names a data source:
    // "Software\ODBC\ODBC.INI\Sales" has 4 - 3 = 1 left over and gives "Sales".
    switch (path.size() - kDataSourceList.size()) {
        case 0:
            return {OdbcArea::DataSourceList, {}};
        case 1:
            return {OdbcArea::DataSource, path.back()};
        default:
            return {OdbcArea::BelowDataSource, {}};
    }
}

const char* const kOdbcIni = "odbc.ini";
// unixODBC's longest section or entry name, and its longest value.
constexpr int kLongestIniName = 1000;
constexpr int kValueRoom = 4096;

// The data sources (section == nullptr) or a data source's attribute names.
QStringList odbcNames(const char* section) {
    // The buffer doubles from 16 KiB up to 1 MiB until the answer surely fits.
    for (int room = 16 * 1024; room <= 1024 * 1024; room *= 2) {
        QByteArray buffer(room, '\0');
        const int length =
            SQLGetPrivateProfileString(section, nullptr, "", buffer.data(), room, kOdbcIni);
        if (length < 0) {
            return {};
        }
        // A name that did not fit is left out whole: with that much room left, none was.
        if (length < room - kLongestIniName - 1) {
            // The names come one after another with NULs between them, so the length must be given
            // for the text not to end at the first.
            return fromAnsi(QByteArrayView(buffer.constData(), length))
                .split(QLatin1Char('\0'), Qt::SkipEmptyParts);
        }
    }
    // A list too long even for the largest buffer reads as empty.
    return {};
}

bool containsName(const QStringList& names, const QString& name) {
    return std::any_of(names.cbegin(), names.cend(),
                       [&name](const QString& listed) { return sameName(listed, name); });
}

bool odbcKeyExists(const OdbcPlace& place) {
    switch (place.area) {
        case OdbcArea::DataSourceList:
            // The list can be opened even when no data source is defined.
            return true;
        case OdbcArea::DataSource:
            return containsName(odbcNames(nullptr), place.dataSource);
        default:
            return false;
    }
}

// An attribute that is there but empty is an empty text; a missing one is nothing.
std::optional<StoredValue> odbcValue(const OdbcPlace& place, const QString& name) {
    if (place.area != OdbcArea::DataSource) {
        return std::nullopt;
    }
    const QByteArray section = toAnsi(place.dataSource);
    // The query answers its empty default for a missing attribute, just as for an empty one, so
    // only the list of names can tell the two apart.
    if (!containsName(odbcNames(section.constData()), name)) {
        return std::nullopt;
    }
    QByteArray buffer(kValueRoom, '\0');
    const int length = SQLGetPrivateProfileString(section.constData(), toAnsi(name).constData(), "",
                                                  buffer.data(), kValueRoom, kOdbcIni);
    if (length < 0) {
        return std::nullopt;
    }
    // The buffer began as zeros, so textData() finds the end of the value. The name keeps the
    // caller's spelling.
    return StoredValue{name, registry_types::kText, textData(buffer)};
}

// ---------------------------------------------------------------------------------------------

std::optional<StoredValue> valueAt(const KeyLocation& location, const QString& name) {
    // Decided before the file is read: entries a store file might hold at or below the data source
    // list are not consulted.
    if (const OdbcPlace place = odbcPlace(location); place.area != OdbcArea::None) {
        return odbcValue(place, name);
    }
    const RootKeys keys = readRoot(location.root);
    const StoredKey* key = keys.find(location.path);
    const StoredValue* value = key != nullptr ? key->findValue(name) : nullptr;
    // Copied out, because the pointer goes into keys, which ends with this call.
    return value != nullptr ? std::optional<StoredValue>(*value) : std::nullopt;
}

// Brings the caller's bytes into the form StoredValue keeps. Null data counts as no bytes: that
// makes an empty text, but is refused for a number, which needs exactly four.
std::optional<QByteArray> dataToStore(quint32 type, const char* data, quint32 size) {
    const QByteArray bytes = data != nullptr ? QByteArray(data, size) : QByteArray();
    switch (type) {
        case registry_types::kText:
            return textData(bytes);
        case registry_types::kNumber:
            return bytes.size() == 4 ? std::optional<QByteArray>(bytes) : std::nullopt;
        default:
            return bytes;
    }
}

qint32 answerValue(const StoredValue& value, quint32* type, char* data, quint32* size) {
    const auto needed = static_cast<quint32>(value.data.size());
    if (type != nullptr) {
        *type = value.type;
    }
    // Without a buffer this is a question about the size, and it succeeds.
    if (data == nullptr) {
        if (size != nullptr) {
            *size = needed;
        }
        return kSuccess;
    }
    // The caller's room has to be read before the needed size overwrites it. This needs a size
    // pointer whenever there is a buffer, which registryQueryValue() checks beforehand.
    const quint32 room = *size;
    *size = needed;
    // Type and size are already set, so the caller can come back with enough room: "abc" needs 4
    // bytes, and room for 3 gets kMoreData and the size 4.
    if (room < needed) {
        return kMoreData;
    }
    std::memcpy(data, value.data.constData(), needed);
    return kSuccess;
}

// Only joins the names; whether such a key exists is for the caller to find out. Nothing comes
// back when the parent handle is not open.
std::optional<KeyLocation> locationBelow(RegistryHandle parent, const QByteArray& path) {
    std::optional<KeyLocation> location = openKeys().find(parent);
    if (location) {
        location->path += pathComponents(fromAnsi(path));
    }
    return location;
}

}  // namespace

// Opens a key that must already exist. The access asked for is ignored, so any handle can be used
// for both reading and writing.
qint32 registryOpenKey(RegistryHandle parent, const QByteArray& path, quint32 /*access*/,
                       RegistryHandle& opened) {
    // Cleared first, so that a failed call leaves 0 and not an old handle.
    opened = 0;
    std::optional<KeyLocation> location = locationBelow(parent, path);
    if (!location) {
        return kInvalidHandle;
    }
    if (const OdbcPlace place = odbcPlace(*location); place.area != OdbcArea::None) {
        if (!odbcKeyExists(place)) {
            return kFileNotFound;
        }
    } else {
        const RootKeys keys = readRoot(location->root);
        const StoredKey* key = keys.find(location->path);
        if (key == nullptr) {
            return kFileNotFound;
        }
        // The handle takes the stored spelling instead of the caller's.
        location->path = pathComponents(key->path);
    }
    opened = openKeys().add(std::move(*location));
    return kSuccess;
}

// Opens the key, creating it and its missing parents first. It goes through the writers' lock even
// when the key is already there, so it can fail where registryOpenKey() would succeed.
qint32 registryCreateKey(RegistryHandle parent, const QByteArray& path, quint32 /*access*/,
                         RegistryHandle& opened) {
    opened = 0;
    std::optional<KeyLocation> location = locationBelow(parent, path);
    if (!location) {
        return kInvalidHandle;
    }
    if (const OdbcPlace place = odbcPlace(*location); place.area != OdbcArea::None) {
        // Data sources are unixODBC's to define.
        if (!odbcKeyExists(place)) {
            return kAccessDenied;
        }
    } else {
        const qint32 result =
            changeRoot(location->root, [&location](RootKeys& keys, bool& changed) {
                // Stays false for a key that was already there, and the file is then not
                // rewritten.
                changed = keys.add(location->path);
                // After add() the key is sure to be found. The lambda changes location by
                // reference, which works because changeRoot() runs it before returning.
                location->path = pathComponents(keys.find(location->path)->path);
                return kSuccess;
            });
        if (result != kSuccess) {
            return result;
        }
    }
    opened = openKeys().add(std::move(*location));
    return kSuccess;
}

qint32 registryQueryValue(RegistryHandle key, const QByteArray& name, quint32* type, char* data,
                          quint32* size) {
    // A buffer without its size could be overrun, so the pair is refused. A null buffer may come
    // with or without a size.
    if (data != nullptr && size == nullptr) {
        return kInvalidParameter;
    }
    const std::optional<KeyLocation> location = openKeys().find(key);
    if (!location) {
        return kInvalidHandle;
    }
    const std::optional<StoredValue> value = valueAt(*location, fromAnsi(name));
    if (!value) {
        return kFileNotFound;
    }
    return answerValue(*value, type, data, size);
}

qint32 registrySetValue(RegistryHandle key, const QByteArray& name, quint32 type, const char* data,
                        quint32 size) {
    if (data == nullptr && size > 0) {
        return kInvalidParameter;
    }
    const std::optional<KeyLocation> location = openKeys().find(key);
    if (!location) {
        return kInvalidHandle;
    }
    // Data sources can be read here but not changed.
    if (odbcPlace(*location).area != OdbcArea::None) {
        return kAccessDenied;
    }
    // Checked before the lock is taken, so bad data neither waits for other writers nor touches
    // the file.
    const std::optional<QByteArray> stored = dataToStore(type, data, size);
    if (!stored) {
        return kInvalidParameter;
    }
    const StoredValue value{fromAnsi(name), type, *stored};
    return changeRoot(location->root, [&location, &value](RootKeys& keys, bool& changed) {
        StoredKey* target = keys.find(location->path);
        if (target == nullptr) {
            return kFileNotFound;  // its file was removed since it was opened
        }
        target->setValue(value);
        // Set even when the new value equals the old one, so each successful call rewrites the
        // file.
        changed = true;
        return kSuccess;
    });
}

qint32 registryCloseKey(RegistryHandle key) {
    // A root has no entry to remove, and closing it leaves it usable. Closing another handle twice
    // answers kInvalidHandle the second time.
    if (isRoot(key)) {
        return kSuccess;
    }
    return openKeys().remove(key) ? kSuccess : kInvalidHandle;
}

// Asks twice, first for type and size and then for the data. Text and numbers are converted; any
// other type answers success with its type set and the value left empty.
qint32 registryReadValue(RegistryHandle key, const QByteArray& name, quint32& type,
                         QVariant& value) {
    value.clear();
    quint32 size = 0;
    qint32 result = registryQueryValue(key, name, &type, nullptr, &size);
    if (result != kSuccess || (type != registry_types::kText && type != registry_types::kNumber)) {
        return result;
    }
    QByteArray data(static_cast<qsizetype>(size), '\0');
    // Another writer may change the value between the two calls. If it grew, the answer is
    // kMoreData and the value stays empty.
    result = registryQueryValue(key, name, &type, data.data(), &size);
    if (result != kSuccess) {
        return result;
    }
    if (type == registry_types::kText) {
        // A value that became shorter in between leaves zeros at the end, which the cut at the
        // first NUL drops.
        const qsizetype end = data.indexOf('\0');
        value = fromAnsi(end < 0 ? QByteArrayView(data) : QByteArrayView(data).first(end));
    } else if (data.size() >= 4) {
        // Read as signed: the bytes FF FF FF FF give -1, and stored numbers from 2147483648 up
        // come out negative.
        value = qFromLittleEndian<qint32>(data.constData());
    }
    return result;
}

qint32 ScopedRegistryKey::close() {
    // The handle is cleared before it is closed, so a second close() finds 0 and answers success
    // without touching the table, where the number might by then belong to another key.
    const RegistryHandle handle = std::exchange(handle_, 0);
    return handle == 0 ? registry_results::kSuccess : registryCloseKey(handle);
}

}  // namespace nuvrel
