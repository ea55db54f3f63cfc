/*
 * Checks a registry with the Windows style of handles and result codes, kept in one JSON file per
 * root under the configuration folder. A key is opened or created under a root or another key, its
 * handle is used to set and query values, and then it is closed. The fixture gives each test its
 * own configuration folder and wraps these calls, and some tests read the JSON directly to check
 * what was stored. Data source keys are the exception: they are answered from unixODBC's files and
 * cannot be written.
 */
#include "platform/registry_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtEndian>
#include <array>

#include "support/qt_printers.h"
#include "support/scoped_environment.h"

namespace nuvrel {
namespace {

using namespace registry_results;
using registry_roots::kCurrentUser;
using registry_roots::kLocalMachine;

constexpr quint32 kAllAccess = 0x3F;

struct Queried {
    qint32 result = -1;
    quint32 type = 0;
    QByteArray data;
};

// Numbers travel as four little-endian bytes whatever the host's order: -2 becomes FE FF FF FF.
QByteArray numberBytes(qint32 number) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(number, bytes.data());
    return bytes;
}

class RegistryStore : public ::testing::Test {
protected:
    // The key opened (or created) under the root, 0 when that failed.
    static RegistryHandle open(RegistryHandle root, const QByteArray& path) {
        RegistryHandle key = 0;
        EXPECT_EQ(registryOpenKey(root, path, kAllAccess, key), kSuccess) << path.constData();
        return key;
    }
    static RegistryHandle create(RegistryHandle root, const QByteArray& path) {
        RegistryHandle key = 0;
        EXPECT_EQ(registryCreateKey(root, path, kAllAccess, key), kSuccess) << path.constData();
        return key;
    }

    // Answers the result code instead of checking it, so that tests can also expect a refusal.
    static qint32 set(RegistryHandle key, const QByteArray& name, quint32 type,
                      const QByteArray& data) {
        return registrySetValue(key, name, type, data.constData(),
                                static_cast<quint32>(data.size()));
    }
    // The stored size of a text counts its terminating zero, so "7" takes two bytes.
    static qint32 setText(RegistryHandle key, const QByteArray& name, const QByteArray& text) {
        return set(key, name, registry_types::kText, text + '\0');
    }

    // Type and size first, then the data, as callers do.
    static Queried query(RegistryHandle key, const QByteArray& name) {
        Queried queried;
        quint32 size = 0;
        queried.result = registryQueryValue(key, name, &queried.type, nullptr, &size);
        if (queried.result == kSuccess) {
            // The size from the first call makes the buffer, and the same variable then tells the
            // second call how much room there is. When the first call fails, data stays empty.
            queried.data.resize(size);
            queried.result =
                registryQueryValue(key, name, &queried.type, queried.data.data(), &size);
        }
        return queried;
    }

    // Reads a root's file past the registry functions. A missing or unparsable file fails the test
    // here, so an empty object is not silently taken for an empty registry.
    QJsonObject storedKeys(const char* root) const {
        QFile file(config_.path() + "/utilnuvrel/registry/" + root + ".json");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return document.object();
    }

