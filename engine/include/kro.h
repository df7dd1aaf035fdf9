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
inline constexpr int kStepBudget = 8;
inline constexpr int kStepCount = 9;

// DllCtl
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
inline constexpr int kGrfSecondColour = 10;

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
