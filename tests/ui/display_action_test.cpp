/*
 * Sends JSON actions to a form through the display, with no browser, and compares the controls,
 * the dataset and the returned state with what a person at the form would get. An action goes in
 * through `act` or straight through `display.apply`; the `act` calls name no form, while direct
 * calls aimed at a form spell it out. A refused action comes back as a DisplayError whose message
 * the tests compare word for word. Modal forms and error dialogs need an expectation in `script_`
 * before the action that opens them, because the opening call does not return until they are
 * answered.
 */
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "display_fixture.h"

using nlohmann::json;
using ui::display::DisplayError;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own, and googletest
// builds a new fixture object for each one.
class DisplayAction : public DisplayTest {};

}  // namespace

// The edit and the dataset are compared separately: typed text changes the edit and sets Modified
// at once, while the NOME field keeps "Fornecedor 1" until the focus moves.
TEST_F(DisplayAction, TypedTextReachesTheFieldWhenTheFocusLeaves) {
    act({{"action", "text"}, {"control", "E_Nome"}, {"text", "Acme Ltda"}});
    EXPECT_EQ(form->E_Nome->Text(), "Acme Ltda");
    EXPECT_TRUE(form->E_Nome->Modified());
    EXPECT_EQ(form->Q_Fornecedor->FieldByName("NOME")->AsString(), "Fornecedor 1");
    // Leaving E_Nome is what writes its text to the field. The same field is read before and after
    // this step, so the change can be credited to the focus and not to the typing.
    json state = act({{"action", "focus"}, {"control", "E_Codigo"}});
    EXPECT_EQ(form->Q_Fornecedor->FieldByName("NOME")->AsString(), "Acme Ltda");
    EXPECT_EQ(state["forms"][0]["focus"], "E_Codigo");
    // Typed key by key: the edit's own key handler keeps only the digits.
    act({{"action", "text"}, {"control", "E_Codigo"}, {"text", "12a3"}});
    EXPECT_EQ(form->E_Codigo->Text(), "123");
    // A text action replaces the whole content: an empty text turns "123" into "" instead of
    // leaving it as it was.
    act({{"action", "text"}, {"control", "E_Codigo"}, {"text", ""}});
    EXPECT_EQ(form->E_Codigo->Text(), "");
}

// Keys as the page sends them while the person types: where the person's caret or selection
// is (else where the edit's own caret stands), through the edit's key handler; the state
// says where the caret went.
TEST_F(DisplayAction, InputKeysGoWhereTheCaretIsThroughTheKeyHandler) {
    form->E_Codigo->SetText("1234");
    // Start 2 and length 1 select the "3" of "1234". The 9 replaces it, the x is dropped by the
    // key handler, and the caret ends after the 9, so the selection is [3, 0]: position, then
    // length.
    json state = act({{"action", "input"}, {"control", "E_Codigo"}, {"text", "9x"}, {"start", 2}, {"length", 1}});
    EXPECT_EQ(form->E_Codigo->Text(), "1294");
    EXPECT_EQ(find(state["forms"][0], "E_Codigo")["selection"], json({3, 0}));
    // Without a start the key goes to the edit's own caret, still at 3 from the step before: "129"
    // + "5" + "4" gives "12954".
    act({{"action", "input"}, {"control", "E_Codigo"}, {"text", "5"}});
    EXPECT_EQ(form->E_Codigo->Text(), "12954");
    // BkSp removes the character before the caret, so from position 1 it takes the "1" and leaves
    // "2954". Del removes the one after it, so from position 0 it takes the "2" and leaves "954".
    act({{"action", "input"}, {"control", "E_Codigo"}, {"key", "BkSp"}, {"start", 1}, {"length", 0}});
    EXPECT_EQ(form->E_Codigo->Text(), "2954");
    act({{"action", "input"}, {"control", "E_Codigo"}, {"key", "Del"}, {"start", 0}, {"length", 0}});
    EXPECT_EQ(form->E_Codigo->Text(), "954");
    // Past the end, out of range or with another key: nothing happens beyond the text's end.
    act({{"action", "input"}, {"control", "E_Codigo"}, {"key", "Del"}, {"start", 99}});
    EXPECT_EQ(form->E_Codigo->Text(), "954");
    // Enter is not accepted as an input key. The request also carries a selection of 0 to 3, which
    // must not be applied when the key is refused.
    EXPECT_THROW(act({{"action", "input"}, {"control", "E_Codigo"}, {"key", "Enter"}, {"start", 0}, {"length", 3}}),
                 DisplayError);
    EXPECT_EQ(form->E_Codigo->Text(), "954");
    // The earlier start of 99 was cut to the end of "954", which is 3. Still finding 3 here shows
    // that the refused Enter did not move the caret to 0.
    EXPECT_EQ(form->E_Codigo->SelStart(), 3);
    EXPECT_THROW(act({{"action", "input"}, {"control", "CB_Ativo"}, {"text", "1"}}), DisplayError);
    // A memo's line break is its Enter key; in an edit it is a space, never the default button.
    act({{"action", "input"}, {"control", "E_Nome"}, {"text", "A\r\nB"}, {"start", 0}, {"length", 99}});
    // The CR LF pair counts as one break and gives one space, not two. The length of 99 runs past
    // the text and simply covers what is there.
    EXPECT_EQ(form->E_Nome->Text(), "A B");
    EXPECT_EQ(form->saves, 0);
}

