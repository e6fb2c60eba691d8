/*
 * Checks the JSON the display builds from live forms, and what the actions sent back to it do to
 * their controls. Each test sets up controls or applies an action, then reads the state again, so
 * a change has to show in the JSON and not just in the object. The supplier form comes from the
 * fixture. Two forms defined here add a banded grid with a footer and more kinds of control; they
 * are shown after the supplier form, so the tests read them at forms[1]. Grids, handlers and tests
 * share one data set cursor, which is why RecNo is checked after a read.
 */
#include <gtest/gtest.h>

#include "platform/ui/DateEdit.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Mask.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"
#include "display_fixture.h"

using nlohmann::json;

namespace {

class DisplayState : public DisplayTest {};

// The row count goes to the base constructor, so the 10000 suppliers are there before the test
// body starts. With pages of 100 rows the last page begins at row 9900.
class DisplayLargeGrid : public DisplayTest {
protected:
    DisplayLargeGrid() : DisplayTest(10000) {}
};

}  // namespace

TEST_F(DisplayState, FormIsDrawnFromItsControlsWithTheirStates) {
    // The focus must be set before the state is read: the form's "focus" and the "focused" case of
    // E_Codigo both depend on it.
    form->E_Codigo->SetFocus();
    const json state = display.state();
    // This has to stop the test on a mismatch: state is const, and indexing a const json array
    // past its end is undefined behaviour, not an exception.
    ASSERT_EQ(state["forms"].size(), 1u);
    const json& f = state["forms"][0];
    EXPECT_EQ(f["id"], "F_Fornecedor");
    EXPECT_EQ(f["caption"], "Fornecedores");
    EXPECT_EQ(f["accepts"], true);
    EXPECT_EQ(f["focus"], "E_Codigo");
    EXPECT_EQ(f["popup"][0]["shortcut"], "Ctrl+S");

    // The value is a json so that booleans, numbers, texts and arrays fit one table. Besides the
    // kind, each case looks at a single key of its control.
    struct Case {
        const char* id;
        const char* kind;
        const char* key;
        json value;
    };
    const std::vector<Case> cases = {
        {"P_Dados", "panel", "enabled", true},
        {"L_Nome", "label", "caption", "Nome"},
        {"E_Nome", "edit", "text", "Fornecedor 1"},
        {"E_Codigo", "edit", "focused", true},
        {"E_Bloqueado", "edit", "enabled", false},
        {"E_Oculto", "edit", "visible", false},
        {"CB_Ativo", "checkbox", "state", "unchecked"},
        {"CB_Tipo", "combobox", "items", json::array({"Física", "Jurídica"})},
        {"B_Gravar", "button", "default", true},
        {"B_Sair", "speedbutton", "caption", "Sair"},
        {"PC_Paginas", "pagecontrol", "activeTab", 0},
        {"G_Fornecedor", "grid", "rowCount", 5},
    };
    for (const Case& c : cases) {
        // The cases share the same assertion lines, so the trace is what tells which control
        // failed.
        SCOPED_TRACE(c.id);
        const json n = find(f, c.id);
        // A control that find does not reach comes back as null. The test ends here rather than
        // index into it, and the cases after it are not tried.
        ASSERT_FALSE(n.is_null());
        EXPECT_EQ(n["kind"], c.kind);
        EXPECT_EQ(n[c.key], c.value);
    }
    // A hidden control is named, not drawn; of the pages only the active one is drawn.
    EXPECT_FALSE(find(f, "E_Oculto").contains("text"));
    EXPECT_TRUE(find(f, "M_Notas").is_null());
    const json tabs = find(f, "PC_Paginas")["tabs"];
    // The tab list still has the two pages that are not drawn, one of them hidden, so positions in
    // it match the page control's own.
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[2]["visible"], false);
}

