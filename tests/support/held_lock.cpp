/*
 * Takes a lock on a test database from a second connection and keeps it until release. SQLite uses
 * a handle in this process, PostgreSQL a psql child that is fed through its input. The given
 * statements must begin the transaction themselves: the constructor adds no BEGIN, and release
 * only sends COMMIT.
 */
#include "support/held_lock.h"

#include <stdexcept>

namespace nuvrel::testing {

namespace {

constexpr int kPsqlWaitMilliseconds = 30000;

}  // namespace

HeldLock::HeldLock(const TestDatabase& database, const QString& statements) {
    if (database.backend() == Backend::Sqlite) {
        sqlite3* handle = nullptr;
        const int opened = sqlite3_open(database.name().toUtf8().constData(), &handle);
        // Owned at once, so a throw below still closes it; the destructor of HeldLock does not run
        // when its constructor throws.
        sqlite_.reset(handle);  // sqlite3_open hands out a handle even when it fails
        if (opened != SQLITE_OK || sqlite3_exec(sqlite_.get(), statements.toUtf8().constData(),
                                                nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot take the SQLite lock");
        }
        held_ = true;
        return;
    }
    psql_ = std::make_unique<QProcess>();
    psql_->start(
        QStringLiteral("psql"),
        {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-At"), QStringLiteral("-v"),
         QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"),
         postgresSetting("UTILNUVREL_TEST_PG_HOST"), QStringLiteral("-p"),
         postgresSetting("UTILNUVREL_TEST_PG_PORT"), QStringLiteral("-U"),
         postgresSetting("UTILNUVREL_TEST_PG_USER"), QStringLiteral("-d"), database.name()});
    // ON_ERROR_STOP makes psql quit at a failed statement, so "held" is printed only after
    // success. It must be the first line of output, so the statements may not return rows.
    psql_->write(statements.toUtf8() + ";\n\\echo held\n");
    // psql answers once the statements have run, with the transaction still open.
    while (!psql_->canReadLine() && psql_->waitForReadyRead(kPsqlWaitMilliseconds)) {
    }
    if (psql_->readLine().trimmed() != "held") {
        throw std::runtime_error("cannot take the PostgreSQL lock: " +
                                 psql_->readAllStandardError().toStdString());
    }
    held_ = true;
}

HeldLock::~HeldLock() {
    release();
}

void HeldLock::release() {
    if (!held_) {
        return;
    }
    // Cleared first, so the destructor does nothing after an explicit release.
    held_ = false;
    if (sqlite_ != nullptr) {
        sqlite3_exec(sqlite_.get(), "COMMIT", nullptr, nullptr, nullptr);
        return;
    }
    psql_->write("COMMIT;\n");
    // The end of its input makes psql exit once it has run the COMMIT, and the wait lasts until
    // then or the time limit.
    psql_->closeWriteChannel();
    psql_->waitForFinished(kPsqlWaitMilliseconds);
}

}  // namespace nuvrel::testing
