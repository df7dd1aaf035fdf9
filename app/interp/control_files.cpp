// The file commands of "%": "%J" codes, and the file-name cleaner FlNmTr.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/filekind.h"
#include "common/chars.h"
#include "common/rounding.h"
#include "interp/control.h"
#include "interp/interp.h"

namespace zevra {

namespace {
const QString kProc = QStringLiteral("CntrlJ");


[[noreturn]] void fault(int number, const QString& detail) {
    throw Fault{number, faultText(number) + " (" + detail + ")"};
}

// Missing name, missing folder or missing file.
[[noreturn]] void missing(const QString& name) {
    if (name.isEmpty()) fault(52, name);
    // The parent folder decides: for "/data/new/a.txt" the fault is 53 when "/data/new" is a
    // folder and 76 when it is not.
    fault(QFileInfo(QFileInfo(name).absolutePath()).isDir() ? 53 : 76, name);
}

struct JCommand {
    QString verb;    // "JFL"
    QString suffix;  // "Tx" for "JFL" and "JFS", else empty
    int index = 0;   // J memory of the name
};

// The J memory index after the verb: digits, or "N" and an N memory number.
std::optional<JCommand> parse(Interp& in, const QString& code) {
    // The index stands between verb and suffix: "JFL5T1" gives "JFL", 5 and "T1", while "JFSN3DT"
    // takes the index from N memory 3. When nullopt comes back the error has already been
    // reported.
    JCommand j;
    j.verb = code.left(3);
    static const QStringList verbs = {"JDN", "JFB", "JFC", "JFD", "JFL", "JFN", "JFS", "JMD", "JRD", "J**", "J*S"};
    if (!verbs.contains(j.verb)) {
        in.fail(QStringLiteral("%J_"), ErrKind::ErMsg, kProc);
        return std::nullopt;
    }
    QString rest = code.mid(3);
    if (j.verb == "JFL" || j.verb == "JFS") {
        j.suffix = rest.right(2);
        rest.chop(2);
    }
    const QString bad = "%" + j.verb + "_";
    const bool indirect = rest.startsWith(QChar('N'));
    const QString digits = indirect ? rest.mid(1) : rest;
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isDigit)) {
        in.fail(bad, ErrKind::ErMsg, kProc);
        return std::nullopt;
    }
    double value = digits.size() > 9 ? 1e10 : digits.toDouble();
    if (indirect) {
        if (value > kro::kMaxN) {
            in.fail(QStringLiteral("%"), ErrKind::NEr, kProc);
            return std::nullopt;
        }
        value = roundHalfEven(in.b.NMem[static_cast<size_t>(value)]);
    }
    if (!(value >= 0 && value <= kMaxJ)) {
        in.fail(QStringLiteral("%"), ErrKind::JEr, kProc);
        return std::nullopt;
    }
    j.index = static_cast<int>(value);
    return j;
}

// The second name of the two-name commands: J[N0].
std::optional<QString> secondName(Interp& in) {
    // Rounding comes before the check, so N0 = -0.4 counts as 0. Just the name is used: a layout
    // or "*" in this string is dropped.
    const double n = roundHalfEven(in.b.NMem[0]);
    if (!(n >= 0 && n <= kMaxJ)) {
        in.fail(QStringLiteral("%"), ErrKind::JEr, kProc);
        return std::nullopt;
    }
    return FlNmTr(in.b.JMem[static_cast<size_t>(n)]).name;
}

void applyLayout(Interp& in, int layout) {
    if (layout >= 0) in.host.FrmSz(layout);
}

// The binary memory 0..3 of a "B0".."B3" suffix, else -1.
int binaryMemoryOf(const QString& suffix) {
    // Compared by character and not by digit value, so digits of other scripts do not pass. 0 is a
    // valid memory, which is why callers test for >= 0.
    if (suffix.size() != 2 || suffix[0] != QChar('B') || suffix[1] < QChar('0') || suffix[1] > QChar('3')) return -1;
    return suffix[1].digitValue();
}

bool refusedWhileRunning(Interp& in) {
    if (in.run.PgON < 1) return false;
    in.fail(kInvalidWhileRunning, ErrKind::ErMsg, kProc);
    return true;
}

