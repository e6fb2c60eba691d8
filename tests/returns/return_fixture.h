#pragma once
// A return reading as the host makes it: an in-memory ERP database with the items of a
// remittance still waiting for their answer, the host's return screen, and return files built
// by hand, record by record, at the positions the banks' manuals give.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bankfile/errors.h"
#include "platform/core/DateTime.h"
#include "host/SchemaInstaller.h"
#include "host/api/F_Processar_Retorno.h"
#include "platform/db/Connection.h"
#include "platform/db/DBTables.h"
#include "tests/fixtures/schema_database.h"

// One 240-character record, blank until its fields are put.
struct Rec {
    std::string text = std::string(240, ' ');
    Rec& at(int pos, std::string_view value) {
        text.replace(static_cast<size_t>(pos - 1), value.size(), value);
        return *this;
    }
    Rec& cut(size_t length) {
        text.resize(length);
        return *this;
    }
};

inline Rec file_header(std::string_view bank = "001") { return Rec().at(1, bank).at(4, "0000").at(8, "0"); }
inline Rec batch_header(std::string_view forma, std::string_view bank = "001") {
    return Rec().at(1, bank).at(4, "0001").at(8, "1").at(9, "C").at(10, "20").at(12, forma);
}
inline Rec batch_trailer(std::string_view bank = "001") { return Rec().at(1, bank).at(4, "0001").at(8, "5"); }
inline Rec file_trailer(std::string_view bank = "001") { return Rec().at(1, bank).at(4, "9999").at(8, "9"); }
inline Rec detail(char segment, std::string_view bank = "001") {
    return Rec().at(1, bank).at(4, "0001").at(8, "3").at(9, "00001").at(14, std::string(1, segment));
}

// Segment A: a credit to the payee's account, scheduled for 10/04/2024 (123,45) and effected on
// 11/04/2024 (120,50).
inline Rec segment_a(std::string_view seu_numero, std::string_view codes = "00", std::string_view bank = "001") {
    return detail('A', bank)
        .at(15, "000").at(18, "000").at(21, "237").at(24, "01234").at(29, "5").at(30, "000000012345").at(42, "6")
        .at(44, "FORNECEDOR DE TESTE LTDA")
        .at(74, seu_numero)
        .at(94, "10042024").at(102, "BRL").at(120, "000000000012345")
        .at(155, "11042024").at(163, "000000000012050")
        .at(231, codes);
}

// Segment J: a bar-code bill of bank 033, due 05/03/2024 (500,00 billed), paid on 15/03/2024 (510,00).
inline Rec segment_j(std::string_view seu_numero, std::string_view codes = "00", std::string_view bank = "001") {
    return detail('J', bank)
        .at(15, "0").at(18, "03399876500000500009999999999999999999999999")
        .at(62, "CEDENTE DO BOLETO SA")
        .at(92, "05032024").at(100, "000000000050000")
        .at(145, "15032024").at(153, "000000000051000")
        .at(183, seu_numero)
        .at(231, codes);
}

// Segment O: a public-service bill whose bar code starts with `bar_bank`, paid on 20/03/2024.
inline Rec segment_o(std::string_view seu_numero, std::string_view bar_bank, std::string_view codes = "00",
                     std::string_view bank = "001") {
    return detail('O', bank)
        .at(15, "0").at(18, std::string(bar_bank) + "00000000000000000").at(38, "0987").at(42, "0065432")
        .at(49, "0000000000000")
        .at(62, "COMPANHIA DE AGUA")
        .at(92, "18032024").at(100, "20032024").at(108, "000000000007890")
        .at(123, seu_numero)
        .at(231, codes);
}

// Segment N: a tax paid on 25/03/2024 (1.000,00).
inline Rec segment_n(std::string_view seu_numero, std::string_view codes = "00", std::string_view bank = "001") {
    return detail('N', bank)
        .at(15, "000").at(18, seu_numero)
        .at(58, "CONTRIBUINTE EXEMPLO")
        .at(88, "25032024").at(96, "000000000100000")
        .at(111, "000000").at(133, "16")
        .at(231, codes);
}

// A whole file around the details of one batch.
inline std::vector<Rec> one_batch(const std::vector<Rec>& details, std::string_view forma = "01",
                                  std::string_view bank = "001") {
    std::vector<Rec> lines{file_header(bank), batch_header(forma, bank)};
    lines.insert(lines.end(), details.begin(), details.end());
    lines.push_back(batch_trailer(bank));
    lines.push_back(file_trailer(bank));
    return lines;
}

