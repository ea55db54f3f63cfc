/*
 * Checks facts read from the system: the host name, the server of an ODBC data source, and
 * registry values. Data sources are read through registry paths but come from an odbc.ini that the
 * test writes itself. Other registry keys are created through the registry functions and then read
 * back, which shows that numbers and texts keep their types. Missing values give an empty string,
 * so the last status is what tells them apart from empty ones.
 */
#include "services/system_facts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include "support/scoped_environment.h"

namespace nuvrel {
namespace {

TEST(SystemFacts, MachineNameIsTheHostName) {
    QString name = "before";
    GetMachineName(name);
    EXPECT_EQ(name, QSysInfo::machineHostName());
}

// unixODBC keeps what it read of odbc.ini for a while in the process: this is the only test
// here that asks it about DBQELSQL.
TEST(SystemFacts, OdbcServerIsTheDataSourcesServerAsTheDriverNamesIt) {
    QTemporaryDir folder;
    QFile ini(folder.filePath("odbc.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The section name differs in case from the key asked for below, so the lookup must ignore
    // case. There is a Servername but no Server, which forces the second choice.
    ini.write("[dbqelSQL]\nDriver=PostgreSQL Unicode\nServername=db.example\nPort=5432\n");
    // Closing writes the buffered text out; before that the driver manager could find an empty
    // file.
    ini.close();
    testing::ScopedEnvironmentVariable userIni("ODBCINI", QFile::encodeName(ini.fileName()));
    // Points to a folder that does not exist, so that data sources set up on the machine do not
    // take part.
    testing::ScopedEnvironmentVariable systemFolder("ODBCSYSINI",
                                                    QFile::encodeName(folder.filePath("none")));

    QString server;
    GetOdbcServer(server);
    EXPECT_EQ(server, "db.example") << "Servername when there is no Server";
    // The port comes back as text, since an ini file has no number type.
    EXPECT_EQ(ReadRegistryValue(registry_roots::kLocalMachine, "software\\odbc\\odbc.ini\\DBQELSQL",
                                "Port"),
              QVariant("5432"));
    EXPECT_EQ(lastRegistryStatus(), registry_results::kSuccess);
    EXPECT_EQ(ReadRegistryValue(registry_roots::kLocalMachine,
                                "SOFTWARE\\ODBC\\ODBC.INI\\NOSUCHSOURCE", "Server"),
              QVariant(QString()));
    EXPECT_NE(lastRegistryStatus(), registry_results::kSuccess);
}

TEST(SystemFacts, RegistryValuesComeBackWithTheirType) {
    testing::TemporaryConfigHome config;
    RegistryHandle key = 0;
    ASSERT_EQ(registryCreateKey(registry_roots::kCurrentUser, "Software\\Firm", 0x3F, key),
              registry_results::kSuccess);
    // The number 7 as four bytes, lowest first.
    const char number[4] = {7, 0, 0, 0};
    registrySetValue(key, "Count", registry_types::kNumber, number, 4);
    // The size of 4 counts the closing zero, which must not show up in the text read back.
    registrySetValue(key, "Name", registry_types::kText, "Ana\0", 4);
    registryCloseKey(key);

    EXPECT_EQ(ReadRegistryValue(registry_roots::kCurrentUser, "software\\firm", "count"),
              QVariant(qint32(7)));
    EXPECT_EQ(ReadRegistryValue(registry_roots::kCurrentUser, "Software\\Firm", "Name"),
              QVariant("Ana"));
    EXPECT_EQ(ReadRegistryValue(registry_roots::kCurrentUser, "Software\\Firm", "Other"),
              QVariant(QString()));
}

}  // namespace
}  // namespace nuvrel
