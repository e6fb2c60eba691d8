#include "remittance/U_GeraPagamentoEletronicoUnibanco.h"

#include <string>

#include "bankfile/errors.h"
#include "bankfile/format.h"
#include "bankfile/render.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "remittance/amount_rules.h"
#include "remittance/batch_columns.h"
#include "remittance/credit_account.h"
#include "remittance/cnab240_rows.h"
#include "remittance/generation_frame.h"
#include "remittance/generator_entry.h"
#include "remittance/layouts/unibanco.h"
#include "routines/Rotinas.h"

namespace remittance::unibanco {

namespace {

const char* const kPrograma = "/*PRG #7968*/";
constexpr RegraValores kRegra = RegraValores::B;
// The running total of the amounts the details carry, which the trailer writes and the file
// check compares with the batch's total.
constexpr int kTotalPago = 1;
static_assert(kTrailer.find("VALOR_TOTAL_GERADO")->tally == kTotalPago);

std::string kind_of(TQuery& a) { return codigo_modalidade(texto(a, "MODALIDADE_PAGAMENTO")); }
bool favorecido_no_unibanco(TQuery& a) { return ::Trim(texto(a, "CODIGO_BANCO_FORNECEDOR")) == kBanco; }
// Blank, or the "." that stands for a number not known.
bool sem_numero(TQuery& a, const char* campo) {
    const std::string t = ::Trim(texto(a, campo));
    return t.empty() || t == ".";
}

// The layout's own checks, after the frame's, in the bank's order; then what the layout cannot
// write: a kind it has no record for, a DARF Simples without the gross revenue its rate is a
// share of.
void ChecaItem(RemittanceRun& /*Run*/, TQuery& a) {
    const auto loga = loga_do_item(a);
    if (vazio(a, "MODALIDADE_PAGAMENTO")) return;  // logged by the frame
    const std::string kind = kind_of(a);
    const Modalidade* m = modalidade(kind);
    if (texto(a, "TIPO") == "D" && m != nullptr) {
        const std::string descr = texto(a, "DESCRICAO_MODALIDADE");
        const std::string livre = texto(a, "CAMPO_LIVRE");
        if (m->favorecido_unibanco && !favorecido_no_unibanco(a))
            loga("Para esta modalidade " + descr + " o banco do favorecido deve ser 409-Unibanco!");
        const std::string compensacao = ::Trim(texto(a, "CODIGO_COMPENSACAO"));
        if (kind == "02" && compensacao != "5" && compensacao != "7")
            loga("Para esta modalidade " + descr +
                 " deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!");
        if (kind == "03" && sem_numero(a, "NUMERO_TITULO_BANCO"))
            loga("É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!");
        if ((kind == "30" || kind == "31") && sem_numero(a, "NOSSO_NUMERO"))
            loga("É necessário informar o \"Nosso Número\" na modalidade de pagamento!");
        if (kind == "30" && livre.empty())
            loga("É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!");
        if (kind == "30" && livre.starts_with('5'))
            loga("Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem "
                 "registro!");
        if (kind == "31") {
            if (vazio(a, "CODIGO_BANCO_FORNECEDOR"))
                loga("É necessário informar o \"Código Banco Favorecido\" na modalidade de pagamento!");
            if (vazio(a, "DIGITO_CODIGO_BARRA"))
                loga("É necessário informar o \"Dígito do Código de Barra\" na modalidade de pagamento!");
            if (vazio(a, "FATOR_VENCIMENTO"))
                loga("É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!");
            if (vazio(a, "CAMPO_LIVRE")) loga("É necessário informar o \"Campo Livre\" na modalidade de pagamento!");
            if (a.FieldByName("VALOR_DOCUMENTO")->IsNull())
                loga("É necessário informar o \"Valor Documento\" na modalidade de pagamento!");
        }
    }
    recusa_credito_sem_conta(a, um_de(kind, {"01", "02"}), loga);
    if (m != nullptr && m->registro == &kDarfSimples && dinheiro(a, "VALOR_RECEITA_BRUTA_ACUMULADA") == Currency()) {
        loga("DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!");
    }
}

// The paying account as every record carries it: agency 4, account 6, digit 1. A part longer
// than its width by more than leading zeros makes the whole longer, and its field refuses it.
std::string conta_propria(TQuery& p) {
    auto parte = [&](const char* campo, int n) {
        return CompletaZerosEsquerda(bankfile::without_extra_zeros(texto(p, campo), n), n);
    };
    return parte("CODIGO_AGENCIA", 4) + parte("NUMERO_CONTA", 6) + parte("DIGITO_CONTA", 1);
}

// The control number of a detail, from the record as `v` and the item's row write it: the
// payee block (blanks read as zeros) plus the amount written at 55-67 in cents, times the
// compensation digit at 53. EFieldValue when the record cannot be written, when the block or the
// digit is no number, or when the product is negative.
std::string numero_controle(const RecordDef& rec, Values v, Currency pago, const bankfile::ColumnSource& row) {
    v.set("NUMERO_CONTROLE", "0");
    const std::string linha = bankfile::render(rec, v, {}, &row).line;
    const Field& campo = *rec.find("NUMERO_CONTROLE");
    const std::string nome = std::string(campo.name) + " (posições " + std::to_string(campo.start) + "-" +
                             std::to_string(campo.end()) + ")";
    std::string bloco = Copy(linha, kBlocoInicio, kBlocoFim - kBlocoInicio + 1);
    for (char& ch : bloco)
        if (ch == ' ') ch = '0';
    const std::string digito = Copy(linha, 53, 1);
    if (SoNumero(bloco) != bloco)
        throw bankfile::EFieldValue(std::string(rec.name), nome,
                                    "o bloco do favorecido (posições 33-50) '" + bloco + "' não é numérico");
    if (SoNumero(digito) != digito)
        throw bankfile::EFieldValue(std::string(rec.name), nome,
                                    "o código de compensação (posição 53) '" + digito + "' não é numérico");
    // At most 9 x (10^18 + 10^13): exact in 128 bits, as in 64 unsigned.
    const __int128 produto = (static_cast<__int128>(std::stoll(bloco)) + bankfile::cents_of(pago)) *
                             (digito.empty() ? 0 : digito[0] - '0');
    if (produto < 0)
        throw bankfile::EFieldValue(std::string(rec.name), nome, "o número de controle é negativo");
    return std::to_string(static_cast<unsigned long long>(produto));
}

struct Escritor : RunDatasets {
    RecordWriter& W;

