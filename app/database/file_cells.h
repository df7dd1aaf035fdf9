// Cells that name a file: which kind of display a path gets and how an
// external player is started on it (directly, never through a shell; the
// path is always one argument and is never read as an option).
#pragma once

#include <QString>

#include <optional>

#include "common/process_launch.h"

namespace zevra::db {

enum class CellFileKind { Text, Ini, Media, Picture, Other };

// By the extension: TXT; INI; MP3, MP4, MPG, MPA, WMA, AVI, WAV; BMP, JPG, GIF.
CellFileKind cellFileKind(const QString& path);
// The path as an argument: one starting with "-" gets "./" before it.
QString pathArgument(const QString& path);
// The player's command line (split as words) with the path added as its
// last argument; nullopt for an empty or malformed player setting.
std::optional<LaunchRequest> playerRequest(const QString& player, const QString& path);

// Starts the player detached from this program (it outlives it) and gives
// its process id; nullopt with the reason when it could not be started.
std::optional<qint64> startWatchedProgram(const LaunchRequest& request, QString* error);
// Whether process `pid` still runs. One that has ended but is not yet
// collected by its parent counts as ended.
bool processRunning(qint64 pid);

// The settings of a round trip over file cells, typed into the input box
// as "end row, passes, seconds, mode".
struct RoundTripPlan {
    int endRow = 1;       // 1-based; "0" means the grid's last row
    int passes = 1;
    int holdMs = 3000;    // the hold time per cell
    QString mode = QStringLiteral("t");  // t, e: internal display; T, E: external
};
// Without a comma the defaults; fields left empty keep their default. The
// numbers are taken as whole absolute values (the seconds as milliseconds,
// rounded). nullopt for a mode other than t, e, T, E or a field that is no
// number.
std::optional<RoundTripPlan> roundTripPlan(const QString& input, int lastRow);

}  // namespace zevra::db
