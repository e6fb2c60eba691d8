/*
 * Builds a second company's data from the top down: the company and its parameters, its agency and
 * account, a payment batch with the payees' titles, and last a title already paid. Most keys come
 * from database sequences and are held in locals, because the rows that follow refer to them; this
 * fixes the order of the inserts. The currency, species and settlement kind are named by codes
 * that must already exist. The amounts are kept in whole cents and the dates are counted from the
 * day of the run.
 */
#include "host/demo/DemoSecondCompany.h"

#include <utility>
#include <vector>

#include "host/demo/DemoData.h"
#include "host/demo/demo_rows.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host::demo {

namespace {

constexpr const char* kRazaoSocial = "Distribuidora Boreal Ltda";
// Written on both the company and its account, so that the holder of the account is the company
// itself. It is digits only, unlike the punctuated numbers of the payees.
constexpr const char* kCnpj = "33445566000186";

// One entry yields a supplier, a title, its modality and a batch item. Agency and account are text
// because their leading zeros count, as in "0455" and "0098765".
struct Payee {
    const char* razao_social;
    const char* tipo_pessoa;
    const char* cgc;
    const char* cidade;
    const char* uf;
    const char* numero_titulo;  // a credit in an account of bank 237 names its title by digits
    // Whole cents, so that no fraction is lost: 412050 stands for 4.120,50.
    int64_t cents;
    const char* modalidade;  // bank 237's payment kind
    const char* descricao;
    // The bank that holds the payee's account: 237 for the credit, 341 for the transfer. The bank
    // of the modality is 237 in both cases, since that is the bank that pays.
    int banco;
    const char* agencia;
    const char* digito_agencia;
    const char* conta;
    const char* digito_conta;
};

// clang-format off
const Payee kPayees[] = {
    {"Laticínios Campo Verde Ltda", "J", "55.887.799/0001-71", "Londrina", "PR", "3301", 412050, "01",
     "CRÉDITO EM CONTA CORRENTE", 237, "0455", "2", "0098765", "4"},
    {"Ana Paula Ferreira", "F", "123.456.789-09", "Maringá", "PR", "RPA 0077", 98000, "41",
     "TED - OUTRO TITULAR", 341, "0912", "", "45678", "9"},
};
// clang-format on

// A supplier as the supplier search finds it: with its active entity.
int64_t add_supplier(db::Connection& c, const char* razao_social, const char* tipo_pessoa, const char* cgc,
                     const char* cidade, const char* uf) {
    // One number serves as the key of both the entity and the supplier. The entity is written
    // first because the supplier row refers to it.
    const int64_t codigo = next_value(c, "VESKA_MAT.SQ_FORNECEDOR");
    insert(c, "VESKA_VEN.ENTIDADE", {{"ID_ENTIDADE", Variant::FromInt64(codigo)}, {"ATIVA", Variant(1)}});
    insert(c, "VESKA_MAT.FORNECEDOR",
           {{"CODIGO_FORNECEDOR", Variant::FromInt64(codigo)}, {"RAZAO_SOCIAL", Variant(razao_social)},
            {"TIPO_PESSOA", Variant(tipo_pessoa)}, {"CGC", Variant(cgc)}, {"CIDADE", Variant(cidade)},
            {"UF", Variant(uf)}, {"ID_ENTIDADE", Variant::FromInt64(codigo)}, {"SITUACAO", Variant("A")}});
    return codigo;
}

}  // namespace

