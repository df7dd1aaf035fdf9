/*
 * Turns outside input into what a batch run works with, and its result back into text. Script
 * bytes are decoded by trying UTF-8 before the system code page. A KEY=VALUE assignment is
 * checked, normalised and then written to the loaded, live and interpreter settings together. The
 * final state becomes one compact JSON line.
 */
#include "workbench/batch_options.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

#include <cmath>

#include "common/cp932.h"
#include "common/numfmt.h"
#include "interp/interp.h"
#include "settings/ini_file.h"

namespace zevra {

QString decodeScriptText(const QByteArray& bytes) {
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom)) return QString::fromUtf8(bytes.mid(bom.size()));
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        // Stateless makes a sequence cut off at the end of the bytes an error instead of something
        // kept for a next call, so such text goes on to CP932.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(bytes);
        if (!utf8.hasError()) return text;
    }
    return fromCp932(bytes);
}

namespace {
// The rules whose value is a number.
bool numericRule(IniRule rule) {
    // A rule missing from this list counts as numeric, so a new text rule has to be added here or
    // applySettingOption refuses its values.
    switch (rule) {
        case IniRule::AsIs:
        case IniRule::NonEmpty:
        case IniRule::Path:
        case IniRule::CaretMode:
        case IniRule::PageEnd:
        case IniRule::Colour:
            return false;
        default:
            return true;
    }
}
}  // namespace

QString applySettingOption(Interp& in, const QString& assignment) {
    const qsizetype eq = assignment.indexOf('=');
    if (eq <= 0) return "--set needs KEY=VALUE: " + assignment;
    const QString name = assignment.left(eq);
    const QString raw = assignment.mid(eq + 1);
    const IniKey* key = findIniKey(name);
    if (!key) return "unknown settings key " + name;
    if (numericRule(key->rule)) {
        bool ok = false;
        const double v = raw.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v)) return name + " needs a number: " + raw;
    }
    SettingsModel& m = in.settings;
    QString error;
    const std::optional<QString> value = normaliseValue(*key, raw, m.loaded.pathVars, &error);
    if (!value) return name + ": " + (error.isEmpty() ? QStringLiteral("value not taken: ") + raw : error);
    // The snapshot carries values that menus or commands changed only in in.set. toProgramSettings
    // below rewrites all the fields it knows, so feeding it m.live alone would undo those changes.
    SettingValues current = currentSettings(m, in.set);
    current.keys.insert(name, *value);
    m.loaded.keys.insert(name, *value);
    m.live.keys.insert(name, *value);
    toProgramSettings(current, in.set, true);
    in.host.applySetting(name);
    return {};
}

QByteArray finalStateJson(const BatchFinalState& s) {
    const auto number = [](double v) { return std::isfinite(v) ? QJsonValue(v) : QJsonValue(QJsonValue::Null); };
    QJsonObject o;
    o.insert("status", s.status);
    o.insert("X", number(s.X));
    o.insert("Y", number(s.Y));
    o.insert("XText", fmtG(s.X));
    o.insert("YText", fmtG(s.Y));
    o.insert("LX", s.LX);
    for (int n = 1; n <= 4; ++n) o.insert(QStringLiteral("Lbl%1").arg(n), s.labels.value(n - 1));
    o.insert("printed", QJsonArray::fromStringList(s.printed));
    o.insert("halts", QJsonArray::fromStringList(s.halts));
    o.insert("data", QJsonArray::fromStringList(s.data));
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace zevra
