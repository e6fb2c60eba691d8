#pragma once
// The item lookups of the Pag-For and Safra readers, which name the same unit in their tag: a
// title item by its number (its modality), and a transfer by its key; both only while the item
// waits for its answer and its batch was sent.
#include <string_view>

#include "returns/return_reader.h"

namespace returns {

inline constexpr std::string_view kTitleItemLookup[] = {
    "Select /*PRG# 7327*/ rownum, id_titulo_pagar_modalidade from veska_fin.item_pagamento_eletronico ",
    " where sequencial_item_pagamento = :sequencial ",
    "   and (retorno <> 'O' or retorno is null) ",
    kLookupSentItem,
};
inline constexpr std::string_view kTransferItemLookup[] = {
    "Select /*PRG# 7327*/ rownum from veska_fin.item_pagamento_transferencia ",
    " where id_item_pagamento_transf = :sequencial ",
    "   and (retorno <> 'O' or retorno is null) ",
    kLookupSentTransfer,
};

}  // namespace returns
