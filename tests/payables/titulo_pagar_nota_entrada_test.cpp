// The title detail's invoice tab through the screen: the invoices of the title from their three
// sources with what the title paid of each, the advance against it and its purchase orders;
// "&Vencimentos" from the grid's menu and the double click; an advance's settled titles; and
// the sales-order panel shown only for a title compensated in receivable settlements.
#include <string>
#include <vector>

#include "payables/attachments/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/invoices/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables_fixture.h"
#include "platform/ui/person_choices.h"

namespace titulo_pagar_nota_entrada_test {

class NotaEntradaTest : public PayablesTest {
protected:
    NotaEntradaTest() {
        connection->execute("INSERT INTO VESKA_MAT.CATEGORIA_NOTA_ENTRADA VALUES (3, 'Matéria-prima')");
        nota(201, 1500, 3);
        nota(202, 2000, 0);
        nota(203, 700, 3);
        nota(204, 300, 3);
        nota(205, 999, 3);
        for (int ordem : {512, 498, 512})
            connection->execute("INSERT INTO VESKA_MAT.ORDEM_COMPRA_ENTREGUE VALUES (:1, 201)", {Variant(ordem)});
    }
    void nota(int chave, double total, int categoria) {
        connection->execute("INSERT INTO VESKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NUMERO_NOTA, VALOR_TOTAL,"
                            " ESPECIE, SERIE, DATA_ENTRADA, DATA_EMISSAO, CODIGO_CATEGORIA_NOTA_ENTRADA)"
                            " VALUES (:1, :2, :3, 'NF-e', '1', :4, :5, :6)",
                            {Variant(chave), Variant("N" + std::to_string(chave)), Variant(total),
                             Variant::FromDate(kHoje - 300 + chave), Variant::FromDate(kHoje - 302 + chave),
                             categoria ? Variant(categoria) : Variant::Null()});
    }
    void nomeia(int64_t titulo_chave, int nota_chave) {
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :1"
                            " WHERE SEQUENCIAL_TITULO_PAGAR = :2",
                            {Variant(nota_chave), Variant::FromInt64(titulo_chave)});
    }
    void vencimento(int nota_chave, int64_t titulo_chave, double pago) {
        connection->execute("INSERT INTO VESKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR,"
                            " VALOR, VALOR_PAGO) VALUES (:1, :2, :3, :3)",
                            {Variant(nota_chave), Variant::FromInt64(titulo_chave), Variant(pago)});
    }
    // Opens the title's detail on the invoice tab and runs `olha` there.
    void na_aba(const std::string& numero, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& olha) {
        if (!lista) abre_lista();
        ASSERT_TRUE(localiza(numero));
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
            ui::choose_tab(*d.TabSheet6);
            olha(d);
            form.Close();
        });
        ui::click(*lista->B_Altera);
    }
    // "number|category|total|paid|advance|orders" of each row of the grid, in its order.
    static std::vector<std::string> linhas(TF_Titulo_Pagar_Detalhe& d) {
        std::vector<std::string> out;
        TQuery& q = *d.Q_NotaEntrada;
        for (q.First(); !q.Eof(); q.Next()) {
            std::string l;
            for (const char* c : {"NOTA_ENTRADA", "DESC_CATEGORIA", "VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO", "ORDEM_COMPRA"})
                l += (l.empty() ? "" : "|") + q.FieldByName(c)->AsString();
            out.push_back(l);
        }
        return out;
    }
};

