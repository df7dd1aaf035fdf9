// The engine's one entry and the layout of the thirteen blocks it shares with
// the program. Both sides index the blocks only through these names.
#pragma once

#include <cstdint>

#if defined(__GNUC__)
#define KRO_EXPORT __attribute__((visibility("default")))
#else
#define KRO_EXPORT
#endif

extern "C" {
// Runs the program bytes from the position chosen by the entry code in
// DllCtl[kCtlEntryCode] until a command needs the program, the step budget is
// used up, the run ends or an error occurs; returns the return code.
KRO_EXPORT int32_t SbDl(int32_t ignored, int32_t* LReg, int32_t* DllCtl, int32_t* DllRtnStk,
                        int32_t* DllEr, int32_t* DllLblTbl, int32_t* MMem, int32_t* DllReg,
                        int32_t* DllXMem, double* NMem, double* GrfPrm, double* DReg,
                        uint8_t* bytes);
}

using SbDlFn = int32_t (*)(int32_t, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*,
                           int32_t*, int32_t*, double*, double*, double*, uint8_t*);

namespace kro {

// Block sizes in elements.
inline constexpr int kLRegSize = 101;
inline constexpr int kDllCtlSize = 191;
inline constexpr int kDllRtnStkSize = 101;
inline constexpr int kDllErSize = 106;
inline constexpr int kDllLblTblSize = 10001;
inline constexpr int kMMemSize = 24001;
inline constexpr int kDllRegSlots = 2001;
inline constexpr int kDllRegInts = 5003;
inline constexpr int kDllXMemSlots = 1051;
inline constexpr int kDllXMemInts = 2628;
inline constexpr int kNMemSize = 2051;
inline constexpr int kGrfPrmSize = 11;
inline constexpr int kDRegSize = 11;
inline constexpr int kBytePadding = 100;  // bytes after the text, all zero
inline constexpr int kExtendedBytes = 10;  // one 80-bit slot

// Memory bounds (inclusive).
inline constexpr int kMaxLabel = 10000;
inline constexpr int kMaxX = 1050;
inline constexpr int kMaxN = 2050;
inline constexpr int kMaxM = 20050;
inline constexpr int kMaxMArray = 24000;
inline constexpr int kMaxCallDepth = 100;
inline constexpr int kMaxBracketDepth = 50;

// DReg
inline constexpr int kRegX = 0;
inline constexpr int kRegY = 1;
inline constexpr int kRegSX = 2;
inline constexpr int kRegEngineCount = 10;

// LReg
inline constexpr int kLX = 0;
inline constexpr int kSplitLead = 2;
inline constexpr int kSplitNext = 3;
inline constexpr int kSplitExp = 4;
inline constexpr int kBracketTop = 5;     // open brackets (engine, private)
inline constexpr int kLiteralSign = 6;    // 1 after a negative literal (private)
inline constexpr int kStepBudget = 8;
inline constexpr int kStepCount = 9;
inline constexpr int kPendingOps = 10;    // low byte * or /, next byte + or - (private)
inline constexpr int kOpsStackTop = 50;   // 200 + 4 per open bracket (private)
inline constexpr int kOpsSaved = 51;      // 51..100: pending operators per open bracket
inline constexpr int kOpsStackEmpty = 200;

// DllCtl: the constant cells written at full initialisation
inline constexpr int kCtlSmallInts = 0;       // 0..16: the integers 0..16
inline constexpr int kCtlMinusOne = 17;
inline constexpr int kCtlHalfTurn = 18;       // 180
inline constexpr int kCtlHyperbolicBound = 19;  // 11356
inline constexpr int kCtlPowers16 = 20;       // 20..27: 16^0..16^7
inline constexpr int kCtlControlWords = 30;   // 30..34: 0x037F 0x077F 0x0B7F 0x0F7F 0x027F
inline constexpr int kCtlExpDoubleMax = 35;   // 0x43FF
inline constexpr int kCtlExpDoubleMin = 36;   // 0x3C01
inline constexpr int kCtlInt32Max = 37;
inline constexpr int kCtlInt32Min = 38;
inline constexpr int kCtlPowers10 = 50;       // 50..59: 10^0..10^9
inline constexpr int kCtlLimits = 70;         // 70..74: 10000 1050 2050 20050 24000
// DllCtl: the cells of every call
inline constexpr int kCtlFirstIndex = 101;
inline constexpr int kCtlLastIndex = 102;
inline constexpr int kCtlEntryCode = 150;
inline constexpr int kCtlLastConsumed = 152;
inline constexpr int kCtlCommand = 170;
inline constexpr int kCtlCommandNext = 171;
inline constexpr int kCtlVersion = 172;
inline constexpr int kCtlBuild = 173;
inline constexpr int kCtlStopWord = 190;

// DllEr
inline constexpr int kErNumber = 0;
inline constexpr int kErPosition = 1;
inline constexpr int kErJumpPosition = 2;
inline constexpr int kErCommand = 3;
inline constexpr int kErFound = 4;
inline constexpr int kErAfter1 = 5;
inline constexpr int kErAfter2 = 6;
inline constexpr int kErAfter3 = 7;
inline constexpr int kErRangeFlag = 9;
inline constexpr int kErLastCopy = 100;

// DllRtnStk: [0] the depth in bytes (4 per open call), [1..100] return indices
inline constexpr int kRtnDepth = 0;

// DllReg slots
inline constexpr int kSlotX = 0;
inline constexpr int kSlotY = 1;
inline constexpr int kSlotSX = 2;
inline constexpr int kSlotE = 101;

// GrfPrm
inline constexpr int kGrfColour = 0;
inline constexpr int kGrfX = 1;
inline constexpr int kGrfY = 2;
inline constexpr int kGrfZ = 3;
inline constexpr int kGrfLeft = 4;     // 4..6: gLx gLy gLz (absolute values)
inline constexpr int kGrfRight = 7;    // 7..9: gRx gRy gRz
inline constexpr int kGrfSecondColour = 10;

// M memories that the long-number commands V+ V- V* V/ VZ VC Vz Vc read
// their operands from (last indices of limb blocks, counts, ranges); M0
// takes the final carry.
inline constexpr int kVCarry = 0;
inline constexpr int kVLimbs = 50;       // limbs per number, 1..1500
inline constexpr int kVAdd = 41;         // 41, 42, 43: V+ a, b, result
inline constexpr int kVSub = 45;         // 45, 46, 47: V- a, b, result
inline constexpr int kVMul = 51;         // 51..54: V* a, b last, result, b first
inline constexpr int kVDiv = 55;         // 55, 56, 57: V/ dividend, divisor, quotient
inline constexpr int kVClearM = 75;      // 75, 76: VZ first, last
inline constexpr int kVCopyM = 71;       // 71, 72, 73: VC first, last, target
inline constexpr int kVClearN = 85;      // 85, 86: Vz first, last
inline constexpr int kVCopyN = 81;       // 81, 82, 83: Vc first, last, target

// Entry codes (DllCtl[kCtlEntryCode]).
inline constexpr int kEntryNone = 0;
inline constexpr int kEntryAfterAt = 1;
inline constexpr int kEntryNewX = 2;
inline constexpr int kEntryGraphStart = 7;
inline constexpr int kEntryGraphReturn = 8;
inline constexpr int kEntryResume = 9;
inline constexpr int kEntryFullInit = 10;
inline constexpr int kEntryFullInitAt = 11;

// Return codes.
inline constexpr int kRetPlot2D = 1;
inline constexpr int kRetPlot3D = 2;
inline constexpr int kRetGraphJ = 3;
inline constexpr int kRetColour16 = 4;
inline constexpr int kRetShowX = 6;
inline constexpr int kRetPrintX = 7;
inline constexpr int kRetRecordX = 8;
inline constexpr int kRetHostCommand = 9;
inline constexpr int kRetBudget = 10;
inline constexpr int kRetSecondColour = 11;
inline constexpr int kRetSecondColour16 = 12;
inline constexpr int kRetGraph2D = 15;
inline constexpr int kRetGraph2DL = 16;
inline constexpr int kRetGraph3D = 17;
inline constexpr int kRetGraph3DL = 18;
inline constexpr int kRetGraphEnd = 19;
inline constexpr int kRetDate = 70;
inline constexpr int kRetStopWord = 90;
inline constexpr int kRetEnd = 91;
inline constexpr int kRetTextEnd = 99;
inline constexpr int kRetHalt = 501;
inline constexpr int kRetError = 900;

}  // namespace kro
