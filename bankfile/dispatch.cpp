/*
 * Picks the record table for a line by comparing texts at fixed 1-based positions. Routes are
 * tried in order, and one with no key in use matches every line, so routes after it are never
 * reached.
 */
#include "bankfile/dispatch.h"

namespace bankfile {

bool matches(const Key& k, const Line& line) {
    if (k.start == 0) return true;
    const size_t from = static_cast<size_t>(k.start - 1);
    return from + k.text.size() <= line.bytes.size() &&
           std::string_view(line.bytes).substr(from, k.text.size()) == k.text;
}

bool matches(std::span<const Key> keys, const Line& line) {
    for (const Key& k : keys)
        if (!matches(k, line)) return false;
    return true;
}

const RecordDef* route_of(std::span<const Route> routes, const Line& line) {
    for (const Route& r : routes)
        if (matches(r.keys, line)) return r.rec;
    return nullptr;
}

}  // namespace bankfile