    // The header, one detail per item in the query's order, the trailer. A batch without items
    // writes nothing: the frame ends it before any file.
    void escreve() {
        if (Ar.IsEmpty()) return;
        const std::string conta = conta_propria(Pr);
        const TDateTime hoje = Date();
        QueryColumns parametro(Pr);
        W.write(kHeader, Values().set("CONTA_EMPRESA", conta).set_date("DATA_GERACAO", hoje), &parametro);
        QueryColumns colunas(Ar);  // the details' column fields, from the item's row
        const TDateTime pagamento = data(Pg, "DATA_PAGAMENTO");
        Ar.First();
        const std::string pagamentos = texto(Ar, "QTD_PAGAMENTOS");
        for (; !Ar.Eof(); Ar.Next()) {
            const Modalidade* m = modalidade(kind_of(Ar));
            if (m == nullptr) continue;  // a rejection of the check pass: the file is not written
            const RecordDef& rec = *m->registro;
            const Currency bruto = dinheiro(Ar, "VALOR_BRUTO");
            const Ajustes aj = ajustes_do_item(kRegra, Ar, pagamento);
            const Currency nominal = bruto - aj.acrescimo + aj.desconto;
            Values v = valores(rec, conta, hoje, pagamento, aj, bruto, nominal);
            if (rec.find("NUMERO_CONTROLE") != nullptr) {
                try {
                    v.set("NUMERO_CONTROLE", numero_controle(rec, v, bruto, colunas));
                } catch (const bankfile::EFieldValue& e) {
                    recusa_item(Ar, e);
                    continue;
                }
            }
            escreve_item(W, Ar, {{&rec, std::move(v), &colunas}});
        }
        W.write(kTrailer, Values().set("QTD_PAGAMENTOS", pagamentos));
    }

