// The user's own temporary folder: made private, and never a planted link.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "common/private_folder.h"

using namespace zevra;

namespace {
// Sets an environment variable for the life of the object.
struct EnvVar {
    // The initialisers save the old value and whether it was set before the body overwrites it.
    // Only the pointer to the name is kept, so the name must outlive the object.
    EnvVar(const char* n, const QByteArray& v) : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n)) {
        qputenv(name, v);
    }
    ~EnvVar() {
        // qgetenv gives an empty value both for an unset variable and for one set to empty text,
        // so had decides between putting it back and removing it.
        if (had) qputenv(name, old);
        else qunsetenv(name);
    }
    const char* name;
    QByteArray old;
    bool had;
};

int modeOf(const QString& path) {
    // Zeroed first, so a failed lstat gives mode 0, which cannot pass for 0700. A link would show
    // its own mode, not its target's.
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return static_cast<int>(st.st_mode & 0777);
}
}  // namespace

TEST(PrivateFolder, MadeInTheRuntimeFolderForTheOwnerAlone) {
    QTemporaryDir runtime, cache;
    // Declared after the folders, so the environment is restored before they are deleted.
    EnvVar r("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    EnvVar c("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    EXPECT_EQ(privateTempFolder(), runtime.path() + "/zevrawq/");
    EXPECT_EQ(modeOf(runtime.path() + "/zevrawq"), 0700);
    // A folder left open to others is closed again.
    ::chmod(QFile::encodeName(runtime.path() + "/zevrawq").constData(), 0777);
    EXPECT_EQ(privateTempFolder(), runtime.path() + "/zevrawq/");
    EXPECT_EQ(modeOf(runtime.path() + "/zevrawq"), 0700);
}

TEST(PrivateFolder, APlantedLinkIsNotFollowed) {
    QTemporaryDir runtime, cache, elsewhere;
    EnvVar r("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    EnvVar c("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    ASSERT_TRUE(QFile::link(elsewhere.path(), runtime.path() + "/zevrawq"));
    // The link holds the runtime name, so the cache folder is expected instead.
    EXPECT_EQ(privateTempFolder(), cache.path() + "/zevrawq/tmp/");
    EXPECT_EQ(modeOf(cache.path() + "/zevrawq/tmp"), 0700);
}

TEST(PrivateFolder, WithoutARuntimeFolderTheCacheIsUsed) {
    QTemporaryDir cache;
    // Sets the variable to empty text, which must count as no runtime folder.
    EnvVar r("XDG_RUNTIME_DIR", QByteArray());
    EnvVar c("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    EXPECT_EQ(privateTempFolder(), cache.path() + "/zevrawq/tmp/");
}
