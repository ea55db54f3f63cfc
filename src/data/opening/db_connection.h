#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// A handle on one named datastore of the data library: its login and connection settings, and
// opening and closing it. ErrCode tells how the last operation went.
class GXDBConnection {
public:
    bool AttachDataStore(const QString& name);
    QVariant Connect();
    QVariant Disconnect();

    short ErrCode() const { return errCode_; }
    QString ErrDescription() const;
    QString DataStoreName();

    QString UserName();
    void setUserName(const QString& value);
    QString UserPassword();
    void setUserPassword(const QString& value);
    QString ConnectionData();
    void setConnectionData(const QString& value);
    short ShowPrompt();
    void setShowPrompt(qint32 value);
    QString OdbcDatasourceName();
    void setOdbcDatasourceName(const QString& value);
    QString OdbcFileDatasourceName();
    void setOdbcFileDatasourceName(const QString& value);
    QString OdbcDriverName();
    void setOdbcDriverName(const QString& value);

    // Settings of other kinds of connection, which this library does not have.
    QString JdbcDriverName() const { return {}; }
    void setJdbcDriverName(const QString&) {}
    short UseCustomJdbcURL() const { return 0; }
    void setUseCustomJdbcURL(short) {}
    QString CustomJdbcURL() const { return {}; }
    void setCustomJdbcURL(const QString&) {}
    short ConnectionMethod() const { return 0; }
    void setConnectionMethod(short) {}

private:
    QString GetTextSetting(const QString& key);
    void SetTextSetting(const QString& key, const QString& value);
    void SetNumSetting(const QString& key, qint32 value);

    bool attached_ = false;
    short connectionId_ = -1;
    QString dataStoreName_;
    short errCode_ = 2;
};

// Connects "Default" (as the data layer does) and answers a handle attached to the datastore.
GXDBConnection GxDbConnection(const QString& dataStoreName);

}  // namespace nuvrel
