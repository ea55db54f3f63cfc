#pragma once

#include <QList>
#include <QString>
#include <map>

namespace nuvrel {

// What an import would make of a transfer file, found without touching the database.
struct TransferCheckReport {
    struct Finding {
        long line = 0;
        QString table;
        QString field;
        QString value;
        QString why;
        bool isError = true;  // a value the import refuses; otherwise a line it leaves out
    };

    short readStatus = 0;                  // of opening the file and reading its first line
    std::map<QString, long> linesToStore;  // by table, in name order
    QList<Finding> findings;

    bool hasErrors() const;
};

TransferCheckReport checkTransferFile(const QString& hostPath);

}  // namespace nuvrel
