// The title detail's payment history through the screen: a partial payment, a full payment
// and a reversal in the grid (the reversing movement red), the summary that adds up, the
// printed history and its PDF; the approval history's grid.
#include <cstdio>
#include <filesystem>
#include <regex>

#include "forms/U_Preview.h"
#include "payables_fixture.h"
#include "platform/report/TextRender.h"
#include "tests/fixtures/drawn_amounts.h"
#include "tests/report/report_fixture.h"

namespace {

// The PDF's text as pdftotext lays it out: a caption and its value stand on one line.
std::string pdf_text(const std::string& path) {
    std::string out;
    if (FILE* pipe = popen(("pdftotext -layout '" + path + "' - 2>&1").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

class HistoricoTest : public PayablesTest {
protected:
    HistoricoTest() {
        connection->execute("INSERT INTO VESKA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, TIPO)"
                            " VALUES (1, 'Pagamento', 1, 'B')");
        connection->execute("INSERT INTO VESKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_ESPECIE_MOVIMENTO,"
                            " DOCUMENTO, SITUACAO, DATA, USUARIO_CRIACAO, DATA_CRIACAO) VALUES"
                            " (71, 'CH', '000123', 'A', :1, 'CAIXA', :1), (72, 'EST', '000124', 'A', :2, 'CAIXA', :2),"
                            " (73, 'DEB', '000125', 'C', :3, 'CAIXA', :3)",
                            {Variant::FromDate(kHoje - 9), Variant::FromDate(kHoje - 8), Variant::FromDate(kHoje - 5)});
        titulo_pago = titulo({.numero_titulo = "NF-77", .valor = 1000});
        pagamento(titulo_pago, 1, 73, kHoje - 5, 300, "parcial");
        pagamento(titulo_pago, 2, 0, kHoje - 1, 700, "");
        // A payment of 200 reversed: the movement 71 reversed by the movement 72.
        connection->execute("INSERT INTO VESKA_FIN.ESTORNO_PAGAMENTO VALUES (5, 71, 72, :1, 'GERENTE', :1)",
                            {Variant::FromDate(kHoje - 8)});
        connection->execute("INSERT INTO VESKA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
                            " CODIGO_TIPO_BAIXA, MOEDA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (5, :1, 1, 1, 200, 200)",
                            {Variant::FromInt64(titulo_pago)});
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = :1 WHERE SEQUENCIAL_TITULO_PAGAR = :2",
                            {Variant::FromDate(kHoje - 1), Variant::FromInt64(titulo_pago)});
        titulo({.numero_titulo = "NF-78", .valor = 90});
        abre_lista();
        CheckBox2Marcado();
    }
    void CheckBox2Marcado() {
        ui::click(*lista->CheckBox2);  // "Liquidados"
        ui::click(*lista->B_Pesquisa);
    }
    void pagamento(int64_t t, int id, int movimento, TDateTime dia, double valor, const std::string& obs) {
        connection->execute(
            "INSERT INTO VESKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, DATA_PAGAMENTO,"
            " VALOR_BRUTO, VALOR_LIQUIDO, ESTORNO, SEQUENCIAL_MOVIMENTO_BANCARIO, MOEDA_PAGAMENTO, CODIGO_TIPO_BAIXA,"
            " OBSERVACAO, USUARIO, DATA_CRIACAO) VALUES (:1, :2, :3, :4, :4, 0, :5, 1, 1, :6, 'CAIXA', :3)",
            {Variant(id), Variant::FromInt64(t), Variant::FromDate(dia), Variant(valor),
             movimento ? Variant(movimento) : Variant::Null(), obs.empty() ? Variant::Null() : Variant(obs)});
    }
    // Opens the title's detail on the history tab and runs `olha` there.
    void no_historico(const std::string& numero, std::function<void(TF_Titulo_Pagar_Detalhe&)> olha) {
        ASSERT_TRUE(localiza(numero));
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
            d.PageControl1->SetActivePage(d.TabSheet3);
            olha(d);
            form.Close();
        });
        ui::click(*lista->B_Altera);
    }
    int64_t titulo_pago = 0;
};

TEST_F(HistoricoTest, PaymentsAndAReversalWithTheSummaryThatAddsUp) {
    no_historico("NF-77", [&](TF_Titulo_Pagar_Detalhe& d) {
        TQuery& q = *d.Q_Baixa;
        std::vector<std::string> linhas;
        for (q.First(); !q.Eof(); q.Next())
            linhas.push_back(q.FieldByName("DATA")->AsString() + " " + q.FieldByName("CONCILIADO")->AsString() + "|" +
                             q.FieldByName("VALOR_LIQUIDO")->AsString() + "|" + q.FieldByName("ESTORNO")->AsString() +
                             "|" + q.FieldByName("DOCUMENTO")->AsString() + "|" + q.FieldByName("CODIGO_BANCO")->AsString() +
                             "|" + q.FieldByName("USUARIO")->AsString());
        EXPECT_EQ(linhas, (std::vector<std::string>{"10/12/2025 |200,00|0|(CH) 000123|0|CAIXA",
                                                    "11/12/2025 |-200,00|1|(EST) 000124|0|GERENTE",
                                                    "14/12/2025 *|300,00|0|(DEB) 000125|0|CAIXA",
                                                    "18/12/2025 |700,00|0|(0) 0|0|CAIXA"}));
        ASSERT_EQ(d.DBGrid1->Columns.Count(), 18);
        EXPECT_EQ(d.DBGrid1->Columns[17]->Title.Caption, "Origem");
        // The reversing movement is drawn red, the others black.
        d.DBGrid1->Paint();
        auto cor = [&](int recno) {
            const TRect r = d.DBGrid1->CellRect(1, recno);
            const TCanvas::Cell* cell = d.DBGrid1->Canvas()->CellAt({r.Left + 1, r.Top + 1});
            return cell ? cell->Font.Color : clWhite;
        };
        EXPECT_EQ(cor(1), clBlack);
        EXPECT_EQ(cor(2), clRed);
        EXPECT_EQ(cor(3), clBlack);
        // Original 1.000,00, paid 1.000,00 (the reversal nets to nothing), nothing open.
        EXPECT_EQ(d.DBTextOriginal->Text(), "1.000,00");
        EXPECT_EQ(d.DBTextOriginal->Field()->DataType(), ftFloat);
        EXPECT_EQ(d.DBTextNacional->Text(), "1.000,00");
        EXPECT_EQ(d.DBText11->Text(), "0,00");
        EXPECT_EQ(q.FieldByName("VALOR_LIQUIDADO")->AsFloat(), 1000);

        // The printed history, saved as a PDF from the preview.
        report_test::TempFolder pasta;
        const std::string arquivo = pasta.path() + "/historico.pdf";
        std::string texto;
        script_.expect_modal("F_Preview", [&](TForm& form) {
            auto& p = static_cast<TF_Preview&>(form);
            texto = report::page_text(p.ppViewer1->Pages().page(1));
            script_.expect_file_dialog(arquivo);
            ui::click(*p.B_Arquivo);
            ui::click(*p.B_Sair);
        });
        ASSERT_TRUE(d.b_imprimir->Enabled());
        ui::click(*d.b_imprimir);
        for (const char* parte : {"Histórico Pagamento", "NF-77", "(EST) 000124", "-200,00", "GERENTE", "Em Aberto",
                                  "Página 1 de 1"})
            EXPECT_NE(texto.find(parte), std::string::npos) << parte << "\n" << texto;
        EXPECT_TRUE(std::filesystem::exists(arquivo));
        // Nothing open: the tab cleared the title's quotation, which is not kept.
        script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
    });
}

// The printed summary's amounts, as the PDF's text reads them: "Em Aberto" with its value.
TEST_F(HistoricoTest, ThePrintedSummaryCarriesTheOpenValueOfAnOpenAndOfASettledTitle) {
    const int64_t aberto = titulo({.numero_titulo = "NF-79", .valor = 800});
    pagamento(aberto, 3, 0, kHoje - 2, 300, "");
    ui::click(*lista->B_Pesquisa);
    struct Caso {
        const char* numero;
        const char* em_aberto;
    };
    for (const Caso& c : {Caso{"NF-79", "500,00"}, Caso{"NF-77", "0,00"}}) {
        SCOPED_TRACE(c.numero);
        no_historico(c.numero, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.DBText11->Text(), c.em_aberto);
            report_test::TempFolder pasta;
            const std::string arquivo = pasta.path() + "/historico.pdf";
            script_.expect_modal("F_Preview", [&](TForm& form) {
                auto& p = static_cast<TF_Preview&>(form);
                script_.expect_file_dialog(arquivo);
                ui::click(*p.B_Arquivo);
                ui::click(*p.B_Sair);
            });
            ui::click(*d.b_imprimir);
            const std::string texto = pdf_text(arquivo);
            EXPECT_TRUE(std::regex_search(texto, std::regex(std::string("Em Aberto +") + c.em_aberto + "\\n")))
                << texto;
            if (std::string(c.numero) == "NF-77") script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
        });
    }
}

