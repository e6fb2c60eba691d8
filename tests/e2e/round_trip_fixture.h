#pragma once
// A remittance and its answer, as the host runs them: `veska remessa <bank>` writes the batch's
// file, the simulated bank answers it, and the bank's return operation reads the answer on the
// host's return screen. The rows of the result table come back by their title's number.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/PluginSession.h"
#include "host/SimulatedBank.h"
#include "host/ReturnScreen.h"
#include "host/StoredPackages.h"
#include "platform/core/SysUtils.h"
#include "tests/e2e/remessa_cli_fixture.h"

namespace e2e_test {

// The records of a bank file, without their CR LF.
inline std::vector<std::string> records_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> out;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find("\r\n", start);
        out.push_back(bytes.substr(start, end - start));
        start = end == std::string::npos ? bytes.size() : end + 2;
    }
    return out;
}

// A field of a record by its first position (1-based) and length, and as a number.
inline std::string at(const std::string& record, int pos, int len) {
    return record.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(len));
}
inline int64_t cents(const std::string& record, int pos, int len) { return std::stoll(at(record, pos, len)); }

// One row of the result table: SITUACAO, AGENDAMENTO, IR1 and DIGITO_CONTA_CORRENTE trimmed, the amounts in
// cents, the dates as ddmmyyyy.
using Row = std::map<std::string, std::string>;
// Modality columns beyond those the title builder takes.
using Colunas = std::vector<std::pair<std::string, Variant>>;

// The FGTS data of a bill paid with its segment W, and the taxpayer of a DARF.
inline Colunas colunas_fgts(const std::string& codigo_barras) {
    return {{"CODIGO_BARRA_BOLETO", Variant(codigo_barras)}, {"PAGAMENTO_FGTS", Variant(1)},
            {"CODIGO_RECEITA_TRIBUTO", Variant("0181")}, {"TIPO_CONTRIBUINTE", Variant("1")},
            {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")}, {"ID_FGTS", Variant("1234567890123456")},
            {"NUMERO_LACRE_CONECT_SOCIAL", Variant("123456789")}, {"DIGITO_LACRE_CONECT_SOCIAL", Variant("12")}};
}
inline const Colunas kColunasDarf = {{"TIPO_CONTRIBUINTE", Variant("2")}, {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")},
                                     {"NOME_CONTRIBUINTE", Variant("Empresa Pagadora")},
                                     {"CODIGO_RECEITA_TRIBUTO", Variant("0220")}};

// The title paying `valor` of what it owes (its modality's VALOR_BRUTO), so that an amount
// written from the title's value instead is seen.
inline fixtures::Title pagando(fixtures::Title t, double valor) {
    t.valor_modalidade = valor;
    return t;
}

class RoundTrip : public RemessaCli {
protected:
    RoundTrip(int banco, std::string nome, std::string leiaute = "itau")
        : RemessaCli(banco, std::move(nome), std::move(leiaute)) {}

    void add(int64_t lote, fixtures::Title t, const Colunas& colunas = {}) {
        t.fornecedor = fornecedor;
        const fixtures::TitleKeys k = fixtures::add_title(*c, t);
        if (!colunas.empty()) fixtures::set_modality(*c, k, colunas);
        fixtures::add_title_item(*c, lote, k);
        numero_de_[std::to_string(k.sequencial_titulo_pagar)] = t.numero_titulo;
    }

    // Runs `veska remessa <comando>` on the batch, expecting the file written (the generator's
    // message ending in `gerado`); returns its path.
    std::filesystem::path remessa(const std::string& comando, int64_t lote, const std::string& gerado = " gerado !") {
        person.expect_dialog(ui::Containing(gerado), mtInformation, mrOk);
        std::string out;
        EXPECT_EQ(run({"remessa", comando, "--lote", std::to_string(lote)}, out), 0) << out;
        person.verify();
        std::filesystem::path file;
        for (const auto& e : std::filesystem::directory_iterator(pasta())) file = e.path();
        return file;
    }

    // The simulated bank, answering the remittance by the profile `perfil`, confirms its
    // `pagamentos` payments ("00"); the answer keeps the remittance's records, and its batch
    // trailers at 18-41 sum what the bank paid, as the remittance's did. The answer's path.
    std::filesystem::path pagamentos_confirmados(const std::filesystem::path& arquivo, std::string_view perfil,
                                                 int pagamentos) {
        host::SimulatedBank bank(arquivo);
        EXPECT_EQ(bank.profile().name, perfil);
        const auto pago = dir.path() / "pagamento.RET";
        EXPECT_EQ(bank.write_payment_confirmation(pago, Now()).payments, pagamentos);
        const std::vector<std::string> sent = records_of(arquivo), answered = records_of(pago);
        EXPECT_EQ(answered.size(), sent.size());
        for (size_t i = 1; i + 1 < sent.size() && i < answered.size(); ++i) {
            if (sent[i][7] != '5') continue;
            EXPECT_EQ(at(answered[i], 18, 24), at(sent[i], 18, 24)) << "line " << i + 1;
        }
        return pago;
    }

    // The return operation on the file, as the host's return screen calls it: the rows by the
    // number of the title they name (NUMERO_TITULO holds the title's key).
    std::map<std::string, Row> retorno(const std::string& operation, const std::filesystem::path& file) {
        host::StoredPackages packages(*c);
        host::ReturnScreen screen(file.string());
        host::PluginSession session(*c, "brevant", {});
        session.call<void(TF_Processar_Retorno**)>(operation, &screen.screen_ref);
        session.close();
        std::map<std::string, Row> rows;
        TRetornoTable& q = *screen.screen().Q_Retorno;
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string chave = Trim(q.FieldByName("NUMERO_TITULO")->AsString());
            Row& row = rows[numero_de_.count(chave) ? numero_de_.at(chave) : chave];
            for (const char* f : {"SITUACAO", "AGENDAMENTO", "IR1", "DIGITO_CONTA_CORRENTE"})
                row[f] = Trim(q.FieldByName(f)->AsString());
            for (const char* f : {"VALOR_DOCUMENTO", "VALOR_PAGAMENTO"})
                row[f] = std::to_string(q.FieldByName(f)->AsCurrency().raw() / 100);
            for (const char* f : {"DATA_VENCIMENTO", "DATA_PAGAMENTO"})
                row[f] = FormatDateTime("ddmmyyyy", q.FieldByName(f)->AsDateTime());
        }
        return rows;
    }

private:
    std::map<std::string, std::string> numero_de_;  // title key -> its number
};

}  // namespace e2e_test
