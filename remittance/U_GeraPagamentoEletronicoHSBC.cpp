#include "remittance/U_GeraPagamentoEletronicoHSBC.h"

#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "remittance/amount_rules.h"
#include "remittance/batch_columns.h"
#include "remittance/cnab240_rows.h"
#include "remittance/cnab240_writer.h"
#include "remittance/credit_account.h"
#include "remittance/generation_frame.h"
#include "remittance/generator_entry.h"
#include "remittance/layouts/hsbc_cnab240.h"
#include "routines/Rotinas.h"

namespace remittance::hsbc {

namespace {

const char* const kPrograma = "/*PRG #7325*/";
constexpr RegraValores kRegra = RegraValores::B;

// The 14 digits of a CNPJ, a CPF zero-filled: CNPJComZeros's 15, whose first zero the field
// drops; a document longer than 14 digits is refused by its field, never cut.
std::string cnpj14(const std::string& documento) { return CNPJComZeros(documento); }

std::string numero_item(TQuery& a) { return std::to_string(a.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt()); }

// The conditions of this layout, after the frame's, each logged with its own text; then the
// batch's room for the item's records.
class ChecaItem {
public:
    void operator()(RemittanceRun& /*Run*/, TQuery& a) {
        const auto loga = loga_do_item(a);
        const std::string kind = kind_of(a);
        const bool sem_banco = vazio(a, "CODIGO_BANCO_FORNECEDOR");
        const bool hsbc = !sem_banco && numero(a, "CODIGO_BANCO_FORNECEDOR") == 399;
        const bool sem_agencia = vazio(a, "CODIGO_AGENCIA_FORNECEDOR");
        const bool agencia_vazia = texto(a, "CODIGO_AGENCIA_FORNECEDOR").empty();
        const bool sem_conta = vazio(a, "CONTA_CORRENTE");
        const bool digito_vazio = texto(a, "DIGITO_CONTA_CORRENTE").empty();
        const char* const kConta =
            "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";

        if (um_de(kind, {"01", "02", "03", "05", "07", "30", "31", "34"}) && sem_banco)
            loga("Código banco fornecedor incorreto!");
        if (um_de(kind, {"01", "30", "31"}) && hsbc && (agencia_vazia || sem_conta || digito_vazio)) loga(kConta);
        if (kind == "02" && sem_agencia) loga("Verifique a Agencia e dígito da Agência!");
        if (kind == "03" && (sem_agencia || sem_conta || digito_vazio)) loga(kConta);
        if (um_de(kind, {"30", "31"}) && hsbc && vazio(a, "CARTEIRA"))
            loga("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!");
        if (kind == "03" && hsbc && numero(a, "FINALIDADE_DOC") != 50 && vazio(a, "NOSSO_NUMERO"))
            loga("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
        // The bank's own lines above check a DOC's account, and a credit's at HSBC; every other
        // credit to an account is checked alike.
        if (kind != "03" && !(kind == "01" && hsbc))
            recusa_credito_sem_conta(a, um_de(kind, {"01", "05", "07", "41", "43"}), loga);

        // An item without kind or service type belongs to no batch: the one without service type
        // is refused, as it would be left out of the file; neither takes room.
        if (!checa_servico(a, loga) || vazio(a, "MODALIDADE_PAGAMENTO")) return;
        if (auto recusa = espaco_.refuse(chave_lote(a), kind, registros(modalidade(kind).forma))) loga(*recusa);
    }

private:
    bankfile::cnab240::BatchRoom espaco_;
};

// The records of the current Q_Arquivo row, numbered `sequencia` in their batch.
class MontaItem {
public:
    MontaItem(const RunDatasets& d, const Modalidade& m) : Pg(d.Pg), Ar(d.Ar), cols_(d.Ar), m_(m) {}

    Item monta(int64_t sequencia) {
        Item item;
        item.bruto = dinheiro(Ar, "VALOR_BRUTO");
        sequencia_ = sequencia;
        kind_ = kind_of(Ar);
        aj_ = ajustes_do_item(kRegra, Ar, data(Pg, "DATA_PAGAMENTO"));
        bruto_ = item.bruto;
        switch (m_.forma) {
            case Forma::AB: item.registros = {segmento_a(), segmento_b()}; break;
            case Forma::ABD: item.registros = {segmento_a(), segmento_b(), segmento_d()}; break;
            case Forma::J: item.registros = {segmento_j()}; break;
        }
        return item;
    }

private:
    Values detalhe() {
        Values v;
        v.set("NUMERO_REGISTRO", sequencia_);
        return v;
    }

    Registro segmento_a() {
        Values v = detalhe();
        const bool sem_conta = um_de(kind_, {"02", "34"});
        const bool conta_um = kind_ == "07";
        if (um_de(kind_, {"05", "07", "34"})) v.set("CODIGO_AGENCIA_FORNECEDOR", "00000");
        const std::string digito = ::Trim(texto(Ar, "DIGITO_CONTA_CORRENTE_HSBC"));
        v.set("CONTA_CORRENTE_HSBC", sem_conta  ? std::string("000000000000")
                                     : conta_um ? std::string("111111111111")
                                                : texto(Ar, "CONTA_CORRENTE_HSBC"))
            .set("DIGITO_CONTA_CORRENTE_HSBC", sem_conta  ? std::string("0")
                                               : conta_um ? std::string("1")
                                                          : digito.substr(0, 1))
            .set("SEU_NUMERO", numero_item(Ar))
            .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"))
            .set("VALOR_PAGAMENTO", bruto_);
        return {&kSegmentA, std::move(v), &cols_};
    }

