// The program settings that the interpreter reads while it runs: each has
// its built-in default here; the configuration file fills the loaded values
// and the settings command "#" the live ones.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace zevra {

struct ProgramSettings {
    int OtCnt = 500;
    int TxtEx = 20100;
    int PgStP = 0;
    int HltCr = 1;
    int EndCr = 2;
    int KroRc = 0;
    int TmDfT = 100, TwDfT = 1000, TdDfT = 1000;  // tick intervals of Tm, Tw, Td (ms, 10..65530)
    uint32_t LblClr = 0xFFC080;        // normal status-line colour, light blue
    uint32_t drawColour = 0xFF0000;    // PFClr: drawing colour of the picture box
    uint32_t secondColour = 0xD0D0D0;  // PLClr
    uint32_t pictureBack = 0x8F8F8F;   // PBClr
    double ScrGX = 1, ScrGY = 1;       // graph zoom, 0.1..10
    int XYPtM = 3, XYPtC = 2;          // digits of the position display: mouse move, click
    int PXYSz = 1, PGrSz = 1;          // graph axis width, plotted point width (pixels, 1..1000)
    QString MDtRc = "MN,0,80,D,RS,L,0,Z";
    QString TmpDr;  // temporary folder, with a trailing "/"
    QString TmpDrI;
    QString programFolder;
    std::vector<QString> ExctF = std::vector<QString>(1001);  // executable list of "[ExctF]"

    // Window layout values that the error report uses to step its lines.
    int WndSt = 0;
    double ScrMd = 0.55, SmlSz = 0.4;
    double TPSz0 = 0.4, TPSzS = 0.4, TPSzL = 0.4, TPSzP = 0.15, TPSzT = 0.85;
};

}  // namespace zevra
