/*
 * Implements two commands: one lists the copies that imports have kept of the transfer file, the
 * other brings one of them back. Each is described by a Command object, whose argumentsProblem
 * returns a message or an empty string and whose run does the work. Both find their copies through
 * the transfer file's path, so --file also decides which copies are seen. A restore either runs
 * the import with the chosen copy or, with --dry-run, hands it to the diff command.
 */
#include <QFileInfo>
#include <cstdio>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/transfer_run.h"
#include "services/daily_log.h"
#include "transfer/transfer_backup.h"
#include "transfer/transfer_options.h"
#include "transfer/transfer_tables.h"

namespace nuvrel::cli {

namespace {

QString transferFileOf(const CommandLine& commandLine) {
    return commandLine.filePath.isEmpty() ? kTransferFile : commandLine.filePath;
}

QString noBackupsMessage(const QString& transferFile) {
    return QStringLiteral("Nenhuma cópia de %1 foi encontrada.").arg(transferFile);
}

// One line per backup, newest first, in columns: when, who, the lines of each table, the file.
void printBackups(const std::vector<ImportBackup>& backups) {
    QStringList header = {QStringLiteral("Data e hora"), QStringLiteral("Operador")};
    // The header and the rows below both follow the order of transferTables(), which keeps each
    // count under its table's name.
    for (const TransferTable& table : transferTables()) {
        header.append(QLatin1String(table.name));
    }
    header.append(QStringLiteral("Arquivo"));
    // The header is the first row, so it takes part in the width calculation and is aligned like
    // the data.
    std::vector<QStringList> rows = {header};
    for (const ImportBackup& backup : backups) {
        QStringList row = {logLineTime(backup.when), backup.operatorName.isEmpty()
                                                         ? QStringLiteral("-")
                                                         : backup.operatorName};
        for (const TransferTable& table : transferTables()) {
            // Each backup needs a count for each transfer table, because at() does not supply a
            // missing one.
            row.append(QString::number(backup.rows.at(QLatin1String(table.name))));
        }
        row.append(backup.filePath);
        rows.push_back(row);
    }
    // Holds the longest cell of each column. With the heading DSER and the counts 7 and 1250 the
    // width is 4, so the 7 is printed after three spaces.
    std::vector<qsizetype> widths(header.size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype column = 0; column < row.size(); ++column) {
            widths[column] = std::max(widths[column], row[column].size());
        }
    }
    const qsizetype firstCount = 2;
    const qsizetype lastColumn = header.size() - 1;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype column = 0; column < row.size(); ++column) {
            // The counts sit between the two leading text columns and the file. With three tables
            // there are six columns: 2 to 4 are counts, aligned right, and 5 is the file, left
            // unpadded so that lines do not end in spaces.
            const bool isCount = column >= firstCount && column < lastColumn;
            line += column == lastColumn ? row[column]
                    : isCount ? row[column].rightJustified(widths[column]) + QStringLiteral("  ")
                              : row[column].leftJustified(widths[column]) + QStringLiteral("  ");
        }
        std::printf("%s\n", qPrintable(line));
    }
}

CommandResult listBackups(const CommandLine& commandLine) {
    const QString transferFile = transferFileOf(commandLine);
    const std::vector<ImportBackup> backups = importBackups(transferFile);
    // Having no backups is not a failure: the message goes to stderr, standard output stays empty
    // and the exit code is 0.
    if (backups.empty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noBackupsMessage(transferFile)));
        return 0;
    }
    printBackups(backups);
    return 0;
}

QString noArgumentsProblem(const CommandLine& commandLine) {
    return commandLine.commandArguments.isEmpty()
               ? QString()
               : QStringLiteral("backups não recebe argumentos além de --file");
}

