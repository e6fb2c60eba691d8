/*
 * Puts one form of real controls on an application and drives it through the display's JSON
 * instead of the mouse. TF_Fornecedor fills its table first and then builds the controls bound to
 * it, and its handlers add to public counters that a test reads back. DisplayTest watches the
 * application before it makes and shows the form. A test then sends an action with act(), looks up
 * a control's node with find() or node(), and compares that with the form's own fields.
 */
#pragma once
// A supplier form for the display's tests: a panel of edits (one data-aware, one that takes
// only digits, one disabled, one hidden), a check box, a list combo, a default button and a
// speed button, a popup menu with a shortcut, a page control with a hidden tab and a grid of
// suppliers whose drawing handler paints the blocked ones red. The application is watched by
// a display.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/display/display.h"
#include "ui_fixture.h"

// The form is the owner handed to each component's constructor, so the raw pointers below are for
// reaching them and nothing here deletes them.
class TF_Fornecedor : public TForm {
public:
    TF_Fornecedor(TComponent* owner, int suppliers) : TForm(owner) {
        Name = "F_Fornecedor";
        Caption = "Fornecedores";
        Q_Fornecedor = new TMemTable(this);
        Q_Fornecedor->AddFieldDef("CODIGO", ftInteger);
        Q_Fornecedor->AddFieldDef("NOME", ftString, 60);
        Q_Fornecedor->AddFieldDef("BLOQUEADO", ftString, 1);
        Q_Fornecedor->Open();
        // CODIGO runs from 1 to `suppliers`; 0 leaves the table open and empty. With the usual 5,
        // row 3 alone is blocked, and row 2 carries markup as its name to show that it travels as
        // plain text.
        for (int i = 1; i <= suppliers; ++i) {
            Q_Fornecedor->Append();
            Q_Fornecedor->FieldByName("CODIGO")->SetAsInteger(i);
            Q_Fornecedor->FieldByName("NOME")->SetAsString(i == 2 ? "<script>alert(1)</script>" : "Fornecedor " + IntToStr(i));
            Q_Fornecedor->FieldByName("BLOQUEADO")->SetAsString(i % 3 == 0 ? "S" : "N");
            Q_Fornecedor->Post();
        }
        Q_Fornecedor->First();
        // Set after the rows are in and First() has run, so filling the table is not counted and
        // `scrolls` starts at 0 for the test.
        Q_Fornecedor->AfterScroll = [this](TDataSet*) { ++scrolls; };
        DS_Fornecedor = new TDataSource(this);
        DS_Fornecedor->SetDataSet(Q_Fornecedor);

        P_Dados = make<TPanel>("P_Dados", this);
        L_Nome = make<TLabel>("L_Nome", P_Dados);
        L_Nome->Caption = "Nome";
        E_Nome = make<TDBEdit>("E_Nome", P_Dados);
        E_Nome->DataSource = DS_Fornecedor;
        E_Nome->DataField = "NOME";
        E_Codigo = make<TEdit>("E_Codigo", P_Dados);
        E_Codigo->OnKeyPress = [](TObject*, char& key) {
            // Key 0 means the key is refused: '5' stays and 'x' becomes 0. Characters below the
            // space, such as backspace, must pass or the edit could not be corrected.
            if (key >= ' ' && (key < '0' || key > '9')) key = 0;
        };
        E_Bloqueado = make<TEdit>("E_Bloqueado", P_Dados);
        E_Bloqueado->SetEnabled(false);
        E_Oculto = make<TEdit>("E_Oculto", P_Dados);
        E_Oculto->SetVisible(false);
        CB_Ativo = make<TCheckBox>("CB_Ativo", P_Dados);
        CB_Ativo->Caption = "Ativo";
        CB_Tipo = make<TComboBox>("CB_Tipo", P_Dados);
        CB_Tipo->Style = csDropDownList;
        CB_Tipo->Items.Add("Física");
        CB_Tipo->Items.Add("Jurídica");
        B_Gravar = make<TButton>("B_Gravar", this);
        B_Gravar->Caption = "&Gravar";
        B_Gravar->Default = true;
        B_Gravar->OnClick = [this](TObject*) {
            ++saves;
            // A click is counted even when there is nothing to post; in dsBrowse no edit is
            // pending and Post is left out.
            if (Q_Fornecedor->State() != dsBrowse) Q_Fornecedor->Post();
        };
        B_Sair = make<TSpeedButton>("B_Sair", this);
        B_Sair->Caption = "Sair";

        PM_Grade = new TPopupMenu(this);
        PM_Grade->Name = "PM_Grade";
        MI_Gravar = new TMenuItem(this);
        MI_Gravar->Caption = "Gravar";
        MI_Gravar->ShortCut = ShortCut('S', ssCtrl);
        MI_Gravar->OnClick = [this](TObject*) { ++menu_clicks; };
        PM_Grade->Items().Add(MI_Gravar);
        // Assigned to the form itself, not to the grid.
        PopupMenu = PM_Grade;

        // Must come before the calls to page(), which read this member.
        PC_Paginas = make<TPageControl>("PC_Paginas", this);
        TS_Lista = page("TS_Lista", "Lista");
        TS_Notas = page("TS_Notas", "Notas");
        TS_Oculta = page("TS_Oculta", "Oculta");
        TS_Oculta->SetTabVisible(false);
        M_Notas = make<TMemo>("M_Notas", TS_Notas);
        G_Fornecedor = make<TDBGrid>("G_Fornecedor", TS_Lista);
        G_Fornecedor->DataSource = DS_Fornecedor;
        G_Fornecedor->OnDrawColumnCell = [this](TObject*, const TRect& rect, int, TColumn* column, TGridDrawState) {
            // Looks at the table's current record, not at a row argument, so it relies on the
            // table standing on the row being painted. Returning early paints nothing of its own.
            if (Q_Fornecedor->FieldByName("BLOQUEADO")->AsString() != "S") return;
            TCanvas& canvas = *G_Fornecedor->Canvas();
            canvas.Brush.Color = clRed;
            canvas.TextRect(rect, rect.Left + 2, rect.Top + 2, column->Field()->AsString());
        };
    }
    // The owner is the form, whatever `parent` is; `parent` decides where the control sits.
    template <class T>
    T* make(const char* name, TWinControl* parent) {
        T* c = new T(this);
        c->Name = name;
        c->SetParent(parent);
        return c;
    }
    TTabSheet* page(const char* name, const char* caption) {
        auto* p = new TTabSheet(this);
        p->Name = name;
        p->Caption = caption;
        p->SetPageControl(PC_Paginas);
        return p;
    }

