/*
 * Checks how arguments become a CommandLine, how the help text and the lookup follow the command
 * table, and when an INI file is reported as a problem. The parsing cases go through one
 * parameterised test, which compares the error first and the parsed values only when there is
 * none. The last two tests change the shared table through AddedCommand objects, whose lifetime
 * bounds the command's stay, so the table is back to its former state when each test ends.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <QDir>
#include <vector>

#include "cli/command.h"
#include "support/qt_printers.h"
#include "support/test_machine.h"

namespace nuvrel::cli {
namespace {

// The texts are read as UTF-8, the encoding the accented messages in the cases are compared in as
// well.
QStringList strings(const std::vector<const char*>& texts) {
    QStringList result;
    for (const char* text : texts) {
        result.append(QString::fromUtf8(text));
    }
    return result;
}

// The parser expects the program's name first, as in argv, so {"export"} is passed on as
// {"utilnuvrel", "export"}.
CommandLine parsed(const std::vector<const char*>& arguments) {
    return parseCommandLine(QStringList{QStringLiteral("utilnuvrel")} + strings(arguments));
}

// The cases fill these fields by position, so a new field belongs at the end. A field left out
// keeps its empty default and is still compared, which means that a case without an error also
// proves that nothing else was set.
struct ParseCase {
    const char* label;
    std::vector<const char*> arguments;  // after the program's name
    const char* error = "";
    const char* command = "";  // empty: the desktop program
    std::vector<const char*> commandArguments = {};
    const char* filePath = "";
    const char* iniFile = "";
    const char* format = "";
};

class CommandLineParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineParsing, ChoosesTheCommandOrSaysWhy) {
    const ParseCase& c = GetParam();
    const CommandLine line = parsed(c.arguments);
    EXPECT_EQ(line.error, QString::fromUtf8(c.error));
    // With an error the remaining fields are not compared, so the error cases need not say what
    // the parser leaves in them.
    if (!line.error.isEmpty()) {
        return;
    }
    // A null command stands for the desktop program and must not be dereferenced. It is compared
    // as an empty name, and Qt treats a null string and an empty one as equal.
    EXPECT_EQ(line.command == nullptr ? QString() : line.command->name,
              QString::fromUtf8(c.command));
    EXPECT_EQ(line.commandArguments, strings(c.commandArguments));
    EXPECT_EQ(line.filePath, QString::fromUtf8(c.filePath));
    EXPECT_EQ(line.iniFile, QString::fromUtf8(c.iniFile));
    EXPECT_EQ(line.format, QString::fromUtf8(c.format));
}

// The message lists the commands that take --file, so a command that gains or loses the option
// changes this text. Two cases expect it: the desktop program and set-login.
const char* const kFileOnlyFor =
    "--file vale só para export, import, check, diff, backups, restore e write-connection";

// The label becomes part of the test's name, so it must be unique and made of letters and digits.
// Some cases fix an order of checks: frobnicate with --file must be reported as an unknown
// command, not as a misplaced option. Others show that options may stand before or after the
// command.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParsing,
    ::testing::Values(
        ParseCase{"desktop", {}},
        ParseCase{"desktopWithIni", {"--ini", "/x/a.ini"}, "", "", {}, "", "/x/a.ini"},
        ParseCase{"export", {"export"}, "", "export"},
        ParseCase{"importWithFile",
                  {"--ini", "a.ini", "import", "--file", "/t/f.txt"},
                  "",
                  "import",
                  {},
                  "/t/f.txt",
                  "a.ini"},
        ParseCase{"checkFileFirst",
                  {"--file", "c:\\txt\\X.TXT", "check"},
                  "",
                  "check",
                  {},
                  "c:\\txt\\X.TXT"},
        ParseCase{"diffAsTsv",
                  {"diff", "--format", "tsv", "--file", "/t/f.txt"},
                  "",
                  "diff",
                  {},
                  "/t/f.txt",
                  "",
                  "tsv"},
        ParseCase{
            "diffWithUnknownFormat", {"diff", "--format", "csv"}, "--format de diff é text|tsv"},
        ParseCase{"restoreDryRunAsTsv",
                  {"restore", "--dry-run", "--format", "tsv", "UTILNUVREL-x.TXT"},
                  "",
                  "restore",
                  {"UTILNUVREL-x.TXT"},
                  "",
                  "",
                  "tsv"},
        ParseCase{
            "dryRunForAnotherCommand", {"import", "--dry-run"}, "--dry-run vale só para restore"},
        ParseCase{"fileForTheDesktop", {"--file", "x"}, kFileOnlyFor},
        ParseCase{"missingValue", {"export", "--file"}, "falta o valor de --file"},
        ParseCase{"formatForAnotherCommand",
                  {"export", "--format", "tsv"},
                  "--format vale só para diff e restore"},
        ParseCase{"setLogin", {"set-login", "ana"}, "", "set-login", {"ana"}},
        ParseCase{"writeConnection",
                  {"write-connection", "--file", "k.cfg", "data-source=d", "alias=A"},
                  "",
                  "write-connection",
                  {"data-source=d", "alias=A"},
                  "k.cfg"},
        ParseCase{"unknownCommand", {"frobnicate"}, "comando desconhecido 'frobnicate'"},
        ParseCase{"unknownCommandWithFile",
                  {"frobnicate", "--file", "x"},
                  "comando desconhecido 'frobnicate'"},
        ParseCase{"unknownOption", {"--frob"}, "opção desconhecida '--frob'"},
        ParseCase{"unknownShortOption", {"export", "-x"}, "opção desconhecida '-x'"},
        ParseCase{"exportWithArgument",
                  {"export", "extra"},
                  "export não recebe argumentos além de --file"},
        ParseCase{"checkWithArguments",
                  {"check", "a", "b"},
                  "check não recebe argumentos além de --file"},
        ParseCase{"setLoginWithoutUser", {"set-login"}, "set-login recebe um nome de usuário"},
        ParseCase{
            "setLoginTwoUsers", {"set-login", "a", "b"}, "set-login recebe um nome de usuário"},
        ParseCase{"setLoginWithFile", {"set-login", "ana", "--file", "x"}, kFileOnlyFor},
        ParseCase{"writeConnectionWithoutFile",
                  {"write-connection", "data-source=d"},
                  "write-connection precisa de --file PATH"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.label); });

TEST(CommandLine, HelpAndVersionAreFlags) {
    EXPECT_TRUE(parsed({"--help"}).showHelp);
    EXPECT_TRUE(parsed({"-h"}).showHelp);
    EXPECT_TRUE(parsed({"--version"}).showVersion);
    EXPECT_FALSE(parsed({"export"}).showHelp);
    EXPECT_FALSE(parsed({"export"}).showVersion);
}

// --help is written from the table: a command added there is documented too.
TEST(CommandLine, UsageShowsEveryCommandOfTheTable) {
    const QString usage = usageText();
    // The first usage line names no command, because starting without one opens the desktop
    // program.
    EXPECT_TRUE(usage.startsWith(QStringLiteral("Uso: utilnuvrel [--ini FILE]\n")))
        << qPrintable(usage);
    // These fixed names keep the test meaningful: with an empty table the loop below would check
    // nothing and pass.
    for (const char* name :
         {"export", "import", "check", "diff", "set-login", "write-connection"}) {
        EXPECT_NE(findCommand(QLatin1String(name)), nullptr) << name;
    }
    for (const Command* command : commands()) {
        // A command must appear in a synopsis line and again as a heading alone on its line. The
        // space and the line break after the name keep a longer name that begins the same way from
        // being taken for it.
        EXPECT_TRUE(usage.contains(QStringLiteral("utilnuvrel [--ini FILE] ") + command->name +
                                   QLatin1Char(' ')))
            << qPrintable(command->name);
        EXPECT_TRUE(usage.contains(QStringLiteral("\n  ") + command->name + QLatin1Char('\n')))
            << qPrintable(command->name);
        // Compares addresses, so a second entry with the same name would make the lookup of one of
        // them fail here.
        EXPECT_EQ(findCommand(command->name), command);
    }
    EXPECT_TRUE(usage.contains(QStringLiteral("[alias=NAME]"))) << qPrintable(usage);
    for (const QString& line : usage.split(QLatin1Char('\n'))) {
        // Lines are wrapped to at most 79 characters, and a break may fall between bracketed
        // options but not inside one.
        EXPECT_LE(line.size(), 79) << qPrintable(line);
        EXPECT_EQ(line.count(QLatin1Char('[')), line.count(QLatin1Char(']')))
            << "a bracket split across lines: " << qPrintable(line);
    }
}

// An INI that is named or found must be one the program can read; none at all means defaults.
TEST(CommandLine, AnIniNamedOrFoundThatCannotBeReadIsAProblem) {
    const QString user = "home/utilnuvrel/utilnuvrel.ini";
    const QString installed = "etc/utilnuvrel/utilnuvrel.ini";
    const QString named = "elsewhere.ini";
    struct Case {
        const char* label;
        QStringList files;
        QStringList folders;  // where an INI should be
        bool iniNamed;
        QString problemIni;  // none: no problem
        const char* why = "não pode ser lido";
    };
    // The search ends at the first INI found: with a readable file for the user, a folder in the
    // installed place is no problem. An INI that was named is not replaced by another, so its
    // absence is reported although the user's file exists.
    const Case cases[] = {
        {"none", {}, {}, false, {}},
        {"the user's a folder", {}, {user}, false, user},
        {"the installed one a folder", {}, {installed}, false, installed},
        {"the user's found first", {user}, {installed}, false, {}},
        {"named and missing", {user}, {}, true, named, "não existe"},
    };
    for (const Case& c : cases) {
        // A new machine for each case keeps the files of one case from being found in the next.
        testing::TestMachine machine;
        for (const QString& file : c.files) {
            machine.writeFile(file);
        }
        for (const QString& folder : c.folders) {
            // A folder at the INI's path exists but cannot be read as a file, which gives the
            // unreadable case without depending on permissions.
            QDir().mkpath(machine.root() + "/" + folder);
        }
        // The configuration folders are handed in, so the search looks at the test machine's home
        // and etc.
        const ProgramEnvironment environment(
            machine.programFolder(), "utilnuvrel", c.iniNamed ? machine.root() + "/" + named : "",
            ConfigFolders{machine.root() + "/home", machine.root() + "/etc"});
        const QString expected =
            c.problemIni.isEmpty()
                ? QString()
                : QString("o arquivo INI %1/%2 %3").arg(machine.root(), c.problemIni, c.why);
        EXPECT_EQ(iniFileProblem(environment), expected) << c.label;
    }
}

// A command of the windows' side, added by the program's wiring, is parsed and documented as the
// table's own; an option takes only the values its command names.
TEST(CommandLine, AnAddedCommandTakesTheValuesItNames) {
    // The table gives back this very object, as the address check below shows, so it must live at
    // least as long as its registration. The last braces of the option hold the values it accepts.
    static const Command listing{
        .name = QStringLiteral("listing-test"),
        .description = QStringLiteral("lists."),
        .options = {{QStringLiteral("to"),
                     QStringLiteral("TARGET"),
                     QStringLiteral("where."),
                     {QStringLiteral("a"), QStringLiteral("b")}}},
        .argumentsProblem = [](const CommandLine&) { return QString(); },
    };
    const AddedCommand added(listing);
    EXPECT_EQ(findCommand(QStringLiteral("listing-test")), &listing);
    // An option with a list of values shows them in place of its placeholder: [--to a|b], not
    // [--to TARGET].
    EXPECT_TRUE(usageText().contains(QStringLiteral("listing-test [--to a|b]")));
    EXPECT_TRUE(usageText().contains(QStringLiteral("      --to a|b  where.\n")));

    const CommandLine chosen = parsed({"listing-test", "--to", "b"});
    EXPECT_EQ(chosen.error, QString());
    EXPECT_EQ(chosen.target, QStringLiteral("b"));
    // The value is checked against the list of the chosen command, and the message repeats that
    // list.
    EXPECT_EQ(parsed({"listing-test", "--to", "c"}).error,
              QStringLiteral("--to de listing-test é a|b"));
    // Here --to is a known option but belongs to another command, so the message names the command
    // that takes it.
    EXPECT_EQ(parsed({"export", "--to", "a"}).error,
              QStringLiteral("--to vale só para listing-test"));
}

TEST(CommandLine, ACommandAddedForAWhileLeavesTheTableAsItWas) {
    const Command passing{.name = QStringLiteral("passing-test"),
                          .description = QStringLiteral(".")};
    // A copy of the pointers, to compare with the table after the registration has come and gone.
    const auto before = std::vector<const Command*>(commands().begin(), commands().end());
    {
        // The inner block ends the registration before the checks that follow it.
        const AddedCommand added(passing);
        EXPECT_EQ(findCommand(QStringLiteral("passing-test")), &passing);
    }
    EXPECT_EQ(findCommand(QStringLiteral("passing-test")), nullptr);
    // Order and addresses must match too, so removing the command may not disturb its neighbours.
    EXPECT_EQ(std::vector<const Command*>(commands().begin(), commands().end()), before);
}

}  // namespace
}  // namespace nuvrel::cli
