#pragma once
// What the bank holds of an item a person is about to take out of its batch, read from the
// database as it is now (never from the list as it was loaded): the batch's state and file, the
// item's answer. An item of a batch sent to the bank that the bank did not refuse is a payment
// order the bank will carry out unless it is cancelled there too, so its removal asks first.
#include <string>

#include "platform/core/Variant.h"

namespace pagfor_cancel {

struct ItemNoBanco {
    bool existe = false;       // another session may have taken it out already
    std::string situacao;      // the batch's SITUACAO ('E' once sent)
    std::string arquivo;       // the batch's file, or its key while it has none
    std::string retorno;       // the item's RETORNO: "" unanswered or scheduled, "O", "R", "F"
    std::string numero_titulo;

    bool operator==(const ItemNoBanco&) const = default;
};

ItemNoBanco le_item(const Variant& item);

// The question to ask before the item is taken out, or "" when the bank holds no order of it.
std::string pergunta_remocao(const ItemNoBanco& estado);

}  // namespace pagfor_cancel