TEST_F(DisplayState, TextsStayTextAndCellsShowWhatTheDrawingHandlerChose) {
    const json grid = node("G_Fornecedor");
    ASSERT_EQ(grid["rows"].size(), 5u);
    EXPECT_EQ(grid["columns"][1]["caption"], "NOME");
    // Markup in a field is expected character for character: the state adds no escaping of its
    // own.
    EXPECT_EQ(grid["rows"][1]["cells"][1]["text"], "<script>alert(1)</script>");
    // The third supplier is blocked: the handler painted its cells red.
    EXPECT_EQ(grid["rows"][2]["cells"][1]["bg"], "#ff0000");
    EXPECT_EQ(grid["rows"][2]["cells"][1]["text"], "Fornecedor 3");
    // A cell the handler left alone has no "bg" key at all, rather than one with a default colour.
    EXPECT_FALSE(grid["rows"][1]["cells"][1].contains("bg"));

    // A drawing handler failing on a row: that row shows its fields' texts, the others as drawn
    // (a glyph drawn in a cell too).
    TBitmap glyph;
    form->G_Fornecedor->OnDrawColumnCell = [&](TObject*, const TRect&, int, TColumn*, TGridDrawState) {
        // The handler reads the code from the data set, not from its arguments, so the cursor has
        // to stand on the row being drawn. It also holds the local glyph by reference, so the
        // state must be read while glyph is in scope.
        const int code = form->Q_Fornecedor->FieldByName("CODIGO")->AsInteger();
        // Code 4 is the row at index 3. The throw comes before any painting, so nothing of the
        // handler's is left for that row.
        if (code == 4) throw Exception("sem cor");
        form->G_Fornecedor->Canvas()->Brush.Color = clSilver;
        // The rectangle is empty, and the cells are still expected to carry the brush's colour as
        // "bg".
        form->G_Fornecedor->Canvas()->FillRect({});
        if (code == 5) form->G_Fornecedor->Canvas()->Draw(0, 0, &glyph);
    };
    const json failed = node("G_Fornecedor");
    // Comparing the whole object proves that the failed row has its text and nothing else; a stray
    // "bg" or "glyph" would break the equality.
    EXPECT_EQ(failed["rows"][3]["cells"][1], json({{"text", "Fornecedor 4"}}));
    EXPECT_EQ(failed["rows"][4]["cells"][1]["bg"], "#c0c0c0");
    EXPECT_EQ(failed["rows"][4]["cells"][1]["text"], "Fornecedor 5");
    EXPECT_EQ(failed["rows"][4]["cells"][1]["glyph"], true);
    // Row index 2 went through the same handler without Draw, so the glyph mark must belong to the
    // one row that drew it.
    EXPECT_FALSE(failed["rows"][2]["cells"][1].contains("glyph"));
}

TEST_F(DisplayLargeGrid, GridShowsOnePageAndFollowsTheFocusedRowWithoutScrolling) {
    // The page size has to be in place before the first read, since the size and start of each
    // page below follow from it.
    display.set_page_rows(100);
    json grid = node("G_Fornecedor");
    EXPECT_EQ(grid["rowCount"], 10000);
    EXPECT_EQ(grid["first"], 0);
    ASSERT_EQ(grid["rows"].size(), 100u);
    EXPECT_EQ(grid["rows"][99]["index"], 99);
    EXPECT_EQ(form->scrolls, 0);  // reading the page moved no cursor
    EXPECT_EQ(form->Q_Fornecedor->RecNo(), 1);

    // Rows in actions count from 0 and RecNo from 1, so row 9999 is record 10000. The page
    // expected is the one holding it, 9900 to 9999.
    act({{"action", "row"}, {"control", "G_Fornecedor"}, {"row", 9999}});
    grid = node("G_Fornecedor");
    EXPECT_EQ(grid["focusedRow"], 9999);
    EXPECT_EQ(grid["first"], 9900);
    EXPECT_EQ(grid["rows"].back()["cells"][0]["text"], "10000");

    // Scrolled by the person, the page stays until the focused row moves again.
    act({{"action", "page"}, {"control", "G_Fornecedor"}, {"first", 5000}});
    grid = node("G_Fornecedor");
    EXPECT_EQ(grid["first"], 5000);
    EXPECT_EQ(grid["rows"][0]["cells"][0]["text"], "5001");
    // Paging moves only what is shown: the cursor is still on the record that the row action
    // chose.
    EXPECT_EQ(form->Q_Fornecedor->RecNo(), 10000);
    act({{"action", "row"}, {"control", "G_Fornecedor"}, {"row", 10}});
    // Row 10 lies outside the page 5000 to 5099, so moving the focus there brings back the page
    // that starts at 0.
    EXPECT_EQ(node("G_Fornecedor")["first"], 0);
}