TEST_F(NotaEntradaTest, TheInvoicesOfTheTitleFromItsThreeSources) {
    // The title names invoice 201 and pays a due date of invoice 202, of which an advance paid 400.
    const int64_t titulo_nota = titulo({.numero_titulo = "NF-1", .valor = 600, .origem = "M"});
    nomeia(titulo_nota, 201);
    vencimento(202, titulo_nota, 600);
    const int64_t adiantamento = titulo({.numero_titulo = "AD-9", .valor = 400, .origem = "A"});
    vencimento(202, adiantamento, 400);
    // A title that pays settlement 9 (two invoices, 500 advanced) lists the settlement's invoices
    // only, not the invoice it names.
    const int64_t titulo_acerto = titulo({.numero_titulo = "NF-2", .valor = 500, .origem = "M"});
    nomeia(titulo_acerto, 205);
    connection->execute("INSERT INTO VESKA_PEC.ACERTO (ID_ACERTO, VALOR_ADIANTAMENTO, ID_ORDEM_COMPRA_GADO, DATA_ACERTO)"
                        " VALUES (9, 500, 88, :1)",
                        {Variant::FromDate(kHoje - 4)});
    for (int n : {203, 204}) connection->execute("INSERT INTO VESKA_PEC.ACERTO_NOTA_FISCAL VALUES (9, :1)", {Variant(n)});
    connection->execute("INSERT INTO VESKA_PEC.ACERTO_FORMA_PAGAMENTO VALUES (9, :1)", {Variant::FromInt64(titulo_acerto)});

    na_aba("NF-1", [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(linhas(d), (std::vector<std::string>{"N201|3 - Matéria-prima|1.500,00|1.500,00|0,00|498, 512",
                                                       "N202||2.000,00|600,00|400,00|"}));
        ASSERT_EQ(d.DBGrid5->Columns.Count(), 10);
        EXPECT_EQ(d.DBGrid5->Columns[8]->Title.Caption, "Valor Adiantamento");
        EXPECT_TRUE(d.B_AnexosNotaEntrada->Enabled());
        EXPECT_FALSE(d.gbTipoBaixa->Visible());
    });
    // The settlement's advance stands once beside each invoice, not once per invoice it has.
    na_aba("NF-2", [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(linhas(d), (std::vector<std::string>{"N203|3 - Matéria-prima|700,00|700,00|500,00|88 - 15/12/2025",
                                                       "N204|3 - Matéria-prima|300,00|300,00|500,00|88 - 15/12/2025"}));
    });
    // A title without invoices: an empty grid, nothing to attach.
    titulo({.numero_titulo = "NF-3"});
    abre_lista();
    na_aba("NF-3", [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.Q_NotaEntrada->IsEmpty());
        EXPECT_FALSE(d.B_AnexosNotaEntrada->Enabled());
    });
}

TEST_F(NotaEntradaTest, TheGridsMenuShowsTheDueDatesAndADoubleClickOpensTheTitlesAttachment) {
    const int64_t chave = titulo({.numero_titulo = "NF-1", .valor = 600, .origem = "M"});
    vencimento(202, chave, 600);
    nomeia(chave, 201);
    connection->execute("INSERT INTO VESKA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR,"
                        " DESCRICAO, NOME_ARQUIVO) VALUES (1, :1, 'Contrato assinado', 'contrato.pdf')",
                        {Variant::FromInt64(chave)});
    na_aba("NF-1", [&](TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_NE(d.DBGrid5->PopupMenu, nullptr);
        TMenuItem* vencimentos = d.DBGrid5->PopupMenu->Items().Items(0);
        EXPECT_EQ(vencimentos->Caption, "&Vencimentos");
        // The due dates of the invoice the grid's row names: the second row, invoice 202.
        d.Q_NotaEntrada->Last();
        int mostrada = 0;
        script_.expect_modal("F_Titulo_Pagar_Vencimentos_Notas_Entrada", [&](TForm& f) {
            mostrada = static_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada&>(f).pb_Sequencial_Nota_Entrada;
            f.Close();
        });
        vencimentos->Click();
        EXPECT_EQ(mostrada, 202);
        // A double click on the grid opens the title's current attachment in its editor.
        std::string descricao;
        script_.expect_modal("F_Titulo_Pagar_Detalhe_Anexos", [&](TForm& f) {
            descricao = static_cast<TF_Titulo_Pagar_Detalhe_Anexos&>(f).edtDescricao->Text();
            f.Close();
        });
        d.DBGrid5->OnDblClick(d.DBGrid5);
        EXPECT_EQ(descricao, "Contrato assinado");
    });
}