// A name a folder other than the file's own can not hide in: "*" and "?"
// match within one name; every other character stands for itself.
bool wildcardMatch(const QString& pattern, const QString& name) {
    // star remembers the latest "*" and mark where in the name its match ends; on a mismatch that
    // star swallows one more character. With "a*c" and "abcc" the first c is tried, the pattern
    // ends too early, and the retry from the last c succeeds. Earlier stars need no retry.
    qsizetype p = 0, n = 0, star = -1, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QChar('?') || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == QChar('*')) {
            star = p++;
            mark = n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QChar('*')) ++p;
    // Stars left over match nothing, so "log*" also fits "log"; anything else left means the name
    // was too short.
    return p == pattern.size();
}

void deleteFiles(const QString& name) {
    const PathParts parts = FlPthSpl(name);
    QString pattern = parts.name;
    if (pattern.isEmpty()) fault(52, name);
    const bool wild = pattern.contains(QChar('*')) || pattern.contains(QChar('?'));
    if (!wild) {
        const QFileInfo info(name);
        // exists follows links, so a link whose target is gone looks missing; the isSymLink test
        // lets it be deleted all the same. In the next line it keeps a link to a folder from being
        // refused as a folder.
        if (!info.exists() && !info.isSymLink()) missing(name);
        if (info.isDir() && !info.isSymLink()) fault(75, name);
        if (!QFile::remove(name)) fault(75, name);
        return;
    }
    const QString folder = parts.folder.isEmpty() ? QStringLiteral(".") : parts.folder;
    if (folder.contains(QChar('*')) || folder.contains(QChar('?'))) fault(52, name);
    QDir dir(folder);
    if (!dir.exists()) fault(76, name);
    if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");  // every name, with a full stop or not
    // Only the entries of this one folder: links are removed, never followed.
    const QStringList entries = dir.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    int removed = 0;
    for (const QString& entry : entries) {
        if (!wildcardMatch(pattern, entry)) continue;
        // The first failure ends the command; files removed before it stay removed.
        if (!dir.remove(entry)) fault(75, dir.filePath(entry));
        ++removed;
    }
    if (removed == 0) fault(53, name);
}

void copyFile(const QString& from, const QString& to) {
    const QFileInfo source(from);
    if (!source.isFile()) missing(from);
    // A link is copied through, as a text file is saved through it.
    const QFileInfo named(to);
    // From here on the checks and the writing concern the file behind the link, so the link itself
    // survives the copy.
    const QFileInfo target(named.isSymLink() ? named.symLinkTarget() : to);
    if (target.isDir()) fault(75, to);
    if (!QFileInfo(target.absolutePath()).isDir()) fault(76, to);
    // The later rename needs rights on the folder only and would replace a read-only file, so the
    // file's own permissions are checked here. The owner bit is tested too because isWritable
    // answers yes to the superuser.
    if (target.exists() && (!target.isWritable() || !(target.permissions() & QFile::WriteOwner))) fault(75, to);
    // The copy is complete under its own name before it replaces the target.
    const QString part = target.absoluteFilePath() + QStringLiteral(".part");
    // QFile::copy refuses an existing destination, so a leftover of this name has to go first.
    QFile::remove(part);
    if (!QFile::copy(from, part)) fault(75, to);
    std::error_code ec;
    // Both names lie in one folder, so the rename replaces the target in one step; QFile::rename
    // would refuse an existing one. With ec a failure comes back as a value, and the old target is
    // still in place.
    std::filesystem::rename(part.toStdString(), target.absoluteFilePath().toStdString(), ec);
    if (ec) {
        QFile::remove(part);
        fault(75, to);
    }
}

// A folder name may end with its separator: "/data/new/" is "/data/new".
QString folderPath(const QString& name) {
    // The final separator would mislead the parent checks: absolutePath of "/data/new/" is
    // "/data/new" itself, not "/data". The size test in the loop leaves "/" alone.
    QString path = name;
    while (path.size() > 1 && path.endsWith(QChar('/'))) path.chop(1);
    return path;
}