// A title of the largest amount, paid in one payment: the printed history draws every amount
// of its header, its row and its totals whole.
TEST_F(HistoricoTest, ThePrintedHistoryDrawsTheLargestAmountWhole) {
    const int64_t maior = titulo({.numero_titulo = "NF-MAX", .valor = 99999999999.99});
    pagamento(maior, 4, 0, kHoje - 1, 99999999999.99, "");
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = :1 WHERE SEQUENCIAL_TITULO_PAGAR = :2",
                        {Variant::FromDate(kHoje - 1), Variant::FromInt64(maior)});
    ui::click(*lista->B_Pesquisa);
    no_historico("NF-MAX", [&](TF_Titulo_Pagar_Detalhe& d) {
        script_.expect_modal("F_Preview", [&](TForm& form) {
            const report::Document& paginas = static_cast<TF_Preview&>(form).ppViewer1->Pages();
            EXPECT_NE(report::page_text(paginas.page(1)).find("99.999.999.999,99"), std::string::npos)
                << report::page_text(paginas.page(1));
            EXPECT_EQ(fixtures::amounts_drawn_cut(paginas), std::vector<std::string>{});
            EXPECT_GE(fixtures::amounts_drawn(paginas), 4);
            form.Close();
        });
        ui::click(*d.b_imprimir);
        script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
    });
}

