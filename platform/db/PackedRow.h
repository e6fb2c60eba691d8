#pragma once
// db::PackedRow: a dataset row as read, held in one block of memory: per value a type tag and an
// 8-byte slot (the number itself, or where its text lies), then the texts. A wide result of tens
// of thousands of rows costs a fraction of what a list of Variants per row would, and a value is
// read back without touching the others.
#include <cstddef>
#include <cstdint>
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
    size_t size() const;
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
class PackedRowBuilder {
public:
    void start();
    void add_null() { add_slot(VarType::Null, 0); }
    void add_int64(int64_t v);
    void add_double(double v, VarType type = VarType::Double);
    void add_text(std::string_view s);
    void add(const Variant& v);
    PackedRow finish();

private:
    void add_slot(VarType type, uint64_t bits);
    std::vector<uint64_t> slots_;
    std::vector<unsigned char> tags_;
    std::string text_;
};

}  // namespace db