TEST_F(NotaEntradaTest, AnAdvanceListsTheTitlesItSettled) {
    const int64_t adiantamento = titulo({.numero_titulo = "AD-1", .valor = 900, .origem = "A"});
    const int64_t pago = titulo({.numero_titulo = "NF-8", .valor = 250, .data_baixa = kHoje - 2});
    connection->execute("INSERT INTO VESKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO VALUES (:1, :2, 250)",
                        {Variant::FromInt64(pago), Variant::FromInt64(adiantamento)});
    na_aba("AD-1", [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.TabSheet6->Caption, "Compensação");
        EXPECT_TRUE(d.gbTipoBaixa->Visible());
        TQuery& q = *d.Q_TipoBaixa;
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("NUMERO_TITULO")->AsString(), "NF-8");
        EXPECT_EQ(q.FieldByName("VALOR_PAGO")->AsString(), "250,00");
        EXPECT_EQ(q.FieldByName("DATA_BAIXA")->AsString(), "17/12/2025");
        ASSERT_EQ(d.DBGrid8->Columns.Count(), 5);
        EXPECT_EQ(d.DBGrid8->DataSource->DataSet(), &q);
    });
}

// The sales-order panel of the tab "Documento" shows only for a title that a compensation
// (settlement type 'CD') of a receivable settlement of its supplier, as a customer, paid.
TEST_F(NotaEntradaTest, TheSalesOrderPanelShowsOnlyForACompensatedTitle) {
    const int64_t compensado = titulo({.numero_titulo = "NF-C"});
    const int64_t de_outro_tipo = titulo({.numero_titulo = "NF-B"});
    titulo({.numero_titulo = "NF-N"});
    connection->execute("INSERT INTO VESKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (:1, 'Cliente')",
                        {Variant::FromInt64(fornecedor)});
    connection->execute("INSERT INTO VESKA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, TIPO)"
                        " VALUES (2, 'Compensação', 1, 'CD'), (3, 'Boleto', 1, 'B')");
    // Transactions 1 and 3 pay the titles; 2 and 4 are the receivable settlements they compensate.
    auto transacao = [&](int pagar, int receber, int64_t chave, int tipo) {
        connection->execute("INSERT INTO VESKA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO) VALUES (:1), (:2)",
                            {Variant(pagar), Variant(receber)});
        connection->execute("INSERT INTO VESKA_FIN.TRANSACAO_TITULO_PAGAR VALUES (:1, :2, 100)",
                            {Variant(pagar), Variant::FromInt64(chave)});
        connection->execute("INSERT INTO VESKA_FIN.TRANSACAO_TIPO_BAIXA VALUES (:1, :2, 1, 100)",
                            {Variant(pagar), Variant(tipo)});
        connection->execute("INSERT INTO VESKA_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA, ID_TRANSACAO_LIQUIDACAO,"
                            " CODIGO_CLIENTE, VALOR_LIQUIDO) VALUES (:1, :1, :2, 100)",
                            {Variant(receber), Variant::FromInt64(fornecedor)});
        connection->execute("INSERT INTO VESKA_FIN.TRANSACAO_RECEBER_PAGAR VALUES (:1, :2)",
                            {Variant(receber), Variant(pagar)});
    };
    transacao(1, 2, compensado, 2);
    transacao(3, 4, de_outro_tipo, 3);
    const struct {
        const char* numero;
        bool painel;
    } casos[] = {{"NF-C", true}, {"NF-B", false}, {"NF-N", false}, {"NF-C", true}};
    for (const auto& caso : casos) {
        na_aba(caso.numero, [&](TF_Titulo_Pagar_Detalhe& d) {
            EXPECT_EQ(d.pnlOrdemVenda->Visible(), caso.painel) << caso.numero;
            EXPECT_EQ(d.edtOrdemExp->Parent(), d.pnlOrdemVenda);
        });
    }
}

}  // namespace titulo_pagar_nota_entrada_test
