/*
 * Gives access to the settings of one named datastore and opens or closes its connection through
 * the data library's GX_DB_ calls. AttachDataStore has to succeed first: it looks up the
 * connection id, which opening and closing use, and keeps the name, which the settings use.
 * Operations that need a datastore check for it and record their outcome in errCode_, which
 * ErrDescription puts into words. The property methods only pass a key to the shared setting
 * routines.
 */
#include "data/opening/db_connection.h"

#include "data/access/cs_connection.h"
#include "data/library/data_library.h"

namespace nuvrel {

namespace {

constexpr short kNoError = 0;
// Also the initial errCode_ of the class, so a handle that was never attached already reports it.
constexpr short kNotAttached = 2;
constexpr short kCallFailed = 3;
constexpr short kBadName = 4;

// Turns any non-zero status into one code: ErrCode() then tells that the call failed, not why.
short callResult(short status) {
    return status == 0 ? kNoError : kCallFailed;
}

}  // namespace

GXDBConnection GxDbConnection(const QString& dataStoreName) {
    GxCsConnect();
    GXDBConnection connection;
    // The result is not passed on: an unknown name still gives a handle, unattached and with
    // errCode_ 4.
    connection.AttachDataStore(dataStoreName);
    return connection;
}

bool GXDBConnection::AttachDataStore(const QString& name) {
    short id = -1;
    if (GX_DB_GetConnId(name, id) == 0) {
        attached_ = true;
        connectionId_ = id;
        dataStoreName_ = name;
        errCode_ = kNoError;
    } else {
        // A failed attach also lets go of an earlier datastore, so later calls report 2 instead of
        // working on the old one.
        attached_ = false;
        connectionId_ = -1;
        dataStoreName_.clear();
        errCode_ = kBadName;
    }
    return attached_;
}

QVariant GXDBConnection::Connect() {
    // Without a datastore the library is not called, since connectionId_ is then -1.
    errCode_ = attached_ ? callResult(GX_DB_OpenConnection(connectionId_)) : kNotAttached;
    return errCode_;
}

QVariant GXDBConnection::Disconnect() {
    errCode_ = attached_ ? callResult(GX_DB_CloseConnection(connectionId_)) : kNotAttached;
    return errCode_;
}

QString GXDBConnection::ErrDescription() const {
    switch (errCode_) {
        case kNoError:
            return QStringLiteral("No Error");
        case 1:
            return QStringLiteral("Unknown Error");
        case kNotAttached:
            return QStringLiteral("No datastore is attached to the connection");
        case kCallFailed:
            return QStringLiteral("Internal Error: Function call failed");
        case kBadName:
            return QStringLiteral("Bad Datastore Name");
        default:
            return {};
    }
}

QString GXDBConnection::DataStoreName() {
    // Even this query sets errCode_, so the outcome of an earlier operation must be read before
    // asking for the name.
    errCode_ = attached_ ? kNoError : kNotAttached;
    return attached_ ? dataStoreName_ : QString();
}

// The value goes straight to the library under the datastore's name; this object keeps no copy of
// it.
void GXDBConnection::SetTextSetting(const QString& key, const QString& value) {
    if (!attached_) {
        errCode_ = kNotAttached;
        return;
    }
    short status = 0;
    if (key == QLatin1String("user")) {
        status = GX_DB_ConnSetUserId(dataStoreName_, value);
    } else if (key == QLatin1String("pass")) {
        status = GX_DB_ConnSetPassword(dataStoreName_, value);
    } else if (key == QLatin1String("ds")) {
        status = GX_DB_ConnSetDSName(dataStoreName_, value);
    } else if (key == QLatin1String("fileds")) {
        status = GX_DB_ConnSetFileDSName(dataStoreName_, value);
    } else if (key == QLatin1String("driver")) {
        status = GX_DB_ConnSetDriverName(dataStoreName_, value);
    } else if (key == QLatin1String("conndata")) {
        status = GX_DB_ConnSetConnData(dataStoreName_, value);
    } else {
        // An unknown key is ignored and counts as success.
        errCode_ = kNoError;
        return;
    }
    errCode_ = callResult(status);
}

void GXDBConnection::SetNumSetting(const QString& key, qint32 value) {
    if (!attached_) {
        errCode_ = kNotAttached;
        return;
    }
    // Another key than "prompt" is ignored without an error. The value is narrowed to short, so it
    // must lie within -32768 and 32767 to arrive unchanged.
    errCode_ = key == QLatin1String("prompt")
                   ? callResult(GX_DB_ConnSetPrompt(dataStoreName_, static_cast<short>(value)))
                   : kNoError;
}

QString GXDBConnection::GetTextSetting(const QString& key) {
    if (!attached_) {
        errCode_ = kNotAttached;
        return {};
    }
    QString value;
    // For an unknown key no call is made, so the status stays 0 and the text empty.
    short status = 0;
    if (key == QLatin1String("user")) {
        status = GX_DB_ConnGetUserId(dataStoreName_, value);
    } else if (key == QLatin1String("pass")) {
        status = GX_DB_ConnGetPassword(dataStoreName_, value);
    } else if (key == QLatin1String("ds")) {
        status = GX_DB_ConnGetDSName(dataStoreName_, value);
    } else if (key == QLatin1String("fileds")) {
        status = GX_DB_ConnGetFileDSName(dataStoreName_, value);
    } else if (key == QLatin1String("driver")) {
        status = GX_DB_ConnGetDriverName(dataStoreName_, value);
    } else if (key == QLatin1String("conndata")) {
        status = GX_DB_ConnGetConnData(dataStoreName_, value);
    }
    errCode_ = status;
    // A setting longer than 255 characters is cut, and errCode_ does not show it.
    return value.left(255);
}

QString GXDBConnection::UserName() {
    // The keys in these property methods must match the ones compared in the two text routines: a
    // mistyped key would do nothing and still report success.
    return GetTextSetting(QStringLiteral("user"));
}
void GXDBConnection::setUserName(const QString& value) {
    SetTextSetting(QStringLiteral("user"), value);
}
QString GXDBConnection::UserPassword() {
    return GetTextSetting(QStringLiteral("pass"));
}
void GXDBConnection::setUserPassword(const QString& value) {
    SetTextSetting(QStringLiteral("pass"), value);
}
QString GXDBConnection::ConnectionData() {
    return GetTextSetting(QStringLiteral("conndata"));
}
void GXDBConnection::setConnectionData(const QString& value) {
    SetTextSetting(QStringLiteral("conndata"), value);
}
QString GXDBConnection::OdbcDatasourceName() {
    return GetTextSetting(QStringLiteral("ds"));
}
void GXDBConnection::setOdbcDatasourceName(const QString& value) {
    SetTextSetting(QStringLiteral("ds"), value);
}
QString GXDBConnection::OdbcFileDatasourceName() {
    return GetTextSetting(QStringLiteral("fileds"));
}
void GXDBConnection::setOdbcFileDatasourceName(const QString& value) {
    SetTextSetting(QStringLiteral("fileds"), value);
}
QString GXDBConnection::OdbcDriverName() {
    return GetTextSetting(QStringLiteral("driver"));
}
void GXDBConnection::setOdbcDriverName(const QString& value) {
    SetTextSetting(QStringLiteral("driver"), value);
}

short GXDBConnection::ShowPrompt() {
    if (!attached_) {
        errCode_ = kNotAttached;
        // Only errCode_ tells this 0 from a prompt setting of 0.
        return 0;
    }
    short prompt = 0;
    errCode_ = GX_DB_ConnGetPrompt(dataStoreName_, prompt);
    return prompt;
}

void GXDBConnection::setShowPrompt(qint32 value) {
    SetNumSetting(QStringLiteral("prompt"), value);
}

}  // namespace nuvrel
