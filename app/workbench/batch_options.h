// The script side of the batch mode: how a script file's bytes are read,
// "--set KEY=VALUE" and the JSON form of the final state.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zevra {

class Interp;

// A byte order mark means UTF-8; else bytes that are valid UTF-8 and hold a
// byte above 0x7F are UTF-8; everything else is the system code page
// (CP932). Plain ASCII reads the same either way.
QString decodeScriptText(const QByteArray& bytes);

// "KEY=VALUE": the setting as if KRO.INI held that line, by the key's own
// rule, loaded and live at once. Returns the reason it was refused (an
// unknown key, no "=", a value the key does not take), empty when applied.
QString applySettingOption(Interp& in, const QString& assignment);

// What a batch run ends with, for either output form.
struct BatchFinalState {
    int status = 0;
    double X = 0, Y = 0;
    int LX = 0;
    QStringList labels;   // Lbl1..Lbl4
    QStringList printed;  // every "pict" line, start-up report first
    QStringList halts;    // every "halt" line
    QStringList data;     // the data text, line by line
};

// One JSON object on one line: status, X, Y (null when not finite), XText,
// YText (general number format), LX, Lbl1..Lbl4, printed, halts, data.
QByteArray finalStateJson(const BatchFinalState& s);

}  // namespace zevra
