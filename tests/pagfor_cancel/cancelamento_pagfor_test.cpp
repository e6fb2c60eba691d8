// The cancellation screen worked by a person: what it lists and when it lists again, the ticks,
// the refusals (nothing ticked, a title paid through a reconciled movement), the removal and
// its history, a failure halfway, and the reading of a value's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pagfor_cancel_session.h"

namespace {

using Cancelamento = PagforCancelSession;

// The three dates just outside the range and the other company's item each differ from a listed
// item in one respect, so a filter that lets too much through shows by name which condition
// failed.
TEST_F(Cancelamento, OpensOnTheCurrentCompanyWithTheItemsDueFromYesterdayToToday) {
    // Sets the session's company before the screen opens, since the screen takes its first choice
    // from it.
    connection->execute("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(2); END;");
    const ItemKeys a = add_item({.empresa = 2, .numero = "B-HOJE", .vencimento = kHoje, .valor = 1234.56});
    // Sharing the batch of B-HOJE is what makes the order telling. B-HOJE is due today and LOTE-2
    // yesterday, yet B-HOJE is listed first because its batch comes first; inside the batch the
    // due date and then the number decide.
    add_item({.empresa = 2, .numero = "A-ONTEM", .vencimento = kHoje - 1, .lote = a.lote});
    add_item({.empresa = 2, .numero = "C-ONTEM", .vencimento = kHoje - 1, .lote = a.lote});
    add_item({.empresa = 2, .numero = "LOTE-2", .vencimento = kHoje - 1});
    add_item({.empresa = 2, .numero = "ANTEONTEM", .vencimento = kHoje - 2});
    add_item({.empresa = 2, .numero = "AMANHA", .vencimento = kHoje + 1});
    add_item({.empresa = 1, .numero = "OUTRA-EMPRESA", .vencimento = kHoje});
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        EXPECT_EQ(s.Caption, "Cancelamento de Títulos do PagFor ");
        EXPECT_EQ(s.B_Cancel->Caption, "&Cancelar Remessa");
        EXPECT_EQ(s.B_Cancel->Hint, "Cancela o Título Selecionado.");
        EXPECT_EQ(s.SpeedButton3->Hint, "Inverter Seleção");
        EXPECT_EQ(s.DBLookupComboBox_Empresa->Text(), "( 02) Empresa 2");
        // kHoje is 20/12/2025, so the range opens on the day before and includes both ends.
        EXPECT_EQ(s.AdrockDateTimeEdit1->Text(), "19/12/2025");
        EXPECT_EQ(s.AdrockDateTimeEdit2->Text(), "20/12/2025");
        // Only the companies the user may work with are offered.
        std::vector<std::string> empresas;
        for (s.Q_Empresa->First(); !s.Q_Empresa->Eof(); s.Q_Empresa->Next())
            empresas.push_back(s.Q_Empresa->FieldByName("RAZAO_SOCIAL")->AsString());
        EXPECT_EQ(empresas, (std::vector<std::string>{"( 01) Empresa 1", "( 02) Empresa 2"}));
        // By batch, then due date, then number.
        EXPECT_EQ(titles(s), (std::vector<std::string>{"A-ONTEM", "C-ONTEM", "B-HOJE", "LOTE-2"}));
        EXPECT_EQ(ticks(s), (std::vector<std::string>{"0", "0", "0", "0"}));
        TcxGridDBBandedTableView& view = *s.cxGrid1DBBandedTableView1;
        // Row 2 is B-HOJE in the order checked above, the one item with a value given, so 1234.56
        // has to appear as "1.234,56".
        EXPECT_EQ(view.DisplayText(2, *s.coluna("VALOR")), "1.234,56");
        EXPECT_EQ(rows(s, {"CHAVE_PAGAMENTO", "CODIGO_BANCO", "NUMERO_CONTA", "CRIACAO", "USUARIO", "CODIGO_EMPRESA"})[2],
                  std::to_string(a.lote) + "|341|70002|18/12/2025|ANA|2");
        EXPECT_EQ(view.Bands[0].Caption, "Pagamento");
        EXPECT_EQ(view.Bands[1].Caption, "Título");
        // Bands count from 0, so this is the third one, and its first column must be the tick.
        EXPECT_EQ(view.BandColumns(2).front(), s.coluna("REMOVER"));
        for (const char* oculto : {"SEQUENCIAL_ITEM_PAGAMENTO", "DATA_EMISSAO", "SITUACAO_APROVACAO", "RETORNO",
                                   "DATA_BAIXA", "ID_TITULO_PAGAR_MODALIDADE"})
            EXPECT_FALSE(s.coluna(oculto)->Visible) << oculto;
        // Only the tick can be changed.
        EXPECT_THROW(view.ToggleCheck(0, *s.coluna("VALOR")), EInvalidOperation);
    });
}