// Key actions name no control; they go to whatever has the focus, so the test sets the focus
// first.
TEST_F(DisplayAction, KeysRunAsOnThePlatform) {
    form->E_Codigo->SetFocus();
    act({{"action", "key"}, {"key", "Tab"}});
    EXPECT_TRUE(form->CB_Ativo->Focused());
    act({{"action", "key"}, {"key", "Ctrl+S"}});
    EXPECT_EQ(form->menu_clicks, 1);
    // Enter clicks the default button; the typed name is posted with the row.
    act({{"action", "text"}, {"control", "E_Nome"}, {"text", "Beta"}});
    act({{"action", "key"}, {"key", "Enter"}});
    EXPECT_EQ(form->saves, 1);
    EXPECT_EQ(form->Q_Fornecedor->FieldByName("NOME")->AsString(), "Beta");
    // dsBrowse shows that the row was posted and that the dataset is no longer in edit mode.
    EXPECT_EQ(form->Q_Fornecedor->State(), dsBrowse);
}

TEST_F(DisplayAction, ChoicesTabsChecksAndMenus) {
    act({{"action", "check"}, {"control", "CB_Ativo"}});
    EXPECT_TRUE(form->CB_Ativo->Checked());
    // Item indexes count from 0, so 1 is the second entry of the list.
    act({{"action", "item"}, {"control", "CB_Tipo"}, {"index", 1}});
    EXPECT_EQ(form->CB_Tipo->Text(), "Jurídica");
    json state = act({{"action", "tab"}, {"control", "PC_Paginas"}, {"tab", 1}});
    EXPECT_EQ(form->PC_Paginas->ActivePage(), form->TS_Notas);
    // The controls of a tab page are looked up in the state after the tab change; M_Notas must be
    // present once TS_Notas is the active page.
    EXPECT_FALSE(find(state["forms"][0], "M_Notas").is_null());
    act({{"action", "menu"}, {"path", {0}}});
    EXPECT_EQ(form->menu_clicks, 1);
    act({{"action", "tab"}, {"control", "PC_Paginas"}, {"tab", 0}});
    // The row counts from 0 while RecNo counts from 1, so row 3 becomes record 4. The column index
    // is taken over unchanged.
    act({{"action", "cell"}, {"control", "G_Fornecedor"}, {"row", 3}, {"column", 1}});
    EXPECT_EQ(form->Q_Fornecedor->RecNo(), 4);
    EXPECT_EQ(form->G_Fornecedor->SelectedIndex(), 1);
    EXPECT_TRUE(form->G_Fornecedor->Focused());
}