namespace {

// A form with three payments in memory, seen through a banded view: a check-box column, a value
// column in the second band and a footer sum. The components are public so that tests can change
// the view and read the cursor after the form is shown.
class TF_PagamentosExibidos : public TForm {
public:
    explicit TF_PagamentosExibidos(TComponent* owner) : TForm(owner) {
        Name = "F_Pagamentos";
        Q = new TMemTable(this);
        Q->AddFieldDef("SEL", ftString, 1);
        Q->AddFieldDef("VALOR", ftFloat);
        Q->Open();
        // The tests rely on these rows: only the second is marked, the values add up to 1500 +
        // 2000.5 + 10.25 = 3510.75, and the last Post leaves the cursor on record 3.
        for (auto [sel, value] : {std::pair{"0", 1500.0}, std::pair{"1", 2000.5}, std::pair{"0", 10.25}}) {
            Q->Append();
            Q->FieldByName("SEL")->SetAsString(sel);
            Q->FieldByName("VALOR")->SetAsFloat(value);
            Q->Post();
        }
        DS = new TDataSource(this);
        DS->SetDataSet(Q);
        View = new TcxGridDBBandedTableView(this);
        View->DataController.DataSource = DS;
        View->Bands = {{"Seleção"}, {"Pagamento"}};
        View->OptionsView.Footer = true;
        Sel = View->CreateColumn();
        Sel->DataBinding.FieldName = "SEL";
        // SEL is a text field; the "1" of the second row is what must come out as a checked box.
        Sel->Properties.Kind = ckCheckBox;
        Valor = View->CreateColumn();
        Valor->DataBinding.FieldName = "VALOR";
        Valor->Caption = "Valor";
        // Band indexes count from 0, so this puts the column under "Pagamento".
        Valor->Position.BandIndex = 1;
        // The summary item points at the column itself, so Valor must exist by now. Its format
        // applies to the footer only: the cells show 1500 without decimals.
        View->DataController.FooterSummaryItems.push_back({Valor, skSum, "0.00"});
        Grid = new TcxGrid(this);
        Grid->Name = "Grid";
        Grid->SetParent(this);
        Grid->ActiveView = View;
    }
    TMemTable* Q;
    TDataSource* DS;
    TcxGridDBBandedTableView* View;
    TcxGridDBColumn *Sel, *Valor;
    TcxGrid* Grid;
};

}  // namespace

TEST_F(DisplayState, BandedGridShowsBandsCheckBoxCellsAndFooter) {
    auto* payments = ui::create<TF_PagamentosExibidos>(app_);
    payments->Show();
    const json state = display.state();
    // The supplier form stays on show, so the payments form is the second entry.
    ASSERT_EQ(state["forms"].size(), 2u);
    const json grid = find(state["forms"][1], "Grid");
    EXPECT_EQ(grid["view"], "banded");
    EXPECT_EQ(grid["bands"][1]["caption"], "Pagamento");
    EXPECT_EQ(grid["columns"][0]["checkbox"], true);
    EXPECT_EQ(grid["rows"][1]["cells"][0]["checked"], true);
    EXPECT_EQ(grid["rows"][0]["cells"][1]["text"], "1500");
    ASSERT_EQ(grid["footer"].size(), 1u);
    EXPECT_EQ(grid["footer"][0]["text"], "3510,75");  // in the format settings
    EXPECT_EQ(payments->Q->RecNo(), 3);  // the footer read its rows in place

    // The view's drawing handler colours cells: they reach the page, check-box cells too.
    payments->View->OnCustomDrawCell = [&](TcxGridDBTableView*, TCanvas* canvas, const TcxGridTableDataCellViewInfo& info, bool&) {
        // RecordIndex counts from 0, so the silver row is record 2. The column is not tested, so
        // each cell of the row takes the colour.
        if (info.RecordIndex == 1) canvas->Brush.Color = clSilver;
        if (info.RecordIndex == 0) canvas->Font.Style = fsBold;
    };
    const json drawn = find(display.state()["forms"][1], "Grid");
    EXPECT_EQ(drawn["rows"][1]["cells"][0], json({{"checked", true}, {"bg", "#c0c0c0"}}));
    EXPECT_EQ(drawn["rows"][0]["cells"][1]["bold"], true);
    // Row 2 is drawn with no colour of its own, so a brush colour kept from the silver row would
    // show up here.
    EXPECT_FALSE(drawn["rows"][2]["cells"][1].contains("bg"));
    EXPECT_EQ(payments->Q->RecNo(), 3);
}

