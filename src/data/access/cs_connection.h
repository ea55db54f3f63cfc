#pragma once

#include <QString>

namespace nuvrel {

// Design-time settings of the datastore "Default". The login and password are settings of the
// program (its INI), never literals; the password is kept there encrypted.
struct DefaultDatastoreSettings {
    QString dataSource = QStringLiteral("dbqelSQL");
    short prompt = 3;
    short isolation = 2;
    QString connectionData = QStringLiteral(";trusted_connection=no;;");
    short transactionFlag = 1;
    QString user;
    QString password;
    int lockTimeoutMilliseconds = 2000;
    // The transfer reaches the tables through the data library alone, even where the database's
    // own client library would be faster.
    bool transferThroughDataLibrary = false;

    // Section [Datastore]: DataSource, ConnectionData, User, Password (encrypted), LockTimeout
    // (milliseconds); section [Transfer]: BulkPath ("odbc" keeps the transfer on the data
    // library). A missing key keeps its default.
    static DefaultDatastoreSettings fromProfile(const QString& iniHostFile);
};

DefaultDatastoreSettings& defaultDatastoreSettings();

// Initialises the data library once; raises 1055 "Unable to initialize C/S DLL" on failure.
void GxCsInit();
// Initialises, declares and connects "Default" the first time; the id lands in GxConnId.
void GxCsConnect(short connectionId = -1);
void GxCsEnd();
void GxCsDisconnect();
void GxDeclareDefault();
void GxConnectDefault();
void GxDisconnectDefault();

}  // namespace nuvrel
