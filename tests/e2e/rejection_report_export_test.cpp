// A batch refused by `veska remessa cnab240`: the rejection report that the export shows names
// the refused title by its number and supplier, and lists the refused transfer as well.
#include "tests/e2e/remessa_cli_fixture.h"

namespace {

class RejectionReportExport : public e2e_test::RemessaCli {
protected:
    RejectionReportExport() : RemessaCli(104, "Banco Cento e Quatro") {}
};

TEST_F(RejectionReportExport, TheReportNamesTheTitleAndItsSupplierAndListsTheTransfer) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    const fixtures::TitleKeys t = fixtures::add_title(
        *c, {.fornecedor = fornecedor, .numero_titulo = "NF-5521", .codigo_banco_modalidade = 104,
             .modalidade_pagamento = "41"});
    fixtures::add_title_item(*c, lote, t);
    // Settled only after it joined the batch, so the title is refused as already paid while its
    // modality stays filled in.
    c->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE WHERE SEQUENCIAL_TITULO_PAGAR = :1",
               {Variant::FromInt64(t.sequencial_titulo_pagar)});
    const int64_t destino = fixtures::add_account(
        *c, {.codigo_banco = 104, .codigo_agencia = "4321", .numero_conta = "11223", .parametros = false});
    // The empty modality is what gets the transfer refused, under a message different from the
    // title's.
    fixtures::add_transfer(*c, lote, {.conta_destino = destino, .modalidade_pagamento = ""});

    std::string page;
    // The page is copied out during the preview because the checks run after the command has
    // returned.
    person.expect_preview([&](const ui::PreviewRequest& r) { page = r.page_text(1); })
        .expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    std::string out;
    run({"remessa", "cnab240", "--lote", std::to_string(lote)}, out);
    person.verify();
    EXPECT_TRUE(std::filesystem::is_empty(pasta()));

    // Gives the whole line around the first match, or an empty string without one. In
    // "ab\ncd\nef", "d" is at 4 and the newline before it at 2, so two characters from 3 give
    // "cd". On a last line with no newline, substr stops at the page's end.
    auto line_with = [&](const std::string& text) {
        const size_t at = page.find(text);
        if (at == std::string::npos) return std::string();
        const size_t from = page.rfind('\n', at);
        const size_t start = from == std::string::npos ? 0 : from + 1;
        return page.substr(start, page.find('\n', at) - start);
    };
    EXPECT_NE(page.find("Inconsistências Arquivo Remessa Pag-For"), std::string::npos) << page;
    const std::string titulo = line_with("Título já está liquidado!");
    // A missing refusal leaves titulo empty, so these searches fail too.
    for (const std::string& part : {std::to_string(t.sequencial_titulo_pagar), std::string("NF-5521"),
                                    std::string("Fornecedor Exemplo SA")})
        EXPECT_NE(titulo.find(part), std::string::npos) << part << "\n" << page;
    const std::string transferencia = line_with("Modalidade de pagamento inválida ou não preenchida!");
    // Must stop here: on an empty line find_first_not_of returns npos and substr would throw.
    ASSERT_FALSE(transferencia.empty()) << page;
    // The space after the zero makes the first field exactly 0: "  05" would fail.
    EXPECT_EQ(transferencia.substr(transferencia.find_first_not_of(' '), 2), "0 ") << page;
}

}  // namespace
