#include "remittance/U_GeraPagamentoEletronicoSafra.h"

#include <string>

#include "platform/core/Currency.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "remittance/amount_rules.h"
#include "remittance/batch_columns.h"
#include "remittance/cnab240_rows.h"
#include "remittance/credit_account.h"
#include "remittance/generation_frame.h"
#include "remittance/generator_entry.h"
#include "remittance/layouts/safra.h"
#include "platform/core/DateTime.h"
#include "bankfile/format.h"

namespace remittance::safra {

namespace {

const char* const kPrograma = "/*PRG #7326*/";
constexpr RegraValores kRegra = RegraValores::B;

// The text without its first occurrence of c.
std::string sem_primeiro(std::string s, char c) {
    if (const size_t i = s.find(c); i != std::string::npos) s.erase(i, 1);
    return s;
}

// The surcharge and discount of the current item: rule set B for a title; none for a transfer,
// nor for a slip whose document value is 0.
Ajustes ajustes(TQuery& a, TDateTime pagamento) {
    Ajustes aj = ajustes_do_item(kRegra, a, pagamento);
    if (texto(a, "TIPO") == "D" && modalidade(texto(a, "MODALIDADE_PAGAMENTO")).sem_valor_documento_zera &&
        numero(a, "VALOR_DOCUMENTO") == 0)
        aj = {};
    return aj;
}

// A credit to an account (account credit, DOC, TED) needs the payee's account, and its bank's
// ISPB, which the record carries.
void ChecaItem(RemittanceRun& /*Run*/, TQuery& a) {
    const auto loga = loga_do_item(a);
    const bool credito = forma(texto(a, "MODALIDADE_PAGAMENTO")) == Forma::Credito;
    recusa_credito_sem_conta(a, credito, loga);
    if (credito) recusa_sem_ispb(a, loga);
}

struct Escritor : RunDatasets {
    RecordWriter& W;

    // The header, one detail per item in the query's order, the trailer. A batch without items
    // writes nothing: the frame ends it before any file.
    void escreve() {
        if (Ar.IsEmpty()) return;
        QueryColumns parametro(Pr);
        W.write(kHeader,
                Values().set_date("DATA_GERACAO", Date()).set("NUMERO_PAGAMENTO", texto(Pg, "NUMERO_PAGAMENTO")),
                &parametro);
        QueryColumns colunas(Ar);  // the details' column fields, from the item's row
        const TDateTime pagamento = data(Pg, "DATA_PAGAMENTO");
        for (Ar.First(); !Ar.Eof(); Ar.Next()) {
            const std::string kind = texto(Ar, "MODALIDADE_PAGAMENTO");
            const Forma f = forma(kind);
            const Currency bruto = dinheiro(Ar, "VALOR_BRUTO");
            const Ajustes aj = ajustes(Ar, pagamento);
            // A named payee (RAZAO_SOCIAL_FAVORECIDO filled) stands for the supplier.
            const bool favorecido = !Ar.FieldByName("RAZAO_SOCIAL_FAVORECIDO")->IsNull();
            const std::string pessoa = favorecido ? texto(Ar, "TIPO_PESSOA_FAVORECIDO") : texto(Ar, "TIPO_PESSOA");
            Values v;
            v.set("TIPO_INSCRICAO_EMPRESA", texto(Pr, "TIPO_INSCRICAO_EMPRESA"))
                .set("CNPJ_EMPRESA", texto(Pr, "CNPJ_EMPRESA"))
                .set("IDENTIFICACAO_EMPRESA", texto(Pr, "IDENTIFICACAO_EMPRESA"))
                .set("CODIGO_AGENCIA", texto(Pr, "CODIGO_AGENCIA"))
                .set("NUMERO_EMPRESA", texto(Ar, "TIPO") + CompletaZerosEsquerda(
                                                              ::Trim(texto(Ar, "SEQUENCIAL_ITEM_PAGAMENTO")), 24))
                .set("DOCUMENTO_FAVORECIDO", texto(Ar, favorecido ? "CNPJ_FAVORECIDO" : "CGC_FORNECEDOR"))
                .set("NUMERO_TITULO", sem_primeiro(sem_primeiro(texto(Ar, "NUMERO_TITULO").substr(0, 10), '-'), '/'))
                .set("VALOR_DOCUMENTO", paga_valor_bruto(kind) ? bruto : bruto - aj.acrescimo + aj.desconto)
                .set("NOME_FAVORECIDO", texto(Ar, favorecido ? "RAZAO_SOCIAL_FAVORECIDO" : "RAZAO_SOCIAL_FORNECEDOR"));
            if (f != Forma::Cheque) v.set("CODIGO_AGENCIA_PAGADORA", texto(Pr, "CODIGO_AGENCIA"));
            if (f == Forma::Credito)
                v.set("TIPO_PESSOA_FAVORECIDO", inscricao(pessoa, texto(Ar, favorecido ? "CNPJ_FAVORECIDO" : "CGC_FORNECEDOR")));
            if (f == Forma::Boleto) {
                const std::string nosso = texto(Ar, "NOSSO_NUMERO");
                v.set("NOSSO_NUMERO", nosso.size() > 15 ? nosso.substr(15) : std::string())
                    .set("CODIGO_BANCO_DESCONTO", texto(Ar, "CODIGO_BANCO_FORNECEDOR"))
                    .set("DESCONTO", aj.desconto)
                    .set("ACRESCIMO", aj.acrescimo);
            }
            escreve_item(W, Ar, {{&registro(f), std::move(v), &colunas}});
        }
        W.write(kTrailer);
    }
};

}  // namespace

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    // Its kinds are the registry's texts, as stored.
    gera(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha,
         {.Programa = kPrograma, .ModalidadeSoDeTitulos = true, .TemRegistros = na_tabela<kModalidades, tal_qual>,
          .Leiaute = "Safra", .Diretorio = GeneratorParts::DiretorioAusente::Vazio},
         ChecaItem, escreve_com<Escritor>);
}

}  // namespace remittance::safra
