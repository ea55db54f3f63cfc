#pragma once

#include <QList>
#include <QString>

#include "runtime/gx_file.h"

namespace nuvrel {

// One directory, seen through the program's path texts, with the status of the last operation.
class GxDir {
public:
    // Setting keeps the folder with a trailing "\"; an empty text raises.
    void setSource(const QString& source);
    const QString& Source() const { return source_; }
    short ErrCode() const { return status_; }

    void Create();
    void Delete();
    short Exists();
    QList<GXFile> GetFiles(const QString& filter);
    QList<GxDir> GetDirectories(const QString& filter);
    QString GetName();
    QString GetAbsoluteName();
    // The first entry that matches: ordinary files, and folders too with the attribute 16.
    QString GxDirFile(const QString& name, int attributes);
    void Rename(const QString& newName);

private:
    QString source_;
    QString directory_;
    QString lastComponent_;
    short status_ = 0;
};

}  // namespace nuvrel
