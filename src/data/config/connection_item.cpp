/*
 * Turns one database connection entry into XML and back. Reading walks the child elements of the
 * node the XmlReader stands on and hands each name and text to setField, which stores it in the
 * matching field; writing sends the fields through an XmlWriter under the same element names. The
 * two lists of names must stay in step, or readxml stops at an element that writexml has produced.
 * Reading errors gather in the text behind GxXmlErrMsg, which the whole program shares.
 */
#include "data/config/connection_item.h"

#include <cmath>

#include "platform/runtime_error.h"
#include "runtime/number_parsing.h"
#include "runtime/number_text.h"
#include "runtime/string_functions.h"
#include "runtime/text_utilities.h"

namespace nuvrel {

namespace {

// The 16-bit integer nearest to the text's leading number, halves to even.
short shortField(const QString& text) {
    // Text without a leading number counts as 0. The range is tested after rounding, so 32767.4
    // becomes 32767 and passes, while 32767.5 goes to the even 32768 and raises the error.
    const double number = std::nearbyint(leadingNumber(text).value_or(0.0));
    if (number < -32768 || number > 32767) {
        // Nothing in this class catches the error: it leaves through setField and readxml, and
        // fields read before it keep their new values.
        throw RuntimeError(runtime_errors::kOverflow, QStringLiteral("Overflow"));
    }
    return static_cast<short>(number);
}

QString numberText(short value, int length) {
    return GxStr(value, length, 0).trimmed();
}

}  // namespace

st2DBconnIt::st2DBconnIt() {
    initialize();
}

// Resets the program-wide error text along with the fields. The constructor runs this, so creating
// or cloning an item wipes the messages of an earlier read; fetch them first.
void st2DBconnIt::initialize() {
    gxTv_SdtDBconn_DBconnItem_Alias.clear();
    gxTv_SdtDBconn_DBconnItem_Numconfig = 0;
    gxTv_SdtDBconn_DBconnItem_Dbtipo = 0;
    gxTv_SdtDBconn_DBconnItem_Getdatastore.clear();
    gxTv_SdtDBconn_DBconnItem_Odbcdatasourcename.clear();
    gxTv_SdtDBconn_DBconnItem_Username.clear();
    gxTv_SdtDBconn_DBconnItem_Userpassword.clear();
    gxTv_SdtDBconn_DBconnItem_Connectiondata.clear();
    gxTv_SdtDBconn_DBconnItem_Odbcdriver.clear();
    gxTv_SdtDBconn_DBconnItem_Showprompt = 0;
    gxTv_SdtDBconn_DBconnItem_Dbkey.clear();
    gxTv_SdtDBconn_DBconnItem_Parm90.clear();
    elementCount_ = 0;
    recognised_ = 0;
    GxXmlErrMsg().clear();
}

// Answers false for a name it does not know, which readxml treats as an error. The comparison is
// case-sensitive, and a repeated element overwrites the earlier value.
bool st2DBconnIt::setField(const QString& element, const QString& text) {
    if (element == QLatin1String("Alias")) {
        gxTv_SdtDBconn_DBconnItem_Alias = text;
    } else if (element == QLatin1String("NumConfig")) {
        gxTv_SdtDBconn_DBconnItem_Numconfig = shortField(text);
    } else if (element == QLatin1String("DBtipo")) {
        gxTv_SdtDBconn_DBconnItem_Dbtipo = shortField(text);
    } else if (element == QLatin1String("GetDatastore")) {
        gxTv_SdtDBconn_DBconnItem_Getdatastore = text;
    } else if (element == QLatin1String("ODBCDatasourceName")) {
        gxTv_SdtDBconn_DBconnItem_Odbcdatasourcename = text;
    } else if (element == QLatin1String("UserName")) {
        gxTv_SdtDBconn_DBconnItem_Username = text;
    } else if (element == QLatin1String("UserPassword")) {
        gxTv_SdtDBconn_DBconnItem_Userpassword = text;
    } else if (element == QLatin1String("ConnectionData")) {
        gxTv_SdtDBconn_DBconnItem_Connectiondata = text;
    } else if (element == QLatin1String("ODBCDriver")) {
        gxTv_SdtDBconn_DBconnItem_Odbcdriver = text;
    } else if (element == QLatin1String("ShowPrompt")) {
        gxTv_SdtDBconn_DBconnItem_Showprompt = shortField(text);
    } else if (element == QLatin1String("DBkey")) {
        gxTv_SdtDBconn_DBconnItem_Dbkey = text;
    } else if (element == QLatin1String("parm90")) {
        gxTv_SdtDBconn_DBconnItem_Parm90 = text;
    } else {
        return false;
    }
    return true;
}

// The fields are not reset first, so an element absent from the XML leaves its field as it was.
// The order of the elements does not matter.
short st2DBconnIt::readxml(XmlReader& reader) {
    // The end node carries the same qualified name as the start node, so the loop below can tell
    // by it where the item ends.
    elementName_ = reader.name();
    short result = reader.read();
    elementCount_ = 0;
    while (result > 0 &&
           !(reader.name() == elementName_ && reader.nodeType() != XmlReader::kStartElement)) {
        const QString element = trimmedRight(GxAfterColon(reader.localName()));
        const QString nameSpace = reader.namespaceUri();
        recognised_ = 0;
        // Elements without a namespace are accepted beside those in the item's own. One from a
        // foreign namespace is not looked up and counts as unrecognised.
        if (nameSpace.isEmpty() || nameSpace == kConnectionItemNamespace) {
            recognised_ = setField(element, reader.value()) ? 1 : 0;
        }
        result = reader.read();
        ++elementCount_;
        if (recognised_ == 0) {
            GxXmlErrMsg() += QStringLiteral("Error reading ") + elementName_ + GxNewLine();
            // The count already includes the rejected element: if the third one is unknown, the
            // answer is -3. The negative value also ends the loop, with the reader moved on past
            // that element.
            result = static_cast<short>(-elementCount_);
        }
    }
    return result;
}

// A blank nameSpace gives a plain element that declares the item's namespace, and the item's own
// gives a plain element without a declaration. With another one, say urn:x and the name A, the
// element becomes Ans:A, with xmlns:Ans set to urn:x.
void st2DBconnIt::writexml(XmlWriter& writer, const QString& name, const QString& nameSpace) const {
    const QString element = name.trimmed().isEmpty() ? kConnectionItemName : name;
    const bool otherNamespace =
        !nameSpace.trimmed().isEmpty() && nameSpace != kConnectionItemNamespace;
    if (otherNamespace) {
        const QString prefix = element + QStringLiteral("ns");
        writer.writeStartElement(prefix + QLatin1Char(':') + element);
        writer.writeAttribute(QStringLiteral("xmlns:") + prefix, nameSpace);
    } else {
        writer.writeStartElement(element);
    }
    if (nameSpace.trimmed().isEmpty() || nameSpace != kConnectionItemNamespace) {
        // The child elements are written without a prefix, so this default declaration is what
        // puts them in the item's namespace, even when the element itself belongs to another.
        writer.writeAttribute(QStringLiteral("xmlns"), kConnectionItemNamespace);
    }
    writer.writeElement(QStringLiteral("Alias"), trimmedRight(gxTv_SdtDBconn_DBconnItem_Alias));
    writer.writeElement(QStringLiteral("NumConfig"),
                        numberText(gxTv_SdtDBconn_DBconnItem_Numconfig, 2));
    writer.writeElement(QStringLiteral("DBtipo"), numberText(gxTv_SdtDBconn_DBconnItem_Dbtipo, 2));
    writer.writeElement(QStringLiteral("GetDatastore"),
                        trimmedRight(gxTv_SdtDBconn_DBconnItem_Getdatastore));
    writer.writeElement(QStringLiteral("ODBCDatasourceName"),
                        trimmedRight(gxTv_SdtDBconn_DBconnItem_Odbcdatasourcename));
    writer.writeElement(QStringLiteral("UserName"),
                        trimmedRight(gxTv_SdtDBconn_DBconnItem_Username));
    // The password goes out as the field holds it. Encrypting is the caller's step, which
    // writeConnectionFile does before it fills the field.
    writer.writeElement(QStringLiteral("UserPassword"),
                        trimmedRight(gxTv_SdtDBconn_DBconnItem_Userpassword));
    writer.writeElement(QStringLiteral("ConnectionData"),
                        trimmedRight(gxTv_SdtDBconn_DBconnItem_Connectiondata));
    writer.writeElement(QStringLiteral("ODBCDriver"),
                        trimmedRight(gxTv_SdtDBconn_DBconnItem_Odbcdriver));
    writer.writeElement(QStringLiteral("ShowPrompt"),
                        numberText(gxTv_SdtDBconn_DBconnItem_Showprompt, 1));
    writer.writeElement(QStringLiteral("DBkey"), trimmedRight(gxTv_SdtDBconn_DBconnItem_Dbkey));
    writer.writeElement(QStringLiteral("parm90"), trimmedRight(gxTv_SdtDBconn_DBconnItem_Parm90));
    writer.writeEndElement();
}

// The name is ignored: the root is called kConnectionItemName whatever the caller passes.
QString st2DBconnIt::toxml(const QString& /*name*/, const QString& nameSpace) const {
    XmlWriter writer;
    writexml(writer, kConnectionItemName, nameSpace);
    return writer.text();
}

// Steps onto the root element, as readxml expects. If there is no node at all, readxml's own first
// read supplies the 0 or negative answer.
short st2DBconnIt::fromxml(const QString& xml) {
    XmlReader reader;
    reader.openText(xml);
    reader.read();
    return readxml(reader);
}

// Copies the data fields but not the state of a read in progress. A new field has to be added here
// as well as in initialize, setField and writexml.
std::unique_ptr<st2DBconnIt> st2DBconnIt::Clone() const {
    auto copy = std::make_unique<st2DBconnIt>();
    copy->setgxTv_SdtDBconn_DBconnItem_Alias(gxTv_SdtDBconn_DBconnItem_Alias);
    copy->setgxTv_SdtDBconn_DBconnItem_Numconfig(gxTv_SdtDBconn_DBconnItem_Numconfig);
    copy->setgxTv_SdtDBconn_DBconnItem_Dbtipo(gxTv_SdtDBconn_DBconnItem_Dbtipo);
    copy->setgxTv_SdtDBconn_DBconnItem_Getdatastore(gxTv_SdtDBconn_DBconnItem_Getdatastore);
    copy->setgxTv_SdtDBconn_DBconnItem_Odbcdatasourcename(
        gxTv_SdtDBconn_DBconnItem_Odbcdatasourcename);
    copy->setgxTv_SdtDBconn_DBconnItem_Username(gxTv_SdtDBconn_DBconnItem_Username);
    copy->setgxTv_SdtDBconn_DBconnItem_Userpassword(gxTv_SdtDBconn_DBconnItem_Userpassword);
    copy->setgxTv_SdtDBconn_DBconnItem_Connectiondata(gxTv_SdtDBconn_DBconnItem_Connectiondata);
    copy->setgxTv_SdtDBconn_DBconnItem_Odbcdriver(gxTv_SdtDBconn_DBconnItem_Odbcdriver);
    copy->setgxTv_SdtDBconn_DBconnItem_Showprompt(gxTv_SdtDBconn_DBconnItem_Showprompt);
    copy->setgxTv_SdtDBconn_DBconnItem_Dbkey(gxTv_SdtDBconn_DBconnItem_Dbkey);
    copy->setgxTv_SdtDBconn_DBconnItem_Parm90(gxTv_SdtDBconn_DBconnItem_Parm90);
    return copy;
}

}  // namespace nuvrel
