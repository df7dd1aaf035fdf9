#include "database/file_cells.h"

#include <QFileInfo>

namespace zevra::db {

CellFileKind cellFileKind(const QString& path) {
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
    return path.startsWith('-') ? QStringLiteral("./") + path : path;
}

std::optional<LaunchRequest> playerRequest(const QString& player, const QString& path) {
    auto words = splitCommandLine(player);
    if (!words || words->isEmpty()) return std::nullopt;
    LaunchRequest r{words->takeFirst(), *words, WindowStyle::Normal};
    r.arguments << pathArgument(path);
    return r;
}

}  // namespace zevra::db
