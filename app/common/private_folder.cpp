#include "common/private_folder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace zevra {

namespace {
// The folder exists (made now if needed), is a real folder of this user and
// no one else can enter it.
bool usable(const QString& path) {
    QDir().mkpath(path);
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) return false;
    return true;
}
}  // namespace

QString privateTempFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && usable(runtime + "/zevrawq"))
        return runtime + "/zevrawq/";
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString base = !cache.isEmpty() && QDir::isAbsolutePath(cache) ? cache : QDir::homePath() + "/.cache";
    if (usable(base + "/zevrawq/tmp")) return base + "/zevrawq/tmp/";
    return QDir::tempPath() + "/";  // nowhere private: as before
}

}  // namespace zevra