TEST_F(Cancelamento, ListsAgainOnF9AndOnLeavingTheLastDateOnly) {
    // Both items were due on 15/12/2025, before the default range of 19 to 20, so the screen opens
    // empty and whatever appears later comes from a new listing.
    add_item({.empresa = 1, .numero = "E1-ANTIGO", .vencimento = kHoje - 5});
    add_item({.empresa = 2, .numero = "E2-ANTIGO", .vencimento = kHoje - 5});
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        EXPECT_TRUE(titles(s).empty());
        // A new first date lists nothing by itself; F9 lists again.
        s.AdrockDateTimeEdit1->SetFocus();
        s.AdrockDateTimeEdit1->SetText("10/12/2025");
        // Moves the focus off the first date, which is the moment a listing could wrongly start.
        s.cxGrid1->SetFocus();
        EXPECT_TRUE(titles(s).empty());
        ui::press_key(s, VK_F9);
        EXPECT_EQ(titles(s), std::vector<std::string>{"E1-ANTIGO"});
        // Another company lists nothing by itself; leaving the last date lists again.
        s.DBLookupComboBox_Empresa->SelectText("( 02) Empresa 2");
        EXPECT_EQ(titles(s), std::vector<std::string>{"E1-ANTIGO"});
        // The last date is entered and left without changing its text. That alone lists again, now
        // with the company chosen above and the first date still at 10/12/2025.
        s.AdrockDateTimeEdit2->SetFocus();
        s.cxGrid1->SetFocus();
        EXPECT_EQ(titles(s), std::vector<std::string>{"E2-ANTIGO"});
    });
}

TEST_F(Cancelamento, TheThreeButtonsTickEveryRowAndKeepTheCurrentOne) {
    for (const char* n : {"T1", "T2", "T3"}) add_item({.numero = n});
    struct Case {
        // A pointer to the member, because the table is built before any screen exists; it is
        // applied to the open screen with s.*c.botao.
        TSpeedButton* TF_CancelamentoTituloPagfor::*botao;
        std::vector<std::string> depois;
    };
    // Each case starts with T1 alone ticked, that is 1, 0, 0. The first button makes all 1, the
    // second all 0, and the third swaps each one, giving 0, 1, 1. The mixed start keeps the three
    // results distinct.
    const std::vector<Case> cases = {
        {&TF_CancelamentoTituloPagfor::SpeedButton1, {"1", "1", "1"}},
        {&TF_CancelamentoTituloPagfor::SpeedButton2, {"0", "0", "0"}},
        {&TF_CancelamentoTituloPagfor::SpeedButton3, {"0", "1", "1"}},
    };
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.depois[0] + c.depois[1]);
            ui::press_key(s, VK_F9);  // the ticks of the last case are gone
            EXPECT_EQ(ticks(s), (std::vector<std::string>{"0", "0", "0"}));
            tick(s, {"T1"});
            // The middle row is made current so that a button which walks the rows and stops at
            // either end would be noticed.
            s.cxGrid1DBBandedTableView1->SetFocusedRowIndex(1);
            ui::click(*(s.*c.botao));
            EXPECT_EQ(ticks(s), c.depois);
            EXPECT_EQ(s.cxGrid1DBBandedTableView1->FocusedRowIndex(), 1);
            // Ticking edits rows of the dataset; none may be left in edit state once the button is
            // done.
            EXPECT_EQ(s.Q_Itens->State(), dsBrowse);
        }
    });
}

