/*
 * Switches Qt's default locale and its own texts to Brazilian Portuguese for the lifetime of a
 * ProgramLanguage, then restores the earlier locale.
 */
#include "platform/program_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace nuvrel {

QLocale programLocale() {
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

ProgramLanguage::ProgramLanguage() : previous_(QLocale()) {
    const QLocale language = programLocale();
    QLocale::setDefault(language);
    // A failed load skips the installation. The application object must already exist for the
    // translator to be installed.
    translated_ = translator_.load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                  QCoreApplication::installTranslator(&translator_);
}

ProgramLanguage::~ProgramLanguage() {
    QCoreApplication::removeTranslator(&translator_);
    QLocale::setDefault(previous_);
}

}  // namespace nuvrel
