/*
 * Checks the queries behind the payment sending screen against a small batch built in the
 * database. SetUp stores the banks, companies, accounts, supplier, title and batch; a test then
 * changes rows where it needs to, constructs a SendScreen for a batch number and reads the
 * screen's queries field by field. The screen reads the database when it is built, so changes have
 * to come first. Q_Pagamento, Q_Parametro and Q_Arquivo are read as the screen leaves them, while
 * Q_Remessa and Q_Lote have their parameters set and are opened by the tests. The last test covers
 * the SQL function SO_NUMERO.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/SendScreen.h"
#include "host/StoredPackages.h"
#include "host_fixture.h"
#include "platform/core/Exceptions.h"
#include "tests/fixtures/payment_batch.h"

namespace {

// A batch of the paying account (bank 341, company 1) with one title item of a supplier and
// one transfer to an account of company 2 at bank 237, paid on Monday 22/12/2025.
class SendScreenTest : public ::testing::Test {
protected:
    // A TDateTime counts days from 30/12/1899, so whole numbers are dates at midnight and kMonday
    // - kSaturday is 9 days.
    static constexpr TDateTime kMonday = 46013;    // 22/12/2025
    static constexpr TDateTime kSaturday = 46004;  // 13/12/2025

    // Rows are added from parent to child, because later calls need the keys that earlier ones
    // return: accounts name a bank and a company, the title names the supplier, and the items name
    // the batch.
    void SetUp() override {
        fixtures::add_bank(*c, {});
        fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Banco Favorecido",
                                .codigo_ispb = "60746948"});
        fixtures::add_company(*c, {});
        fixtures::add_company(*c, {.codigo_empresa = 2, .razao_social = "Coligada Recebedora SA",
                                   .cgc = "04252011000110"});
        // Two check characters are given on purpose: some columns move the first of them to the
        // end of the account number, which a single character would not show.
        conta = fixtures::add_account(*c, {.digito_conta = "45"});
        // This account has no electronic payment parameters. It can receive a transfer, but a
        // batch paid from it cannot be opened, which the refusal test relies on.
        conta_destino = fixtures::add_account(
            *c, {.codigo_banco = 237, .codigo_empresa = 2, .codigo_agencia = "0777",
                 .digito_agencia = "1", .numero_conta = "11223", .digito_conta = "3",
                 .parametros = false});
        fornecedor = fixtures::add_supplier(*c, {});
        titulo = fixtures::add_title(*c, {.fornecedor = fornecedor,
                                          .data_vencimento_original = kSaturday,
                                          .mora_diaria = 1.5});
        // The batch is marked for Pix so the tests can tell the item that follows this mark (the
        // transfer) from the one that does not (the title).
        lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = kMonday, .remessa_pix = 1});
        item = fixtures::add_title_item(*c, lote, titulo);
        // The document has 41 characters, more than NUMERO_TITULO takes over, so the cut before
        // the complement can be seen.
        transferencia = fixtures::add_transfer(
            *c, lote, {.conta_destino = conta_destino,
                       .documento = "DOCUMENTO-DE-TRANSFERENCIA-ENTRE-CONTAS-X",
                       .complemento = "DEZ", .modalidade_pagamento = "43",
                       .finalidade_doc = "05", .tipo_doc = "03"});
    }

    // The Q_Arquivo row of an item number.
    static void go_to(TQuery& q, int64_t number) {
        // Moves the query to the item, so the tests do not depend on the order of the rows.
        // ASSERT_TRUE may be used here because the function returns void; on failure it leaves
        // this helper, not the test that called it.
        ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PAGAMENTO", Variant::FromInt64(number))) << number;
    }
    // Reads from the row the query stands on, so go_to or another move has to come first when
    // there is more than one row.
    static std::string text(TQuery& q, const char* field) { return q.FieldByName(field)->AsString(); }
    static double number(TQuery& q, const char* field) { return q.FieldByName(field)->AsFloat(); }

    // Declared before packages, whose initializer uses *c. Members are destroyed in reverse order,
    // so the connection is still held when packages goes.
    std::shared_ptr<db::Connection> c = host_test::schema_database();
    host::StoredPackages packages{*c};
    int64_t conta = 0, conta_destino = 0, fornecedor = 0, lote = 0, item = 0, transferencia = 0;
    fixtures::TitleKeys titulo;
};

TEST_F(SendScreenTest, OpensOnTheBatchAndItsAccount) {
    // A second batch of the same account, one day later. It differs from the first in number and
    // date, so the checks below show which of the two the screen stands on.
    int64_t outro = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = kMonday + 1});
    host::SendScreen screen(*c, outro);
    TF_Enviar_Pagamento_Banco& s = screen.screen();
    EXPECT_EQ(screen.screen_ref, &s);
    EXPECT_EQ(s.Caption, "Enviar Pagamento Eletrônico para o Banco");
    EXPECT_EQ(screen.companion().OpenDialog1->DefaultExt, "REM");

    TQuery& p = *s.Q_Pagamento;
    EXPECT_EQ(p.RecordCount(), 2);  // both batches of the situation; positioned on the one asked
    EXPECT_EQ(p.FieldByName("SEQUENCIAL_PAGAMENTO")->AsInteger(), outro);
    EXPECT_EQ(p.FieldByName("DATA_PAGAMENTO")->AsDateTime(), kMonday + 1);
    EXPECT_EQ(text(p, "DATA_PAGAMENTO_ARQUIVO"), "20251223");
    EXPECT_EQ(text(p, "RAZAO_SOCIAL_EMPRESA"), "Empresa Pagadora Ltda");
    EXPECT_EQ(number(p, "CODIGO_BANCO"), 341);
    EXPECT_EQ(text(p, "LEIAUTE_PAGFOR"), "CNAB 240");
    EXPECT_EQ(number(p, "SEQUENCIAL_CONTA_CORRENTE"), conta);

    TQuery& a = *s.Q_Parametro;
    ASSERT_EQ(a.RecordCount(), 1);
    EXPECT_EQ(text(a, "NUMERO_CONTA"), "98765");
    EXPECT_EQ(text(a, "NUMERO_CONTA_HSBC"), "987654");  // with all but the last check character
    EXPECT_EQ(text(a, "NUMERO_CONTA_BRASIL"), "987654");
    // The check characters are 45: the 4 went to the end of 98765 in the two columns above, and
    // the 5 stays here.
    EXPECT_EQ(text(a, "DIGITO_CONTA"), "5");
    EXPECT_EQ(text(a, "TIPO_INSCRICAO_EMPRESA"), "02");
    EXPECT_EQ(text(a, "ENDERECO"), "Rua das Flores 100");
    // The postal code is split into its first five digits and its last three.
    EXPECT_EQ(text(a, "CEP"), "80010");
    EXPECT_EQ(text(a, "COMPLEMENTO_CEP"), "000");
    EXPECT_EQ(text(a, "CODIGO_CONVENIO_SANTANDER"), "3411234000000004455");
    EXPECT_EQ(text(a, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), "040");
    EXPECT_EQ(text(a, "DIRETORIO_ARQUIVO_REMESSA"), "/tmp/");

    EXPECT_EQ(s.Q_Arquivo->RecordCount(), 0);  // the other batch has no items
    // The screen has already bound the date and the batch to these two queries, so whoever opens
    // them later gets the right rows without setting anything.
    EXPECT_EQ(s.Q_Remessa->ParamByName("DATA")->AsDateTime(), kMonday + 1);
    EXPECT_EQ(s.Q_Lote->ParamByName("SEQUENCIAL_PAGAMENTO")->AsInteger(), outro);
}

TEST_F(SendScreenTest, RefusesABatchItCannotOpen) {
    // The inner catch checks the wording and throws again, so that EXPECT_THROW still sees the
    // exception; without the rethrow it would report that nothing was thrown.
    EXPECT_THROW(
        try { host::SendScreen(*c, 999); } catch (const Exception& e) {
            EXPECT_NE(e.Message.find("o lote de pagamento 999 não existe"), std::string::npos);
            throw;
        },
        Exception);
    int64_t sem_parametro = fixtures::add_batch(*c, {.conta = conta_destino});
    EXPECT_THROW(
        try { host::SendScreen(*c, sem_parametro); } catch (const Exception& e) {
            EXPECT_NE(e.Message.find("não tem parâmetros de pagamento eletrônico"), std::string::npos);
            throw;
        },
        Exception);
}

// Compares names and positions together, so a column that is added, dropped or moved makes the
// test fail even if reading by name would still work.
TEST_F(SendScreenTest, ArquivoHasTheColumnsOfEveryLayoutInOrder) {
    const std::vector<std::string> expected = {
        "TIPO", "CODIGO_EMPRESA", "SEQUENCIAL_ITEM_PAGAMENTO", "SEQUENCIAL_TITULO_PAGAR",
        "RAZAO_SOCIAL_EMPRESA", "CGC_EMPRESA", "INSCRICAO_EMPRESA", "NUMERO_TITULO",
        "NUMERO_TITULO_BANCO", "DATA_EMISSAO_SEM_FORMATO", "DATA_EMISSAO",
        "DATA_VENCIMENTO_SEM_FORMATO", "DATA_VENCIMENTO", "DATA_DESCONTO", "DATA_DESCONTO1",
        "DATA_VENCIMENTO_ORIGINAL", "TIPO_DESCONTO", "DESCONTO", "DESCONTO_DIARIO", "DESPESAS",
        "ABATIMENTO", "MULTA", "MORA_DIARIA", "TIPO_DOCUMENTO", "DIGITO_CODIGO_BARRA",
        "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO", "CODIGO_INDICE", "CODIGO_MOEDA",
        "VALOR_DOCUMENTO", "DIAS_ATRASO", "CARTEIRA", "NOSSO_NUMERO", "FATOR_VENCIMENTO",
        "MODALIDADE_PAGAMENTO", "DESCRICAO_MODALIDADE", "CAMPO_LIVRE", "INSTRUCAO",
        "FINALIDADE_DOC", "TIPO_CONTA_TITULO_PAGAR", "TIPO_PESSOA", "CODIGO_FORNECEDOR",
        "RAZAO_SOCIAL_FORNECEDOR", "ENDERECO_FORNECEDOR", "BAIRRO_FORNECEDOR", "CIDADE_FORNECEDOR",
        "CEP_FORNECEDOR", "CGC_FORNECEDOR", "UF_FORNECEDOR", "CPF_FORNECEDOR", "TIPO_CONTA",
        "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
        "CONTA_CORRENTE", "CONTA_CORRENTE_HSBC", "DIGITO_CONTA_CORRENTE",
        "DIGITO_CONTA_CORRENTE_HSBC", "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO",
        "CNPJ_FAVORECIDO", "CPF_FAVORECIDO", "HORA_CONSULTA_SALDO", "VALOR_BRUTO",
        "CODIGO_COMPENSACAO", "CODIGO_PARAMETRO_PAG_INSS", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE",
        "NOME_CONTRIBUINTE", "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO",
        "CODIGO_DIVIDA_ATIVA", "INSCRICAO_ESTADUAL_TRIBUTO", "NUMERO_PARCELA_NOTIFICACAO",
        "EXERCICIO", "RENAVAM", "NOVO_RENAVAM", "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PLACA",
        "VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL",
        "DIGITO_LACRE_CONECT_SOCIAL", "NOME_BANCO_FORNECEDOR", "CODIGO_FILIAL", "EMAIL_FORNECEDOR",
        "FONE_FORNECEDOR", "LINHA_DIGITAVEL_BOLETO", "CODIGO_BARRA_BOLETO", "VALOR_HONORARIO",
        "TAXA_BOLETO", "VALOR_NOMINAL_TITULO", "VALOR_OUTRAS_ENTIDADES", "ORIGEM",
        "CODIGO_RASTREAMENTO", "CODIGO_MOTIVO_ALEGACAO", "RECONHECIMENTO_DIVIDA", "MOEDA",
        "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_SACADOR",
        "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE",
        "CODIGO_ISPB", "REMESSA_PIX", "INFORMACAO_PIX", "COMP_TIPO_SERVICO",
        "DATA_PAGAMENTO_SEM_FORMATO", "OBSERVACAO_PAGFOR", "INDICATIVO_FORMA_PAGAMENTO",
        "VALOR_MORA", "QTD_PAGAMENTOS", "VALOR_TOTAL"};
    // Guards the list above against a slip in editing it, before it is compared with the query.
    ASSERT_EQ(expected.size(), 119u);
    host::SendScreen screen(*c, lote);
    TQuery& q = *screen.screen().Q_Arquivo;
    std::vector<std::string> names;
    for (int i = 0; i < q.FieldCount(); ++i) names.push_back(q.Fields[i]->FieldName);
    EXPECT_EQ(names, expected);
}

TEST_F(SendScreenTest, ArquivoRowOfATitleItem) {
    host::SendScreen screen(*c, lote);
    TQuery& q = *screen.screen().Q_Arquivo;
    ASSERT_EQ(q.RecordCount(), 2);
    go_to(q, item);
    EXPECT_EQ(text(q, "TIPO"), "D");
    EXPECT_EQ(number(q, "SEQUENCIAL_TITULO_PAGAR"), titulo.sequencial_titulo_pagar);
    EXPECT_EQ(number(q, "CODIGO_FORNECEDOR"), fornecedor);
    EXPECT_EQ(text(q, "NUMERO_TITULO"), "NF-1001");
    EXPECT_EQ(text(q, "DATA_EMISSAO"), "20251209");
    EXPECT_EQ(text(q, "DATA_VENCIMENTO"), "20251219");
    // Day 46010 is 19/12/2025, the same date as the text column above. It is the current due date,
    // kept apart from the original one, 13/12/2025.
    EXPECT_EQ(q.FieldByName("DATA_VENCIMENTO_SEM_FORMATO")->AsDateTime(), 46010);
    EXPECT_EQ(q.FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsDateTime(), kSaturday);
    EXPECT_EQ(q.FieldByName("DATA_PAGAMENTO_SEM_FORMATO")->AsDateTime(), kMonday);
    // Paid on a Monday, a Saturday due date counts from the Monday after it: 7 days, not 9.
    EXPECT_EQ(number(q, "DIAS_ATRASO"), 7);
    // Daily interest times the days late: 1.5 x 7 = 10.5.
    EXPECT_DOUBLE_EQ(number(q, "VALOR_MORA"), 10.5);
    EXPECT_EQ(number(q, "CODIGO_INDICE"), 9);
    EXPECT_EQ(number(q, "CODIGO_MOEDA"), 1);
    EXPECT_EQ(text(q, "TIPO_CONTA"), "1");  // 'CC'
    EXPECT_EQ(text(q, "TIPO_CONTA_TITULO_PAGAR"), "CC");
    // No payee on the modality: bank 341 takes the supplier's.
    EXPECT_EQ(text(q, "RAZAO_SOCIAL_FAVORECIDO"), "Fornecedor Exemplo SA");
    EXPECT_EQ(text(q, "CNPJ_FAVORECIDO"), "04.252.011/0001-10");
    // The CNPJ digits with a 0 before the last two: 042520110001, 0, 10, fifteen digits in all.
    // The transfer's row has the plain fourteen.
    EXPECT_EQ(text(q, "CPF_FORNECEDOR"), "042520110001010");
    EXPECT_EQ(text(q, "CPF_FAVORECIDO"), "042520110001010");
    EXPECT_EQ(text(q, "CONTA_CORRENTE"), "555666");
    // The supplier's account is 555666 with check characters 12. This column takes the 1 to the
    // end of the number, and the matching digit column below keeps just the 2.
    EXPECT_EQ(text(q, "CONTA_CORRENTE_HSBC"), "5556661");
    EXPECT_EQ(text(q, "DIGITO_CONTA_CORRENTE"), "12");
    EXPECT_EQ(text(q, "DIGITO_CONTA_CORRENTE_HSBC"), "2");
    EXPECT_EQ(text(q, "NOME_BANCO_FORNECEDOR"), "Banco Favorecido");
    EXPECT_DOUBLE_EQ(number(q, "VALOR_BRUTO"), 1500);
    EXPECT_EQ(number(q, "REMESSA_PIX"), 0);  // modality 41, whatever the batch says
    // Three parts joined without separators: the CNPJ digits 04252011000110, the bank's ISPB
    // 60746948 and the account type CC.
    EXPECT_EQ(text(q, "INFORMACAO_PIX"), "0425201100011060746948CC");
    EXPECT_EQ(text(q, "ORIGEM"), "M");
    // The totals belong to the batch and are repeated on its rows: two items, and 1500 of the
    // title plus 250 of the transfer give 1750.
    EXPECT_EQ(number(q, "QTD_PAGAMENTOS"), 2);
    EXPECT_DOUBLE_EQ(number(q, "VALOR_TOTAL"), 1750);
}

TEST_F(SendScreenTest, ArquivoRowOfATransfer) {
    host::SendScreen screen(*c, lote);
    TQuery& q = *screen.screen().Q_Arquivo;
    go_to(q, transferencia);
    EXPECT_EQ(text(q, "TIPO"), "T");
    // A transfer pays no title, so the column holds 0 and code that needs a title key must look at
    // TIPO first.
    EXPECT_EQ(number(q, "SEQUENCIAL_TITULO_PAGAR"), 0);
    EXPECT_EQ(number(q, "CODIGO_FORNECEDOR"), 2);  // the receiving account's company
    // The document is cut to its first 35 characters, then a slash and the complement follow, 39
    // characters in all.
    EXPECT_EQ(text(q, "NUMERO_TITULO"), "DOCUMENTO-DE-TRANSFERENCIA-ENTRE-CO/DEZ");
    // With no title to take a due date from, the payment date stands in for it, here and in
    // DATA_VENCIMENTO_ORIGINAL. That is why the days late and the interest are 0.
    EXPECT_EQ(text(q, "DATA_VENCIMENTO"), "20251222");
    // Dates that a transfer does not have come out as eight zeros, so the text keeps the width of
    // a date.
    EXPECT_EQ(text(q, "DATA_EMISSAO"), "00000000");
    EXPECT_EQ(text(q, "DATA_DESCONTO"), "00000000");
    EXPECT_EQ(q.FieldByName("DATA_VENCIMENTO_ORIGINAL")->AsDateTime(), kMonday);
    EXPECT_EQ(number(q, "DIAS_ATRASO"), 0);
    EXPECT_EQ(number(q, "VALOR_MORA"), 0);
    EXPECT_EQ(number(q, "CODIGO_INDICE"), 9);
    EXPECT_EQ(number(q, "CODIGO_MOEDA"), 9);
    EXPECT_EQ(text(q, "TIPO_CONTA"), "1");
    EXPECT_EQ(text(q, "RAZAO_SOCIAL_FAVORECIDO"), "Coligada Recebedora SA");
    EXPECT_EQ(text(q, "CPF_FAVORECIDO"), "04252011000110");
    EXPECT_EQ(text(q, "CODIGO_AGENCIA_FORNECEDOR"), "0777");
    // With a single check character nothing moves: the number stays 11223 and the 3 is the whole
    // digit. Compare the title's row, where two characters are split.
    EXPECT_EQ(text(q, "CONTA_CORRENTE_HSBC"), "11223");
    EXPECT_EQ(text(q, "DIGITO_CONTA_CORRENTE_HSBC"), "3");
    EXPECT_DOUBLE_EQ(number(q, "VALOR_BRUTO"), 250);
    EXPECT_EQ(number(q, "REMESSA_PIX"), 1);  // the batch's
    EXPECT_EQ(text(q, "INFORMACAO_PIX"), "");
    EXPECT_EQ(text(q, "TIPO_DOCUMENTO"), "01");
    EXPECT_EQ(text(q, "CAMPO_LIVRE"), "03");
    EXPECT_EQ(text(q, "ORIGEM"), "X");
    EXPECT_EQ(text(q, "INDICATIVO_FORMA_PAGAMENTO"), "1");
    EXPECT_EQ(number(q, "QTD_PAGAMENTOS"), 2);
    EXPECT_DOUBLE_EQ(number(q, "VALOR_TOTAL"), 1750);
}

// How a CNAB 240 generator reopens it: the designed text plus a filter on V; the batch's
// totals still count every item.
TEST_F(SendScreenTest, ArquivoFilteredByAGeneratorKeepsTheBatchTotals) {
    host::SendScreen screen(*c, lote);
    TF_Enviar_Pagamento_Banco& s = screen.screen();
    TQuery& q = *s.Q_Arquivo;
    // The query is open since the screen was built, so it is closed before its text is replaced.
    q.Close();
    q.SQL.SetText(s.SQL_Arquivo);
    // The filter can simply be appended because the designed text ends where a WHERE may follow
    // and exposes its rows under the alias V.
    q.SQL.Add("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ");
    q.SQL.Add("  AND V.FINALIDADE_DOC = :FINALIDADE_DOC ");
    // The batch and date are parameters of the designed text and are bound again together with the
    // two of the added filter, before Open.
    q.ParamByName("SEQUENCIAL_PAGAMENTO")->SetAsLargeInt(lote);
    q.ParamByName("DATA_PAGAMENTO")->SetAsDateTime(kMonday);
    q.ParamByName("MODALIDADE_PAGAMENTO")->SetAsString("43");
    q.ParamByName("FINALIDADE_DOC")->SetAsString("05");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(number(q, "SEQUENCIAL_ITEM_PAGAMENTO"), transferencia);
    // One row is left, yet the count is still 2: the totals are worked out inside V, before the
    // filter. A file trailer that needs the filtered number has to count the rows itself.
    EXPECT_EQ(number(q, "QTD_PAGAMENTOS"), 2);
    EXPECT_DOUBLE_EQ(number(q, "VALOR_TOTAL"), 1750);
}

TEST_F(SendScreenTest, ArquivoDueDateColumnsFollowThePaymentDayAndTheBank) {
    // Days late are the payment date minus the original due date. If payment is on a Monday, a
    // weekend due date first moves to the Monday after it: 13/12 becomes 15/12, and 22 - 15 = 7.
    // Paid on Tuesday 23/12 there is no move, and 23 - 13 = 10. A date still ahead gives a
    // negative number, and a null one gives 0. DATA_VENCIMENTO comes from the other due date, so
    // it stays at 19/12 and changes in format alone.
    struct Case {
        TDateTime pagamento;
        Variant vencimento_original;
        int banco_modalidade;
        double dias_atraso;
        const char* data_vencimento;
    } cases[] = {
        {kMonday, Variant::FromDate(kSaturday), 341, 7, "20251219"},
        {kMonday, Variant::FromDate(kSaturday + 1), 341, 7, "20251219"},  // Sunday: +1
        {kMonday, Variant::FromDate(kMonday - 7), 341, 7, "20251219"},    // a weekday stays
        {kMonday + 1, Variant::FromDate(kSaturday), 341, 10, "20251219"},  // not a Monday
        {kMonday, Variant::FromDate(kMonday + 3), 341, -3, "20251219"},   // not yet due
        {kMonday, Variant::Null(), 341, 0, "20251219"},
        {kMonday, Variant::FromDate(kSaturday), 399, 7, "19122025"},      // HSBC: DDMMYYYY
    };
    // Bank 399 must exist before the last case names it, because the schema refuses a modality row
    // whose bank is not there.
    fixtures::registered_bank(*c, 399);
    for (const Case& k : cases) {
        // These three updates need no WHERE: the test has one batch, one title and one modality
        // row. All three are set in each case, so nothing carries over from the case before.
        c->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET DATA_PAGAMENTO = :1",
                   {Variant::FromDate(k.pagamento)});
        c->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO_ORIGINAL = :1",
                   {k.vencimento_original});
        c->execute("UPDATE VESKA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_MODALIDADE = :1",
                   {Variant(k.banco_modalidade)});
        // A new screen per case, since one built earlier would still show the rows it read then.
        host::SendScreen screen(*c, lote);
        TQuery& q = *screen.screen().Q_Arquivo;
        go_to(q, item);
        SCOPED_TRACE(std::to_string(k.pagamento) + " / " + VarToStr(k.vencimento_original));
        EXPECT_EQ(number(q, "DIAS_ATRASO"), k.dias_atraso);
        // Interest is charged for days late alone: 7 days give 10.5 and 10 give 15, while -3 and 0
        // give 0 and not a negative amount.
        EXPECT_DOUBLE_EQ(number(q, "VALOR_MORA"), k.dias_atraso > 0 ? k.dias_atraso * 1.5 : 0);
        EXPECT_EQ(text(q, "DATA_VENCIMENTO"), k.data_vencimento);
    }
}

TEST_F(SendScreenTest, RemessaIsTheNextFileNumberOfThePaymentDate) {
    // The expected number is one more than the highest final number among the names of that date:
    // PG221205 and PG221203 give 5 + 1 = 6, whatever their order. Names without a final number are
    // passed over, and if none is left the answer is 0.
    struct Case {
        std::vector<std::string> names;  // of other batches of the same payment date
        int expected;
    } cases[] = {
        {{}, 0},
        {{"PG221200"}, 1},
        {{"PG221205", "PG221203"}, 6},
        {{"PG221299"}, 100},                       // goes past two digits
        // A name past 99 is read by its whole number. Read by its last two digits, "PG2212100"
        // would give 100 again: every later file of the date would propose that same name, and
        // one Yes to the existing-file question would replace a file the bank may already have.
        {{"PG2212100", "PG221299"}, 101},
        {{"PG221204", "REMESSA_DEZEMBRO"}, 5},     // a chosen name without two final digits
        {{"REMESSA_DEZEMBRO"}, 0},
        {{"PAGTO12"}, 13},                         // a chosen name that ends in two digits
    };
    // A file of the next day, which the DELETE in the loop does not touch. If the query ignored
    // the date, its 40 would push the results to 41.
    fixtures::add_batch(*c, {.conta = conta, .data_pagamento = kMonday + 1, .nome_arquivo = "PG231240"});
    for (const Case& k : cases) {
        // Removes the batches of the previous case. The batch from SetUp has no file name, so the
        // first condition keeps it, and the screen can open it again.
        c->execute("DELETE FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE NOME_ARQUIVO IS NOT NULL"
                   " AND DATA_PAGAMENTO = :1", {Variant::FromDate(kMonday)});
        for (const std::string& name : k.names)
            fixtures::add_batch(*c, {.conta = conta, .data_pagamento = kMonday, .situacao = "E",
                                     .nome_arquivo = name});
        host::SendScreen screen(*c, lote);
        TQuery& q = *screen.screen().Q_Remessa;
        q.Open();
        // There is one row even when no batch of the date has a name, so the caller can read
        // REMESSA without testing for an empty result.
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("REMESSA")->AsInteger(), k.expected)
            << (k.names.empty() ? "(none)" : k.names.front());
    }
}

// A lot is one pair of modality and finality. The five items of this batch make three lots,
// because two titles share a pair and one item has no finality.
TEST_F(SendScreenTest, LoteNumbersTheDistinctKindsWithAFinality) {
    // Uses the default modality and finality, 41/01, the same as the title from SetUp, so it must
    // not open a lot of its own.
    auto mesmo_tipo = fixtures::add_title(*c, {.fornecedor = fornecedor, .numero_titulo = "NF-1002"});
    // With an empty finality this item gets no lot number and is left out of QTDE_LOTES too.
    auto sem_finalidade = fixtures::add_title(
        *c, {.fornecedor = fornecedor, .numero_titulo = "BOL-9", .modalidade_pagamento = "30",
             .finalidade_doc = ""});
    fixtures::add_title_item(*c, lote, mesmo_tipo);
    fixtures::add_title_item(*c, lote, sem_finalidade);
    // Added last but numbered first: the lots are numbered by modality, not by the order of entry.
    fixtures::add_transfer(*c, lote, {.conta_destino = conta_destino, .modalidade_pagamento = "03",
                                      .finalidade_doc = "01"});
    host::SendScreen screen(*c, lote);
    TQuery& q = *screen.screen().Q_Lote;
    q.Open();
    std::vector<std::string> rows;
    for (q.First(); !q.Eof(); q.Next()) {
        rows.push_back(text(q, "NUMERO_LOTE") + " " + text(q, "MODALIDADE_PAGAMENTO") + "/" +
                       text(q, "FINALIDADE_DOC") + " of " + text(q, "QTDE_LOTES"));
    }
    // The numbers run from 1 without gaps, and each row also carries the number of lots, 3.
    EXPECT_EQ(rows, (std::vector<std::string>{"1 03/01 of 3", "2 41/01 of 3", "3 43/05 of 3"}));
}

TEST(SoNumero, KeepsTheDigitsOfAText) {
    auto c = host_test::schema_database();
    // Built before the query runs and kept in scope while the function is called; the variable is
    // not used otherwise.
    host::StoredPackages packages(*c);
    auto one = [&](const Variant& v) {
        return c->query("SELECT VESKA.SO_NUMERO(:1) FROM DUAL", {v}).at(0).at(0);
    };
    EXPECT_EQ(one(Variant("04.252.011/0001-10")).AsString(), "04252011000110");
    // A text without digits gives null and not an empty text, the same as a null argument, so
    // callers have one case to test for.
    EXPECT_TRUE(one(Variant("sem numero")).IsNull());
    EXPECT_TRUE(one(Variant::Null()).IsNull());
}

}  // namespace