TEST_F(Cancelamento, ANoOrAnEmptySelectionRemovesNothing) {
    add_item({.numero = "T1"});
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        tick(s, {"T1"});
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrNo);
        ui::click(*s.B_Cancel);
        // A No leaves the tick as it was.
        EXPECT_EQ(ticks(s), std::vector<std::string>{"1"});

        // The same call now takes the tick off again, so the Yes below meets an empty selection.
        // The order of the dialogs shows that the screen asks for confirmation first and only then
        // looks at what is ticked.
        tick(s, {"T1"});
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes)
            .expect_dialog("É necessário selecionar o(s) Títulos(s) que deseja cancelar a remessa.", mtError, mrOk);
        ui::click(*s.B_Cancel);
        EXPECT_EQ(s.ActiveControl(), s.cxGrid1);
    });
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(history(), 0);
}

TEST_F(Cancelamento, ATitlePaidThroughAReconciledMovementStopsTheWholeRemoval) {
    struct Case {
        const char* situacao;
        TDateTime conciliacao;
        bool recusa;
    };
    // Status "C" refuses without a date, and a reconciliation date refuses even with status "A".
    // Without either the payment does not stand in the way, as the last two cases show.
    const std::vector<Case> cases = {{"C", 0, true}, {"A", kHoje, true}, {"A", 0, false}, {"", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.situacao) + (c.conciliacao ? " conciliado em data" : ""));
        // Each round starts without items and history, so the counts at its end, 3 and 0 or 1 and
        // 2, belong to that round alone.
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
        connection->execute("DELETE FROM VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR");
        add_item({.numero = "LIVRE"});
        const ItemKeys pago = add_item({.numero = "PAGO"});
        const ItemKeys outro = add_item({.numero = "OUTRO"});
        add_payment(pago, c.situacao, c.conciliacao);
        add_payment(outro, "C", 0);  // a reconciled payment of a title that is not ticked
        with_screen([&](TF_CancelamentoTituloPagfor& s) {
            // LIVRE has no payment at all but is ticked together with PAGO, to show that one
            // refused title holds back the others too.
            tick(s, {"LIVRE", "PAGO"});
            person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes);
            if (c.recusa) {
                // The refusal names the title's sequential number, not the number typed on the
                // document, and replaces the closing message.
                person.expect_dialog("O Titulo selecionado possui movimento bancário conciliado. Por favor verificar! Chave: " +
                                         std::to_string(pago.titulo.sequencial_titulo_pagar),
                                     mtError, mrOk);
            } else {
                person.expect_dialog("Processamento concluído !", mtInformation, mrOk);
            }
            ui::click(*s.B_Cancel);
            // After a refusal the three titles are still listed; after a removal only the unticked
            // OUTRO is left, although its own payment is reconciled.
            EXPECT_EQ(titles(s), c.recusa ? (std::vector<std::string>{"LIVRE", "PAGO", "OUTRO"})
                                          : std::vector<std::string>{"OUTRO"});
        });
        EXPECT_EQ(items(), c.recusa ? 3 : 1);
        EXPECT_EQ(history(), c.recusa ? 0 : 2);
    }
}

