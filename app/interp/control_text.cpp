// Text files and the transfers between the text memories, the data text box
// and the clipboard: the parts that the control commands and the window's
// menu commands share.
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/cp932.h"
#include "common/filekind.h"
#include "interp/control.h"
#include "interp/destinations.h"
#include "interp/interp.h"
#include "interp/paging.h"
#include "interp/strings.h"

namespace zevra {

namespace {
// Reports by throwing, so the lines after a call can rely on the condition that was tested. The
// detail, when there is one, follows the standard text in parentheses.
[[noreturn]] void fault(int number, const QString& detail = QString()) {
    throw Fault{number, detail.isEmpty() ? faultText(number) : faultText(number) + " (" + detail + ")"};
}

// Fault 62 of a text file: the first byte that is not CP932, where it is.
const QString kNotCp932Byte = QStringLiteral("CP932 の文字でないバイト 0x%1  %2[行]  %3[列]");
const QString kMoreNotCp932 = QStringLiteral("  ほか %1 か所");

QString memoryTag(int n) { return QStringLiteral("TxtM") + QString::number(n); }

// The size check comes before the assignment, so a text it rejects by throwing leaves the memory
// unchanged. The index n is not checked here; callers must pass one that exists in TxtM.
void setMemory(Interp& in, int n, const QString& text) {
    strings::ensureFits(text.size());
    in.TxtM[static_cast<size_t>(n)].text = text;
}

// Remembers where the file dialog for the memories last was. A name without a folder part keeps
// the remembered folder and changes only the file name.
void followMemoryDialog(Interp& in, const QString& name) {
    const PathParts p = FlPthSpl(name);
    TextFileState& f = in.control.files;
    if (!p.folder.isEmpty()) f.memoryDialogFolder = p.folder;
    f.memoryDialogName = p.name;
}

// The folder a name lives in, for telling a missing folder from a missing file.
bool folderExists(const QFileInfo& info) { return QFileInfo(info.absolutePath()).isDir(); }
}  // namespace

// Checks the name, existence, kind and size in that order, then reads and decodes the whole file.
// Each refusal is a thrown fault, so a caller that gets a text back has the complete one. With
// replaceInvalid the text is returned as the decoder made it, even when it found bytes that are
// not CP932.
QString TxtFOpn(const QString& name, bool replaceInvalid) {
    if (name.isEmpty()) fault(52);
    const QFileInfo info(name);
    if (!info.exists()) fault(folderExists(info) ? 53 : 76, name);
    if (!info.isFile()) fault(75, name);
    if (info.size() > kMaxTextFileBytes) fault(7, QString::number(info.size()) + "[B]");
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) fault(75, file.errorString());
    // Read at most one byte more than allowed: the size may change meanwhile.
    const QByteArray bytes = file.read(kMaxTextFileBytes + 1);
    // The extra byte asked for above makes this test work: a file that grew after the size check
    // yields one byte too many and is refused instead of being cut silently.
    if (bytes.size() > kMaxTextFileBytes) fault(7, name);
    Cp932Flaw flaw;
    QString text = decodeCp932(bytes, flaw);
    if (flaw.count > 0 && !replaceInvalid) {
        // Two digits at least: byte 10 is shown as 0A, byte 129 as 81.
        const QString hex = QString::number(flaw.byte, 16).toUpper().rightJustified(2, QChar('0'));
        QString where = kNotCp932Byte.arg(hex).arg(flaw.line).arg(flaw.column);
        // The first flaw is already described by its place, so three flaws add a note about 2
        // more.
        if (flaw.count > 1) where += kMoreNotCp932.arg(flaw.count - 1);
        throw Fault{62, where + " (" + name + ")"};
    }
    return text;
}

// Writes the whole text as CP932 or throws; an existing file keeps its old content unless the
// commit succeeds.
void writeTextFile(const QString& name, const QString& text) {
    if (name.isEmpty()) fault(52);
    const QFileInfo info(name);
    if (info.isDir()) fault(75, name);
    if (!folderExists(info)) fault(76, name);
    // Renaming a new file over a read-only one would succeed, and so would
    // writing for the administrator; a file without its write permission is
    // read-only for everybody here.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFile::WriteOwner))) fault(75, name);
    // The limit applies to the converted bytes, not to the characters, because it is the same
    // limit that TxtFOpn applies when reading the file back.
    const QByteArray bytes = toCp932(text);
    if (bytes.size() > kMaxTextFileBytes) fault(7, QString::number(bytes.size()) + "[B]");
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) fault(75, file.errorString());
    // QSaveFile writes to a temporary file and replaces the target only in commit(). A short write
    // skips the commit, and the destructor then discards the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit()) fault(75, file.errorString());
}