// The backup the command line names (by its file name or a path to it), or the newest; empty
// when there is none such.
QString chosenBackup(const std::vector<QString>& backups, const QString& named) {
    if (backups.empty()) {
        return {};
    }
    if (named.isEmpty()) {
        // Taking the front as the newest relies on the list being ordered from newest to oldest.
        return backups.front();
    }
    // The program's paths use "\\", the machine's "/": the name is what follows either.
    const auto nameOf = [](const QString& path) {
        // lastIndexOf gives -1 where a separator is absent, so a bare name starts at 0 and is kept
        // whole. In "C:\dados\a.txt" the last backslash is at 8, so the name starts at 9.
        return path.mid(
            std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))) + 1);
    };
    const QString name = nameOf(named);
    for (const QString& backup : backups) {
        // Only the names are compared, ignoring case, so the folder in what the user typed plays
        // no part. The result is the path from the list, not the typed one.
        if (nameOf(backup).compare(name, Qt::CaseInsensitive) == 0) {
            return backup;
        }
    }
    return {};
}

CommandResult restore(const CommandLine& commandLine) {
    const QString transferFile = transferFileOf(commandLine);
    // Without an argument value(0) is an empty string, which chosenBackup takes as a request for
    // the newest copy.
    const QString named = commandLine.commandArguments.value(0);
    const QString backup = chosenBackup(importBackupPaths(transferFile), named);
    // An empty path has two causes with different messages: there are no copies at all, or the
    // given name matches none of them. The exit code is 2 for a dry run and 1 for a real restore.
    if (backup.isEmpty()) {
        return CommandFailure{
            QStringLiteral("Erro: ") +
                (named.isEmpty() ? noBackupsMessage(transferFile)
                                 : QStringLiteral("%1 não é uma cópia de %2: veja utilnuvrel "
                                                  "backups.")
                                       .arg(named, transferFile)),
            commandLine.dryRun ? 2 : 1};
    }
    if (commandLine.dryRun) {
        // The comparison of the diff, with the backup as the file to import.
        CommandLine comparison = commandLine;
        // The chosen copy takes the place of the transfer file in a copy of the command line. The
        // arguments are cleared because they name the backup, which is already resolved; the other
        // options, such as --format, pass on to the diff.
        comparison.filePath = backup;
        comparison.commandArguments.clear();
        return diffCommand().run(comparison);
    }
    return runTransfer(QStringLiteral("L"), backup, transferFile);
}

QString restoreArgumentsProblem(const CommandLine& commandLine) {
    if (commandLine.commandArguments.size() > 1) {
        return QStringLiteral("restore recebe uma cópia só");
    }
    // The format is used only by the diff, so without --dry-run it is refused and not silently
    // ignored.
    if (!commandLine.format.isEmpty() && !commandLine.dryRun) {
        return QStringLiteral("--format de restore vale só com --dry-run");
    }
    return {};
}

}  // namespace

// The object is built on the first call and lives until the program ends, so callers may keep the
// reference.
const Command& backupsCommand() {
    static const Command command{
        .name = QStringLiteral("backups"),
        .description = QStringLiteral(
            "lista as cópias que as importações guardaram ao lado do arquivo de transferência, "
            "da mais nova à mais antiga: data e hora, operador (da linha do log daquela "
            "importação), linhas de cada tabela e o arquivo."),
        .options = {transferFileOption()},
        .argumentsProblem = noArgumentsProblem,
        .run = listBackups,
    };
    return command;
}

const Command& restoreCommand() {
    static const Command command{
        .name = QStringLiteral("restore"),
        .description = QStringLiteral(
            "importa uma cópia do arquivo de transferência (a mais nova, sem BACKUP) como o import "
            "faz, guardando antes uma cópia do que ela substitui, para que a restauração também "
            "se possa desfazer. Com --dry-run, mostra o que ela mudaria, como o diff, sem mudar."),
        .options = {transferFileOption(),
                    {QStringLiteral("dry-run"),
                     {},
                     QStringLiteral("mostra o que a restauração mudaria, como o diff, sem mudar")},
                    formatOption()},
        .operands = QStringLiteral("[BACKUP]"),
        .argumentsProblem = restoreArgumentsProblem,
        .run = restore,
    };
    return command;
}

}  // namespace nuvrel::cli
