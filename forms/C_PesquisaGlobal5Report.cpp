/*
 * Runs a modal search over the statement in parametrosPesquisa and hands the chosen data back as
 * text. The caller fills parametrosPesquisa before Open, which resets it on the way out. Open
 * loads the statement unfiltered to learn its columns, then shows the form; FormShow starts a
 * first search, and B_LocalizaClick rebuilds the statement for that one and for later ones.
 * Acceptance goes through B_OK, after which ResultList reads the rows while the query is still
 * open. In multi-select mode the ticks live in the SEL field of the cached rows.
 */
#include "forms/C_PesquisaGlobal5Report.h"

#include "forms/dialog_head.h"
#include "forms/window_parts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

// Must match the length of DataColumns in the header, since the constructor fills that array up to
// this count.
constexpr int kDataColumns = 9;

using forms::menu_item;
using forms::placed;

// The view owns its columns.
TcxGridDBColumn* view_column(TcxGridDBTableView& view, const std::string& name) {
    TcxGridDBColumn* c = view.CreateColumn();
    c->Name = name;
    return c;
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(TComponent* AOwner) : TForm(AOwner) {
    forms::build_dialog_head(*this, "F_PesquisaGlobal5Report", "Pesquisa ");
    B_Localiza = forms::toolbar_button(*this, *ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
    B_Localiza->SetEnabled(false);
    forms::add_hidden_table_button(*this);

    Panel1 = placed<TPanel>(*this, *this, "Panel1");
    ComboBox1 = placed<TComboBox>(*this, *Panel1, "ComboBox1");
    ComboBox2 = placed<TComboBox>(*this, *Panel1, "ComboBox2");
    ComboBox1->Style = ComboBox2->Style = csDropDownList;
    // Open selects by 1-based position, so moving an entry changes what a caller's DefaultOperator
    // means. The default of 3 is "Contendo".
    for (const char* op : {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"})
        ComboBox2->Items.Add(op);
    Word_Search = placed<TEdit>(*this, *Panel1, "Word_Search");
    RadioMaiuscula = placed<TRadioButton>(*this, *Panel1, "RadioMaiuscula", "&Maiúsculas");
    RadioMinuscula = placed<TRadioButton>(*this, *Panel1, "RadioMinuscula", "Mi&núsculas");
    RadioIdentico = placed<TRadioButton>(*this, *Panel1, "RadioIdentico", "&Idêntico");
    RadioMaiuscula->SetChecked(true);

    pnlAtivo = placed<TPanel>(*this, *this, "pnlAtivo");
    chkAtivos = placed<TCheckBox>(*this, *pnlAtivo, "chkAtivos", "Ativos");
    chkInativos = placed<TCheckBox>(*this, *pnlAtivo, "chkInativos", "Inativos");
    chkAtivos->SetChecked(true);

    pnlMultiplasSelecao = placed<TPanel>(*this, *this, "pnlMultiplasSelecao");
    b_SelecionarTodos = placed<TSpeedButton>(*this, *pnlMultiplasSelecao, "b_SelecionarTodos");
    b_SelecionarTodos->Hint = "Selecionar Todos";
    b_DesmarcarTodos = placed<TSpeedButton>(*this, *pnlMultiplasSelecao, "b_DesmarcarTodos");
    b_DesmarcarTodos->Hint = "Desmarcar Todos";
    b_InverterSelecao = placed<TSpeedButton>(*this, *pnlMultiplasSelecao, "b_InverterSelecao");
    b_InverterSelecao->Hint = "Inverter Seleção";

    Query = new TQuery(this);
    Query->Name = "Query";
    Query->DatabaseName = "Data_Base";
    UPD_Query = new TUpdateSQL(this);  // no statements: the ticks stay in the cache
    UPD_Query->Name = "UPD_Query";
    UPD_Query->DataSet = Query;
    Query->CachedUpdates = true;
    Query->UpdateObject = UPD_Query;
    DataSource1 = new TDataSource(this);
    DataSource1->Name = "DataSource1";
    DataSource1->SetDataSet(Query);

    cxGrid1 = placed<TcxGrid>(*this, *this, "cxGrid1");
    cxGrid1DBTableView1 = new TcxGridDBTableView(this);
    cxGrid1DBTableView1->Name = "cxGrid1DBTableView1";
    cxGrid1DBTableView1->DataController.DataSource = DataSource1;
    cxGrid1DBTableView1->OptionsView.GroupByBox = false;
    cxGrid1->ActiveView = cxGrid1DBTableView1;
    // The order of creation gives the view its indexes: the tick column is 0, the data columns are
    // 1 to 9 and grdAtivo is 10. BindColumns addresses columns by these numbers, so a column
    // created in between would shift the bindings.
    grdColunSelecionado = view_column(*cxGrid1DBTableView1, "grdColunSelecionado");
    grdColunSelecionado->Properties.Kind = ckCheckBox;
    grdColunSelecionado->Width = 41;
    for (int i = 0; i < kDataColumns; ++i) {
        DataColumns[i] = view_column(*cxGrid1DBTableView1, "cxGrid1DBTableView1Column" + IntToStr(i + 2));
        DataColumns[i]->Options.Editing = false;
        DataColumns[i]->Properties.ReadOnly = true;
    }
    // Stays hidden: it is bound to the flag field so that RowFontColor can read the flag of a row.
    grdAtivo = view_column(*cxGrid1DBTableView1, "grdAtivo");
    grdAtivo->Visible = false;
    grdAtivo->Options.Editing = false;

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->Name = "PopupMenu1";
    Pesquisar1 = menu_item(*this, *PopupMenu1, "Pesquisar1", "&Localizar", VK_F3);
    OK1 = menu_item(*this, *PopupMenu1, "OK1", "&OK", VK_RETURN);
    Cancela1 = menu_item(*this, *PopupMenu1, "Cancela1", "&Cancela", VK_ESCAPE);
    PopupMenu = PopupMenu1;
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->Name = "PopupMenu2";
    Localizar1 = menu_item(*this, *PopupMenu2, "Localizar1", "Localizar", VK_RETURN);
    Word_Search->PopupMenu = PopupMenu2;

    B_OK->OnClick = [this](TObject* s) { B_OKClick(s); };
    OK1->OnClick = [this](TObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TObject* s) { B_CancelaClick(s); };
    Cancela1->OnClick = [this](TObject* s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](TObject* s) { B_LocalizaClick(s); };
    Pesquisar1->OnClick = [this](TObject* s) { B_LocalizaClick(s); };
    // Enter is the shortcut here and also that of OK1 on the form's menu. Moving the focus from
    // the edit to the grid after a search lets the next Enter accept the row.
    Localizar1->OnClick = [this](TObject* s) {
        B_LocalizaClick(s);
        if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
    };
    Word_Search->OnChange = [this](TObject*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); };
    chkAtivos->OnClick = [this](TObject*) { CheckBoxClick(); };
    chkInativos->OnClick = [this](TObject*) { CheckBoxClick(); };
    b_SelecionarTodos->OnClick = [this](TObject* s) { SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](TObject* s) { DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](TObject* s) { InverterSelecaoClick(s); };
    cxGrid1DBTableView1->OnDblClick = [this](TObject* s) { GridDblClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };

    LimpaParametrosPesquisa();
}

// Assigning a fresh value brings back the defaults in the struct, so one caller's settings do not
// carry over to the next Open.
void TF_PesquisaGlobal5Report::LimpaParametrosPesquisa() { parametrosPesquisa = TParametrosPesquisa{}; }

std::string TF_PesquisaGlobal5Report::Predicado(const std::string& operador, const std::string& valor) {
    // Gives the condition's text only; the value that a search would pass to bind_value is not
    // part of the result.
    return forms::search::comparison(operador, valor).text;
}

// Writes the whole statement anew from the caller's Sql, which drops any condition of an earlier
// search. The caller's text becomes the subquery T, so conditions can name its result columns
// whatever it contains. The two lines after it are the places for a condition and an ordering.
void TF_PesquisaGlobal5Report::AbreConsultaPesquisa() {
    Query->Close();
    Query->SQL.BeginUpdate();
    Query->SQL.Clear();
    Query->SQL.Add("SELECT T.*  FROM (");
    Query->SQL.Add(parametrosPesquisa.Sql);
    Query->SQL.Add(") T ");
    Query->SQL.Add(forms::search::kWhereComment);
    Query->SQL.Add(forms::search::kOrderComment);
    Query->SQL.EndUpdate();
    Query->Open();
}

// View column i shows field i (multi-select: the tick column is SEL) or field i + 1 after the
// hidden tick column; the data columns are fixed, so a statement with more does not fit.
void TF_PesquisaGlobal5Report::BindColumns() {
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    const std::string active = AnsiUpperCase(parametrosPesquisa.nomeCampoAtivo);
    std::string active_name, sel_name;
    for (int i = 0; i < Query->FieldCount(); ++i) {
        const std::string name = Query->Fields[i]->FieldName;
        if (!active.empty() && AnsiUpperCase(name) == active) active_name = name;
        // With multi-select, fields SEL, COD, NOME go to columns 0, 1, 2. Without it, COD, NOME go
        // to 1, 2 and column 0 stays unbound.
        const int column = multi ? i : i + 1;
        if (multi && AnsiUpperCase(name) == "SEL") sel_name = name;
        // Column 9 is the last one for data, so ten fields fit when SEL is the first of them and
        // nine otherwise. Open catches this exception and returns no list.
        if (column > kDataColumns)
            throw EListError("The search shows at most " + IntToStr(kDataColumns) + " columns; the statement has " +
                             IntToStr(Query->FieldCount()));
        cxGrid1DBTableView1->Columns(column)->DataBinding.FieldName = name;
        cxGrid1DBTableView1->Columns(column)->Caption = name;
    }
    // The flag has its own check boxes, so it is not offered as a search column. Taking it out
    // also lowers the count below, which keeps its grid column hidden.
    if (!active_name.empty()) forms::search::remove_item(*ComboBox1, active_name);
    // Columns are hidden from the end, so the flag is expected to be the last field. For SEL, COD,
    // NOME, ATIVO in multi-select mode three entries remain, so columns 0 to 2 show and column 3
    // does not. Without multi-select, the added 1 makes up for the unused column 0.
    const int shown = ComboBox1->Items.Count() + (multi ? 0 : 1);
    for (int c = 0; c <= kDataColumns; ++c) cxGrid1DBTableView1->Columns(c)->Visible = c < shown;
    grdColunSelecionado->Visible = multi;
    if (multi) grdColunSelecionado->Caption = "";
    if (ComboBox1->Items.Count() > 3) {
        cxGrid1DBTableView1->OptionsView.ColumnAutoWidth = false;
        cxGrid1DBTableView1->ApplyBestFit();
    } else {
        cxGrid1DBTableView1->OptionsView.ColumnAutoWidth = true;
    }
    // SEL leaves the list only now, because the count above needs its entry to cover column 0.
    if (!sel_name.empty()) forms::search::remove_item(*ComboBox1, sel_name);
}

std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Open() {
    try {
        TParametrosPesquisa& p = parametrosPesquisa;
        pnlMultiplasSelecao->SetVisible(p.utilizaMultiplasSelecao);
        grdColunSelecionado->Visible = p.utilizaMultiplasSelecao;
        // Looks for the capitals anywhere in the statement text, so a lower-case name has to be
        // passed in nomeCampoAtivo. The panel, the row colours and the search filter all depend on
        // this field being set first.
        if (p.nomeCampoAtivo.empty() && p.Sql.find("ATIVO") != std::string::npos) p.nomeCampoAtivo = "ATIVO";
        pnlAtivo->SetVisible(!p.nomeCampoAtivo.empty());
        grdAtivo->DataBinding.FieldName = p.nomeCampoAtivo;

        // The column types, the list of search columns and the grid bindings are all taken from
        // the fields of the open query, so this comes before them.
        AbreConsultaPesquisa();
        types_ = forms::search::column_types(*Query);
        B_Localiza->SetVisible(true);
        Panel1->SetVisible(true);
        Pesquisar1->Enabled = true;
        forms::search::fill_columns(*ComboBox1, *Query);
        BindColumns();
        // Follows BindColumns because the position counts the list without SEL and the flag: for
        // SEL, COD, NOME, position 2 is NOME.
        forms::search::select_position(*ComboBox1, p.DefaultField.AsInteger());
        forms::search::select_position(*ComboBox2, p.DefaultOperator.AsInteger());
        Tag = 1;
        std::unique_ptr<TStringList> list;
        // The list is built before the query closes and the parameters are reset, as it needs
        // both. On cancel it stays null.
        if (ShowModal() == mrOk) list = ResultList();
        Query->Close();
        LimpaParametrosPesquisa();
        return list;
    } catch (const Exception&) {
        // Whatever the platform raises inside Open ends it without a list and without a message.
        try {
            // Closing can raise as well; swallowing that here still lets the reset and the null
            // return happen.
            Query->Close();
        } catch (...) {
        }
        LimpaParametrosPesquisa();
        return nullptr;
    }
}

// An empty list differs from null: it means the person accepted with no rows, or with several rows
// and none ticked.
std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::ResultList() {
    auto list = std::make_unique<TStringList>();
    if (!Query->Active() || Query->IsEmpty()) return list;
    // Settles an edit still pending in the grid, so a tick made just before OK is counted.
    Query->CheckBrowseMode();
    // With a single row the ticks are not looked at and all its fields are returned, SEL included
    // as the first entry.
    if (parametrosPesquisa.utilizaMultiplasSelecao && Query->RecordCount() > 1) {
        // Counts from 0 here: for SEL, COD, NOME the default of 1 returns COD.
        const int result = parametrosPesquisa.ResultField.AsInteger();
        if (result < 0 || result >= Query->FieldCount())
            throw EListError("Search result column " + IntToStr(result) + " is not among the search's columns");
        TField* sel = Query->FieldByName("SEL");
        for (Query->First(); !Query->Eof(); Query->Next())
            if (sel->AsInteger() == 1) list->Add(Query->Fields[result]->AsString());
        return list;
    }
    for (int i = 0; i < Query->FieldCount(); ++i) list->Add(Query->Fields[i]->AsString());
    return list;
}

void TF_PesquisaGlobal5Report::FormShow(TObject*) {
    // The last search stays in the field, selected, so typing starts a new one.
    Word_Search->SetFocus();
    Word_Search->SelectAll();
    // Changing a check box from code can fire its OnClick. The flag makes CheckBoxClick ignore
    // that, so showing the form runs just the one search below.
    showing_ = true;
    chkInativos->SetChecked(false);
    chkAtivos->SetChecked(true);
    showing_ = false;
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::CheckBoxClick() {
    if (!showing_ && Visible()) B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(TObject*) {
    const bool by_flag = pnlAtivo->Visible();
    if (by_flag && !chkAtivos->Checked() && !chkInativos->Checked()) {
        MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", mtInformation, {mbOK});
        return;
    }
    {
        ui::CursorScope hourglass(crHourGlass);
        // Starts again from the bare statement. The flag condition further down is appended with
        // Add, so without this reset it would pile up with every search.
        AbreConsultaPesquisa();
        forms::search::CaseMode mode = forms::search::CaseMode::Upper;
        if (RadioMinuscula->Checked()) mode = forms::search::CaseMode::Lower;
        if (RadioIdentico->Checked()) mode = forms::search::CaseMode::Identical;
        const auto found = types_.find(AnsiUpperCase(ComboBox1->Text()));
        // A column name that is not in the map is treated as text.
        const TFieldType type = found == types_.end() ? ftString : found->second;
        const auto cmp = forms::search::comparison(ComboBox2->Text(), forms::search::value_in_case(Word_Search->Text(), mode));
        Query->Close();
        // The column expression and the value both follow the same case mode; changing only one
        // side would make matches fail.
        forms::search::replace_condition(
            Query->SQL, "WHERE " + forms::search::column_expression(ComboBox1->Text(), mode, type) + " " + cmp.text);
        if (by_flag) {
            const std::string& flag = parametrosPesquisa.nomeCampoAtivo;
            // One ticked box restricts the rows to 1 or 0, and both ticked mean no restriction.
            // The line goes at the end and continues the WHERE condition, so no ordering may stand
            // before it.
            if (chkAtivos->Checked() && !chkInativos->Checked()) Query->SQL.Add(" AND " + flag + " = 1 ");
            else if (chkInativos->Checked() && !chkAtivos->Checked()) Query->SQL.Add(" AND " + flag + " = 0 ");
            else Query->SQL.Add("");
        }
        // The value is bound once the text is final and before Open, which runs the statement with
        // it.
        forms::search::bind_value(*Query, cmp, type);
        Query->Open();
    }
    // No hits leave the dialog open for another try.
    if (Query->IsEmpty()) return;
    Query->First();
    Query->Next();
    // Stepping once past the first row tells one hit from several without counting them all.
    if (!Query->Eof()) {
        Query->First();
        return;
    }
    // ResultList reads the current row when there is a single hit, so the cursor goes back to it
    // before OK.
    Query->First();
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::B_OKClick(TObject*) { SetModalResult(mrOk); }

void TF_PesquisaGlobal5Report::B_CancelaClick(TObject*) { SetModalResult(mrCancel); }

// Walks all the rows of the query and writes SEL in each; every Post goes to the update cache.
void TF_PesquisaGlobal5Report::MarkEveryRow(Tick tick) {
    if (!Query->Active()) Query->Open();
    if (Query->IsEmpty()) return;
    Query->CheckBrowseMode();
    // The loop ends at the last row, so the position is kept in order to return the person to the
    // row they were on.
    const int position = Query->RecNo();
    TField* sel = Query->FieldByName("SEL");
    for (Query->First(); !Query->Eof(); Query->Next()) {
        Query->Edit();
        const int now = sel->AsInteger();
        // Invert turns 0 into 1 and any other value into 0.
        sel->SetAsInteger(tick == Tick::On ? 1 : tick == Tick::Off ? 0 : (now == 0 ? 1 : 0));
        Query->Post();
    }
    Query->SetRecNo(position);
}

void TF_PesquisaGlobal5Report::SelecionarTodosClick(TObject*) { MarkEveryRow(Tick::On); }
void TF_PesquisaGlobal5Report::DesmarcarTodosClick(TObject*) { MarkEveryRow(Tick::Off); }
void TF_PesquisaGlobal5Report::InverterSelecaoClick(TObject*) { MarkEveryRow(Tick::Invert); }

void TF_PesquisaGlobal5Report::GridDblClick(TObject*) {
    if (!Query->Active() || Query->IsEmpty()) return;
    // The double-clicked row is ticked before OK, so it is returned along with rows ticked
    // earlier. Edit is called only from browse state, as the row may already be in edit.
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        if (Query->State() == dsBrowse) Query->Edit();
        Query->FieldByName("SEL")->SetAsInteger(1);
        Query->Post();
    }
    B_OK->Click();
}

TColor TF_PesquisaGlobal5Report::RowFontColor(int row) const {
    // Focus is tested first, so a focused inactive row is white, not red.
    if (row == cxGrid1DBTableView1->FocusedRowIndex()) return clWhite;
    if (pnlAtivo->Visible() && !grdAtivo->DataBinding.FieldName.empty() &&
        cxGrid1DBTableView1->DisplayText(row, *grdAtivo) != "1")
        return clRed;
    return clBlack;
}
