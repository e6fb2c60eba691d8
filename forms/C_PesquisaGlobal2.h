#pragma once
// TF_PesquisaGlobal2: the search dialog that wraps the caller's statement and builds the
// condition from a chosen column, operator, case mode and the typed value. The library creates
// its one instance F_PesquisaGlobal2 at load, owned by the application object.
#include <string>

#include "forms/column_search_dialog.h"

class TF_PesquisaGlobal2 : public forms::search::ColumnSearchDialog {
public:
    explicit TF_PesquisaGlobal2(TComponent* AOwner);

    TButton* B_Pesquisa;

    // Shows the dialog over `SQL`; on OK the value of column ResultField of the current row,
    // on cancel Null. DefaultField and DefaultOperator are 1-based positions in the lists.
    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    void FormShow(TObject* Sender);
    void B_PesquisaClick(TObject* Sender);

protected:
    TControl* SearchButton() const override { return B_Pesquisa; }
    void SearchClick() override { B_PesquisaClick(this); }
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
