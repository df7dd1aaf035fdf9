// Where the program finds its own files: next to it in a build folder, in
// the prefix layout once installed.
#include <gtest/gtest.h>

#include <QDir>

#include "common/program_files.h"
#include "support/temp_folder.h"

using namespace zevra;

// Lays out a build folder, an installed prefix and a bare program folder, then asks
// programFileFolder where a file lies. A file beside the program wins, else the installed folder
// is taken. When neither holds the file, the program's own folder comes back, so the caller still
// gets a path to name.
TEST(ProgramFiles, OwnFolderFirstThenTheInstalledPlace) {
    zevra::test::TempFolder t;
    ASSERT_TRUE(t.dir.isValid());
    // mkpath makes missing parents too. Nothing is written into bare/bin, which gives the last row
    // its case.
    for (const char* folder : {"build", "prefix/bin", "prefix/lib/zevrawq", "prefix/share/zevrawq", "bare/bin"})
        ASSERT_TRUE(QDir().mkpath(t.path(folder)));
    t.write("build/libkro.so", "x");
    t.write("build/ZevraManual.html", "x");
    t.write("prefix/lib/zevrawq/libkro.so", "x");
    t.write("prefix/share/zevrawq/ZevraManual.html", "x");
    const struct {
        const char* name;
        QString programFolder, file, installed, expected;
    } rows[] = {
        {"build folder: the library beside the program", t.path("build"), "libkro.so", kInstalledLibraryFolder,
         t.path("build")},
        {"build folder: the manual beside the program", t.path("build"), "ZevraManual.html", kInstalledDataFolder,
         t.path("build")},
        {"installed: the library folder", t.path("prefix/bin"), "libkro.so", kInstalledLibraryFolder,
         t.path("prefix/lib/zevrawq")},
        {"installed: the data folder", t.path("prefix/bin"), "ZevraManual.html", kInstalledDataFolder,
         t.path("prefix/share/zevrawq")},
        {"nowhere: the program's folder, where it is reported missing", t.path("bare/bin"), "libkro.so",
         kInstalledLibraryFolder, t.path("bare/bin")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // cleanPath on both sides lets prefix/bin/../lib/zevrawq match prefix/lib/zevrawq.
        EXPECT_EQ(QDir::cleanPath(programFileFolder(r.programFolder, r.file, r.installed)), QDir::cleanPath(r.expected));
    }
}
