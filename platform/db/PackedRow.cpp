/*
 * Packs a row of variants into one run of bytes and reads single values back without unpacking the
 * rest. The run holds a 4-byte count, a tag byte per value, padding, a 4-byte slot per value and
 * then a byte area. A small number sits in its slot; a larger one, like a text, lies in the byte
 * area and its slot says where. The builder takes start, an add per value, then finish: it writes
 * straight into a block shared by many rows while the count given to start holds, and otherwise
 * gathers the parts in vectors that finish joins.
 */
#include "platform/db/PackedRow.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/core/Exceptions.h"

namespace db {

namespace {

constexpr unsigned char kFar = PackedRowTags::kFar;
constexpr size_t kNearTextOffsets = PackedRowBuilder::kNearTextOffsets;
constexpr size_t kNearTextLength = PackedRowBuilder::kNearTextLength;

// Blocks start small (a one-row lookup costs no more than its row) and double up to this size;
// a row larger than a quarter of it has memory of its own.
constexpr size_t kFirstBlock = 4096;
constexpr size_t kLargestBlock = 256 * 1024;

constexpr size_t slots_at(size_t n) { return PackedRow::slots_at(n); }
constexpr size_t bytes_at(size_t n) { return PackedRow::bytes_at(n); }

// Rows follow one another in a block without alignment, so an 8-byte value can start at any
// address; memcpy reads it there, where a cast pointer would be undefined.
uint64_t wide_at(const unsigned char* p) {
    uint64_t bits;
    std::memcpy(&bits, p, sizeof bits);
    return bits;
}

double as_double(uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The integral types use i, while currency and the floating types use bits, so for those a near
// slot, which passes bits as 0, reads as 0. A type without a case comes back as an empty Variant.
Variant number(VarType type, int64_t i, uint64_t bits) {
    switch (type) {
        case VarType::SmallInt: return Variant::FromSmallInt(static_cast<int16_t>(i));
        case VarType::Integer: return Variant(static_cast<int>(i));
        case VarType::Byte: return Variant::FromByte(static_cast<uint8_t>(i));
        case VarType::Int64: return Variant::FromInt64(i);
        case VarType::Boolean: return Variant(i != 0);
        case VarType::Currency: return Variant(Currency::FromRaw(static_cast<int64_t>(bits)));
        case VarType::Single: return Variant::FromSingle(static_cast<float>(as_double(bits)));
        case VarType::Double: return Variant(as_double(bits));
        case VarType::Date: return Variant::FromDate(as_double(bits));
        case VarType::Null: return Variant::Null();
        default: return Variant();
    }
}

bool integral(VarType t) {
    return t == VarType::SmallInt || t == VarType::Integer || t == VarType::Byte || t == VarType::Int64 ||
           t == VarType::Boolean;
}

}  // namespace

Variant PackedRow::get(size_t i) const {
    Variant v;
    get_into(i, v);
    return v;
}

void PackedRow::get_into(size_t i, Variant& out) const {
    const size_t n = size();
    if (i >= n) throw Exception("Row value " + std::to_string(i) + " past the row's " + std::to_string(n));
    const unsigned char* d = data_.get();
    const unsigned char tag = d[4 + i];
    const auto type = static_cast<VarType>(tag & ~kFar);
    uint32_t slot;
    std::memcpy(&slot, d + slots_at(n) + 4 * i, sizeof slot);
    const unsigned char* bytes = d + bytes_at(n);
    if (type == VarType::String) {
        if (tag & kFar) {
            uint32_t length;
            std::memcpy(&length, bytes + slot, sizeof length);
            out.AssignString({reinterpret_cast<const char*>(bytes + slot + 4), length});
        } else {
            // A near text has its offset in the low bits of the slot and its length in the top
            // byte: 5 bytes at offset 16 give 5 << 24 | 16 = 0x05000010, which the mask and the
            // shift take apart again.
            out.AssignString({reinterpret_cast<const char*>(bytes + (slot & (kNearTextOffsets - 1))), static_cast<size_t>(slot >> 24)});
        }
        return;
    }
    if (tag & kFar) {
        const uint64_t bits = wide_at(bytes + slot);
        out = number(type, static_cast<int64_t>(bits), bits);
    } else {
        // Going through int32_t brings the sign back: -1 is stored as 0xFFFFFFFF and must widen to
        // -1, not to 4294967295.
        out = number(type, static_cast<int32_t>(slot), 0);
    }
}

std::vector<Variant> PackedRow::unpack() const {
    std::vector<Variant> values(size());
    for (size_t i = 0; i < values.size(); ++i) get_into(i, values[i]);
    return values;
}

PackedRow PackedRow::pack(const std::vector<Variant>& values) {
    PackedRowBuilder b;
    b.start(values.size());
    for (const Variant& v : values) b.add(v);
    return b.finish();
}

void PackedRowBuilder::start(size_t values) {
    expected_ = values;
    added_ = 0;
    row_ = nullptr;
    used_ = 0;
    // Without a count the slots and the byte area cannot be placed yet, so the values gather in
    // the vectors until finish.
    apart_ = values == 0;
    tags_.clear();
    slot_values_.clear();
    bytes_.clear();
}

void PackedRowBuilder::next_block(size_t need) {
    // Doubling goes from 4 KB to 8, 16 and on to 256 KB. A need above that gets a block of exactly
    // its size, and the clamp lets the next one fall back to 256 KB. Room left in the old block is
    // given up.
    block_size_ = std::max(std::clamp(block_size_ * 2, kFirstBlock, kLargestBlock), need);
    block_ = std::make_shared_for_overwrite<unsigned char[]>(block_size_);
    block_used_ = 0;
}

// The block's used count moves only in finish, so a row dropped by another start leaves its room
// to the next one.
void PackedRowBuilder::begin() {
    slots_ = slots_at(expected_);
    bytes_at_ = bytes_at(expected_);
    // The row's own slots and tags, and room for its first texts.
    const size_t need = bytes_at_ + 256;
    if (!block_ || block_size_ - block_used_ < need) next_block(need);
    row_ = block_.get() + block_used_;
    capacity_ = block_size_ - block_used_;
    used_ = 0;
}

void PackedRowBuilder::grow(size_t extra) {
    const size_t need = bytes_at_ + used_ + extra;
    // The rows before keep the old block alive; the row being built moves whole.
    const std::shared_ptr<unsigned char[]> old = block_;
    next_block(2 * need);
    // old must live until this copy: next_block has let go of the block row_ points into, and
    // there may be no finished row sharing it. Slots hold offsets from the start of the byte area,
    // so they stay right after the move.
    std::memcpy(block_.get(), row_, bytes_at_ + used_);
    row_ = block_.get();
    capacity_ = block_size_;
}

// Turns a row begun in the block into the vector form once its count proves wrong: the adds find a
// value too many, finish finds too few. Slots are copied unchanged, as their offsets count from
// the byte area's start.
void PackedRowBuilder::keep_apart() {
    if (row_ != nullptr) {
        for (size_t i = 0; i < added_; ++i) {
            tags_.push_back(row_[4 + i]);
            uint32_t slot;
            std::memcpy(&slot, row_ + slots_ + 4 * i, sizeof slot);
            slot_values_.push_back(slot);
        }
        bytes_.assign(row_ + bytes_at_, row_ + bytes_at_ + used_);
    }
    // The block's room is not taken: the next row is written there.
    row_ = nullptr;
    used_ = 0;
    apart_ = true;
}

void PackedRowBuilder::add_slow(unsigned char tag, uint32_t slot) {
    if (!apart_ && row_ == nullptr) begin();
    if (!apart_ && added_ >= expected_) keep_apart();
    if (apart_) {
        tags_.push_back(tag);
        slot_values_.push_back(slot);
    } else {
        row_[4 + added_] = tag;
        std::memcpy(row_ + slots_ + 4 * added_, &slot, sizeof slot);
    }
    ++added_;
}

void PackedRowBuilder::add_bytes(const void* bytes, size_t n) {
    // An empty text may come with a null pointer, which memcpy must not be given even for 0 bytes.
    if (n == 0) return;
    const auto* p = static_cast<const unsigned char*>(bytes);
    if (apart_) {
        bytes_.insert(bytes_.end(), p, p + n);
        return;
    }
    if (bytes_at_ + used_ + n > capacity_) grow(n);
    std::memcpy(row_ + bytes_at_ + used_, p, n);
    used_ += n;
}

void PackedRowBuilder::add_integer(VarType type, int64_t v) {
    // A value such as 3,000,000,000 does not fit the 32-bit slot, so its 8 bytes go to the byte
    // area.
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
        return add_near(type, static_cast<uint32_t>(static_cast<int32_t>(v)));
    add_far(type, &v, sizeof v);
}

void PackedRowBuilder::add_far(VarType type, const void* bytes, size_t n) {
    if (!apart_ && row_ == nullptr) begin();
    if (!apart_ && added_ >= expected_) keep_apart();
    const size_t at = apart_ ? bytes_.size() : used_;
    if (at > std::numeric_limits<uint32_t>::max() - n - 4) throw Exception("A row cannot pass 4 GB");
    // The offset was taken before the bytes are added, so the slot points at their first one.
    add_slow(static_cast<unsigned char>(static_cast<unsigned char>(type) | kFar), static_cast<uint32_t>(at));
    add_bytes(bytes, n);
}

void PackedRowBuilder::add_text_slow(std::string_view s) {
    if (!apart_ && row_ == nullptr) begin();
    if (!apart_ && added_ >= expected_) keep_apart();
    const size_t at = apart_ ? bytes_.size() : used_;
    if (s.size() <= kNearTextLength && at < kNearTextOffsets) {
        add_slow(static_cast<unsigned char>(VarType::String), static_cast<uint32_t>(at) | static_cast<uint32_t>(s.size()) << 24);
        add_bytes(s.data(), s.size());
        return;
    }
    if (s.size() > std::numeric_limits<uint32_t>::max()) throw Exception("A row's texts cannot pass 4 GB");
    const auto length = static_cast<uint32_t>(s.size());
    // A far text is its 4-byte length followed by its characters. The two calls append them back
    // to back, and get_into relies on that when it reads the text from slot + 4.
    add_far(VarType::String, &length, sizeof length);
    add_bytes(s.data(), s.size());
}

void PackedRowBuilder::add(const Variant& v) {
    const VarType t = v.Type();
    if (t == VarType::String) return add_text(v.StringRef());
    if (integral(t)) return add_integer(t, t == VarType::Boolean ? (v.AsBoolean() ? 1 : 0) : v.AsInt64());
    switch (t) {
        case VarType::Currency: {
            const int64_t raw = v.AsCurrency().raw();
            return add_far(t, &raw, sizeof raw);
        }
        case VarType::Single:
        case VarType::Double:
        case VarType::Date: return add_double(v.AsFloat(), t);
        default: return add_near(t, 0);  // Empty, Null
    }
}

unsigned char* PackedRowBuilder::room(size_t bytes, std::shared_ptr<unsigned char[]>& owner) {
    // A row above 64 KB gets an allocation of its own, so it neither uses up the current block nor
    // keeps the memory of other rows alive.
    if (bytes > kLargestBlock / 4) {
        owner = std::make_shared_for_overwrite<unsigned char[]>(bytes);
        return owner.get();
    }
    if (!block_ || block_size_ - block_used_ < bytes) next_block(bytes);
    owner = block_;
    unsigned char* at = block_.get() + block_used_;
    block_used_ += bytes;
    return at;
}

PackedRow PackedRowBuilder::finish() {
    // A row shorter than told is laid out apart, as one whose count was not told.
    if (!apart_ && added_ != expected_) keep_apart();
    PackedRow row;
    if (!apart_) {
        const auto count = static_cast<uint32_t>(expected_);
        std::memcpy(row_, &count, sizeof count);
        // At most three bytes of padding after the tags.
        for (size_t i = 4 + expected_; i < slots_; ++i) row_[i] = 0;
        block_used_ += bytes_at_ + used_;
        // Shares ownership of the whole block while pointing at this row, so a single row still
        // held keeps all of the block in memory, even after the builder has moved on to another.
        row.data_ = std::shared_ptr<const unsigned char>(block_, row_);
        // The next row of the same count; nothing was kept apart, so there is nothing to clear.
        added_ = 0;
        row_ = nullptr;
        used_ = 0;
        return row;
    }
    const size_t n = tags_.size();
    const size_t slots = slots_at(n), data = bytes_at(n);
    if (data + bytes_.size() > std::numeric_limits<uint32_t>::max()) throw Exception("A row cannot pass 4 GB");
    std::shared_ptr<unsigned char[]> owner;
    unsigned char* d = room(data + bytes_.size(), owner);
    const auto count = static_cast<uint32_t>(n);
    std::memcpy(d, &count, sizeof count);
    if (n > 0) std::memcpy(d + 4, tags_.data(), n);
    std::memset(d + 4 + n, 0, slots - 4 - n);
    if (n > 0) std::memcpy(d + slots, slot_values_.data(), 4 * n);
    if (!bytes_.empty()) std::memcpy(d + data, bytes_.data(), bytes_.size());
    row.data_ = std::shared_ptr<const unsigned char>(std::move(owner), d);
    // The row has its own copy by now, so the vectors can be cleared; the next row expects the
    // same count.
    start(expected_);
    return row;
}

}  // namespace db
