// What the program text says at a position, read once per text: the operand
// of a memory command (sub-command, indirect letter, address digits), the
// value of a number literal, the label number of a jump or call written in
// digits, the whole of a comparison or a counting loop (memory, address,
// relation or step, exit and where the skip lands), that an operator or a
// function letter stands there, with the position the scan ends on and
// where the next command starts after it. Beside the entries, the table of
// command starts passes the blanks between commands in one step.
//
// An entry depends only on the characters from its position on and on the
// text length (reads past the end see nothing), and only scans that
// succeeded without meeting the end command are kept, so a hit gives exactly
// what reading the characters again would. Everything an entry leaves to the
// run (memory values, bounds that depend on them, overflows) is checked when
// it is used; a use whose check fails goes back to reading the characters,
// so errors and faults come from the one place that reports them. The cache
// is emptied whenever the program text is set and at every halt. The main
// loop carries the entries out (cached_commands.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kro.h"

namespace zevra {

class OperandCache {
public:
    enum class Kind : uint8_t { None, Memory, Literal, Target, Compare, Counter, Operator, Function };
    struct alignas(64) Entry {  // one cache line, found by a shift
        int32_t pos1 = 0;       // the command's position (PgPt on entry)
        int32_t end1 = 0;       // PgPt after the scan (Compare, Counter: on the exit character)
        double value = 0;       // the number read (NmbrVal)
        // Memory, Compare, Counter: the address digits rounded halves to
        // even when they lie within the bounds the text alone decides (the
        // indirect memory's, or the memory's own for a direct address);
        // -1 otherwise. Literal: the value as LX takes it.
        int32_t index = -1;
        // Compare, Counter: PgPt after the skip by the exit character, or
        // -1 when the skip finds no closing "_". Target: the label's entry
        // in the label table when the target was read.
        int32_t skip1 = -1;
        // Memory: sub-command letter or 0; Counter: the step (I D *);
        // Target: the command letter (G C); Operator: + - * / =;
        // Function: the function letter (D d)
        char16_t sub = 0;
        char16_t indirect = 0;  // indirect memory letter, or 0
        char16_t memory = 0;    // Memory: its letter (N M X); Compare, Counter: the same, 0 for "Z"
        char16_t relation = 0;  // Compare: = < >
        // Memory: a store form (n m x); Compare: "or equal"; Literal: LX
        // takes the value
        bool flag = false;
        Kind kind = Kind::None;
        // What the main loop switches on: the kind, or for a memory
        // command with a direct address in range its form (kDirectMemory +
        // directForm()); set by put().
        uint8_t op = 0;
        void* cell = nullptr;  // that memory command's cell; Compare, Counter: the cell of a direct address
        // Where the next command starts after end1 and after skip1 (the
        // blanks passed), or 0 when not known; set by put().
        int32_t next1 = 0;
        int32_t skipNext1 = 0;
    };

    // The forms of a memory command with a direct address: memory M, N, X,
    // sub-command none, i, d, I, D, C, recall or store; the same forms with
    // an address read from an M memory (within its range) follow them.
    static constexpr uint8_t kDirectMemory = 16;
    static constexpr uint8_t kThroughMMemory = kDirectMemory + 36;
    static constexpr int directForm(int memory, int sub, bool store) {
        return memory * 12 + sub * 2 + (store ? 1 : 0);
    }
    static int memoryIndex(char16_t memory) { return memory == u'M' ? 0 : memory == u'N' ? 1 : 2; }
    static int subIndex(char16_t sub) {
        switch (sub) {
            case u'i': return 1;
            case u'd': return 2;
            case u'I': return 3;
            case u'D': return 4;
            case u'C': return 5;
            default: return 0;
        }
    }