TEST_F(HistoricoTest, ATitleWithoutPaymentsHasNothingToPrint) {
    no_historico("NF-78", [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.Q_Baixa->IsEmpty());
        EXPECT_FALSE(d.b_imprimir->Enabled());
        // "Em Aberto" shows the title's updated value while nothing was paid.
        EXPECT_EQ(d.DBText11->DataField, "VALOR_ATUALIZADO");
        // The menu item prints only through an enabled button.
        d.MenuItem6->Click();
        // Shown after the payments without modality emptied the history.
        d.b_imprimir->SetEnabled(true);
        script_.expect_dialog("Não há Dados para Imprimir! ", mtInformation, mrOk);
        ui::click(*d.b_imprimir);
    });
}

// The title's open value is the same on every row of its payments: a title with a few hundred
// of them opens on its history and its modality tab with the statements of a title of one
// payment, not one more (and each reading every payment) per payment.
TEST_F(HistoricoTest, ATitleOfManyPaymentsOpensWithTheStatementsOfATitleOfOne) {
    const int64_t muitos = titulo({.numero_titulo = "NF-80", .valor = 100000});
    const int64_t um = titulo({.numero_titulo = "NF-81", .valor = 100000});
    connection->start_transaction();
    for (int k = 0; k < 300; ++k) fixtures::add_title_payment(*connection, muitos, 10, kHoje - 1);
    fixtures::add_title_payment(*connection, um, 10, kHoje - 1);
    connection->commit();
    ui::click(*lista->B_Pesquisa);
    const auto statements = [&](const std::string& numero) {
        connection->clear_trace();
        no_historico(numero, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.Q_Baixa->RecordCount(), numero == "NF-80" ? 300 : 1);
            EXPECT_DOUBLE_EQ(d.Q_Baixa->FieldByName("VALOR_ABERTO")->AsFloat(), numero == "NF-80" ? 97000 : 99990);
            d.PageControl1->SetActivePage(d.TabSheet4);
        });
        return connection->trace().size();
    };
    const size_t of_one = statements("NF-81");
    EXPECT_LE(statements("NF-80"), of_one + 10);
}

TEST_F(HistoricoTest, TheApprovalTabListsTheStoredRows) {
    fixtures::add_approval(*connection, titulo_pago, "V", "CHEFE");
    fixtures::add_approval(*connection, titulo_pago, "A", "DIRETOR");
    no_historico("NF-77", [&](TF_Titulo_Pagar_Detalhe& d) {
        d.PageControl1->SetActivePage(d.tbsHistoricoAprovacao);
        ASSERT_EQ(d.DBGridAprovacao->Columns.Count(), 3);
        TQuery& q = *d.Q_HistoricoAprovacao;
        std::vector<std::string> linhas;
        for (q.First(); !q.Eof(); q.Next())
            linhas.push_back(q.FieldByName("TIPO")->AsString() + " " + q.FieldByName("USUARIO")->AsString());
        EXPECT_EQ(linhas, (std::vector<std::string>{"Criação VESKA", "Visto CHEFE", "Aprovação DIRETOR"}));
    });
}

}  // namespace
