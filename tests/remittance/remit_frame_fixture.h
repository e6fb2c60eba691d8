#pragma once
// A batch of bank 104 (a CNAB 240 bank whose written files are checked only for their line
// lengths and total) ready on the send screen, a scratch remittance folder, a scripted person
// and a tiny layout for the shared generation frame: a header, one detail per item that sums
// its amount, a trailer. BancoRemessa runs a bank's own generator on a batch of an account at
// that bank instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/SendScreen.h"
#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"
#include "host/StoredPackages.h"
#include "platform/core/Clock.h"
#include "platform/core/Currency.h"
#include "platform/db/Query.h"
#include "platform/ui/ScriptedInteraction.h"
#include "remittance/generation_frame.h"
#include "bankfile/field.h"
#include "bankfile/record_reader.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"

namespace remit_frame_test {

using namespace bankfile;

inline constexpr Field kHeaderFields[] = {
    constant("BANCO", 1, 3, "104"), constant("LOTE", 4, 4, "0000"), constant("TIPO", 8, 1, "0"),
    alpha("EMPRESA", 9, 30).steps(First(30), BlanksRight(30)), blank(39, 202)};
inline constexpr Field kDetailFields[] = {
    constant("BANCO", 1, 3, "104"), constant("LOTE", 4, 4, "0001"), constant("TIPO", 8, 1, "3"),
    num("ITEM", 9, 10), money("VALOR", 19, 15).sums_into(1), blank(34, 207)};
inline constexpr Field kTrailerFields[] = {
    constant("BANCO", 1, 3, "104"), constant("LOTE", 4, 4, "9999"), constant("TIPO", 8, 1, "9"),
    counter("REGISTROS", 9, 6, Src::FileRecords), blank(15, 226)};
inline constexpr RecordDef kHeader{"header de arquivo", 240, Role::Control, kHeaderFields};
inline constexpr RecordDef kDetail{"detalhe", 240, Role::Detail, kDetailFields};
inline constexpr RecordDef kTrailer{"trailer de arquivo", 240, Role::Control, kTrailerFields};

inline constexpr TDateTime kHoje = 46006;       // 15/12/2025: the computer's date
inline constexpr TDateTime kPagamento = 46013;  // 22/12/2025: the batch's payment date

class RemitFrame : public ::testing::Test {
protected:
    void SetUp() override {
        core::clock::fix_local(kHoje + 0.5);
        fixtures::add_bank(*c, {.codigo_banco = 104, .nome = "Banco Cento e Quatro"});
        fixtures::add_company(*c, {});
        conta = fixtures::add_account(*c, {.codigo_banco = 104, .diretorio_remessa = pasta()});
        fornecedor = fixtures::add_supplier(*c, {});
    }
    void TearDown() override {
        core::clock::reset();
        person.verify();
    }

    std::string pasta() const { return dir.path().string() + "/"; }

    // A title item of the batch; returns its title's keys.
    fixtures::TitleKeys add_item(int64_t lote, fixtures::Title t = {}) {
        if (t.fornecedor == 0) t.fornecedor = fornecedor;
        t.codigo_banco_modalidade = 104;
        fixtures::TitleKeys k = fixtures::add_title(*c, t);
        fixtures::add_title_item(*c, lote, k);
        return k;
    }
    int64_t add_batch(int64_t na_conta = 0) {
        return fixtures::add_batch(*c, {.conta = na_conta ? na_conta : conta, .data_pagamento = kPagamento});
    }

    // The pieces of a generator writing the tiny layout, paying VALOR_TOTAL.
    remittance::GeneratorParts pecas() {
        remittance::GeneratorParts p;
        p.Programa = "/*PRG #9999*/";
        p.ValorTotalPagar = [](TQuery& q) { return q.FieldByName("VALOR_TOTAL")->AsFloat(); };
        p.Escreve = [](remittance::RemittanceRun& run, RecordWriter& w) {
            TQuery& a = *run.Envio.Q_Arquivo;
            w.write(kHeader, Values().set("EMPRESA", run.Envio.Q_Pagamento->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString()));
            for (a.First(); !a.Eof(); a.Next())
                w.write(kDetail, Values()
                                     .set("ITEM", a.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt())
                                     .set("VALOR", Currency::FromDouble(a.FieldByName("VALOR_BRUTO")->AsFloat())));
            w.write(kTrailer);
        };
        return p;
    }

