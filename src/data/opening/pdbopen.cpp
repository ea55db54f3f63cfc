/*
 * Runs the opening in steps: the numbered files are migrated, then in mode 1 the connection file
 * is found, its item read, its login applied and the program registered. Early ways out register
 * the program too, each under its own statement name. Notices gather in the result instead of
 * being shown, and a RuntimeError is caught and returned as a failure. PDBOPEN wraps this for
 * callers that expect message boxes and a raised error.
 */
#include "data/opening/pdbopen.h"

#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/access/cs_status.h"
#include "data/access/cs_values.h"
#include "data/access/declared_statement.h"
#include "data/config/connection_item.h"
#include "data/config/xml_reader.h"
#include "data/encryption/vizazez_functions.h"
#include "data/library/data_library.h"
#include "data/opening/db_connection.h"
#include "data/opening/opening_settings.h"
#include "platform/host_path.h"
#include "platform/message_box.h"
#include "platform/platform_services.h"
#include "platform/runtime_error.h"
#include "runtime/file_functions.h"
#include "runtime/gx_dir.h"
#include "runtime/gx_file.h"
#include "runtime/gxdf_funcs.h"
#include "runtime/program_settings.h"
#include "runtime/string_functions.h"

namespace nuvrel {

namespace {

const QString kProgram = QStringLiteral("PDBOPEN");
const QString kRootLine = QStringLiteral("<DBconn.DBconnItem xmlns=\"qelvk603_P6X\">");
constexpr int kFirstLineLength = 4000;
constexpr int kNumberedFiles = 10;
constexpr short kServerAndDatabaseNamed = 2;

QString programFolderWithoutSeparator() {
    QString folder = programFolderText();
    // The folder text is taken to end in a separator; the paths built from it add their own.
    folder.chop(1);
    return folder;
}

// Runs GRAVASESSAO with the configured token under the statement name and commits.
void registerProgram(const QString& statementName, std::vector<OpeningNotice>& notices) {
    const QString& token = openingSettings().registrationToken;
    if (!isValidRegistrationToken(token)) {
        // The token comes from the configuration: only 32 hexadecimal digits enter the SQL text.
        // The program works unregistered, so the commands still end as their work does.
        notices.push_back(
            {QStringLiteral("Aviso: o token de registro ([Registration] Token) não tem 32 dígitos "
                            "hexadecimais; o programa não foi registrado no banco."),
             MessageIcon::Exclamation});
        return;
    }
    const short id =
        declaredStatement(kProgram, statementName, statement_kind::kProcedureCall,
                          QStringLiteral("EXECUTE GRAVASESSAO '") + token + QLatin1Char('\''));
    CsState& state = csState();
    repeatWhileRetry([&] { return GX_DB_StmtExecute(id); }, kProgram);
    GxCheck(GX_DB_SetClosable(id), state.GxConnId, QString(), kProgram, kSqlServerDbms);
    // A GxConnId of -1 means there is no connection to commit on.
    if (state.GxConnId != -1) {
        repeatWhileRetry([&] { return GX_DB_ConnCommit(state.GxConnId); }, kProgram);
    }
}

// 1 when the file's first non-blank line is the item's root line, 0 otherwise.
short firstLineVerdict(const QString& xmlPath) {
    short verdict = 0;
    ReadFileOpen(toHostPath(xmlPath), kFirstLineLength, QString(), QString());
    if (ReadFileNext() != -4) {
        QString line;
        ReadFileText(line, kFirstLineLength);
        if (!line.trimmed().isEmpty()) {
            // Blanks at the end of the line are forgiven, but it must begin with the root tag: an
            // indented one gives 0.
            verdict = trimmedRight(line) == kRootLine ? 1 : 0;
        }
    }
    // The ReadFile calls after the open name no file, so this one is closed before
    // MigrateConfigFiles goes on to the next.
    ReadFileClose();
    return verdict;
}

struct Places {
    QString xml;
    QString cfg;
};

Places configurationPlaces(bool relativeMode, const QString& programFolder) {
    if (relativeMode) {
        return {QStringLiteral(".\\imagens\\KESTRDB.XML"),
                programFolder + QStringLiteral("\\kestrdb.cfg")};
    }
    return {QStringLiteral("c:\\qelv\\imagens\\kestrdb.xml"),
            QStringLiteral("c:\\kestravo\\kestrdb.cfg")};
}

// Applies the item's login and connection data to the datastore and reconnects.
void applyConfiguration(const st2DBconnIt& item, short databaseType) {
    // The key leaves out the first two characters of the field and takes at most 37 of the rest.
    const QString key = item.gxTv_SdtDBconn_DBconnItem_Dbkey.mid(2, 37);
    const QString password = GxDecryptWithKey(item.gxTv_SdtDBconn_DBconnItem_Userpassword, key);
    GXDBConnection connection = GxDbConnection(item.gxTv_SdtDBconn_DBconnItem_Getdatastore);
    connection.setOdbcDatasourceName(item.gxTv_SdtDBconn_DBconnItem_Odbcdatasourcename);
    // Closing first lets the Connect() at the end open anew with the settings made in between.
    connection.Disconnect();
    connection.setUserName(item.gxTv_SdtDBconn_DBconnItem_Username);
    connection.setUserPassword(password);
    connection.setConnectionData(item.gxTv_SdtDBconn_DBconnItem_Connectiondata);
    connection.setShowPrompt(item.gxTv_SdtDBconn_DBconnItem_Showprompt);
    if (databaseType == kServerAndDatabaseNamed) {
        // Type 2 replaces the login and connection data set above. The login comes from the
        // program's own settings, and the item's fields change meaning: connection data "sales"
        // and driver "srv1" become DATABASE={sales};SERVER={srv1}.
        const OpeningSettings& settings = openingSettings();
        connection.setUserName(settings.serverLoginUser);
        connection.setUserPassword(settings.serverLoginPassword);
        connection.Disconnect();
        // Values of the file in braces: they name a database and a server, never attributes.
        connection.setConnectionData(
            QStringLiteral("DATABASE=") +
            quotedConnectionValue(item.gxTv_SdtDBconn_DBconnItem_Connectiondata) +
            QStringLiteral(";SERVER=") +
            quotedConnectionValue(item.gxTv_SdtDBconn_DBconnItem_Odbcdriver));
        connection.setShowPrompt(item.gxTv_SdtDBconn_DBconnItem_Showprompt);
    }
    connection.Connect();
}

void finish() {
    // Called on success and after a RuntimeError alike, so neither the read locks nor the changed
    // pointer outlast the opening.
    programSettings().localDb.releaseReadLocks();
    platformServices().mousePointer().setPointer(programSettings().savedPointer);
}

}  // namespace

void MigrateConfigFiles(bool relativeMode, const QString& programFolder) {
    GxDir folder;
    folder.setSource(QStringLiteral("c:\\kestravo"));
    // The fixed .cfg paths lie in this folder, so it has to exist before the copies below.
    if (folder.Exists() == 0) {
        folder.Create();
    }
    for (int n = 0; n <= kNumberedFiles; ++n) {
        // The loop runs from 0 to 10, where 0 stands for the name without a number: KESTRDB,
        // KESTRDB1 and so on up to KESTRDB10.
        const QString suffix = n == 0 ? QString() : QString::number(n);
        const QString xmlPath =
            relativeMode
                ? programFolder + QStringLiteral("\\imagens\\KESTRDB") + suffix +
                      QStringLiteral(".xml")
                : QStringLiteral("C:\\qelv\\imagens\\KESTRDB") + suffix + QStringLiteral(".xml");
        const QString cfgPath =
            relativeMode
                ? programFolder + QStringLiteral("\\KESTRDB") + suffix + QStringLiteral(".cfg")
                : QStringLiteral("C:\\kestravo\\KESTRDB") + suffix + QStringLiteral(".cfg");
        GXFile xml;
        xml.Source = xmlPath;
        const bool exists = xml.Exists() == 1;
        // Each file is judged by its own first line.
        const short verdict = exists ? firstLineVerdict(xmlPath) : short{0};
        const qint32 length = exists ? xml.GetLength().toInt() : 0;
        // An existing .cfg is never overwritten here, so once it is there, later changes to the
        // XML do not reach it.
        if (exists && GxFileExists(cfgPath) == 0 && verdict == 1) {
            if (length > 0) {
                xml.Copy(cfgPath);
            } else {
                xml.Delete();
            }
        }
        // An XML of length 0 goes even where a .cfg exists or the first line did not match.
        if (exists && length == 0) {
            xml.Delete();
        }
    }
}

namespace {

// The opening up to the data layer's run-time errors, which the caller turns into a value.
void openWithConfiguration(OpenedDatabase& opening, short mode) {
    const QString programFolder = programFolderWithoutSeparator();
    // The mere presence of this file selects the relative places; its content is not read.
    const bool relativeMode = GxFileExists(QStringLiteral("c:\\kestrrpl.9000")) == 1;
    MigrateConfigFiles(relativeMode, programFolder);
    // Any other mode ends after the migration, with the caller's database type unchanged and no
    // notices.
    if (mode != 1) {
        return;
    }
    std::vector<OpeningNotice>& notices = opening.notices;
    const Places places = configurationPlaces(relativeMode, programFolder);
    const bool cfgExists = GxFileExists(places.cfg) == 1;
    // The .cfg takes precedence and the XML is read only in its absence. With neither, the login
    // settings stay untouched, but the program is still registered.
    if (!cfgExists && GxFileExists(places.xml) != 1) {
        registerProgram(relativeMode ? QStringLiteral("P08603") : QStringLiteral("P08602"),
                        notices);
        notices.push_back({QStringLiteral("Arquivo ") + places.xml + QStringLiteral(" ou ") +
                               places.cfg + QStringLiteral(" Não encontrado!!!"),
                           MessageIcon::Information});
        return;
    }
    XmlReader reader;
    reader.openFile(toHostPath(cfgExists ? places.cfg : places.xml));
    reader.read();
    st2DBconnIt item;
    const short read = item.fromxml(reader.outerXml());
    reader.close();
    // This way out comes before databaseType is assigned, so the type the caller had survives an
    // unreadable item.
    if (read <= 0) {
        registerProgram(QStringLiteral("P08604"), notices);
        notices.push_back(
            {QStringLiteral("Estrutura do Arquivo Inválida!!!"), MessageIcon::Information});
        return;
    }
    opening.databaseType = item.gxTv_SdtDBconn_DBconnItem_Dbtipo;
    // An item without a user name still supplies its type, but its login is not applied and the
    // datastore is not reconnected.
    if (trimmedRight(item.gxTv_SdtDBconn_DBconnItem_Username).isEmpty()) {
        registerProgram(QStringLiteral("P08605"), notices);
        return;
    }
    applyConfiguration(item, opening.databaseType);
    registerProgram(QStringLiteral("P08606"), notices);
}

}  // namespace

Expected<OpenedDatabase> openConfiguredDatabase(short databaseType, short mode) {
    OpenedDatabase opening;
    // Set beforehand, because openWithConfiguration has ways out that leave it alone.
    opening.databaseType = databaseType;
    try {
        openWithConfiguration(opening, mode);
    } catch (const RuntimeError& error) {
        finish();
        return failureOfRaised(error);
    }
    finish();
    return opening;
}

void PDBOPEN(short& databaseType, short mode) {
    const Expected<OpenedDatabase> opening = openConfiguredDatabase(databaseType, mode);
    if (!opening) {
        // Raises the caught exception again; databaseType then keeps the caller's value.
        std::rethrow_exception(opening.error().raised);
    }
    databaseType = opening->databaseType;
    // Shown only after finish() has run, so no read lock is held while a message box waits for the
    // operator.
    for (const OpeningNotice& notice : opening->notices) {
        showMessage(notice.text, notice.icon);
    }
}

}  // namespace nuvrel
