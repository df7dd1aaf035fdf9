/*
 * Moves whole files between disk and numbered memories, and reports file trouble by throwing a
 * Fault with a number and the path. Reading checks the opened file before taking its bytes, while
 * both writers prepare a new file and put it in place at the end. An empty memory is reported by a
 * false result instead of a Fault.
 */
#include "picture/binary_memory.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "interp/interp.h"

namespace zevra {

namespace {
[[noreturn]] void fault(int number, const QString& path, const char* why = nullptr) {
    QString text = faultText(number) + " (" + path;
    if (why) text += QStringLiteral(": ") + QLatin1String(why);
    throw Fault{number, text + ")"};
}

[[noreturn]] void missing(const QString& path) {
    if (path.isEmpty()) fault(52, path);
    // An existing parent directory means the file itself is missing, 53; otherwise the path is
    // wrong, 76.
    fault(QFileInfo(QFileInfo(path).absolutePath()).isDir() ? 53 : 76, path);
}

// Closes the descriptor whatever way the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

QByteArray readBinaryFile(const QString& path) {
    if (path.isEmpty()) fault(52, path);
    const QByteArray native = QFile::encodeName(path);
    // Without waiting: opening a FIFO for reading would block until a
    // writer came. The kind is checked on what was opened, not on the name.
    Descriptor d{::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (d.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) missing(path);
        fault(75, path);
    }
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) fault(75, path);
    if (!S_ISREG(st.st_mode)) fault(75, path, "not a regular file");
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    if (st.st_size > kMaxBinaryFileBytes) {
        throw Fault{7, faultText(7) + " (" + path + ": more than 2147483647 bytes)"};
    }
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(st.st_size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(d.fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fault(75, path);
        if (got == 0) break;  // the file shrank meanwhile: what is there
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

void writeBinaryFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) fault(52, path);
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir()) fault(76, path);
    if (info.isDir()) fault(75, path);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves the old contents in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) fault(75, path);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        fault(75, path);
    }
    if (!file.commit()) fault(75, path);
}

void writeWorkFile(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty()) fault(52, path);
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir()) fault(76, path);
    // The temporary file lies in the target's directory because rename() can't cross file systems.
    // mkostemp replaces the X characters in this buffer, which then holds the real name.
    QByteArray pattern = QFile::encodeName(info.absolutePath() + "/.zevrawq-XXXXXX");
    Descriptor d{::mkostemp(pattern.data(), O_CLOEXEC)};
    if (d.fd < 0) fault(75, path);
    qsizetype done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t put = ::write(d.fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (put < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as a failure; otherwise the loop could repeat without
        // progress.
        ok = put > 0;
        if (ok) done += put;
    }
    // The data is flushed to disk before the rename, so the final name is not given to contents
    // still waiting to be written.
    ok = ok && ::fsync(d.fd) == 0;
    ::close(d.fd);
    // Marks the descriptor as closed, so the destructor doesn't close the same number again.
    d.fd = -1;
    // rename() replaces the name itself: a link there is replaced, not followed.
    if (!ok || ::rename(pattern.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0) {
        ::unlink(pattern.constData());
        fault(75, path);
    }
}

void BinaryMemories::record(int n, const QString& path) {
    // Reading comes first: if it throws, the memory keeps its former contents and name.
    QByteArray bytes = readBinaryFile(path);
    set(n, bytes, QFileInfo(path).absoluteFilePath());
}

bool BinaryMemories::save(int n, const QString& path) {
    BinaryMemory& m = m_[static_cast<size_t>(n)];
    if (!m.loaded) return false;
    writeBinaryFile(path, m.bytes);
    // The memory takes the new name after the write has succeeded; a Fault leaves the old one.
    m.name = QFileInfo(path).absoluteFilePath();
    return true;
}

bool BinaryMemories::copy(int from, int to) {
    if (!m_[static_cast<size_t>(from)].loaded) return false;
    m_[static_cast<size_t>(to)] = m_[static_cast<size_t>(from)];
    return true;
}

void BinaryMemories::set(int n, const QByteArray& bytes, const QString& name) {
    BinaryMemory& m = m_[static_cast<size_t>(n)];
    m.bytes = bytes;
    m.loaded = true;
    m.name = name;
}

}  // namespace zevra
