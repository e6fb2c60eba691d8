// The rejection report of a refused batch: each log row with its title's number and its
// supplier's name; the rows of a transfer and of a title no longer found are listed too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/SendScreen.h"
#include "host/StoredPackages.h"
#include "platform/ui/ScriptedInteraction.h"
#include "remittance/U_Relatorio_Log_Remessa_Pagfor.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"

namespace rejection_report_test {

namespace {

// Runs the rejection report over log rows written straight into the table and checks the text of
// the page it previews. SetUp stores a bank, company, account, supplier and a batch without items,
// so the rows come from the log alone. A test adds titles and rows, calls `shown_lines` to run the
// report and split its page, then picks each row out with `line_with` by its reason text.
class RejectionReport : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::add_bank(*c, {.codigo_banco = 104, .nome = "Banco Cento e Quatro"});
        fixtures::add_company(*c, {});
        conta = fixtures::add_account(*c, {.codigo_banco = 104});
        fornecedor = fixtures::add_supplier(*c, {});
        lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    }
    void TearDown() override { person.verify(); }

    // The insert names no columns, so the values must keep the table's order: title, supplier
    // code, text. Give each row of a test its own text, since `line_with` finds rows by it.
    void log(int64_t titulo, int64_t codigo, const std::string& observacao) {
        c->execute("INSERT INTO VESKA_FIN.LOG_REMESSA_PAGFOR VALUES (:1, :2, :3)",
                   {Variant::FromInt64(titulo), Variant::FromInt64(codigo), Variant(observacao)});
    }
    // The lines of the report's first page, as the person sees it in the preview.
    std::vector<std::string> shown_lines() {
        std::vector<std::string> lines;
        // The expectation is set before the report runs; its callback fills `lines` by reference
        // during the call below.
        person.expect_preview([&](const ui::PreviewRequest& r) {
            const std::string page = r.page_text(1);
            for (size_t at = 0; at <= page.size();) {
                // The last line has no newline, so `find` gives npos and `min` clamps it to the
                // page's size. For "ab\ncd" the ends are 2 and 5, then `at` becomes 6 and the loop
                // stops; unclamped, npos + 1 would wrap to 0 and never end.
                const size_t end = std::min(page.find('\n', at), page.size());
                lines.push_back(page.substr(at, end - at));
                at = end + 1;
            }
        });
        host::SendScreen screen(*c, lote);
        MostraRelatorioLogRemessa(screen.screen());
        return lines;
    }
    static std::string line_with(const std::vector<std::string>& lines, const std::string& text) {
        std::string found;
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) {
                // A second match would leave it unclear which row the caller checks, so it fails
                // the test, though the search goes on.
                EXPECT_TRUE(found.empty()) << "more than one line holds " << text;
                found = l;
            }
        EXPECT_FALSE(found.empty()) << "no line holds " << text;
        return found;
    }

    // Declared first because `packages` is built from it; likewise `person` must precede `scope`.
    std::shared_ptr<db::Connection> c = host_test::schema_database();
    host::StoredPackages packages{*c};
    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
    int64_t conta = 0, fornecedor = 0, lote = 0;
};

TEST_F(RejectionReport, EachRowShowsTheTitleNumberTheSuppliersNameAndTheReason) {
    const fixtures::TitleKeys t = fixtures::add_title(*c, {.fornecedor = fornecedor, .numero_titulo = "NF-7731"});
    // Its own name shows that the removed title's row gets its supplier through the logged code.
    const int64_t outro = fixtures::add_supplier(*c, {.razao_social = "Outro Fornecedor Ltda"});
    log(t.sequencial_titulo_pagar, fornecedor, "Título já está liquidado!");
    // A transfer logs the receiving account's company in the supplier's column; here that code
    // is also a supplier's, whose name has nothing to do with the transfer.
    log(0, fornecedor, "Modalidade de pagamento inválida ou não preenchida!");
    log(987654, outro, "Finalidade não preenchida!");  // a title removed since

    const std::vector<std::string> lines = shown_lines();
    line_with(lines, "Inconsistências Arquivo Remessa Pag-For");
    const std::string header = line_with(lines, "Observação");
    for (const char* title : {"Título", "Número Título", "Fornecedor", "Razão Social"})
        EXPECT_NE(header.find(title), std::string::npos) << title << " in " << header;

    const std::string titulo = line_with(lines, "Título já está liquidado!");
    for (const std::string& part : {std::to_string(t.sequencial_titulo_pagar), std::string("NF-7731"),
                                    std::to_string(fornecedor), std::string("Fornecedor Exemplo SA")})
        EXPECT_NE(titulo.find(part), std::string::npos) << part << " in " << titulo;

    const std::string transferencia = line_with(lines, "Modalidade de pagamento inválida ou não preenchida!");
    // The first two characters after the leading blanks: "0 " means the title column holds a lone
    // zero.
    EXPECT_EQ(transferencia.substr(transferencia.find_first_not_of(' '), 2), "0 ") << transferencia;
    EXPECT_NE(transferencia.find(std::to_string(fornecedor)), std::string::npos) << transferencia;
    // Along with the removed title's row, this pins the rule: the name is left out for title 0,
    // not whenever the title isn't found.
    EXPECT_EQ(transferencia.find("Fornecedor Exemplo SA"), std::string::npos) << transferencia;

    const std::string removido = line_with(lines, "Finalidade não preenchida!");
    EXPECT_NE(removido.find("987654"), std::string::npos) << removido;
    EXPECT_NE(removido.find("Outro Fornecedor Ltda"), std::string::npos) << removido;
}

}  // namespace

}  // namespace rejection_report_test
