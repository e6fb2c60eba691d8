/*
 * Shows the rows of a query supplied by the caller and hands back one column of the row picked.
 * Open runs the dialog: FormShow opens the query, B_PesquisaClick reruns it with a new pattern,
 * and after OK Open keeps the current row's columns for GetResults and returns the one at
 * ResultField. Query, ResultField and WordSearch must be set before Open, and column numbers count
 * from 1. OrdenaColunaPesquisa reorders the query on a title click and needs only a grid over a
 * TQuery, not this dialog.
 */
#include "forms/C_PesquisaGlobal.h"

#include "forms/dialog_head.h"
#include "forms/window_parts.h"
#include "forms/search_statement.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

using forms::menu_item;

TRadioButton* radio(TForm& form, TPanel& panel, const char* name, const char* caption, const char* hint) {
    TRadioButton* b = forms::placed<TRadioButton>(form, panel, name, caption);
    b->Hint = hint;
    b->ShowHint = true;
    return b;
}

// The query is closed when Open returns, on every path.
struct CloseOnExit {
    TQuery& query;
    ~CloseOnExit() {
        // An exception leaving a destructor would end the program, so a failing Close is swallowed
        // here.
        try {
            query.Close();
        } catch (...) {
        }
    }
};

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* AOwner) : TForm(AOwner) {
    forms::build_dialog_head(*this, "F_PesquisaGlobal", "Pesquisa ");
    forms::add_hidden_table_button(*this);

    Panel1 = new TPanel(this);
    Panel1->Name = "Panel1";
    Panel1->SetParent(this);
    Label1 = new TLabel(this);
    Label1->Name = "Label1";
    Label1->Caption = "Modo de Pesquisa:";
    Label1->SetParent(Panel1);
    RadioButton1 = radio(*this, *Panel1, "RadioButton1", "Conteúdo",
                         "Considera o conteúdo do campo para executar a pesquisa");
    RadioButton2 = radio(*this, *Panel1, "RadioButton2", "Iniciado por",
                         "Considera o início do campo para executar a pesquisa");
    RadioButton3 = radio(*this, *Panel1, "RadioButton3", "Finalizado por",
                         "Considera o final do campo para executar a pesquisa");
    RadioButton1->SetChecked(true);
    Word_Search = new TEdit(this);
    Word_Search->Name = "Word_Search";
    Word_Search->SetParent(Panel1);
    B_Pesquisa = new TButton(this);
    B_Pesquisa->Name = "B_Pesquisa";
    B_Pesquisa->Caption = "&Pesquisar";
    B_Pesquisa->SetParent(Panel1);

    forms::build_results_and_menu(*this, "&Pesquisar");
    DBGrid1->PopupMenu = PopupMenu1;
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->Name = "PopupMenu2";
    Pesquisar2 = menu_item(*this, *PopupMenu2, "Pesquisar2", "&Localizar", VK_RETURN);
    Panel1->PopupMenu = PopupMenu2;

    B_OK->OnClick = [this](TObject* s) { B_OKClick(s); };
    OK1->OnClick = [this](TObject* s) { B_OKClick(s); };
    DBGrid1->OnDblClick = [this](TObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TObject* s) { B_CancelaClick(s); };
    Cancela1->OnClick = [this](TObject* s) { B_CancelaClick(s); };
    B_Pesquisa->OnClick = [this](TObject* s) { B_PesquisaClick(s); };
    Pesquisar1->OnClick = [this](TObject* s) { B_PesquisaClick(s); };
    Pesquisar2->OnClick = [this](TObject* s) { Pesquisar2Click(s); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

Variant TF_PesquisaGlobal::Open() {
    CloseOnExit closing{*Query};
    if (ShowModal() != mrOk) return Variant::Null();
    // OK on a closed or empty query counts as no choice. On the Null returns Results is not
    // touched and still holds what an earlier pick left.
    if (!Query->Active() || Query->IsEmpty()) return Variant::Null();
    if (ResultField < 1 || ResultField > Query->FieldCount())
        throw EListError("Search result column " + IntToStr(ResultField) + " is not among the " +
                         IntToStr(Query->FieldCount()) + " columns of the search");
    // The values are read while the query is open, since closing shuts it as the function returns.
    // The row is gathered in full before it replaces Results, so a failed read leaves the former
    // one whole.
    std::vector<Variant> row;
    for (int i = 0; i < Query->FieldCount(); ++i) row.push_back(Query->Fields[i]->Value());
    Results = std::move(row);
    return Results[static_cast<size_t>(ResultField - 1)];
}

// With three columns kept, 1 to 3 are accepted and 0 or 4 throws.
Variant TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > static_cast<int>(Results.size()))
        throw EListError("Search result column " + IntToStr(index) + " is not among the " +
                         IntToStr(static_cast<int>(Results.size())) + " columns kept");
    return Results[static_cast<size_t>(index - 1)];
}

