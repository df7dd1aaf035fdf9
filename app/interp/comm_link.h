// What the control commands need of the serial link. The link's window part
// implements it; every call runs to its end on the user-interface thread and
// may let pending events run (a send yields between chunks).
#pragma once

#include <QString>

namespace zevra {

class CommLink {
public:
    virtual ~CommLink() = default;
    // CmmcSndSt: "T" text, "B" binary, "MdmSndC" string memory 1 to the modem.
    virtual void CmmcSndSt(const QString& what) = 0;
    // CmmcStrt: 0 RS-232C, 1 modem command mode, 2 modem data mode, 3 resume.
    virtual void CmmcStrt(int how) = 0;
    // The modem's answers go to string memory 2 (on) or are received as
    // any text (off).
    virtual void setModemAnswers(bool on) = 0;
    // CmmcRcvRc: store what has been received at the next tick.
    virtual void CmmcRcvRc() = 0;
    // CmmcRcvHLTOff: wait for data for `seconds`, then release the halt.
    virtual void CmmcRcvHLTOff(double seconds) = 0;
    // CmmEnd: end the link and remove its temporary files.
    virtual void CmmEnd() = 0;
    // INICmmc and CmmStINI0: the loaded settings again, the port set up anew.
    virtual void CmmcINI() = 0;
    // "MA", "MCM", "MDM", "MH0", "MH1".
    virtual void modemCommand(const QString& code) = 0;
    // CmmcBDtTFBF / CmmcBDtBFTF on a named file ("CBF", "CTF").
    virtual void textFileToBinary(const QString& name) = 0;
    virtual void binaryFileToText(const QString& name) = 0;
    // True while receiving is on (a halt of a headless run waits for it).
    virtual bool receiving() const = 0;
};

}  // namespace zevra
