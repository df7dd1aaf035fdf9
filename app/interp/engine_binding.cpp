/*
 * Opens the engine library on the first call of entry() and keeps the handle and the entry's
 * address, so later calls return the address at once.
 */
#include "interp/engine_binding.h"

#include <QCoreApplication>
#include <QFile>
#include <QDir>

#include <dlfcn.h>

#include "common/program_files.h"

namespace zevra {

namespace {
QString loaderError() {
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QString();
}
}  // namespace

SbDlFn EngineBinding::entry() {
    if (fn_) return fn_;
    error_.clear();
    libraryMissing_ = false;
    if (!handle_) {
        const QString dir = folder.isEmpty() ? programFileFolder(QCoreApplication::applicationDirPath(),
                                                                 QString::fromLatin1(kLibraryName),
                                                                 kInstalledLibraryFolder)
                                             : folder;
        const QString own = QDir(dir).filePath(QString::fromLatin1(kLibraryName));
        // RTLD_NOW resolves the symbols here, so a library with an unresolved one fails at this
        // point and not in the middle of a run.
        handle_ = dlopen(QFile::encodeName(own).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) {
            error_ = loaderError();
            if (loaderSearch) {
                handle_ = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
                if (!handle_) error_ += "; " + loaderError();
            }
        }
        if (!handle_) {
            libraryMissing_ = true;
            return nullptr;
        }
    }
    // Clears an older loader message, so that the text read after a failed dlsym belongs to that
    // lookup.
    dlerror();
    fn_ = reinterpret_cast<SbDlFn>(dlsym(handle_, entryName.constData()));
    if (!fn_) error_ = loaderError();
    return fn_;
}

}  // namespace zevra