// The data text can be split between the box and dataOverflow. Whatever saves or copies it must
// join both, in this order, or lose the end.
QString fullDataText(Interp& in) { return in.host.dataText() + in.run.dataOverflow; }

void TxtFOpnD(Interp& in, const QString& name) {
    // Reading comes first, so a fault leaves the box, its name and the labels as they were.
    const QString text = TxtFOpn(name);
    DTxt32Rc(in, text);
    in.host.setDataVisible(true);
    in.run.dataName = name;
    in.host.setLabel(2, QString::number(QFileInfo(name).size()) + "[B]");
    in.host.setLabel(4, name + QStringLiteral(" (DtTxtBx)"));
}

void TxtFMOpnTr(Interp& in, int n, const QString& name) {
    const QString text = TxtFOpn(name);
    setMemory(in, n, text);
    // Set only after the text was accepted, so name and content stay a pair when reading or the
    // size check throws.
    in.TxtM[static_cast<size_t>(n)].name = name;
    followMemoryDialog(in, name);
    in.host.setLabel(2, QString::number(QFileInfo(name).size()) + "[B]");
    in.host.setLabel(4, name + QStringLiteral(" (TxtM") + QString::number(n) + ")");
}

void TxtFSvD(Interp& in, const QString& name) {
    writeTextFile(name, fullDataText(in));
    in.host.setLabel(2, QStringLiteral("[DtTxtBx] ") + name + QStringLiteral(" に保存"));
}

void TxtFMSvTr(Interp& in, int n, const QString& name) {
    writeTextFile(name, in.TxtM[static_cast<size_t>(n)].text);
    in.TxtM[static_cast<size_t>(n)].name = name;
    followMemoryDialog(in, name);
    in.host.setLabel(2, "[" + memoryTag(n) + "] " + name + QStringLiteral(" に保存"));
}

void MShwDTxt(Interp& in, int n) {
    const TextMemory& m = in.TxtM[static_cast<size_t>(n)];
    DTxt32Rc(in, m.text);
    in.host.setDataVisible(true);
    in.run.dataName = m.name;
    in.host.setLabel(4, m.name + QStringLiteral(" (DtTxtBx)"));
    in.host.setLabel(2, "[" + memoryTag(n) + QStringLiteral("]  DtTxtBx にコピー"));
}

void MCpyDtTxt(Interp& in, int n) {
    setMemory(in, n, fullDataText(in));
    in.TxtM[static_cast<size_t>(n)].name = QStringLiteral("DtTxtBxCpy.TXT");
    in.host.setLabel(2, QStringLiteral("[DtTxtBx]  ") + memoryTag(n) + QStringLiteral(" にコピー"));
}

void MAddDtTxt(Interp& in, int n) {
    // The joined text is checked as a whole, so an addition that is refused leaves the old
    // content. The memory also keeps its old name, unlike with a copy.
    setMemory(in, n, in.TxtM[static_cast<size_t>(n)].text + fullDataText(in));
    in.host.setLabel(2, QStringLiteral("[DtTxtBx]  ") + memoryTag(n) + QStringLiteral(" に追記"));
}

void MCpyClpb(Interp& in, int n) {
    setMemory(in, n, in.host.clipboardText());
    in.TxtM[static_cast<size_t>(n)].name = QStringLiteral("ClpbrdCpy.TXT");
    in.host.setLabel(2, QStringLiteral("[クリップボード]  ") + memoryTag(n) + QStringLiteral(" にコピー"));
}

void MAddClpb(Interp& in, int n) {
    setMemory(in, n, in.TxtM[static_cast<size_t>(n)].text + in.host.clipboardText());
    in.host.setLabel(2, QStringLiteral("[クリップボード]  ") + memoryTag(n) + QStringLiteral(" に追記"));
}

void ClpbCpyM(Interp& in, int n) {
    in.host.setClipboardText(in.TxtM[static_cast<size_t>(n)].text);
    in.host.setLabel(2, "[" + memoryTag(n) + QStringLiteral("]  クリップボードにコピー"));
}

void TxtMINI(Interp& in) {
    for (TextMemory& m : in.TxtM) m = TextMemory{};
    in.host.setLabel(2, QStringLiteral("テキストメモリ(TxtM0～3)を消去"));
}

void DtTxtClr_Click(Interp& in) {
    in.host.setDataText(QString());
    // The overflow must go together with the box text, or fullDataText would still return the old
    // end of the data.
    in.run.dataOverflow.clear();
    in.run.dataName.clear();
    // The note is written only while the box is hidden, when the clearing could not be seen.
    if (!in.host.dataVisible()) in.host.setLabel(2, QStringLiteral("DtTxtBx クリア"));
}

}  // namespace zevra
