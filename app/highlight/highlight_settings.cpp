/*
 * Reads highlighting settings from an INI section and writes the on/off switch back. Reading
 * starts from the defaults and replaces only values found and accepted, so a null section yields
 * pure defaults.
 */
#include "highlight/highlight_settings.h"

#include "settings/ini_file.h"

namespace zevra {

namespace {
// A colour value of the section by the settings reader's rule for colours.
bool readColour(const IniPartSection& s, const char* key, uint32_t& colour, QString* error) {
    const QString* raw = s.find(QLatin1String(key));
    if (!raw) return true;
    const IniKey rule{QLatin1String(key), IniSection::Main, IniRule::Colour, QString()};
    QString why;
    const auto value = normaliseValue(rule, *raw, {}, &why);
    if (!value) {
        // Only the first failure is kept; `colour` stays untouched.
        if (error && error->isEmpty()) *error = QLatin1String(key) + "  " + why;
        return false;
    }
    colour = value->toUInt(nullptr, 16);
    return true;
}
}  // namespace

HighlightSettings readHighlightSettings(const IniPartSection* section, QString* error) {
    HighlightSettings h;
    if (!section) return h;
    // Only "0" after trimming turns it off: " 0 " does, "00" or an empty value does not.
    if (const QString* on = section->find(QLatin1String(kHighlightOnKey))) h.on = on->trimmed() != QLatin1String("0");
    // Results are ignored so one bad colour doesn't stop the rest.
    for (size_t k = 0; k < kKindColourKeys.size(); ++k) readColour(*section, kKindColourKeys[k], h.colours[k], error);
    readColour(*section, kErrorMarkKey, h.errorMark, error);
    return h;
}

void writeHighlightOn(IniPartSection& section, bool on) {
    section.set(QLatin1String(kHighlightOnKey), on ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace zevra
