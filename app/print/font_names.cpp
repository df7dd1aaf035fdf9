/*
 * Turns a font name from the settings into an installed family by searching a fixed alias table,
 * with the trimmed name as the fallback.
 */
#include "print/font_names.h"

namespace zevra::print {

QString installedFamily(const QString& settingName) {
    struct Alias {
        const char* name;
        const char* family;
    };
    static const Alias kAliases[] = {
        {"ＭＳ 明朝", "IPAMincho"},        {"ＭＳ Ｐ明朝", "IPAPMincho"},  {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS Mincho", "IPAMincho"},     {"MS PMincho", "IPAPMincho"},
        {"MS Gothic", "IPAGothic"},         {"MS PGothic", "IPAPGothic"},   {"ＭＳ ＵＩ Ｇｏｔｈｉｃ", "IPAPGothic"},
        {"MS UI Gothic", "IPAPGothic"},
    };
    const QString name = settingName.trimmed();
    // Case is ignored, so "ms gothic" also gives IPAGothic; the first match wins.
    for (const Alias& a : kAliases)
        if (name.compare(QString::fromUtf8(a.name), Qt::CaseInsensitive) == 0) return QString::fromUtf8(a.family);
    return name;
}

}  // namespace zevra::print
