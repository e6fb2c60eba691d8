#pragma once
// The values of one record kept by field, for a generator that writes the same record item
// after item: each field it fills is found by name once (slot), and each item then puts its
// values into those slots, the texts reusing their room. Nothing is searched or allocated per
// item, and the record is rendered field by field from the slots (RecordWriter::write).
//
// A value stays in its slot until it is replaced or the slot is emptied (clear): a generator
// that fills every slot of the record for every item needs no clearing.
#include <cstddef>
#include <cstdint>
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
        return *t;
    }
    RecordValues& set(Slot s, std::string_view t) { return text(s).append(t), *this; }
    RecordValues& set(Slot s, int64_t n) { return put(s, n); }
    RecordValues& set(Slot s, Currency amount) { return put(s, amount); }
    RecordValues& set(Slot s, Cents amount) { return put(s, amount); }
    RecordValues& set_date(Slot s, TDateTime day) { return put(s, DateValue{day}); }
    // The slot given no value (the field then takes its column or its default).
    RecordValues& unset(Slot s) { return given_[s] = 0, *this; }
    // Every slot given no value; the texts keep their room.
    void clear() { std::fill(given_.begin(), given_.end(), uint8_t{0}); }

    // The value of the field at that index of the record's table; nullptr when none was given.
    const Value* of_field(size_t field) const {
        const int32_t s = slot_of_field_[field];
        return s >= 0 && given_[static_cast<size_t>(s)] ? &values_[static_cast<size_t>(s)] : nullptr;
    }

private:
    template <class T>
    RecordValues& put(Slot s, T v) {
        values_[s] = v;
        given_[s] = 1;
        return *this;
    }
    const RecordDef* rec_;
    std::vector<int32_t> slot_of_field_;  // per field: its slot, or -1 (a field no value reaches)
    std::vector<Value> values_;           // per slot
    std::vector<uint8_t> given_;          // per slot: a value was given
};

}  // namespace bankfile
