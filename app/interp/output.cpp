// The output column of the picture box and the quick displays of X.
#include "interp/output.h"

#include "common/numfmt.h"
#include "interp/interp.h"

namespace zevra {

void PrntC(Interp& in) {
    PictureBox& pic = in.host.picture();
    RunState& r = in.run;
    if (pic.currentY() < 2000 - 1.2 * pic.textHeight(QStringLiteral("A"))) {
        pic.setCurrent(r.PrntPt, pic.currentY());
        return;
    }
    r.PrntPt += 1000 * r.PrntPtX;
    if (r.PrntPt >= 4000) {
        pic.clear();
        r.PrntPt = 0;
    }
    pic.setCurrent(r.PrntPt, 0);
}

void printXLine(Interp& in) { in.host.picture().print(fmtG(in.b.X())); }

void showX(Interp& in) {
    in.host.setLabel(2, QString::number(in.b.LX()) + "  " + fmtG(in.b.X()));
    in.host.letEventsRun();
}

void printXTwoColumns(Interp& in) {
    in.run.PrntPtX = 2;
    PrntC(in);
    printXLine(in);
    in.run.PrntPtX = 4;
    in.host.setLabel(2, QString::number(in.b.LX()));
    in.host.letEventsRun();
}

void recordX(Interp& in) {
    const QString line = "\r\n" + fmtG(in.b.X());
    const QString text = in.host.dataText() + line;
    if (text.size() > in.set.TxtEx)
        in.run.dataOverflow.prepend(line);
    else
        in.host.setDataText(text);
    in.host.setLabel(2, QString::number(in.b.LX()));
    in.host.letEventsRun();
}

}  // namespace zevra
