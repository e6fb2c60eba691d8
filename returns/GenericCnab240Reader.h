#pragma once
// The generic reader's situation rule, shared by the Banco do Brasil and Bradesco CNAB 240
// readers: IR1 "00" is a payment, "BD" a scheduling (AGENDAMENTO 1), anything else a
// rejection; a detail without a payment date (zeros or blanks) gets no situation.
#include "returns/return_reader.h"

namespace returns {

class GenericCnab240Reader : public ReturnReader {
public:
    using ReturnReader::ReturnReader;

protected:
    Verdict Judge(TF_Processar_Retorno& F, const Codes& codes, const std::string& payment_date) override;
};

// The first line of the generic reader's item lookup, also the Banco do Brasil and Bradesco
// CNAB 240 readers'.
inline constexpr std::string_view kGenericLookup =
    "Select /*PRG #8027*/ rownum, sequencial_titulo_pagar, id_titulo_pagar_modalidade from "
    "veska_fin.item_pagamento_eletronico ";

}  // namespace returns
