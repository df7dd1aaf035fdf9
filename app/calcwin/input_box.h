// The parameter input box TInput: the modes an interactive command opens it
// in, with their width, place, prompt and range hint.
#pragma once

#include <QString>

namespace zevra {

enum class InputPlace { BelowPictureTop, AboveLbl1 };

struct InputMode {
    const char* name;  // TInputSw
    int widthTwips;    // 0: half the width of the text box
    InputPlace place;
    QString prompt;    // shown in Lbl2 when the box opens
    QString hint;      // shown in Lbl2 when the mouse moves over the box; may be empty
};

// The mode of that name, or nullptr.
const InputMode* inputMode(const QString& name);

// InputDX: the absolute value of the entry's leading number (the language's
// numeric conversion), 0 when it has none.
double inputValue(const QString& entry);

}  // namespace zevra
