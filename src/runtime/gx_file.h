#pragma once

#include <QString>
#include <QVariant>

namespace nuvrel {

// Status codes of the file and directory objects.
namespace gx_file_status {
inline constexpr short kDone = 0;
inline constexpr short kEmptyName = 1;
inline constexpr short kMissing = 2;
inline constexpr short kExists = 3;
inline constexpr short kDeleteFailed = 4;
inline constexpr short kUnknown = -1;
inline constexpr short kSystem = -100;
}  // namespace gx_file_status

// One file, seen through the program's path texts, with the status of the last operation.
class GXFile {
public:
    QString Name;
    QString Source;

    short ErrCode() const { return status_; }
    QString ErrDescription() const;
    QString Separator() const { return QStringLiteral("\\"); }

    // The date-time of the last change, or an empty value.
    QVariant GetLastModified();
    // The length in bytes, or an empty value.
    QVariant GetLength();
    QString GetName();
    QString GetAbsoluteName();
    // The folder part of the absolute name, with its "\".
    QString GetPath();
    short Exists();
    // Copies the file; a failure raises the platform's run-time error.
    void Copy(const QString& destination);
    void Create();
    void Rename(const QString& newName);
    void Delete();
    void SetExt(const QString& extension);
    // The name of the first ordinary file that matches (wildcards allowed), or "".
    QString GxDirFile(const QString& name);
    QVariant GetTemporaryName(const QString& prefix, const QString& suffix, QString& directory);
    QString RandomName(const QString& prefix, const QString& suffix);

private:
    bool lookUp();

    short status_ = 0;
};

}  // namespace nuvrel