TEST_F(DisplayState, AHyperlinkCellIsSentAsALinkAndItsClickRunsTheColumnsHandlerOnItsRow) {
    auto* payments = ui::create<TF_PagamentosExibidos>(app_);
    payments->Show();
    // The kind is changed after Show, and the next state read must already list the column as a
    // link.
    payments->Valor->Properties.Kind = ckHyperLink;
    std::vector<int> clicked;
    payments->Valor->Properties.OnStartClick = [&](TObject* sender) {
        EXPECT_EQ(sender, payments->Valor);
        // Recording RecNo tells both how often the handler ran and which row the cursor was on at
        // that moment.
        clicked.push_back(payments->Q->RecNo());
    };
    const json grid = find(display.state()["forms"][1], "Grid");
    EXPECT_EQ(grid["columns"][1]["link"], true);
    EXPECT_FALSE(grid["columns"][0].contains("link"));
    // Row 1 is record 2, although the cursor stood on record 3: the click has to move it before
    // the handler runs, and it stays there afterwards.
    display.apply({{"action", "link"}, {"form", "F_Pagamentos"}, {"control", "Grid"}, {"row", 1}, {"column", 1}});
    EXPECT_EQ(clicked, std::vector<int>{2});
    EXPECT_EQ(payments->Q->RecNo(), 2);
    // Not a link, or no such row: refused, nothing run.
    EXPECT_THROW(display.apply({{"action", "link"}, {"form", "F_Pagamentos"}, {"control", "Grid"}, {"row", 0}, {"column", 0}}),
                 std::exception);
    // The three rows are 0 to 2, so 3 is the first index past the end, here on a column that is a
    // link.
    EXPECT_THROW(display.apply({{"action", "link"}, {"form", "F_Pagamentos"}, {"control", "Grid"}, {"row", 3}, {"column", 1}}),
                 std::exception);
    EXPECT_EQ(clicked.size(), 1u);
}

namespace {

// One control of each kind the supplier form lacks, with a list of banks for the lookup.
class TF_Controles : public TForm {
public:
    explicit TF_Controles(TComponent* owner) : TForm(owner) {
        Name = "F_Controles";
        Bancos = new TMemTable(this);
        Bancos->AddFieldDef("CODIGO", ftInteger);
        Bancos->AddFieldDef("NOME", ftString, 30);
        Bancos->Open();
        // The lookup's items are expected in this order, which is neither by code nor by name.
        for (auto [code, name] : {std::pair{341, "Itaú"}, std::pair{237, "Bradesco"}}) {
            Bancos->Append();
            Bancos->FieldByName("CODIGO")->SetAsInteger(code);
            Bancos->FieldByName("NOME")->SetAsString(name);
            Bancos->Post();
        }
        DS_Bancos = new TDataSource(this);
        DS_Bancos->SetDataSet(Bancos);
        TB_Ferramentas = make<TToolBar>("TB_Ferramentas", this);
        // The group box is the parent of the controls made after it, so it must be created before
        // them.
        GB_Dados = make<TGroupBox>("GB_Dados", this);
        GB_Dados->Caption = "Dados";
        BV_Linha = make<TBevel>("BV_Linha", GB_Dados);
        BV_Linha->Shape = bsTopLine;
        ME_Cep = make<TMaskEdit>("ME_Cep", GB_Dados);
        ME_Cep->EditMask = "00000-000;1;_";
        DE_Vencimento = make<TDateEdit>("DE_Vencimento", GB_Dados);
        M_Obs = make<TMemo>("M_Obs", GB_Dados);
        RB_Sim = make<TRadioButton>("RB_Sim", GB_Dados);
        RB_Sim->Caption = "Sim";
        RG_Tipo = make<TRadioGroup>("RG_Tipo", GB_Dados);
        RG_Tipo->Items.Add("Física");
        RG_Tipo->Items.Add("Jurídica");
        // Starting on the first item makes the later choice of index 1 a real change.
        RG_Tipo->SetItemIndex(0);
        LB_Bancos = make<TListBox>("LB_Bancos", GB_Dados);
        LB_Bancos->Items.Add("341");
        LB_Bancos->Items.Add("237");
        LB_Bancos->OnClick = [this](TObject*) { ++list_clicks; };
        LK_Banco = make<TDBLookupComboBox>("LK_Banco", GB_Dados);
        LK_Banco->ListSource = DS_Bancos;
        // The list shows NOME but the control's value is CODIGO: choosing "Bradesco" must give
        // 237.
        LK_Banco->KeyField = "CODIGO";
        LK_Banco->ListField = "NOME";
        CX_Valor = make<TcxDBCalcEdit>("CX_Valor", GB_Dados);
        CX_Marca = make<TcxCheckBox>("CX_Marca", GB_Dados);
    }
    template <class T>
    T* make(const char* name, TWinControl* parent) {
        // The form is the owner of each control whatever its parent, and the name is what actions
        // and find go by.
        T* c = new T(this);
        c->Name = name;
        c->SetParent(parent);
        return c;
    }
    TMemTable* Bancos;
    TDataSource* DS_Bancos;
    TToolBar* TB_Ferramentas;
    TGroupBox* GB_Dados;
    TBevel* BV_Linha;
    TMaskEdit* ME_Cep;
    TDateEdit* DE_Vencimento;
    TMemo* M_Obs;
    TRadioButton* RB_Sim;
    TRadioGroup* RG_Tipo;
    TListBox* LB_Bancos;
    TDBLookupComboBox* LK_Banco;
    TcxDBCalcEdit* CX_Valor;
    TcxCheckBox* CX_Marca;
    int list_clicks = 0;
};

}  // namespace