TEST_F(Cancelamento, EveryReconciledTitleIsNamed) {
    const ItemKeys a = add_item({.numero = "A"});
    const ItemKeys b = add_item({.numero = "B"});
    add_payment(a, "C", 0);
    add_payment(b, "C", 0);
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        ui::click(*s.SpeedButton1);
        // Both titles are reported in one dialog, their numbers joined by a comma and a space in
        // the order of the list, not in a dialog each.
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes)
            .expect_dialog("O Titulo selecionado possui movimento bancário conciliado. Por favor verificar! Chave: " +
                               std::to_string(a.titulo.sequencial_titulo_pagar) + ", " +
                               std::to_string(b.titulo.sequencial_titulo_pagar),
                           mtError, mrOk);
        ui::click(*s.B_Cancel);
        EXPECT_EQ(s.ActiveControl(), s.cxGrid1);
    });
    EXPECT_EQ(items(), 2);
}

TEST_F(Cancelamento, ARemovalTakesTheItemOutAndKeepsWhatItWasInTheHistory) {
    // The two removed items differ on purpose: this one leaves batch status, answer, approval and
    // settlement at the fixture's defaults, while BAIXADO fills them all. The history must copy
    // each as it was.
    const ItemKeys aberto = add_item({.numero = "ABERTO", .vencimento = kHoje - 1, .valor = 1234567.89});
    const ItemKeys baixado = add_item({.numero = "BAIXADO", .valor = 80.1, .situacao_lote = "E", .retorno = "O", .situacao_aprovacao = "A",
                                       .baixa = kHoje - 1});
    const ItemKeys fica = add_item({.numero = "FICA"});
    // Set before the removal because the history records the session's user, checked below as
    // FINANCEIRO.
    connection->set_user("FINANCEIRO", 7);
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        tick(s, {"ABERTO", "BAIXADO"});
        // Three dialogs in this order: the general question, one more for BAIXADO because its
        // batch was sent and its answer is "O", and the closing message. ABERTO causes no question
        // of its own.
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes)
            .expect_dialog("O banco já aceitou o pagamento do título BAIXADO na remessa PG201201; cancele-o também no "
                           "banco. Remover assim mesmo?",
                           mtConfirmation, mrYes)
            .expect_dialog("Processamento concluído !", mtInformation, mrOk);
        ui::click(*s.B_Cancel);
        EXPECT_EQ(titles(s), std::vector<std::string>{"FICA"});
    });
    EXPECT_EQ(count("VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = " + std::to_string(fica.item)), 1);
    EXPECT_EQ(items(), 1);

    // Ordering by the history key returns the rows in the order they were written, which is what
    // lets row i be compared with entry i of esperados.
    const auto h = connection->query(
        "SELECT SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_PAGAMENTO, DATA_PAGAMENTO, DATA_EMISSAO_TITULO, VALOR_TITULO,"
        " SITUACAO_APROVACAO, DATA_BAIXA, ID_TITULO_PAGAR_MODALIDADE, RETORNO, USUARIO_CANCELAMENTO, DATA_CANCELAMENTO"
        " FROM VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR ORDER BY ID_HISTORICO_CANC_PAGFOR");
    // Has to stop the test when the count is wrong: the loop below runs to h.size() and indexes
    // esperados, which has just two entries.
    ASSERT_EQ(h.size(), 2u);
    struct Esperado {
        const ItemKeys* k;
        double valor;
        const char* aprovacao;
        TDateTime baixa;
        const char* retorno;
    };
    // A baixa of 0 stands for no settlement and is expected as a null column, not as day zero.
    const Esperado esperados[] = {{&aberto, 1234567.89, "N", 0, ""}, {&baixado, 80.1, "A", kHoje - 1, "O"}};
    for (size_t i = 0; i < h.size(); ++i) {
        SCOPED_TRACE(i);
        const Esperado& e = esperados[i];
        EXPECT_EQ(h[i][0].AsInt64(), e.k->titulo.sequencial_titulo_pagar);
        EXPECT_EQ(h[i][1].AsInt64(), e.k->lote);
        // Dates are day numbers. With kHoje, 20/12/2025, as 46011, 46013 is 22/12/2025 and 46000
        // is 09/12/2025. Neither matches an item's due date, so copying the wrong date would be
        // caught.
        EXPECT_EQ(h[i][2].AsDateTime(), 46013);  // the batch's payment date
        EXPECT_EQ(h[i][3].AsDateTime(), 46000);  // the title's issue date
        EXPECT_DOUBLE_EQ(h[i][4].AsFloat(), e.valor);
        EXPECT_EQ(h[i][5].AsString(), e.aprovacao);
        EXPECT_EQ(h[i][6].IsNull(), e.baixa == 0);
        if (e.baixa) {
            EXPECT_EQ(h[i][6].AsDateTime(), e.baixa);
        }
        EXPECT_EQ(h[i][7].AsInt64(), e.k->titulo.id_titulo_pagar_modalidade);
        EXPECT_EQ(h[i][8].AsString(), e.retorno);
        EXPECT_EQ(h[i][9].AsString(), "FINANCEIRO");
        // The fraction is the time of day, so 0.5 is noon: the history keeps the hour of the
        // cancellation and not just its date.
        EXPECT_DOUBLE_EQ(h[i][10].AsDateTime(), kHoje + 0.5);
    }
}

