#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "tests/fixtures/modality_editor_person.h"

namespace {

constexpr TDateTime kSabado = 46011;  // 20/12/2025

class TituloPagarDetalhe : public PayablesTest {
protected:
    TituloPagarDetalhe() {
        chave = titulo({.numero_titulo = "D1", .data_vencimento = kHoje + 20});
        abre_lista();
        d = lista->Detalhe;
        t = lista->Q_TituloPagar;
        EXPECT_TRUE(localiza("D1"));
    }
    TField* f(const char* nome) { return t->FieldByName(nome); }
    // The title as stored: VALOR and NUMERO_TITULO.
    std::string guardado(int64_t k) {
        auto r = connection->query("SELECT VALOR, NUMERO_TITULO FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                                   {Variant::FromInt64(k)});
        return r.empty() ? "" : r[0].at(0).AsString() + ":" + r[0].at(1).AsString();
    }
    // Opens the current title through "Altera" and plays the person inside the detail.
    void altera(std::function<void(TF_Titulo_Pagar_Detalhe&)> pessoa) {
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [this, pessoa](TForm&) { pessoa(*d); });
        ui::click(*lista->B_Altera);
    }
    // Opens a new title through "Novo", plays the person inside the detail and leaves it
    // without saving.
    void novo(std::function<void(fixtures::Hands&)> pessoa) {
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [this, pessoa](TForm& form) {
            fixtures::Hands h(form);
            pessoa(h);
            script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
            form.Close();
        });
        ui::click(*lista->B_Novo);
    }
    // A new title in the detail of `tela` opened while that list is not showing (the origin
    // buttons of a new title are then not held to "Outras Despesas"); the person leaves it
    // without saving.
    void novo_sem_lista(TF_Titulo_Pagar& tela, std::function<void(fixtures::Hands&)> pessoa) {
        tela.Hide();
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [this, pessoa](TForm& form) {
            fixtures::Hands h(form);
            pessoa(h);
            script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
            form.Close();
        });
        tela.Detalhe->NovoRegistro(tela.Q_TituloPagar);
    }
    int64_t chave = 0;
    TF_Titulo_Pagar_Detalhe* d = nullptr;
    TQuery* t = nullptr;
};

