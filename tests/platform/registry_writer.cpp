// Writes count 32-bit values "<prefix>-<i>" = i under HKEY_CURRENT_USER\Software\Nuvrel\Concurrent
// once the start file exists. Two of these started together show whether the store's writers
// keep each other's values.
//   nuvrel_registry_writer <prefix> <count> <start file>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>
#include <array>
#include <cstdio>

#include "platform/registry_store.h"

namespace {

constexpr int kStartWaitMilliseconds = 10000;

// Polls about once a millisecond. The file is looked for before the clock, so a start file that
// already exists succeeds at once, however late this process began.
bool waitForStart(const QString& startFile) {
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(startFile)) {
        if (waited.elapsed() > kStartWaitMilliseconds) {
            return false;
        }
        QThread::msleep(1);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace nuvrel;
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <prefix> <count> <start file>\n", argv[0]);
        return 2;
    }
    const QByteArray prefix(argv[1]);
    // Text that is not a number becomes 0: the key is still created, the loop writes nothing and
    // the program ends with 0.
    const int count = QByteArray(argv[2]).toInt();
    if (!waitForStart(QFile::decodeName(argv[3]))) {
        std::fprintf(stderr, "no start file\n");
        return 3;
    }
    RegistryHandle handle = 0;
    const qint32 created = registryCreateKey(registry_roots::kCurrentUser,
                                             "Software\\Nuvrel\\Concurrent", 0x3F, handle);
    if (created != registry_results::kSuccess) {
        std::fprintf(stderr, "create answered %d\n", created);
        return 4;
    }
    ScopedRegistryKey key(handle);
    for (qint32 i = 0; i < count; ++i) {
        std::array<char, 4> bytes{};
        // The low byte goes first whatever the host's own order: i = 258 is stored as 02 01 00 00.
        qToLittleEndian(i, bytes.data());
        // Prefix "a" with i = 3 gives "a-3". Two writers need different prefixes, or they would
        // set the same names and a lost value could not be told from an overwritten one.
        const QByteArray name = prefix + '-' + QByteArray::number(i);
        const qint32 result =
            registrySetValue(key.handle(), name, registry_types::kNumber, bytes.data(), 4);
        if (result != registry_results::kSuccess) {
            std::fprintf(stderr, "writing %s answered %d\n", name.constData(), result);
            return 5;
        }
    }
    return 0;
}
