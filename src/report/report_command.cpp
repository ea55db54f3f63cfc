/*
 * Provides the command that lists database tables on the screen, a printer, a PDF or an HTML page.
 * The command object joins three functions: one checks the arguments, one builds the Qt
 * application and one runs the listing. All three take the destination from targetOf, so a missing
 * option means the screen everywhere. Whether a display exists decides both if the screen is
 * allowed and if Qt must draw off the screen.
 */
#include "report/report_command.h"

#include <QApplication>
#include <optional>

#include "cli/command_line.h"
#include "cli/database_run.h"
#include "platform/program_language.h"
#include "report/table_listing_report.h"

namespace nuvrel {

namespace {

const QString kScreen = QStringLiteral("screen");
const QString kPrinter = QStringLiteral("printer");
const QString kPdf = QStringLiteral("pdf");
const QString kHtml = QStringLiteral("html");

QString targetOf(const cli::CommandLine& commandLine) {
    return commandLine.target.isEmpty() ? kScreen : commandLine.target;
}

// The platform plugin asked for, without its options ("offscreen:fontengine=freetype").
QString platformAskedFor() {
    return qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
}

// Platforms that draw where nobody sees: a window on them can never be closed.
bool isHeadlessPlatform(const QString& platform) {
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal") ||
           platform == QLatin1String("minimalegl");
}

// Whether a window shown now would be on a screen someone sees.
bool hasDisplay() {
    const QString platform = platformAskedFor();
    if (isHeadlessPlatform(platform)) {
        return false;
    }
    // Only the variable's presence is checked; no connection to the display is tried.
    if (platform == QLatin1String("xcb")) {
        return !qEnvironmentVariableIsEmpty("DISPLAY");
    }
    // The prefix also covers variants such as "wayland-egl".
    if (platform.startsWith(QLatin1String("wayland"))) {
        return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    }
    // A frame buffer, a VNC server or another platform of its own.
    return !platform.isEmpty() || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// An empty answer means the arguments are accepted.
QString argumentsProblem(const cli::CommandLine& commandLine) {
    if (!commandLine.commandArguments.isEmpty()) {
        return QStringLiteral("report não recebe argumentos além de --to e --file");
    }
    const QString target = targetOf(commandLine);
    if (!commandLine.filePath.isEmpty() && target != kPdf && target != kHtml) {
        return QStringLiteral("--file vale só para report --to pdf ou html");
    }
    if (target == kScreen && !hasDisplay()) {
        const QString platform = platformAskedFor();
        // A headless platform chosen by name gets its own message, since setting DISPLAY would not
        // help there.
        return isHeadlessPlatform(platform)
                   ? QStringLiteral(
                         "report --to screen precisa de uma tela, e a plataforma "
                         "gráfica %1 (QT_QPA_PLATFORM) não mostra janelas; use --to "
                         "pdf ou html")
                         .arg(platform)
                   : QStringLiteral(
                         "report --to screen precisa de uma tela (DISPLAY); use --to "
                         "pdf ou html");
    }
    return {};
}

QString fileOf(const cli::CommandLine& commandLine, const QString& target) {
    if (!commandLine.filePath.isEmpty()) {
        return commandLine.filePath;
    }
    // Every target but pdf gets the HTM name, screen and printer included.
    return target == kPdf ? QStringLiteral("c:\\txt\\UTILNUVREL.PDF")
                          : QStringLiteral("c:\\txt\\UTILNUVREL.HTM");
}

ListingTarget listingTargetOf(const QString& target) {
    if (target == kPrinter) {
        return ListingTarget::Printer;
    }
    if (target == kPdf) {
        return ListingTarget::Pdf;
    }
    // A name that matches nothing falls to the screen, the same default as targetOf.
    return target == kHtml ? ListingTarget::Html : ListingTarget::Screen;
}

cli::CommandResult run(const cli::CommandLine& commandLine) {
    const QString target = targetOf(commandLine);
    const QString file = fileOf(commandLine, target);
    // The viewer speaks the program's language, its standard dialogs included.
    std::optional<ProgramLanguage> language;
    // The optional is declared outside this block so that the language lasts until the event loop
    // below has returned.
    if (target == kScreen) {
        language.emplace();
    }
    cli::CommandResult status =
        cli::runOnDatabase([&] { return putOutTableListing(listingTargetOf(target), file); });
    // The event loop starts only after a listing that succeeded; after a failure there might be no
    // window whose closing would end it. Its exit code becomes the command's result.
    if (status && target == kScreen) {
        // The viewer stays until the operator closes it.
        return QApplication::exec();
    }
    return status;
}

// Fonts and pages need a GUI application; without a screen, one that draws off the screen.
std::unique_ptr<QCoreApplication> application(int& argc, char** argv,
                                              const cli::CommandLine& commandLine) {
    // A platform asked for by name is kept, even one without fonts.
    if (targetOf(commandLine) != kScreen && platformAskedFor().isEmpty() && !hasDisplay()) {
        // Must be set before QApplication is constructed, which is when Qt chooses its platform
        // plugin.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace

const cli::Command& reportCommand() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const cli::Command command{
        .name = QStringLiteral("report"),
        .description = QStringLiteral(
            "lista as tabelas DSER, GOBJ e FMSG em páginas (por tabela o título, os nomes das "
            "colunas e as linhas com as chaves e a descrição; em cada página a data e o número): "
            "na tela (screen, o padrão), na impressora (printer), num PDF (pdf, "
            "c:\\txt\\UTILNUVREL.PDF ou PATH) ou numa página HTML (html, "
            "c:\\txt\\UTILNUVREL.HTM ou PATH)."),
        .options = {{QStringLiteral("to"),
                     QStringLiteral("TARGET"),
                     QStringLiteral("para onde vai a listagem (sem a opção, screen)"),
                     {kScreen, kPrinter, kPdf, kHtml}},
                    {QStringLiteral("file"), QStringLiteral("PATH"),
                     QStringLiteral("o arquivo PDF ou HTML, com --to pdf ou html")}},
        .argumentsProblem = argumentsProblem,
        .run = run,
        .application = application,
    };
    return command;
}

}  // namespace nuvrel