// The net value that leaving a charge writes: a due date on the weekend is paid without charges
// on the Monday after it only; on the Tuesday the fine and three days of interest are due.
TEST_F(TituloPagarDetalhe, TheNetValueMovesAWeekendDueDateOnMondaysOnly) {
    struct Caso {
        const char* dia;
        TDateTime agora;
        double liquido;
    };
    for (const Caso& c : {Caso{"segunda", kSabado + 2.5, 1000}, Caso{"terça", kSabado + 3.5, 1023}}) {
        SCOPED_TRACE(c.dia);
        core::clock::fix_local(c.agora);
        novo([&](fixtures::Hands& h) {
            h.type("DBDateEdit2", DateToStr(kSabado)).leave();  // the original due date, the due date with it
            h.type("DBEdit7", "1000").leave();                  // VALOR
            h.type("DBEdit8", "20").leave();                    // MULTA
            h.type("DBEdit9", "1").leave();                     // MORA_DIARIA
            EXPECT_EQ(f("DATA_VENCIMENTO")->AsDateTime(), kSabado);
            EXPECT_DOUBLE_EQ(f("VALOR_LIQUIDO")->AsFloat(), c.liquido);
        });
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());

    // A stored title with a rebate (its rebate occurrence), a discount in money up to Tuesday and
    // a daily discount (the daily discount's edit would have cleared the discount: another process
    // wrote them), due originally on the Saturday and extended to Thursday, opened for a change on
    // the Tuesday: the discount counts, not the daily one.
    connection->execute_script(R"(
        INSERT INTO VESKA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO,
                                                TIPO_MODIFICACAO, ATUALIZA_TITULO)
             VALUES (9, 'Abatimento', 'N', 'A', 'A', 1);
    )");
    connection->execute("INSERT INTO VESKA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR,"
                        " ID_OCORRENCIA_PAGAR, COMPLEMENTO) VALUES (1, :1, 9, '100')",
                        {Variant::FromInt64(chave)});
    connection->execute(
        "UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO_ORIGINAL = :1, DATA_VENCIMENTO = :2, ABATIMENTO = 100,"
        " DESCONTO = 10, TIPO_DESCONTO = 'V', DATA_DESCONTO = :3, DESCONTO_DIARIO = 5 WHERE SEQUENCIAL_TITULO_PAGAR = :4",
        {Variant::FromDate(kSabado), Variant::FromDate(kSabado + 5), Variant::FromDate(kSabado + 3),
         Variant::FromInt64(chave)});
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("D1"));
    const std::string antes = guardado(chave);
    altera([&](TF_Titulo_Pagar_Detalhe& x) {
        fixtures::Hands h(x);
        h.type("DBEdit8", "20").leave();  // MULTA
        h.type("DBEdit9", "1").leave();   // MORA_DIARIA
        EXPECT_EQ(f("DESC_TIPO_DESCONTO")->AsString(), "$");
        EXPECT_DOUBLE_EQ(f("ABATIMENTO")->AsFloat(), 100);
        EXPECT_DOUBLE_EQ(f("VALOR_LIQUIDO")->AsFloat(), 913);  // 1000 - 100 + 20 + 3 - 10
        script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
        x.Close();
    });
    EXPECT_EQ(guardado(chave), antes);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(TituloPagarDetalhe, ChargesAndDiscountsFollowTheirPercentagesAndExcludeEachOther) {
    novo([&](fixtures::Hands& h) {
        h.type("DBDateEdit2", DateToStr(kHoje + 20)).leave();  // the original due date, the due date with it
        h.type("DBEdit7", "1000").leave();                     // VALOR
        h.type("DBEdit12", "7").leave();    // VALOR_JUROS
        h.type("dbMultaPerc", "2").leave();
        EXPECT_DOUBLE_EQ(f("MULTA")->AsFloat(), 20.00);
        h.type("dbMoraPerc", "0,1").leave();
        EXPECT_DOUBLE_EQ(f("MORA_DIARIA")->AsFloat(), 1.00);
        EXPECT_DOUBLE_EQ(f("VALOR_JUROS")->AsFloat(), 0);
        // A percentage with a third decimal is refused where it is typed, never cut on saving.
        for (auto [campo, rotulo, valor, aceito] : {std::tuple{"dbMoraPerc", "% Mora", "0,033", "0,1"},
                                                    std::tuple{"dbMultaPerc", "% Multa", "2,125", "2"}}) {
            script_.expect_dialog(std::string("O ") + rotulo + " aceita no máximo duas casas decimais (informado " +
                                      valor + ").",
                                  mrOk);
            h.type(campo, valor).leave();
            EXPECT_EQ(h.focused(), campo);
            h.type(campo, aceito).leave();
        }
        EXPECT_DOUBLE_EQ(f("MORA_DIARIA")->AsFloat(), 1.00);
        EXPECT_DOUBLE_EQ(f("MULTA")->AsFloat(), 20.00);
        // A daily discount clears the discount and its date; a discount the daily discount.
        h.type("AdrockDBCalcEdit4", "10").leave();  // DESCONTO: its date opens
        h.type("DBDateEdit4", DateToStr(kHoje + 3)).leave();
        EXPECT_DOUBLE_EQ(f("DESCONTO")->AsFloat(), 10);
        EXPECT_FALSE(f("DATA_DESCONTO")->IsNull());
        h.type("DBEdit16", "2").leave();  // DESCONTO_DIARIO
        EXPECT_DOUBLE_EQ(f("DESCONTO")->AsFloat(), 0);
        EXPECT_TRUE(f("DATA_DESCONTO")->IsNull());
        EXPECT_DOUBLE_EQ(f("DESCONTO_DIARIO")->AsFloat(), 2);
        h.type("AdrockDBCalcEdit4", "10").leave();
        EXPECT_DOUBLE_EQ(f("DESCONTO_DIARIO")->AsFloat(), 0);
    });
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(TituloPagarDetalhe, ArredondaValorRoundsAHalfToTheEvenNeighbour) {
    struct Caso {
        double valor, esperado;
    };
    for (const Caso& c : {Caso{0.125, 0.12}, Caso{0.375, 0.38}, Caso{-0.125, -0.12}, Caso{10.126, 10.13},
                          Caso{2.5, 2.5}, Caso{1025.715, 1025.72} /* in decimal, as shown */})
        EXPECT_DOUBLE_EQ(TF_Titulo_Pagar_Detalhe::ArredondaValor(2, c.valor), c.esperado) << c.valor;
}

TEST_F(TituloPagarDetalhe, TheTitleNumberLosesWhatABankFileCannotCarry) {
    struct Caso {
        const char* digitado;
        const char* guardado;
    };
    for (const Caso& c : {Caso{"NF$12~B", "NF.12.B"}, Caso{"SÃO", "SAO"}, Caso{"AÇO", "AÇO"},
                          Caso{"a@b^c`dªe´fºg", "a.b.c.d.e.f.g"}, Caso{"ÀÉÎÕÜàéîõüÑñ", "AEIOUaeiouÑñ"}}) {
        SCOPED_TRACE(c.digitado);
        // Typed into a new title's number and left: its exit cleans what was typed.
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
            fixtures::Hands(form).type("DBEdit1", c.digitado).leave();
            EXPECT_EQ(f("NUMERO_TITULO")->AsString(), c.guardado);
            script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
            form.Close();
        });
        ui::click(*lista->B_Novo);
    }
}

