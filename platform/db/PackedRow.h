#pragma once
// db::PackedRow: a dataset row as read, held in one stretch of memory: the count, a type tag per
// value, a 4-byte slot per value (a small number itself, or where its bytes lie), then the texts
// and the wider numbers. A wide result of tens of thousands of rows costs a fraction of what a
// list of Variants per row would, and a value is read back without touching the others.
//
// The rows a builder makes one after the other share blocks of memory, each row keeping its
// block alive: reading a large result allocates per block, not per row, and a row may outlive
// the builder, its dataset or its query.
#include <algorithm>
#include <cstddef>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"

namespace db {

// A text's bytes copied into a row being written. Most texts are a few characters: a loop
// beats a call.
[[gnu::always_inline]] inline void copy_row_text(unsigned char* to, std::string_view s) {
    const size_t n = s.size();
    if (n <= 16) {
        for (size_t i = 0; i < n; ++i) to[i] = static_cast<unsigned char>(s[i]);
    } else {
        std::memcpy(to, s.data(), n);
    }
}

// A tag's high bit: the slot is where the value's bytes lie (a number wider than the slot, a long
// text), not the value itself.
struct PackedRowTags {
    static constexpr unsigned char kFar = 0x80;
};

class PackedRow {
public:
    PackedRow() = default;
    PackedRow(PackedRow&&) noexcept = default;
    PackedRow& operator=(PackedRow&&) noexcept = default;

    static PackedRow pack(const std::vector<Variant>& values);

    bool empty() const { return data_ == nullptr; }
    size_t size() const {  // inline: every value read asks it
        if (data_ == nullptr) return 0;
        uint32_t n;
        std::memcpy(&n, data_.get(), sizeof n);
        return n;
    }
    Variant get(size_t i) const;
    // The value into out, reusing the text out already holds: reading row after row through one
    // Variant per column allocates only for texts longer than any before.
    void get_into(size_t i, Variant& out) const;
    std::vector<Variant> unpack() const;
    // The i-th value read in place (i < size()), without a Variant: its tag, its slot and where
    // the row's bytes start. Inline: a wide row read field by field asks it for every value.
    struct Cell {
        unsigned char tag;
        uint32_t slot;
        const unsigned char* bytes;

        VarType type() const { return static_cast<VarType>(tag & ~PackedRowTags::kFar); }
        bool far() const { return (tag & PackedRowTags::kFar) != 0; }
        // The bits of a whole number (a near one is the slot itself, sign-extended).
        int64_t integer() const {
            if (!far()) return static_cast<int32_t>(slot);
            int64_t v;
            std::memcpy(&v, bytes + slot, sizeof v);
            return v;
        }
        // A real number or a date (kept far; a near one reads as 0, as a Variant decoded does).
        double real() const {
            if (!far()) return 0.0;
            double v;
            std::memcpy(&v, bytes + slot, sizeof v);
            return v;
        }
        // A text's bytes (valid while the row lives).
        std::string_view text() const {
            if (far()) {
                uint32_t length;
                std::memcpy(&length, bytes + slot, sizeof length);
                return {reinterpret_cast<const char*>(bytes + slot + 4), length};
            }
            return {reinterpret_cast<const char*>(bytes + (slot & (kNearOffsets - 1))), static_cast<size_t>(slot >> 24)};
        }
    };
    Cell cell(size_t i) const {
        const unsigned char* d = data_.get();
        uint32_t n;
        std::memcpy(&n, d, sizeof n);
        Cell c;
        c.tag = d[4 + i];
        std::memcpy(&c.slot, d + slots_at(n) + 4 * i, sizeof c.slot);
        c.bytes = d + bytes_at(n);
        return c;
    }
    // The same when the row holds an i-th value (false: empty, or i past its end), its count
    // read once.
    bool cell_at(size_t i, Cell& c) const {
        const unsigned char* d = data_.get();
        if (d == nullptr) return false;
        uint32_t n;
        std::memcpy(&n, d, sizeof n);
        if (i >= n) return false;
        c.tag = d[4 + i];
        std::memcpy(&c.slot, d + slots_at(n) + 4 * i, sizeof c.slot);
        c.bytes = d + bytes_at(n);
        return true;
    }

