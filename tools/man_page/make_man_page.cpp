// Writes the manual page utilnuvrel(1) from the program's command table, the listing's command
// included, so that the page and --help never disagree.
// Usage: make_man_page OUTPUT VERSION DATE TAIL
#include <QFile>
#include <cstdio>

#include "cli/command.h"
#include "cli/manual_page.h"
#include "report/report_command.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_man_page OUTPUT VERSION DATE TAIL\n");
        return 2;
    }
    QFile tail(QString::fromLocal8Bit(argv[4]));
    if (!tail.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_man_page: cannot read %s\n", argv[4]);
        return 1;
    }
    nuvrel::cli::addCommand(nuvrel::reportCommand());
    const QByteArray page =
        nuvrel::cli::manualPage(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                QString::fromUtf8(tail.readAll()))
            .toUtf8();
    QFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(page) != page.size()) {
        std::fprintf(stderr, "make_man_page: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
