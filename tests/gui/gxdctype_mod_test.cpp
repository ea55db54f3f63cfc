/*
 * Runs one loader against the different list controls and checks that items, values and texts
 * behave alike on them. A control is attached with setSourceControl(), then filled item by item or
 * with FillControl() from a table, and the choice is read back through the loader and from the
 * widget itself. The choice lives in the control, so one made there is seen by the loader, while
 * the items stay with the loader even when the control is gone.
 */
#include "controls/gxdctype_mod.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "controls/gx_paired_list.h"
#include "controls/gx_text_list.h"
#include "controls/gx_value_list.h"
#include "data/access/cs_connection.h"
#include "data/access/cs_state.h"
#include "data/combo/gxdccs.h"
#include "data/combo/gxdcjet.h"
#include "support/recording_services.h"
#include "support/test_database.h"

namespace nuvrel {
namespace {

using testing::Backend;
using testing::TestDatabase;

// A widget that is no list control, or a null pointer, has kind 0, and listControlFor() gives null
// for such a widget.
TEST(ControlKind, IsTheControlsType) {
    QComboBox combo;
    QListWidget list;
    GxValueList valueList;
    GxPairedList pairedList;
    GxTextList textList;
    QLineEdit other;
    EXPECT_EQ(GxDcControlKind(&combo), 1);
    EXPECT_EQ(GxDcControlKind(&list), 2);
    EXPECT_EQ(GxDcControlKind(&valueList), 3);
    EXPECT_EQ(GxDcControlKind(&pairedList), 4);
    EXPECT_EQ(GxDcControlKind(&textList), 6);
    EXPECT_EQ(GxDcControlKind(&other), 0);
    EXPECT_EQ(GxDcControlKind(nullptr), 0);
    EXPECT_EQ(listControlFor(&other), nullptr);
}

// One kind of control with what it shows to the operator.
struct KindCase {
    const char* name;
    // Returns the widget whose contents the operator sees, which need not be the one the loader
    // fills.
    std::function<QWidget*(QWidget& owner, GxDcLoader& loader)> attach;
    std::function<QString(QWidget* control)> shown;
};

// Hands the control back so that an attach function can create, connect and return it in one
// expression.
QWidget* attached(GxDcLoader& loader, QWidget* control) {
    setSourceControl(loader, control);
    return control;
}

TEST(ControlKind, ValueAndTextReadAndWrittenPerKind) {
    const KindCase cases[] = {
        {"combo box",
         [](QWidget& owner, GxDcLoader& loader) { return attached(loader, new QComboBox(&owner)); },
         [](QWidget* control) { return static_cast<QComboBox*>(control)->currentText(); }},
        {"list box",
         [](QWidget& owner, GxDcLoader& loader) {
             return attached(loader, new QListWidget(&owner));
         },
         [](QWidget* control) {
             const QListWidgetItem* item = static_cast<QListWidget*>(control)->currentItem();
             return item ? item->text() : QString();
         }},
        {"value list",
         [](QWidget& owner, GxDcLoader& loader) {
             return attached(loader, new GxValueList(&owner));
         },
         [](QWidget* control) { return static_cast<GxValueList*>(control)->Value().toString(); }},
        {"paired list",
         [](QWidget& owner, GxDcLoader& loader) {
             // Here the rows are in the list but the chosen text is shown in the field. The loader
             // needs both, the list as source and the field as secondary control, and the field is
             // what gets checked.
             auto* field = new GxPairedListField(&owner);
             auto* list = new GxPairedList(&owner);
             list->setField(field);
             setSourceControl(loader, list);
             setSecondaryControl(loader, field);
             return field;
         },
         [](QWidget* field) { return static_cast<GxPairedListField*>(field)->Text(); }},
        {"text list",
         [](QWidget& owner, GxDcLoader& loader) {
             return attached(loader, new GxTextList(&owner));
         },
         [](QWidget* control) { return static_cast<GxTextList*>(control)->Text(); }},
    };
    for (const KindCase& c : cases) {
        // The owner deletes the controls at the end of the round. The loader is declared after it
        // and so goes first, while its control still exists.
        QWidget owner;
        GXDCJET loader;
        QWidget* shown = c.attach(owner, loader);
        loader.AddItem(1, "Um");
        loader.AddItem(2, "Dois");
        // A QComboBox selects its first item by itself when one is added to an empty box; that
        // must not count as a choice.
        EXPECT_EQ(loader.Text(), "") << c.name << ": nothing chosen yet";

        loader.setValue(2);
        EXPECT_EQ(loader.Value(), QVariant(2)) << c.name;
        EXPECT_EQ(loader.Text(), "Dois") << c.name;
        EXPECT_EQ(c.shown(shown), "Dois") << c.name;

        // Setting the text renames the chosen item in place: key 2 now gives "Duas" and no other
        // item is selected.
        loader.setText("Duas");
        EXPECT_EQ(loader.Text(), "Duas") << c.name;
        EXPECT_EQ(loader.GetText(2), "Duas") << c.name;
        EXPECT_EQ(loader.Value(), QVariant(2)) << c.name << ": the renamed item stays chosen";
        EXPECT_EQ(c.shown(shown), "Duas") << c.name;

        // A value that is not in the list clears the choice instead of keeping the old one. The
        // empty text then leads to the value 0.
        loader.setValue(99);
        EXPECT_EQ(loader.Text(), "") << c.name;
        EXPECT_EQ(loader.GetValue(loader.Text()), QVariant(0)) << c.name;
        EXPECT_EQ(c.shown(shown), "") << c.name;
    }
}

TEST(ControlKind, PairedAndTextListsShowTheKeyBesideTheDescription) {
    GxTextList textList;
    GXDCJET loader;
    setSourceControl(loader, &textList);
    loader.AddItem(QStringLiteral("K1"), "Primeiro");
    // The position counts from 1, so "K0" goes before "K1" into row 0, although it was added
    // later.
    loader.AddItem(QStringLiteral("K0"), "Zero", 1);
    // The rows are in a combo box inside the text list, with the key in column 0 and the
    // description in column 1.
    const auto* rows = textList.findChild<QComboBox*>()->model();
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->index(0, 0).data().toString(), "K0");
    EXPECT_EQ(rows->index(0, 1).data().toString(), "Zero");
    EXPECT_EQ(rows->index(1, 1).data().toString(), "Primeiro");
}

// The inner block destroys the combo box before the loader is used again. The loader still counts
// both items, the one added afterwards included, but has no control left to hold a choice, so the
// text stays empty.
TEST(ControlKind, ALoaderOutlivingItsControlDoesNothing) {
    GXDCJET loader;
    {
        QComboBox combo;
        setSourceControl(loader, &combo);
        loader.AddItem(1, "Um");
    }
    loader.AddItem(2, "Dois");
    loader.setValue(2);
    EXPECT_EQ(loader.Count(), 2);
    EXPECT_EQ(loader.Text(), "");
}

class RealControlFill : public ::testing::TestWithParam<Backend> {};

TEST_P(RealControlFill, FillsAComboBoxFromADatabaseTable) {
    QString reason;
    std::unique_ptr<TestDatabase> database = TestDatabase::create(GetParam(), &reason);
    // A backend that can't be had on this machine skips the test with its reason instead of
    // failing it.
    if (!database) {
        GTEST_SKIP() << reason.toStdString();
    }
    // The default datastore has to point at the test database before GxCsConnect() opens the
    // connection whose number the loader is given below.
    testing::DefaultDatastoreOn datastore(*database);
    database->execute(
        "CREATE TABLE colours (code integer, name varchar(20));"
        "INSERT INTO colours VALUES (2, 'Verde'), (1, 'Azul');");
    GxCsConnect();
    QComboBox combo;
    GXDCCS loader;
    setSourceControl(loader, &combo);
    loader.setDBMS(3);
    loader.setConnId(csState().GxConnId);
    loader.setCursorId("COLOURS");
    loader.setSourceTbl("colours");
    loader.setKeyName("code");
    loader.setKeyType(1);
    loader.setFldName("name");
    loader.setFldType(3);
    loader.setFldSize(20);
    ASSERT_EQ(loader.FillControl(), 0);
    ASSERT_EQ(combo.count(), 2);
    // Verde was inserted first, so the order of insertion is not kept. Code and name both put Azul
    // first and can't tell which of them decides.
    EXPECT_EQ(combo.itemText(0), "Azul");
    EXPECT_FALSE(loader.Value().isValid()) << "nothing is chosen until the operator chooses";
    // Chooses in the widget, as the operator would. Row 1 is Verde, whose key is 2.
    combo.setCurrentIndex(1);
    EXPECT_EQ(loader.Value(), QVariant(2));
}

INSTANTIATE_TEST_SUITE_P(Backends, RealControlFill, testing::bothBackends(), testing::backendName);

// Sorting goes by the description: Litro comes before Metro although its code is higher and it was
// inserted later. Row 0 therefore has the value 2, a 64-bit integer as SQLite stores them.
TEST(LocalControlFill, FillsAListBoxFromALocalTable) {
    QTemporaryDir directory;
    LocalDatabase database = LocalDatabase::create(directory.filePath("list.db"), "pt-BR");
    database.execute(
        "CREATE TABLE units (code INTEGER, name TEXT);"
        "INSERT INTO units VALUES (1, 'Metro'), (2, 'Litro');");
    QListWidget list;
    GXDCJET loader;
    setSourceControl(loader, &list);
    // The loader gets a pointer to the database, which is declared earlier and so outlives it.
    loader.setSourceDB(&database);
    loader.setSourceTbl("units");
    loader.setSourceKey("code");
    loader.setSourceField("name");
    loader.setSorted(true);
    ASSERT_EQ(loader.FillControl(), 0);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), "Litro");
    list.setCurrentRow(0);
    EXPECT_EQ(loader.Value(), QVariant(qint64(2)));
}

}  // namespace
}  // namespace nuvrel
