/*
 * Checks that Portuguese button texts and number grouping hold while a ProgramLanguage object
 * lives and end with it.
 */
#include "platform/program_language.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

namespace nuvrel {
namespace {

TEST(ProgramLanguage, QtsOwnButtonsAndNumbersSpeakPortuguese) {
    {
        const ProgramLanguage language;
        ASSERT_TRUE(language.translated()) << "Qt's translations (qt6-translations-l10n)";
        QMessageBox box(QMessageBox::Question, "Util Nuvrel", "Fechar?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The '&' marks the shortcut letter and may stand anywhere in the text, so it is removed
        // before comparing.
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove('&'), "Sim");
        EXPECT_EQ(box.button(QMessageBox::No)->text().remove('&'), "Não");
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove('&'), "Cancelar");
        // A default-constructed QLocale follows the program's default locale.
        EXPECT_EQ(QLocale().toString(195801), "195.801");
    }
    QMessageBox after(QMessageBox::Question, "Util Nuvrel", "?", QMessageBox::Yes);
    EXPECT_EQ(after.button(QMessageBox::Yes)->text().remove('&'), "Yes") << "removed with it";
}

}  // namespace
}  // namespace nuvrel
