// Test harness: loads bin/libkro.so through dlopen exactly as the program
// does, owns the thirteen blocks and drives runs the way the program does.
#pragma once

#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kro.h"
#include "kro_blocks.h"

#ifndef ZEVRA_BIN_DIR
#define ZEVRA_BIN_DIR "."
#endif

namespace kt {

inline std::string libPath() { return std::string(ZEVRA_BIN_DIR) + "/libkro.so"; }

inline SbDlFn loadSbDl() {
    static void* handle = dlopen(libPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    return reinterpret_cast<SbDlFn>(dlsym(handle, "SbDl"));
}

struct Blocks : BlockVectors {
    SbDlFn fn = loadSbDl();
    int calls = 0;

    // Blocks set up as the program does at the start of an engine run, then
    // entry code 10.
    void prepare(const std::string& text, int otcnt = 100000) {
        bytes.assign(text.size() + kro::kBytePadding, 0);
        std::memcpy(bytes.data(), text.data(), text.size());
        std::fill(DllRtnStk.begin(), DllRtnStk.end(), 0);
        std::fill(DllReg.begin(), DllReg.end(), 0);
        DllCtl[kro::kCtlStopWord] = 0;
        DllEr[kro::kErCommand] = DllEr[kro::kErFound] = 48;
        LReg[kro::kLX] = 0;
        DReg[kro::kRegX] = 0.001;
        LReg[kro::kStepCount] = 0;
        DReg[kro::kRegEngineCount] = 0;
        DllCtl[kro::kCtlFirstIndex] = 0;
        DllCtl[kro::kCtlLastIndex] = static_cast<int32_t>(text.size()) - 1;
        DllCtl[kro::kCtlEntryCode] = kro::kEntryFullInit;
        DllCtl[kro::kCtlLastConsumed] = 0;
        LReg[kro::kStepBudget] = otcnt;
    }
    int call() {
        ++calls;
        DllEr[kro::kErRangeFlag] = 0;
        return fn(12345, LReg.data(), DllCtl.data(), DllRtnStk.data(), DllEr.data(),
                  DllLblTbl.data(), MMem.data(), DllReg.data(), DllXMem.data(), NMem.data(),
                  GrfPrm.data(), DReg.data(), bytes.data());
    }
    long double slot(const std::vector<int32_t>& v, int k) const {
        long double x = 0;
        std::memcpy(&x, reinterpret_cast<const uint8_t*>(v.data()) + 10 * k, 10);
        return x;
    }
    void setSlot(std::vector<int32_t>& v, int k, long double x) {
        std::memcpy(reinterpret_cast<uint8_t*>(v.data()) + 10 * k, &x, 10);
    }
    long double X() const { return slot(DllReg, 0); }
    long double Y() const { return slot(DllReg, 1); }
    long double XMem(int k) const { return slot(DllXMem, k); }
    int32_t LX() const { return LReg[kro::kLX]; }
    int err() const { return DllEr[kro::kErNumber]; }

    // Drives a run to its end answering return codes the way the program does,
    // as far as a test can: output codes are recorded, graph points too,
    // `@` and `$` are answered, any other host command stops the drive.
    std::vector<double> outputs;
    std::vector<int> codes;
    int drive(int maxCalls = 1000000) {
        for (int n = 0; n < maxCalls; ++n) {
            if (DllCtl[kro::kCtlStopWord] != 0) return kro::kRetStopWord;
            int r = call();
            codes.push_back(r);
            switch (r) {
            case kro::kRetBudget:
            case kro::kRetPlot2D:
            case kro::kRetPlot3D:
            case kro::kRetColour16:
            case kro::kRetSecondColour:
            case kro::kRetSecondColour16:
                break;
            case kro::kRetShowX:
            case kro::kRetPrintX:
            case kro::kRetRecordX:
                outputs.push_back(DReg[kro::kRegX]);
                break;
            case kro::kRetDate:
                LReg[kro::kLX] = 2024;
                DReg[kro::kRegX] = 2024;
                DllCtl[kro::kCtlEntryCode] = kro::kEntryNewX;
                break;
            case kro::kRetHostCommand:
                if (DllCtl[kro::kCtlCommand] == '@') {
                    DllCtl[kro::kCtlEntryCode] = kro::kEntryAfterAt;
                    break;
                }
                return r;
            case kro::kRetHalt:
                DllCtl[kro::kCtlStopWord] = 81;
                return r;
            default:
                return r;
            }
        }
        return -1;
    }
    int run(const std::string& text, int otcnt = 100000) {
        prepare(text, otcnt);
        outputs.clear();
        codes.clear();
        return drive();
    }
};

}  // namespace kt