    Registro segmento_b() {
        const std::string cep = texto(Ar, "CEP_FORNECEDOR");
        Values v = detalhe();
        v.set("TIPO_INSCRICAO_FAVORECIDO", inscricao_favorecido(Ar))
            .set("CNPJ_FAVORECIDO", cnpj14(texto(Ar, "CNPJ_FAVORECIDO")))
            .set("CEP_FORNECEDOR", cep)
            .set("COMPLEMENTO_CEP_FORNECEDOR", Copy(cep, 7, 3));
        return {&kSegmentB, std::move(v), &cols_};
    }

    // The social-security data of a kind-34 item: its competence is the due date's month and year.
    Registro segmento_d() {
        Values v = detalhe();
        v.set("CNPJ_FAVORECIDO", cnpj14(texto(Ar, "CNPJ_FAVORECIDO")))
            .set("COMPETENCIA", Copy(texto(Ar, "DATA_VENCIMENTO"), 3, 6))
            .set("VALOR_PAGAMENTO", bruto_)
            .set("VALOR_ACRESCIMO", aj_.acrescimo);
        return {&kSegmentD, std::move(v), &cols_};
    }

    // A slip as stored: its bar code's parts, the face value, the discount and the surcharge it
    // takes off (so that the face value less the discount plus the surcharge is what is paid),
    // and the amount the batch pays.
    Registro segmento_j() {
        const Currency documento = dinheiro(Ar, "VALOR_DOCUMENTO");
        Values v = detalhe();
        // A slip without its digit is refused (no value), not written a character short.
        if (const std::string digito = texto(Ar, "DIGITO_CODIGO_BARRA"); !digito.empty())
            v.set("DIGITO_CODIGO_BARRA", Copy(digito, 1, 1));
        v.set("VALOR_DOCUMENTO_BARRAS", documento)
            .set("VALOR_TITULO", bruto_ - aj_.acrescimo + aj_.desconto)
            .set("VALOR_DESCONTO", aj_.desconto)
            .set("VALOR_ACRESCIMO", aj_.acrescimo)
            .set_date("DATA_PAGAMENTO", data(Pg, "DATA_PAGAMENTO"))
            .set("VALOR_PAGAMENTO", bruto_)
            .set("SEU_NUMERO", numero_item(Ar));
        return {&kSegmentJ, std::move(v), &cols_};
    }

    TQuery& Pg;
    TQuery& Ar;
    QueryColumns cols_;  // the fields marked column() in the records
    const Modalidade& m_;
    int64_t sequencia_ = 0;
    std::string kind_;
    Ajustes aj_;
    Currency bruto_;  // VALOR_BRUTO: what the item pays
};

struct Escritor : RunDatasets {
    RecordWriter& W;

    Values empresa() {
        Values v;
        v.set("CNPJ_EMPRESA", cnpj14(texto(Pr, "CNPJ_EMPRESA")))
            .set("IDENTIFICACAO_EMPRESA", texto(Pr, "IDENTIFICACAO_EMPRESA"))
            .set("CODIGO_AGENCIA", texto(Pr, "CODIGO_AGENCIA"))
            .set("NUMERO_CONTA_HSBC", texto(Pr, "NUMERO_CONTA_HSBC"))
            .set("DIGITO_CONTA_HSBC", texto(Pr, "DIGITO_CONTA_HSBC"))
            .set("RAZAO_SOCIAL_EMPRESA", texto(Pr, "RAZAO_SOCIAL_EMPRESA"));
        return v;
    }

    void header_arquivo() {
        W.write(kFileHeader, empresa()
                                 .set("NOME_BANCO", texto(Pr, "BANCO"))
                                 .set_date("DATA_GERACAO", Date())
                                 .set_date("HORA_GERACAO", Now())
                                 .set("NUMERO_PAGAMENTO", texto(Pg, "NUMERO_PAGAMENTO")));
    }

    void header_lote(const std::string& kind, const Modalidade& m) {
        const std::string servico = m.tipo_servico.empty() ? texto(Lt, "FINALIDADE_DOC") : std::string(m.tipo_servico);
        Values v = empresa();
        v.set("FINALIDADE_DOC", servico)
         .set("MODALIDADE_PAGAMENTO", kind);
        W.write(kBatchHeader, endereco_empresa(v, Pr));
    }

    // The file header goes first, also for a payment without batches (whose file the check
    // then refuses).
    static constexpr Cnab240Arquivo kArquivo{&kFileTrailer, BatchItems::NullFinality::None, true};
    static constexpr const auto& kTabela = kModalidades;
    using Montador = MontaItem;
    const RecordDef& trailer_lote(const Modalidade& m) { return m.forma == Forma::J ? kBatchTrailerBoleto : kBatchTrailer; }
};

}  // namespace

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    gera<ChecaItem>(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha,
                    {.Programa = kPrograma, .TemRegistros = na_tabela<kModalidades>, .Leiaute = "HSBC"},
                    escreve_cnab240<Escritor>);
}

}  // namespace remittance::hsbc
