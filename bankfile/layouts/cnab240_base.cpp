/*
 * Dumps the shared record tables and refuses what a batch cannot hold: an agreement code over nine
 * places, or detail records past the running count kept for each batch.
 */
#include "bankfile/layouts/cnab240_base.h"

#include "bankfile/dump.h"
#include "bankfile/errors.h"
#include "bankfile/format.h"
#include "platform/core/SysUtils.h"

namespace bankfile::cnab240 {

std::string dump_all() { return bankfile::dump_all(kRecords); }

std::string convenio_lote(const std::string& codigo) {
    constexpr int kLugares = 9;
    std::string sem_zeros = without_extra_zeros(codigo, kLugares);
    if (Length(sem_zeros) > kLugares) {
        const Field& f = *kBatchHeader.find("CODIGO_CONVENIO_PAGAMENTO");
        EFieldValue e(std::string(kBatchHeader.name),
                      std::string(f.name) + " (posições " + std::to_string(f.start) + "-" + std::to_string(f.end()) + ")",
                      "o código de convênio '" + codigo + "' tem " + std::to_string(Length(codigo)) +
                          " caracteres e não cabe nos " + std::to_string(kLugares) + " do header de lote");
        e.TooLong = true;
        throw e;
    }
    return sem_zeros;
}

// std::map does not move its entries, so last_ stays valid as batches are added; try_emplace
// starts a new batch at 0 and keeps an existing count.
bool BatchRoom::take(const std::string& batch, int64_t details) {
    // Items come batch after batch: the batch of the item before is most often this one's.
    if (last_ == nullptr || last_->first != batch) last_ = &*details_.try_emplace(batch, 0).first;
    int64_t& held = last_->second;
    // Compares with the room left, before adding: with 99998 held, 2 more are refused and the
    // count stays 99998.
    if (details > kMaxBatchDetails - held) return false;
    held += details;
    return true;
}

std::optional<std::string> BatchRoom::refuse(const std::string& batch, const std::string& kind, int64_t details) {
    // take() runs first, and only its failure marks the batch, so an empty result means either
    // counted or refused again.
    if (take(batch, details) || !refused_.insert(batch).second) return std::nullopt;
    return "O lote da modalidade " + kind + " passaria de " + std::to_string(kMaxBatchDetails) +
           " registros de detalhe: divida o pagamento em mais de uma remessa!";
}

}  // namespace bankfile::cnab240
