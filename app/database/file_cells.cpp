/*
 * Decides how a cell's file is displayed, starts and watches an external player, and reads the
 * settings of a round trip. A player setting goes through playerRequest into a LaunchRequest,
 * startWatchedProgram starts that and returns a process id, and processRunning takes the id to
 * tell whether the player has ended. roundTripPlan stands apart and just turns typed text into
 * numbers. Nothing is stored between the calls.
 */
#include "database/file_cells.h"

#include <cmath>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace zevra::db {

CellFileKind cellFileKind(const QString& path) {
    // The suffix is what follows the last dot, in upper case, so "a.b.mp3" is Media; a name
    // without a dot ends up as Other.
    const QString ext = QFileInfo(path).suffix().toUpper();
    if (ext == QLatin1String("TXT")) return CellFileKind::Text;
    if (ext == QLatin1String("INI")) return CellFileKind::Ini;
    for (const char* m : {"MP3", "MP4", "MPG", "MPA", "WMA", "AVI", "WAV"})
        if (ext == QLatin1String(m)) return CellFileKind::Media;
    for (const char* p : {"BMP", "JPG", "GIF"})
        if (ext == QLatin1String(p)) return CellFileKind::Picture;
    return CellFileKind::Other;
}

QString pathArgument(const QString& path) {
    // "-x.wav" becomes "./-x.wav", which names the same file but no longer looks like an option.
    return path.startsWith('-') ? QStringLiteral("./") + path : path;
}

std::optional<LaunchRequest> playerRequest(const QString& player, const QString& path) {
    auto words = splitCommandLine(player);
    if (!words || words->isEmpty()) return std::nullopt;
    // Braces evaluate from left to right, so takeFirst() has removed the program before the
    // remaining words are copied: "player -f" gives program "player" and arguments "-f", then the
    // path.
    LaunchRequest r{words->takeFirst(), *words, WindowStyle::Normal};
    r.arguments << pathArgument(path);
    return r;
}

std::optional<qint64> startWatchedProgram(const LaunchRequest& request, QString* error) {
    QProcess process;
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    // The player outlives this program, so it gets the null device instead of sharing this
    // program's input and output.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (process.startDetached(&pid) && pid > 0) return pid;
    if (error) *error = request.program + QStringLiteral(": ") + process.errorString();
    return std::nullopt;
}

bool processRunning(qint64 pid) {
    if (pid <= 0) return false;
    // "pid (name) state ...": the name may hold blanks and brackets, the
    // state follows the last closing bracket.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    // The state is two characters after the bracket, past one blank; a shorter line holds none and
    // counts as not running.
    if (close < 0 || close + 2 >= line.size()) return false;
    const char state = line.at(close + 2);
    // Z is an ended process waiting for its parent, X and x are dead ones; their /proc entry may
    // still exist.
    return state != 'Z' && state != 'X' && state != 'x';
}

// With lastRow 40, "0,2,,T" gives end row 40, 2 passes, the default 3000 ms and mode T.
std::optional<RoundTripPlan> roundTripPlan(const QString& input, int lastRow) {
    RoundTripPlan plan;
    if (!input.contains(QChar(','))) return plan;
    const QStringList parts = input.split(QChar(','));
    const auto field = [&](int k) { return k < parts.size() ? parts[k].trimmed() : QString(); };
    const auto whole = [](const QString& text, qint64 limit, bool* ok) {
        const double v = text.toDouble(ok);
        if (!*ok || !std::isfinite(v) || std::fabs(v) > static_cast<double>(limit)) *ok = false;
        return *ok ? static_cast<qint64>(std::trunc(std::fabs(v))) : 0;
    };
    bool ok = true;
    if (!field(0).isEmpty()) {
        const qint64 end = whole(field(0), 2147483647, &ok);
        if (!ok) return std::nullopt;
        plan.endRow = end == 0 ? lastRow : static_cast<int>(end);
    }
    if (!field(1).isEmpty()) {
        plan.passes = static_cast<int>(whole(field(1), 2147483647, &ok));
        if (!ok) return std::nullopt;
    }
    if (!field(2).isEmpty()) {
        const double seconds = field(2).toDouble(&ok);
        // The bound keeps the milliseconds within an int: 2147483 * 1000 is just below 2147483647.
        if (!ok || !std::isfinite(seconds) || std::fabs(seconds) > 2147483.0) return std::nullopt;
        plan.holdMs = static_cast<int>(std::llround(std::fabs(seconds) * 1000.0));
    }
    if (!field(3).isEmpty()) {
        const QString mode = field(3);
        if (mode != QLatin1String("t") && mode != QLatin1String("e") && mode != QLatin1String("T") &&
            mode != QLatin1String("E"))
            return std::nullopt;
        plan.mode = mode;
    }
    return plan;
}

}  // namespace zevra::db
