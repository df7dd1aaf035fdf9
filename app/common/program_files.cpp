/*
 * Finds the folder of a program file by testing which of two places holds it.
 */
#include "common/program_files.h"

#include <QDir>
#include <QFileInfo>

namespace zevra {

QString programFileFolder(const QString& programFolder, const QString& fileName, const QString& installed) {
    const QDir own(programFolder);
    if (QFileInfo::exists(own.filePath(fileName))) return programFolder;
    // From /usr/bin, "../lib/zevrawq" becomes /usr/lib/zevrawq.
    const QString there = QDir::cleanPath(own.filePath(installed));
    if (QFileInfo::exists(QDir(there).filePath(fileName))) return there;
    return programFolder;
}

}  // namespace zevra
