/*
 * Puts an operator list and a search button on top of ColumnSearchDialog. Open loads the wrapped
 * statement first, then prepares the panel, and ends in the modal loop.
 */
#include "forms/C_PesquisaGlobal2.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* AOwner)
    : ColumnSearchDialog(AOwner, "F_PesquisaGlobal2", "&Pesquisar") {
    KeyPreview = true;
    // Open takes DefaultOperator as a 1-based position in this list, so the order matters to
    // callers: 1 is "Contendo" and 3 is "Finalizado".
    for (const char* op : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"})
        ComboBox2->Items.Add(op);
    B_Pesquisa = new TButton(this);
    B_Pesquisa->Name = "B_Pesquisa";
    B_Pesquisa->Caption = "&Pesquisar";
    B_Pesquisa->SetParent(Panel1);
    B_Pesquisa->OnClick = [this](TObject* s) { B_PesquisaClick(s); };
    Panel1->PopupMenu = PopupMenu2;
    OnShow = [this](TObject* s) { FormShow(s); };
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField_, int DefaultField, int DefaultOperator,
                                 pgStyle Style) {
    ResultField = ResultField_;
    WordSearch = Style == pgWordSearch;
    try {
        OpenWrapped(SQL, "");
        SetUpPanel(DefaultField, DefaultOperator, Style);
        return ResultOf(ShowModal());
    } catch (...) {
        // The dialog outlives this call, so a failure must not leave its query open.
        Query->Close();
        throw;
    }
}

void TF_PesquisaGlobal2::FormShow(TObject*) {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick(TObject*) { Search(); }
