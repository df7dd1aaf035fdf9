// What the control command needs of the picture window: picture files,
// binary memories, the picture boxes' clearing and the media player. The
// picture window implements it; every call reports in Lbl2/Lbl4 itself and
// may throw Fault for the file system faults (52, 53, 75, 76) and 7, which
// the control command reports as it does for every file command.
#pragma once

#include <QString>

namespace zevra {

class PictureFiles {
public:
    virtual ~PictureFiles() = default;
    // "JFL..Pc" / "JFL..AP": the picture file into the picture box
    // (PctrFOpn) / the additional picture box (AddPctrOpnTr).
    virtual void PctrFOpn(const QString& path) = 0;
    virtual void AddPctrOpnTr(const QString& path) = 0;
    // "JFL..B0".."B3": the file into binary memory n (BnryFOpnTr).
    virtual void BnryFOpnTr(int n, const QString& path) = 0;
    // "JFS..B0".."B3": binary memory n to the file (BnryFSvTr). False
    // (nothing written) when the memory is empty.
    virtual bool BnryFSvTr(int n, const QString& path) = 0;
    // "BMC": every binary memory; "BM1C".."BM3C": memory n.
    virtual void BnryMINI() = 0;
    virtual void clearBinaryMemory(int n) = 0;
    // "PC", "AC", "PMC".
    virtual void PctrBClr() = 0;
    virtual void AddPctrClr() = 0;
    virtual void PctrMmryClr() = 0;
    // "J**" (play false) and "J*S" (play true): the media file.
    virtual void selectMedia(const QString& path, bool play) = 0;
    // "*S", "*P", "*E".
    virtual void MCIStrt() = 0;
    virtual void MCIPs() = 0;
    virtual void MCIStp() = 0;
};

}  // namespace zevra
