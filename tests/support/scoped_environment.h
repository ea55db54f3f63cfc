#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace nuvrel::testing {

// Sets an environment variable for the lifetime of this object, then puts back what was there.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
        qputenv(name_, value);
    }
    ~ScopedEnvironmentVariable() {
        if (wasSet_) {
            qputenv(name_, previous_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    const char* name_;
    bool wasSet_;
    QByteArray previous_;
};

// A fresh, empty user configuration folder ($XDG_CONFIG_HOME) for one test.
class TemporaryConfigHome {
public:
    TemporaryConfigHome() : variable_("XDG_CONFIG_HOME", QFile::encodeName(directory_.path())) {}

    QString path() const { return directory_.path(); }

private:
    QTemporaryDir directory_;
    ScopedEnvironmentVariable variable_;
};

}  // namespace nuvrel::testing
