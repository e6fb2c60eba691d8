#pragma once
// The values of one record kept by field, for a generator that writes the same record item
// after item: each field it fills is found by name once (slot), and each item then puts its
// values into those slots, the texts reusing their room. Nothing is searched or allocated per
// item, and the record is rendered field by field from the slots (RecordWriter::write).
//
// A value stays in its slot until it is replaced or the slot is emptied (clear): a generator
// that fills every slot of the record for every item needs no clearing. Each field's text as
// last written is kept beside its slot, and written again as it is while the slot's value stays
// the same (the bank's code, the payment date, a kind's constant text): a slot given the value it
// holds keeps it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "bankfile/field.h"
#include "bankfile/values.h"

namespace bankfile {

class RecordValues {
public:
    // A field's place among the record's values (fields of one name share it).
    using Slot = uint32_t;

    explicit RecordValues(const RecordDef& rec);

    const RecordDef& record() const { return *rec_; }

    // The slot of the field of that name. EFieldValue when the record has no such field, or when
    // the writer computes its value (a count or a total cannot be given).
    Slot slot(std::string_view field) const;

    // The slot emptied and made a text, to be written in place.
    std::string& text(Slot s) {
        Value& v = values_[s];
        std::string* t = std::get_if<std::string>(&v);
        if (t == nullptr) t = &v.emplace<std::string>();
        t->clear();
        given_[s] = 1;
        ++version_[s];
        return *t;
    }
    RecordValues& set(Slot s, std::string_view t) {
        if (given_[s]) {
            if (const auto* held = std::get_if<std::string>(&values_[s]); held != nullptr && *held == t) return *this;
        }
        return text(s).append(t), *this;
    }
    RecordValues& set(Slot s, int64_t n) { return put(s, n); }
    RecordValues& set(Slot s, Currency amount) { return put(s, amount); }
    RecordValues& set(Slot s, Cents amount) { return put(s, amount); }
    RecordValues& set_date(Slot s, TDateTime day) { return put(s, DateValue{day}); }
    // The slot given no value (the field then takes its column or its default).
    RecordValues& unset(Slot s) {
        if (given_[s]) ++version_[s];
        return given_[s] = 0, *this;
    }
    // Every slot given no value; the texts keep their room.
    void clear() {
        for (size_t s = 0; s < given_.size(); ++s) unset(static_cast<Slot>(s));
    }

    // The value of the field at that index of the record's table; nullptr when none was given.
    const Value* of_field(size_t field) const {
        const int32_t s = slot_of_field_[field];
        return s >= 0 && given_[static_cast<size_t>(s)] ? &values_[static_cast<size_t>(s)] : nullptr;
    }

    // The field's text as written last from the value its slot still holds (or still lacks),
    // and the cents it added to its running total; nullptr when the slot changed since, or
    // when the field was not written from its slot (a column's value, a refusal).
    struct Written {
        std::string text;
        int64_t cents = 0;
        uint32_t version = 0;  // the slot's version it was written from; 0: none
    };
    const Written* written(size_t field) const {
        const int32_t s = slot_of_field_[field];
        const Written& w = written_[field];
        return s >= 0 && w.version != 0 && w.version == version_[static_cast<size_t>(s)] ? &w : nullptr;
    }
    // Kept as written from the field's slot as it stands.
    void keep_written(size_t field, std::string_view text, int64_t cents) const {
        const int32_t s = slot_of_field_[field];
        if (s < 0) return;
        Written& w = written_[field];
        w.text.assign(text);
        w.cents = cents;
        w.version = version_[static_cast<size_t>(s)];
    }

private:
    static bool same(const Value& held, int64_t n) { const auto* h = std::get_if<int64_t>(&held); return h && *h == n; }
    static bool same(const Value& held, Currency c) { const auto* h = std::get_if<Currency>(&held); return h && h->raw() == c.raw(); }
    static bool same(const Value& held, Cents c) { const auto* h = std::get_if<Cents>(&held); return h && h->value == c.value; }
    static bool same(const Value& held, DateValue d) {
        const auto* h = std::get_if<DateValue>(&held);
        return h && std::memcmp(&h->value, &d.value, sizeof d.value) == 0;
    }
    template <class T>
    RecordValues& put(Slot s, T v) {
        if (given_[s] && same(values_[s], v)) return *this;
        values_[s] = v;
        given_[s] = 1;
        ++version_[s];
        return *this;
    }
    const RecordDef* rec_;
    std::vector<int32_t> slot_of_field_;  // per field: its slot, or -1 (a field no value reaches)
    std::vector<Value> values_;           // per slot
    std::vector<uint8_t> given_;          // per slot: a value was given
    std::vector<uint32_t> version_;       // per slot: counts its changes, from 1
    mutable std::vector<Written> written_;  // per field
};

}  // namespace bankfile
