// Runs one engine program per line of standard input and prints, per line,
// the return code, the error number and X in hexadecimal (%La), so that a
// script can compare X with a high-precision value to the last bit.
//   kro_eval BINDIR < programs
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "kro.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s BINDIR < programs\n", argv[0]);
        return 2;
    }
    const std::string lib = std::string(argv[1]) + "/libkro.so";
    void* h = dlopen(lib.c_str(), RTLD_NOW);
    if (!h) { std::fprintf(stderr, "%s\n", dlerror()); return 2; }
    auto fn = reinterpret_cast<SbDlFn>(dlsym(h, "SbDl"));
    if (!fn) { std::fprintf(stderr, "no SbDl\n"); return 2; }
    std::string text;
    while (std::getline(std::cin, text)) {
        std::vector<int32_t> LReg(kro::kLRegSize), DllCtl(kro::kDllCtlSize), DllRtnStk(kro::kDllRtnStkSize),
            DllEr(kro::kDllErSize), DllLblTbl(kro::kDllLblTblSize), MMem(kro::kMMemSize),
            DllReg(kro::kDllRegInts), DllXMem(kro::kDllXMemInts);
        std::vector<double> NMem(kro::kNMemSize), GrfPrm(kro::kGrfPrmSize), DReg(kro::kDRegSize);
        std::vector<uint8_t> bytes(text.size() + kro::kBytePadding, 0);
        std::memcpy(bytes.data(), text.data(), text.size());
        DllEr[3] = DllEr[4] = 48;
        DllCtl[kro::kCtlLastIndex] = static_cast<int32_t>(text.size()) - 1;
        DllCtl[kro::kCtlEntryCode] = kro::kEntryFullInit;
        LReg[kro::kStepBudget] = 100000;
        int r;
        do {
            r = fn(0, LReg.data(), DllCtl.data(), DllRtnStk.data(), DllEr.data(), DllLblTbl.data(), MMem.data(),
                   DllReg.data(), DllXMem.data(), NMem.data(), GrfPrm.data(), DReg.data(), bytes.data());
        } while (r == kro::kRetBudget);
        long double x = 0;
        std::memcpy(&x, DllReg.data(), 10);
        std::printf("%d %d %La\n", r, r == kro::kRetError ? DllEr[0] : 0, x);
    }
    return 0;
}
