// The tab "Distribuição Financeira" as a person uses it: the title opened for change, the tab
// chosen, its rows and totals read off the screen, rows added, changed and deleted through the
// editor with its searches, and the rows that the rules refuse before they are stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "payables/costs/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables_fixture.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "tests/fixtures/modality_editor_person.h"

namespace {

using fixtures::Hands;

// Title K1 of 1.000,00 of company 1. The session user VESKA (employee 10) may change cost rows
// and use the objects 7 "Administrativo" and 8 "Comercial", not 9; commitments 1 "Despesas" and
// 2 "Viagens" are expenses carried with objects 7 and 8 (1) and 7 (2); 3 "Receita" belongs to a
// group of revenues.
class TituloPagarDistribuicao : public PayablesTest {
protected:
    TituloPagarDistribuicao() {
        F_PesquisaGlobal2 = new TF_PesquisaGlobal2(app_);
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5(app_);
        chave = titulo({.numero_titulo = "K1", .valor = 1000, .data_vencimento = kHoje + 20});
        connection->execute("UPDATE VESKA_RH.FUNCIONARIO SET CODIGO_FUNCIONARIO = 10, PERMITE_EXCLUIR_DISTRIB_FIN = 1"
                            " WHERE USERNAME = 'VESKA'");
        sql("INSERT INTO VESKA_GER.GRUPO_EMPENHO VALUES (1, 'Despesas', 'D')");
        sql("INSERT INTO VESKA_GER.GRUPO_EMPENHO VALUES (2, 'Receitas', 'R')");
        for (auto [codigo, descricao, grupo] : {std::tuple{1, "Despesas", 1}, {2, "Viagens", 1}, {3, "Receita", 2}})
            connection->execute("INSERT INTO VESKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                                " VALUES (:1, :2, :3)",
                                {Variant(codigo), Variant(descricao), Variant(grupo)});
        for (auto [codigo, descricao] : {std::pair{7, "Administrativo"}, {8, "Comercial"}, {9, "Diretoria"}})
            connection->execute("INSERT INTO VESKA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (:1, :2)",
                                {Variant(codigo), Variant(descricao)});
        sql("INSERT INTO VESKA_GER.OBJETO_CUSTO_FUNCIONARIO VALUES (7, 10)");
        sql("INSERT INTO VESKA_GER.OBJETO_CUSTO_FUNCIONARIO VALUES (8, 10)");
        for (auto [empenho, objeto] : {std::pair{1, 7}, {1, 8}, {2, 7}, {3, 7}}) carrega(empenho, objeto);
        abre_lista();
        d = lista->Detalhe;
        t = lista->Q_TituloPagar;
        EXPECT_TRUE(localiza("K1"));
    }
    ~TituloPagarDistribuicao() override {
        delete F_PesquisaGlobal2;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal2 = nullptr;
        F_PesquisaGlobal5 = nullptr;
    }
    void sql(const std::string& s) { connection->execute(s); }
    void carrega(int empenho, int objeto) {
        connection->execute("INSERT INTO VESKA_GER.EMPENHO_CONTA VALUES (:1, 1, :2)", {Variant(empenho), Variant(objeto)});
    }
    void custo(int empenho, std::optional<int> objeto, double valor) {
        connection->execute(
            "INSERT INTO VESKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,"
            " CODIGO_OBJETO_CUSTO, VALOR) VALUES (VESKA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :1, :2, :3, :4)",
            {Variant::FromInt64(chave), Variant(empenho), objeto ? Variant(*objeto) : Variant::Null(), Variant(valor)});
    }
    // Stored rows: "commitment/object:value" in commitment, object order.
    std::vector<std::string> guardados() {
        std::vector<std::string> out;
        for (const auto& r : connection->query("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ID_HISTORICO"
                                               "  FROM VESKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1"
                                               " ORDER BY CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO",
                                               {Variant::FromInt64(chave)}))
            out.push_back(r.at(0).AsString() + "/" + r.at(1).AsString() + ":" + FormatFloat("0.00", r.at(2).AsFloat()) +
                          (r.at(3).IsNullOrEmpty() ? "" : " h" + r.at(3).AsString()));
        return out;
    }
    // The rows the grid shows: "value|object|commitment".
    std::vector<std::string> grade() {
        std::vector<std::string> out;
        TQuery* q = d->Q_Custo_Titulo_Pagar;
        for (int r = 1; r <= q->RecordCount(); ++r)
            q->ReadRow(r, [&] {
                out.push_back(q->FieldByName("VALOR")->AsString() + "|" + q->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString() +
                              "|" + q->FieldByName("DESCRICAO_EMPENHO")->AsString());
            });
        return out;
    }
    // Opens K1 for change on the tab; `work` plays the person; the title is left with "Sair".
    void no_detalhe(const std::function<void(Hands&)>& work) {
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& f) {
            Hands h(f);
            h.tab("TabSheet2");
            work(h);
            f.Close();
        });
        ui::click(*lista->B_Altera);
        script_.verify();
    }
    // The editor opened by `botao`, played by `fill`.
    void no_editor(Hands& detalhe, const std::string& botao, const std::function<void(Hands&)>& fill) {
        script_.expect_modal("F_Titulo_Pagar_Detalhe_Custo", [&](TForm& f) {
            Hands e(f);
            fill(e);
        });
        detalhe.click(botao);
    }
    // The search dialog: the codes it offers (second column), then the row of `codigo` chosen.
    void escolhe(std::vector<std::string>& oferecidos, const std::string& codigo, int coluna = 1) {
        script_.expect_modal("F_PesquisaGlobal2", [&, codigo, coluna](TForm& form) {
            auto& s = dynamic_cast<TF_PesquisaGlobal2&>(form);
            TQuery* q = s.Query;
            for (q->First(); !q->Eof(); q->Next()) oferecidos.push_back(q->Fields[coluna]->AsString());
            ASSERT_TRUE(q->Locate(q->Fields[coluna]->FieldName, Variant(codigo))) << codigo;
            ui::click(*s.B_OK);
        });
    }

    int64_t chave = 0;
    TF_Titulo_Pagar_Detalhe* d = nullptr;
    TQuery* t = nullptr;
};