    TMemTable* Q_Fornecedor;
    TDataSource* DS_Fornecedor;
    TPanel* P_Dados;
    TLabel* L_Nome;
    TDBEdit* E_Nome;
    TEdit *E_Codigo, *E_Bloqueado, *E_Oculto;
    TCheckBox* CB_Ativo;
    TComboBox* CB_Tipo;
    TButton* B_Gravar;
    TSpeedButton* B_Sair;
    TPopupMenu* PM_Grade;
    TMenuItem* MI_Gravar;
    TPageControl* PC_Paginas;
    TTabSheet *TS_Lista, *TS_Notas, *TS_Oculta;
    TMemo* M_Notas;
    TDBGrid* G_Fornecedor;
    int scrolls = 0;
    int saves = 0;
    int menu_clicks = 0;
};

// Base of the display's tests; a derived fixture can pass another number of suppliers.
class DisplayTest : public UiTest {
protected:
    explicit DisplayTest(int suppliers = 5) {
        display.watch(*app_);
        form = new TF_Fornecedor(app_, suppliers);
        // Called by hand, since plain new runs the constructor and nothing after it.
        form->AfterConstruction();
        form->Show();
    }
    // This body runs before `display` and the UiTest base are destroyed, so both ends of the watch
    // still exist.
    ~DisplayTest() override { display.unwatch(*app_); }

    // Takes the action by value because it writes the form's name into it, replacing one already
    // there. An action the display refuses throws out of here, before a state is read.
    nlohmann::json act(nlohmann::json action) {
        action["form"] = "F_Fornecedor";
        display.apply(action);
        return display.state();
    }
    // The node of a control in the state (null when not drawn).
    static nlohmann::json find(const nlohmann::json& node, const std::string& id) {
        // Depth first, and the first match wins. A node without an id counts as "?", and a form's
        // own node is passed over even if its id matches.
        if (node.value("id", std::string("?")) == id && node.contains("kind") && node["kind"] != "form") return node;
        if (node.contains("children"))
            for (const auto& child : node["children"]) {
                nlohmann::json found = find(child, id);
                if (!found.is_null()) return found;
            }
        return nullptr;
    }
    // Builds a fresh state at each call and searches its first form alone.
    nlohmann::json node(const std::string& id) { return find(display.state()["forms"][0], id); }
    // A small modal form, "F_Confirma", whose "B_Ok" closes it with mrOk.
    TForm* confirm_form() {
        auto* confirm = ui::create<TForm>(app_);
        confirm->Name = "F_Confirma";
        confirm->Caption = "Confirmar";
        auto* ok = new TButton(confirm);
        ok->Name = "B_Ok";
        ok->Caption = "OK";
        ok->ModalResult = mrOk;
        ok->SetParent(confirm);
        return confirm;
    }

    ui::display::Display display;
    TF_Fornecedor* form;
};
