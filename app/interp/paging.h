// Paging of the two multi-line text boxes: a text longer than the page
// length TxtEx lives whole in memory and the box shows one part of it.
// The split functions work on plain text; positions are 1-based as in the
// full text, counts are numbers of characters.
#pragma once

#include <QString>

namespace zevra {
class Interp;

// The number of characters before the cut for the nominal 1-based position
// q: right after the first carriage return found at q, q-1, ..., q-200 (or
// after the line feed that directly follows it); right after q when that
// stretch holds none. q is clamped to the text.
int pageCutAfter(const QString& full, int q);

struct PageSplit {
    QString front;  // hidden part before the shown page
    QString shown;  // the box's contents
    QString back;   // hidden part after it
    int page = 1;   // 1-based, clamped to 1..pageCount
    int pageCount = 1;
};

int pageCount(int length, int txtEx);
// Page 1 (Txt32K01Rc): the text up to the cut from q = TxtEx.
PageSplit firstPageSplit(const QString& full, int txtEx);
// Page `page` (clamped): from the cut at TxtEx*(page-1) to the cut at
// TxtEx*page; the last page runs to the end.
PageSplit pageSplit(const QString& full, int txtEx, int page);

struct DataSplit {
    QString shown;     // what the data text box shows
    QString overflow;  // the rest, from the cutting carriage return on
};
// The data text box: the last carriage return at or before position TxtEx
// and within 200 characters of it; without one, the first TxtEx characters.
DataSplit dataTextSplit(const QString& text, int txtEx);

// Shows a data text in BxTxD and keeps what does not fit in the overflow.
void DTxt32Rc(Interp& in, const QString& text);
// The same, with the file name the data text is labelled with.
void DTxt32Rc(Interp& in, const QString& text, const QString& name);

}  // namespace zevra
