/*
 * Runs a modal search over a wrapped SQL statement: the user picks a column, an operator and a
 * case mode, and the rows found appear in a grid. The steps go in the order OpenWrapped,
 * SetUpPanel, modal show, ResultOf, because the column list is filled from Query and the result is
 * read from its current row. The column types recorded at opening serve each later Search. A
 * derived dialog supplies the search control and what a click on it does.
 */
#include "forms/column_search_dialog.h"

#include "forms/dialog_head.h"
#include "forms/window_parts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"

namespace forms::search {

namespace {

using forms::menu_item;

TComboBox* drop_down(TForm& form, TPanel& panel, const char* name) {
    TComboBox* combo = forms::placed<TComboBox>(form, panel, name);
    combo->Style = csDropDownList;
    return combo;
}

}  // namespace

ColumnSearchDialog::ColumnSearchDialog(TComponent* AOwner, const char* name, const char* search_item_caption)
    : TForm(AOwner) {
    forms::build_dialog_head(*this, name, "Pesquisa ");
    forms::add_hidden_table_button(*this);

    Panel1 = new TPanel(this);
    Panel1->Name = "Panel1";
    Panel1->SetParent(this);
    ComboBox1 = drop_down(*this, *Panel1, "ComboBox1");
    ComboBox2 = drop_down(*this, *Panel1, "ComboBox2");
    Word_Search = new TEdit(this);
    Word_Search->Name = "Word_Search";
    Word_Search->SetParent(Panel1);
    RadioMaiuscula = forms::placed<TRadioButton>(*this, *Panel1, "RadioMaiuscula", "&Maiúsculas");
    RadioMinuscula = forms::placed<TRadioButton>(*this, *Panel1, "RadioMinuscula", "Mi&núsculas");
    RadioIdentico = forms::placed<TRadioButton>(*this, *Panel1, "RadioIdentico", "&Idêntico");
    // Agrees with the fallback in Mode, which takes Upper when neither of the other two buttons is
    // checked.
    RadioMaiuscula->SetChecked(true);

    forms::build_results_and_menu(*this, search_item_caption);
    PopupMenu = PopupMenu1;
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->Name = "PopupMenu2";
    Localizar1 = menu_item(*this, *PopupMenu2, "Localizar1", "&Localizar", VK_RETURN);

    B_OK->OnClick = [this](TObject* s) { B_OKClick(s); };
    OK1->OnClick = [this](TObject* s) { B_OKClick(s); };
    DBGrid1->OnDblClick = [this](TObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TObject* s) { B_CancelaClick(s); };
    Cancela1->OnClick = [this](TObject* s) { B_CancelaClick(s); };
    Pesquisar1->OnClick = [this](TObject*) { SearchClick(); };
    Localizar1->OnClick = [this](TObject*) {
        // An exception from the search skips SetFocus, so the focus moves to the grid only after a
        // search that went through.
        SearchClick();
        DBGrid1->SetFocus();
    };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
}

std::string ColumnSearchDialog::Predicado(const std::string& operador, const std::string& valor) {
    return comparison(operador, valor).text;
}

void ColumnSearchDialog::B_OKClick(TObject*) { SetModalResult(mrOk); }

void ColumnSearchDialog::B_CancelaClick(TObject*) { SetModalResult(mrCancel); }

void ColumnSearchDialog::DBGrid1TitleClick(TColumn* Column) {
    if (!Column) return;
    ui::CursorScope hourglass(crHourGlass);
    // The SQL is changed only while the query is closed. A new ordering leaves the columns as they
    // were, so types_ needs no second reading.
    Query->Close();
    replace_ordering(Query->SQL, "ORDER BY " + quoted_name(Column->FieldName));
    Query->Open();
}

void ColumnSearchDialog::OpenWrapped(const std::string& sql, const std::string& order_line) {
    Query->Close();
    write_wrapped(Query->SQL, sql, order_line);
    Query->Open();
    // Read from the opened result, whose columns depend on the statement just wrapped; Search
    // hands them on to run_search.
    types_ = column_types(*Query);
}

void ColumnSearchDialog::SetUpPanel(int DefaultField, int DefaultOperator, pgStyle Style) {
    const bool panel = Style == pgWordSearch;
    TControl* button = SearchButton();
    button->SetVisible(panel);
    Panel1->SetVisible(panel);
    // The menu item goes with the button, so that its shortcut starts no search while the panel is
    // hidden.
    Pesquisar1->Visible = panel;
    Pesquisar1->Enabled = panel;
    if (!panel) return;
    fill_columns(*ComboBox1, *Query);
    // A position can be selected only once the list is filled. ComboBox2 gets no entries here, so
    // it needs them beforehand.
    select_position(*ComboBox1, DefaultField);
    select_position(*ComboBox2, DefaultOperator);
}

Variant ColumnSearchDialog::ResultOf(TModalResult result) {
    Variant value = Variant::Null();
    if (result == mrOk && Query->Active() && !Query->IsEmpty()) {
        // ResultField counts from 1: 3 reads Fields[2], and with five columns 0 or 6 raises the
        // error. The check is reached only after OK with a current row, so a cancelled search
        // gives Null whatever the number.
        if (ResultField < 1 || ResultField > Query->FieldCount())
            throw EListError("Search result column " + IntToStr(ResultField) + " is not among the " +
                             IntToStr(Query->FieldCount()) + " columns of the search");
        value = Query->Fields[ResultField - 1]->Value();
    }
    // Comes after the value is read, because closing the query drops its rows.
    Query->Close();
    return value;
}

CaseMode ColumnSearchDialog::Mode() const {
    if (RadioMinuscula->Checked()) return CaseMode::Lower;
    if (RadioIdentico->Checked()) return CaseMode::Identical;
    return CaseMode::Upper;
}

void ColumnSearchDialog::Search() {
    ui::CursorScope hourglass(crHourGlass);
    if (ComboBox1->Text().empty()) throw Exception("Escolha a coluna da pesquisa");
    run_search(*Query, types_, ComboBox1->Text(), ComboBox2->Text(), Word_Search->Text(), Mode());
}

}  // namespace forms::search