TEST_F(DisplayAction, RefusedRequestsSayWhyAndChangeNothing) {
    // A request and the exact message it must be refused with.
    struct Case {
        json action;
        const char* message;
    };
    const json F = "F_Fornecedor";
    // Row 5 is refused because rows count from 0: a grid of 5 ends at row 4. The texts with a null
    // character are built with an explicit length, since a plain C string would end at that
    // character and the case would test "12" or an empty text instead.
    const std::vector<Case> cases = {
        {json::array({1, 2}), "A ação não é um objeto JSON"},
        {{{"form", F}}, "A ação não diz em \"action\" o que fazer"},
        {{{"action", "paint"}, {"form", F}}, "Ação desconhecida: \"paint\""},
        {{{"action", "click"}, {"form", F}}, "A ação \"click\" precisa de \"control\""},
        {{{"action", "click"}, {"form", F}, {"control", "B_Gravar"}, {"x", 1}}, "A ação \"click\" não aceita \"x\""},
        {{{"action", "row"}, {"form", F}, {"control", "G_Fornecedor"}, {"row", "2"}},
         "\"row\" da ação \"row\" é um número inteiro"},
        {{{"action", "click"}, {"form", "F_Outro"}, {"control", "B_Gravar"}}, "A tela \"F_Outro\" não está aberta"},
        {{{"action", "click"}, {"form", F}, {"control", "B_Nada"}}, "A tela 'Fornecedores' não tem o controle \"B_Nada\""},
        {{{"action", "text"}, {"form", F}, {"control", "E_Bloqueado"}, {"text", "x"}},
         "'E_Bloqueado' da tela 'Fornecedores' está desabilitado ou oculto"},
        {{{"action", "click"}, {"form", F}, {"control", "E_Oculto"}},
         "'E_Oculto' da tela 'Fornecedores' está desabilitado ou oculto"},
        {{{"action", "text"}, {"form", F}, {"control", "L_Nome"}, {"text", "x"}},
         "'Nome' (L_Nome) da tela 'Fornecedores' não recebe texto digitado"},
        {{{"action", "text"}, {"form", F}, {"control", "E_Codigo"}, {"text", "1\r\n2"}},
         "'E_Codigo' da tela 'Fornecedores' aceita uma só linha"},
        {{{"action", "text"}, {"form", F}, {"control", "E_Codigo"}, {"text", std::string("12\0ab", 5)}},
         "\"text\" da ação \"text\" traz o caractere nulo (\\u0000), que nenhum campo aceita"},
        {{{"action", "input"}, {"form", F}, {"control", "E_Codigo"}, {"text", std::string("\0", 1)}},
         "\"text\" da ação \"input\" traz o caractere nulo (\\u0000), que nenhum campo aceita"},
        {{{"action", "row"}, {"form", F}, {"control", "G_Fornecedor"}, {"row", 5}},
         "'G_Fornecedor' da tela 'Fornecedores' não tem a linha 5 (tem 5)"},
        {{{"action", "tab"}, {"form", F}, {"control", "PC_Paginas"}, {"tab", 2}},
         "A aba 'Oculta' da tela 'Fornecedores' está desabilitada ou oculta"},
        {{{"action", "key"}, {"form", F}, {"key", "Hyper+Q"}}, "Tecla desconhecida: \"Hyper+Q\""},
        {{{"action", "item"}, {"form", F}, {"control", "CB_Tipo"}, {"index", 2}},
         "'CB_Tipo' da tela 'Fornecedores' não tem o item 2"},
        {{{"action", "menu"}, {"form", F}, {"path", {3}}}, "O menu da tela 'Fornecedores' não tem o item 3"},
        {{{"action", "answer"}, {"dialog", 1}, {"result", 1}}, "Nenhuma mensagem está aberta"},
    };
    form->E_Codigo->SetFocus();
    // Taken once, after the focus is set, and compared after the whole loop. The state includes
    // the focus, so a refused request that moved it would show up as a difference.
    const json before = display.state();
    for (const Case& c : cases) {
        // Adds the request to a failure message inside the loop, since the cases share the same
        // checks.
        SCOPED_TRACE(c.action.dump());
        try {
            // Calls the display directly because the cases bring their own form, or leave it out
            // on purpose; the first one is not even an object.
            display.apply(c.action);
            ADD_FAILURE() << "accepted";
        } catch (const DisplayError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(display.state(), before);
    // Equal states would not reveal a row that was moved and moved back, so the scroll count is
    // checked as well.
    EXPECT_EQ(form->scrolls, 0);
}

TEST_F(DisplayAction, AnErrorOfAHandlerReachesTheErrorDialog) {
    form->B_Gravar->OnClick = [](TObject*) { throw EDatabaseError("Nome já cadastrado"); };
    // The exception does not reach the caller of the action; it becomes an error dialog. The
    // dialog's text ends in a full stop that the exception's message lacks.
    script_.expect_dialog("Nome já cadastrado.", mtError, mrOk);
    act({{"action", "click"}, {"control", "B_Gravar"}});
    script_.verify();
}

TEST_F(DisplayAction, OnlyTheModalFormOnTopTakesActions) {
    TForm* dialog = confirm_form();
    // ShowModal returns only when the form closes, so the checks on the two open forms run in this
    // callback, while F_Confirma is up.
    script_.expect_modal("F_Confirma", [&](TForm&) {
        const json state = display.state();
        // Guards the indexing below. A failed ASSERT leaves the lambda only, not the test. The
        // forms are listed from the bottom up: 0 is F_Fornecedor and 1 the modal one.
        ASSERT_EQ(state["forms"].size(), 2u);
        EXPECT_EQ(state["forms"][0]["accepts"], false);
        EXPECT_EQ(state["forms"][1]["accepts"], true);
        EXPECT_EQ(state["forms"][1]["modal"], true);
        try {
            display.apply({{"action", "click"}, {"form", "F_Fornecedor"}, {"control", "B_Gravar"}});
            ADD_FAILURE() << "the form below took a click";
        } catch (const DisplayError& e) {
            EXPECT_STREQ(e.what(), "Feche antes a janela aberta sobre 'Fornecedores'");
        }
        // The click on B_Ok ends the modal loop, which lets ShowModal below return mrOk.
        display.apply({{"action", "click"}, {"form", "F_Confirma"}, {"control", "B_Ok"}});
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(form->saves, 0);
    script_.verify();
}

TEST_F(DisplayAction, AnOpenDialogTakesOnlyAnAnswerOfItsButtons) {
    // open_dialog returns an id at once instead of waiting. The opener then asks dialog_answer,
    // which gives mrNone until an answer is accepted.
    const int id = display.open_dialog({"Excluir o fornecedor?", "", mtConfirmation, {mbYes, mbNo}});
    const json dialogs = display.state()["dialogs"];
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["caption"], "Confirmação");
    EXPECT_EQ(dialogs[0]["buttons"][0]["caption"], "Sim");
    try {
        act({{"action", "click"}, {"control", "B_Gravar"}});
        ADD_FAILURE() << "the form under the message took a click";
    } catch (const DisplayError& e) {
        EXPECT_STREQ(e.what(), "Responda antes à mensagem aberta ('Fornecedores' aguarda)");
    }
    // mrOk is a valid result in general but belongs to neither of the two buttons offered, so it
    // is refused and the dialog stays unanswered.
    EXPECT_THROW(display.apply({{"action", "answer"}, {"dialog", id}, {"result", mrOk}}), DisplayError);
    EXPECT_EQ(display.dialog_answer(id), mrNone);
    display.apply({{"action", "answer"}, {"dialog", id}, {"result", mrNo}});
    EXPECT_EQ(display.dialog_answer(id), mrNo);
    // Answering and closing are separate steps: the answer is still read by id after it is given,
    // and the opener then closes the dialog before the form is clicked again.
    display.close_dialog(id);
    act({{"action", "click"}, {"control", "B_Gravar"}});
    EXPECT_EQ(form->saves, 1);
}
