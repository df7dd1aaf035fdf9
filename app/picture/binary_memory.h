// The binary memories BnryM0..BnryM7: whole files held as bytes. 0..3 are
// the user's, 4 the work slot of the display commands, 6 the recorded
// state of the additional picture; 5 and 7 load like the others.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace zevra {

inline constexpr int kBinaryMemoryCount = 8;
inline constexpr int kWorkMemory = 4;
inline constexpr int kAddPictureMemory = 6;
// The largest file a memory records; larger files are refused with fault 7
// instead of exhausting the memory.
inline constexpr qint64 kMaxBinaryFileBytes = 2147483647;

struct BinaryMemory {
    QByteArray bytes;     // the file's content; its size is the memory's size
    bool loaded = false;  // the loaded flag
    QString name;         // full path of the file it came from or was saved to
};

// Reads a regular file whole. Throws Fault: 52 no name, 53 missing, 76
// missing folder, 75 a folder, a FIFO, a device or an unreadable file (it is
// opened without waiting, so a FIFO never hangs the read), 7 larger than
// kMaxBinaryFileBytes.
QByteArray readBinaryFile(const QString& path);

// Writes exactly `bytes` as the file's content: a new file renamed over the
// old one, so a longer old file ends at the new size and a crash leaves the
// old file whole. Throws Fault 52, 75, 76.
void writeBinaryFile(const QString& path, const QByteArray& bytes);

// The same for the work files of the temporary folder, whose names are
// fixed: the new file replaces whatever has the name, a link included,
// and is never written through a link planted there. Throws as above.
void writeWorkFile(const QString& path, const QByteArray& bytes);

class BinaryMemories {
public:
    const BinaryMemory& operator[](int n) const { return m_[static_cast<size_t>(n)]; }
    static bool valid(int n) { return n >= 0 && n < kBinaryMemoryCount; }

    // BnryFOpn: memory n takes the file's bytes and name. Throws as
    // readBinaryFile; the memory is unchanged then.
    void record(int n, const QString& path);
    // BnryFSv: writes memory n to the file; its name becomes the file's.
    // Throws as writeBinaryFile. Returns false (and writes nothing) when
    // the memory is empty.
    bool save(int n, const QString& path);
    // Memory `to` takes bytes, flag and name of memory `from`; false when
    // `from` holds nothing.
    bool copy(int from, int to);
    void set(int n, const QByteArray& bytes, const QString& name);
    void clear(int n) { m_[static_cast<size_t>(n)] = BinaryMemory{}; }
    // BnryMINI: all eight erased.
    void eraseAll() { m_.fill(BinaryMemory{}); }

private:
    std::array<BinaryMemory, kBinaryMemoryCount> m_{};
};

}  // namespace zevra
