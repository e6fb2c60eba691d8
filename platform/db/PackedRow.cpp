#include "platform/db/PackedRow.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Exceptions.h"

namespace db {

namespace {

constexpr size_t kHeader = PackedRowBuilder::kHeaderBytes;

uint32_t count_of(const unsigned char* d) {
    uint32_t n;
    std::memcpy(&n, d, sizeof n);
    return n;
}

uint64_t slot_of(const unsigned char* d, size_t i) {
    uint64_t bits;
    std::memcpy(&bits, d + kHeader + i * 8, sizeof bits);
    return bits;
}

VarType tag_of(const unsigned char* d, size_t i) {
    return static_cast<VarType>(d[kHeader + static_cast<size_t>(count_of(d)) * 8 + i]);
}

double as_double(uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string_view text_at(const unsigned char* d, uint64_t bits) {
    const auto offset = static_cast<size_t>(bits & 0xffffffffu);
    const auto length = static_cast<size_t>(bits >> 32);
    return {reinterpret_cast<const char*>(d) + offset, length};
}

Variant number(VarType type, uint64_t bits) {
    const auto i = static_cast<int64_t>(bits);
    switch (type) {
        case VarType::SmallInt: return Variant::FromSmallInt(static_cast<int16_t>(i));
        case VarType::Integer: return Variant(static_cast<int>(i));
        case VarType::Byte: return Variant::FromByte(static_cast<uint8_t>(i));
        case VarType::Int64: return Variant::FromInt64(i);
        case VarType::Boolean: return Variant(i != 0);
        case VarType::Currency: return Variant(Currency::FromRaw(i));
        case VarType::Single: return Variant::FromSingle(static_cast<float>(as_double(bits)));
        case VarType::Double: return Variant(as_double(bits));
        case VarType::Date: return Variant::FromDate(as_double(bits));
        case VarType::Null: return Variant::Null();
        default: return Variant();
    }
}

// The 8 bytes of a value that is not a text.
uint64_t slot_bits(const Variant& v) {
    switch (v.Type()) {
        case VarType::SmallInt:
        case VarType::Integer:
        case VarType::Byte:
        case VarType::Int64: return static_cast<uint64_t>(v.AsInt64());
        case VarType::Boolean: return v.AsBoolean() ? 1 : 0;
        case VarType::Currency: return static_cast<uint64_t>(v.AsCurrency().raw());
        case VarType::Single:
        case VarType::Double:
        case VarType::Date: {
            const double d = v.AsFloat();
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            return bits;
        }
        default: return 0;  // Empty, Null
    }
}

}  // namespace


Variant PackedRow::get(size_t i) const {
    Variant v;
    get_into(i, v);
    return v;
}

void PackedRow::get_into(size_t i, Variant& out) const {
    if (i >= size()) throw Exception("Row value " + std::to_string(i) + " past the row's " + std::to_string(size()));
    const unsigned char* d = data_.get();
    const VarType type = tag_of(d, i);
    const uint64_t bits = slot_of(d, i);
    if (type == VarType::String) {
        out.AssignString(text_at(d, bits));
    } else {
        out = number(type, bits);
    }
}

std::vector<Variant> PackedRow::unpack() const {
    std::vector<Variant> values(size());
    for (size_t i = 0; i < values.size(); ++i) get_into(i, values[i]);
    return values;
}

PackedRow PackedRow::pack(const std::vector<Variant>& values) {
    // Sized in one pass and written in a second: a posted row is packed without a builder.
    const size_t n = values.size();
    size_t text_bytes = 0;
    for (const Variant& v : values) {
        if (v.Type() == VarType::String) text_bytes += v.StringRef().size();
    }
    const size_t texts = kHeader + n * 9;
    if (texts + text_bytes > 0xffffffffu) throw Exception("A row cannot pass 4 GB");
    PackedRow row;
    row.data_ = std::make_unique_for_overwrite<unsigned char[]>(texts + text_bytes);
    unsigned char* d = row.data_.get();
    const auto count = static_cast<uint32_t>(n);
    std::memcpy(d, &count, sizeof count);
    std::memset(d + 4, 0, 4);
    size_t at = texts;
    for (size_t i = 0; i < n; ++i) {
        const Variant& v = values[i];
        VarType type = v.Type();
        uint64_t bits = 0;
        if (type == VarType::String) {
            const std::string& text = v.StringRef();
            bits = (static_cast<uint64_t>(text.size()) << 32) | at;
            if (!text.empty()) std::memcpy(d + at, text.data(), text.size());
            at += text.size();
        } else {
            bits = slot_bits(v);
        }
        std::memcpy(d + kHeader + i * 8, &bits, sizeof bits);
        d[kHeader + n * 8 + i] = static_cast<unsigned char>(type);
    }
    return row;
}

void PackedRowBuilder::start(size_t values) {
    expected_ = values;
    added_ = 0;
    text_.clear();
    loose_slots_.clear();
    loose_tags_.clear();
    // Every slot and tag is written before finish() reads them; only the header is cleared.
    head_.resize(kHeader + values * 9);
    std::memset(head_.data(), 0, kHeader);
}

void PackedRowBuilder::add_loose(VarType type, uint64_t bits) {
    loose_slots_.push_back(bits);
    loose_tags_.push_back(static_cast<unsigned char>(type));
    ++added_;
}

void PackedRowBuilder::add_double(double v, VarType type) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    add_slot(type, bits);
}

void PackedRowBuilder::add_text(std::string_view s) {
    if (s.size() > 0xffffffffu || text_.size() > 0xffffffffu - s.size())
        throw Exception("A row's texts cannot pass 4 GB");
    // The offset counts from the row's start, where the texts follow the laid-out tags.
    const uint64_t at = kHeader + expected_ * 9 + text_.size();
    add_slot(VarType::String, (static_cast<uint64_t>(s.size()) << 32) | at);
    text_.append(s);
}

void PackedRowBuilder::add(const Variant& v) {
    if (v.Type() == VarType::String) return add_text(v.StringRef());
    add_slot(v.Type(), slot_bits(v));
}

// Lays out a row whose count was not given (or was passed) from the values kept apart.
void PackedRowBuilder::lay_out(size_t values) {
    std::vector<uint64_t> slots(values);
    std::vector<unsigned char> tags(values);
    const size_t laid = std::min(expected_, values);
    for (size_t i = 0; i < laid; ++i) {
        std::memcpy(&slots[i], head_.data() + kHeader + i * 8, 8);
        tags[i] = head_[kHeader + expected_ * 8 + i];
    }
    for (size_t i = laid; i < values; ++i) {
        slots[i] = loose_slots_[i - laid];
        tags[i] = loose_tags_[i - laid];
    }
    // The texts move with the end of the tags.
    const uint64_t old_base = kHeader + expected_ * 9, new_base = kHeader + values * 9;
    head_.assign(kHeader + values * 9, 0);
    for (size_t i = 0; i < values; ++i) {
        if (tags[i] == static_cast<unsigned char>(VarType::String)) slots[i] = slots[i] - old_base + new_base;
        std::memcpy(head_.data() + kHeader + i * 8, &slots[i], 8);
        head_[kHeader + values * 8 + i] = tags[i];
    }
    expected_ = values;
}

PackedRow PackedRowBuilder::finish() {
    if (added_ != expected_) lay_out(added_);
    const size_t n = added_;
    const size_t texts = kHeader + n * 9;
    if (texts + text_.size() > 0xffffffffu) throw Exception("A row cannot pass 4 GB");
    const auto count = static_cast<uint32_t>(n);
    std::memcpy(head_.data(), &count, sizeof count);
    PackedRow row;
    row.data_ = std::make_unique_for_overwrite<unsigned char[]>(texts + text_.size());
    unsigned char* d = row.data_.get();
    std::memcpy(d, head_.data(), texts);
    if (!text_.empty()) std::memcpy(d + texts, text_.data(), text_.size());
    start(expected_);
    return row;
}

}  // namespace db
