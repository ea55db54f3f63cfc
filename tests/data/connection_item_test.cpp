/*
 * Feeds small hand-built documents to fromxml, checks the fields and the result code, and then
 * sends toxml output back through the reader to see that both directions agree. The reading tests
 * share a wrapper that supplies the root element with its namespace, so a case spells out just the
 * children it is about. A positive result means the record was read, zero or below that reading
 * stopped short. The last test covers the text helpers and needs no record.
 */
#include "data/config/connection_item.h"

#include <gtest/gtest.h>

#include "platform/runtime_error.h"
#include "runtime/text_utilities.h"
#include "support/qt_printers.h"

namespace nuvrel {
namespace {

// The children go in unescaped and inherit the default namespace of the root, so callers pass
// finished markup.
QString item(const QString& children) {
    return "<DBconn.DBconnItem xmlns=\"qelvk603_P6X\">" + children + "</DBconn.DBconnItem>";
}

TEST(ConnectionItem, ReadsTheFieldsItFindsInAnyOrder) {
    st2DBconnIt connection;
    connection.gxTv_SdtDBconn_DBconnItem_Alias = "kept";
    // The prefix x is bound to the same namespace as the root, so DBtipo must be matched by
    // namespace and local name, not by its literal tag. The blanks around the 2 must not spoil the
    // number.
    EXPECT_GT(
        connection.fromxml(item("<UserPassword>xyz</UserPassword>\n  <UserName>joao</UserName>"
                                "<x:DBtipo xmlns:x=\"qelvk603_P6X\"> 2 </x:DBtipo>")),
        0);
    EXPECT_EQ(connection.gxTv_SdtDBconn_DBconnItem_Username, "joao");
    EXPECT_EQ(connection.gxTv_SdtDBconn_DBconnItem_Userpassword, "xyz");
    EXPECT_EQ(connection.gxTv_SdtDBconn_DBconnItem_Dbtipo, 2) << "a prefix in the item's namespace";
    EXPECT_EQ(connection.gxTv_SdtDBconn_DBconnItem_Alias, "kept")
        << "absent fields keep their value";
    EXPECT_EQ(connection.gxTv_SdtDBconn_DBconnItem_Numconfig, 0);
}

TEST(ConnectionItem, StopsAtAnElementItDoesNotKnow) {
    st2DBconnIt connection;
    // The result tells which child stopped the reading: -2 for Other in second place, -1 further
    // down for a foreign Alias in first place. Alias keeps the value already read, and UserName is
    // not reached.
    EXPECT_EQ(connection.fromxml(item("<Alias>a</Alias><Other>b</Other><UserName>u</UserName>")),
              -2);
    EXPECT_EQ(connection.gxTv_SdtDBconn_DBconnItem_Alias, "a");
    EXPECT_EQ(connection.gxTv_SdtDBconn_DBconnItem_Username, "");
    EXPECT_EQ(GxXmlErrMsg(), "Error reading DBconn.DBconnItem\r\n");
    st2DBconnIt foreign;
    EXPECT_EQ(foreign.fromxml(item("<y:Alias xmlns:y=\"other\">a</y:Alias>")), -1)
        << "a third namespace";
    st2DBconnIt unfinished;
    EXPECT_LE(unfinished.fromxml("<DBconn.DBconnItem xmlns=\"qelvk603_P6X\"><Alias>a</Alias>"), 0);
}

TEST(ConnectionItem, RaisesOverflowForNumbersBeyond16Bits) {
    st2DBconnIt connection;
    // 40000 is above 32767, the largest signed 16-bit value.
    EXPECT_THROW(connection.fromxml(item("<NumConfig>40000</NumConfig>")), RuntimeError);
    // Text that is no number, such as x, counts as 0 and does not fail the reading.
    EXPECT_EQ(connection.fromxml(item("<NumConfig>2.5</NumConfig><ShowPrompt>x</ShowPrompt>")), 1);
    EXPECT_EQ(connection.gxTv_SdtDBconn_DBconnItem_Numconfig, 2) << "halves to even";
    EXPECT_EQ(connection.gxTv_SdtDBconn_DBconnItem_Showprompt, 0);
}

TEST(ConnectionItem, WritesWhatItReadsWithTheExactFirstLine) {
    st2DBconnIt empty;
    const QString emptyXml = empty.toxml("", "");
    EXPECT_TRUE(emptyXml.startsWith("<DBconn.DBconnItem xmlns=\"qelvk603_P6X\">\n"))
        << emptyXml.toStdString();
    EXPECT_TRUE(emptyXml.contains("<DBtipo>0</DBtipo>"));
    // An empty element may be written in either closing form, so both are counted.
    EXPECT_EQ(emptyXml.count("</") + emptyXml.count("/>"), 13) << "twelve elements and the root";

    st2DBconnIt full;
    full.gxTv_SdtDBconn_DBconnItem_Alias = "Produção & teste  ";
    full.gxTv_SdtDBconn_DBconnItem_Numconfig = 7;
    full.gxTv_SdtDBconn_DBconnItem_Dbtipo = 2;
    full.gxTv_SdtDBconn_DBconnItem_Getdatastore = "Default";
    full.gxTv_SdtDBconn_DBconnItem_Username = "<sa>";
    full.gxTv_SdtDBconn_DBconnItem_Showprompt = 3;
    full.gxTv_SdtDBconn_DBconnItem_Dbkey = "XX0123456789ABCDEF0123456789ABCDEF";
    st2DBconnIt read;
    EXPECT_EQ(read.fromxml(full.toxml("", "")), 1);
    // The two trailing blanks are lost on the way, while the ampersand and the accents survive.
    EXPECT_EQ(read.gxTv_SdtDBconn_DBconnItem_Alias, "Produção & teste");
    EXPECT_EQ(read.gxTv_SdtDBconn_DBconnItem_Numconfig, 7);
    EXPECT_EQ(read.gxTv_SdtDBconn_DBconnItem_Username, "<sa>");
    EXPECT_EQ(read.gxTv_SdtDBconn_DBconnItem_Showprompt, 3);
    const auto copy = read.Clone();
    EXPECT_EQ(copy->getgxTv_SdtDBconn_DBconnItem_Dbkey(), full.gxTv_SdtDBconn_DBconnItem_Dbkey);

    // A foreign namespace for the root brings in a prefix; one equal to the item's own drops the
    // declaration altogether.
    EXPECT_TRUE(full.toxml("", "other")
                    .startsWith("<DBconn.DBconnItemns:DBconn.DBconnItem "
                                "xmlns:DBconn.DBconnItemns=\"other\" xmlns=\"qelvk603_P6X\">"));
    EXPECT_TRUE(full.toxml("", "qelvk603_P6X").startsWith("<DBconn.DBconnItem>"));
}

TEST(TextUtilities, SplitCollapseAndCut) {
    QString arguments = "one \"two \"\" three\" four";
    EXPECT_EQ(GxNextArg(arguments), "one");
    EXPECT_EQ(GxNextArg(arguments), "two \" three");
    EXPECT_EQ(GxNextArg(arguments), "four") << "the trailing blank lets the last token out";
    EXPECT_EQ(GxNextArg(arguments), "");
    // An unclosed quote yields no token and leaves the text as it was, so an empty token does not
    // prove that the text is used up.
    QString open = "\"unclosed";
    EXPECT_EQ(GxNextArg(open), "");
    EXPECT_EQ(open, "\"unclosed");
    EXPECT_EQ(GxCollapseSpaces("a  b   c "), "a b c ");
    EXPECT_EQ(GxAfterColon("x:y:z"), "z");
    EXPECT_EQ(GxAfterColon("plain"), "plain");
    EXPECT_TRUE(GxIsCtrlKey(13));
    EXPECT_FALSE(GxIsCtrlKey(65));
}

}  // namespace
}  // namespace nuvrel
