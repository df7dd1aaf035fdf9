// The state of runs, errors and the program settings, grouped by meaning.
// Positions are 1-based character indexes into PgTxt unless named pos0.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

#include "kro.h"
#include "settings/program_settings.h"

namespace zevra {

// Why a run is halted: by a halt command of the program text on the host
// (VBCode) or in the engine (DllCode), or by a key (Esc) during a host run
// (FrmKey) or an engine run (DllFrmKey).
enum class Halt { None, VBCode, FrmKey, DllCode, DllFrmKey };
inline bool isCodeHalt(Halt h) { return h == Halt::VBCode || h == Halt::DllCode; }
inline bool isKeyHalt(Halt h) { return h == Halt::FrmKey || h == Halt::DllFrmKey; }
inline bool isHostHalt(Halt h) { return h == Halt::VBCode || h == Halt::FrmKey; }
inline bool isEngineHalt(Halt h) { return h == Halt::DllCode || h == Halt::DllFrmKey; }

struct RunState {
    // Program text of the run, cut before ":E".
    QString PgTxt;
    int PgLen = 0;
    int PgPt = 0;   // position of the character being executed
    QChar PgCh;     // the current command character
    int EndPt = 0;

    int PgON = 0;   // 0 idle, 1 running, 2 timer pending, 3 ended with a timer armed
    int PgSt = 0;
    int PgOFF = 0;
    int PgEnd = 0;
    int EEnd = 0;
    int HltKey = 0;
    Halt HLTON = Halt::None;  // why the run is halted
    Halt HltOff = Halt::None;  // the halt being released
    bool haltPending() const { return HLTON != Halt::None; }
    int LblTrSw = 0;
    int FXTr = 0;
    int CallN = 0;
    int CNo = 0;
    // The pending operators (arith.cpp): ' ' none, 'T' done, or the operator.
    char16_t Ch4XD = u' ';
    char16_t Ch4PM = u' ';
    QString CallName = "VB";
    QString VBDLLTr = "VB";
    int DLLSt = -1;
    int DLLTr = 0;
    int DllStVBTr = 0;
    int GrfTr = 0;
    int TmrErr = 0;
    bool endOfData = false;  // the data read command ran out of text

    int FXPGC0 = 0;
    int FXPGC1 = 0;
    double FXPGC2 = 0;

    int StartPt = 0;  // 0-based caret of TFX at run start
    int PgPtINI = 0;
    int HltLC = 0;
    int32_t HltLX = 0;
    double HltDX = 0;
    double NVBINI = 0;
    QString HltSX;
    double TKro_PgSt = 0, TKro_PgEnd = 0, DfTmKro = 0;
    double THltSt = 0, DfTmHlt = 0;
    QString RunSum;

    int PgStCntrl = -1;
    std::array<int, 3> PgStCnT{-1, -1, -1};  // timer start labels of Timer2..Timer4
    int Tmr2Sw = 0;

    int StpRq = 0;
    bool TrBsy = false;
    int TFXChng = 0;

    QString KroDt;
    QString dataOverflow;  // data text that follows the part BxTxD shows
    QString dataName;      // file name the data text is labelled with ("J5.TXT")
    int dataToFile = 0;
    int PrntPt = 0;
    int PrntPtX = 4;

    // Number scanner results.
    double NmbrVal = 0;
    int32_t NmbrInt = 0;

    std::array<int, kro::kMaxCallDepth + 1> RtnStk{};
    std::array<int, kro::kMaxLabel + 1> LblTbl{};
    struct Bracket {
        char16_t Ch4XD = u' ', Ch4PM = u' ';
        double X = 0, SX = 0;
    };
    std::array<Bracket, kro::kMaxBracketDepth + 1> BrcStk{};

    QString scratch;  // scratch string of single commands (SpTr, ABinTr)
};

// How the common error report shows an error: with its message and the
// error position (ErMsg), without the position (ErMsgNPg), the fault text
// alone (OnEr), or a range error whose range text follows the message;
// None until a first error names its kind (the report is the position alone).
enum class ErrKind { None, ErMsg, ErMsgNPg, OnEr, TmpMEr, tmpMVBEr, LEr, MEr, NEr, XEr, JEr, AEr };

struct ErrorState {
    int ErCd = 0;          // 0 none, 10000 report shown, 32755 dialog cancelled, 1 rounding kept
    QString ErMsgTx;
    ErrKind ErKind = ErrKind::None;
    QString ErProc;
    bool pending = false;  // a command has set an error for the loop to report
    int faultNumber = 0;   // the pending run-time fault, 0 when none
    QString faultText;     // its description as the platform gives it
    QString faultDescription;
    int faultSeen = 0;
    int ErrYPt = 25;
    bool loadingIni = false;  // KROFLoadSt: the configuration file is being read at start-up
};

struct TextMemory {
    QString text;
    QString name;
};

}  // namespace zevra