TEST_F(TituloPagarDistribuicao, TheTabShowsTheRowsOfExistingCommitmentsTheTotalsAndAddsAnApportionmentTable) {
    custo(1, 7, 1000);
    custo(99, std::nullopt, 250);  // a commitment that does not exist
    sql("INSERT INTO VESKA_GER.TABELA_RATEIO VALUES (5, 'Meio a meio')");
    sql("INSERT INTO VESKA_GER.TABELA_RATEIO_ITEM VALUES (5, 1, 8, 50)");
    sql("INSERT INTO VESKA_GER.TABELA_RATEIO_ITEM VALUES (5, 2, 7, 50)");
    no_detalhe([&](Hands& h) {
        EXPECT_EQ(grade(), std::vector<std::string>{"1.000,00|(7) Administrativo|(1) Despesas"});
        EXPECT_EQ(h.text("DBText_ValorTitulo"), "1.000,00");
        EXPECT_EQ(h.text("DBText_Distribuido"), "1.250,00");
        EXPECT_EQ(h.text("DBText_ADistribuir"), "-250,00");
        EXPECT_EQ(d->DBGrid2->Columns[2]->Title.Caption, "Empenho");
        // F3 in the table's edit searches the tables; applying adds the table's shares.
        script_.expect_modal("F_PesquisaGlobal5", [](TForm& form) {
            auto& s = dynamic_cast<TF_PesquisaGlobal5&>(form);
            ASSERT_TRUE(s.Query->Locate(s.Query->Fields[0]->FieldName, Variant(5)));
            ui::click(*s.B_OK);
        });
        h.focus("Edit2").press(VK_F3);
        EXPECT_EQ(h.text("Edit2"), "5");
        EXPECT_EQ(h.text("Label44"), "Meio a meio");
        script_.expect_dialog("Deseja incluir a Distribuição Financeira com base na Tabela Meio a meio?", mtConfirmation,
                              mrYes);
        h.click("SpeedButton5");
        EXPECT_EQ(grade().size(), 3u);
        EXPECT_EQ(guardados(), (std::vector<std::string>{"1/7:1000,00", "1/8:500,00", "2/7:500,00", "99/:250,00"}));
        // Not a number: refused before anything runs.
        h.type("Edit2", "5a");
        h.click("SpeedButton5");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("'5a'"), std::string::npos) << errors[0];
        EXPECT_EQ(guardados().size(), 4u);
    });

    // An approved title, under payment approval, for a user who may not change approved rows:
    // the buttons are disabled.
    sql("UPDATE VESKA.CONFIG_VESKA SET APROVACAO_PAGAMENTO = 1");
    sql("UPDATE VESKA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A'");
    fixtures::add_approval(*connection, chave, "A");
    sql("UPDATE VESKA_RH.FUNCIONARIO SET ALTERAR_DISTRIBUICAO = 0");
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("K1"));
    no_detalhe([&](Hands&) {
        EXPECT_FALSE(d->b_adiciona->Enabled());
        EXPECT_FALSE(d->b_modifica->Enabled());
        EXPECT_FALSE(d->b_exclui->Enabled());
    });
}

