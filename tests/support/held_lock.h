#pragma once

#include <sqlite3.h>

#include <QProcess>
#include <QString>
#include <memory>

#include "support/test_database.h"

namespace nuvrel::testing {

// A lock held by another connection of the test database (psql, or a SQLite handle of its own)
// from construction until release(): the statements given run in a transaction that stays open
// until then. The constructor returns once they have run.
class HeldLock {
public:
    HeldLock(const TestDatabase& database, const QString& statements);
    ~HeldLock();
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // Ends the transaction; nothing when already released.
    void release();
    bool isHeld() const { return held_; }

private:
    std::unique_ptr<QProcess> psql_;
    struct SqliteClose {
        void operator()(sqlite3* handle) const { sqlite3_close(handle); }
    };
    std::unique_ptr<sqlite3, SqliteClose> sqlite_;
    bool held_ = false;
};

}  // namespace nuvrel::testing
