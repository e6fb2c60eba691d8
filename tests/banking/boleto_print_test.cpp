// Boletos on pre-printed slip forms: each form's texts at their lines and columns, the boleto
// numbers and SITUACAO given to the titles (committed one by one, before the printer dialog),
// and what a failure or a declined dialog leaves behind.
#include <gtest/gtest.h>

#include <map>

#include "banking/U_Impressao_Boleto_Grenholt.h"
#include "banking/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"
#include "banking/U_Imprime_Boletos_Nota_Saida_Bradesco.h"
#include "banking/U_Imprime_Boletos_Nota_Saida_Credinosp.h"
#include "banking/U_Imprime_Boletos_Nota_Saida_Real.h"
#include "frame/Library.h"
#include "host/api/ReceivableTitles.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/MemTable.h"
#include "platform/textprint/RDprint.h"
#include "tests/fixtures/printed_amounts.h"
#include "tests/frame/FrameSession.h"

using textprint::Font;
using textprint::Pitch;
using textprint::PlacedText;

namespace textprint {
// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// PlacedText. Failed comparisons then show line, column, text and pitch in place of raw bytes; the
// pitch appears as its enum number.
void PrintTo(const PlacedText& t, std::ostream* os) {
    *os << "(" << t.line << ", " << t.column << ", \"" << t.text << "\", " << static_cast<int>(t.font.pitch)
        << (t.font.bold ? " bold" : "") << ")";
}
}  // namespace textprint

namespace {

using Worker = void (*)(TDataSet*&, TRDprint*&);

// The number in each name is the characters per inch, and bold is part of the font, so a text in
// the right pitch but the wrong weight doesn't compare equal.
const Font k12{Pitch::Cpi12, false}, kBold12{Pitch::Cpi12, true}, k17{Pitch::Cpi17, false},
    k20{Pitch::Cpi20, false}, k10{Pitch::Cpi10, false};

// A title with every column the forms read; `changes` overrides some.
std::map<std::string, Variant> title(double key, std::map<std::string, Variant> changes = {}) {
    std::map<std::string, Variant> t{
        {"NUMERO_PRIMEIRO_BOLETO", Variant(7.0)},
        {"SEQUENCIAL_TITULO_RECEBER", Variant(key)},
        {"DATA_VENCIMENTO", Variant::FromDate(EncodeDate(2026, 3, 10))},
        {"DATA_EMISSAO", Variant::FromDate(EncodeDate(2026, 2, 8))},
        {"NUMERO_TITULO", Variant("NF4410-1")},
        {"VALOR", Variant(12.5)},
        {"MORA_DIARIA", Variant(0.25)},
        {"MORA", Variant(0.002)},
        {"VALOR_DESCONTO", Variant(1.5)},
        {"DATA_DESCONTO", Variant::FromDate(EncodeDate(2026, 3, 1))},
        {"VALOR_MINIMO_BOLETO", Variant(10.0)},
        {"TAXA_ADICIONAL", Variant(2.9)},
        {"OBSERVACAO_ESPECIE", Variant("COBRANCA SIMPLES")},
        {"CNPJ", Variant("11.222.333/0001-81")},
        {"NOME_CGC_CLIENTE", Variant("MERCEARIA AURORA - 44.555.666/0001-07")},
        {"RAZAO_SOCIAL", Variant("MERCEARIA AURORA")},
        {"CNPJ_CLIENTE", Variant("44.555.666/0001-07")},
        {"ENDERECO", Variant("RUA DAS FLORES, 12")},
        {"BAIRRO", Variant("CENTRO")},
        {"CEP", Variant("13560-000")},
        {"CIDADE", Variant("SÃO CARLOS")},
        {"UF", Variant("SP")},
        {"CODIGO_CLIENTE_REPRESENTANTE", Variant("315/22")},
        {"CODIGO_CLIENTE", Variant("315")},
        {"CODIGO_REPRESENTANTE", Variant("22")},
    };
    // Replaces a column or adds one that isn't in the map. An override with Null keeps the column
    // but leaves it without a value.
    for (auto& [k, v] : changes) t[k] = v;
    return t;
}

// Two sources meet in these tests. The dataset carries what the slips print, while the rows in
// TITULO_RECEBER receive the boleto number and SITUACAO; SEQUENCIAL_TITULO_RECEBER alone ties them
// together. Titles 11, 12 and 13 start with no number and SITUACAO 'A', which state() shows as "-
// A".
class BoletoPrinting : public FrameSession {
protected:
    void SetUp() override {
        FrameSession::SetUp();
        attach();
        for (int key : {11, 12, 13})
            connection->execute(
                "INSERT INTO VESKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, SITUACAO)"
                " VALUES (:1, 'T', 'A')",
                {Variant(key)});
    }

