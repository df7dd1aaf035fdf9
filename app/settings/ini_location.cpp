/*
 * Settles the one path used to read and write the settings. currentIniPlaces gathers the
 * arguments, executable folder and environment into a plain IniPlaces, and iniFilePath then
 * chooses from that value, so the order of preference can be tried with made-up places.
 */
#include "settings/ini_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zevra {

namespace {
const QString kIniOption = QStringLiteral("--ini");
}

QString iniOption(const QStringList& arguments) {
    const qsizetype i = arguments.indexOf(kIniOption);
    return i >= 0 && i + 1 < arguments.size() ? arguments[i + 1] : QString();
}

QStringList withoutIniOption(const QStringList& arguments) {
    QStringList rest = arguments;
    const qsizetype i = rest.indexOf(kIniOption);
    // An --ini that ends the list has no value to take along, so one entry goes; otherwise two go,
    // and {"--ini", "x", "b"} leaves {"b"}. Only the first --ini is handled, the same one
    // iniOption reads.
    if (i >= 0) rest.remove(i, i + 1 < rest.size() ? 2 : 1);
    return rest;
}

IniPlaces currentIniPlaces() {
    IniPlaces p;
    p.explicitFile = iniOption(QCoreApplication::arguments().mid(1));
    p.programFolder = QCoreApplication::applicationDirPath();
    p.configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    p.home = QDir::homePath();
    return p;
}

QString iniFilePath(const IniPlaces& places) {
    if (!places.explicitFile.isEmpty()) return QFileInfo(places.explicitFile).absoluteFilePath();
    const QFileInfo folder(places.programFolder);
    if (folder.isDir() && folder.isWritable()) return QDir(places.programFolder).filePath(kIniFileName);
    // Relative values of XDG_CONFIG_HOME are invalid and are ignored.
    const QString base = !places.configHome.isEmpty() && QDir::isAbsolutePath(places.configHome)
                             ? places.configHome
                             : QDir(places.home).filePath(QStringLiteral(".config"));
    return QDir(base).filePath(QStringLiteral("zevrawq/") + kIniFileName);
}

}  // namespace zevra
