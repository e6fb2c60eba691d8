#include "bankfile/dispatch.h"

namespace bankfile {

const RecordDef* route_of(std::span<const Route> routes, const Line& line) {
    for (const Route& r : routes)
        if (matches(r.keys, line)) return r.rec;
    return nullptr;
}

}  // namespace bankfile