// A new title's currency typed and left, and its value typed and left: the exchange closing
// shows for a foreign currency only (a national one clears what was typed in it), and the value
// is turned into the national one by the quotation of its currency.
TEST_F(TituloPagarDetalhe, ANewTitleGetsItsValueInItsCurrency) {
    fixtures::add_currency(*connection, {.codigo_indice = 2, .descricao = "Dolar", .cifra = "US$",
                                         .cotacoes = {{kHoje - 1, 5.5}}});
    connection->execute("INSERT INTO VESKA_FIN.INDICE_COTACAO (CODIGO_INDICE, DATA, VALOR) VALUES (1, :1, 1.25)",
                        {Variant::FromDate(kHoje - 3)});
    novo([&](fixtures::Hands& h) {
        EXPECT_EQ(f("CODIGO_INDICE")->AsInteger(), 1);
        EXPECT_FALSE(d->pnlFechamentoCambio->Visible());
        h.type("DBEdit7", "100").leave();  // VALOR
        EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 125);  // index 1: the value times its quotation
        EXPECT_DOUBLE_EQ(f("VALOR_TITULO")->AsFloat(), 100);
        h.type("DBEdit4", "2").leave();  // CODIGO_INDICE: a foreign currency shows the exchange closing
        EXPECT_TRUE(d->pnlFechamentoCambio->Visible());
        // The closing clicked into: leaving the value on the way takes the focus to the fine's
        // percentage first, and the person clicks again.
        h.focus("DBEdit3");
        EXPECT_EQ(h.focused(), "dbMultaPerc");
        h.type("DBEdit3", "3").leave();  // VALOR_FECHAMENTO_CAMBIO
        EXPECT_DOUBLE_EQ(f("VALOR_FECHAMENTO_CAMBIO")->AsFloat(), 3);
        EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 100);
        EXPECT_DOUBLE_EQ(f("VALOR_TITULO")->AsFloat(), 550);
        // The quotation of the issue date.
        EXPECT_DOUBLE_EQ(f("VALOR_CAMBIO")->AsFloat(), 5.5);
        EXPECT_DOUBLE_EQ(f("COTACAO_HOJE")->AsFloat(), 5.5);
        h.type("DBEdit4", "1").leave();  // back to the national one: the closing typed goes
        EXPECT_FALSE(d->pnlFechamentoCambio->Visible());
        EXPECT_DOUBLE_EQ(f("VALOR_FECHAMENTO_CAMBIO")->AsFloat(), 0);
        EXPECT_TRUE(f("DATA_FECHAMENTO_CAMBIO")->IsNull());
        h.type("DBEdit7", "100").leave();
        EXPECT_DOUBLE_EQ(f("VALOR_TOTAL")->AsFloat(), 125);
        EXPECT_DOUBLE_EQ(f("VALOR_TITULO")->AsFloat(), 100);
    });
    EXPECT_EQ(t->State(), dsBrowse);
    // A contract title keeps the exchange value it carries, whatever the quotation.
    auto* outra = ui::create<TF_Titulo_Pagar>(app_);
    outra->Show();
    auto g = [outra](const char* nome) { return outra->Q_TituloPagar->FieldByName(nome); };
    novo_sem_lista(*outra, [&](fixtures::Hands& h) {
        h.choose_option("RG_Origem", "Contratos");
        EXPECT_EQ(g("ORIGEM")->AsString(), "T");
        h.focus("DBEdit4");  // leaving the origin of a contract title takes the focus to its contract
        EXPECT_EQ(h.focused(), "DBEdit18");
        h.type("DBEdit4", "2").leave();
        // The rate of the exchange contract: the screen has no edit of its own for it.
        g("VALOR_CAMBIO")->SetAsFloat(4.75);
        h.type("DBEdit7", "100").leave();
        EXPECT_DOUBLE_EQ(g("VALOR_CAMBIO")->AsFloat(), 4.75);
        EXPECT_DOUBLE_EQ(g("COTACAO_HOJE")->AsFloat(), 5.5);
        EXPECT_DOUBLE_EQ(g("VALOR_TITULO")->AsFloat(), 550);
        EXPECT_TRUE(outra->Detalhe->pnlFechamentoCambio->Visible());
    });
    EXPECT_EQ(outra->Q_TituloPagar->State(), dsBrowse);
    outra->Free();
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// Typed into a new title's species and left: a species the user is not granted, or none, is
// told and cleared, the focus kept in the edit; a granted one shows its description.
TEST_F(TituloPagarDetalhe, ASpeciesNotGrantedOrEmptyIsRefusedAndCleared) {
    novo([&](fixtures::Hands& h) {
        for (const char* codigo : {"XYZ", "QQQ", "\b"}) {
            SCOPED_TRACE(codigo);
            script_.expect_dialog("Espécie de título não permitida para o usuário! Por favor, verifique!", mrOk);
            h.type("DBEdit15", codigo).leave();
            EXPECT_EQ(h.focused(), "DBEdit15");
            EXPECT_TRUE(f("CODIGO_ESPECIE")->IsNull());
        }
        h.type("DBEdit15", "TIT").leave();
        EXPECT_NE(h.focused(), "DBEdit15");
        EXPECT_EQ(f("DESCRICAO_ESPECIE_TITULO")->AsString(), "Título");
    });
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(TituloPagarDetalhe, TheShowLocksTheFieldsByTheTitlesState) {
    // Opened for change: the fields of a saved title are locked.
    altera([](TF_Titulo_Pagar_Detalhe& x) {
        for (TControl* c : std::initializer_list<TControl*>{x.DBEdit20, x.DBEdit15, x.DBEdit1, x.DBEdit2,
                                                            x.DBDateEdit2, x.DBDateEdit3, x.DBEdit4, x.DBEdit7,
                                                            x.DBEdit11, x.RG_Origem, x.AdrockDBCalcEdit4, x.DBDateEdit4})
            EXPECT_FALSE(c->Enabled()) << c->Name;
        EXPECT_TRUE(x.DBEdit13->Enabled());
        EXPECT_EQ(x.DBEdit1->Color, clBtnFace);
        EXPECT_TRUE(x.B_Novo->Visible());
        x.Close();
    });
    // Every control is open again for the next title.
    EXPECT_TRUE(d->DBEdit1->Enabled());

    // A contract title: no "Novo", "Grava" first.
    const int64_t contrato = titulo({.numero_titulo = "C1", .data_vencimento = kHoje + 9, .origem = "T"});
    // A payroll title: only its electronic-payment observation stays writable.
    titulo({.numero_titulo = "L1", .data_vencimento = kHoje + 9, .origem = "L"});
    // A title with a payment cannot change its currency.
    const int64_t pago = titulo({.numero_titulo = "P1", .data_vencimento = kHoje + 9});
    fixtures::add_title_payment(*connection, pago, 10, kHoje - 1);
    // As every contract title, it names its contract: opening it saves its wallet value.
    connection->execute_script(R"(
        INSERT INTO VESKA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO, DESCRICAO) VALUES (1, 'FO', 'Fornecimento');
        INSERT INTO VESKA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO) VALUES (1, 1);
    )");
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET ID_CONTRATO = 1 WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                        {Variant::FromInt64(contrato)});
    ui::click(*lista->B_Pesquisa);

    ASSERT_TRUE(localiza("C1"));
    altera([](TF_Titulo_Pagar_Detalhe& x) {
        EXPECT_FALSE(x.B_Novo->Visible());
        EXPECT_FALSE(x.B_Novo->Enabled());
        EXPECT_EQ(x.B_Grava->Left, 0);
        EXPECT_FALSE(x.Novo1->Visible);
        EXPECT_EQ(x.Novo1->ShortCut, 0);
        x.Close();
    });
    ASSERT_TRUE(localiza("L1"));
    altera([](TF_Titulo_Pagar_Detalhe& x) {
        for (TControl* c : std::initializer_list<TControl*>{x.DBEdit10, x.DBEdit14, x.dbEdtTaxaBoleto, x.DBDateEdit1,
                                                            x.edmObservacao, x.DBComboBox1, x.b_Banco, x.DBEdit13})
            EXPECT_FALSE(c->Enabled()) << c->Name;
        EXPECT_FALSE(x.edmObservacaoPagEletronico->ReadOnly);
        x.Close();
    });
    // The currency of a title opened while the list is not showing (the lock of a change from
    // the list does not apply) follows its payments.
    lista->Hide();
    for (const char* numero : {"P1", "D1"}) {
        SCOPED_TRACE(numero);
        ASSERT_TRUE(localiza(numero));
        const bool pago = std::string(numero) == "P1";
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [pago](TForm& form) {
            auto& x = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
            EXPECT_EQ(x.DBEdit4->Enabled(), !pago);
            EXPECT_EQ(x.b_indice->Enabled(), !pago);
            EXPECT_TRUE(x.DBEdit1->Enabled());
            x.Close();
        });
        lista->B_AlteraClick(lista->B_Altera);
    }
    EXPECT_EQ(d->RG_Origem->Properties.Items.size(), 7u);
}