    // Runs the worker as its export does, over the dataset and the printer.
    void run(Worker worker) {
        // The workers take references to pointers, so they are lent these local ones. The
        // unique_ptr members stay the owners.
        TDataSet* d = dataset.get();
        TRDprint* p = printer.get();
        frame::run_export([&] { worker(d, p); });
    }

    // The key's NUMERO_TITULO_BANCO and SITUACAO, as "7 I".
    std::string state(int key) {
        // NVL puts '-' for a title without a number, because in the string a null would leave just
        // a blank before SITUACAO.
        auto rows = connection->query(
            "SELECT NVL(NUMERO_TITULO_BANCO, '-') || ' ' || SITUACAO FROM VESKA_FIN.TITULO_RECEBER"
            " WHERE SEQUENCIAL_TITULO_RECEBER = :1",
            {Variant(key)});
        return rows[0][0].AsString();
    }

    // The texts of a printed page that sit on `line`.
    std::vector<PlacedText> on_line(int page, int line) const {
        // Pages count from 1 here and from 0 in the printer. A line without text gives an empty
        // vector, while a page that was not printed makes at() throw.
        std::vector<PlacedText> out;
        for (const auto& t : printer->Pages().at(static_cast<size_t>(page - 1)).texts)
            if (t.line == line) out.push_back(t);
        return out;
    }