    // Runs the frame on a send screen built as the host builds it; false on the silent abort.
    bool gera(int64_t lote, const remittance::GeneratorParts& p) {
        host::SendScreen screen(*c, lote);
        try {
            remittance::generate_remittance(screen.screen(), screen.companion(), p);
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }

    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> log_rows() {
        std::vector<std::string> out;
        for (const auto& r : c->query("SELECT SEQUENCIAL_TITULO_PAGAR, OBSERVACAO FROM VESKA_FIN.LOG_REMESSA_PAGFOR"
                                      " ORDER BY SEQUENCIAL_TITULO_PAGAR, OBSERVACAO"))
            out.push_back(r[0].AsString() + " " + r[1].AsString());
        return out;
    }
    // SITUACAO, NOME_ARQUIVO of the batch, and its account's remittance sequence.
    std::string batch_state(int64_t lote) {
        auto r = c->query(
            "SELECT P.SITUACAO, NVL(P.NOME_ARQUIVO, '-'), E.SEQUENCIAL_PAGA_ELETRONICO"
            "  FROM VESKA_FIN.PAGAMENTO_ELETRONICO P JOIN VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO E"
            "    ON E.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE WHERE P.SEQUENCIAL_PAGAMENTO = :1",
            {Variant::FromInt64(lote)});
        return r.at(0).at(0).AsString() + " " + r.at(0).at(1).AsString() + " " + r.at(0).at(2).AsString();
    }

    host_test::ScratchDir dir;
    std::shared_ptr<db::Connection> c = host_test::schema_database();
    host::StoredPackages packages{*c};
    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
    int64_t conta = 0, fornecedor = 0;
};

// A payment batch of an account at one bank on the send screen, with payees at that bank and at
// Bradesco (237), and the bank's generator run on it as its export runs it.
class BancoRemessa : public RemitFrame {
protected:
    using Gerador = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
    using Colunas = std::vector<std::pair<std::string, Variant>>;
    // The first file generated on the fixture's computer date.
    static constexpr const char* kGerado = "PG151200.REM";

    BancoRemessa(fixtures::Bank banco, Gerador gerador) : banco_(std::move(banco)), gerador_(gerador) {}

    void SetUp() override {
        RemitFrame::SetUp();
        fixtures::add_bank(*c, banco_);
        fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"});
        conta_banco = fixtures::add_account(*c, {.codigo_banco = banco_.codigo_banco, .diretorio_remessa = pasta()});
    }

    int64_t novo_lote() { return fixtures::add_batch(*c, {.conta = conta_banco, .data_pagamento = kPagamento}); }

    struct Novo {
        fixtures::TitleKeys titulo;
        int64_t item = 0;
    };
    // A title item of the batch, its modality at the bank, with modality columns beyond those the
    // title builder takes.
    Novo add(int64_t lote, fixtures::Title t, const Colunas& colunas = {}) {
        if (t.fornecedor == 0) t.fornecedor = fornecedor;
        t.codigo_banco_modalidade = banco_.codigo_banco;
        Novo n;
        n.titulo = fixtures::add_title(*c, t);
        if (!colunas.empty()) fixtures::set_modality(*c, n.titulo, colunas);
        n.item = fixtures::add_title_item(*c, lote, n.titulo);
        return n;
    }

    // Runs the bank's generator as its export does; false on the silent abort.
    bool gera_banco(int64_t lote) {
        host::SendScreen screen(*c, lote);
        try {
            gerador_(&screen.screen_ref, &screen.companion());
        } catch (const EAbort&) {
            gerado = screen.companion().ValorTotalGerado;
            return false;
        }
        gerado = screen.companion().ValorTotalGerado;
        return true;
    }