    // The values the generator gives, each to the records that have a field of its name.
    Values valores(const RecordDef& rec, const std::string& conta, TDateTime hoje, TDateTime pagamento,
                   const Ajustes& aj, Currency pago, Currency nominal) {
        Values v;
        auto tem = [&](std::string_view campo) {
            const Field* f = rec.find(campo);
            return f != nullptr && f->src == Src::Value;
        };
        auto poe = [&](std::string_view campo, auto valor) {
            if (tem(campo)) v.set(campo, std::move(valor));
        };
        poe("CONTA_EMPRESA", conta);
        poe("CONTA_EMPRESA_2", conta);
        poe("CONTA_EMPRESA_3", conta);
        if (tem("DATA_GERACAO")) v.set_date("DATA_GERACAO", hoje);
        if (tem("DATA_PAGAMENTO")) v.set_date("DATA_PAGAMENTO", pagamento);
        poe("VALOR_PAGAMENTO", pago);
        // A transfer between the company's accounts goes by TED, this layout's "7".
        poe("CODIGO_COMPENSACAO", transferencia(Ar) ? std::string("7") : texto(Ar, "CODIGO_COMPENSACAO"));
        poe("VALOR_PRINCIPAL", nominal);
        if (tem("MULTA")) {  // a DARF's: the fine and interest charged (none on time), so that they add up
            const ParcelasTributo p = parcelas_tributo(kRegra, Ar);
            v.set("VALOR_PRINCIPAL", p.principal + p.outras).set("MULTA", p.multa).set("VALOR_MORA", p.juros);
        }
        poe("ACRESCIMO", aj.acrescimo);
        poe("DESCONTO", aj.desconto);

        const std::string cep = CEPComZeros(texto(Ar, "CEP_FORNECEDOR"));
        poe("CEP_SUFIXO", Copy(cep, 6, 3));
        poe("CEP_PREFIXO", cep);
        poe("CEP_PREFIXO_CONFERENCIA", cep);
        // A digit of one character follows ten digits of the account; one of two, nine.
        const std::string conta_corrente = texto(Ar, "CONTA_CORRENTE");
        const std::string digito = texto(Ar, "DIGITO_CONTA_CORRENTE");
        const bool digito_curto = Length(::Trim(digito)) < 2;
        // An account longer than its digits (beyond leading zeros) is refused by its field.
        const int digitos_conta = digito_curto ? 10 : 9;
        poe("CONTA_FAVORECIDO",
            CompletaZerosEsquerda(bankfile::without_extra_zeros(conta_corrente, digitos_conta), digitos_conta) +
                (digito_curto ? std::string() : Copy(digito, 1, 1)));
        poe("DIGITO_CONTA_FAVORECIDO", Copy(digito, digito_curto ? 1 : 2, 1));
        poe("NOME_AGENCIA", "AGENCIA " + texto(Ar, "NOME_BANCO_FORNECEDOR"));
        poe("TIPO_FAVORECIDO", "0" + inscricao_favorecido(Ar));
        poe("CODIGO_FINALIDADE", std::string(codigo_finalidade(::Trim(texto(Ar, "FINALIDADE_DOC")))));
        poe("CODIGO_OCT", std::string(codigo_oct(favorecido_no_unibanco(Ar))));
        poe("SEQUENCIAL_ITEM_CONFERENCIA", texto(Ar, "SEQUENCIAL_ITEM_PAGAMENTO"));
        poe("CODIGO_BANCO_BOLETO", texto(Ar, "CODIGO_BANCO_FORNECEDOR"));
        poe("TIPO_INSCRICAO_CONTRIBUINTE",
            std::string(tipo_inscricao_contribuinte(::Trim(texto(Ar, "TIPO_CONTRIBUINTE")))));
        if (tem("PERCENTUAL_RECEITA"))
            v.set("PERCENTUAL_RECEITA", percentual_receita(nominal, dinheiro(Ar, "VALOR_RECEITA_BRUTA_ACUMULADA")));
        return v;
    }
};

}  // namespace

// The detail a kind writes: only the taxes' carry a revenue code and a contributor.
const RecordDef* registro_do_tipo(const Modalidade& m) { return m.registro; }

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    gera(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha,
         {.Programa = kPrograma, .TemRegistros = na_tabela<kModalidades>, .Leiaute = "Unibanco",
          .RegistroTributo = registro_tributo<kModalidades, registro_do_tipo>,
          .TotalGerado = kTotalPago,
          .Contadores = GeneratorParts::Contagem::Linhas},
         ChecaItem, escreve_com<Escritor>);
}

}  // namespace remittance::unibanco
