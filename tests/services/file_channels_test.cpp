/*
 * Checks the text and binary file channels: one for input and one for output, held by the services
 * and not by an object of the test. Output, append and binary modes share the output channel, so
 * it must be closed before another file is opened on it. The tests compare the bytes on the test
 * machine's drive, and tell failures that raise an error from those that only show a report.
 */
#include "services/file_channels.h"

#include <gtest/gtest.h>

#include <QFile>

#include "platform/runtime_error.h"
#include "services/error_report.h"
#include "support/recording_services.h"
#include "support/test_machine.h"

namespace nuvrel {
namespace {

class FileChannels : public ::testing::Test {
protected:
    // The channels outlive a test, so both are closed here, before the members and with them the
    // test machine are destroyed. This also covers a test that stops early at an ASSERT.
    ~FileChannels() override {
        CloseOutputFile();
        CloseInputFile();
    }

    QByteArray read(const QString& name) const {
        QFile file(machine_.driveC() + '/' + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static int errorNumberOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const RuntimeError& error) {
            return error.number();
        }
        // Zero means that nothing was raised; the tests below expect nonzero numbers.
        return 0;
    }

    testing::TestMachine machine_;
    testing::RecordingMessageBox messages_;
    ScopedService<MessageBoxService> messageScope_{messages_};
};

TEST_F(FileChannels, ReadTextLineTakesEachLineEndAndAnswersEofAtTheEnd) {
    // The text mixes CR LF, LF and CR alone. CR LF counts as one end, so only the doubled CR LF
    // before "fim" gives an empty line, and the last line needs no end at all.
    machine_.writeFile("c/in.txt", "um\r\ndois\ntr\xEAs\rquatro\r\n\r\nfim");
    OpenInputFile("C:\\IN.TXT");
    QStringList lines;
    QString line;
    // The end is told by the text "#EOF" in the variable, so an empty line does not stop the loop.
    for (ReadTextLine(line); line != "#EOF"; ReadTextLine(line)) {
        lines.append(line);
    }
    EXPECT_EQ(lines, (QStringList{"um", "dois", "três", "quatro", "", "fim"}));
    ReadTextLine(line);
    EXPECT_EQ(line, "#EOF") << "and again";
}

TEST_F(FileChannels, OutputAppendAndBinaryModes) {
    machine_.writeFile("c/out.txt", "old\r\n");
    ASSERT_TRUE(OpenAppendFile("c:\\out.txt"));
    PrintLine("novo ç");
    CloseOutputFile();
    EXPECT_EQ(read("out.txt"), "old\r\nnovo \xE7\r\n");

    OpenOutputFile("c:\\out.txt");
    PrintLine("only");
    CloseOutputFile();
    EXPECT_EQ(read("out.txt"), "only\r\n") << "output empties the file";

    // The file still holds the 6 bytes of "only" and its line end. The values write 2 + 2 + 4 + 2
    // + 8 + 1 = 19 bytes over them: numbers with the low byte first, true as a 16-bit -1, and text
    // as single bytes without a length.
    OpenBinaryFile("c:\\out.txt");
    PutBinary(QByteArray("ON"));
    PutBinary(QVariant::fromValue<qint16>(-2));
    PutBinary(qint32(0x01020304));
    PutBinary(true);
    PutBinary(1.0);
    PutBinary(QString("é"));
    CloseOutputFile();
    EXPECT_EQ(read("out.txt"), QByteArray("ON\xFE\xFF\x04\x03\x02\x01\xFF\xFF", 10) +
                                   QByteArray("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8) + "\xE9")
        << "binary writes at the start, over the old bytes";
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(FileChannels, FailuresRaiseOrAreReportedAsTheirCallsSay) {
    EXPECT_EQ(errorNumberOf([] { OpenInputFile("c:\\missing.txt"); }), 53);
    EXPECT_EQ(errorNumberOf([] { OpenOutputFile("c:\\no\\folder.txt"); }), 76);
    OpenOutputFile("c:\\a.txt");
    EXPECT_EQ(errorNumberOf([] { OpenOutputFile("c:\\b.txt"); }), 55) << "one file a channel";
    CloseOutputFile();
    // Closing a closed channel must do nothing.
    CloseOutputFile();
    EXPECT_EQ(errorNumberOf([] { PutBinary(QByteArray("x")); }), 52);
    // The channel is closed here too, yet the answer is 13 and not 52: the type of the value is
    // checked before the channel.
    EXPECT_EQ(errorNumberOf([] { PutBinary(QVariant()); }), 13);

    EXPECT_FALSE(OpenAppendFile("c:\\no\\folder.txt"));
    // The failed append left no file open, so this line has nowhere to go. PrintLine reports that
    // in a message and does not raise it.
    PrintLine("lost");
    ASSERT_EQ(messages_.texts().size(), 2);
    EXPECT_TRUE(messages_.texts()[0].contains("Opção: GabrirLog\r\nParâmetro: c:\\no\\folder.txt"));
    EXPECT_TRUE(messages_.texts()[1].startsWith("Erro em tempo de execução: 52 - "));
    EXPECT_TRUE(messages_.texts()[1].endsWith("Opção: Ggravar\r\nParâmetro: lost"));
}

}  // namespace
}  // namespace nuvrel