    std::vector<Line> linhas() const { return read_lines(pasta() + kGerado); }

    int64_t conta_banco = 0;
    double gerado = 0;  // ValorTotalGerado of the last run

private:
    fixtures::Bank banco_;
    Gerador gerador_;
};

// One batch of a written CNAB 240 file: its header, details and trailer.
struct Lote {
    const Line* header = nullptr;
    std::vector<const Line*> detalhes;
    const Line* trailer = nullptr;
};

// The batches of the file by their kind (batch header 12-13). They point into the lines.
std::map<std::string, Lote> por_modalidade(std::vector<Line>&&) = delete;
inline std::map<std::string, Lote> por_modalidade(const std::vector<Line>& lines) {
    std::map<std::string, Lote> out;
    Lote* atual = nullptr;
    for (const Line& l : lines) {
        const char tipo = l.bytes.at(7);
        if (tipo == '1') atual = &out[l.bytes.substr(11, 2)], atual->header = &l;
        if (tipo == '3') atual->detalhes.push_back(&l);
        if (tipo == '5') atual->trailer = &l;
    }
    return out;
}

// A bank's own generator on the same batch data: the bank and its account, titles of that bank's
// modality with extra modality columns, and the file written read back batch by batch.
using Colunas = std::vector<std::pair<std::string, Variant>>;

class BankRemit : public RemitFrame {
protected:
    // The bank `banco` named for its remittance export, and its account in the scratch folder.
    void usa_banco(const fixtures::Bank& banco) {
        codigo_banco = banco.codigo_banco;
        fixtures::add_bank(*c, banco);
        conta_banco = fixtures::add_account(*c, {.codigo_banco = banco.codigo_banco, .diretorio_remessa = pasta()});
    }
    int64_t novo_lote() { return fixtures::add_batch(*c, {.conta = conta_banco, .data_pagamento = kPagamento}); }

    struct Adicionado {
        int64_t titulo = 0;  // SEQUENCIAL_TITULO_PAGAR
        int64_t item = 0;    // SEQUENCIAL_ITEM_PAGAMENTO
    };
    // A title item of the bank's modality.
    Adicionado add(int64_t lote, fixtures::Title t, const Colunas& colunas = {}) {
        if (t.fornecedor == 0) t.fornecedor = fornecedor;
        t.codigo_banco_modalidade = codigo_banco;
        const fixtures::TitleKeys k = fixtures::add_title(*c, t);
        if (!colunas.empty()) fixtures::set_modality(*c, k, colunas);
        return {k.sequencial_titulo_pagar, fixtures::add_title_item(*c, lote, k)};
    }

    // Runs a generator as its export does; false on the silent abort.
    template <class Gerador>
    bool gera_com(int64_t lote, Gerador gerador) {
        host::SendScreen screen(*c, lote);
        try {
            gerador(&screen.screen_ref, &screen.companion());
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }

    int codigo_banco = 0;
    int64_t conta_banco = 0;
};

// One batch of a CNAB 240 file: its header, details and trailer, pointing into the lines read.
struct LoteArquivo {
    const Line* header = nullptr;
    std::vector<const Line*> detalhes;
    const Line* trailer = nullptr;
};
// The batches in the file's order.
std::vector<LoteArquivo> lotes_do_arquivo(std::vector<Line>&&) = delete;  // they point into the lines
inline std::vector<LoteArquivo> lotes_do_arquivo(const std::vector<Line>& lines) {
    std::vector<LoteArquivo> out;
    for (const Line& l : lines) {
        const char tipo = l.bytes.size() > 7 ? l.bytes[7] : ' ';
        if (tipo == '1') out.push_back({&l, {}, nullptr});
        if (tipo == '3' && !out.empty()) out.back().detalhes.push_back(&l);
        if (tipo == '5' && !out.empty()) out.back().trailer = &l;
    }
    return out;
}

}  // namespace remit_frame_test
