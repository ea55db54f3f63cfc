#pragma once

#include <QList>
#include <QString>
#include <map>

namespace nuvrel {

// What an import would make of a transfer file, found without touching the database.
struct TransferCheckReport {
    struct Finding {
        enum class Kind {
            Error,    // a value the import refuses: it would change nothing
            LeftOut,  // a line the import skips
            Changed,  // a value the import stores otherwise than written
        };
        long line = 0;
        QString table;
        QString field;
        QString value;
        QString why;
        Kind kind = Kind::Error;
    };

    short readStatus = 0;  // of opening the file and reading its lines
    long lines = 0;
    long tableLines = 0;                   // lines of DSER, GOBJ or FMSG
    std::map<QString, long> linesToStore;  // by table, sorted by name: not the file's order
    QList<Finding> findings;

    // The import would refuse the file: it cannot be read, holds no line of the three tables,
    // or holds a value that cannot be stored.
    bool hasErrors() const;
};

TransferCheckReport checkTransferFile(const QString& hostPath);

}  // namespace nuvrel