TEST_F(TituloPagarDetalhe, TheAcademicOriginGivesEightButtons) {
    connection->execute("UPDATE VESKA.CONFIG_VESKA SET UTILIZA_ACADEMICO = 1");
    auto* outra = ui::create<TF_Titulo_Pagar>(app_);
    TcxDBRadioGroup& rg = *outra->Detalhe->RG_Origem;
    ASSERT_EQ(rg.Properties.Items.size(), 8u);
    EXPECT_EQ(rg.Properties.Items[5].Caption, "Acadêmico");
    EXPECT_EQ(outra->Detalhe->botao_conversao(), 6);
    EXPECT_EQ(outra->Detalhe->botao_folha(), 7);
    EXPECT_FALSE(rg.ButtonEnabled(2));
    outra->Free();
}

TEST_F(TituloPagarDetalhe, TheModalityEditorIsMadeWithTheDetailAndGoesWithIt) {
    auto* outra = ui::create<TF_Titulo_Pagar>(app_);
    TF_Titulo_Pagar_Detalhe_Modalidade* editor = F_Titulo_Pagar_Detalhe_Modalidade;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Owner(), outra->Detalhe);
    outra->Free();
    EXPECT_EQ(F_Titulo_Pagar_Detalhe_Modalidade, nullptr);
}