TEST_F(TituloPagarDistribuicao, RowsAreAddedChangedAndDeletedThroughTheEditorAndItsSearches) {
    no_detalhe([&](Hands& h) {
        EXPECT_EQ(h.text("DBText_ADistribuir"), "1.000,00");
        no_editor(h, "b_adiciona", [&](Hands& e) {
            EXPECT_EQ(e.focused(), "DBEdit1");
            EXPECT_EQ(e.text("DBEdit1"), "1000,00");  // the first row proposes the whole value, as it is edited
            // Saved without a commitment.
            script_.expect_dialog("Cadastre um empenho válido!", mtInformation, mrOk);
            e.click("B_Grava");
            EXPECT_EQ(e.focused(), "DBEdit3");
            // A commitment that does not exist is refused on leaving it.
            script_.expect_dialog(ui::Containing("Este empenho pode não estar cadastrado"), mtWarning, mrOk);
            e.type("DBEdit3", "99").leave();
            EXPECT_EQ(e.focused(), "DBEdit3");
            std::vector<std::string> empenhos, objetos;
            escolhe(empenhos, "1");
            e.press(VK_F3);
            EXPECT_EQ(empenhos, (std::vector<std::string>{"1", "2"}));
            EXPECT_EQ(e.text("DBText1"), "(1) Despesas");
            e.type("DBEdit1", "600").leave();
            escolhe(objetos, "8");
            e.click("b_objeto");
            EXPECT_EQ(objetos, (std::vector<std::string>{"7", "8"}));
            EXPECT_EQ(e.text("DBText2"), "Comercial");
            e.click("B_Grava");
        });
        EXPECT_EQ(guardados(), std::vector<std::string>{"1/8:600,00"});
        EXPECT_EQ(h.text("DBText_ADistribuir"), "400,00");
        no_editor(h, "b_adiciona", [&](Hands& e) {
            EXPECT_EQ(e.text("DBEdit1"), "400,00");  // the remainder
            EXPECT_EQ(e.text("DBText5"), "400,00");
            // An object the commitment does not carry for the user.
            script_.expect_dialog(ui::Containing("não pertencer a este empenho"), mtWarning, mrOk);
            e.type("DBEdit3", "2").leave().type("DBEdit2", "8").leave();
            EXPECT_EQ(e.focused(), "DBEdit2");
            e.type("DBEdit2", "7").leave().type("DBMemo1", "Viagem de março").click("B_Grava");
        });
        // The rows as the editor left them: the object's exit writes its plain description.
        EXPECT_EQ(grade(), (std::vector<std::string>{"400,00|Administrativo|(2) Viagens", "600,00|Comercial|(1) Despesas"}));
        EXPECT_EQ(h.text("DBText_ADistribuir"), "0,00");
        // Modify the first row shown.
        d->Q_Custo_Titulo_Pagar->First();
        no_editor(h, "b_modifica", [&](Hands& e) {
            EXPECT_EQ(e.text("DBText1"), "(2) Viagens");
            EXPECT_EQ(e.text("DBMemo1"), "Viagem de março");
            e.type("DBEdit1", "350").click("B_Grava");
        });
        EXPECT_EQ(guardados(), (std::vector<std::string>{"1/8:600,00", "2/7:350,00"}));
        // Delete: asked first; the warning names what is left, in plain figures.
        d->Q_Custo_Titulo_Pagar->First();
        script_.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes)
            .expect_dialog("Atenção! Faltam 400,00 a serem distribuídos na apuração dos custos!!!", mtWarning, mrOk);
        h.click("b_exclui");
        script_.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes)
            .expect_dialog("Atenção! Faltam 1.000,00 a serem distribuídos na apuração dos custos!!!", mtWarning, mrOk);
        h.click("b_exclui");
        EXPECT_TRUE(guardados().empty());
    });
}

