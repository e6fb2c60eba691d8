#include "remittance/U_GeraPagamentoEletronicoCitiBank.h"

#include <string>

#include "platform/core/Currency.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "bankfile/format.h"
#include "remittance/amount_rules.h"
#include "remittance/batch_columns.h"
#include "remittance/cnab240_rows.h"
#include "remittance/credit_account.h"
#include "remittance/generation_frame.h"
#include "remittance/generator_entry.h"
#include "remittance/layouts/citibank.h"
#include "routines/Rotinas.h"

namespace remittance::citibank {

namespace {

const char* const kPrograma = "/*PRG #7977*/";

bool favorecido_no_citibank(TQuery& a) { return ::Trim(texto(a, "CODIGO_BANCO_FORNECEDOR")) == kBanco; }

// The layout's own check, after the frame's: an administrative cheque names the branch that
// issues it. Then a credit to an account (DOC, transfer, TED) needs the account.
void ChecaItem(RemittanceRun& /*Run*/, TQuery& a) {
    const auto loga = loga_do_item(a);
    const std::string kind = ::Trim(texto(a, "MODALIDADE_PAGAMENTO"));
    if (texto(a, "TIPO") == "D" && modalidade(kind).exige_filial && vazio(a, "CODIGO_FILIAL"))
        loga("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!");
    recusa_credito_sem_conta(a, um_de(kind, {"071", "072", "083"}), loga);
}

struct Escritor : RunDatasets {
    RecordWriter& W;

    // One payment record per item, in the query's order, then the trailer. A batch without
    // items writes nothing: the frame ends it before any file.
    void escreve() {
        if (Ar.IsEmpty()) return;
        QueryColumns colunas(Ar);  // the records' column fields, from the item's row
        const std::string conta = texto(Pr, "NUMERO_CONTA");
        const TDateTime pagamento = data(Pg, "DATA_PAGAMENTO");
        int64_t registro = 1;
        for (Ar.First(); !Ar.Eof(); Ar.Next()) {
            ++registro;
            Values v;
            const bool montado = monta_item(Ar, [&] {
                v.set("NUMERO_CONTA", conta)
                    .set_date("DATA_PAGAMENTO", pagamento)
                    .set("NUMERO_REGISTRO", registro)
                    .set("VALOR_PAGAMENTO", dinheiro(Ar, "VALOR_BRUTO"))
                    .set("CEP_FORNECEDOR", CEPComZeros(texto(Ar, "CEP_FORNECEDOR")));
            });
            const RecordDef& rec = favorecido_no_citibank(Ar) ? kPagamentoCitibank : kPagamento;
            if (montado) escreve_item(W, Ar, {{&rec, std::move(v), &colunas}});
        }
        Ar.Last();
        W.write(kTrailer, Values().set("QTD_PAGAMENTOS_CONFERENCIA", texto(Ar, "QTD_PAGAMENTOS")), &colunas);
    }
};

}  // namespace

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    // Its kinds have three digits.
    gera(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha,
         {.Programa = kPrograma, .TemRegistros = na_tabela<kModalidades, ::Trim>, .Leiaute = "Citibank",
          .Diretorio = GeneratorParts::DiretorioAusente::Vazio},
         ChecaItem, escreve_com<Escritor>);
}

}  // namespace remittance::citibank
