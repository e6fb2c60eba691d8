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
#include <span>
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
    // The log's texts as they were written, which is the order the report shows one title's rows.
    std::vector<std::string> log_in_order() {
        std::vector<std::string> out;
        for (const auto& r : c->query("SELECT OBSERVACAO FROM VESKA_FIN.LOG_REMESSA_PAGFOR ORDER BY ROWID"))
            out.push_back(r[0].AsString());
        return out;
    }
    // The log's rows, each its title's and its text, in the order they were written (the table
    // has no key; rows are read as stored, which is the order of their inserts).
    std::vector<std::string> log_as_written() {
        std::vector<std::string> out;
        for (const auto& r : c->query("SELECT SEQUENCIAL_TITULO_PAGAR, OBSERVACAO FROM VESKA_FIN.LOG_REMESSA_PAGFOR"))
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

// Modality columns beyond those the title builder takes.
using Colunas = std::vector<std::pair<std::string, Variant>>;

// A payment batch of an account at one bank on the send screen, with payees at that bank and at
// a second one (Bradesco, 237, unless the bank is Bradesco itself), and the bank's generator run
// on it as its export runs it.
class BancoRemessa : public RemitFrame {
protected:
    using Gerador = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);
    // The first file generated on the fixture's computer date.
    static constexpr const char* kGerado = "PG151200.REM";

    BancoRemessa(fixtures::Bank banco, Gerador gerador,
                 fixtures::Bank outro = {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"})
        : banco_(std::move(banco)), outro_(std::move(outro)), gerador_(gerador) {}

    void SetUp() override {
        RemitFrame::SetUp();
        fixtures::add_bank(*c, banco_);
        fixtures::add_bank(*c, outro_);
        conta_banco = fixtures::add_account(*c, {.codigo_banco = banco_.codigo_banco, .diretorio_remessa = pasta()});
    }

    int64_t novo_lote(int remessa_pix = 0) {
        return fixtures::add_batch(*c, {.conta = conta_banco, .data_pagamento = kPagamento, .remessa_pix = remessa_pix});
    }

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

    // Runs the bank's generator as its export does; false on the silent abort. The companion's
    // counts stay readable in `senha` until the next run.
    bool gera_banco(int64_t lote) {
        screen_.reset();  // a screen keeps "Data_Base" while it lives: one at a time
        screen_ = std::make_unique<host::SendScreen>(*c, lote);
        bool escrito = true;
        try {
            gerador_(&screen_->screen_ref, &screen_->companion());
        } catch (const EAbort&) {
            escrito = false;
        }
        gerado = senha().ValorTotalGerado;
        return escrito;
    }
    TF_Enviar_Pagamento_Banco_Senha& senha() { return screen_->companion(); }

    // An item the layout refuses, and the rows of the rejection log its title then has, in the
    // order they are written.
    struct Recusa {
        const char* what;
        fixtures::Title titulo;
        Colunas colunas;
        std::vector<std::string> log;
    };
    // Each case runs in a batch of its own, beside `item_bom` when given (a sound item, which does
    // not save the batch): the rejection report is shown and the run ends, the log holds the
    // case's rows and no other (those of the case before are gone), no file is written and the
    // batch waits as it did.
    void espera_recusas(std::span<const Recusa> casos, const std::optional<fixtures::Title>& item_bom = {}) {
        for (const Recusa& k : casos) {
            SCOPED_TRACE(k.what);
            const int64_t lote = novo_lote();
            const int64_t titulo = add(lote, k.titulo, k.colunas).titulo.sequencial_titulo_pagar;
            if (item_bom) add(lote, *item_bom);
            person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
            EXPECT_FALSE(gera_banco(lote));
            std::vector<std::string> esperado;
            for (const std::string& m : k.log) esperado.push_back(std::to_string(titulo) + " " + m);
            EXPECT_EQ(log_as_written(), esperado);
            EXPECT_TRUE(files().empty());
            EXPECT_EQ(batch_state(lote), "A - 0");
            person.verify();
        }
    }

    std::vector<Line> linhas(const std::string& nome = kGerado) const { return read_lines(pasta() + nome); }

    int64_t conta_banco = 0;
    double gerado = 0;  // ValorTotalGerado of the last run

private:
    fixtures::Bank banco_, outro_;
    Gerador gerador_;
    std::unique_ptr<host::SendScreen> screen_;
};

// One batch of a written CNAB 240 file: its header, details and trailer, pointing into the lines.
struct Lote {
    const Line* header = nullptr;
    std::vector<const Line*> detalhes;
    const Line* trailer = nullptr;
    // The details' segment letters in the file's order.
    std::string segmentos() const {
        std::string s;
        for (const Line* d : detalhes) s += d->bytes.substr(13, 1);
        return s;
    }
};

// The batches in the file's order.
std::vector<Lote> lotes_do_arquivo(std::vector<Line>&&) = delete;  // they point into the lines
inline std::vector<Lote> lotes_do_arquivo(const std::vector<Line>& lines) {
    std::vector<Lote> out;
    for (const Line& l : lines) {
        const char tipo = l.bytes.size() > 7 ? l.bytes[7] : ' ';
        if (tipo == '1') out.push_back({&l, {}, nullptr});
        if (tipo == '3' && !out.empty()) out.back().detalhes.push_back(&l);
        if (tipo == '5' && !out.empty()) out.back().trailer = &l;
    }
    return out;
}

// The batches of the file by their kind (batch header 12-13).
std::map<std::string, Lote> por_modalidade(std::vector<Line>&&) = delete;
inline std::map<std::string, Lote> por_modalidade(const std::vector<Line>& lines) {
    std::map<std::string, Lote> out;
    for (const Lote& l : lotes_do_arquivo(lines)) out[l.header->bytes.substr(11, 2)] = l;
    return out;
}

}  // namespace remit_frame_test
