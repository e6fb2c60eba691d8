#pragma once
// The check pass every generator runs over the batch's items before anything is written: the
// rules that hold for every bank (a settled title, the supplier's document, a blank kind, a kind
// the layout has no records for, a payment of nothing) around the layout's own checks. Each
// problem is one row of the rejection log naming the item's title; the pass never stops early.
#include "remittance/generation_frame.h"

namespace remittance {

// Every row of Q_Arquivo, as the frame reopened it on the whole batch, checked in turn.
void valida_itens(RemittanceRun& Run, const GeneratorParts& Pecas);

// The rejection of an item whose kind the layout has no records for, naming the kind.
std::string modalidade_fora_do_leiaute(const std::string& kind, const std::string& leiaute);

}  // namespace remittance
