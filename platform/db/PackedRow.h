#pragma once
// db::PackedRow: a dataset row as read, held in one block of memory: per value a type tag and an
// 8-byte slot (the number itself, or where its text lies), then the texts. A wide result of tens
// of thousands of rows costs a fraction of what a list of Variants per row would, and a value is
// read back without touching the others.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"

namespace db {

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

private:
    friend class PackedRowBuilder;
    // Layout: u32 count, u32 unused, count slots of 8 bytes, count tags, the texts.
    std::unique_ptr<unsigned char[]> data_;
};

// Builds rows one value at a time; one builder serves a whole result, its buffers reused.
// Told how many values a row has, it lays the row out as it goes; otherwise it keeps the values
// apart and lays them out at the end.
class PackedRowBuilder {
public:
    static constexpr size_t kHeaderBytes = 8;  // of a row: u32 count, u32 unused
    void start(size_t values = 0);
    void add_null() { add_slot(VarType::Null, 0); }
    void add_int64(int64_t v) { add_slot(VarType::Int64, static_cast<uint64_t>(v)); }
    void add_double(double v, VarType type = VarType::Double);
    void add_text(std::string_view s);
    void add(const Variant& v);
    PackedRow finish();

private:
    // Every value of every row passes here: kept inline, the common case (the row laid out for
    // its count) is two stores.
    void add_slot(VarType type, uint64_t bits) {
        if (added_ >= expected_) return add_loose(type, bits);
        std::memcpy(head_.data() + kHeaderBytes + added_ * 8, &bits, sizeof bits);
        head_[kHeaderBytes + expected_ * 8 + added_] = static_cast<unsigned char>(type);
        ++added_;
    }
    void add_loose(VarType type, uint64_t bits);
    void lay_out(size_t values);
    // Header, slots and tags of the row being built (laid out for `expected_` values), then its
    // texts apart; `added_` values so far.
    std::vector<unsigned char> head_;
    std::string text_;
    size_t expected_ = 0, added_ = 0;
    std::vector<uint64_t> loose_slots_;  // when the count was not given
    std::vector<unsigned char> loose_tags_;
};

}  // namespace db
