#include "bankfile/layouts/cnab240_base.h"

#include "bankfile/dump.h"

namespace bankfile::cnab240 {

std::string dump_all() { return bankfile::dump_all(kRecords); }

bool BatchRoom::take(const std::string& batch, int64_t details) {
    // Items come batch after batch: the batch of the item before is most often this one's.
    if (last_ == nullptr || last_->first != batch) last_ = &*details_.try_emplace(batch, 0).first;
    int64_t& held = last_->second;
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
