#pragma once

#include <QLocale>
#include <QTranslator>

namespace nuvrel {

// The program's language: its windows write numbers, dates and Qt's own texts as it does.
QLocale programLocale();

// The windows' language, Brazilian Portuguese, for what Qt writes itself as well: the standard
// buttons and dialogs ("Sim", "Não", "Cancelar"), month and day names, numbers ("195.801").
// Installed while the object lives; without Qt's translations on the machine the standard
// buttons stay in English.
class ProgramLanguage {
public:
    ProgramLanguage();
    ~ProgramLanguage();
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;

    // Whether Qt's translations were found and installed.
    bool translated() const { return translated_; }

private:
    QLocale previous_;
    QTranslator translator_;
    bool translated_ = false;
};

}  // namespace nuvrel