// The sums in cents, written as money is; a row never takes the distribution past the title,
// whatever its species asks.
TEST_F(TituloPagarDistribuicao, TheSumsAreExactAndARowAboveWhatIsLeftIsRefused) {
    sql("UPDATE VESKA_FIN.TITULO_PAGAR SET VALOR = 1250 WHERE NUMERO_TITULO = 'K1'");
    custo(1, 7, 1249.99);
    custo(2, 7, 0.01);
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("K1"));
    no_detalhe([&](Hands& h) {
        EXPECT_EQ(h.text("DBText_ADistribuir"), "0,00");
        // The 0,01 row out: what is left is 0,01, not a float's remainder.
        ASSERT_TRUE(d->Q_Custo_Titulo_Pagar->Locate("VALOR", Variant(0.01)));
        script_.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes)
            .expect_dialog("Atenção! Faltam 0,01 a serem distribuídos na apuração dos custos!!!", mtWarning, mrOk);
        h.click("b_exclui");
        EXPECT_EQ(h.text("DBText_ADistribuir"), "0,01");
        // A row of 0,02 would pass the title: refused in the editor, naming what is left.
        no_editor(h, "b_adiciona", [&](Hands& e) {
            EXPECT_EQ(e.text("DBEdit1"), "0,01");
            e.type("DBEdit3", "2").leave().type("DBEdit2", "7").leave();
            script_.expect_dialog("Atenção! O valor 0,02 passa do valor do título (1.250,00): restam 0,01 a serem "
                                  "distribuídos.",
                                  mtWarning, mrOk);
            e.type("DBEdit1", "0,02").click("B_Grava");
            EXPECT_EQ(e.focused(), "DBEdit1");
            e.type("DBEdit1", "0,01").click("B_Grava");
        });
        EXPECT_EQ(h.text("DBText_ADistribuir"), "0,00");
    });
    EXPECT_EQ(guardados(), (std::vector<std::string>{"1/7:1249,99", "2/7:0,01"}));
}