// The file as the bank `bank` sends it: its file header names that bank (a reader of a bank
// reads only its own bank's files).
inline std::vector<Rec> of_bank(std::vector<Rec> lines, std::string_view bank) {
    for (Rec& r : lines) r.at(1, bank);
    return lines;
}

// The file twice in one, as a transfer that appends it again: every answer would be read twice.
inline std::vector<Rec> twice(const std::vector<Rec>& file) {
    std::vector<Rec> out = file;
    out.insert(out.end(), file.begin(), file.end());
    return out;
}

using Row = std::map<std::string, std::string>;  // column -> value as the grid shows it

class ReturnReading : public ::testing::Test {
protected:
    using Worker = void (*)(TF_Processar_Retorno**);

    void SetUp() override {
        connection = fixtures::schema_database();
        database = std::make_unique<TDatabase>(nullptr);
        database->DatabaseName = "Data_Base";
        database->SetHandle(connection.get());
        screen = std::make_unique<TF_Processar_Retorno>(nullptr);
        batch(1, "E");
        path = std::filesystem::temp_directory_path() /
               ("retorno_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".RET");
    }

    void TearDown() override {
        screen.reset();
        database.reset();
        std::filesystem::remove(path);
    }

    // A payment batch in a situation ('E': sent; batch 1, of every item below, is sent).
    void batch(long number, const std::string& situacao) {
        connection->execute(
            "INSERT INTO VESKA_FIN.PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA,"
            " SEQUENCIAL_CONTA_CORRENTE, DATA_PAGAMENTO, SITUACAO) VALUES (:1, 1, 1, :2, :3)",
            {Variant::FromInt64(number), Variant::FromDate(EncodeDate(2024, 4, 10)), Variant(situacao)});
    }

    // A remittance item still waiting for its answer (or answered, with `retorno`), of batch 1
    // or another.
    void item(long number, long titulo, long modalidade, const std::string& retorno = "", long lote = 1) {
        connection->execute(
            "INSERT INTO VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
            " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) VALUES (:1, :2, :3, :4, :5)",
            {Variant::FromInt64(number), Variant::FromInt64(lote), Variant::FromInt64(titulo),
             Variant::FromInt64(modalidade), retorno.empty() ? Variant::Null() : Variant(retorno)});
    }

    void write(const std::vector<Rec>& lines, std::string_view end = "\r\n") {
        std::string bytes;
        for (const Rec& r : lines) bytes += r.text + std::string(end);
        write_bytes(bytes);
    }
    void write_bytes(const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }

    // The host's call: the screen names the file, the operation fills it.
    void read(Worker worker) {
        screen->Edit2->SetText(path.string());
        TF_Processar_Retorno* F = screen.get();
        worker(&F);
    }

    // The file of `lines` is refused by `worker` naming that line and field, and the result
    // table stays empty.
    void expect_refused(Worker worker, const std::vector<Rec>& lines, int line, const std::string& field) {
        write(lines);
        try {
            read(worker);
            ADD_FAILURE() << "the file was read";
        } catch (const bankfile::EFileFormat& e) {
            EXPECT_EQ(e.Line, line);
            EXPECT_EQ(e.Field, field);
        }
        EXPECT_TRUE(rows().empty());
    }

    std::vector<Row> rows() {
        std::vector<Row> out;
        TRetornoTable& q = *screen->Q_Retorno;
        if (!q.Active()) return out;
        for (q.First(); !q.Eof(); q.Next()) {
            Row row;
            for (int i = 0; i < q.FieldCount(); ++i)
                if (!q.Fields[i]->IsNull()) row[q.Fields[i]->FieldName] = q.Fields[i]->AsString();
            out.push_back(row);
        }
        return out;
    }
    // The named columns of every row, in table order ("" for an empty column).
    std::vector<Row> rows(const std::vector<std::string>& columns) {
        std::vector<Row> out;
        for (const Row& full : rows()) {
            Row row;
            for (const std::string& c : columns) row[c] = full.count(c) ? full.at(c) : "";
            out.push_back(row);
        }
        return out;
    }

    std::string caption() const { return screen->Label8->Caption; }
    int tipo() const { return screen->TipoRetorno; }
    bool processa() const { return screen->b_processa->Enabled(); }

    std::shared_ptr<db::Connection> connection;
    std::unique_ptr<TDatabase> database;
    std::unique_ptr<TF_Processar_Retorno> screen;
    std::filesystem::path path;
};
