#pragma once
// The batch's items as the database holds them, read without the item query's joins (a title
// whose supplier or company is gone is still the batch's item): what the written file must carry,
// and what the record step finds again inside its transaction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"

class TQuery;

namespace remittance {

struct ItemDoLote {
    std::string tipo;                 // "D" a title's modality, "T" a transfer
    int64_t item = 0;                 // SEQUENCIAL_ITEM_PAGAMENTO (a transfer's key)
    int64_t titulo = 0;               // SEQUENCIAL_TITULO_PAGAR (0 for a transfer)
    std::optional<Currency> valor;    // VALOR_BRUTO; none when null
    bool operator==(const ItemDoLote&) const = default;
};

// The items of batch `lote` in ITEM_PAGAMENTO_ELETRONICO (their modality's amount) and
// ITEM_PAGAMENTO_TRANSFERENCIA that the bank has not accepted (RETORNO neither 'O' nor 'F') nor
// scheduled (an item's AGENDADO, while RETORNO is empty): a batch sent again pays only those; by
// kind and key, on the run's database.
std::vector<ItemDoLote> itens_do_lote(int64_t lote);

// The items of Q_Arquivo's rows (the query as the frame opened it on the whole batch), by kind
// and key.
std::vector<ItemDoLote> itens_da_consulta(TQuery& Q_Arquivo);

// What the file, which carries `escritos` and pays `gerado` in all, has that the batch's own
// items do not, in the person's words: each item the file lacks (naming its title), carries
// beside them or pays otherwise; then the count and the total when they differ. Empty: they agree.
std::vector<std::string> diferencas_do_lote(const std::vector<ItemDoLote>& lote, const std::vector<ItemDoLote>& escritos,
                                            Currency gerado);

// Whether the two lists hold the same items with the same amounts.
bool mesmos_itens(const std::vector<ItemDoLote>& a, const std::vector<ItemDoLote>& b);

}  // namespace remittance
