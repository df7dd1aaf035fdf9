// libFuzzer target over SbDl: random program bytes, entry codes, step
// budgets and resume positions. The byte buffer is sized exactly
// length + 100 (the protocol's padding), so ASan reports any read beyond it.
// Input layout: [entry selector] [budget selector] [resume selector] text...
#include <cstdint>
#include <cstring>
#include <vector>

#include "kro.h"

namespace {
const int kEntries[] = {0, 1, 2, 7, 8, 9, 10, 11};
const int kDocumented[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 70, 90, 91, 99, 501, 900};
bool documented(int r) {
    for (int c : kDocumented)
        if (c == r) return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > (1u << 20)) return 0;
    const int entry = kEntries[data[0] & 7];
    const int budget = 1 + (data[1] % 64) * 16;
    const size_t len = size - 3;

    std::vector<int32_t> LReg(kro::kLRegSize), DllCtl(kro::kDllCtlSize), DllRtnStk(kro::kDllRtnStkSize),
        DllEr(kro::kDllErSize), DllLblTbl(kro::kDllLblTblSize), MMem(kro::kMMemSize),
        DllReg(kro::kDllRegInts), DllXMem(kro::kDllXMemInts);
    std::vector<double> NMem(kro::kNMemSize), GrfPrm(kro::kGrfPrmSize), DReg(kro::kDRegSize);
    uint8_t* bytes = new uint8_t[len + kro::kBytePadding];
    std::memcpy(bytes, data + 3, len);
    std::memset(bytes + len, 0, kro::kBytePadding);

    DllEr[kro::kErCommand] = DllEr[kro::kErFound] = 48;
    DReg[kro::kRegX] = 0.001;
    DllCtl[kro::kCtlLastIndex] = static_cast<int32_t>(len) - 1;
    DllCtl[kro::kCtlLastConsumed] = len ? static_cast<int32_t>(data[2] % len) : 0;
    DllCtl[kro::kCtlEntryCode] = entry;
    LReg[kro::kStepBudget] = budget;
    // a few long-number parameters so the V commands get past their checks
    MMem[50] = 1 + data[2] % 40;
    for (int k : {41, 42, 43, 45, 46, 47, 51, 52, 53, 54, 55, 56, 57}) MMem[k] = 200 + 50 * (k % 7);

    for (int call = 0; call < 64; ++call) {
        DllEr[kro::kErRangeFlag] = 0;
        int r = SbDl(call, LReg.data(), DllCtl.data(), DllRtnStk.data(), DllEr.data(), DllLblTbl.data(),
                     MMem.data(), DllReg.data(), DllXMem.data(), NMem.data(), GrfPrm.data(), DReg.data(),
                     bytes);
        if (!documented(r)) __builtin_trap();
        if (r == 900 && (DllEr[kro::kErNumber] < 0 || DllEr[kro::kErNumber] > 1000)) __builtin_trap();
        if (r == 91 || r == 99 || r == 900 || r == 90) break;
        if (r == 501) DllCtl[kro::kCtlEntryCode] = 9;
        else if (r == 70) { DReg[kro::kRegX] = 7; DllCtl[kro::kCtlEntryCode] = 2; }
        else if (r == 9) DllCtl[kro::kCtlEntryCode] = (DllCtl[kro::kCtlCommand] == '@') ? 1 : 0;
        else if (r == 19) DllCtl[kro::kCtlEntryCode] = 8;
        else if (r >= 15 && r <= 18) DllCtl[kro::kCtlEntryCode] = 7;
    }
    delete[] bytes;
    return 0;
}
