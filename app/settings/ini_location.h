// Where KRO.INI lives: named by "--ini FILE", else in the program folder,
// else (the program folder is not writable, as for an installed program) in
// the user's configuration folder.
#pragma once

#include <QString>
#include <QStringList>

namespace zevra {

inline const QString kIniFileName = QStringLiteral("KRO.INI");

struct IniPlaces {
    QString explicitFile;   // from "--ini FILE", empty when not given
    QString programFolder;  // the executable's folder
    QString configHome;     // $XDG_CONFIG_HOME, empty when not set
    QString home;           // the home folder
};

// The places of this process: its arguments, its executable and its
// environment.
IniPlaces currentIniPlaces();

// The full path of the file to read and write.
QString iniFilePath(const IniPlaces& places);

// The value of "--ini FILE" in `arguments` (empty when absent), and the
// arguments without that option.
QString iniOption(const QStringList& arguments);
QStringList withoutIniOption(const QStringList& arguments);

}  // namespace zevra
