#pragma once

#include <QString>
#include <memory>

#include "data/config/xml_reader.h"

namespace nuvrel {

inline const QString kConnectionItemName = QStringLiteral("DBconn.DBconnItem");
inline const QString kConnectionItemNamespace = QStringLiteral("qelvk603_P6X");

// One connection item of the suite's configuration file (structured type "DBconn.DBconnItem"),
// read from and written to its XML form.
class st2DBconnIt {
public:
    st2DBconnIt();

    QString gxTv_SdtDBconn_DBconnItem_Alias;
    short gxTv_SdtDBconn_DBconnItem_Numconfig = 0;
    short gxTv_SdtDBconn_DBconnItem_Dbtipo = 0;
    QString gxTv_SdtDBconn_DBconnItem_Getdatastore;
    QString gxTv_SdtDBconn_DBconnItem_Odbcdatasourcename;
    QString gxTv_SdtDBconn_DBconnItem_Username;
    QString gxTv_SdtDBconn_DBconnItem_Userpassword;
    QString gxTv_SdtDBconn_DBconnItem_Connectiondata;
    QString gxTv_SdtDBconn_DBconnItem_Odbcdriver;
    short gxTv_SdtDBconn_DBconnItem_Showprompt = 0;
    QString gxTv_SdtDBconn_DBconnItem_Dbkey;
    QString gxTv_SdtDBconn_DBconnItem_Parm90;

    // Reads the item whose start element the reader stands on: positive when its end was
    // reached, otherwise 0 or minus the number of elements read. A number beyond 16 bits raises
    // the overflow run-time error.
    short readxml(XmlReader& reader);
    void writexml(XmlWriter& writer, const QString& name, const QString& nameSpace) const;
    QString toxml(const QString& name, const QString& nameSpace) const;
    short fromxml(const QString& xml);

#define NUVREL_ITEM_ACCESSORS(Type, Field)                         \
    Type getgxTv_SdtDBconn_DBconnItem_##Field() const {            \
        return gxTv_SdtDBconn_DBconnItem_##Field;                  \
    }                                                              \
    void setgxTv_SdtDBconn_DBconnItem_##Field(const Type& value) { \
        gxTv_SdtDBconn_DBconnItem_##Field = value;                 \
    }                                                              \
    void setgxTv_SdtDBconn_DBconnItem_##Field##_SetNull() {        \
        gxTv_SdtDBconn_DBconnItem_##Field = Type();                \
    }

    NUVREL_ITEM_ACCESSORS(QString, Alias)
    NUVREL_ITEM_ACCESSORS(short, Numconfig)
    NUVREL_ITEM_ACCESSORS(short, Dbtipo)
    NUVREL_ITEM_ACCESSORS(QString, Getdatastore)
    NUVREL_ITEM_ACCESSORS(QString, Odbcdatasourcename)
    NUVREL_ITEM_ACCESSORS(QString, Username)
    NUVREL_ITEM_ACCESSORS(QString, Userpassword)
    NUVREL_ITEM_ACCESSORS(QString, Connectiondata)
    NUVREL_ITEM_ACCESSORS(QString, Odbcdriver)
    NUVREL_ITEM_ACCESSORS(short, Showprompt)
    NUVREL_ITEM_ACCESSORS(QString, Dbkey)
    NUVREL_ITEM_ACCESSORS(QString, Parm90)
#undef NUVREL_ITEM_ACCESSORS

    void initialize();
    std::unique_ptr<st2DBconnIt> Clone() const;

private:
    bool setField(const QString& element, const QString& text);

    QString elementName_;
    short elementCount_ = 0;
    short recognised_ = 0;
};

}  // namespace nuvrel
