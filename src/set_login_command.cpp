/*
 * Writes a user and an encrypted password to the INI from the command line. The site key is
 * checked first, then the password is read with echo off, then the file is closed to other users,
 * and only then are the two values written. Messages and the prompt go to standard error, and the
 * exit status is 0 only when each step succeeded.
 */
#include "set_login_command.h"

#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <cstdio>
#include <iostream>
#include <string>

#include "data/encryption/secret_setting.h"
#include "data/encryption/security_settings.h"
#include "platform/profile_strings.h"

namespace nuvrel {

namespace {

// Turns terminal echo off for its lifetime.
class HiddenInput {
public:
    // Standard input that is a pipe or a file leaves active_ false, and then neither constructor
    // nor destructor touches it. TCSAFLUSH also discards what was typed before echo went off.
    HiddenInput() : active_(isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &saved_) == 0) {
        if (active_) {
            termios quiet = saved_;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
    }
    ~HiddenInput() {
        if (active_) {
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
            std::fputs("\n", stderr);
        }
    }
    // A copy would restore the terminal a second time, so copying is ruled out.
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

private:
    // Must stay declared before active_: members are initialised in this order, and active_'s
    // initialiser fills saved_ through tcgetattr. The other way round, the zeroing here would wipe
    // the saved settings.
    termios saved_{};
    bool active_;
};

// The INI holds the site key beside the password it encrypts: only its owner may read it. Done
// before the password is written, and on an empty new file, so that it is never readable.
bool restrictToOwner(const QString& hostFile) {
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile file(hostFile);
    if (!file.exists()) {
        // NewOnly makes the open fail if the file has appeared since the check, so the permissions
        // given here are those of a file this call created.
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
    }
    return file.setPermissions(ownerOnly);
}

}  // namespace

QString readPasswordFromInput() {
    if (isatty(STDIN_FILENO) == 1) {
        std::fputs("Password: ", stderr);
    }
    std::string password;
    HiddenInput hidden;
    std::getline(std::cin, password);
    // Going through c_str() ends the password at its first NUL byte; getline has already dropped
    // the newline.
    return QString::fromLocal8Bit(password.c_str());
}

int runSetLoginCommand(const QString& iniHostFile, const QString& user) {
    // Checked before the prompt, so nobody types a password that could not be encrypted.
    if (securitySettings().siteKey.isEmpty()) {
        std::fprintf(stderr,
                     "utilnuvrel: %s não tem a chave [Security] SiteKey para cifrar a senha\n",
                     qPrintable(iniHostFile));
        return 1;
    }
    const QString password = readPasswordFromInput();
    const QString section = QStringLiteral("Datastore");
    // The || chain stops at the first failure: if the permissions cannot be set, neither value is
    // written.
    if (!restrictToOwner(iniHostFile) ||
        !writeProfileString(iniHostFile, section, QStringLiteral("User"), user) ||
        !writeSecretSetting(iniHostFile, section, QStringLiteral("Password"), password)) {
        std::fprintf(stderr, "utilnuvrel: não foi possível gravar %s\n", qPrintable(iniHostFile));
        return 1;
    }
    std::fprintf(stderr, "Login de %s gravado em %s\n", qPrintable(user), qPrintable(iniHostFile));
    return 0;
}

}  // namespace nuvrel
