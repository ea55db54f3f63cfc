#pragma once

#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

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
inline constexpr int kTableNotFound = 3078;
}  // namespace local_db_errors

// The name of a table, field or index as SQL text: outside names never change what SQL does.
QString quotedIdentifier(const QString& name);

// A prepared statement of a LocalDatabase, which must outlive it. Failures raise RuntimeError.
class LocalStatement {
public:
    // Positions count from 1.
    void bind(int position, qint64 value);
    void bind(int position, const QString& value);
    // Runs to the next row; false once there is none.
    bool step();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // Null, integer, real, text or bytes as the row holds it.
    QVariant value(int column) const;

private:
    friend class LocalDatabase;

    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    explicit LocalStatement(std::unique_ptr<sqlite3_stmt, Finalizer> statement);
    [[noreturn]] void raiseFailure(int code) const;

    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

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
    LocalStatement prepare(const QString& sql);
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