TEST_F(DisplayState, EveryKindOfControlShowsItsStateAndTakesThePersonsChoice) {
    auto* f = ui::create<TF_Controles>(app_);
    f->Show();
    // The state is built anew on each call, so a check after an action never looks at an old
    // snapshot.
    auto shown = [&](const std::string& id) { return find(display.state()["forms"][1], id); };
    struct Case {
        const char* id;
        const char* kind;
        const char* key;
        json value;
    };
    // Kinds are coarser than classes: the mask, date and calculator edits are all "edit", and
    // "mask" or "editKind" tells them apart.
    const std::vector<Case> cases = {
        {"TB_Ferramentas", "toolbar", "enabled", true},
        {"GB_Dados", "groupbox", "caption", "Dados"},
        {"BV_Linha", "bevel", "shape", "topline"},
        {"ME_Cep", "edit", "mask", "00000-000;1;_"},
        {"DE_Vencimento", "edit", "editKind", "date"},
        {"M_Obs", "memo", "readOnly", false},
        {"RB_Sim", "radio", "checked", false},
        {"RG_Tipo", "radiogroup", "items", json::array({"Física", "Jurídica"})},
        {"LB_Bancos", "listbox", "items", json::array({"341", "237"})},
        {"LK_Banco", "lookup", "items", json::array({"Itaú", "Bradesco"})},
        {"CX_Valor", "edit", "editKind", "number"},
        {"CX_Marca", "checkbox", "state", "unchecked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const json n = shown(c.id);
        ASSERT_FALSE(n.is_null());
        EXPECT_EQ(n["kind"], c.kind);
        EXPECT_EQ(n[c.key], c.value);
    }

    // The person's choice on each, and what the state then shows.
    struct Choice {
        json action;
        const char* id;
        const char* key;
        json value;
    };
    // Indexes count from 0. A check action carries no value: it is expected to turn on a control
    // that was off.
    const std::vector<Choice> choices = {
        {{{"action", "item"}, {"control", "RG_Tipo"}, {"index", 1}}, "RG_Tipo", "itemIndex", 1},
        {{{"action", "item"}, {"control", "LB_Bancos"}, {"index", 1}}, "LB_Bancos", "itemIndex", 1},
        {{{"action", "item"}, {"control", "LK_Banco"}, {"text", "Bradesco"}}, "LK_Banco", "text", "Bradesco"},
        {{{"action", "check"}, {"control", "RB_Sim"}}, "RB_Sim", "checked", true},
        {{{"action", "check"}, {"control", "CX_Marca"}}, "CX_Marca", "state", "checked"},
        {{{"action", "text"}, {"control", "M_Obs"}, {"text", "linha 1\r\nlinha 2"}}, "M_Obs", "text", "linha 1\r\nlinha 2"},
    };
    // Each choice is copied because the form's name is added to its action, and the table is
    // const.
    for (Choice c : choices) {
        SCOPED_TRACE(c.action.dump());
        c.action["form"] = "F_Controles";
        display.apply(c.action);
        EXPECT_EQ(shown(c.id)[c.key], c.value);
    }
    EXPECT_EQ(f->LK_Banco->KeyValue().AsInteger(), 237);
    // Of all the choices only the one on the list box may run its click handler, and just once.
    EXPECT_EQ(f->list_clicks, 1);
    // A lookup takes only an item of its list, a radio group only one of its items.
    EXPECT_THROW(display.apply({{"action", "item"}, {"form", "F_Controles"}, {"control", "LK_Banco"}, {"text", "Safra"}}), ui::display::DisplayError);
    // The group has items 0 and 1, so 2 is the first index out of range. The refusal must leave
    // the earlier choice standing.
    EXPECT_THROW(display.apply({{"action", "item"}, {"form", "F_Controles"}, {"control", "RG_Tipo"}, {"index", 2}}), ui::display::DisplayError);
    EXPECT_EQ(f->RG_Tipo->ItemIndex(), 1);
}