// An item the bank accepted asks first, naming the title and the remittance; a No removes no
// ticked row, the ticks staying for another try.
TEST_F(Cancelamento, AnItemTheBankAcceptedAsksFirstAndANoLeavesEveryRow) {
    // Of the three only ACEITO leads to a question. ABERTO was not sent, and RECUSADO was sent but
    // refused, so neither is waiting for a payment.
    add_item({.numero = "ABERTO"});
    add_item({.numero = "ACEITO", .situacao_lote = "E", .retorno = "O"});
    add_item({.numero = "RECUSADO", .situacao_lote = "E", .retorno = "R"});
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        ui::click(*s.SpeedButton1);
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes)
            .expect_dialog("O banco já aceitou o pagamento do título ACEITO na remessa PG201201; cancele-o também no "
                           "banco. Remover assim mesmo?",
                           mtConfirmation, mrNo);
        ui::click(*s.B_Cancel);
        // ABERTO and RECUSADO needed no question, yet they stay as well: the questions come before
        // the first removal, so a No there ends the whole attempt.
        EXPECT_EQ(titles(s), (std::vector<std::string>{"ABERTO", "ACEITO", "RECUSADO"}));
        EXPECT_EQ(ticks(s), (std::vector<std::string>{"1", "1", "1"}));
        EXPECT_EQ(items(), 3);
        EXPECT_EQ(history(), 0);
        // Asked again and answered Yes: all three go.
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes)
            .expect_dialog(ui::Containing("título ACEITO na remessa PG201201"), mtConfirmation, mrYes)
            .expect_dialog("Processamento concluído !", mtInformation, mrOk);
        ui::click(*s.B_Cancel);
        EXPECT_TRUE(titles(s).empty());
    });
    EXPECT_EQ(items(), 0);
    // The three rows went into the history, but one alone carries the accepted answer, so each
    // kept its own.
    EXPECT_EQ(count("VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR WHERE RETORNO = 'O'"), 1);
}

