/*
 * Builds the roff text of the manual page as one string, from top to bottom. manualPage writes the
 * fixed sections itself and walks the command table for the rest, calling synopsisOf and
 * optionEntry for each command's part. Names, values and help texts pass through roff, so that
 * they are not taken for markup; the fixed texts are already escaped by hand.
 */
#include "cli/manual_page.h"

#include <QStringList>

#include "cli/command.h"
#include "cli/command_line.h"

namespace nuvrel::cli {

namespace {

// Text as roff prints it: backslashes and dashes as themselves, no line read as a request.
QString roff(QString text) {
    // Backslashes go first: the later steps add backslashes of their own, which this step would
    // turn into \e. For example a-b\c becomes a\-b\ec.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    // A dot or an apostrophe opens a request only at the start of a line; the zero-width \& before
    // it makes it plain text, so .cfg becomes \&.cfg.
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\''))) {
        text.prepend(QStringLiteral("\\&"));
    }
    return text;
}

// A word of a usage as the synopsis shows it: the option's value in italics, its blanks not to
// be broken at.
QString synopsisWord(const QString& word) {
    return roff(word).replace(QLatin1Char(' '), QStringLiteral("\\ "));
}

QString optionEntry(const CommandOption& option) {
    const QString value = option.shownValue();
    QString entry = QStringLiteral(".TP\n.B \\-\\-") + roff(option.name);
    if (!value.isEmpty()) {
        // .BI sets its arguments in turn bold and italic and joins them without a blank, so the
        // blank sits inside the quotes: file with PATH gives .BI "\-\-file " PATH.
        entry = QStringLiteral(".TP\n.BI \"\\-\\-%1 \" %2").arg(roff(option.name), roff(value));
    }
    return entry + QLatin1Char('\n') + roff(option.help) + QLatin1Char('\n');
}

QString synopsisOf(const Command& command) {
    QString text = QStringLiteral(".SY utilnuvrel\n.OP \\-\\-ini FILE\n.B ") + roff(command.name) +
                   QLatin1Char('\n');
    for (const CommandOption& option : command.options) {
        const QString value = option.shownValue();
        // A required option is written without .OP, because that macro puts square brackets around
        // it.
        if (option.required) {
            text += QStringLiteral(".BI \"\\-\\-%1 \" %2\n").arg(roff(option.name), roff(value));
        } else {
            text += QStringLiteral(".OP \\-\\-%1%2\n")
                        .arg(roff(option.name),
                             value.isEmpty() ? QString() : QLatin1Char(' ') + roff(value));
        }
    }
    if (!command.operands.isEmpty()) {
        QStringList words;
        for (const QString& word : usageWordsOf(command.operands)) {
            words.append(synopsisWord(word));
        }
        text += words.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text + QStringLiteral(".YS\n");
}

}  // namespace

QString manualPage(const QString& version, const QString& date, const QString& tail) {
    QString page = QStringLiteral(".TH UTILNUVREL 1 \"%1\" \"utilnuvrel %2\" \"Util Nuvrel\"\n")
                       .arg(date, roff(version));
    page += QStringLiteral(
        ".SH NAME\nutilnuvrel \\- copia as tabelas DSER, GOBJ e FMSG entre o banco de dados e um "
        "arquivo de texto\n");
    page += QStringLiteral(".SH SYNOPSIS\n.SY utilnuvrel\n.OP \\-\\-ini FILE\n.YS\n");
    for (const Command* command : commands()) {
        page += synopsisOf(*command);
    }
    page += QStringLiteral(".SY utilnuvrel\n.B \\-\\-help\n|\n.B \\-\\-version\n.YS\n");
    page += QStringLiteral(
        ".SH DESCRIPTION\n"
        "Sem comando, o programa abre suas janelas: escolhe-se entre gravar as tabelas no arquivo "
        "de transferência e ler o arquivo para as tabelas.\n"
        ".PP\n"
        "Com um comando, faz o mesmo sem janelas e escreve as mensagens no terminal: os erros na "
        "saída de erro, e o estado de saída diz se houve erro.\n");
    page += QStringLiteral(".SH OPTIONS\n");
    for (const CommandOption& option : generalCommandOptions()) {
        page += optionEntry(option);
    }
    page += QStringLiteral(".SH COMMANDS\n");
    for (const Command* command : commands()) {
        page += QStringLiteral(".SS ") + roff(command->name) + QLatin1Char('\n') +
                roff(command->description) + QLatin1Char('\n');
        for (const CommandOption& option : command->options) {
            page += optionEntry(option);
        }
    }
    // tail is appended without escaping, so it must already be roff; the page so far ends with a
    // line break, so its first macro starts a line.
    return page + tail;
}

}  // namespace nuvrel::cli
