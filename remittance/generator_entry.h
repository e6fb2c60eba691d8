#pragma once
// How a generator hands its checks and its writer to the frame (GeneratorParts), the same for
// every bank: its ChecaItem and its Escritor are the bank's, the plumbing is this.
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>

#include "bankfile/record_writer.h"
#include "platform/db/Query.h"
#include "remittance/cnab240_rows.h"
#include "remittance/generation_frame.h"
#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"

namespace remittance {

// The frame's writer of a run's file: `escreve_com<Escritor>`, or the CNAB 240 walk
// `escreve_cnab240<Escritor>`.
using EscreveArquivo = void (*)(RemittanceRun& Run, bankfile::RecordWriter& W);

// The kind rule's reading of a layout's kind table (GeneratorParts::TemRegistros): whether
// `Tabela` lists the item's kind, as `Chave` makes it of MODALIDADE_PAGAMENTO (two digits by
// default). A table lists only the kinds the layout writes records for.
inline std::string tal_qual(const std::string& modalidade) { return modalidade; }
template <const auto& Tabela, std::string (*Chave)(const std::string&) = codigo_modalidade>
bool na_tabela(const std::string& modalidade) {
    return da_tabela(Tabela, Chave(modalidade)) != nullptr;
}

// The tax record of a kind as a layout's kind table gives it (GeneratorParts::RegistroTributo):
// `Registro` reads the table's entry of the item's kind (two digits).
template <const auto& Tabela, auto Registro>
const bankfile::RecordDef* registro_tributo(const std::string& modalidade) {
    const auto* m = da_tabela(Tabela, codigo_modalidade(modalidade));
    return m != nullptr ? Registro(*m) : nullptr;
}

// The export's work: the bank's parts, its checks of a row and its writer handed to the frame.
// The total the batch must pay is the payment's VALOR_TOTAL for every bank.
inline void gera(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                 TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha, GeneratorParts pecas,
                 std::function<void(RemittanceRun& Run, TQuery& Q_Arquivo)> checa, EscreveArquivo escreve) {
    pecas.ValorTotalPagar = valor_total_pagar;
    pecas.ValidaItem = std::move(checa);
    pecas.Escreve = escreve;
    generate_remittance(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha, pecas);
}

// The same with checks that keep what they count from item to item (a batch's room): one
// `Checa` for the whole run, called once per row.
template <class Checa>
void gera(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
          TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha, GeneratorParts pecas, EscreveArquivo escreve) {
    auto checa = std::make_shared<Checa>();
    gera(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha, std::move(pecas),
         [checa](RemittanceRun& Run, TQuery& a) { (*checa)(Run, a); }, escreve);
}

// A writer that walks its own file: the bank's `Escritor` over the run's datasets.
template <class Escritor>
void escreve_com(RemittanceRun& Run, bankfile::RecordWriter& W) {
    Escritor{{Run}, W}.escreve();
}

}  // namespace remittance
