/*
 * Checks the daily log: how file names are formed, what a write puts in the file, which old logs
 * it removes, and how a failure is reported. The fixture maps drive C to a test machine and
 * records message boxes, so the tests can compare the log on the host with the texts handed back.
 * WriteLog changes both of its string arguments, which is why the tests pass named variables and
 * look at them afterwards.
 */
#include "services/daily_log.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/platform_settings.h"
#include "services/error_report.h"
#include "support/recording_services.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

class DailyLog : public ::testing::Test {
protected:
    QString logFolder() const { return machine_.driveC() + "/txt/Log"; }

    // Gives the host path of the file that the runtime knows as c:\txt\Log\name_date.log.
    QString hostLog(const QString& logName, QDate date) const {
        return logFolder() + '/' + logName + '_' + date.toString("yyyy-MM-dd") + ".log";
    }

    QByteArray read(const QString& path) const {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    testing::TestMachine machine_;
    testing::RecordingMessageBox messages_;
    // Declared after messages_, which it refers to, so it is destroyed first and the recorder
    // outlives its use.
    ScopedService<MessageBoxService> messageScope_{messages_};
};

TEST_F(DailyLog, FileNamesFollowTheLogNameAndTheDate) {
    const QDate christmas(2009, 12, 25);
    EXPECT_EQ(dailyLogFile("UTILNUVREL", christmas), "c:\\txt\\Log\\UTILNUVREL_2009-12-25.log");
    // Year 812 stays three digits, while month and day are filled to two: 812-03-04.
    EXPECT_EQ(dailyLogFile("X", QDate(812, 3, 4)), "c:\\txt\\Log\\X_812-03-04.log")
        << "the year has no leading zeros";

    struct Case {
        QString given;
        QString adjusted;
    };
    // Only a lower-case ".log" is dropped, and a doubled one goes completely. Other endings stay,
    // and an empty name becomes the default.
    for (const Case& c :
         {Case{"", "utilnuvrel"}, Case{"ABC.log", "ABC"}, Case{"ABC.LOG", "ABC.LOG"},
          Case{"a.log.log", "a"}, Case{"PROG.exe", "PROG.exe"}}) {
        EXPECT_EQ(adjustedLogName(c.given), c.adjusted) << c.given.toStdString();
    }
}

TEST_F(DailyLog, WritesTheLineInAFolderItCreatesAndGivesBackNameAndLine) {
    // Separators unlike the usual slash and colon show that the time stamp follows the regional
    // settings.
    platformSettings().regional.dateSeparator = '-';
    platformSettings().regional.timeSeparator = '.';
    QString logName = "ABC.log";
    QString message = "primeira";
    WriteLog(logName, message, LogClock::Machine);
    // The empty name must come back as the default name, and the accented text must reach the file
    // as single bytes.
    QString second;
    QString again = "segunda ção";
    WriteLog(second, again, LogClock::Machine);

    const QDate today = QDate::currentDate();
    EXPECT_EQ(logName, "ABC");
    EXPECT_TRUE(message.endsWith(" - primeira"));
    EXPECT_TRUE(QRegularExpression("^\\d\\d-\\d\\d-\\d{4} \\d\\d\\.\\d\\d\\.\\d\\d - primeira$")
                    .match(message)
                    .hasMatch())
        << message.toStdString();
    // The line handed back has no line end; the file has the same line plus CR LF.
    EXPECT_EQ(read(hostLog("ABC", today)), message.toLatin1() + "\r\n");
    EXPECT_EQ(second, "utilnuvrel");
    EXPECT_TRUE(read(hostLog("utilnuvrel", today)).endsWith(" - segunda \xE7\xE3o\r\n"))
        << "ANSI, CR LF";
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(DailyLog, RemovesTheLogsOfThirtyToFortyDaysBackOnly) {
    const QDate today = QDate::currentDate();
    QDir().mkpath(logFolder());
    // The days on both sides of each limit are covered: 30, 35 and 40 days back must go, 29 and 41
    // must stay.
    for (int daysBack : {29, 30, 35, 40, 41}) {
        machine_.writeFile(
            "c/txt/Log/P_" + today.addDays(-daysBack).toString("yyyy-MM-dd") + ".log", "old\r\n");
    }
    // Old enough to be removed, but it belongs to another log name, so a write to P must leave it.
    machine_.writeFile("c/txt/Log/Q_" + today.addDays(-30).toString("yyyy-MM-dd") + ".log");
    QString name = "P";
    QString message = "x";
    WriteLog(name, message, LogClock::Machine);

    QStringList left = QDir(logFolder()).entryList(QDir::Files, QDir::Name);
    QStringList expected{"P_" + today.addDays(-41).toString("yyyy-MM-dd") + ".log",
                         "P_" + today.addDays(-29).toString("yyyy-MM-dd") + ".log",
                         "P_" + today.toString("yyyy-MM-dd") + ".log",
                         "Q_" + today.addDays(-30).toString("yyyy-MM-dd") + ".log"};
    // The folder listing comes sorted by name, so the expected names need the same order.
    expected.sort();
    EXPECT_EQ(left, expected);
}

TEST_F(DailyLog, ALogThatCannotBeOpenedIsReportedOnceAndTheCallerGoesOn) {
    // A plain file takes the place of the folder, so the folder cannot be made and the log cannot
    // be opened.
    machine_.writeFile("c/txt/Log", "a file where the folder should be");
    QString name = "P";
    QString message = "perdida";
    WriteLog(name, message, LogClock::Machine);

    // One message only: the write that follows the failed open must not add a second report.
    ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join('\n').toStdString();
    const QString report = messages_.texts().front();
    EXPECT_TRUE(report.startsWith("Erro em tempo de execução: 76 - ")) << report.toStdString();
    EXPECT_TRUE(
        report.contains("\r\nOrigem: GeraLog\r\nOpção: GabrirLog\r\nParâmetro: "
                        "c:\\txt\\Log\\P_"));
    EXPECT_FALSE(messages_.shown().front().isError) << "a warning, not the caller's failure";
}

TEST(ErrorReport, NamesTheErrorItsOriginOptionAndParameter) {
    EXPECT_EQ(runTimeErrorReport("GeraLog", "kill", "c:\\a.log", RuntimeError(75, "Path/File")),
              "Erro em tempo de execução: 75 - Path/File\r\nOrigem: GeraLog\r\nOpção: kill\r\n"
              "Parâmetro: c:\\a.log");
}

}  // namespace
}  // namespace nuvrel
