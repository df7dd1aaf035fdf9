// The program's half of an engine run: the run start of F12, the loop that
// calls SbDl and answers its return codes, the commands handed back to the
// host, the graph sections and the report of engine errors.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdint>

#include "interp/engine_binding.h"

namespace zevra {
class Interp;

// The calculation window's engine-run variables (one member of Interp).
struct EngineState {
    int SbDlTr = 0;       // return code of the last call
    int GrfStDll = 0;     // 0-based index in the text of the running section's first character
    int GrfEndDll = 0;    // 1-based text position of the E of the gE that ends it
    int hostRunFlag = 0;  // FXPGDLL: 1 when the host interpreter must run the command
    QString graphError;   // the text of engine error 200, set by the graph-code handling
    // The text PgByt was copied from. A resume after an edit during a code
    // halt rebuilds PgTxt; a different string here means the bytes are stale.
    QString bytesText;
    QElapsedTimer slice;  // time since the run last returned to the event loop
    EngineBinding binding;
};

// PgByt from PgTxt (the low 8 bits of each UTF-16 unit) and DllCtl[102].
void DllTxtRc(Interp& in);
// Starts a graph section after gS, gSL, gs or gsL: copies it into GrfByt.
// False (with the error text in graphError) when no gE follows.
bool DllTxtRcGrf(Interp& in);
// Return code 9: carries out "@" and "PJ" itself or sets hostRunFlag.
void FXPGDLL(Interp& in);
// The report of an engine error from DllEr; ends the run.
void ErrDLL(Interp& in);
// The message of engine error DllEr[0] (status cells 5..7 already made "_"
// where they were 0); `graphError` is the text of error 200.
QString engineErrorMessage(const int32_t* DllEr, const QString& graphError);

// The parts of the loop that work on the run state Interp keeps private.
class EngineLoop {
public:
    static void KroStDllTr(Interp& in);
    static void ErrDLL(Interp& in);

private:
    enum class End { Returned, Yield };
    static void runSlice(Interp& in, bool continuing);
    static End DLLPg(Interp& in, bool continuing);
    static End hostStep(Interp& in);
    static bool bindingFailed(Interp& in);
};

}  // namespace zevra
