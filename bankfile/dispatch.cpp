#include "bankfile/dispatch.h"

namespace bankfile {

const RecordDef* route_of(std::span<const Route> routes, const Line& line) {
    for (const Route& r : routes) {
        bool match = true;
        for (const Key& k : r.keys) {
            if (k.start == 0) continue;
            size_t from = static_cast<size_t>(k.start - 1);
            if (from + k.text.size() > line.bytes.size() ||
                std::string_view(line.bytes).substr(from, k.text.size()) != k.text) {
                match = false;
                break;
            }
        }
        if (match) return r.rec;
    }
    return nullptr;
}

}  // namespace bankfile