TEST_F(TituloPagarDistribuicao, ATitleOfASpeciesThatNeedsNoDistributionIsNotDistributedAboveItsValue) {
    sql("UPDATE VESKA_FIN.TITULO_PAGAR SET VALOR = 100 WHERE NUMERO_TITULO = 'K1'");
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("K1"));
    no_detalhe([&](Hands& h) {
        for (const char* valor : {"60", "33,33"}) {
            no_editor(h, "b_adiciona", [&](Hands& e) {
                e.type("DBEdit3", "1").leave().type("DBEdit2", "7").leave().type("DBEdit1", valor).click("B_Grava");
            });
            no_editor(h, "b_adiciona", [&](Hands& e) {
                EXPECT_EQ(e.text("DBEdit1"), std::string(valor) == "60" ? "40,00" : "66,67");
                e.type("DBEdit3", "2").leave().type("DBEdit2", "7").leave();
                if (std::string(valor) == "60") {
                    script_.expect_dialog("Atenção! O valor 50,00 passa do valor do título (100,00): restam 40,00 a "
                                          "serem distribuídos.",
                                          mtWarning, mrOk);
                    e.type("DBEdit1", "50").click("B_Grava");
                    // Left without keeping it.
                    script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mtConfirmation, mrNo);
                    e.click("B_Sair");
                } else {
                    // A third and two thirds of 100,00 close it exactly.
                    e.click("B_Grava");
                }
            });
            if (std::string(valor) == "60") {
                EXPECT_EQ(guardados(), std::vector<std::string>{"1/7:60,00"});
                EXPECT_EQ(h.text("DBText_ADistribuir"), "40,00");
                d->Q_Custo_Titulo_Pagar->First();
                script_.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes)
                    .expect_dialog("Atenção! Faltam 100,00 a serem distribuídos na apuração dos custos!!!", mtWarning, mrOk);
                h.click("b_exclui");
            }
        }
        EXPECT_EQ(guardados(), (std::vector<std::string>{"1/7:33,33", "2/7:66,67"}));
        EXPECT_EQ(h.text("DBText_Distribuido"), "100,00");
        EXPECT_EQ(h.text("DBText_ADistribuir"), "0,00");
        // Lowering a row always passes.
        ASSERT_TRUE(d->Q_Custo_Titulo_Pagar->Locate("VALOR", Variant(33.33)));
        no_editor(h, "b_modifica", [&](Hands& e) { e.type("DBEdit1", "30").click("B_Grava"); });
        EXPECT_EQ(h.text("DBText_ADistribuir"), "3,33");
    });
}

TEST_F(TituloPagarDistribuicao, AUserWithoutTheEmployeesPermissionCanNeitherAddAlterNorDelete) {
    custo(1, 7, 1000);
    sql("UPDATE VESKA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0");
    no_detalhe([&](Hands& h) {
        for (auto [botao, acao] : {std::pair{"b_adiciona", "adicionar"}, {"b_modifica", "alterar"}, {"b_exclui", "excluir"}}) {
            script_.expect_dialog(std::string("Usuário não possui permissão para ") + acao + " a Distribuição Financeira !",
                                  mtInformation, mrOk);
            h.click(botao);
        }
    });
    EXPECT_EQ(guardados(), std::vector<std::string>{"1/7:1000,00"});
}

}  // namespace

namespace {

// The rules before a row is stored, reached through the editor's "Grava" with the row's
// commitment and object already in it (as a search or a stored row leaves them): each case the
// refusal it shows, the editor still open with nothing stored; or the row it stores.
class TituloPagarDistribuicaoRegras : public TituloPagarDistribuicao {
protected:
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        int empenho;
        std::optional<int> objeto;
        const char* recusa;  // nullptr: stored
        TMsgDlgType tipo = mtWarning;
    };
    void grava(const Caso& c) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        no_detalhe([&](Hands& h) {
            no_editor(h, "b_adiciona", [&](Hands& e) {
                TDataSet& l = *d->Q_Custo_Titulo_Pagar;
                l.FieldByName("CODIGO_EMPENHO")->SetAsInteger(c.empenho);
                if (c.objeto) l.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(*c.objeto);
                if (c.recusa) {
                    script_.expect_dialog(c.recusa, c.tipo, mrOk);
                    e.click("B_Grava");
                    EXPECT_EQ(l.State(), dsInsert);
                    EXPECT_TRUE(guardados().empty());
                    script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mtConfirmation, mrNo);
                    e.click("B_Sair");
                } else {
                    e.click("B_Grava");
                }
            });
        });
    }
    void limpa() {
        sql("DELETE FROM VESKA_FIN.CUSTO_TITULO_PAGAR");
        sql("UPDATE VESKA.CONFIG_VESKA SET CALCULO_FATURAMENTO = NULL");
    }
};

