#pragma once

#include <QChar>
#include <QHash>
#include <QString>

namespace nuvrel {

// Host folders standing in for drive letters. A letter not set here comes from the
// environment variable UTILNUVREL_DRIVE_<letter>, else from a folder under the user's data
// directory, so that "c:\txt\..." always lands somewhere the user owns.
class DriveMap {
public:
    DriveMap();

    void setDrive(QChar letter, const QString& hostFolder);
    QString hostFolder(QChar letter) const;
    // Where the letter's folder comes from, for a message about a folder missing on it: "o drive
    // C é /x (a chave C= da seção [Drives] de /etc/…/utilnuvrel.ini)".
    QString describe(QChar letter) const;
    // The letter's folder for a path about to be used: a default drive folder, which no setting
    // names, is made on first use (a folder the settings name is never made: it may be a mount).
    QString hostFolderInUse(QChar letter) const;

    // Folder that holds the default drive folders (one subfolder per letter).
    void setDefaultRoot(const QString& hostFolder) { defaultRoot_ = hostFolder; }
    const QString& defaultRoot() const { return defaultRoot_; }

    // Letters from the INI section [Drives] (keys A to Z); relative folders are taken from the
    // INI file's own folder.
    void loadFromProfile(const QString& iniHostFile);

private:
    QHash<QChar, QString> drives_;
    QString defaultRoot_;
    QString iniFile_;  // the INI the letters came from
};

}  // namespace nuvrel