TEST_F(TituloPagarDetalhe, AnsweringNoCancelsAndClosesWithoutTheMinimumTerm) {
    connection->execute("UPDATE VESKA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 60");
    const std::string antes = guardado(chave);
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [](TForm& form) {
        auto& x = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        fixtures::Hands(x).type("DBEdit14", "12,50").leave();  // DESPESAS
        ui::click(*x.B_Sair);
    });
    script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
    ui::click(*lista->B_Altera);
    EXPECT_EQ(guardado(chave), antes);
    EXPECT_TRUE(d->nao_gravou);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_FALSE(t->UpdatesPending());
}

// The minimum term is checked when the title is saved, by "Grava" and by the Yes of the close
// question alike: a term below it refuses the save with its message, the tab "Documento" in
// front, the focus on the original due date, the form open with what was typed and nothing
// stored. The origin of a conversion is refused too; its destination keeps its term and saves.
TEST_F(TituloPagarDetalhe, ATermBelowTheMinimumRefusesTheSaveUnlessTheTitleIsAConversionsDestination) {
    connection->execute("UPDATE VESKA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 60");  // the title runs 30 days
    const std::string prazo = "O prazo de vencimento deve ser maior que 60 dias!";
    auto despesas = [this] {
        return connection->query("SELECT DESPESAS FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                                 {Variant::FromInt64(chave)})
            .at(0)
            .at(0)
            .AsFloat();
    };
    auto item = [this](const char* lado, int conversao) {
        connection->execute(std::string("INSERT INTO VESKA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA, ") +
                                lado + ", VALOR) VALUES (:1, 1, :2, 100)",
                            {Variant(conversao), Variant::FromInt64(chave)});
    };
    // The original due date is locked while a title is changed (the show's lock of an edited
    // title), so the focus cannot go there.
    auto recusado = [&] {
        EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet1);
        EXPECT_EQ(t->State(), dsEdit);
        EXPECT_DOUBLE_EQ(f("DESPESAS")->AsFloat(), 12.5);
        EXPECT_DOUBLE_EQ(despesas(), 0);
    };
    // The second showing, after the close refused: the origin of a conversion is still refused,
    // its destination saves.
    auto de_novo = [&](TForm& form) {
        fixtures::Hands h(form);
        recusado();
        item("SEQUENCIAL_TITULO_ORIGEM", 7);
        script_.expect_dialog(prazo, mtInformation, mrOk);
        h.click("B_Grava");
        recusado();
        item("SEQUENCIAL_TITULO_DESTINO", 8);
        h.click("B_Grava");
    };
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
        script_.expect_dialog(prazo, mtInformation, mrOk)
            .expect_dialog("Dados alterados. Deseja gravar o registro?", mrYes)
            .expect_dialog(prazo, mtInformation, mrOk)
            .expect_modal("F_Titulo_Pagar_Detalhe", de_novo);
        fixtures::Hands h(form);
        h.type("DBEdit14", "12,50").leave();  // DESPESAS
        h.tab("TabSheet3");
        h.click("B_Grava");
        recusado();
        h.tab("TabSheet3");
        h.click("B_Sair");
    });
    ui::click(*lista->B_Altera);
    EXPECT_FALSE(d->Visible());
    EXPECT_DOUBLE_EQ(despesas(), 12.5);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The origin clicked on a new title (opened while the list is not showing): a contract title