TEST_F(TituloPagarDistribuicaoRegras, EachRuleRefusesWithItsMessageInItsOrder) {
    auto nada = [] {};
    // Commitment 4 is carried only with object 9, which is not the user's; 5 is inactive.
    sql("INSERT INTO VESKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (4, 'Diretoria', 1)");
    sql("INSERT INTO VESKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO) VALUES (5, 'Antigo', 1, 0)");
    carrega(4, 9);
    carrega(1, 9);
    carrega(5, 7);
    auto metodo_c = [this] { sql("UPDATE VESKA.CONFIG_VESKA SET CALCULO_FATURAMENTO = 'METODO_C'"); };
    const Caso casos[] = {
        {"commitment not the user's", nada, 4, 9, "Empenho Inexistente ou não permitido para o usuário!"},
        {"object not the user's", nada, 1, 9, "Objeto Custo Inexistente ou não permitido para o usuário!"},
        {"the user's counts skipped, the commitment without an object", metodo_c, 4, std::nullopt,
         "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"inactive commitment", nada, 5, 7, "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"the user's counts skipped, the object still the user's", metodo_c, 1, 9,
         "Objeto Custo não cadastrado ou não permitido para o usuário!"},
        {"a group of revenues", nada, 3, 7,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", mtError},
        {"a good row", nada, 2, 7, nullptr},
    };
    for (const Caso& c : casos) {
        grava(c);
        if (!c.recusa) {
            EXPECT_EQ(guardados(), std::vector<std::string>{"2/7:1000,00"});
        }
        limpa();
    }
}

TEST_F(TituloPagarDistribuicaoRegras, TheMinimumTermIsTheCommitmentsWhenItHasOneAndAReleaseLiftsIt) {
    // K1 is due 5 days after its issue.
    sql("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_EMISSAO = DATA_VENCIMENTO - 5");
    sql("UPDATE VESKA_FIN.PARAMETROS SET ID_PARAMETRO = 1, DIAS_MINIMO_VENCIMENTO = 30 WHERE CODIGO_EMPRESA = 1");
    sql("INSERT INTO VESKA_FIN.PARAMETROS_EMPENHO VALUES (1, 1, 10)");
    sql("INSERT INTO VESKA_FIN.PARAMETROS_EMPENHO VALUES (1, 2, 0)");
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("K1"));
    auto nada = [] {};
    grava({"the commitment's 10 days", nada, 1, 7, "O prazo de vencimento deve ser maior que 10 dias!", mtInformation});
    grava({"a commitment minimum of 0 lifts the site's 30", nada, 2, 7, nullptr});
    EXPECT_EQ(guardados().size(), 1u);
    limpa();
    grava({"released", [this] {
               connection->execute("INSERT INTO VESKA_FIN.LIBERACAO_VENCIMENTO_PAGAR"
                                   " SELECT CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, 'VESKA', DATA_VENCIMENTO"
                                   "   FROM VESKA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'K1'");
           },
           1, 7, nullptr});
    EXPECT_EQ(guardados(), std::vector<std::string>{"1/7:1000,00"});
}

TEST_F(TituloPagarDistribuicaoRegras, TheRowsOfATitleThatFollowsItsInvoiceChangeOnlyInValueAndObservation) {
    sql("INSERT INTO VESKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL, ORIGEM, DATA_ENTRADA)"
        " VALUES (70, 1000, 'M', TO_DATE('10/12/2025', 'DD/MM/YYYY'))");
    sql("UPDATE VESKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 70, ORIGEM = 'M'");
    sql("UPDATE VESKA.CONFIG_VESKA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('10/12/2025', 'DD/MM/YYYY')");
    custo(1, 7, 1000);
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("K1"));
    const char* recusa = "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas "
                         "de Entrada, é necessário ajustar a Distribuição Financeira da Nota!";
    no_detalhe([&](Hands& h) {
        no_editor(h, "b_adiciona", [&](Hands& e) {
            TDataSet& l = *d->Q_Custo_Titulo_Pagar;
            l.FieldByName("CODIGO_EMPENHO")->SetAsInteger(2);
            l.FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(7);
            script_.expect_dialog(recusa, mtError, mrOk).expect_dialog(ui::Containing(""), mrNo);
            e.click("B_Grava").click("B_Sair");
        });
        no_editor(h, "b_modifica", [&](Hands& e) {
            script_.expect_dialog(recusa, mtError, mrOk);
            e.type("DBEdit2", "8").leave().click("B_Grava");
            script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mtConfirmation, mrNo);
            e.click("B_Sair");
        });
        no_editor(h, "b_modifica", [&](Hands& e) { e.type("DBMemo1", "só a observação").click("B_Grava"); });
        script_.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes).expect_dialog(recusa, mtError, mrOk);
        h.click("b_exclui");
    });
    EXPECT_EQ(guardados(), std::vector<std::string>{"1/7:1000,00"});
    EXPECT_EQ(connection->query("SELECT OBSERVACAO FROM VESKA_FIN.CUSTO_TITULO_PAGAR").at(0).at(0).AsString(),
              "só a observação");
}

}  // namespace

