/*
 * Opens and closes the connection named "Default" and keeps the settings it is made from.
 * GxCsConnect runs the whole path: GxCsInit starts the data library, GxDeclareDefault describes
 * the connection, and GxConnectDefault adds the login and connects. The connection id and the
 * ready and connected flags live in the shared CsState, and the flags let a repeated call return
 * at once. The settings are read while connecting, so they must be filled in before that.
 */
#include "data/access/cs_connection.h"

#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/encryption/secret_setting.h"
#include "data/library/data_library.h"
#include "platform/profile_strings.h"
#include "platform/runtime_error.h"

namespace nuvrel {

namespace {

const QString kDefault = QStringLiteral("Default");
constexpr int kInitRuntimeError = 1055;

void GxResetConnId() {
    csState().GxConnId = -1;
}

}  // namespace

DefaultDatastoreSettings DefaultDatastoreSettings::fromProfile(const QString& iniHostFile) {
    DefaultDatastoreSettings settings;
    const QString section = QStringLiteral("Datastore");
    const auto read = [&](const char* key, const QString& fallback) {
        return readProfileString(iniHostFile, section, QString::fromLatin1(key), fallback);
    };
    settings.dataSource = read("DataSource", settings.dataSource);
    settings.connectionData = read("ConnectionData", settings.connectionData);
    settings.user = read("User", QString());
    settings.password = readSecretSetting(iniHostFile, section, QStringLiteral("Password"));
    bool valid = false;
    // Text that is no number, zero and negative values are all ignored: "abc", "0" and "-5" keep
    // 2000, while "500" gives 500.
    const int timeout = read("LockTimeout", QString()).toInt(&valid);
    if (valid && timeout > 0) {
        settings.lockTimeoutMilliseconds = timeout;
    }
    // Blanks around the word and its case do not matter, so " ODBC " also turns this on; a missing
    // key reads as empty and gives false.
    settings.transferThroughDataLibrary =
        readProfileString(iniHostFile, QStringLiteral("Transfer"), QStringLiteral("BulkPath"), {})
            .trimmed()
            .compare(QLatin1String("odbc"), Qt::CaseInsensitive) == 0;
    return settings;
}

DefaultDatastoreSettings& defaultDatastoreSettings() {
    // One object for the whole run, returned by reference, so what a caller assigns to it is used
    // by the next connect.
    static DefaultDatastoreSettings settings;
    return settings;
}

void GxCsInit() {
    CsState& state = csState();
    if (state.GxCsReady) {
        return;
    }
    const short status = GX_DB_Init(1);
    // Done before the status is tested, so that no id of an earlier connection remains even when
    // the start fails.
    GxResetConnId();
    if (status != 0) {
        throw RuntimeError(kInitRuntimeError, QStringLiteral("Unable to initialize C/S DLL"));
    }
    // Set only after success: a failed start leaves it false and the next call tries again.
    state.GxCsReady = true;
    state.GxLastStatus = 0;
}

void GxCsConnect(short /*connectionId*/) {
    GxCsInit();
    CsState& state = csState();
    if (state.GxCsConnected) {
        return;
    }
    GxDeclareDefault();
    GxConnectDefault();
    // Set last, so an exception from either step leaves it false.
    state.GxCsConnected = true;
}

void GxDeclareDefault() {
    const DefaultDatastoreSettings& settings = defaultDatastoreSettings();
    GxCheckSetup(GX_DB_Declare_Conn(kDefault, 1), QString());
    GxCheckSetup(GX_DB_ConnSetDSName(kDefault, settings.dataSource), QString());
    GxCheckSetup(GX_DB_ConnSetPrompt(kDefault, settings.prompt), QString());
    GxCheckSetup(GX_DB_ConnSetIsolation(kDefault, settings.isolation), QString());
    GxCheckSetup(GX_DB_ConnSetConnData(kDefault, settings.connectionData), QString());
    GxCheckSetup(GX_DB_ConnSetLockTimeout(kDefault, settings.lockTimeoutMilliseconds), QString());
}

void GxConnectDefault() {
    const DefaultDatastoreSettings& settings = defaultDatastoreSettings();
    GxCheckSetup(GX_DB_ConnSetTrnInt(kDefault, settings.transactionFlag), QString());
    GxCheckSetup(GX_DB_ConnSetUserId(kDefault, settings.user), QString());
    GxCheckSetup(GX_DB_ConnSetPassword(kDefault, settings.password), QString());
    CsState& state = csState();
    // The connect must come first: it fills in the shared GxConnId, which the next call passes on.
    repeatWhileRetry([&] { return GX_DB_Connect(kDefault, state.GxConnId); }, QString());
    repeatWhileRetry([&] { return GX_DB_ConnSetFastForward(state.GxConnId); }, QString());
}

void GxCsEnd() {
    CsState& state = csState();
    if (state.GxCsReady) {
        GX_DB_End();
    }
    // With both flags cleared, the next GxCsConnect starts from GxCsInit again, which also resets
    // the connection id.
    state.GxCsReady = false;
    state.GxCsConnected = false;
}

void GxDisconnectDefault() {
    repeatWhileRetry([] { return GX_DB_Disconnect(csState().GxConnId); }, QString());
}

void GxCsDisconnect() {
    CsState& state = csState();
    if (state.GxCsConnected) {
        GxDisconnectDefault();
        // The library itself stays started, so a later GxCsConnect skips GX_DB_Init but declares
        // "Default" anew.
        state.GxCsConnected = false;
    }
}

}  // namespace nuvrel