void renameEntry(const QString& from, const QString& to, bool folder) {
    const QFileInfo source(from);
    if (folder ? !source.isDir() : !source.exists()) {
        if (folder) fault(76, from);
        missing(from);
    }
    if (QFileInfo::exists(to)) throw Fault{58, QStringLiteral("ファイルが既に存在する (") + to + ")"};
    if (!QFileInfo(QFileInfo(to).absolutePath()).isDir()) fault(76, to);
    if (!QDir().rename(from, to)) fault(75, to);
}

// Errors leave in two ways: as a Fault thrown to CntrlJ, or through in.fail and a normal return. X
// is 1 on entry, so a branch writes it only for another result.
void runFileCommand(Interp& in, const JCommand& j, const CleanFileName& file) {
    const QString& name = file.name;
    const QString& v = j.verb;
    Host& h = in.host;
    if (v == "JFB") {
        const QFileInfo info(name);
        if (!info.isFile()) missing(name);
        in.b.Y() = in.b.X();
        in.b.X() = static_cast<double>(info.size());
        h.setLabel(4, QString::number(info.size()) + "[B]");
    } else if (v == "JFC" || v == "JFN" || v == "JDN") {
        const auto second = secondName(in);
        if (!second) return;
        if (v == "JFC") {
            // J[N0] is the source and the coded memory the target: with N0 = 7, "JFC3" copies the
            // file named by J7 over the one named by J3. The two renames go the same way.
            copyFile(*second, name);
            h.setLabel(2, *second + QStringLiteral("を ") + name + QStringLiteral(" にコピー (上書き)"));
        } else if (v == "JFN") {
            renameEntry(*second, name, false);
            h.setLabel(2, QStringLiteral("ファイル名を ") + name + QStringLiteral(" に変更"));
        } else {
            renameEntry(folderPath(*second), folderPath(name), true);
            h.setLabel(2, QStringLiteral("ディレクトリー名を ") + name + QStringLiteral(" に変更"));
        }
    } else if (v == "JFD") {
        deleteFiles(name);
        h.setLabel(2, name + QStringLiteral("を削除"));
    } else if (v == "JRD") {
        const QString path = folderPath(name);
        if (!QFileInfo(path).isDir()) fault(76, name);
        // rmdir takes just an empty folder, so one with contents ends as fault 75.
        if (!QDir().rmdir(path)) fault(75, name);
        h.setLabel(2, name + QStringLiteral("を削除"));
    } else if (v == "JMD") {
        const QFileInfo info(folderPath(name));
        if (name.isEmpty()) fault(52, name);
        if (info.exists()) fault(75, name);
        // mkdir makes one level only, so the parent has to exist already; folderPath above lets
        // absolutePath give that parent even for "/data/new/".
        if (!QFileInfo(info.absolutePath()).isDir()) fault(76, name);
        if (!QDir().mkdir(info.filePath())) fault(75, name);
        h.setLabel(2, name + QStringLiteral("を作成"));
    } else if (v == "JFL") {
        const QString& s = j.suffix;
        if (s == "Tx" || s == "TE") {
            if (refusedWhileRunning(in)) return;
            in.host.TxtFOpnTr(name);
            if (s == "Tx") applyLayout(in, file.layout);
            else in.KroStDllTr();
        } else if (s == "DT") {
            TxtFOpnD(in, name);
        } else if (s == "T1" || s == "T2" || s == "T3") {
            TxtFMOpnTr(in, s[1].digitValue(), name);
        } else if (!in.control.pictures && (s == "Pc" || s == "AP" || binaryMemoryOf(s) >= 0)) {
            in.fail(QStringLiteral("%_"), ErrKind::ErMsg, kProc);  // no picture window
        } else if (s == "Pc" || s == "AP") {
            applyLayout(in, file.layout);
            if (s == "Pc") in.control.pictures->PctrFOpn(name);
            else in.control.pictures->AddPctrOpnTr(name);
        } else if (binaryMemoryOf(s) >= 0) {
            in.control.pictures->BnryFOpnTr(binaryMemoryOf(s), name);
        } else {
            in.fail(QStringLiteral("%JFL_"), ErrKind::ErMsg, kProc);
        }
    } else if (v == "JFS") {
        const QString& s = j.suffix;
        if (s == "DT") {
            TxtFSvD(in, name);
        } else if (s.size() == 2 && s[0] == QChar('T') && s[1] >= QChar('0') && s[1] <= QChar('3')) {
            TxtFMSvTr(in, s[1].digitValue(), name);
        } else if (binaryMemoryOf(s) >= 0) {
            // When BnryFSvTr returns false no error is raised here; X = 0 is the sign for the
            // program.
            if (!in.control.pictures) in.fail(QStringLiteral("%_"), ErrKind::ErMsg, kProc);
            else if (!in.control.pictures->BnryFSvTr(binaryMemoryOf(s), name)) in.b.X() = 0;
        } else {
            in.fail(QStringLiteral("%JFS_"), ErrKind::ErMsg, kProc);
        }
    } else if (!in.control.pictures) {
        in.fail(QStringLiteral("%_"), ErrKind::ErMsg, kProc);  // "J**", "J*S" without a picture window
    } else {
        in.control.pictures->selectMedia(name, v == "J*S");
        if (v == "J*S") applyLayout(in, file.layout);
    }
}
}  // namespace