    testing::TemporaryConfigHome config_;
};

TEST_F(RegistryStore, KeepsTypedValuesUnderANewKeyAndItsParents) {
    {
        // The block ends the use of this handle, so the checks below go through newly opened ones.
        // The explicit close lets its result be checked.
        ScopedRegistryKey key(create(kCurrentUser, "Software\\Nuvrel\\Tests\\Deep"));
        ASSERT_NE(key.handle(), 0u);
        EXPECT_EQ(setText(key.handle(), "Name", "Jos\xE9"), kSuccess);
        EXPECT_EQ(set(key.handle(), "Count", registry_types::kNumber, numberBytes(-2)), kSuccess);
        EXPECT_EQ(set(key.handle(), "Raw", 3, QByteArray("\x00\xFF\x10", 3)), kSuccess);
        // A text made only of digits must come back as a text, not as a number.
        EXPECT_EQ(setText(key.handle(), "Seven", "7"), kSuccess);
        EXPECT_EQ(key.close(), kSuccess);
    }
    // Creating the deepest key must also have created each key above it.
    for (const char* parent : {"Software", "Software\\Nuvrel", "Software\\Nuvrel\\Tests"}) {
        ScopedRegistryKey key(open(kCurrentUser, parent));
        EXPECT_NE(key.handle(), 0u) << parent;
    }
    ScopedRegistryKey key(open(kCurrentUser, "Software\\Nuvrel\\Tests\\Deep"));
    // The lengths 5 and 2 take in the literal's terminating zero, which the query is expected to
    // return with a text.
    const struct {
        const char* name;
        quint32 type;
        QByteArray data;
    } expected[] = {
        {"Name", registry_types::kText, QByteArray("Jos\xE9", 5)},
        {"Count", registry_types::kNumber, numberBytes(-2)},
        {"Raw", 3, QByteArray("\x00\xFF\x10", 3)},
        {"Seven", registry_types::kText, QByteArray("7", 2)},
    };
    for (const auto& value : expected) {
        const Queried queried = query(key.handle(), value.name);
        EXPECT_EQ(queried.result, kSuccess) << value.name;
        EXPECT_EQ(queried.type, value.type) << value.name;
        EXPECT_EQ(queried.data, value.data) << value.name;
    }
    // The file holds keys side by side under their full path, not nested. Each value is an object
    // in its turn, with a text under "text".
    const QJsonObject stored =
        storedKeys("HKEY_CURRENT_USER").value("Software\\Nuvrel\\Tests\\Deep").toObject();
    EXPECT_EQ(stored.value("Name").toObject().value("text").toString(), QStringLiteral("José"))
        << "texts stay readable in the file";
}

TEST_F(RegistryStore, MatchesKeysAndNamesWithoutRegardToCaseKeepingTheFirstSpelling) {
    // The second row needs case folding beyond ASCII: bytes E7 and E3 must match C7 and C3.
    const struct {
        QByteArray created;
        QByteArray opened;
    } cases[] = {
        {"Software\\Firm\\Product", "SOFTWARE\\firm\\PRODUCT"},
        {"Software\\Configura\xE7\xE3o", "software\\CONFIGURA\xC7\xC3O"},
    };
    for (const auto& c : cases) {
        {
            ScopedRegistryKey created(create(kCurrentUser, c.created));
            EXPECT_EQ(setText(created.handle(), "Name", "first"), kSuccess);
        }
        ScopedRegistryKey opened(open(kCurrentUser, c.opened));
        EXPECT_EQ(query(opened.handle(), "nAME").data, QByteArray("first", 6)) << c.opened.data();
        // A write under another spelling replaces the value and does not add a second one; the
        // stored names at the end show only "Name".
        EXPECT_EQ(setText(opened.handle(), "NAME", "second"), kSuccess);
        EXPECT_EQ(query(opened.handle(), "name").data, QByteArray("second", 7)) << c.opened.data();
    }
    // Only Sub is new here. The keys above it are matched, and must keep their first spelling
    // although this path is in capitals.
    ScopedRegistryKey again(create(kCurrentUser, "SOFTWARE\\FIRM\\PRODUCT\\Sub"));
    const QJsonObject stored = storedKeys("HKEY_CURRENT_USER");
    // QJsonObject answers its keys in sorted order, so this list is alphabetical and not in order
    // of creation.
    EXPECT_EQ(stored.keys(),
              QStringList({"Software", "Software\\Configuração", "Software\\Firm",
                           "Software\\Firm\\Product", "Software\\Firm\\Product\\Sub"}));
    EXPECT_EQ(stored.value("Software\\Firm\\Product").toObject().keys(), QStringList({"Name"}));
}

TEST_F(RegistryStore, AnswersFileNotFoundForAMissingKeyOrValue) {
    // Starting from 99 shows that a failed open sets the handle to 0 and does not leave it as it
    // was.
    RegistryHandle missing = 99;
    EXPECT_EQ(registryOpenKey(kCurrentUser, "Software\\Nowhere", kAllAccess, missing),
              kFileNotFound);
    EXPECT_EQ(missing, 0u);
    // A root can be queried directly, without being opened first.
    EXPECT_EQ(query(kCurrentUser, "Anything").result, kFileNotFound) << "no file yet";
    ScopedRegistryKey key(create(kCurrentUser, "Software\\Somewhere"));
    EXPECT_EQ(query(key.handle(), "Anything").result, kFileNotFound);
    EXPECT_EQ(registryOpenKey(key.handle(), "Below", kAllAccess, missing), kFileNotFound);
}

TEST_F(RegistryStore, AnswersTheSizeNeededWhenTheBufferIsTooSmall) {
    ScopedRegistryKey key(create(kCurrentUser, "Software\\Sizes"));
    ASSERT_EQ(setText(key.handle(), "Text", "abcdef"), kSuccess);
    quint32 type = 0;
    quint32 size = 0;
    // With no buffer the call succeeds and answers only the type and size: six letters and the
    // zero make 7.
    ASSERT_EQ(registryQueryValue(key.handle(), "Text", &type, nullptr, &size), kSuccess);
    EXPECT_EQ(type, registry_types::kText);
    EXPECT_EQ(size, 7u);
    std::array<char, 7> buffer{};
    // With room for 3 bytes the call answers kMoreData and sets size to 7. That is also the room
    // needed, so the next call can pass the same variable on.
    size = 3;
    EXPECT_EQ(registryQueryValue(key.handle(), "Text", &type, buffer.data(), &size), kMoreData);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(registryQueryValue(key.handle(), "Text", &type, buffer.data(), &size), kSuccess);
    EXPECT_EQ(QByteArray(buffer.data(), buffer.size()), QByteArray("abcdef", 7));
}

TEST_F(RegistryStore, RefusesHandlesItDidNotAnswerAndBadSizes) {
    const RegistryHandle unknown = 12345;
    RegistryHandle opened = 0;
    EXPECT_EQ(registryOpenKey(unknown, "", kAllAccess, opened), kInvalidHandle);
    // 0 is what a failed open leaves in the handle, so it must be refused like any unknown one.
    EXPECT_EQ(registryCreateKey(0, "Software", kAllAccess, opened), kInvalidHandle);
    EXPECT_EQ(query(unknown, "Name").result, kInvalidHandle);
    EXPECT_EQ(setText(unknown, "Name", "x"), kInvalidHandle);
    EXPECT_EQ(registryCloseKey(unknown), kInvalidHandle);

    // A plain handle is used because the test closes it itself, twice.
    const RegistryHandle key = create(kCurrentUser, "Software\\Closed");
    // A number has to be four bytes long, so three are refused.
    EXPECT_EQ(set(key, "Short", registry_types::kNumber, "abc"), kInvalidParameter);
    EXPECT_EQ(registryCloseKey(key), kSuccess);
    EXPECT_EQ(registryCloseKey(key), kInvalidHandle) << "closed twice";
    EXPECT_EQ(setText(key, "Name", "x"), kInvalidHandle);
    EXPECT_EQ(registryCloseKey(kCurrentUser), kSuccess) << "roots stay open";
}

TEST_F(RegistryStore, RefusesToWriteOverADamagedFile) {
    const QString file = config_.path() + "/utilnuvrel/registry/HKEY_CURRENT_USER.json";
    // The folder and the broken file are made by hand, before any registry call has had a reason
    // to create them.
    QDir().mkpath(config_.path() + "/utilnuvrel/registry");
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"Software\": ");
    damaged.close();
    RegistryHandle key = 0;
    // Creating a key would rewrite the file, so it reports the damage. Opening only reads, and
    // answers as if the key did not exist.
    EXPECT_EQ(registryCreateKey(kCurrentUser, "Software\\New", kAllAccess, key), kBadDatabase);
    EXPECT_EQ(registryOpenKey(kCurrentUser, "Software", kAllAccess, key), kFileNotFound);
    // The same bytes as before show that the refused call left the file alone.
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    EXPECT_EQ(damaged.readAll(), "{\"Software\": ");
}

