#pragma once
// TF_Rel_Cheque_Emitido ("Relação Cheques Emitidos"): the cheques of a list of movements, one
// row per title each pays (a cheque that pays none stands alone), grouped by supplier with each
// group's total and the list's total.
#include <cstdint>
#include <string>
#include <vector>

#include "forms/U_Relatorio_Default.h"
#include "platform/core/Currency.h"

class TQuery;

class TF_Rel_Cheque_Emitido : public TF_Relatorio_Default {
public:
    explicit TF_Rel_Cheque_Emitido(TComponent* AOwner);

    TQuery* Q_Relatorio;
    TQRLabel* QRLabel_Banco;     // "Banco: " + the bank's name, on the page header
    TQRBand* QRBand1;            // column heads
    TQRBand* QRGroup1;           // group header: the supplier (on its first row)
    TQRLabel* QRLabel_Fornecedor;
    TQRBand* QRBand3;            // one row
    std::vector<TQRLabel*> QRDetalhe;  // account, title, bank title, date, cheque, payee, value
    TQRBand* QRBand_Rodape;      // group footer: the supplier's total (on its last row)
    TQRLabel* QRLabel_TotalGrupo;
    TQRBand* QRBand5;            // summary: the list's total
    TQRLabel* QRLabel_Total;

    // Replaces the statement by the two parts over the movements `chaves` (each bound).
    void DefineChaves(const std::vector<int64_t>& chaves);
    std::string NomeBanco;

private:
    // Per row (by its number): whether it starts or ends its supplier's group, and the sums.
    std::vector<bool> inicio_, fim_;
    std::vector<Currency> soma_grupo_;
    Currency total_;
    void Agrupa();
};