    // Where a row of n values keeps its slots and its bytes, from its start.
    static constexpr size_t slots_at(size_t n) { return (4 + n + 3) / 4 * 4; }
    static constexpr size_t bytes_at(size_t n) { return slots_at(n) + 4 * n; }

private:
    friend class PackedRowBuilder;
    // A near text's slot: its offset among the row's bytes in the low 24 bits, its length in the
    // high 8.
    static constexpr size_t kNearOffsets = size_t{1} << 24;
    // Layout: u32 count, count tags, zeros up to a multiple of 4, count slots of u32, the bytes
    // the slots point at (offsets from the end of the slots).
    std::shared_ptr<const unsigned char> data_;
};

// Builds rows one value at a time; one builder serves a whole result, its current block reused
// from row to row. Told how many values a row has, it writes the row in its block as the values
// come; otherwise (or when the row turns out longer) it keeps them apart until finish().
class PackedRowBuilder {
public:
    void start(size_t values = 0);
    void add_null() { add_near(VarType::Null, 0); }
    void add_int64(int64_t v) {
        if (v >= INT32_MIN && v <= INT32_MAX) return add_near(VarType::Int64, static_cast<uint32_t>(static_cast<int32_t>(v)));
        add_integer(VarType::Int64, v);
    }
    // Inline for a row laid out in its block: dates and amounts are in most rows.
    void add_double(double v, VarType type = VarType::Double) {
        if (row_ != nullptr && added_ < expected_ && used_ <= UINT32_MAX - 12 && bytes_at_ + used_ + 8 <= capacity_) {
            row_[4 + added_] = static_cast<unsigned char>(static_cast<unsigned char>(type) | PackedRowTags::kFar);
            const auto slot = static_cast<uint32_t>(used_);
            std::memcpy(row_ + slots_ + 4 * added_, &slot, sizeof slot);
            std::memcpy(row_ + bytes_at_ + used_, &v, sizeof v);
            used_ += 8;
            ++added_;
            return;
        }
        add_far(type, &v, sizeof v);
    }
    // Inline for a short text in a row laid out in its block, as most are.
    void add_text(std::string_view s) {
        const size_t n = s.size();
        if (row_ != nullptr && added_ < expected_ && n <= kNearTextLength && used_ < kNearTextOffsets &&
            bytes_at_ + used_ + n <= capacity_) {
            row_[4 + added_] = static_cast<unsigned char>(VarType::String);
            const uint32_t slot = static_cast<uint32_t>(used_) | static_cast<uint32_t>(n) << 24;
            std::memcpy(row_ + slots_ + 4 * added_, &slot, sizeof slot);
            copy_row_text(row_ + bytes_at_ + used_, s);
            used_ += n;
            ++added_;
            return;
        }
        add_text_slow(s);
    }
    void add(const Variant& v);
    PackedRow finish();

    // A near text's slot: its offset among the row's bytes in the low 24 bits, its length in the
    // high 8.
    static constexpr size_t kNearTextOffsets = size_t{1} << 24;
    static constexpr size_t kNearTextLength = 255;
    static_assert(kNearTextOffsets == PackedRow::kNearOffsets);

private:
    friend class PackedRowWriter;
    void add_text_slow(std::string_view s);
    // Every value of every row passes here: kept inline, the common case is two stores.
    void add_near(VarType type, uint32_t slot) {
        if (row_ != nullptr && added_ < expected_) {
            row_[4 + added_] = static_cast<unsigned char>(type);
            std::memcpy(row_ + slots_ + 4 * added_, &slot, sizeof slot);
            ++added_;
            return;
        }
        add_slow(static_cast<unsigned char>(type), slot);
    }
    void add_slow(unsigned char tag, uint32_t slot);
    void add_integer(VarType type, int64_t v);
    void add_far(VarType type, const void* bytes, size_t n);
    void add_bytes(const void* bytes, size_t n);
    // The row laid out in the current block for `expected_` values.
    void begin();
    // Room for `extra` more bytes after the row's own, the row moved to a new block if need be.
    void grow(size_t extra);
    // The values so far moved apart, for a row longer than told.
    void keep_apart();
    unsigned char* room(size_t bytes, std::shared_ptr<unsigned char[]>& owner);
    // A new current block of at least `need` bytes, twice the last one up to the largest.
    void next_block(size_t need);
    // The row laid out in its block if it is not yet (and not kept apart).
    void lay_out() {
        if (!apart_ && row_ == nullptr) begin();
    }

