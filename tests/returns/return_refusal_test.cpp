// Files that their reader cannot read as its layout are refused, naming the line and the field,
// and leave the result table empty; files the layout allows are read, however little they hold.
#include "platform/core/Exceptions.h"
#include "platform/ui/ScriptedInteraction.h"
#include "bankfile/errors.h"
#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "returns/U_ProcessarRetornoBrasil.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "returns/U_ProcessarRetornoHSBC.h"
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"
#include "returns/U_ProcessarRetornoBradesco.h"
#include "returns/U_ProcessarRetornoSafra.h"
#include "returns/U_ProcessarRetornoSantander.h"
#include "returns/U_ProcessarRetornoUnibanco.h"
#include "tests/returns/return_fixture.h"

namespace return_refusal_test {

namespace {

using bankfile::EFileFormat;

class Refusal : public ReturnReading {};

// The bank whose files a CNAB 240 reader reads; the generic reader's, Banco do Brasil's.
std::string_view bank_of(void (*worker)(TF_Processar_Retorno**)) {
    if (worker == ProcessarRetornoBradescoCNAB240) return "237";
    if (worker == ProcessarRetornoItau) return "341";
    if (worker == ProcessarRetornoReal) return "356";
    if (worker == ProcessarRetornoHSBC) return "399";
    if (worker == ProcessarRetornoSantander) return "033";
    return "001";
}

TEST_F(Refusal, DamagedFilesAreRefusedAndLeaveNoRow) {
    struct Case {
        const char* name;
        Worker worker;
        std::vector<Rec> file;  // item 1 answered by line 3 in each, as the worker's bank sends it
        int line;
        const char* field;
    } cases[] = {
        {"truncated detail", ProcessaRetornoCNAB240,
         one_batch({segment_a("D1"), segment_a("D2").cut(200)}), 4, "OCORRENCIA_1"},
        {"truncated unmatched detail", ProcessarRetornoItau,
         one_batch({segment_a("1"), segment_j("99").cut(160)}), 4, "VALOR_PAGAMENTO"},
        {"details without batch trailer", ProcessaRetornoCNAB240,
         {file_header(), batch_header("01"), segment_a("D1"), file_trailer()}, 3, "TIPO_REGISTRO"},
        {"details without file trailer", ProcessarRetornoBrasil,
         {file_header(), batch_header("01"), segment_a("D1"), batch_trailer()}, 3, "TIPO_REGISTRO"},
        {"amount not a number", ProcessarRetornoBradescoCNAB240,
         one_batch({segment_a("D1"), segment_a("D2").at(163, "0000000000ABC00")}), 4, "VALOR_REAL"},
        {"bank not a number", ProcessarRetornoItau,
         one_batch({segment_a("1"), segment_a("2").at(21, "2X7")}), 4, "CODIGO_BANCO_FORNECEDOR"},
        {"accepted without a valid payment date", ProcessaRetornoCNAB240,
         one_batch({segment_a("D1"), segment_a("D2").at(155, "31022024")}), 4, "DATA_REAL"},
        {"Real: accepted with a blank payment date", ProcessarRetornoReal,
         one_batch({segment_a("1"), segment_a("2").at(94, "        ")}), 4, "DATA_PAGAMENTO"},
        {"forma not a number", ProcessarRetornoReal, one_batch({segment_a("1")}, "X1"), 2, "MODALIDADE_PAGAMENTO"},
        // A batch whose trailer is missing before the next batch's header: the new header.
        {"a batch header inside an open batch", ProcessarRetornoBrasil,
         {file_header(), batch_header("01"), segment_a("D1"), batch_header("03"), segment_a("D2"), batch_trailer(),
          file_trailer()}, 4, "TIPO_REGISTRO"},
        // Anything after the file trailer, in every CNAB 240 reader: the line after it.
        {"the file twice: generic", ProcessaRetornoCNAB240, twice(one_batch({segment_a("D1")})), 6, "TIPO_REGISTRO"},
        {"the file twice: Brasil", ProcessarRetornoBrasil, twice(one_batch({segment_a("D1")})), 6, "TIPO_REGISTRO"},
        {"the file twice: Bradesco", ProcessarRetornoBradescoCNAB240, twice(one_batch({segment_a("D1")})), 6,
         "TIPO_REGISTRO"},
        {"the file twice: Real", ProcessarRetornoReal, twice(one_batch({segment_a("1")})), 6, "TIPO_REGISTRO"},
        {"the file twice: Itaú", ProcessarRetornoItau, twice(one_batch({segment_a("1")})), 6, "TIPO_REGISTRO"},
        {"the file twice: HSBC", ProcessarRetornoHSBC, twice(one_batch({segment_a("1")})), 6, "TIPO_REGISTRO"},
        {"the file twice: Santander", ProcessarRetornoSantander, twice(one_batch({segment_a("1")})), 6,
         "TIPO_REGISTRO"},
        {"a batch after the file trailer", ProcessarRetornoItau,
         {file_header(), batch_header("01"), segment_a("1"), batch_trailer(), file_trailer(), batch_header("01"),
          segment_a("2"), batch_trailer()}, 6, "TIPO_REGISTRO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
        item(1, 10, 100);
        item(2, 20, 200);
        write(of_bank(c.file, bank_of(c.worker)));
        try {
            read(c.worker);
            ADD_FAILURE() << "the file was read";
        } catch (const EFileFormat& e) {
            EXPECT_EQ(e.Line, c.line);
            EXPECT_EQ(e.Field, c.field);
            EXPECT_NE(std::string(e.what()).find("linha " + std::to_string(c.line) + ", campo " + c.field), std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(rows().empty());
        EXPECT_EQ(screen->Q_Retorno->State(), dsBrowse);
    }
}

// Matching needs the database: its failure is an error, never "no such item".
TEST_F(Refusal, DatabaseErrorWhileMatchingIsAnError) {
    write(one_batch({segment_a("D1")}));
    connection->execute("DROP TABLE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
    EXPECT_THROW(read(ProcessaRetornoCNAB240), EDatabaseError);
    EXPECT_TRUE(rows().empty());
}

TEST_F(Refusal, MissingFileIsAnInputOutputError) {
    std::filesystem::remove(path);
    EXPECT_THROW(read(ProcessaRetornoCNAB240), EInOutError);
    EXPECT_TRUE(rows().empty());
}

// Not refused: an empty file, one of headers and trailers only, and a damaged value in a detail
// that answers no item (it is never converted).
TEST_F(Refusal, FilesWithoutAnsweredDetailsAreRead) {
    const std::vector<Rec> controls_only{file_header(), batch_header("01"), batch_trailer(), file_trailer()};
    const std::vector<Rec> unmatched_damaged = one_batch({segment_a("D9").at(163, "XXXXXXXXXXXXXXX")});
    for (const auto* file : {&controls_only, &unmatched_damaged}) {
        write(*file);
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        read(ProcessaRetornoCNAB240);
        EXPECT_TRUE(rows().empty());
        EXPECT_EQ(caption(), "Confirmação de Pagamentos");
        EXPECT_EQ(tipo(), 0);
        EXPECT_TRUE(processa());
    }
    write_bytes("");
    screen = std::make_unique<TF_Processar_Retorno>(nullptr);
    read(ProcessaRetornoCNAB240);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(caption(), "Confirmação de Pagamentos");
    EXPECT_TRUE(processa());
}

using Reader = void (*)(TF_Processar_Retorno**);
constexpr Reader kCnab240Readers[] = {ProcessaRetornoCNAB240, ProcessarRetornoBrasil, ProcessarRetornoBradescoCNAB240,
                                      ProcessarRetornoItau, ProcessarRetornoReal};

// A remittance's file header ("1" at 143) is refused by every reader before any row: the
// warning, then the silent abort, the caption untouched.
TEST_F(Refusal, ARemittanceIsRefusedByEveryReader) {
    item(1, 10, 100);
    item(2, 20, 200);
    for (Reader worker : kCnab240Readers) {
        write(of_bank({file_header().at(143, "1"), batch_header("01"), segment_a("1"), segment_a("D2"), batch_trailer(),
                       file_trailer()},
                      bank_of(worker)));
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        screen->Label8->Caption = "antes";
        ui::ScriptedInteraction person;
        ui::InteractionScope scope(person);
        person.expect_dialog("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!", mtWarning, mrOk);
        EXPECT_THROW(read(worker), EAbort);
        person.verify();
        EXPECT_TRUE(rows().empty());
        EXPECT_EQ(caption(), "antes");
    }
}

// CR LF, LF and CR alone give the same rows, in every reader.
TEST_F(Refusal, EveryLineEndGivesTheSameRows) {
    item(1, 10, 100);
    item(2, 20, 200);
    for (Reader worker : kCnab240Readers) {
        std::vector<std::vector<Row>> read_rows;
        for (const char* end : {"\r\n", "\n", "\r"}) {
            write(of_bank(one_batch({segment_a("1"), segment_a("D2"), segment_j("2")}), bank_of(worker)), end);
            screen = std::make_unique<TF_Processar_Retorno>(nullptr);
            read(worker);
            read_rows.push_back(rows());
        }
        EXPECT_FALSE(read_rows[0].empty());
        EXPECT_EQ(read_rows[1], read_rows[0]);
        EXPECT_EQ(read_rows[2], read_rows[0]);
    }
}

// A bank's reader reads its own bank's files: another bank's file header refuses the file at its
// first line, before any row, naming both banks; the generic reader reads any bank's.
TEST_F(Refusal, ABanksReaderReadsOnlyItsBanksFiles) {
    item(1, 10, 100);
    const std::vector<Rec> caixa = of_bank(one_batch({segment_a("1")}), "104");
    const Rec safra_header = Rec{std::string(400, ' ')}.at(1, "02RETORNO").at(77, "237");
    const Rec unibanco_header = Rec{std::string(500, ' ')}.at(1, "0").at(67, "341UNIBANCO");
    struct Case {
        const char* name;
        Worker worker;
        std::vector<Rec> file;
        const char* file_bank;    // the bank the file header names
        const char* reader_bank;  // "" : the file is read
    } cases[] = {
        {"generic", ProcessaRetornoCNAB240, caixa, "104", ""},
        {"Banco do Brasil", ProcessarRetornoBrasil, caixa, "104", "001"},
        {"Bradesco CNAB 240", ProcessarRetornoBradescoCNAB240, caixa, "104", "237"},
        {"HSBC", ProcessarRetornoHSBC, caixa, "104", "399"},
        {"Itaú", ProcessarRetornoItau, caixa, "104", "341"},
        {"Real", ProcessarRetornoReal, caixa, "104", "356"},
        {"Santander", ProcessarRetornoSantander, caixa, "104", "033"},
        {"Safra: Bradesco's header", ProcessarRetornoSafra, {safra_header, Rec().at(1, "9")}, "237", "422"},
        {"Safra: a CNAB 240 file", ProcessarRetornoSafra, caixa, "104", "422"},
        {"Unibanco: Itaú's header", ProcessarRetornoUnibanco, {unibanco_header, Rec().at(1, "9")}, "341", "409"},
        {"Pag-For: a CNAB 240 file", ProcessarRetornoBradesco, caixa, "104", "237"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.file);
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        if (!*c.reader_bank) {
            read(c.worker);
            EXPECT_EQ(rows().size(), 1u);
            continue;
        }
        try {
            read(c.worker);
            ADD_FAILURE() << "the file was read";
        } catch (const EFileFormat& e) {
            EXPECT_EQ(e.Line, 1);
            EXPECT_EQ(e.Field, "CODIGO_BANCO");
            EXPECT_EQ(e.Reason, std::string("o arquivo é do banco ") + c.file_bank + " e esta é a leitura do banco " +
                                    c.reader_bank + "; leia-o com a leitura do banco " + c.file_bank);
        }
        EXPECT_TRUE(rows().empty());
    }
}

// 10 MB without a line end: refused at line 1 by the counting pass, the line never held whole.
TEST_F(Refusal, AFileWithoutLineEndsIsRefusedNamingLineOne) {
    write_bytes(std::string(10u << 20, '0'));
    try {
        read(ProcessaRetornoCNAB240);
        ADD_FAILURE() << "the file was read";
    } catch (const EFileFormat& e) {
        EXPECT_EQ(e.Line, 1);
        EXPECT_NE(std::string(e.what()).find("mais de 1000 caracteres"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(rows().empty());
}

}  // namespace

}  // namespace return_refusal_test
