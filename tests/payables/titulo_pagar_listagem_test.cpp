// The list's listing: the titles on the list with their amounts and totals, the state boxes,
// the company, the user and the print date, shown in the preview.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "forms/U_Preview.h"
#include "payables_fixture.h"
#include "platform/core/SysUtils.h"
#include "platform/report/TextRender.h"

namespace {

class TituloPagarListagem : public PayablesTest {
protected:
    TituloPagarListagem() {
        titulo({.numero_titulo = "L1", .valor = 1500.25, .data_vencimento = kHoje + 10});
        titulo({.numero_titulo = "L2", .valor = 250, .data_vencimento = kHoje - 5});
        titulo({.numero_titulo = "L3", .valor = 800, .data_vencimento = kHoje - 2, .data_baixa = kHoje - 3,
                .valor_pago = 800});
        abre_lista();
    }

    // Prints from the toolbar; the preview's first page as text, and whether it had pages.
    std::string imprime() {
        std::string texto;
        script_.expect_modal("F_Preview", [&](TForm& form) {
            auto& p = static_cast<TF_Preview&>(form);
            EXPECT_EQ(p.L_Status->Caption, "Página 1 de 1");
            texto = report::page_text(lista->ppRelatorio->Pages().page(1));
            form.Close();
        });
        ui::click(*lista->B_Print);
        return texto;
    }

    static bool contem(const std::string& texto, const std::string& parte) {
        return texto.find(parte) != std::string::npos;
    }

    // A 3 x 2 bitmap file, as a company's logo is stored.
    static std::string logotipo() {
        std::string b = "BM";
        auto le = [&b](uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        le(50, 4);  // file size
        le(0, 4);
        le(26, 4);  // pixel offset
        le(12, 4);  // core header
        le(3, 2);
        le(2, 2);
        le(1, 2);
        le(24, 2);
        b += std::string(24, '\x40');  // two rows of three pixels, padded to four bytes
        return b;
    }

    // The images of the listing's first page, as "width x height".
    std::vector<std::string> imagens() {
        std::vector<std::string> out;
        for (const auto& item : lista->ppRelatorio->Pages().page(1).items)
            if (const auto* i = std::get_if<report::ImageItem>(&item))
                out.push_back(std::to_string(i->pixel_width) + "x" + std::to_string(i->pixel_height));
        return out;
    }
};

TEST_F(TituloPagarListagem, ListsTheTitlesOfTheListWithTheirTotals) {
    lista->CheckBox2->SetChecked(true);  // not yet due, or settled
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("L1"));
    const int linha = lista->Q_TituloPagar->RecNo();

