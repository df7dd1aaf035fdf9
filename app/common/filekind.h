// The file-kind classifier FlKndTr and the path splitter FlPthSpl: what a
// file name says about the file, decided from its text alone.
#pragma once

#include <QString>

namespace zevra {

// File-kind codes. Negative: pictures and media; 1..11 texts; 100..104
// database files; 10 any other extension; -10 no extension.
namespace filekind {
inline constexpr int kBmp = -1, kJpg = -11, kGif = -12;
inline constexpr int kWav = -2, kAvi = -3, kWma = -21, kMpa = -22, kCda = -23;
inline constexpr int kMp3 = -31, kMp4 = -32, kMpg = -33;
inline constexpr int kTxt = 1, kRtf = 2, kIni = 11;
inline constexpr int kMdb = 100, kCsv = 101, kXls = 102, kDb = 103, kDbf = 104;
inline constexpr int kOther = 10;
inline constexpr int kNone = -10;

inline bool isPicture(int code) { return code == kBmp || code == kJpg || code == kGif; }
inline bool isMedia(int code) {
    return code == kWav || code == kAvi || (code <= kWma && code >= kCda) || (code <= kMp3 && code >= kMpg);
}
inline bool isDatabase(int code) { return code >= kMdb && code <= kDbf; }
}  // namespace filekind

// The extension is everything after the first full stop of the whole path
// (so "my.dir/file.txt" is of kind 10); trailing blanks and quotes are
// stripped from it while it is longer than one character. Only the
// spellings "TXT", "Txt" and "txt" of a known extension count.
int FlKndTr(const QString& path);

struct PathParts {
    QString folder;  // up to and including the last separator; empty when none
    QString name;    // the rest
};

// Splits at the last folder separator. Both "/" and "\" separate, so names
// written for either convention split the same way.
PathParts FlPthSpl(const QString& path);

}  // namespace zevra
