// The binding of the engine library: libkro.so is opened by name at the
// first engine run, from the program's own folder first (or the installed
// program's library folder, common/program_files.h) and then through the
// loader's usual search, and its entry SbDl is kept for the life of the
// process (the library is never closed). Host runs never come here.
#pragma once

#include <QByteArray>
#include <QString>

#include "kro.h"

namespace zevra {

class EngineBinding {
public:
    // Where the library is looked for. The defaults are what users run; tests
    // point them elsewhere to see the paths of a missing library or entry.
    QString folder;             // empty: the program's own folder
    bool loaderSearch = true;   // then the loader's usual search by name
    QByteArray entryName = QByteArrayLiteral("SbDl");

    static constexpr const char* kLibraryName = "libkro.so";

    // The bound entry, binding it now when it is not bound yet; nullptr
    // when the library or its entry cannot be found (error() then says why,
    // in the loader's words). A failed attempt is tried again at the next
    // engine run, so a library installed meanwhile is picked up.
    SbDlFn entry();
    bool bound() const { return fn_ != nullptr; }
    bool libraryMissing() const { return libraryMissing_; }
    const QString& error() const { return error_; }

private:
    void* handle_ = nullptr;
    SbDlFn fn_ = nullptr;
    bool libraryMissing_ = false;
    QString error_;
};

}  // namespace zevra