// Every item of a batch sent to the bank that the bank did not refuse is a payment order the
// bank holds: its removal asks first, naming the file, and the history keeps its answer.
TEST_F(Cancelamento, EveryItemOfASentBatchNotRefusedAsksNamingTheFile) {
    const std::string enviado =
        "O arquivo PG201201 com o título T já foi enviado ao banco; cancele o pagamento também no banco. Remover assim mesmo?";
    const std::string aceito =
        "O banco já aceitou o pagamento do título T na remessa PG201201; cancele-o também no banco. Remover assim mesmo?";
    struct Case {
        const char* lote;
        const char* retorno;
        // Empty means that no question is expected between the confirmation and the closing
        // message.
        std::string pergunta;
    };
    const std::vector<Case> cases = {
        {"A", "", ""},             // not sent: the bank holds nothing
        {"E", "", enviado},        // sent, unanswered or scheduled (a scheduling leaves the item waiting)
        {"E", "O", aceito},        // accepted
        {"E", "F", aceito},        // finalized after its acceptance
        {"E", "R", ""},            // refused: nothing will be paid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lote) + "/" + c.retorno);
        // Only the history has to be emptied, because each round removes the one item it adds.
        connection->execute("DELETE FROM VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR");
        const ItemKeys k = add_item({.numero = "T", .situacao_lote = c.lote, .retorno = c.retorno});
        with_screen([&](TF_CancelamentoTituloPagfor& s) {
            tick(s, {"T"});
            person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes);
            // Scripted only when the case has a text, so the rounds for an unsent and for a
            // refused item expect the closing message straight after the confirmation.
            if (!c.pergunta.empty()) person.expect_dialog(c.pergunta, mtConfirmation, mrYes);
            person.expect_dialog("Processamento concluído !", mtInformation, mrOk);
            ui::click(*s.B_Cancel);
        });
        EXPECT_EQ(items(), 0);
        // The item's number too: a later answer of the bank names it.
        const auto h = connection->query("SELECT RETORNO, SEQUENCIAL_ITEM_PAGAMENTO FROM VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR");
        // Stops the test before h[0] is read when no history row was written.
        ASSERT_EQ(h.size(), 1u);
        EXPECT_EQ(h[0][0].AsString(), c.retorno);
        EXPECT_EQ(h[0][1].AsInt64(), k.item);
    }
}

// The list was loaded before another session sent the batch and processed the bank's
// acceptance: the question and the history follow the database, not the list.
TEST_F(Cancelamento, AListLoadedBeforeTheBanksAcceptanceStillAsks) {
    const ItemKeys k = add_item({.numero = "NF 1041"});
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        tick(s, {"NF 1041"});
        // These updates run after the list was loaded and the row ticked. They need no condition
        // because the test has a single batch and a single item.
        connection->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E', NOME_ARQUIVO = 'PG201201'");
        connection->execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O'");
        // Confirms that the screen still shows no answer, so the question scripted below can only
        // come from a fresh read of the database.
        EXPECT_EQ(rows(s, {"RETORNO"}), std::vector<std::string>{""});
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes)
            .expect_dialog("O banco já aceitou o pagamento do título NF 1041 na remessa PG201201; cancele-o também no "
                           "banco. Remover assim mesmo?",
                           mtConfirmation, mrYes)
            .expect_dialog("Processamento concluído !", mtInformation, mrOk);
        ui::click(*s.B_Cancel);
    });
    EXPECT_EQ(items(), 0);
    // The history must hold the "O" set behind the screen's back; a copy taken from the list would
    // have stored an empty answer.
    EXPECT_EQ(count("VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR WHERE RETORNO = 'O' AND SEQUENCIAL_PAGAMENTO = " +
                    std::to_string(k.lote)),
              1);
}

