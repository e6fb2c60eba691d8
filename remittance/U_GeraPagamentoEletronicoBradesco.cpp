/*
 * Turns the items of a payment batch into a file of one header, one detail per item and one
 * trailer. GeraPagamentoEletronico hands the shared frame gera two parts: ChecaItem, which logs
 * what is wrong with an item, and Escritor, which writes the records. Both read the item from the
 * query's current row and share the small helpers at the top, so the check and the written record
 * agree on the kind, the payee's bank and whether a document number is due. The kind's row in the
 * table of modalities then decides which bank, account and slip fields are filled.
 */
#include "remittance/U_GeraPagamentoEletronicoBradesco.h"

#include <string>

#include "platform/core/Currency.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "bankfile/format.h"
#include "remittance/amount_rules.h"
#include "remittance/batch_columns.h"
#include "remittance/cnab240_rows.h"
#include "remittance/generation_frame.h"
#include "remittance/generator_entry.h"
#include "remittance/layouts/bradesco_pagfor.h"
#include "routines/Rotinas.h"

namespace remittance::bradesco {

namespace {

const char* const kPrograma = "/*PRG #7326*/";
constexpr RegraValores kRegra = RegraValores::B;

// The item's payment kind, as its two-digit code.
std::string codigo_modalidade(TQuery& a) { return CompletaZerosEsquerda(::Trim(texto(a, "MODALIDADE_PAGAMENTO")), 2); }
// Compared as text: blanks around the code do not matter, but leading zeros do.
bool favorecido_no_bradesco(TQuery& a) { return ::Trim(texto(a, "CODIGO_BANCO_FORNECEDOR")) == kBanco; }
// A payee other than the supplier is named on the item.
bool favorecido_nomeado(TQuery& a) { return !a.FieldByName("RAZAO_SOCIAL_FAVORECIDO")->IsNull(); }
// The title's number as the bank's document number: its first ten characters less their first
// "-" and their first "/".
std::string numero_documento(TQuery& a) {
    // The cut comes before the signs are removed, so the result can be shorter than ten
    // characters: "12345-678/90" is cut to "12345-678/" and ends as "12345678".
    std::string n = texto(a, "NUMERO_TITULO").substr(0, 10);
    // One sign of each sort goes; a second one stays, so "1-2-3" gives "12-3".
    for (char sinal : {'-', '/'})
        if (const size_t p = n.find(sinal); p != std::string::npos) n.erase(p, 1);
    return n;
}
// Asked both by ChecaItem and by the detail, so a title number is validated for the same items
// whose number is written.
bool documento_numerado(TQuery& a) {
    const std::string tipo = ::Trim(texto(a, "TIPO_DOCUMENTO"));
    return texto(a, "TIPO") == "D" && codigo_modalidade(a) == "01" && (tipo == "01" || tipo == "03");
}

// The layout's own checks, after the frame's, in the bank's order.
void ChecaItem(RemittanceRun& /*Run*/, TQuery& a) {
    // The two keys under which each message about this item is logged.
    const double titulo = numero(a, "SEQUENCIAL_TITULO_PAGAR");
    const double fornecedor = numero(a, "CODIGO_FORNECEDOR");
    auto log = [&](const char* texto_log) { GravaLogRemessa(titulo, fornecedor, texto_log); };
    // Padded to two digits, so the comparisons below also hold for a kind stored as "1".
    const std::string m = codigo_modalidade(a);
    const bool doc_ted = m == "03" || m == "07" || m == "08";
    const bool boleto_bradesco = m == "31" && favorecido_no_bradesco(a);
    // These four are true when the field is empty, the reverse of what their names suggest:
    // agencia means that the agency is missing.
    const bool agencia = vazio(a, "CODIGO_AGENCIA_FORNECEDOR"), digito_agencia = vazio(a, "DIGITO_AGENCIA_FORNECEDOR");
    const bool conta = vazio(a, "CONTA_CORRENTE"), digito_conta = vazio(a, "DIGITO_CONTA_CORRENTE");
    const char* const completa = "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";

    // No check returns early, so one item can log several messages in a single pass.
    if ((doc_ted || m == "31") && vazio(a, "CODIGO_BANCO_FORNECEDOR")) log("Código banco fornecedor incorreto!");
    if (boleto_bradesco && (agencia || digito_agencia || conta || digito_conta)) log(completa);
    if (m == "02" && (agencia || digito_agencia)) log("Verifique a Agencia e dígito da Agência!");
    if ((m == "01" || m == "05") && (agencia || digito_agencia || conta || digito_conta)) log(completa);
    // Kinds 03, 07 and 08 do not ask for the agency's digit, while 01 and 05 above do.
    if (doc_ted && (agencia || conta || digito_conta)) log("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!");
    if (boleto_bradesco && vazio(a, "CARTEIRA"))
        log("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
    if (boleto_bradesco && vazio(a, "NOSSO_NUMERO"))
        log("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
    if (documento_numerado(a) && !numero_titulo_numerico(texto(a, "NUMERO_TITULO")))
        log("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    // A slip needs at least five characters left after trimming; four, or blanks alone, are logged
    // as a bad bar code reading.
    if (m == "31") {
        const std::string livre = ::Trim(texto(a, texto(a, "CODIGO_BANCO_FORNECEDOR") == kBanco ? "NOSSO_NUMERO" : "CAMPO_LIVRE"));
        if (livre.size() <= 4 || vazio(a, "DIGITO_CODIGO_BARRA") || vazio(a, "CODIGO_INDICE"))
            log("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
        if (vazio(a, "FATOR_VENCIMENTO"))
            log("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
}

// The datasets come from the base and W is borrowed. detalhe_do_item reads whatever row Ar stands
// on, so it is meaningful only inside the loop of escreve.
struct Escritor : RunDatasets {
    RecordWriter& W;

    // The header, one detail per item in the query's order, then the trailer. A batch without
    // items writes nothing: the frame ends it before any file.
    void escreve() {
        if (Ar.IsEmpty()) return;
        QueryColumns colunas(Ar);  // the records' column fields, from the item's row
        W.write(kHeader, Values()
                             .set("IDENTIFICACAO_EMPRESA", texto(Pr, "IDENTIFICACAO_EMPRESA"))
                             .set("CNPJ_EMPRESA", CNPJComZeros(texto(Pr, "CNPJ_EMPRESA")))
                             .set("RAZAO_SOCIAL_EMPRESA", texto(Pr, "RAZAO_SOCIAL_EMPRESA"))
                             .set("NUMERO_PAGAMENTO", texto(Pg, "NUMERO_PAGAMENTO"))
                             .set_date("DATA_GERACAO", Date())
                             .set_date("HORA_GERACAO", Now()));
        // Read once before the loop: these belong to the payment and the company, whose rows do
        // not move with Ar.
        const TDateTime pagamento = data(Pg, "DATA_PAGAMENTO");
        const std::string data_arquivo = texto(Pg, "DATA_PAGAMENTO_ARQUIVO");
        const std::string conta_complementar = texto(Pr, "CONTA_COMPLEMENTAR");
        // First rewinds the query, whatever row an earlier pass left it on.
        for (Ar.First(); !Ar.Eof(); Ar.Next()) {
            Values v;
            v.set("DATA_PAGAMENTO_ARQUIVO", data_arquivo).set("CONTA_COMPLEMENTAR", conta_complementar);
            // Kept as a statement of its own because it fills v, which the next line moves from.
            const RecordDef& rec = detalhe_do_item(v, pagamento);
            escreve_item(W, Ar, {{&rec, std::move(v), &colunas}});
        }
        W.write(kTrailer);
    }

    // The item's values that depend on its payee, kind and amounts; the detail it writes.
    const RecordDef& detalhe_do_item(Values& v, TDateTime pagamento) {
        // "D" marks a title. Any other TIPO writes a zero document value and document type "01",
        // and gets no document number.
        const bool titulo = texto(Ar, "TIPO") == "D";
        // The row's flags steer the fields below. With rastreado the payment number is
        // CODIGO_RASTREAMENTO and the movement 5; without it TIPO "D" and item 4512 give "D4512"
        // and movement 0.
        const Modalidade& m = modalidade(codigo_modalidade(Ar));
        const bool bradesco = favorecido_no_bradesco(Ar);

        // The payee: the one named on the item, or the supplier with its address.
        const bool nomeado = favorecido_nomeado(Ar);
        // A person or a company as the document says, its CPF or CNPJ written as such.
        const bool fisica = inscricao(texto(Ar, nomeado ? "TIPO_PESSOA_FAVORECIDO" : "TIPO_PESSOA"),
                                      texto(Ar, nomeado ? "CNPJ_FAVORECIDO" : "CGC_FORNECEDOR")) == "1";
        // Type, document and name all follow nomeado, so they describe the same party. A named
        // payee gets no address, since the one on the row is the supplier's.
        v.set("TIPO_FAVORECIDO", fisica ? 1 : 2)
            .set("DOCUMENTO_FAVORECIDO",
                 fisica ? texto(Ar, nomeado ? "CPF_FAVORECIDO" : "CPF_FORNECEDOR")
                        : CNPJComZeros(texto(Ar, nomeado ? "CNPJ_FAVORECIDO" : "CGC_FORNECEDOR")))
            .set("NOME_FAVORECIDO", texto(Ar, nomeado ? "RAZAO_SOCIAL_FAVORECIDO" : "RAZAO_SOCIAL_FORNECEDOR"))
            .set("ENDERECO_FAVORECIDO", nomeado ? std::string() : texto(Ar, "ENDERECO_FORNECEDOR"))
            .set("CEP_FAVORECIDO", nomeado ? std::string() : CEPComZeros(texto(Ar, "CEP_FORNECEDOR")).substr(0, 8));

        // Bank, agency and account as the kind writes them.
        const std::string banco_fornecedor = texto(Ar, "CODIGO_BANCO_FORNECEDOR");
        // A kind set to Banco::Bradesco writes this bank's own code whatever the supplier's bank
        // is; a kind set to neither leaves the field empty.
        v.set("BANCO_FAVORECIDO", m.banco == Banco::Bradesco     ? std::string(kBanco)
                                  : m.banco == Banco::Fornecedor ? banco_fornecedor
                                                                 : std::string());
        // With Conta::CompletaBradesco a payee at another bank makes both flags false, and agency,
        // account and their digits all stay empty.
        const bool completa = m.conta == Conta::Completa || (m.conta == Conta::CompletaBradesco && bradesco);
        const bool agencia = completa || m.conta == Conta::Agencia;
        const std::string digito_agencia = texto(Ar, "DIGITO_AGENCIA_FORNECEDOR");
        // The agency's digit is written as stored beside a full account, but filled to one place
        // when the agency goes alone.
        v.set("AGENCIA_FAVORECIDO", agencia ? texto(Ar, "CODIGO_AGENCIA_FORNECEDOR") : std::string())
            .set("DIGITO_AGENCIA_FAVORECIDO", completa                     ? digito_agencia
                                              : m.conta == Conta::Agencia ? CompletaZerosEsquerda(digito_agencia, 1)
                                                                          : std::string())
            .set("CONTA_FAVORECIDO", completa ? texto(Ar, "CONTA_CORRENTE") : std::string())
            .set("DIGITO_CONTA_FAVORECIDO", completa ? texto(Ar, "DIGITO_CONTA_CORRENTE") : std::string());
        // Wallet and bank number go out just for slips of a Bradesco payee; the due date factor
        // goes out for any slip.
        const bool carteira = m.boleto && bradesco;
        v.set("CARTEIRA", carteira ? texto(Ar, "CARTEIRA") : std::string())
            .set("NOSSO_NUMERO", carteira ? texto(Ar, "NOSSO_NUMERO") : std::string())
            .set("FATOR_VENCIMENTO", m.boleto ? texto(Ar, "FATOR_VENCIMENTO") : std::string());

        // The number the return finds the item by.
        v.set("NUMERO_PAGAMENTO", m.rastreado ? texto(Ar, "CODIGO_RASTREAMENTO")
                                              : texto(Ar, "TIPO") + texto(Ar, "SEQUENCIAL_ITEM_PAGAMENTO"))
            .set("TIPO_MOVIMENTO", m.rastreado ? 5 : 0);

        // Amounts by rule set B; a slip without its document value has neither surcharge nor discount.
        const Currency bruto = dinheiro(Ar, "VALOR_BRUTO");
        Ajustes aj = ajustes_do_item(kRegra, Ar, pagamento);
        // Must come before desconto is worked out, so that a cleared discount does not bring in a
        // limit date either.
        if (titulo && m.boleto && dinheiro(Ar, "VALOR_DOCUMENTO") == Currency()) aj = {};
        // A discount without its own date takes the due date as its limit; without a discount an
        // empty date stays empty.
        const bool desconto = aj.desconto > Currency();
        // A title that is not a slip has its value worked back from the gross: 105.00 paid with
        // 10.00 surcharge and 5.00 discount gives 100.00, so value less discount plus surcharge
        // equals the payment.
        v.set("VALOR_DOCUMENTO", !titulo    ? Currency()
                                 : m.boleto ? dinheiro(Ar, "VALOR_DOCUMENTO")
                                            : bruto - aj.acrescimo + aj.desconto)
            .set("VALOR_PAGAMENTO", bruto)
            .set("VALOR_DESCONTO", aj.desconto)
            .set("VALOR_ACRESCIMO", aj.acrescimo)
            .set("DATA_LIMITE_DESCONTO", Ar.FieldByName("DATA_DESCONTO")->IsNull() && desconto
                                             ? texto(Ar, "DATA_VENCIMENTO")
                                             : texto(Ar, "DATA_DESCONTO"));

        // The document the payment settles.
        v.set("TIPO_DOCUMENTO_PAGFOR", !titulo                     ? std::string("01")
                                       : m.codigo == std::string_view("01") ? ::Trim(texto(Ar, "TIPO_DOCUMENTO"))
                                                                            : std::string("04"))
            .set("NUMERO_DOCUMENTO", documento_numerado(Ar) ? RemoveAcentos(numero_documento(Ar)) : std::string())
            .set("CODIGO_LANCAMENTO", texto(Ar, "ORIGEM") == "L" ? 298 : 0)
            .set("TIPO_CONTA", m.tipo_conta ? texto(Ar, "TIPO_CONTA") : std::string());
        // Picked with the same flag that decided the account and wallet. The caller keeps its
        // address for the write, so the record must outlive this call.
        return detalhe(m, bradesco);
    }
};

}  // namespace

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    // ChecaItem goes in as a plain function, as none of its checks depends on the items before.
    gera(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha,
         {.Programa = kPrograma, .TemRegistros = na_tabela<kModalidades>, .Leiaute = "Bradesco Pag-For"},
         ChecaItem, escreve_com<Escritor>);
}

}  // namespace remittance::bradesco
