// What the program text says at a position, read once per text: the operand
// of a memory command (sub-command, indirect letter, address digits), the
// value of a number literal and the label number of a jump or call written
// in digits, with the position the scan ends on.
//
// An entry depends only on the characters from its position on and on the
// text length (reads past the end see nothing), and only scans that
// succeeded without meeting the end command are kept, so a hit gives exactly
// what reading the characters again would. The cache is emptied whenever the
// program text is set and at every halt.
#pragma once

#include <cstdint>
#include <vector>

namespace zevra {

class OperandCache {
public:
    enum class Kind : uint8_t { None, Memory, Literal, Target };
    struct Entry {
        int32_t pos1 = 0;       // the command's position (PgPt on entry)
        int32_t end1 = 0;       // PgPt after the scan
        double value = 0;       // the number read (NmbrVal)
        char16_t sub = 0;       // memory commands: sub-command letter, or 0
        char16_t indirect = 0;  // memory commands: indirect memory letter, or 0
        Kind kind = Kind::None;
    };

    void clear() {
        entries_.assign(kSlots, Entry{});
        length_ = -1;
    }
    // The entry of `kind` read at pos1 from a text of `length` characters.
    const Entry* find(Kind kind, int pos1, int length) const {
        if (length != length_) return nullptr;
        const Entry& e = entries_[static_cast<size_t>(pos1) & (kSlots - 1)];
        return e.kind == kind && e.pos1 == pos1 ? &e : nullptr;
    }
    void put(int length, const Entry& e) {
        if (length != length_) {
            entries_.assign(kSlots, Entry{});
            length_ = length;
        }
        entries_[static_cast<size_t>(e.pos1) & (kSlots - 1)] = e;
    }

private:
    static constexpr int kSlots = 4096;
    std::vector<Entry> entries_ = std::vector<Entry>(kSlots);
    int length_ = -1;  // the text length the entries were read from
};

}  // namespace zevra