// The bank's acceptance processed by another session while the question about the unanswered
// item is open: the Yes given to that question does not remove the accepted item; it is asked
// about again as it now is, and a No keeps it.
TEST_F(Cancelamento, AnAnswerRecordedWhileTheQuestionIsOpenAsksAgain) {
    // Sent and not answered yet, so the first question is the one about a file already sent. NF
    // 2002 belongs to a batch that was not sent and raises none.
    add_item({.numero = "NF 1041", .situacao_lote = "E"});
    const ItemKeys outro = add_item({.numero = "NF 2002"});
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        tick(s, {"NF 1041", "NF 2002"});
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes)
            .expect_dialog("O arquivo PG201201 com o título NF 1041 já foi enviado ao banco; cancele o pagamento também "
                           "no banco. Remover assim mesmo?",
                           mtConfirmation, mrYes,
                           [&] {
                               // Runs while the question is open, before its Yes reaches the
                               // screen. The condition leaves NF 2002 out, so the acceptance is
                               // recorded for NF 1041 alone.
                               connection->execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = 'O'"
                                                   " WHERE SEQUENCIAL_ITEM_PAGAMENTO <> :1",
                                                   {Variant::FromInt64(outro.item)});
                           })
            .expect_dialog("O banco já aceitou o pagamento do título NF 1041 na remessa PG201201; cancele-o também no "
                           "banco. Remover assim mesmo?",
                           mtConfirmation, mrNo)
            .expect_dialog("Processamento concluído !", mtInformation, mrOk);
        ui::click(*s.B_Cancel);
        // The second No keeps NF 1041 only. NF 2002 is removed all the same and the closing
        // message appears, unlike a No to the questions asked at the start, which leaves every
        // row.
        EXPECT_EQ(titles(s), std::vector<std::string>{"NF 1041"});
    });
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(count("VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR WHERE SEQUENCIAL_TITULO_PAGAR = " +
                    std::to_string(outro.titulo.sequencial_titulo_pagar)),
              1);
    // One row in total, so nothing was written for the item that was kept.
    EXPECT_EQ(history(), 1);
}

TEST_F(Cancelamento, AFailureHalfwayKeepsWhatWasDoneAndLeavesNothingHalfDone) {
    add_item({.numero = "PRIMEIRO"});
    const ItemKeys segundo = add_item({.numero = "SEGUNDO"});
    // The history key that the second removal will draw is taken already.
    const int64_t proximo = fixtures::next_value(*connection, "VESKA_FIN.SQ_HISTORICO_CANC_PAGFOR") + 2;
    // Forces the failure through a duplicate key. If the call above drew 10, the first removal
    // draws 11 and the second 12, the number stored here. Title 999 marks this row so that the
    // count below can leave it out.
    connection->execute("INSERT INTO VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANC_PAGFOR, SEQUENCIAL_TITULO_PAGAR)"
                        " VALUES (:1, 999)",
                        {Variant::FromInt64(proximo)});
    std::string erro;
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        tick(s, {"PRIMEIRO", "SEGUNDO"});
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes);
        // Replaces the closing message: the failure has to reach the person as an error window,
        // whose text is kept for the check on the table name.
        expect_error_window(&erro);
        ui::click(*s.B_Cancel);
        // Not listed again until the next reload.
        EXPECT_EQ(titles(s), (std::vector<std::string>{"PRIMEIRO", "SEGUNDO"}));
    });
    EXPECT_NE(erro.find("HISTORICO_CANCELAMENTO_PAGFOR"), std::string::npos) << erro;
    EXPECT_EQ(items(), 1);
    // SEGUNDO is still there although its removal had begun, while PRIMEIRO is gone and has its
    // history. Each removal therefore stands alone, and a failure undoes just the one it happened
    // in.
    EXPECT_EQ(count("VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = " + std::to_string(segundo.item)), 1);
    EXPECT_EQ(count("VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR WHERE SEQUENCIAL_TITULO_PAGAR <> 999"), 1);
    // A transaction left open would keep its locks and carry the next user action along with it.
    EXPECT_FALSE(connection->in_transaction());
}

TEST_F(Cancelamento, AnItemAnotherSessionTookOutMeanwhileGetsNoSecondHistory) {
    const ItemKeys k = add_item({.numero = "T1"});
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        tick(s, {"T1"});
        // Deleted after the list was loaded and the row ticked, so the screen goes on to remove an
        // item that no longer exists.
        connection->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = :1",
                            {Variant::FromInt64(k.item)});
        // The missing item is no error for the person: the run ends with the usual message, and
        // the new listing no longer shows it.
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes)
            .expect_dialog("Processamento concluído !", mtInformation, mrOk);
        ui::click(*s.B_Cancel);
        EXPECT_TRUE(titles(s).empty());
    });
    // A history row is written only for an item this session really took out; otherwise the same
    // removal could be recorded twice.
    EXPECT_EQ(history(), 0);
}