namespace {

// Under the unified chart the commitment names a ledger account of the company: account 101
// (CONTA 1) charges cost centres with the one object 7; 102 (CONTA 2) charges none; 106
// (CONTA 6) sums account 161 and takes no postings.
TEST_F(TituloPagarDistribuicaoRegras, UnderTheUnifiedChartTheAccountFillsClearsOrRefusesTheObject) {
    sql("UPDATE VESKA.CONFIG_VESKA SET PLANO_CONTAS_UNIFICADO = 1");
    sql("INSERT INTO VESKA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (6, 'Sintética', 1)");
    sql("INSERT INTO VESKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, DESCRICAO, CONTA, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO)"
        " VALUES (101, 'Despesas gerais', 1, 1, 1)");
    sql("INSERT INTO VESKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, DESCRICAO, CONTA, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO)"
        " VALUES (102, 'Viagens', 2, 1, 0)");
    sql("INSERT INTO VESKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, DESCRICAO, CONTA, CODIGO_EMPRESA, POSSUI_CENTRO_CUSTO)"
        " VALUES (106, 'Sintética', 6, 1, 0)");
    sql("INSERT INTO VESKA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, DESCRICAO, CONTA, CODIGO_EMPRESA, CODIGO_CONTA_PAI)"
        " VALUES (161, 'Analítica', 61, 1, 106)");
    sql("INSERT INTO VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (101, 7)");
    no_detalhe([&](Hands& h) {
        EXPECT_EQ(d->DBGrid2->Columns[2]->Title.Caption, "Conta Contábil");
        no_editor(h, "b_adiciona", [&](Hands& e) {
            EXPECT_EQ(e.text("Label3"), "Conta Contábil");
            EXPECT_FALSE(e.find("L_Conta_Contabil").Visible());
            // The account's one object is filled in and locked.
            e.type("DBEdit3", "1").leave();
            EXPECT_EQ(d->Q_Custo_Titulo_Pagar->FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 7);
            EXPECT_EQ(e.text("DBText2"), "Administrativo");
            EXPECT_FALSE(e.find("b_objeto").Enabled());
            EXPECT_TRUE(e.find<TDBEdit>("DBEdit2").ReadOnly);
            // An account that sums others is no account to post to.
            script_.expect_dialog(ui::Containing("Esta conta contábil pode não estar cadastrada"), mtWarning, mrOk);
            e.type("DBEdit3", "6").leave();
            EXPECT_EQ(e.focused(), "DBEdit3");
            // An account without cost centres clears the object and locks it.
            e.type("DBEdit3", "2").leave();
            EXPECT_TRUE(d->Q_Custo_Titulo_Pagar->FieldByName("CODIGO_OBJETO_CUSTO")->IsNull());
            EXPECT_FALSE(e.find("b_objeto").Enabled());
            // An object put back (as a stored row may hold) is cleared when the row is stored.
            e.type("DBEdit1", "400");
            d->Q_Custo_Titulo_Pagar->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(8);
            e.click("B_Grava");
        });
        EXPECT_EQ(guardados(), std::vector<std::string>{"2/:400,00"});
        // A row of that account is stored with the account's one object, whatever it held.
        no_editor(h, "b_adiciona", [&](Hands& e) {
            d->Q_Custo_Titulo_Pagar->FieldByName("CODIGO_EMPENHO")->SetAsInteger(1);
            d->Q_Custo_Titulo_Pagar->FieldByName("CODIGO_OBJETO_CUSTO")->SetAsInteger(8);
            e.click("B_Grava");
        });
        EXPECT_EQ(guardados(), (std::vector<std::string>{"1/7:600,00", "2/:400,00"}));
    });
}

}  // namespace
