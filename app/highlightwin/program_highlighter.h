// The colours of the program text box: each line of the shown page read by
// the tokenizer, from the state the line before it (or, for the page's
// first line, the text before the page) left.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "highlight/highlight_tokens.h"

namespace zevra {

class ProgramHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // `pageStart` gives the state the shown page begins in; it is asked
    // whenever the page's first line is coloured.
    ProgramHighlighter(std::function<Carry()> pageStart, QObject* parent);
    // Colours (24-bit, red in the lowest byte) in the order of TokenKind;
    // `on` false leaves the text plain.
    void setColours(const std::array<uint32_t, kTokenKindCount>& colours, bool on);
    // Colours the whole box again. New colours are no edit: the document's
    // signals are held meanwhile, so the window does not see a changed text.
    void recolour();

    // A box longer than this is a text about to be paged (pasted whole):
    // it is left plain until its page is shown.
    static constexpr int kLargestColouredBox = 200000;

protected:
    void highlightBlock(const QString& text) override;

private:
    std::function<Carry()> pageStart_;
    std::array<QTextCharFormat, kTokenKindCount> formats_;
    bool on_ = true;
    std::vector<Span> spans_;
};

}  // namespace zevra