TEST_F(Cancelamento, InsideAnOpenTransactionARemovalStandsOrFallsUnderItsSavepoint) {
    add_item({.numero = "T1"});
    // One more than the number just drawn is what the single removal will draw: after 10 it gets
    // 11 and hits the row inserted below.
    const int64_t proximo = fixtures::next_value(*connection, "VESKA_FIN.SQ_HISTORICO_CANC_PAGFOR") + 1;
    connection->execute("INSERT INTO VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANC_PAGFOR, SEQUENCIAL_TITULO_PAGAR)"
                        " VALUES (:1, 999)",
                        {Variant::FromInt64(proximo)});
    // Opened by the test, after the colliding row was inserted, so the removal has to work inside
    // a transaction it did not start and must not end.
    connection->start_transaction();
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET OBSERVACAO = 'ANTES'");
    std::string erro;
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        tick(s, {"T1"});
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes);
        expect_error_window(&erro);
        ui::click(*s.B_Cancel);
    });
    // A rollback of the whole transaction by the failed removal would already have closed it here.
    // Stops the test if so, since the checks and the rollback below depend on it.
    ASSERT_TRUE(connection->in_transaction());
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(count("VESKA_FIN.TITULO_PAGAR WHERE OBSERVACAO = 'ANTES'"), 1);  // the session's own work stays
    // The transaction belongs to the test, so the test ends it.
    connection->rollback();
}

TEST_F(Cancelamento, AValueTextIsReadWithADecimalCommaAndDotsForThousands) {
    struct Case {
        const char* texto;
        double esperado;
    };
    // The -1 passed to each call is the value returned for a text that cannot be read, including
    // an empty one and one with two commas. The valid negative is -2,5 so that it cannot be
    // confused with it.
    const std::vector<Case> cases = {{"1.234.567,89", 1234567.89}, {"80,1", 80.1}, {"1500", 1500}, {"-2,5", -2.5},
                                     {"", -1},           {"abc", -1},  {"1,2,3", -1}};
    frame::run_export([&] {
        for (const Case& c : cases) EXPECT_DOUBLE_EQ(StrParaFloatVirgula(c.texto, -1), c.esperado) << c.texto;
        // Changed only after the loop, whose cases depend on the comma as decimal separator.
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().ThousandSeparator = ',';
        // The reading is tied to the comma format: once the settings use a decimal point, even
        // "1234.5" gives the default.
        EXPECT_DOUBLE_EQ(StrParaFloatVirgula("1234.5", -1), -1);
    });
}

TEST_F(Cancelamento, UnderADecimalPointTheValueComesFromTheRowItself) {
    add_item({.numero = "T1", .valor = 1234.5});
    // Done before the screen opens, so the grid formats its values with the new separators, as the
    // "1,234.50" below confirms.
    frame::run_export([] {
        FormatSettings().DecimalSeparator = '.';
        FormatSettings().ThousandSeparator = ',';
    });
    with_screen([&](TF_CancelamentoTituloPagfor& s) {
        EXPECT_EQ(s.cxGrid1DBBandedTableView1->DisplayText(0, *s.coluna("VALOR")), "1,234.50");
        tick(s, {"T1"});
        person.expect_dialog("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation, mrYes)
            .expect_dialog("Processamento concluído !", mtInformation, mrOk);
        ui::click(*s.B_Cancel);
    });
    // StrParaFloatVirgula gives its default under these separators, as the test above shows.
    // Finding 1234.5 in the history therefore proves that the amount was not read from the
    // displayed text.
    EXPECT_DOUBLE_EQ(connection->query("SELECT VALOR_TITULO FROM VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR")[0][0].AsFloat(), 1234.5);
}

}  // namespace