    size_t expected_ = 0, added_ = 0;
    // The row in the block: where it starts, where its slots and bytes start, how many bytes
    // it has so far and how many it may take there.
    unsigned char* row_ = nullptr;
    size_t slots_ = 0, bytes_at_ = 0, used_ = 0, capacity_ = 0;
    bool apart_ = false;
    std::vector<unsigned char> tags_;
    std::vector<uint32_t> slot_values_;
    std::vector<unsigned char> bytes_;
    std::shared_ptr<unsigned char[]> block_;
    size_t block_used_ = 0, block_size_ = 0;
};

// One row of a builder started with its count, written straight into the block with where it
// writes held here rather than in the builder: a wide result read value by value stores each
// value's tag, slot and bytes without reloading the builder's state after every byte written.
// What does not fit the row's room (a long text, a number past the slot) goes through the
// builder as before, and so does the rest of a row once kept apart.
class PackedRowWriter {
public:
    explicit PackedRowWriter(PackedRowBuilder& b) : b_(b) {
        b.lay_out();
        load();
    }
    PackedRowWriter(const PackedRowWriter&) = delete;
    PackedRowWriter& operator=(const PackedRowWriter&) = delete;

    // Forced inline: a call per value would cost what the writer saves (its state would leave
    // the registers); what does not fit goes to an out-of-line call.
    [[gnu::always_inline]] void add_null() { add_near(VarType::Null, 0); }
    [[gnu::always_inline]] void add_int64(int64_t v) {
        if (v >= INT32_MIN && v <= INT32_MAX) return add_near(VarType::Int64, static_cast<uint32_t>(static_cast<int32_t>(v)));
        wide_slow(v);
    }
    [[gnu::always_inline]] void add_double(double v, VarType type = VarType::Double) {
        if (added_ < expected_ && used_ + 8 <= room_) {
            tags_[added_] = static_cast<unsigned char>(static_cast<unsigned char>(type) | PackedRowTags::kFar);
            const auto slot = static_cast<uint32_t>(used_);
            std::memcpy(slots_ + 4 * added_, &slot, sizeof slot);
            std::memcpy(bytes_ + used_, &v, sizeof v);
            used_ += 8;
            ++added_;
            return;
        }
        double_slow(v, type);
    }
    [[gnu::always_inline]] void add_text(std::string_view s) {
        const size_t n = s.size();
        if (added_ < expected_ && n <= PackedRowBuilder::kNearTextLength && used_ + n <= room_) {
            tags_[added_] = static_cast<unsigned char>(VarType::String);
            const uint32_t slot = static_cast<uint32_t>(used_) | static_cast<uint32_t>(n) << 24;
            std::memcpy(slots_ + 4 * added_, &slot, sizeof slot);
            copy_row_text(bytes_ + used_, s);
            used_ += n;
            ++added_;
            return;
        }
        text_slow(s);
    }
    // The row as PackedRowBuilder::finish makes it; the writer is done with it.
    PackedRow finish() {
        sync();
        return b_.finish();
    }

private:
    [[gnu::always_inline]] void add_near(VarType type, uint32_t slot) {
        if (added_ < expected_) {
            tags_[added_] = static_cast<unsigned char>(type);
            std::memcpy(slots_ + 4 * added_, &slot, sizeof slot);
            ++added_;
            return;
        }
        near_slow(type, slot);
    }
    [[gnu::noinline]] void wide_slow(int64_t v) {
        sync();
        b_.add_int64(v);
        load();
    }
    [[gnu::noinline]] void double_slow(double v, VarType type) {
        sync();
        b_.add_double(v, type);
        load();
    }
    [[gnu::noinline]] void text_slow(std::string_view s) {
        sync();
        b_.add_text(s);
        load();
    }
    [[gnu::noinline]] void near_slow(VarType type, uint32_t slot) {
        sync();
        b_.add_near(type, slot);
        load();
    }
    // Where the builder stands. A row kept apart (or not laid out) takes no value here: expected_
    // is 0 and every value goes through the builder. The room stops short of where a near text's
    // offset would not fit its slot, and of where a far value's offset would not fit its slot.
    void load() {
        if (b_.apart_ || b_.row_ == nullptr) {
            added_ = expected_ = 0;
            room_ = 0;
            return;
        }
        unsigned char* row = b_.row_;
        tags_ = row + 4;
        slots_ = row + b_.slots_;
        bytes_ = row + b_.bytes_at_;
        added_ = b_.added_;
        expected_ = b_.expected_;
        used_ = b_.used_;
        room_ = std::min(b_.capacity_ - b_.bytes_at_, PackedRowBuilder::kNearTextOffsets - 1);
    }
    void sync() {
        if (expected_ == 0) return;
        b_.added_ = added_;
        b_.used_ = used_;
    }

    PackedRowBuilder& b_;
    unsigned char *tags_ = nullptr, *slots_ = nullptr, *bytes_ = nullptr;
    size_t added_ = 0, expected_ = 0, used_ = 0, room_ = 0;
};

}  // namespace db
