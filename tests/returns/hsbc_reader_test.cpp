// The HSBC return reader: the kind of answer from the file header's 181, segments A and J at
// the HSBC remittance's positions, transfer batches of service type 50, IR1 alone; and the
// files it refuses. The positions it reads are tied to the HSBC remittance's tables here, at
// compile time (the two folders share no table).
#include <string_view>

#include "platform/core/Exceptions.h"
#include "platform/ui/ScriptedInteraction.h"
#include "bankfile/errors.h"
#include "remittance/layouts/hsbc_cnab240.h"
#include "returns/U_ProcessarRetornoHSBC.h"
#include "returns/layouts/cnab240_return.h"
#include "tests/returns/record_places.h"
#include "tests/returns/layout_lines.h"
#include "tests/returns/return_fixture.h"

namespace hsbc_reader_test {

namespace {

namespace rem = remittance::hsbc;
namespace ret = returns::cnab240;
using bankfile::RecordDef;

using returns_test::place;
using returns_test::tied;

// Each assertion compares one field, by name, between the reader's table and the remittance's, so
// a position changed on one side alone stops the build instead of giving wrong rows at run time.
// Nothing walks the tables: a field added to the reader's table is compared only once it has its
// own line here.
static_assert(tied(ret::kHsbcBatchHeader, rem::kBatchHeader, "FINALIDADE_DOC"));
static_assert(tied(ret::kHsbcBatchHeader, rem::kBatchHeader, "MODALIDADE_PAGAMENTO"));
static_assert(tied(ret::kHsbcSegmentA, rem::kSegmentA, "CODIGO_BANCO_FORNECEDOR"));
static_assert(tied(ret::kHsbcSegmentA, rem::kSegmentA, "CODIGO_AGENCIA_FORNECEDOR"));
static_assert(tied(ret::kHsbcSegmentA, rem::kSegmentA, "CONTA_CORRENTE_HSBC"));
static_assert(tied(ret::kHsbcSegmentA, rem::kSegmentA, "DIGITO_CONTA_CORRENTE_HSBC"));
static_assert(tied(ret::kHsbcSegmentA, rem::kSegmentA, "RAZAO_SOCIAL_FAVORECIDO"));
static_assert(tied(ret::kHsbcSegmentA, rem::kSegmentA, "SEU_NUMERO"));
static_assert(tied(ret::kHsbcSegmentA, rem::kSegmentA, "DATA_VENCIMENTO"));
static_assert(tied(ret::kHsbcSegmentA, rem::kSegmentA, "VALOR_PAGAMENTO"));
static_assert(tied(ret::kHsbcSegmentJ, rem::kSegmentJ, "CODIGO_BANCO_FORNECEDOR"));
static_assert(tied(ret::kHsbcSegmentJ, rem::kSegmentJ, "RAZAO_SOCIAL_FAVORECIDO"));
static_assert(tied(ret::kHsbcSegmentJ, rem::kSegmentJ, "DATA_VENCIMENTO"));
static_assert(tied(ret::kHsbcSegmentJ, rem::kSegmentJ, "DATA_PAGAMENTO"));
static_assert(tied(ret::kHsbcSegmentJ, rem::kSegmentJ, "VALOR_PAGAMENTO"));  // the document's value
static_assert(tied(ret::kHsbcSegmentJ, rem::kSegmentJ, "SEU_NUMERO"));
// The remittance leaves 181 blank: the bank fills it in its answer.
static_assert(place(ret::kHsbcFileHeader, "TIPO_RETORNO").start == 181);

using namespace hsbc_lines;

// Payment items come from the inherited item(); transfers wait in a table of their own, so a
// number such as 7 can stand for either, and the service type of the batch decides which table is
// meant.
class HsbcReader : public ReturnReading {
protected:
    // A transfer waiting for its answer (or answered, with `retorno`), of batch 1 or another.
    void transfer(long number, const std::string& retorno = "", long lote = 1) {
        // An empty `retorno` is stored as NULL, not as an empty string, which is what marks the
        // transfer as still waiting. Destination account 7 and amount 250 are fixed fillers;
        // neither is compared in a row below.
        connection->execute(
            "INSERT INTO VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA (ID_ITEM_PAGAMENTO_TRANSF, SEQUENCIAL_PAGAMENTO,"
            " SEQUENCIAL_CONTA_DESTINO, VALOR, RETORNO) VALUES (:1, :2, 7, 250, :3)",
            {Variant::FromInt64(number), Variant::FromInt64(lote), retorno.empty() ? Variant::Null() : Variant(retorno)});
    }
};

// Asking rows() for named columns returns the empty ones too, so linha must supply an entry for
// every name listed here, with "" where nothing is expected.
const std::vector<std::string> kColunas = {"ID", "SITUACAO", "TIPO", "TIPO_DOCUMENTO", "NUMERO_TITULO",
                                           "ID_TITULO_PAGAR_MODALIDADE", "NUMERO_PAGAMENTO", "IR1", "IR2",
                                           "DATA_PAGAMENTO", "AGENDAMENTO"};
// AGENDAMENTO is derived from `ir1`, so a case cannot state it separately: "BD" gives "1", while
// "00" and "AG" give "". The conversion to std::string makes the comparison one of text; two const
// char* would be compared by address.
Row linha(const char* id, const char* situacao, const char* tipo, const char* servico, const char* titulo,
          const char* modalidade, const char* numero, const char* ir1, const char* pagamento, const char* ir2 = "") {
    // "BD" is a scheduling in either kind of file.
    return {{"ID", id},           {"SITUACAO", situacao},      {"TIPO", tipo},
            {"TIPO_DOCUMENTO", servico}, {"NUMERO_TITULO", titulo}, {"ID_TITULO_PAGAR_MODALIDADE", modalidade},
            {"NUMERO_PAGAMENTO", numero}, {"IR1", ir1},          {"IR2", ir2},
            {"DATA_PAGAMENTO", pagamento}, {"AGENDAMENTO", std::string(ir1) == "BD" ? "1" : ""}};
}

// The answers of the bank, each a file read against items 1-3 (titles 10, 20, 30, modalities
// 100, 200, 300) and transfers 7 and 8 waiting.
TEST_F(HsbcReader, ReadsEachKindOfAnswer) {
    // `what` only labels a failure. `caption` follows the header's 181 ("1" consistency, "0"
    // confirmation), while `processa` depends on the codes as well: in these cases it is false
    // only for the consistency file whose details are all "BD".
    struct Case {
        const char* what;
        std::vector<Rec> file;
        std::vector<Row> rows;
        const char* caption;
        bool processa;
    };
    const char* const kConsistencia = "Consistência de Arquivo";
    const char* const kConfirmacao = "Confirmação de Pagamentos";
    // Service types lose their leading zero in the row, so "05" is expected as "5". A transfer's
    // row has its own number as title and 0 as modality. In the last mixed file, detail 1 of batch
    // 50 gives no row although payment item 1 waits, because that batch is matched against
    // transfers only. Segment A's payment date is taken from 94, so zeros there leave both the
    // date and the situation empty even with code "00". In "AG00" the second code is ignored and
    // IR2 stays empty.
    const Case cases[] = {
        {"a consistency file that accepts every detail",
         hsbc_file("1", {{"01", {hsbc_a("1", "BD"), hsbc_j("2", "BD")}}}),
         {linha("1", "OK", "D", "1", "10", "100", "1", "BD", "19/12/2025"),
          linha("2", "OK", "D", "1", "20", "200", "2", "BD", "22/12/2025")},
         kConsistencia, false},
        {"a consistency file with a rejection",
         hsbc_file("1", {{"01", {hsbc_a("1", "BD"), hsbc_a("2", "AG")}}}),
         {linha("1", "OK", "D", "1", "10", "100", "1", "BD", "19/12/2025"),
          linha("2", "REJEITADO", "D", "1", "20", "200", "2", "AG", "")},
         kConsistencia, true},
        {"a consistency file's 00 is a payment made", hsbc_file("1", {{"01", {hsbc_a("1", "00")}}}),
         {linha("1", "OK", "D", "1", "10", "100", "1", "00", "19/12/2025")}, kConsistencia, true},
        {"a payment confirmation with a scheduling", hsbc_file("0", {{"01", {hsbc_a("1", "00"), hsbc_j("2", "BD")}}}),
         {linha("1", "OK", "D", "1", "10", "100", "1", "00", "19/12/2025"),
          linha("2", "OK", "D", "1", "20", "200", "2", "BD", "22/12/2025")},
         kConfirmacao, true},
        {"only IR1 is read", hsbc_file("0", {{"01", {hsbc_a("1", "AG00")}}}),
         {linha("1", "REJEITADO", "D", "1", "10", "100", "1", "AG", "")}, kConfirmacao, true},
        {"a transfer batch before a payment batch",
         hsbc_file("0", {{"50", {hsbc_a("7", "00")}}, {"01", {hsbc_a("1", "00")}}}),
         {linha("1", "OK", "T", "50", "7", "0", "7", "00", "19/12/2025"),
          linha("2", "OK", "D", "1", "10", "100", "1", "00", "19/12/2025")},
         kConfirmacao, true},
        {"a payment batch before a transfer batch",
         hsbc_file("0", {{"05", {hsbc_a("2", "00")}}, {"50", {hsbc_a("8", "00"), hsbc_a("1", "00")}}}),
         {linha("1", "OK", "D", "5", "20", "200", "2", "00", "19/12/2025"),
          linha("2", "OK", "T", "50", "8", "0", "8", "00", "19/12/2025")},
         kConfirmacao, true},
        {"no payment date: no situation", hsbc_file("0", {{"01", {hsbc_a("1", "00").at(94, "00000000")}}}),
         {linha("1", "", "D", "1", "10", "100", "1", "00", "")}, kConfirmacao, true},
    };
    // The screen is kept from case to case, so each reading must replace the previous rows and
    // caption and set the button again: the first case leaves it disabled and the second expects
    // it enabled.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both tables are emptied because the same numbers are inserted again for each case, and
        // they must be waiting, not answered by the case before.
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA");
        // Titles and modalities are multiples of the item number, so a row matched to the wrong
        // item shows at once: item 2 must give title 20 and modality 200.
        for (long n = 1; n <= 3; ++n) item(n, 10 * n, 100 * n);
        transfer(7);
        transfer(8);
        write(k.file);
        read(ProcessarRetornoHSBC);
        EXPECT_EQ(rows(kColunas), k.rows);
        EXPECT_EQ(caption(), k.caption);
        EXPECT_EQ(processa(), k.processa);
    }
}

// The amount of 122-134 (J: 155-167) is both the document's and the payment's; the account
// columns without the agency's digit.
TEST_F(HsbcReader, ReadsTheThirteenDigitAmountsAndTheAccount) {
    // One segment A and one J are enough to cover both amount positions and both forms of
    // CAMPO_TOTAL.
    item(1, 10, 100);
    item(2, 20, 200);
    write(hsbc_file("0", {{"01", {hsbc_a("1", "00"), hsbc_j("2", "00")}}}));
    read(ProcessarRetornoHSBC);
    // CAMPO_TOTAL keeps its separators when a digit is missing, hence "237/00321-/5556661-2" with
    // nothing after the agency's hyphen; the bill has no account and shows bank and supplier
    // instead. BANCO is the supplier's bank, 237, whereas CODIGO_BANCO is the answering bank, 399.
    // Amounts drop trailing zeros: "100", not "100,00".
    EXPECT_EQ(rows({"VALOR_DOCUMENTO", "VALOR_PAGAMENTO", "BANCO", "AGENCIA", "DIGITO_AGENCIA", "CONTA_CORRENTE",
                    "DIGITO_CONTA_CORRENTE", "CAMPO_TOTAL", "FORNECEDOR", "DATA_VENCIMENTO", "FORMA_PAGAMENTO",
                    "CODIGO_BANCO"}),
              (std::vector<Row>{
                  {{"VALOR_DOCUMENTO", "123,45"}, {"VALOR_PAGAMENTO", "123,45"}, {"BANCO", "237"},
                   {"AGENCIA", "00321"}, {"DIGITO_AGENCIA", ""}, {"CONTA_CORRENTE", "5556661"},
                   {"DIGITO_CONTA_CORRENTE", "2"}, {"CAMPO_TOTAL", "237/00321-/5556661-2"},
                   {"FORNECEDOR", "FORNECEDOR EXEMPLO SA"}, {"DATA_VENCIMENTO", "19/12/2025"},
                   {"FORMA_PAGAMENTO", "3"}, {"CODIGO_BANCO", "399"}},
                  {{"VALOR_DOCUMENTO", "100"}, {"VALOR_PAGAMENTO", "100"}, {"BANCO", "237"}, {"AGENCIA", ""},
                   {"DIGITO_AGENCIA", ""}, {"CONTA_CORRENTE", ""}, {"DIGITO_CONTA_CORRENTE", ""},
                   {"CAMPO_TOTAL", "237/CEDENTE DO BOLETO SA"}, {"FORNECEDOR", "CEDENTE DO BOLETO SA"},
                   {"DATA_VENCIMENTO", "19/12/2025"}, {"FORMA_PAGAMENTO", "3"}, {"CODIGO_BANCO", "399"}},
              }));
}

// A file that is not HSBC's answer is refused naming its line and field, the result table
// empty: a header whose 181 is no digit, before any row; a detail shorter than its fields.
TEST_F(HsbcReader, RefusesWhatItCannotReadNamingLineAndField) {
    struct Case {
        const char* what;
        std::vector<Rec> file;
        int line;
        const char* field;
    };
    const Case cases[] = {
        {"a blank at 181", hsbc_file(" ", {{"01", {hsbc_a("1", "00")}}}), 1, "TIPO_RETORNO"},
        {"a letter at 181", hsbc_file("X", {{"01", {hsbc_a("1", "00")}}}), 1, "TIPO_RETORNO"},
        {"a header cut before 181", [] {
             auto f = hsbc_file("0", {{"01", {hsbc_a("1", "00")}}});
             f[0].cut(100);
             return f;
         }(), 1, "TIPO_RETORNO"},
        {"a detail cut short", [] {
             // Index 2 is the detail, after the file and batch headers. Cutting at 120 keeps the
             // earlier fields whole and ends just before the amount at 122, which is therefore the
             // field named.
             auto f = hsbc_file("0", {{"01", {hsbc_a("1", "00")}}});
             f[2].cut(120);
             return f;
         }(), 3, "VALOR_PAGAMENTO"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The item waits for an answer, so the empty result comes from the refusal and not from a
        // detail that matched nothing.
        item(1, 10, 100);
        expect_refused(ProcessarRetornoHSBC, k.file, k.line, k.field);
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
    }
}

// A remittance given in place of its answer is refused before any row (its header's 143 is 1).
TEST_F(HsbcReader, RefusesARemittance) {
    item(1, 10, 100);
    auto f = hsbc_file("0", {{"01", {hsbc_a("1", "00")}}});
    // Only 143 is changed in a file that would otherwise be read, so neither 181 nor a short
    // record can be the cause of the refusal.
    f[0].at(143, "1");
    write(f);
    ui::ScriptedInteraction person;
    // The scripted person must be in scope, with the dialog announced, before the reading starts,
    // since the warning is raised during it.
    ui::InteractionScope scope{person};
    person.expect_dialog("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!", mtWarning, mrOk);
    EXPECT_THROW(read(ProcessarRetornoHSBC), EAbort);
    EXPECT_TRUE(rows().empty());
    // EAbort alone does not show that the user was told why; this checks that the announced
    // warning really appeared.
    person.verify();
}

}  // namespace

}  // namespace hsbc_reader_test
