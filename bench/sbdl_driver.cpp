// Benchmark driver: loads libkro.so from the folder given, runs a program
// text file on the engine and answers the return codes like the program
// does: outputs are collected, `@` and `$` are answered, the
// budget return just calls again. Prints the final X and the output values.
//   bench_sbdl_driver BINDIR FILE [OtCnt]
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kro.h"

// Exit status 2 means that the run could not be set up, 0 that the engine reached an end code, 1
// that it stopped on any other code.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BINDIR FILE [OtCnt]\n", argv[0]);
        return 2;
    }
    std::string lib = std::string(argv[1]) + "/libkro.so";
    void* h = dlopen(lib.c_str(), RTLD_NOW);
    if (!h) { std::fprintf(stderr, "%s\n", dlerror()); return 2; }
    auto fn = reinterpret_cast<SbDlFn>(dlsym(h, "SbDl"));
    if (!fn) { std::fprintf(stderr, "no SbDl\n"); return 2; }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) { std::fprintf(stderr, "cannot read %s\n", argv[2]); return 2; }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string raw = ss.str();
    std::string text;  // line ends as the program's text box has them: CR LF
    for (size_t i = 0; i < raw.size(); ++i) {
        // Only a bare LF gains a CR; an existing CR LF pair stays as it is, so "a\nb\r\n" becomes
        // "a\r\nb\r\n".
        if (raw[i] == '\n' && (i == 0 || raw[i - 1] != '\r')) text += '\r';
        text += raw[i];
    }
    // The text is cut at the first ":E" before its size is used below, so the engine gets nothing
    // from there on.
    size_t cut = text.find(":E");
    if (cut != std::string::npos) text.resize(cut);
    int otcnt = argc > 3 ? std::atoi(argv[3]) : 100000;

    std::vector<int32_t> LReg(kro::kLRegSize), DllCtl(kro::kDllCtlSize), DllRtnStk(kro::kDllRtnStkSize),
        DllEr(kro::kDllErSize), DllLblTbl(kro::kDllLblTblSize), MMem(kro::kMMemSize),
        DllReg(kro::kDllRegInts), DllXMem(kro::kDllXMemInts);
    std::vector<double> NMem(kro::kNMemSize), GrfPrm(kro::kGrfPrmSize), DReg(kro::kDRegSize);
    // The vector is zero-filled, which leaves the kBytePadding zero bytes that the engine's layout
    // asks for after the text.
    std::vector<uint8_t> bytes(text.size() + kro::kBytePadding, 0);
    std::memcpy(bytes.data(), text.data(), text.size());
    DllEr[kro::kErCommand] = DllEr[kro::kErFound] = 48;
    DReg[kro::kRegX] = 0.001;
    // The last index is inclusive: 5 bytes of text give 4.
    DllCtl[kro::kCtlLastIndex] = static_cast<int32_t>(text.size()) - 1;
    DllCtl[kro::kCtlEntryCode] = kro::kEntryFullInit;
    LReg[kro::kStepBudget] = otcnt;

    auto t0 = std::chrono::steady_clock::now();
    int r = 0;
    long calls = 0;
    std::vector<double> out;
    // The blocks live outside the loop and are passed again on every call, so the engine's state
    // carries over. A code that is not answered here ends the loop.
    for (;;) {
        DllEr[kro::kErRangeFlag] = 0;
        r = fn(0, LReg.data(), DllCtl.data(), DllRtnStk.data(), DllEr.data(), DllLblTbl.data(),
               MMem.data(), DllReg.data(), DllXMem.data(), NMem.data(), GrfPrm.data(), DReg.data(),
               bytes.data());
        ++calls;
        // Plot points are dropped; like a used-up budget, they need no answer before the next
        // call.
        if (r == kro::kRetBudget || r == kro::kRetPlot2D || r == kro::kRetPlot3D) continue;
        if (r == kro::kRetShowX || r == kro::kRetPrintX || r == kro::kRetRecordX) {
            out.push_back(DReg[kro::kRegX]);
            continue;
        }
        if (r == kro::kRetHostCommand && DllCtl[kro::kCtlCommand] == '@') {
            // X is left untouched: "@" is answered with the value already there.
            DllCtl[kro::kCtlEntryCode] = kro::kEntryAfterAt;
            continue;
        }
        if (r == kro::kRetDate) {
            // The date is answered as 0, in the integer LX as well as in X, so the output does not
            // depend on the day.
            LReg[kro::kLX] = 0;
            DReg[kro::kRegX] = 0;
            DllCtl[kro::kCtlEntryCode] = kro::kEntryNewX;
            continue;
        }
        break;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    double steps = DReg[kro::kRegEngineCount] + LReg[kro::kStepCount];
    long double x = 0;
    // Copies the 80-bit X from slot 0 of DllReg, which keeps more digits than the double in DReg.
    // This relies on long double having the x87 layout.
    std::memcpy(&x, DllReg.data(), 10);
    std::printf("%.18Lg\n", x);
    for (double v : out) std::printf("%.17g\n", v);
    // The figures go to stderr, so stdout holds only the results and can be compared between runs.
    // With no steps counted, the time per step prints as 0 instead of dividing by zero.
    std::fprintf(stderr, "code %d err %d calls %ld steps %.0f time %.3f s (%.2f ns/step)\n", r,
                 r == kro::kRetError ? DllEr[kro::kErNumber] : 0, calls, steps, secs, steps ? secs * 1e9 / steps : 0);
    return (r == kro::kRetEnd || r == kro::kRetTextEnd) ? 0 : 1;
}
