// The program's own files: next to the program in a build folder or, once
// installed under a prefix, in the prefix's usual places: bin/zevrawq,
// lib/zevrawq/libkro.so, share/zevrawq/ZevraManual.html (the install rules
// in app/desktop/CMakeLists.txt put them there).
#pragma once

#include <QString>

namespace zevra {

// Relative to the installed program's folder.
inline const QString kInstalledLibraryFolder = QStringLiteral("../lib/zevrawq");
inline const QString kInstalledDataFolder = QStringLiteral("../share/zevrawq");

// The folder that holds `fileName`: `programFolder` when the file is there,
// else `programFolder`/`installed` when it is there, else `programFolder`
// (where a missing file is then looked for and reported).
QString programFileFolder(const QString& programFolder, const QString& fileName, const QString& installed);

}  // namespace zevra