// Expects to run once per database: the company's code and the movement's number are fixed, so a
// second call would write the same keys again.
void add_second_company(db::Connection& c, const std::string& folder, TDateTime today) {
    insert(c, "VESKA_FIS.EMPRESA",
           {{"CODIGO_EMPRESA", Variant(kSegundaEmpresa)}, {"RAZAO_SOCIAL", Variant(kRazaoSocial)},
            {"TIPO_PESSOA", Variant("J")}, {"CGC", Variant(kCnpj)}, {"INSCRICAO_ESTADUAL", Variant("9087654321")},
            {"ENDERECO", Variant("Avenida Higienópolis")}, {"NUMERO", Variant("1500")}, {"BAIRRO", Variant("Centro")},
            {"CIDADE", Variant("Londrina")}, {"CEP", Variant("86015-010")}, {"UF", Variant("PR")},
            {"CODIGO_INDICE", Variant(kIndice)}});
    insert(c, "VESKA.EMPRESAS_PERMITIDAS", {{"CODIGO_EMPRESA", Variant(kSegundaEmpresa)}});
    // The company's code is also used as ID_PARAMETRO, so that number must not be taken by another
    // company's parameters.
    insert(c, "VESKA_FIN.PARAMETROS",
           {{"CODIGO_EMPRESA", Variant(kSegundaEmpresa)}, {"ID_PARAMETRO", Variant(kSegundaEmpresa)},
            {"DIAS_VENCIMENTO_FUTURO_PAGAR", Variant(0)}, {"DIAS_MINIMO_VENCIMENTO", Variant(0)},
            {"ALTERA_TITULO_PAGAR", Variant(0)}});

    // The agency's key is needed by the account, and the account's key by the payment parameters,
    // the batch and the bank movement further down.
    const int64_t agencia = next_value(c, "VESKA_FIN.SQ_AGENCIA");
    insert(c, "VESKA_FIN.AGENCIA",
           {{"SEQUENCIAL_AGENCIA", Variant::FromInt64(agencia)}, {"CODIGO_BANCO", Variant(237)},
            {"CODIGO_AGENCIA", Variant("2210")}, {"DIGITO_AGENCIA", Variant("7")}, {"NOME", Variant("Londrina Centro")},
            {"ENDERECO", Variant("Avenida Paraná 300")}, {"CIDADE", Variant("Londrina")}, {"UF", Variant("PR")}});
    const int64_t conta = next_value(c, "VESKA_FIN.SQ_CONTA_CORRENTE");
    insert(c, "VESKA_FIN.CONTA_CORRENTE",
           {{"SEQUENCIAL_CONTA_CORRENTE", Variant::FromInt64(conta)}, {"SEQUENCIAL_AGENCIA", Variant::FromInt64(agencia)},
            {"CODIGO_EMPRESA", Variant(kSegundaEmpresa)}, {"NUMERO_CONTA", Variant("0054321")},
            {"DIGITO_CONTA", Variant("0")}, {"NOME", Variant("Conta Movimento Bradesco")}, {"CNPJ", Variant(kCnpj)}});
    // Both directories are the demo's folder, so remittance and return files end up side by side.
    // The remittance sequence starts at 0; print_sent_batch shows this same column.
    insert(c, "VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO",
           {{"SEQUENCIAL_CONTA_CORRENTE", Variant::FromInt64(conta)}, {"CODIGO_BANCO", Variant(237)},
            {"DIRETORIO_ARQUIVO_REMESSA", Variant(folder)}, {"DIRETORIO_ARQUIVO_RETORNO", Variant(folder)},
            {"NUMERO_PAGAMENTO", Variant("1")}, {"SEQUENCIAL_PAGA_ELETRONICO", Variant(0)}});

    // DateOf drops the time of day, which leaves whole dates. The titles are issued 20 days before
    // they fall due: on a run on the 25th they are due on the 23rd and were issued on the 3rd.
    const TDateTime due = DateOf(today) - 2;
    // The batch comes before the loop because its items carry its key. It is paid after the titles
    // fall due: on a Wednesday run, three days ahead is a Saturday, so payment moves to the
    // Monday, seven days after the due date of the Monday before.
    const int64_t lote = next_value(c, "VESKA_FIN.SQ_PAGAMENTO_ELETRONICO");
    insert(c, "VESKA_FIN.PAGAMENTO_ELETRONICO",
           {{"SEQUENCIAL_PAGAMENTO", Variant::FromInt64(lote)}, {"CODIGO_EMPRESA", Variant(kSegundaEmpresa)},
            {"SEQUENCIAL_CONTA_CORRENTE", Variant::FromInt64(conta)},
            {"DATA_PAGAMENTO", Variant::FromDate(demo_payment_date(today))}, {"NUMERO_PAGAMENTO", Variant("1")},
            {"TIPO", Variant("E")}, {"SITUACAO", Variant("A")}, {"DATA_CRIACAO", Variant::FromDate(DateOf(today))},
            {"USUARIO_CRIACAO", Variant("DEMO")}});
    // Each pass passes keys down a chain: the supplier's goes into the title, the title's into the
    // modality, and the title's and the modality's into the batch item.
    for (const Payee& p : kPayees) {
        const int64_t fornecedor = add_supplier(c, p.razao_social, p.tipo_pessoa, p.cgc, p.cidade, p.uf);
        const int64_t titulo = next_value(c, "VESKA_FIN.SQ_TITULO_PAGAR");
        insert(c, "VESKA_FIN.TITULO_PAGAR",
               {{"SEQUENCIAL_TITULO_PAGAR", Variant::FromInt64(titulo)}, {"CODIGO_EMPRESA", Variant(kSegundaEmpresa)},
                {"CODIGO_FORNECEDOR", Variant::FromInt64(fornecedor)}, {"NUMERO_TITULO", Variant(p.numero_titulo)},
                {"VALOR", money(p.cents)}, {"DATA_EMISSAO", Variant::FromDate(due - 20)},
                {"DATA_VENCIMENTO", Variant::FromDate(due)}, {"DATA_VENCIMENTO_ORIGINAL", Variant::FromDate(due)},
                {"SITUACAO_APROVACAO", Variant("A")}, {"ORIGEM", Variant("M")}, {"USUARIO_CRIACAO", Variant("DEMO")},
                {"SEQUENCIAL_ESPECIE_TITULO", Variant::FromInt64(kEspecie)},
                {"CODIGO_EMPRESA_LOCAL", Variant(kSegundaEmpresa)}, {"CODIGO_INDICE", Variant(kIndice)},
                {"TIPO_DESCONTO", Variant("P")}, {"DESCONTO", Variant(0)}});
        // The modality carries the full value of the title, so a single one covers it. If the
        // amount were split over several modalities, each would need its own batch item.
        const int64_t modalidade = next_value(c, "VESKA_FIN.SQ_TITULO_PAGAR_MODALIDADE");
        // Built as a variable rather than inside the call because one column is added only for
        // some payees.
        Row m{{"ID_TITULO_PAGAR_MODALIDADE", Variant::FromInt64(modalidade)},
              {"SEQUENCIAL_TITULO_PAGAR", Variant::FromInt64(titulo)}, {"VALOR", money(p.cents)},
              {"CODIGO_BANCO_MODALIDADE", Variant(237)}, {"MODALIDADE_PAGAMENTO", Variant(p.modalidade)},
              {"DESCRICAO_MODALIDADE", Variant(p.descricao)}, {"FINALIDADE_DOC", Variant("20")},
              {"TIPO_DOCUMENTO", Variant("01")}, {"CODIGO_INDICE", Variant(kIndice)},
              {"RAZAO_SOCIAL_FAVORECIDO", Variant(p.razao_social)}, {"TIPO_PESSOA_FAVORECIDO", Variant(p.tipo_pessoa)},
              {"CNPJ_CPF_FAVORECIDO", Variant(p.cgc)}, {"CODIGO_BANCO_FORNECEDOR", Variant(p.banco)},
              {"TIPO_CONTA", Variant("CC")}, {"CODIGO_AGENCIA_FORNECEDOR", Variant(p.agencia)},
              {"CONTA_CORRENTE_FORNECEDOR", Variant(p.conta)}, {"DIGITO_CONTA_FORNECEDOR", Variant(p.digito_conta)}};
        // An empty string means the payee has no agency digit here. The column is then left out of
        // the insert instead of being written as empty text, as happens for the payee at bank 341.
        if (*p.digito_agencia) m.push_back({"DIGITO_AGENCIA_FORNECEDOR", Variant(p.digito_agencia)});
        insert(c, "VESKA_FIN.TITULO_PAGAR_MODALIDADE", m);
        // The item's key is drawn inside the row because nothing later refers to it.
        insert(c, "VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO",
               {{"SEQUENCIAL_ITEM_PAGAMENTO", Variant::FromInt64(next_value(c, "VESKA_FIN.SQ_ITEM_PAGAMENTO_ELETRONICO"))},
                {"SEQUENCIAL_PAGAMENTO", Variant::FromInt64(lote)}, {"SEQUENCIAL_TITULO_PAGAR", Variant::FromInt64(titulo)},
                {"ID_TITULO_PAGAR_MODALIDADE", Variant::FromInt64(modalidade)}});
    }

    // A title settled by one payment from the account, for the receipts.
    const int64_t fornecedor = add_supplier(c, "Embalagens Norte Ltda", "J", "77.112.233/0001-00", "Londrina", "PR");
    // This title gets neither a modality nor a batch item, so it stays out of the batch above, and
    // print_titles, which joins on the modality, does not list it.
    const int64_t pago = next_value(c, "VESKA_FIN.SQ_TITULO_PAGAR");
    // Yesterday, which is one day after the due date. The title, the bank movement and the payment
    // all use this date and should stay in step.
    const TDateTime baixa = DateOf(today) - 1;
    insert(c, "VESKA_FIN.TITULO_PAGAR",
           {{"SEQUENCIAL_TITULO_PAGAR", Variant::FromInt64(pago)}, {"CODIGO_EMPRESA", Variant(kSegundaEmpresa)},
            {"CODIGO_FORNECEDOR", Variant::FromInt64(fornecedor)}, {"NUMERO_TITULO", Variant("NF-8101")},
            {"VALOR", money(67500)}, {"DATA_EMISSAO", Variant::FromDate(due - 20)},
            {"DATA_VENCIMENTO", Variant::FromDate(due)}, {"DATA_VENCIMENTO_ORIGINAL", Variant::FromDate(due)},
            {"DATA_BAIXA", Variant::FromDate(baixa)}, {"SITUACAO_APROVACAO", Variant("A")}, {"ORIGEM", Variant("M")},
            {"USUARIO_CRIACAO", Variant("DEMO")}, {"SEQUENCIAL_ESPECIE_TITULO", Variant::FromInt64(kEspecie)},
            {"CODIGO_EMPRESA_LOCAL", Variant(kSegundaEmpresa)}, {"CODIGO_INDICE", Variant(kIndice)},
            {"TIPO_DESCONTO", Variant("P")}, {"DESCONTO", Variant(0)}});
    // A fixed number, not one from a sequence, so it must be free in MOVIMENTO_BANCARIO. It is
    // also written as text in DOCUMENTO.
    constexpr int64_t kMovimento = 9501;
    insert(c, "VESKA_FIN.MOVIMENTO_BANCARIO",
           {{"SEQUENCIAL_MOVIMENTO_BANCARIO", Variant::FromInt64(kMovimento)},
            {"SEQUENCIAL_CONTA_CORRENTE", Variant::FromInt64(conta)}, {"CODIGO_ESPECIE_MOVIMENTO", Variant("DEB")},
            {"DOCUMENTO", Variant(std::to_string(kMovimento))}, {"SITUACAO", Variant("C")},
            {"DATA", Variant::FromDate(baixa)}, {"USUARIO_CRIACAO", Variant("DEMO")},
            {"DATA_CRIACAO", Variant::FromDate(baixa)}, {"CODIGO_EMPRESA", Variant(kSegundaEmpresa)}});
    // Ties the title to the bank movement, so both must be written before it. Gross and net are
    // each 675,00, the value of the title, so the payment settles it exactly with no discount or
    // charge. Its own key repeats the movement's number, which works because the two are in
    // different tables.
    insert(c, "VESKA_FIN.PAGAMENTO_TITULO",
           {{"SEQUENCIAL_PAGAMENTO_TITULO", Variant::FromInt64(9501)}, {"SEQUENCIAL_TITULO_PAGAR", Variant::FromInt64(pago)},
            {"DATA_PAGAMENTO", Variant::FromDate(baixa)}, {"VALOR_BRUTO", money(67500)}, {"VALOR_LIQUIDO", money(67500)},
            {"ESTORNO", Variant(0)}, {"SEQUENCIAL_MOVIMENTO_BANCARIO", Variant::FromInt64(kMovimento)},
            {"MOEDA_PAGAMENTO", Variant(kIndice)}, {"CODIGO_TIPO_BAIXA", Variant(1)},
            {"OBSERVACAO", Variant("Pago integralmente")}, {"USUARIO", Variant("DEMO")},
            {"DATA_CRIACAO", Variant::FromDate(baixa)}});
}

}  // namespace host::demo
