/*
 * Maps the text after a path's first full stop to a kind code through a fixed table and,
 * separately, cuts a path into folder and name; neither touches the disk.
 */
#include "common/filekind.h"

#include <algorithm>
#include <array>

namespace zevra {

namespace {
struct KnownExtension {
    const char* upper;
    int code;
};

constexpr std::array<KnownExtension, 19> kExtensions{{
    {"BMP", filekind::kBmp}, {"JPG", filekind::kJpg}, {"GIF", filekind::kGif},
    {"WAV", filekind::kWav}, {"AVI", filekind::kAvi}, {"WMA", filekind::kWma},
    {"MPA", filekind::kMpa}, {"CDA", filekind::kCda}, {"MP3", filekind::kMp3},
    {"MP4", filekind::kMp4}, {"MPG", filekind::kMpg}, {"TXT", filekind::kTxt},
    {"RTF", filekind::kRtf}, {"INI", filekind::kIni}, {"MDB", filekind::kMdb},
    {"CSV", filekind::kCsv}, {"XLS", filekind::kXls}, {"DB", filekind::kDb},
    {"DBF", filekind::kDbf},
}};

bool isStripped(QChar c) { return c == QChar(' ') || c == QChar('"') || c == QChar('\''); }

// "TXT", "Txt" or "txt": mixed spellings such as "tXt" are not recognised.
bool spelledAs(const QString& ext, const QString& upper) {
    if (ext == upper || ext == upper.toLower()) return true;
    return ext == upper.left(1) + upper.mid(1).toLower();
}
}  // namespace

int FlKndTr(const QString& path) {
    const qsizetype dot = path.indexOf(QChar('.'));
    // No full stop, one in first place (".txt") or one at the very end all count as no extension.
    if (dot <= 0 || dot == path.size() - 1) return filekind::kNone;
    QString ext = path.mid(dot + 1);
    while (ext.size() > 1 && isStripped(ext.back())) ext.chop(1);
    // Stripping leaves at least one character, so an extension of blanks alone arrives here as a
    // single blank.
    if (ext == QStringLiteral(" ")) return filekind::kNone;
    for (const KnownExtension& k : kExtensions) {
        if (spelledAs(ext, QLatin1String(k.upper))) return k.code;
    }
    return filekind::kOther;
}

PathParts FlPthSpl(const QString& path) {
    // lastIndexOf gives -1 for an absent separator, so the larger value is the last separator
    // present, and a negative one means no folder part.
    const qsizetype cut = std::max(path.lastIndexOf(QChar('/')), path.lastIndexOf(QChar('\\')));
    if (cut < 0) return {QString(), path};
    return {path.left(cut + 1), path.mid(cut + 1)};
}

}  // namespace zevra
