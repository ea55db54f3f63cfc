#pragma once

#include <QString>
#include <memory>

struct sqlite3;

namespace nuvrel {

// Local database numbers of the errors the program tells apart; they arrive as RuntimeError.
namespace local_db_errors {
inline constexpr int kFileNotFound = 3024;
inline constexpr int kInvalidPath = 3044;
inline constexpr int kCannotOpen = 3051;
inline constexpr int kAlreadyExists = 3204;
inline constexpr int kTableLocked = 3211;
inline constexpr int kUnrecognizedFormat = 3343;
inline constexpr int kSyntaxError = 3000;
}  // namespace local_db_errors

// A local database file on SQLite, standing in for the desktop database engine. A file that is
// not a SQLite database counts as damaged. Failures raise RuntimeError with the numbers above.
class LocalDatabase {
public:
    enum class Sharing { Shared, Exclusive };
    enum class Access { ReadWrite, ReadOnly };

    LocalDatabase() = default;

    // Creates a new database that records the given locale; a file already there raises
    // kAlreadyExists.
    static LocalDatabase create(const QString& hostPath, const QString& locale);
    static LocalDatabase open(const QString& hostPath, Sharing sharing = Sharing::Shared,
                              Access access = Access::ReadWrite);

    bool isOpen() const { return handle_ != nullptr; }
    const QString& path() const { return path_; }

    void execute(const QString& sql);
    void close();

    // Lets other users see committed changes; SQLite holds no idle read locks, so it only
    // checks the handle.
    void releaseReadLocks() const {}

private:
    struct Closer {
        void operator()(sqlite3* handle) const;
    };

    LocalDatabase(std::unique_ptr<sqlite3, Closer> handle, QString path);

    std::unique_ptr<sqlite3, Closer> handle_;
    QString path_;
};

}  // namespace nuvrel
