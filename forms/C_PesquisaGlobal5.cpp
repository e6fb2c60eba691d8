/*
 * Extends the column search with an initial ordering, a hidden ROWID column and acceptance of a
 * lone hit. Open builds the statement and sets Tag, which FormShow reads to choose the first
 * focus. Each opening of the query passes through QueryAfterOpen, which rebuilds the grid's
 * columns from the fields.
 */
#include "forms/C_PesquisaGlobal5.h"

#include "forms/window_parts.h"
#include "platform/core/SysUtils.h"

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent* AOwner)
    : ColumnSearchDialog(AOwner, "F_PesquisaGlobal5", "&Localizar") {
    // Callers pass a 1-based position in this list, and here 1 is "Iniciado" and 3 is "Contendo".
    for (const char* op : {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"})
        ComboBox2->Items.Add(op);
    B_Localiza = forms::toolbar_button(*this, *ToolBar1, "B_Localiza", "&Localizar", "Localiza um registro");
    B_Localiza->SetEnabled(false);
    B_Localiza->OnClick = [this](TObject* s) { B_LocalizaClick(s); };
    Localizar1->Caption = "Localizar";
    Word_Search->PopupMenu = PopupMenu2;
    Word_Search->OnChange = [this](TObject* s) { Word_SearchChange(s); };
    Query->AfterOpen = [this](TDataSet* ds) { QueryAfterOpen(ds); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField_, int DefaultField, int DefaultOperator,
                                 pgStyle Style, const std::string& OrderField) {
    ResultField = ResultField_;
    WordSearch = Style == pgWordSearch;
    try {
        const std::string order = Trim(OrderField);
        // A blank OrderField is trimmed to nothing and adds no ordering.
        OpenWrapped(SQL, order.empty() ? "" : "ORDER BY " + forms::search::quoted_name(order));
        SetUpPanel(DefaultField, DefaultOperator, Style);
        // The text may remain from an earlier search, so the button's state is worked out again
        // here.
        Word_SearchChange(this);
        if (WordSearch) {
            forms::search::remove_item(*ComboBox1, "ROWID");
            Tag = 1;
        } else {
            Tag = 0;
        }
        return ResultOf(ShowModal());
    } catch (...) {
        Query->Close();
        throw;
    }
}

void TF_PesquisaGlobal5::FormShow(TObject*) {
    if (Tag == 1) {
        // The last search stays in the field, selected, so typing starts a new one.
        Word_Search->SetFocus();
        Word_Search->SelectAll();
    } else
        DBGrid1->SetFocus();
}

void TF_PesquisaGlobal5::Word_SearchChange(TObject*) { B_Localiza->SetEnabled(!Word_Search->Text().empty()); }

// The grid shows every column but ROWID, which only identifies the row.
void TF_PesquisaGlobal5::QueryAfterOpen(TDataSet* DataSet) {
    // Without this, every reopening would add a second set of columns to the grid.
    DBGrid1->Columns.Clear();
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TField* field = DataSet->Fields[i];
        TColumn* column = DBGrid1->Columns.Add();
        column->FieldName = field->FieldName;
        column->Title.Caption = field->DisplayLabel;
        column->Visible = AnsiUpperCase(field->FieldName) != "ROWID";
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick(TObject*) {
    Search();
    if (!Query->Active() || Query->IsEmpty()) return;
    // Count up to two rows: one is accepted at once, more leave the dialog on the first.
    Query->First();
    Query->Next();
    // With one row, Next runs into Eof. With two or more it stands on the second, so Prior returns
    // to the first.
    if (!Query->Eof()) {
        Query->Prior();
        return;
    }
    Query->First();
    B_OK->Click();
}