void TF_PesquisaGlobal::FormShow(TObject*) {
    // B_PesquisaClick needs the WordSearch parameter in the statement, so its menu item is
    // disabled when the query is not a word search.
    Pesquisar1->Enabled = WordSearch;
    Word_Search->SetText("");
    Panel1->SetVisible(WordSearch);
    if (WordSearch) {
        Word_Search->SetFocus();
        // The box has just been cleared, so this first search uses the pattern %%, or a single %
        // in the other two modes.
        B_PesquisaClick(this);
    } else {
        Query->Close();
        Query->Open();
        DBGrid1->SetFocus();
    }
}

void TF_PesquisaGlobal::B_PesquisaClick(TObject*) {
    // For abc the pattern is %ABC%, ABC% or %ABC, by radio button. Where the database compares
    // case-sensitively, the statement must upper-case its column as well for lower-case data to
    // match.
    const std::string text = UpperCase(Trim(Word_Search->Text()));
    std::string pattern = "%" + text + "%";
    if (RadioButton2->Checked()) pattern = text + "%";
    else if (RadioButton3->Checked()) pattern = "%" + text;
    Query->Close();
    Query->ParamByName("WordSearch")->SetAsString(pattern);
    Query->Open();
}

void TF_PesquisaGlobal::Pesquisar2Click(TObject* Sender) {
    B_PesquisaClick(Sender);
    // Moves to the grid so that a row can be picked from the keyboard straight after the search.
    DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::B_OKClick(TObject*) { SetModalResult(mrOk); }

void TF_PesquisaGlobal::B_CancelaClick(TObject*) { SetModalResult(mrCancel); }

void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* Column) { OrdenaColunaPesquisa(DBGrid1, Column); }

void OrdenaColunaPesquisa(TDBGrid* Grid, TColumn* Column) {
    auto* query = dynamic_cast<TQuery*>(Grid ? Grid->DataSet() : nullptr);
    if (!query || !Column) return;
    ui::CursorScope hourglass(crHourGlass);
    // Text and parameters are saved before any change: new SQL can rebuild Params, and both are
    // needed again if the reordered statement fails.
    const std::string old_text = query->SQL.Text();
    const TParams saved = query->Params;
    auto give_back = [&] {
        // Types and values go back by name, so the order of the parameters in the new text does
        // not matter.
        for (int i = 0; i < saved.Count(); ++i)
            if (TParam* p = query->Params.FindParam(saved[i]->Name)) {
                p->DataType = saved[i]->DataType;
                p->SetValue(saved[i]->Value());
            }
    };
    // Worked out before the query is closed, so an exception here leaves the grid as it was.
    const std::string ordered = forms::search::title_ordering(old_text, Column->FieldName);
    try {
        query->Close();
        query->SQL.Clear();
        query->SQL.Add(ordered);
        give_back();
        query->Open();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        MessageDlg("Erro no filtro!", mtError, {mbOK});
        // The reordered statement failed: the former text and values are put back and the query
        // reopened, so the grid has its rows again. Abort then ends the click without another
        // message.
        query->Close();
        query->SQL.SetText(old_text);
        give_back();
        query->Open();
        Abort();
    }
}