TEST_F(RegistryStore, TwoProcessesWritingAtOnceLoseNoValue) {
    constexpr int kValuesEach = 40;
    const QString startFile = config_.path() + "/start";
    const QStringList prefixes = {"first", "second"};
    std::array<QProcess, 2> writers;
    for (std::size_t i = 0; i < writers.size(); ++i) {
        // Each writer is given its prefix, its count and the path of the start file. That file is
        // made only after both processes are running, so that their writes can overlap.
        writers[i].start(NUVREL_REGISTRY_WRITER,
                         {prefixes[i], QString::number(kValuesEach), startFile});
        ASSERT_TRUE(writers[i].waitForStarted());
    }
    QFile start(startFile);
    ASSERT_TRUE(start.open(QIODevice::WriteOnly)) << "both writers go now";
    start.close();
    for (QProcess& writer : writers) {
        // The limit of 60,000 ms turns a writer that hangs, waiting for a lock for instance, into
        // a failure.
        ASSERT_TRUE(writer.waitForFinished(60000));
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    }

    ScopedRegistryKey key(open(kCurrentUser, "Software\\Nuvrel\\Concurrent"));
    for (const QString& prefix : prefixes) {
        for (int i = 0; i < kValuesEach; ++i) {
            // The names run from first-0 to first-39 and from second-0 to second-39, each holding
            // its own index, so a value lost or mixed up can be told by name.
            const QByteArray name = prefix.toLatin1() + '-' + QByteArray::number(i);
            const Queried queried = query(key.handle(), name);
            EXPECT_EQ(queried.result, kSuccess) << name.constData();
            EXPECT_EQ(queried.data, numberBytes(i)) << name.constData();
        }
    }
    // Both writers share one key, so it must hold exactly 80 values, with nothing extra.
    EXPECT_EQ(
        storedKeys("HKEY_CURRENT_USER").value("Software\\Nuvrel\\Concurrent").toObject().size(),
        2 * kValuesEach);
}

