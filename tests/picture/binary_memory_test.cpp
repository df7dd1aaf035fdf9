// Binary memories on real files: every byte value survives a round trip,
// a save replaces the file whole, and what is no regular file is refused
// without waiting.
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "interp/interp.h"
#include "picture/binary_memory.h"
#include "support/temp_folder.h"

using namespace zevra;
using zevra::test::TempFolder;

namespace {
// Gives 3 * 256 + 9 + 1 = 778 bytes. The length 9 is passed explicitly because the literal
// contains a zero byte, at which a plain C string would end.
QByteArray everyByteValue() {
    QByteArray bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
    // The bytes a text layer would touch, also in their usual company.
    bytes.append("\r\n\x1a\0\r\r\n\n\x1a", 9);
    bytes.append('\0');
    return bytes;
}

// Returns 0 when nothing is thrown. Exceptions other than Fault pass through and fail the test.
int faultOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Fault& fault) {
        return fault.number;
    }
    return 0;
}
}  // namespace

TEST(BinaryMemory, RecordsAndSavesEveryByteValueExactly) {
    TempFolder t;
    const QByteArray bytes = everyByteValue();
    t.write("in.bin", bytes);
    BinaryMemories m;
    m.record(2, t.path("in.bin"));
    EXPECT_TRUE(m[2].loaded);
    EXPECT_EQ(m[2].bytes, bytes);
    EXPECT_EQ(m[2].name, QFileInfo(t.path("in.bin")).absoluteFilePath());
    ASSERT_TRUE(m.save(2, t.path("out.bin")));
    EXPECT_EQ(t.read("out.bin"), bytes);
    // A successful save also renames the memory to the file just written.
    EXPECT_EQ(m[2].name, QFileInfo(t.path("out.bin")).absoluteFilePath());
}

TEST(BinaryMemory, SavingOverALongerFileLeavesExactlyTheMemorysBytes) {
    TempFolder t;
    t.write("short.bin", QByteArray("\x00\x01\r\n", 4));
    // The old file is far longer than the 4 new bytes, so overwriting without shortening it would
    // leave a tail of x.
    t.write("long.bin", QByteArray(5000, 'x'));
    BinaryMemories m;
    m.record(1, t.path("short.bin"));
    ASSERT_TRUE(m.save(1, t.path("long.bin")));
    EXPECT_EQ(t.read("long.bin"), QByteArray("\x00\x01\r\n", 4));
    // Nothing but the file itself is left beside it.
    EXPECT_EQ(QDir(t.dir.path()).entryList(QDir::Files).size(), 2);
}

TEST(BinaryMemory, EmptyFileIsRecordedAndAnEmptyMemoryIsNeverWritten) {
    TempFolder t;
    t.write("empty.bin", QByteArray());
    t.write("keep.bin", "keep");
    BinaryMemories m;
    // A memory that was never loaded makes save() return false before the target is touched. An
    // empty file still counts as loaded, so the flag, not the size, tells the two apart.
    EXPECT_FALSE(m.save(3, t.path("keep.bin")));
    EXPECT_EQ(t.read("keep.bin"), "keep");
    m.record(3, t.path("empty.bin"));
    EXPECT_TRUE(m[3].loaded);
    EXPECT_TRUE(m[3].bytes.isEmpty());
}

TEST(BinaryMemory, CopyClearAndErase) {
    TempFolder t;
    t.write("a.bin", "abc");
    BinaryMemories m;
    // Copying from an empty memory is refused. A successful copy takes the name along with the
    // bytes.
    EXPECT_FALSE(m.copy(0, 1));
    m.record(0, t.path("a.bin"));
    EXPECT_TRUE(m.copy(0, 3));
    EXPECT_EQ(m[3].bytes, "abc");
    EXPECT_EQ(m[3].name, m[0].name);
    m.clear(3);
    EXPECT_FALSE(m[3].loaded);
    EXPECT_TRUE(m[3].name.isEmpty());
    m.set(7, "z", "z.bin");
    m.eraseAll();
    for (int n = 0; n < kBinaryMemoryCount; ++n) EXPECT_FALSE(m[n].loaded) << n;
}

TEST(BinaryMemory, FaultsLeaveTheMemoryUnchanged) {
    TempFolder t;
    t.write("a.bin", "abc");
    // An ordinary open for reading on a FIFO waits for a writer, and none comes here, so a missing
    // check of the file kind would hang the test. Reading /dev/zero in the table below would never
    // reach an end.
    ASSERT_EQ(::mkfifo(t.path("fifo").toLocal8Bit().constData(), 0600), 0);
    BinaryMemories m;
    m.record(0, t.path("a.bin"));
    const struct {
        const char* name;
        QString path;
        int fault;
    } rows[] = {
        {"no name", QString(), 52},
        {"missing file", t.path("none.bin"), 53},
        {"missing folder", t.path("none/a.bin"), 76},
        {"a folder", t.dir.path(), 75},
        {"a FIFO without writer (no hang)", t.path("fifo"), 75},
        {"a device", QStringLiteral("/dev/zero"), 75},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(faultOf([&] { m.record(0, r.path); }), r.fault) << r.name;
        // A failed record must keep the earlier content, so the new bytes may replace it only
        // after the whole read has succeeded.
        EXPECT_EQ(m[0].bytes, "abc") << r.name;
    }
    // Memory 0 is loaded, so these calls get as far as the path instead of returning false for an
    // empty memory.
    EXPECT_EQ(faultOf([&] { m.save(0, t.path("none/out.bin")); }), 76);
    EXPECT_EQ(faultOf([&] { m.save(0, QString()); }), 52);
    EXPECT_EQ(faultOf([&] { m.save(0, t.dir.path()); }), 75);
}

TEST(BinaryMemory, AFileOverTheLimitIsRefusedAsOutOfMemory) {
    TempFolder t;
    QFile f(t.path("huge.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over the limit is the smallest size that must be refused.
    ASSERT_TRUE(f.resize(kMaxBinaryFileBytes + 1));  // sparse: no disk space used
    f.close();
    EXPECT_EQ(faultOf([&] { readBinaryFile(t.path("huge.bin")); }), 7);
}

TEST(BinaryMemory, WorkFilesReplaceAPlantedLinkInsteadOfWritingThroughIt) {
    TempFolder t, elsewhere;
    elsewhere.write("victim.txt", "keep");
    // The link sits where the work file is to go. Opening that name for writing would follow it
    // and overwrite victim.txt in the other folder, so the link itself has to be replaced.
    ASSERT_TRUE(QFile::link(elsewhere.path("victim.txt"), t.path("BnryTemp.TXT")));
    writeWorkFile(t.path("BnryTemp.TXT"), QByteArray("new\r\n\x1a", 6));
    EXPECT_EQ(elsewhere.read("victim.txt"), "keep");
    EXPECT_FALSE(QFileInfo(t.path("BnryTemp.TXT")).isSymLink());
    EXPECT_EQ(t.read("BnryTemp.TXT"), QByteArray("new\r\n\x1a", 6));
    // Hidden files are counted as well, so a temporary file whose name begins with a dot would be
    // noticed.
    EXPECT_EQ(QDir(t.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no leftover
}
