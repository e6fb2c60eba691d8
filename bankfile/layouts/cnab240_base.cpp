#include "bankfile/layouts/cnab240_base.h"

#include "bankfile/dump.h"

namespace bankfile::cnab240 {

std::string dump_all() {
    std::string out;
    for (const RecordDef* rec : kRecords) out += bankfile::dump(*rec) + "\n";
    return out;
}

bool BatchRoom::take(const std::string& batch, int64_t details) {
    int64_t& held = details_[batch];
    if (details > kMaxBatchDetails - held) return false;
    held += details;
    return true;
}

std::optional<std::string> BatchRoom::refuse(const std::string& batch, const std::string& kind, int64_t details) {
    if (take(batch, details) || !refused_.insert(batch).second) return std::nullopt;
    return "O lote da modalidade " + kind + " passaria de " + std::to_string(kMaxBatchDetails) +
           " registros de detalhe: divida o pagamento em mais de uma remessa!";
}

}  // namespace bankfile::cnab240