    std::unique_ptr<host::ReceivableTitles> dataset = std::make_unique<host::ReceivableTitles>(nullptr);
    std::unique_ptr<TRDprint> printer = std::make_unique<TRDprint>(nullptr);
    textprint::RecordingPortSink port;
    // Declared after port because it refers to it: members are destroyed in reverse order, so the
    // scope ends while the sink still exists.
    textprint::PortSinkScope port_scope{port};
};

// The four settings are what the printer must hold after the run, whether the form sets them or
// takes them from the host. The texts are compared with their order, not just as a set.
struct FormCase {
    const char* name;
    Worker worker;
    int lines, columns;
    Pitch pitch;
    bool eighth;
    std::vector<PlacedText> texts;
};

// Each form's page for the title above, in the order it prints them. The value 12,50 ends at
// the form's last value column; the late interest of 0,25 a day is "R$ 0,25".
const FormCase kForms[] = {
    {"Banco do Brasil", ImprimeBoletosBancoDoBrasil, 24, 82, Pitch::Cpi12, false,
     {{2, 67, "10/03/2026", kBold12},
      {5, 2, "08/02/2026", k12},
      {5, 14, "NF4410-1", k12},
      {5, 38, "DM", k12},
      {5, 47, "N", k12},
      {5, 51, "08/02/2026", k12},
      {6, 76, "12,50", k12},
      {8, 2, "7", k12},
      {9, 2, "Permanencia por dia: R$ 0,25", k12},
      {10, 2, "Apos o vencimento pagar somente no Banco do Brasil.", k12},
      {11, 2, "CNPJ cedente : 11.222.333/0001-81", k12},
      {12, 2, "PROTESTAR 05 DIAS APÓS O VENCIMENTO", k12},
      {15, 6, "MERCEARIA AURORA - 44.555.666/0001-07", k12},
      {16, 6, "RUA DAS FLORES, 12 - CENTRO", k12},
      {17, 6, "13560-000 - SÃO CARLOS", k12},
      {17, 75, "315/22", k12}}},
    {"Bradesco", ImprimeBoletosBradesco, 24, 82, Pitch::Cpi12, false,
     {{1, 68, "10/03/2026", kBold12},
      {2, 1, "SÃO CARLOS", k12},
      {5, 1, "08/02/2026", k12},
      {5, 13, "NF4410-1", k12},
      {5, 43, "08/02/2026", k12},
      {6, 73, "12,50", k12},
      {8, 1, "R$ 1,50", k12},
      {8, 23, "01/03/2026", k12},
      {8, 35, "R$ 0,25", k12},
      {10, 1, "7", k12},
      {11, 1, "CNPJ cedente: 11.222.333/0001-81", k12},
      {12, 1, "PROTESTAR 05 DIAS APÓS O VENCIMENTO", k12},
      {14, 1, "COBRANCA SIMPLES", k12},
      {15, 5, "MERCEARIA AURORA - 44.555.666/0001-07", k12},
      {16, 5, "RUA DAS FLORES, 12 - CENTRO", k12},
      {17, 5, "13560-000 - SÃO CARLOS - SP", k12},
      {17, 72, "315/22", k12}}},
    {"Credinosp", ImprimeBoletosCredinosp, 32, 82, Pitch::Cpi12, true,
     {{3, 62, "10/03/2026", kBold12},
      {7, 1, "08/02/2026", k12},
      {7, 13, "NF4410-1", k12},
      {7, 44, "08/02/2026", k17},
      {9, 65, "12,50", k12},
      {12, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA", k12},
      {13, 1, "DE 5% AO MES", k12},
      {21, 3, "MERCEARIA AURORA - 44.555.666/0001-07", k20},
      {22, 3, "RUA DAS FLORES, 12 - CENTRO", k20},
      {23, 3, "13560-000 - SÃO CARLOS - SP", k20}}},
    {"Real", ImprimeBoletosReal, 24, 82, Pitch::Cpi12, false,
     {{2, 1, "SÃO CARLOS", k12},
      {2, 68, "10/03/2026", kBold12},
      {6, 1, "08/02/2026", k12},
      {6, 13, "NF4410-1", k12},
      {6, 47, "08/02/2026", k12},
      {7, 73, "12,50", k12},
      {9, 1, "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%", k12},
      {10, 1, "AO MES", k12},
      {15, 5, "MERCEARIA AURORA - 44.555.666/0001-07", k20},
      {16, 5, "RUA DAS FLORES, 12 - CENTRO", k20},
      {17, 5, "13560-000 - SÃO CARLOS - SP", k20}}},
    // The host's printer as it set it up (66 lines of 80 at 10 characters per inch here).
    {"Grenholt", ImprimeBoletoGrenholt, 66, 80, Pitch::Cpi10, false,
     {{2, 2, "SÃO CARLOS", k10},
      {2, 62, "10/03/2026", k10},
      {6, 2, "08/02/2026", k10},
      {6, 14, "NF4410-1", k10},
      {6, 30, "DUPL.", k10},
      {6, 39, "N", k10},
      {7, 67, "12,50", k10},
      {9, 36, "R$ 0,03", k10},  // 0.002 x 12.50 = 0.025, to two decimals
      {11, 2, "PROTESTAR APOS 03 DIAS DO VENCIMENTO", k10},
      {12, 2, "NAO EFETUAR DEPOSITOS", k10},
      {16, 9, "MERCEARIA AURORA - 44.555.666/0001-07", k10},
      {17, 9, "RUA DAS FLORES, 12 - CENTRO", k10},
      {18, 9, "13560-000 - SÃO CARLOS", k10}}},
};

// Every form is given the same title, so the differences in the table come from the forms alone.
TEST_F(BoletoPrinting, EachFormPrintsTheTitleAtItsPositions) {
    for (const FormCase& form : kForms) {
        SCOPED_TRACE(form.name);
        // A form's settings stay on the printer it ran on. Grenholt keeps what it finds, so
        // without a new printer it would show the lines and pitch of the form before it.
        printer = std::make_unique<TRDprint>(nullptr);  // as the host made it
        dataset->Close();
        dataset->ClearTitles();
        dataset->AddTitle(title(11));
        person.expect_print_dialog(true);
        // The sink gathers the jobs of the whole test, so it is emptied for the count of one below
        // to mean this run.
        port.sent.clear();
        run(form.worker);
        ASSERT_EQ(port.sent.size(), 1u);
        ASSERT_EQ(port.sent[0].pages.size(), 1u);
        EXPECT_EQ(port.sent[0].pages[0].texts, form.texts);
        // The host's printer transliterates: the slip's accents reach the port as plain letters.
        for (unsigned char b : port.sent[0].bytes) ASSERT_LT(b, 0x80) << "an accent reached the port";
        EXPECT_EQ(port.sent[0].bytes.find("APÓS"), std::string::npos);
        // Read after the run, when the form has had its chance to change them.
        EXPECT_EQ(printer->Lines, form.lines);
        EXPECT_EQ(printer->Columns, form.columns);
        EXPECT_EQ(printer->DefaultPitch, form.pitch);
        EXPECT_EQ(printer->EighthInchSpacing, form.eighth);
        // The number is given to the title by each of the forms, also by those that don't print it
        // on the slip, such as Credinosp, Real and Grenholt.
        EXPECT_EQ(state(11), "7 I");
    }
}

// The largest amount a title holds, as its value, its daily interest and its discount, is printed
// whole on every form: no amount runs past the paper's edge or into the next text of its line.
TEST_F(BoletoPrinting, EachFormPrintsTheLargestAmountsWhole) {
    // What the judge calls cut: past the edge of 80 columns, and into the next text.
    const textprint::TextPage cortada{{{1, 70, "99.999.999.999,99", k10}, {2, 1, "1.234,56", k12}, {2, 7, "X", k12}}};
    // The judge is tried first on a page known to be bad. The first amount has 17 characters and
    // from column 70 would end at 86, past 80. The second has eight characters at 12 per inch,
    // about 0.67 inch, while column 7 on a grid of ten per inch starts at 0.6 inch, under its end.
    EXPECT_EQ(fixtures::amounts_printed_cut(cortada, 80, Pitch::Cpi10).size(), 2u);
    const Variant maior(99999999999.99);
    for (const FormCase& form : kForms) {
        SCOPED_TRACE(form.name);
        printer = std::make_unique<TRDprint>(nullptr);
        dataset->Close();
        dataset->ClearTitles();
        // Grenholt works its interest out from the rate in MORA and not from MORA_DIARIA: 0.002 of
        // this amount comes to 200.000.000,00. The minimum is raised to the same value, and an
        // amount equal to it brings no fee line on Bradesco's form.
        dataset->AddTitle(title(11, {{"VALOR", maior}, {"MORA_DIARIA", maior}, {"VALOR_DESCONTO", maior},
                                     {"VALOR_MINIMO_BOLETO", maior}}));
        person.expect_print_dialog(true);
        port.sent.clear();
        run(form.worker);
        ASSERT_EQ(port.sent.size(), 1u);
        const textprint::TextPage& page = port.sent[0].pages.at(0);
        // Without this, a page on which no amount was recognised would pass the next check with an
        // empty list.
        EXPECT_GT(fixtures::amounts_printed(page), 0);
        // Compared with an empty vector instead of calling empty(), so that a failure prints the
        // amounts that were cut.
        EXPECT_EQ(fixtures::amounts_printed_cut(page, printer->Columns, printer->DefaultPitch), std::vector<std::string>{});
    }
}

TEST_F(BoletoPrinting, TitlesAreNumberedInRowOrderFromTheFirstBoletoNumber) {
    // These are the two forms in the table that print the number on the slip, so here the paper
    // can be checked against the stored value.
    for (Worker worker : {ImprimeBoletosBancoDoBrasil, ImprimeBoletosBradesco}) {
        dataset->Close();
        dataset->ClearTitles();
        // The host's order, not the keys' order; the first number read from the first row.
        dataset->AddTitle(title(13, {{"NUMERO_PRIMEIRO_BOLETO", Variant(1007.0)}}));
        // The 5 in this row and the null in the next one must both be ignored: the count goes on
        // from the first row's 1007.
        dataset->AddTitle(title(11, {{"NUMERO_PRIMEIRO_BOLETO", Variant(5.0)}}));
        dataset->AddTitle(title(12, {{"NUMERO_PRIMEIRO_BOLETO", Variant::Null()}}));
        person.expect_print_dialog(true);
        port.sent.clear();
        run(worker);
        // The titles get 1007, 1008 and 1009 in the order 13, 11, 12, the order in which they were
        // added to the dataset.
        EXPECT_EQ(state(13), "1007 I");
        EXPECT_EQ(state(11), "1008 I");
        EXPECT_EQ(state(12), "1009 I");
        // The printer is the same in both rounds, so three pages and not six also show that a run
        // starts its pages afresh.
        ASSERT_EQ(printer->Pages().size(), 3u);
        const int line = worker == ImprimeBoletosBradesco ? 10 : 8;
        const int column = worker == ImprimeBoletosBradesco ? 1 : 2;
        // Page 1 expects "1.00" followed by 7, page 3 "1.00" followed by 9. On paper the number
        // has a thousands separator, which the stored one lacks.
        for (int page = 1; page <= 3; ++page)
            EXPECT_EQ(on_line(page, line), (std::vector<PlacedText>{{line, column, "1.00" + std::to_string(6 + page), k12}}));
        ASSERT_EQ(port.sent.size(), 1u);
        EXPECT_EQ(port.sent[0].pages.size(), 3u);
    }
}

// The state is checked twice, inside the dialog and after it, since a rollback on the declined
// answer would show only in the second check.
TEST_F(BoletoPrinting, EachTitleIsCommittedBeforeTheDialogWhateverItsAnswer) {
    dataset->AddTitle(title(11));
    dataset->AddTitle(title(12));
    connection->start_transaction();  // the host's own, which the run commits
    // The callback runs while the dialog is open, and false is the answer given to it. By then the
    // last title must be stored and the host's transaction closed.
    person.expect_print_dialog(false, [this](ui::PrintDialogRequest&) {
        EXPECT_FALSE(connection->in_transaction());
        EXPECT_EQ(state(12), "8 I");
    });
    run(ImprimeBoletosReal);
    EXPECT_TRUE(port.sent.empty());  // declined: nothing printed, the titles stay numbered
    EXPECT_EQ(state(11), "7 I");
    EXPECT_EQ(state(12), "8 I");
    // Title 13 is in the table but was not handed over in the dataset, so it stays untouched.
    EXPECT_EQ(state(13), "- A");
}

// The dialog is accepted here, so the empty port comes from having no pages and not from a
// refusal.
TEST_F(BoletoPrinting, NoTitlesPrintNothingButTheDialogStillShows) {
    person.expect_print_dialog(true);
    run(ImprimeBoletosBancoDoBrasil);
    EXPECT_TRUE(port.sent.empty());
    EXPECT_EQ(state(11), "- A");
}

TEST_F(BoletoPrinting, AnErrorKeepsTheTitlesDoneAndOutputsNothing) {
    // The second row's amount is no number: the first title keeps its number, the job stays
    // unfinished and no dialog shows.
    TMemTable table(nullptr);
    // Takes the host's own column list and turns VALOR into text, since a numeric column could not
    // hold "doze".
    for (const TFieldDef& c : host::receivable_title_columns())
        table.AddFieldDef(c.Name, c.Name == std::string("VALOR") ? ftString : c.DataType, c.Size);
    table.Open();
    for (auto [key, valor] : {std::pair{11, "12,50"}, {12, "doze"}, {13, "1,00"}}) {
        table.Append();
        // The columns not set here stay null. The first title gets through with them, so what
        // stops the run is the second title's amount.
        table.FieldByName("NUMERO_PRIMEIRO_BOLETO")->SetAsFloat(7);
        table.FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsFloat(key);
        table.FieldByName("VALOR")->SetAsString(valor);
        table.Post();
    }
    // run() works on the fixture's dataset, so this test lends its own tables to the worker
    // through local pointers.
    TDataSet* d = &table;
    TRDprint* p = printer.get();
    // The exception must come out of run_export unchanged, for the host to learn of the failure.
    EXPECT_THROW(frame::run_export([&] { ImprimeBoletoGrenholt(d, p); }), EVariantError);
    // The first title was committed before the second one failed. Title 12 gets no number although
    // its turn had come, and 13 is not reached.
    EXPECT_EQ(state(11), "7 I");
    EXPECT_EQ(state(12), "- A");
    EXPECT_EQ(state(13), "- A");
    EXPECT_TRUE(port.sent.empty());
    // The job was begun and not closed, which is why nothing has gone to the port.
    EXPECT_TRUE(printer->Aberto());

    // A dataset without a column the form reads fails on its first title alike.
    TMemTable bare(nullptr);
    // The table has the two columns needed to number a title and none to print, so the failure
    // comes from the first printed column the form asks for.
    bare.AddFieldDef("NUMERO_PRIMEIRO_BOLETO", ftFloat);
    bare.AddFieldDef("SEQUENCIAL_TITULO_RECEBER", ftFloat);
    bare.Open();
    bare.Append();
    bare.FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsFloat(13);
    bare.Post();
    d = &bare;
    // A try block and not EXPECT_THROW, because the message has to be read to see which column was
    // missed.
    try {
        frame::run_export([&] { ImprimeBoletosBradesco(d, p); });
        ADD_FAILURE() << "a missing column was printed";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message, "campo 'DATA_VENCIMENTO' não encontrado");
    }
    // A title whose slip can't be printed keeps neither number nor SITUACAO, even as the first of
    // its run.
    EXPECT_EQ(state(13), "- A");
    EXPECT_TRUE(port.sent.empty());
}

// The limit is exclusive: 9,99 against a minimum of 10,00 brings the fee, 10,00 and 10,01 don't.
TEST_F(BoletoPrinting, BradescoAddsTheFeeOnlyBelowTheMinimumSlipAmount) {
    struct Case {
        double valor, minimo;
        bool fee;
    };
    for (const Case c : {Case{9.99, 10.0, true}, Case{10.0, 10.0, false}, Case{10.01, 10.0, false}}) {
        dataset->Close();
        dataset->ClearTitles();
        // The fee has four digits before the comma and one decimal in its source, so the expected
        // "1.234,50" also shows the separator and the filled-up second decimal.
        dataset->AddTitle(title(11, {{"VALOR", Variant(c.valor)}, {"VALOR_MINIMO_BOLETO", Variant(c.minimo)},
                                     {"TAXA_ADICIONAL", Variant(1234.5)}}));
        person.expect_print_dialog(true);
        run(ImprimeBoletosBradesco);
        const auto line = on_line(1, 13);
        const std::vector<PlacedText> fee{{13, 1, "Taxa Adicional: 1.234,50", k12}};
        EXPECT_EQ(line, c.fee ? fee : std::vector<PlacedText>()) << c.valor;
    }
}

// The three notes belong to title 11 and are joined with "/" behind a single label. Two pages are
// printed, to show that the line follows the title and not the setting alone.
TEST_F(BoletoPrinting, TheInvoiceLinePrintsForACooperativeSplitAtCharacter55) {
    for (const char* note : {"000123-0001-ABCDEFGHIJ", "000124-0001-ABCDEFGHIJ", "000125-0001-ABCDEFGHIJ"})
        connection->execute(
            "INSERT INTO VESKA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO,"
            " SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) VALUES ((SELECT COUNT(*) + 1 FROM"
            " VESKA_FIN.TITULO_RECEBER_OBSERVACAO), 11, :1)",
            {Variant(note)});
    // The label takes 13 characters, the notes 22 each and the two slashes 2, so 81 in all: 55 go
    // on the first line and 26 on the second.
    const std::string whole = "Nota Fiscal: 000123-0001-ABCDEFGHIJ/000124-0001-ABCDEFGHIJ/000125-0001-ABCDEFGHIJ";
    struct Case {
        Variant cooperativa;
        Worker worker;
        int first_line;
        bool printed;
    };
    const Case cases[] = {
        {Variant::Null(), ImprimeBoletosCredinosp, 15, false},
        {Variant(0), ImprimeBoletosCredinosp, 15, false},
        {Variant(0), ImprimeBoletosReal, 12, false},
        {Variant(3), ImprimeBoletosCredinosp, 15, true},
        {Variant(3), ImprimeBoletosReal, 12, true},
    };
    for (const Case& c : cases) {
        // Set before the run of each case, since the value in the table at that moment decides
        // whether the line is printed.
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET CODIGO_COOPERATIVA = :1", {c.cooperativa});
        dataset->Close();
        dataset->ClearTitles();
        dataset->AddTitle(title(11));
        dataset->AddTitle(title(12));  // no notes
        person.expect_print_dialog(true);
        run(c.worker);
        const auto first = on_line(1, c.first_line), second = on_line(1, c.first_line + 1);
        if (c.printed) {
            // The cut goes by length and not by note: the first line ends in "000124-0001-ABCDEFG"
            // and the second begins with "HIJ/000125".
            EXPECT_EQ(first, (std::vector<PlacedText>{{c.first_line, 1, whole.substr(0, 55), k20}}));
            EXPECT_EQ(second, (std::vector<PlacedText>{{c.first_line + 1, 1, whole.substr(55), k20}}));
        } else {
            EXPECT_TRUE(first.empty() && second.empty()) << c.cooperativa.AsString();
        }
        // Page 2 belongs to title 12. Having no notes, it prints no label either, even with a
        // cooperative set.
        EXPECT_TRUE(on_line(2, c.first_line).empty());
    }
}

// The settings are chosen to differ from those of a new printer, so a form that reset them would
// be noticed.
TEST_F(BoletoPrinting, GrenholtLeavesTheHostsPrinterSettingsAndChargesTheRateOfTheAmount) {
    printer->Lines = 30;
    printer->Columns = 90;
    printer->DefaultPitch = Pitch::Cpi12;
    printer->EighthInchSpacing = true;
    dataset->AddTitle(title(11, {{"MORA", Variant(0.002)}, {"VALOR", Variant(500.0)}}));
    person.expect_print_dialog(true);
    run(ImprimeBoletoGrenholt);
    // The charge is the rate times the amount, 0.002 x 500 = 1.00, and not the 0.25 in
    // MORA_DIARIA. The font follows the host's pitch, so it is k12 here and k10 in the table of
    // forms.
    EXPECT_EQ(on_line(1, 9), (std::vector<PlacedText>{{9, 36, "R$ 1,00", k12}}));
    // The amount is aligned by its end: six characters from column 66 finish at 71, as do the five
    // of "12,50" from column 67.
    EXPECT_EQ(on_line(1, 7), (std::vector<PlacedText>{{7, 66, "500,00", k12}}));
    EXPECT_EQ(printer->Lines, 30);
    EXPECT_EQ(printer->Columns, 90);
    EXPECT_TRUE(printer->EighthInchSpacing);
}

}  // namespace