    void clear() {
        clearEntries();
        length_ = -1;
        startsLength_ = -1;
    }
    // For positions 1..length of `text` (1-based, text[1] its first
    // character): the first position from there on that holds no blank
    // (carriage returns and line feeds count as blanks), length + 1 when
    // only blanks follow. Built once per text.
    const int32_t* commandStarts(const char16_t* text, int length) {
        if (length != startsLength_) [[unlikely]] {
            starts_.assign(static_cast<size_t>(length) + 2, 0);
            int32_t next = length + 1;
            for (int p = length; p >= 1; --p) {
                const char16_t c = text[p];
                if (c != u' ' && c != u'\r' && c != u'\n') next = p;
                starts_[static_cast<size_t>(p)] = next;
            }
            starts_[static_cast<size_t>(length) + 1] = length + 1;
            startsLength_ = length;
        }
        return starts_.data();
    }
    // The entry of `kind` read at pos1 from a text of `length` characters.
    const Entry* find(Kind kind, int pos1, int length) const {
        const Entry* e = any(pos1, length);
        return e && e->kind == kind ? e : nullptr;
    }
    // The slots of a text of `length` characters, for lookups by inTable():
    // nullptr when nothing has been read from such a text. Valid until the
    // next put() or clear().
    const Entry* table(int length) const { return length == length_ ? entries_.data() : nullptr; }
    // The entry of any kind read at pos1 in `table`, or nullptr.
    static const Entry* inTable(const Entry* table, int pos1) {
        const Entry& e = table[static_cast<size_t>(pos1) & (kSlots - 1)];
        return e.pos1 == pos1 ? &e : nullptr;  // an empty slot's kind is None
    }
    // The entry of any kind read at pos1, or nullptr.
    const Entry* any(int pos1, int length) const {
        if (length != length_) return nullptr;
        const Entry& e = entries_[static_cast<size_t>(pos1) & (kSlots - 1)];
        return e.pos1 == pos1 && e.kind != Kind::None ? &e : nullptr;
    }
    // Keeps `e`; a memory command's `cell`, when set, is the cell of its
    // direct address.
    void put(int length, const Entry& e) {
        if (length != length_) {
            clearEntries();
            length_ = length;
        }
        const size_t slot = static_cast<size_t>(e.pos1) & (kSlots - 1);
        Entry& kept = entries_[slot];
        if (kept.kind == Kind::None) used_.push_back(static_cast<uint16_t>(slot));
        kept = e;
        if (startsLength_ == length) {
            const auto after = [&](int pgPt) {
                const int p = pgPt + 1;
                return p >= 1 && p <= length ? starts_[static_cast<size_t>(p)] : p;
            };
            kept.next1 = after(e.end1);
            kept.skipNext1 = e.skip1 >= 0 ? after(e.skip1) : 0;
        }
        kept.op = static_cast<uint8_t>(e.kind);
        if (e.kind == Kind::Memory && e.cell)
            kept.op = static_cast<uint8_t>(kDirectMemory + directForm(memoryIndex(e.memory), subIndex(e.sub), e.flag));
        else if (e.kind == Kind::Memory && e.indirect == u'M' && e.index >= 0 && e.index <= kro::kMaxM)
            kept.op = static_cast<uint8_t>(kThroughMMemory + directForm(memoryIndex(e.memory), subIndex(e.sub), e.flag));
    }

private:
    // Empties the slots in use: a run that halts often (every halt empties
    // the cache) must not pay for the whole table each time.
    void clearEntries() {
        if (used_.size() > kSlots / 4) {
            entries_.assign(kSlots, Entry{});
        } else {
            for (const uint16_t slot : used_) entries_[slot] = Entry{};
        }
        used_.clear();
    }

    static constexpr int kSlots = 16384;
    static_assert(kSlots <= 65536, "slots are kept as 16-bit numbers");
    std::vector<Entry> entries_ = std::vector<Entry>(kSlots);
    std::vector<uint16_t> used_;  // the slots holding an entry, each once
    int length_ = -1;  // the text length the entries were read from
    std::vector<int32_t> starts_;
    int startsLength_ = -1;
};

}  // namespace zevra
