#pragma once
// A payment under way stays as the bank has it: while a modality row of a title has an item in
// an electronic-payment batch that the bank did not refuse (not yet sent, sent, scheduled or
// accepted), what its file carries is neither changed nor deleted on the title's screens, which
// name the batch and, once sent, its file.
#include <optional>
#include <string>

#include "platform/core/Variant.h"

namespace payables {

struct PagamentoEmCurso {
    std::string lote;     // the batch's key
    std::string arquivo;  // its file once sent, else ""
    std::string retorno;  // the item's answer ("R" only when `com_rejeitados` asked for it)
};

// The newest item of the modality row (or of any row of the title) in a batch; refused items
// only when `com_rejeitados`.
std::optional<PagamentoEmCurso> pagamento_da_modalidade(const Variant& id_modalidade, bool com_rejeitados = false);
std::optional<PagamentoEmCurso> pagamento_do_titulo(const Variant& sequencial_titulo, bool com_rejeitados = false);

// "o pagamento está na remessa PG181200 (lote 12); retire-o da remessa antes de " + acao, or,
// before the send, the batch alone.
std::string onde_esta(const PagamentoEmCurso& p, const std::string& acao);

// Refuses, with the message and the silent abort, while the row (or the title) has a payment
// under way.
void recusa_pagamento_em_curso(const std::optional<PagamentoEmCurso>& p, const std::string& acao);

}  // namespace payables
