/*
 * Checks reading and editing of INI files through the profile string functions. Each test starts
 * from a newly written settings.ini; reads go through the fixture's helper, while edits are also
 * compared byte by byte, so that a change to an untouched line shows.
 */
#include "platform/profile_strings.h"

#include <gtest/gtest.h>

#include <QFile>

#include "support/qt_printers.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

class ProfileStrings : public ::testing::Test {
protected:
    QString read(const QString& section, const QString& key, const QString& fallback = "dflt",
                 int bufferSize = 2048) {
        return readProfileString(ini_, section, key, fallback, bufferSize);
    }
    QByteArray content() const {
        QFile file(ini_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    testing::TestMachine machine_;
    // The initializer uses machine_, so machine_ must stay declared before this member. The text
    // holds a repeated key, padded and quoted values and a comment with an equals sign, one for
    // each reading rule.
    QString ini_ = machine_.writeFile("settings.ini",
                                      "; comment=not a key\r\n"
                                      "[First]\r\n"
                                      "Name = Jos\xE9  \r\n"
                                      "Quoted=\"  spaced  \"\r\n"
                                      "name=second wins never\r\n"
                                      "\r\n"
                                      "[Second]\r\n"
                                      "Key=value\r\n");
};

TEST_F(ProfileStrings, ReadsWithoutRegardToCaseAndTrimsValues) {
    // The first of the two matching keys wins, its outer blanks are dropped, and byte E9 is read
    // as é.
    EXPECT_EQ(read("first", "NAME"), QStringLiteral("José"));
    // The quotes are removed, but the blanks inside them stay.
    EXPECT_EQ(read("First", "Quoted"), "  spaced  ");
    EXPECT_EQ(read("SECOND", "key"), "value");
}

TEST_F(ProfileStrings, AnswersTheDefaultForMissingFileSectionOrKey) {
    EXPECT_EQ(read("Third", "Key"), "dflt");
    EXPECT_EQ(read("First", "Missing"), "dflt");
    EXPECT_EQ(read("First", "; comment"), "dflt");
    EXPECT_EQ(readProfileString(machine_.root() + "/none.ini", "First", "Name", "x"), "x");
}

TEST_F(ProfileStrings, CutsToTheBuffer) {
    // The size counts the terminating zero, so 4 leaves room for three characters. A size of 0
    // gives an empty text, not the default.
    EXPECT_EQ(read("Second", "Key", "dflt", 4), "val");
    EXPECT_EQ(read("Second", "Key", "dflt", 0), "");
}

TEST_F(ProfileStrings, WritesInPlaceKeepingTheRestOfTheFile) {
    // Only the first matching line is replaced. It takes the caller's spelling of the key, while
    // the section header keeps its own.
    ASSERT_TRUE(writeProfileString(ini_, "FIRST", "name", QStringLiteral("Ana")));
    ASSERT_TRUE(writeProfileString(ini_, "Second", "New", QStringLiteral("n")));
    ASSERT_TRUE(writeProfileString(ini_, "Third", "K", QStringLiteral("€")));
    // Passing nullopt removes the key's line.
    ASSERT_TRUE(writeProfileString(ini_, "First", "Quoted", std::nullopt));
    EXPECT_EQ(content(),
              "; comment=not a key\r\n"
              "[First]\r\n"
              "name=Ana\r\n"
              "name=second wins never\r\n"
              "\r\n"
              "[Second]\r\n"
              "Key=value\r\n"
              "New=n\r\n"
              "[Third]\r\n"
              "K=\x80\r\n");
    ASSERT_TRUE(deleteProfileSection(ini_, "second"));
    EXPECT_EQ(read("Second", "Key"), "dflt");
    EXPECT_EQ(read("Third", "K"), QStringLiteral("€"));
}

TEST_F(ProfileStrings, CreatesAMissingFileAndReportsAnUnwritableOne) {
    const QString fresh = machine_.root() + "/fresh.ini";
    ASSERT_TRUE(writeProfileString(fresh, "S", "K", QStringLiteral("v")));
    EXPECT_EQ(readProfileString(fresh, "s", "k", ""), "v");
    // A missing file is created, but a missing folder is not.
    EXPECT_FALSE(writeProfileString(machine_.root() + "/no/such/folder/x.ini", "S", "K",
                                    QStringLiteral("v")));
}

}  // namespace
}  // namespace nuvrel
