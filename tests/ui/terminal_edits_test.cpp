// A modal form worked at the terminal through its edits and grids: each edit offered under its
// label, typed key by key by its number or by name, and left as a person leaves it, so that its
// key rules and its exit handler run; each grid listed as it draws its rows, and rows chosen in it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/cxGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/TerminalInteraction.h"
#include "ui_fixture.h"

namespace {

using TerminalEdits = UiTest;

TEST_F(TerminalEdits, EditsAreOfferedByTheirLabelsTypedAndLeft) {
    // The person: a bank refused by its exit, the bank again, an account by name, a name that
    // no edit has, then OK.
    std::istringstream in("e1\n999\ne1\n341\nConta=12345\nAgência=1\nOK\n");
    std::ostringstream out;
    ui::TerminalInteraction terminal(in, out);
    ui::InteractionScope scope(terminal);
    auto* form = ui::create<TForm>(app_);
    form->Caption = "Conta";
    auto edit = [&](const char* label) {
        auto* l = new TLabel(form);
        l->SetParent(form);
        l->Caption = label;
        auto* e = new TEdit(form);
        e->SetParent(form);
        l->FocusControl = e;
        return e;
    };
    TEdit* banco = edit("&Banco");
    TEdit* conta = edit("Conta");
    auto* nome = new TEdit(form);  // read-only: shown, never offered
    nome->SetParent(form);
    nome->ReadOnly = true;
    auto* hinted = new TEdit(form);
    hinted->SetParent(form);
    hinted->Hint = "Observação";
    std::vector<std::string> exits;
    banco->OnExit = [&](TObject*) {
        exits.push_back("banco " + banco->Text());
        if (banco->Text() != "341") {
            MessageDlg("Banco Inexistente !", mtError, {mbOK});
            banco->SetFocus();
            Abort();
        }
        nome->SetText("Banco Teste");
    };
    conta->OnExit = [&](TObject*) { exits.push_back("conta " + conta->Text()); };
    auto* ok = new TButton(form);
    ok->SetParent(form);
    ok->Caption = "&OK";
    ok->ModalResult = mrOk;

    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(exits, (std::vector<std::string>{"banco 999", "banco 341", "conta 12345"}));
    EXPECT_EQ(banco->Text(), "341");
    EXPECT_EQ(conta->Text(), "12345");
    const std::string shown = out.str();
    for (const char* text : {"1) OK", "e1) Banco []", "e2) Conta []", "e3) Observação []", "  Banco [999]: ",
                             "[Erro] Banco Inexistente !", "  Banco Teste\n", "e1) Banco [341]",
                             "(nenhum campo se chama Agência)", "e2) Conta [12345]", "0) fechar", "escolha? "})
        EXPECT_NE(shown.find(text), std::string::npos) << text << " in\n" << shown;
    EXPECT_EQ(shown.find("e4)"), std::string::npos) << "the read-only edit was offered:\n" << shown;
}

TEST_F(TerminalEdits, ALineArrivesAtOnceThroughTheEditsPasteRuleAndThenAsKeys) {
    // The person types a phone number as copied; the edit's paste rule keeps its digits, its key
    // rule puts the country code in front of the first one.
    std::istringstream in("Telefone=+55 (11) 98765-4321\nOK\n");
    std::ostringstream out;
    ui::TerminalInteraction terminal(in, out);
    ui::InteractionScope scope(terminal);
    auto* form = ui::create<TForm>(app_);
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->Caption = "Telefone";
    auto* phone = new TEdit(form);
    phone->SetParent(form);
    label->FocusControl = phone;
    std::vector<std::string> pasted;
    phone->OnPaste = [&](TObject*, std::string& text) {
        pasted.push_back(text);
        std::string digits;
        for (char c : text)
            if (c >= '0' && c <= '9') digits += c;
        text = digits.substr(2);
    };
    phone->OnKeyPress = [&](TObject*, char& key) {
        if (phone->Text().empty() && key != '+') phone->SetText("+55");
    };
    auto* ok = new TButton(form);
    ok->SetParent(form);
    ok->Caption = "&OK";
    ok->ModalResult = mrOk;

    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(pasted, std::vector<std::string>{"+55 (11) 98765-4321"});
    EXPECT_EQ(phone->Text(), "+5511987654321");
}
TEST_F(TerminalEdits, WhatIsTypedMeetsTheEditsKeyRules) {
    // Digits only, at most six: the letters and the seventh digit never reach the edit.
    std::istringstream in("Conta=12a34567\nOK\n");
    std::ostringstream out;
    ui::TerminalInteraction terminal(in, out);
    ui::InteractionScope scope(terminal);
    auto* form = ui::create<TForm>(app_);
    auto* conta = new TEdit(form);
    conta->SetParent(form);
    conta->Hint = "Conta";
    conta->SetText("999");
    conta->MaxLength = 6;
    conta->OnKeyPress = [](TObject*, char& key) {
        if (key >= ' ' && (key < '0' || key > '9')) key = 0;
    };
    std::string left_with;
    conta->OnExit = [&](TObject*) { left_with = conta->Text(); };
    auto* ok = new TButton(form);
    ok->SetParent(form);
    ok->Caption = "OK";
    ok->ModalResult = mrOk;
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(left_with, "123456") << out.str();
}

// Four cheques in a grid that keeps several rows (the money in its display format, a row drawn
// by a handler of its own) and the same rows in a grid-suite view that keeps one.
class TerminalGrids : public UiTest {
protected:
    TerminalGrids() {
        form = ui::create<TForm>(app_);
        form->Caption = "Fila";
        rows = new TMemTable(form);
        rows->AddFieldDef("NOMINAL", ftString, 40);
        rows->AddFieldDef("VALOR", ftFloat);
        rows->Open();
        for (auto [nominal, valor] : {std::pair{"Ana Souza", 1234.5}, {"Bia", 10.0}, {"Caio", 0.5}, {"Dora", 7.0}}) {
            rows->Append();
            rows->FieldByName("NOMINAL")->SetAsString(nominal);
            rows->FieldByName("VALOR")->SetAsFloat(valor);
            rows->Post();
        }
        rows->FieldByName("VALOR")->DisplayFormat = "###,###,##0.00";
        rows->First();
        auto* source = new TDataSource(form);
        source->SetDataSet(rows);
        auto* label = new TLabel(form);
        label->SetParent(form);
        label->Caption = "&Cheques";
        queue = new TDBGrid(form);
        queue->SetParent(form);
        label->FocusControl = queue;
        queue->DataSource = source;
        queue->MultiSelect = true;
        for (auto [caption, field] : {std::pair{"Nominal", "NOMINAL"}, {"Valor", "VALOR"}}) {
            TColumn* c = queue->Columns.Add();
            c->Title.Caption = caption;
            c->FieldName = field;
        }
        queue->OnDrawColumnCell = [this](TObject*, const TRect& rect, int col, TColumn* column, TGridDrawState state) {
            if (col == 0 && rows->FieldByName("NOMINAL")->AsString() == "Dora")
                queue->Canvas()->TextRect(rect, rect.Left + 2, rect.Top + 2, "(cancelado)");
            else
                queue->DefaultDrawColumnCell(rect, col, column, state);
        };
        queue->DefaultDrawing = false;
        view = new TcxGridDBTableView(form);
        view->DataController.DataSource = source;
        TcxGridDBColumn* nominal = view->CreateColumn();
        nominal->Caption = "Favorecido";
        nominal->DataBinding.FieldName = "NOMINAL";
        auto* suite = new TcxGrid(form);
        suite->SetParent(form);
        suite->ActiveView = view;
        auto* ok = new TButton(form);
        ok->SetParent(form);
        ok->Caption = "OK";
        ok->ModalResult = mrOk;
    }
    // The person's lines, then OK; what the terminal showed.
    std::string work(const std::string& lines) {
        std::istringstream in(lines + "OK\n");
        std::ostringstream out;
        ui::TerminalInteraction terminal(in, out);
        ui::InteractionScope scope(terminal);
        EXPECT_EQ(form->ShowModal(), mrOk) << out.str();
        return out.str();
    }
    std::vector<int> chosen() const {
        std::vector<int> out;
        for (int r = 1; r <= 4; ++r)
            if (queue->RowSelected(r)) out.push_back(r);
        return out;
    }
    TForm* form;
    TMemTable* rows;
    TDBGrid* queue;
    TcxGridDBTableView* view;
};

TEST_F(TerminalGrids, RowsAreListedAsTheGridDrawsThemAndChosenByNumber) {
    const std::string shown = work("g1\ng1 1,3-4\n");
    EXPECT_EQ(chosen(), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(rows->RecNo(), 4);  // the last row chosen is the current one
    // The form's list names each grid; "g1" draws its rows, money right-aligned in its format,
    // the handler's text where it drew one; after the choice the marks show it.
    for (const char* text : {"g1) Cheques: Nominal | Valor (4 linhas)\n", "g2) Favorecido (4 linhas)\n",
                             "    # | Nominal     | Valor\n",
                             "  > 1 | Ana Souza   | 1.234,50\n",
                             "    2 | Bia         |    10,00\n",
                             "    4 | (cancelado) |     7,00\n",
                             "   *1 | Ana Souza   | 1.234,50\n",
                             "    2 | Bia         |    10,00\n",
                             "   *3 | Caio        |     0,50\n",
                             "  >*4 | (cancelado) |     7,00\n"})
        EXPECT_NE(shown.find(text), std::string::npos) << text << " in\n" << shown;
}

TEST_F(TerminalGrids, AChoiceStartsAnewAndOneRowGridsTakeOne) {
    queue->SelectAll();
    const std::string shown = work("g1 2\ng2 2,3\ng2 3\n");
    EXPECT_EQ(chosen(), (std::vector<int>{2}));
    EXPECT_EQ(view->FocusedRowIndex(), 2);
    EXPECT_NE(shown.find("(esta lista escolhe uma linha de cada vez)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("  > 3 | Caio"), std::string::npos) << shown;
}

TEST_F(TerminalGrids, RowsThatAreNotInTheGridAreRefusedAndNothingIsChosen) {
    struct Case {
        const char* line;
        const char* says;
    };
    for (const Case& c : {Case{"g1 5", "(a linha 5 não está na lista, que tem 4 linhas)"},
                          Case{"g1 0-2", "(o intervalo 0-2 não está na lista, que tem 4 linhas)"},
                          Case{"g1 3-2", "(o intervalo 3-2 termina antes de começar)"},
                          Case{"g1 1,x", "(\"x\" não é uma linha nem um intervalo de linhas (como 3-4))"},
                          Case{"g1 1,", "(\"\" não é uma linha nem um intervalo de linhas (como 3-4))"},
                          Case{"g3", "(responda com o número de uma lista, como g1)"}}) {
        const std::string shown = work(std::string(c.line) + "\n");
        EXPECT_NE(shown.find(c.says), std::string::npos) << c.line << ":\n" << shown;
        EXPECT_EQ(queue->SelectedCount(), 0) << c.line;
    }
}

}  // namespace
