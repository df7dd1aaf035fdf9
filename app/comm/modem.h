// The modem's commands: the texts that switch it between command and data
// mode (configurable), the Hayes commands for the hook and the answer, and
// what Lbl2 shows for each.
#pragma once

#include <QByteArray>
#include <QString>

namespace zevra::comm {

enum class ModemCommand { CommandMode, DataMode, HookOff /*H0*/, HookOn /*H1*/, Answer };

struct ModemTexts {
    QString ATMCM = QStringLiteral("+++");
    QString ATMDM = QStringLiteral("ATO0");
};

// The bytes written to the port: ATMCM bare, ATMDM and the AT commands
// followed by CR.
QByteArray modemBytes(ModemCommand c, const ModemTexts& t);
// Lbl2 while the command is sent.
QString modemShown(ModemCommand c, const ModemTexts& t);
// Milliseconds of silence before the command-mode text, so that the modem
// takes it as its escape (its guard time).
inline constexpr int kGuardMs = 100;

}  // namespace zevra::comm