TEST_F(RegistryStore, AnswersDataSourceKeysFromUnixOdbc) {
    const QString odbcIni = config_.path() + "/odbc.ini";
    QFile ini(odbcIni);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(
        "[NuvrelStoreDsn]\n"
        "Driver = PostgreSQL\n"
        "Server = db.example\n"
        "Empty =\n");
    ini.close();
    QDir(config_.path()).mkpath("system");
    // ODBCINI names the user's file, while ODBCSYSINI points to an empty folder that keeps the
    // host's own data sources out of the answers.
    testing::ScopedEnvironmentVariable userIni("ODBCINI", QFile::encodeName(odbcIni));
    testing::ScopedEnvironmentVariable systemFolder("ODBCSYSINI",
                                                    QFile::encodeName(config_.path() + "/system"));

    // No test code created this key: it is answered from the unixODBC configuration, as are the
    // keys below it.
    ScopedRegistryKey list(open(kLocalMachine, "SOFTWARE\\ODBC\\ODBC.INI"));
    EXPECT_NE(list.handle(), 0u);
    // The section name is matched without regard to case, and relative to the handle of the list.
    ScopedRegistryKey source(open(list.handle(), "nuvrelstoredsn"));
    ASSERT_NE(source.handle(), 0u);
    const Queried server = query(source.handle(), "SERVER");
    EXPECT_EQ(server.result, kSuccess);
    EXPECT_EQ(server.type, registry_types::kText);
    EXPECT_EQ(server.data, QByteArray("db.example", 11));
    // An entry without a value is an empty text, just the terminating zero, and so differs from a
    // missing entry.
    EXPECT_EQ(query(source.handle(), "Empty").data, QByteArray(1, '\0'));
    EXPECT_EQ(query(source.handle(), "Missing").result, kFileNotFound);
    // Writing is refused, and the query after it shows that the old value still stands.
    EXPECT_EQ(setText(source.handle(), "Server", "elsewhere"), kAccessDenied);
    EXPECT_EQ(query(source.handle(), "Server").data, QByteArray("db.example", 11));

    RegistryHandle undefined = 0;
    // An undefined source is not found when opened, but creating it is denied, since these keys
    // are read-only.
    EXPECT_EQ(registryOpenKey(kLocalMachine, "Software\\ODBC\\ODBC.INI\\NoSuchDsn", kAllAccess,
                              undefined),
              kFileNotFound);
    EXPECT_EQ(registryCreateKey(kLocalMachine, "Software\\ODBC\\ODBC.INI\\NoSuchDsn", kAllAccess,
                                undefined),
              kAccessDenied);
}

}  // namespace
}  // namespace nuvrel
