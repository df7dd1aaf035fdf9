/*
 * Records drawing calls as a list of operations and plays them back to a sink in the same order.
 * start() opens a record, the drawing calls append to it, replay() reads it without changing it,
 * and submit() replays once and then clears it. Outside Recording the drawing calls do nothing and
 * both replay() and submit() return false.
 */
#include "print/print_job.h"

#include <algorithm>

namespace zevra::print {

void PrintJob::start(const JobSetup& setup) {
    ops_.clear();
    setup_ = setup;
    state_ = State::Recording;
    // The first page is open from the start and has no NewPage entry, so the count begins at 1.
    pages_ = 1;
}

void PrintJob::setFont(const PrinterFontChoice& font) {
    if (!recording()) return;
    PrintOp op;
    op.kind = PrintOp::Kind::Font;
    op.font = font;
    ops_.push_back(std::move(op));
}

void PrintJob::text(double x, double y, const QString& text) {
    if (!recording()) return;
    PrintOp op;
    op.kind = PrintOp::Kind::Text;
    op.x = x;
    op.y = y;
    op.text = text;
    ops_.push_back(std::move(op));
}

void PrintJob::picture(double x, double y, double width, double height, const QByteArray& png) {
    if (!recording()) return;
    PrintOp op;
    op.kind = PrintOp::Kind::Picture;
    op.x = x;
    op.y = y;
    op.width = width;
    op.height = height;
    op.picture = png;
    ops_.push_back(std::move(op));
}

void PrintJob::newPage() {
    if (!recording()) return;
    PrintOp op;
    op.kind = PrintOp::Kind::NewPage;
    ops_.push_back(std::move(op));
    ++pages_;
}

void PrintJob::cancel() {
    ops_.clear();
    pages_ = 0;
    state_ = State::Idle;
}

bool PrintJob::submit(PrintSink& sink, QString* error) {
    if (!recording()) return false;
    const bool sent = replay(sink, error);
    // Runs whether or not the sink succeeded, so a retry needs a new start() and a new recording.
    cancel();
    return sent;
}

bool PrintJob::replay(PrintSink& sink, QString* error) const {
    if (!recording()) return false;
    if (!sink.begin(setup_, error)) return false;
    // With 2 per sheet, three pages go to slot 0, slot 1, then newSheet() and slot 0. With 1, page
    // % 1 is 0 each time, so each break takes a new sheet.
    const int perSheet = std::clamp(setup_.pagesPerSheet, 1, 2);
    int page = 0;
    sink.beginPage(0, perSheet);
    for (const PrintOp& op : ops_) {
        switch (op.kind) {
            case PrintOp::Kind::Font: sink.setFont(op.font); break;
            case PrintOp::Kind::Text: sink.drawText(op.x, op.y, op.text); break;
            case PrintOp::Kind::Picture: sink.drawPicture(op.x, op.y, op.width, op.height, op.picture); break;
            case PrintOp::Kind::NewPage:
                ++page;
                if (page % perSheet == 0) sink.newSheet();
                sink.beginPage(page % perSheet, perSheet);
                break;
        }
    }
    return sink.end(error);
}

SheetSlot twoUpSlot(int slot, double W, double H) {
    // The halves: top and bottom of a tall sheet, left and right of a wide one.
    const bool tall = H >= W;
    const double slotX = tall ? 0 : slot * W / 2, slotY = tall ? slot * H / 2 : 0;
    const double slotW = tall ? W : W / 2, slotH = tall ? H / 2 : H;
    // A turned page is H wide and W high before scaling.
    const double scale = std::min(slotW / H, slotH / W);
    const double offX = (slotW - scale * H) / 2, offY = (slotH - scale * W) / 2;
    // The turn makes x fall as py grows, so tx is the right edge of the scaled page. For 210 x
    // 297, slot 1: scale is about 0.707, tx 210 and ty about 148.5, the top of the lower half.
    return SheetSlot{scale, slotX + offX + scale * H, slotY + offY};
}

}  // namespace zevra::print
