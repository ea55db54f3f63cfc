#include "data/config/connection_file.h"

#include <QSaveFile>

#include "data/config/connection_item.h"
#include "data/encryption/vizazez_functions.h"

namespace nuvrel {

namespace {

// The two characters the key field carries before the key.
const QString kKeyLead = QStringLiteral("01");

}  // namespace

bool writeConnectionFile(const QString& hostPath, const ConnectionFileSettings& settings) {
    const QString key = GxNewKey();
    st2DBconnIt item;
    item.gxTv_SdtDBconn_DBconnItem_Alias = settings.alias;
    item.gxTv_SdtDBconn_DBconnItem_Numconfig = 0;
    item.gxTv_SdtDBconn_DBconnItem_Dbtipo = settings.type;
    item.gxTv_SdtDBconn_DBconnItem_Getdatastore = settings.dataStore;
    item.gxTv_SdtDBconn_DBconnItem_Odbcdatasourcename = settings.dataSource;
    item.gxTv_SdtDBconn_DBconnItem_Username = settings.user;
    item.gxTv_SdtDBconn_DBconnItem_Userpassword = GxEncryptWithKey(settings.password, key);
    item.gxTv_SdtDBconn_DBconnItem_Connectiondata = settings.connectionData;
    item.gxTv_SdtDBconn_DBconnItem_Odbcdriver = settings.server;
    item.gxTv_SdtDBconn_DBconnItem_Showprompt = settings.prompt;
    item.gxTv_SdtDBconn_DBconnItem_Dbkey = kKeyLead + key;
    QSaveFile file(hostPath);
    // The key beside the password decrypts it: nobody but the owner may read the file, even when
    // an earlier one was readable by others.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return false;
    }
    file.write(item.toxml(QString(), QString()).toUtf8());
    return file.commit();
}

}  // namespace nuvrel
