#include "calcwin/text_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace zevra {

QFont monospacedJapaneseFont(int pointSize) {
    // Some of these are "dual width" to fontconfig (half and full width), so
    // they do not count as fixed pitch and are looked up by name first.
    static const char* const kPreferred[] = {"IPAGothic", "Noto Sans Mono CJK JP", "TakaoGothic",
                                             "VL Gothic"};
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    QString family;
    for (const char* name : kPreferred) {
        if (japanese.contains(QLatin1String(name), Qt::CaseInsensitive)) {
            family = QLatin1String(name);
            break;
        }
    }
    if (family.isEmpty()) {
        for (const QString& f : japanese) {
            if (QFontDatabase::isFixedPitch(f)) {
                family = f;
                break;
            }
        }
    }
    QFont font = family.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont(family);
    font.setPointSize(pointSize);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QFont configuredFont(const QString& family, int pointSize) {
    if (family.isEmpty() || !QFontDatabase::hasFamily(family)) return monospacedJapaneseFont(pointSize);
    QFont font(family);
    font.setPointSize(pointSize);
    return font;
}

}  // namespace zevra