    const std::string texto = imprime();
    EXPECT_EQ(lista->Q_TituloPagar->RecNo(), linha);  // the list stays on its row
    SCOPED_TRACE(texto);
    EXPECT_TRUE(contem(texto, "Listagem de Títulos a Pagar"));
    EXPECT_TRUE(contem(texto, "Empresa: <Todas>"));
    EXPECT_TRUE(contem(texto, "Vr. Original"));
    for (const char* numero : {"L1", "L3"}) EXPECT_TRUE(contem(texto, numero)) << numero;
    EXPECT_FALSE(contem(texto, "L2"));  // overdue: not on the list
    EXPECT_TRUE(contem(texto, "1.500,25"));
    EXPECT_TRUE(contem(texto, "29/12/2025"));  // L1's due date
    // The four totals, in their columns' order, are the sums of the listed rows.
    std::string totais;
    for (const char* campo : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO", "VALOR_PAGO"}) {
        double soma = 0;
        TQuery* q = lista->Q_TituloPagar;
        for (q->First(); !q->Eof(); q->Next()) soma += q->FieldByName(campo)->AsFloat();
        totais += (totais.empty() ? "" : " ") + FormatFloat("##,##0.00", soma);
    }
    EXPECT_TRUE(contem(totais, "2.300,25")) << totais;  // original: 1.500,25 + 800,00
    EXPECT_TRUE(contem(totais, "800,00")) << totais;    // paid
    std::string total;
    for (const std::string& l : report::page_lines(lista->ppRelatorio->Pages().page(1)))
        if (contem(l, "Total")) total = l;
    EXPECT_TRUE(contem(total, "Total")) << "no total line";
    // The four totals, in their columns' order.
    size_t desde = 0;
    std::istringstream somas(totais);
    for (std::string soma; somas >> soma;) {
        const size_t at = total.find(soma, desde);
        EXPECT_NE(at, std::string::npos) << soma << " in " << total;
        if (at != std::string::npos) desde = at + soma.size();
    }
    EXPECT_TRUE(contem(texto, "Emissão: 12/19/2025 9:36:00"));
    EXPECT_TRUE(contem(texto, "Página 1 de 1"));
    EXPECT_TRUE(contem(texto, "Usuário: VESKA"));
}

TEST_F(TituloPagarListagem, TheBoxesCopyTheListsStatesAndOnlyTheButtonPrints) {
    struct Caso {
        bool a, l, v;
    };
    for (const Caso& c : {Caso{true, false, false}, Caso{false, true, true}}) {
        lista->CheckBox1->SetChecked(c.a);
        lista->CheckBox2->SetChecked(c.l);
        lista->CheckBox3->SetChecked(c.v);
        imprime();
        EXPECT_EQ(lista->myCheckBox1->Checked, c.a);
        EXPECT_EQ(lista->myCheckBox2->Checked, c.l);
        EXPECT_EQ(lista->myCheckBox3->Checked, c.v);
        EXPECT_FALSE(lista->myCheckBox4->Checked);
    }
    lista->B_PrintClick(nullptr);  // another sender: no preview (the script expects none)
}

TEST_F(TituloPagarListagem, TheHeaderShowsTheSessionCompanysLogoLoadedOnce) {
    connection->execute("UPDATE VESKA_FIS.EMPRESA SET LOGOTIPO = :1 WHERE CODIGO_EMPRESA = 1", {logotipo()});
    imprime();
    EXPECT_EQ(imagens(), std::vector<std::string>{"3x2"});
    EXPECT_EQ(lista->ppImage1->Tag, 1);
    // Once loaded, the logo stays for the list's life: a changed logo is not read again.
    connection->execute("UPDATE VESKA_FIS.EMPRESA SET LOGOTIPO = NULL WHERE CODIGO_EMPRESA = 1");
    imprime();
    EXPECT_EQ(imagens(), std::vector<std::string>{"3x2"});
}

TEST_F(TituloPagarListagem, AnUnreadableLogoLeavesTheHeaderWithoutAnImage) {
    connection->execute("UPDATE VESKA_FIS.EMPRESA SET LOGOTIPO = :1 WHERE CODIGO_EMPRESA = 1",
                        {std::string("not a picture")});
    const std::string texto = imprime();
    EXPECT_TRUE(imagens().empty());
    EXPECT_TRUE(contem(texto, "Listagem de Títulos a Pagar"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(TituloPagarListagem, APreviewThatFailsLeavesTheListOnItsRow) {
    lista->CheckBox2->SetChecked(true);
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("L3"));
    const int linha = lista->Q_TituloPagar->RecNo();
    script_.expect_modal("F_Preview", [&](TForm&) { throw Exception("Impressora indisponível"); });
    ui::click(*lista->B_Print);
    EXPECT_EQ(lista->Q_TituloPagar->RecNo(), linha);
    EXPECT_EQ(errors, std::vector<std::string>{"Impressora indisponível"});
}

}  // namespace

#include <cstdio>
#include <filesystem>
#include <regex>

#include "platform/report/PdfRender.h"

namespace {

// The printed heads as the PDF draws them: no head runs into its neighbour, and the title keeps
// the room its letters take.
TEST_F(TituloPagarListagem, TheHeadsStandApartAndTheTitleIsWhole) {
    report::Document documento;
    script_.expect_modal("F_Preview", [&](TForm& form) {
        documento.pages.push_back(lista->ppRelatorio->Pages().page(1));
        form.Close();
    });
    ui::click(*lista->B_Print);
    ASSERT_EQ(documento.page_count(), 1);
    const std::string pdf = (std::filesystem::temp_directory_path() /
                             ("listagem-" + std::to_string(::getpid()) + ".pdf")).string();
    report::write_pdf(documento, pdf);
    std::string saida;
    if (FILE* pipe = popen(("pdftotext -bbox '" + pdf + "' - 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) saida.append(buffer, n);
        pclose(pipe);
    }
    std::filesystem::remove(pdf);
    struct Palavra {
        double x0, y0, x1, y1;
        std::string texto;
    };
    std::vector<Palavra> palavras;
    const std::regex palavra(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (std::sregex_iterator i(saida.begin(), saida.end(), palavra), fim; i != fim; ++i)
        palavras.push_back({std::stod((*i)[1]), std::stod((*i)[2]), std::stod((*i)[3]), std::stod((*i)[4]), (*i)[5]});
    // The heads' line: the words at the height of "Atualizado", left to right.
    const auto atualizado = std::find_if(palavras.begin(), palavras.end(), [](const Palavra& p) { return p.texto == "Atualizado"; });
    ASSERT_NE(atualizado, palavras.end()) << saida;
    std::vector<Palavra> cabecalho;
    for (const Palavra& p : palavras)
        if (std::abs(p.y0 - atualizado->y0) < 1) cabecalho.push_back(p);
    std::sort(cabecalho.begin(), cabecalho.end(), [](const Palavra& a, const Palavra& b) { return a.x0 < b.x0; });
    ASSERT_GE(cabecalho.size(), 14u) << saida;
    for (size_t i = 1; i < cabecalho.size(); ++i)
        EXPECT_LT(cabecalho[i - 1].x1, cabecalho[i].x0) << cabecalho[i - 1].texto << " runs into " << cabecalho[i].texto;
    std::string linha;
    for (const Palavra& p : cabecalho) linha += p.texto + " ";
    EXPECT_EQ(linha, "Emp. Chave Esp. Número Favorecido Emissão Vencimento Vr. Original Vr. Aberto Vr. Atualizado Vr.Pago ");
    // The title's box holds its 12 points.
    bool titulo = false;
    for (const auto& item : documento.pages[0].items) {
        const auto* t = std::get_if<report::TextItem>(&item);
        if (t && t->text == "Listagem de Títulos a Pagar") {
            titulo = true;
            EXPECT_GE(t->box.height * 72 / 25.4, t->font.size * 1.1);
        }
    }
    EXPECT_TRUE(titulo);
}

}  // namespace