CleanFileName FlNmTr(const QString& raw, bool stripQuotes) {
    CleanFileName c;
    QString s = raw;
    const auto strippable = [stripQuotes](QChar ch) {
        return ch == QChar(' ') || (stripQuotes && (ch == QChar('"') || ch == QChar('\'')));
    };
    while (s.size() > 2 && strippable(s.front())) s.remove(0, 1);
    while (s.size() > 2 && strippable(s.back())) s.chop(1);
    if (s.size() == 1 && strippable(s.front())) s.clear();
    if (s.size() >= 2 && s.back() == QChar('#')) {
        const QChar d = s[s.size() - 2];
        // The layout comes off before the "*" is looked for: "/data/run.txt*2#" gives layout 2,
        // then the auto-start mark, then "/data/run.txt". A character other than 0 to 5 before the
        // "#" means layout 0 and is removed too.
        c.layout = d >= QChar('0') && d <= QChar('5') ? d.digitValue() : 0;
        s.chop(2);
    }
    if (s.endsWith(QChar('*'))) {
        c.autoStart = true;
        s.chop(1);
    }
    c.name = s;
    return c;
}

void CntrlJ(Interp& in, const QString& code) {
    // 1 is the result of success unless a branch writes its own, such as the size from "JFB"; the
    // failures below turn it into 0.
    in.b.X() = 1;
    const auto j = parse(in, code);
    bool loadsMemory = false;
    if (j) {
        CleanFileName file = FlNmTr(in.b.JMem[static_cast<size_t>(j->index)]);
        // A deletion's final "*" belongs to its pattern ("*.*", "log*"):
        // without it the command would name other files than meant.
        if (j->verb == "JFD" && file.autoStart) {
            // For "*.*" FlNmTr returns "*." with autoStart set; putting the "*" back restores the
            // pattern.
            file.name += QChar('*');
            file.autoStart = false;
        }
        in.host.setLabel(2, file.name);
        loadsMemory = j->verb == "JFL" && j->suffix.startsWith(QChar('T')) && j->suffix != "TE" && j->suffix != "Tx";
        try {
            runFileCommand(in, *j, file);
        } catch (const Fault& f) {
            in.b.X() = 0;
            // File-system faults are mild: X = 0 and a label, without fail, so the run goes on.
            // Other faults are recorded and reported as errors.
            if (isFileSystemFault(f.number)) {
                const bool folder = j->verb == "JDN" || j->verb == "JRD";
                in.host.setLabel(2, folder ? kFolderNotFound : kFileNotFound);
                in.host.letEventsRun();
            } else {
                in.setFault(f.number, f.text);
                // A file that is no text in the code page is reported as such
                // by the readers' names.
                const QString proc = f.number != 62 ? kProc : loadsMemory ? kTxtFMOpn : kTxtFOpn;
                in.fail(QString(), ErrKind::OnEr, proc);
            }
        }
    }
    // Covers the errors that parse or a branch reported through in.fail without throwing.
    if (in.failed()) in.b.X() = 0;
    in.b.DllCtl[kro::kCtlEntryCode] = kro::kEntryNewX;
}

}  // namespace zevra
