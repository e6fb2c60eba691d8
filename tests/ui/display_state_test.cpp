#include <gtest/gtest.h>

#include "platform/ui/cxGrid.h"
#include "display_fixture.h"

using nlohmann::json;

namespace {

class DisplayState : public DisplayTest {};

class DisplayLargeGrid : public DisplayTest {
protected:
    DisplayLargeGrid() : DisplayTest(10000) {}
};

}  // namespace

TEST_F(DisplayState, FormIsDrawnFromItsControlsWithTheirStates) {
    form->E_Codigo->SetFocus();
    const json state = display.state();
    ASSERT_EQ(state["forms"].size(), 1u);
    const json& f = state["forms"][0];
    EXPECT_EQ(f["id"], "F_Fornecedor");
    EXPECT_EQ(f["caption"], "Fornecedores");
    EXPECT_EQ(f["accepts"], true);
    EXPECT_EQ(f["focus"], "E_Codigo");
    EXPECT_EQ(f["popup"][0]["shortcut"], "Ctrl+S");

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
        SCOPED_TRACE(c.id);
        const json n = find(f, c.id);
        ASSERT_FALSE(n.is_null());
        EXPECT_EQ(n["kind"], c.kind);
        EXPECT_EQ(n[c.key], c.value);
    }
    // A hidden control is named, not drawn; of the pages only the active one is drawn.
    EXPECT_FALSE(find(f, "E_Oculto").contains("text"));
    EXPECT_TRUE(find(f, "M_Notas").is_null());
    const json tabs = find(f, "PC_Paginas")["tabs"];
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[2]["visible"], false);
}

TEST_F(DisplayState, TextsStayTextAndCellsShowWhatTheDrawingHandlerChose) {
    const json grid = node("G_Fornecedor");
    ASSERT_EQ(grid["rows"].size(), 5u);
    EXPECT_EQ(grid["columns"][1]["caption"], "NOME");
    EXPECT_EQ(grid["rows"][1]["cells"][1]["text"], "<script>alert(1)</script>");
    // The third supplier is blocked: the handler painted its cells red.
    EXPECT_EQ(grid["rows"][2]["cells"][1]["bg"], "#ff0000");
    EXPECT_EQ(grid["rows"][2]["cells"][1]["text"], "Fornecedor 3");
    EXPECT_FALSE(grid["rows"][1]["cells"][1].contains("bg"));

    // A drawing handler failing on a row: that row shows its fields' texts, the others as drawn.
    form->G_Fornecedor->OnDrawColumnCell = [this](TObject*, const TRect&, int, TColumn*, TGridDrawState) {
        if (form->Q_Fornecedor->FieldByName("CODIGO")->AsInteger() == 4) throw Exception("sem cor");
        form->G_Fornecedor->Canvas()->Brush.Color = clSilver;
        form->G_Fornecedor->Canvas()->FillRect({});
    };
    const json failed = node("G_Fornecedor");
    EXPECT_EQ(failed["rows"][3]["cells"][1], json({{"text", "Fornecedor 4"}}));
    EXPECT_EQ(failed["rows"][4]["cells"][1]["bg"], "#c0c0c0");
    EXPECT_EQ(failed["rows"][4]["cells"][1]["text"], "Fornecedor 5");
}

TEST_F(DisplayLargeGrid, GridShowsOnePageAndFollowsTheFocusedRowWithoutScrolling) {
    display.set_page_rows(100);
    json grid = node("G_Fornecedor");
    EXPECT_EQ(grid["rowCount"], 10000);
    EXPECT_EQ(grid["first"], 0);
    ASSERT_EQ(grid["rows"].size(), 100u);
    EXPECT_EQ(grid["rows"][99]["index"], 99);
    EXPECT_EQ(form->scrolls, 0);  // reading the page moved no cursor
    EXPECT_EQ(form->Q_Fornecedor->RecNo(), 1);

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
    EXPECT_EQ(form->Q_Fornecedor->RecNo(), 10000);
    act({{"action", "row"}, {"control", "G_Fornecedor"}, {"row", 10}});
    EXPECT_EQ(node("G_Fornecedor")["first"], 0);
}

namespace {

class TF_Pagamentos : public TForm {
public:
    explicit TF_Pagamentos(TComponent* owner) : TForm(owner) {
        Name = "F_Pagamentos";
        Q = new TMemTable(this);
        Q->AddFieldDef("SEL", ftString, 1);
        Q->AddFieldDef("VALOR", ftFloat);
        Q->Open();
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
        Sel->Properties.Kind = ckCheckBox;
        Valor = View->CreateColumn();
        Valor->DataBinding.FieldName = "VALOR";
        Valor->Caption = "Valor";
        Valor->Position.BandIndex = 1;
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
    auto* payments = ui::create<TF_Pagamentos>(app_);
    payments->Show();
    const json state = display.state();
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
        if (info.RecordIndex == 1) canvas->Brush.Color = clSilver;
        if (info.RecordIndex == 0) canvas->Font.Style = fsBold;
    };
    const json drawn = find(display.state()["forms"][1], "Grid");
    EXPECT_EQ(drawn["rows"][1]["cells"][0], json({{"checked", true}, {"bg", "#c0c0c0"}}));
    EXPECT_EQ(drawn["rows"][0]["cells"][1]["bold"], true);
    EXPECT_FALSE(drawn["rows"][2]["cells"][1].contains("bg"));
    EXPECT_EQ(payments->Q->RecNo(), 3);
}