// shows its contract, an academic one its enrolment (placed beside the issue date), the others
// neither.
TEST_F(TituloPagarDetalhe, TheOriginShowsTheContractOrTheEnrolmentFields) {
    connection->execute("UPDATE VESKA.CONFIG_VESKA SET UTILIZA_ACADEMICO = 1");
    auto* academica = ui::create<TF_Titulo_Pagar>(app_);
    academica->Show();
    TF_Titulo_Pagar_Detalhe& x = *academica->Detalhe;
    novo_sem_lista(*academica, [&](fixtures::Hands& h) {
        struct Caso {
            const char* legenda;
            const char* origem;
            bool contrato, matricula;
        };
        for (const Caso& c : {Caso{"Contratos", "T", true, false}, Caso{"Acadêmico", "C", false, true},
                              Caso{"Outras Despesas", "D", false, false}, Caso{"Contratos", "T", true, false}}) {
            SCOPED_TRACE(c.origem);
            h.choose_option("RG_Origem", c.legenda);
            EXPECT_EQ(academica->Q_TituloPagar->FieldByName("ORIGEM")->AsString(), c.origem);
            for (TControl* k : std::initializer_list<TControl*>{x.Label40, x.DBEdit18, x.B_Contrato})
                EXPECT_EQ(k->Visible(), c.contrato) << k->Name;
            for (TControl* k : std::initializer_list<TControl*>{x.lblDocumento, x.dbdtDocumento, x.b_Matricula})
                EXPECT_EQ(k->Visible(), c.matricula) << k->Name;
            if (c.matricula) {
                EXPECT_EQ(x.lblDocumento->Top, 104);
                EXPECT_EQ(x.dbdtDocumento->Left, 622);
                EXPECT_EQ(x.b_Matricula->Left, 698);
            }
        }
        // Left, the contract title's origin hands the focus to its contract.
        h.leave();
        EXPECT_EQ(h.focused(), "DBEdit18");
    });
    EXPECT_EQ(academica->Q_TituloPagar->State(), dsBrowse);
    academica->Free();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(TituloPagarDetalhe, AContractMustBeOfTheTitlesSupplierOrOfNone) {
    const int64_t outro = fixtures::add_supplier(*connection, {.razao_social = "Outro"});
    connection->execute("INSERT INTO VESKA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (1, 'FO')");
    connection->execute("INSERT INTO VESKA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (2, 'XX')");
    connection->execute("INSERT INTO VESKA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (10, 1, :1)",
                        {Variant::FromInt64(fornecedor)});
    connection->execute("INSERT INTO VESKA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (11, 1, :1)",
                        {Variant::FromInt64(outro)});
    connection->execute("INSERT INTO VESKA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO) VALUES (12, 1)");
    connection->execute("INSERT INTO VESKA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO) VALUES (13, 2)");
    struct Caso {
        int contrato;
        bool aceito;
    };
    // A contract title of the supplier, opened for a change: its contract typed and left.
    const int64_t c1 = titulo({.numero_titulo = "C1", .data_vencimento = kHoje + 9, .origem = "T"});
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET ID_CONTRATO = 12 WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                        {Variant::FromInt64(c1)});
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("C1"));
    altera([&](TF_Titulo_Pagar_Detalhe& x) {
        fixtures::Hands h(x);
        for (const Caso& c : {Caso{10, true}, Caso{11, false}, Caso{12, true}, Caso{13, false}}) {
            SCOPED_TRACE(c.contrato);
            if (!c.aceito) script_.expect_dialog("Este contrato não pertence a este fornecedor !", mtWarning, mrOk);
            h.type("DBEdit18", std::to_string(c.contrato)).leave();
            EXPECT_EQ(h.focused() == "DBEdit18", !c.aceito);
        }
        script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
        x.Close();
    });
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(TituloPagarDetalhe, APayeeIsTakenFromTheSuppliersPayeeAccounts) {
    const int64_t payee = fixtures::add_supplier(*connection, {.razao_social = "Favorecido SA", .cgc = "123"});
    connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET ID_ENTIDADE = CODIGO_FORNECEDOR + 100");
    connection->execute("INSERT INTO VESKA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) SELECT ID_ENTIDADE, 1 FROM VESKA_MAT.FORNECEDOR");
    fixtures::add_bank(*connection, {.codigo_banco = 237, .nome = "Bradesco"});
    connection->execute(
        "INSERT INTO VESKA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO,"
        " CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO)"
        " VALUES (1, :1, :2, 237, '0321', '5', '44556', '7', 'F')",
        {Variant::FromInt64(fornecedor + 100), Variant::FromInt64(payee + 100)});
    altera([&](TF_Titulo_Pagar_Detalhe& x) {
        fixtures::Hands h(x);
        h.tab("tbFavorecido");
        h.type("edtFavorecido", std::to_string(payee)).leave();
        EXPECT_EQ(f("RAZAO_FAVORECIDO")->AsString(), "Favorecido SA");
        EXPECT_EQ(f("BANCO_FAV")->AsString(), "237-Bradesco");
        EXPECT_EQ(f("CODIGO_AGENCIA_FAV")->AsString(), "0321-5");
        EXPECT_EQ(f("CONTA_CORRENTE_FAV")->AsString(), "44556-7");
        EXPECT_EQ(x.lblCNPJ->Caption, "CPF");
        EXPECT_EQ(f("CGC_FAVORECIDO")->EditMask, "999.999.999-99;0;_");
        connection->execute("UPDATE VESKA_FIN.CONTA_CORRENTE_ENTIDADE SET TIPO_PESSOA_FAVORECIDO = 'J'");
        h.type("edtFavorecido", std::to_string(payee)).leave();
        EXPECT_EQ(x.lblCNPJ->Caption, "CNPJ");
        EXPECT_EQ(f("CGC_FAVORECIDO")->EditMask, "99.999.999/9999-99;0;_");
        // A payee without an account of the supplier: cleared and refused, the focus kept.
        script_.expect_dialog("Favorecido inválido, ou não ativo no Sistema!", mtWarning, mrOk);
        h.type("edtFavorecido", std::to_string(fornecedor)).leave();
        EXPECT_EQ(h.focused(), "edtFavorecido");
        EXPECT_TRUE(f("RAZAO_FAVORECIDO")->IsNull());
        EXPECT_TRUE(f("BANCO_FAV")->IsNull());
        script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
        x.Close();
    });
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

}  // namespace

