/*
 * Ties the fields of a record table to value slots. The constructor maps each named field to a
 * slot, and slot looks a name up for callers, refusing names whose value is not given from
 * outside.
 */
#include "bankfile/record_values.h"

#include "bankfile/errors.h"

namespace bankfile {

RecordValues::RecordValues(const RecordDef& rec)
    : rec_(&rec), slot_of_field_(rec.fields.size(), -1), values_(rec.fields.size()), given_(rec.fields.size(), 0),
      version_(rec.fields.size(), 1), written_(rec.fields.size()) {
    // A field's slot is the place of the first field of its name.
    for (size_t fi = 0; fi < rec.fields.size(); ++fi) {
        const std::string_view name = rec.fields[fi].name;
        if (name.empty()) continue;
        // The search includes fi itself, so a named field always finds a slot. Names A, B, A give
        // slots 0, 1, 0, and nameless fields keep -1.
        for (size_t first = 0; first <= fi; ++first) {
            if (rec.fields[first].name != name) continue;
            slot_of_field_[fi] = static_cast<int32_t>(first);
            break;
        }
    }
}

// Scans in the constructor's order, so the index returned for a repeated name is the slot its
// fields share.
RecordValues::Slot RecordValues::slot(std::string_view field) const {
    const RecordDef& rec = *rec_;
    for (size_t fi = 0; fi < rec.fields.size(); ++fi) {
        const Field& f = rec.fields[fi];
        if (f.name.empty() || f.name != field) continue;
        if (f.src != Src::Value)
            throw EFieldValue(std::string(rec.name),
                              std::string(f.name) + " (posições " + std::to_string(f.start) + "-" +
                                  std::to_string(f.end()) + ")",
                              "o valor deste campo é calculado na gravação e não pode ser informado");
        return static_cast<Slot>(fi);
    }
    throw EFieldValue(std::string(rec.name), std::string(field), "o registro não tem esse campo");
}

}  // namespace bankfile
