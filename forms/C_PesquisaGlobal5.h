#pragma once
// TF_PesquisaGlobal5: as TF_PesquisaGlobal2, with an initial ordering column, a hidden ROWID
// column and the acceptance of a search that finds exactly one row. The library creates its one
// instance F_PesquisaGlobal5 at load, owned by the application object.
#include <string>

#include "forms/column_search_dialog.h"

class TF_PesquisaGlobal5 : public forms::search::ColumnSearchDialog {
public:
    explicit TF_PesquisaGlobal5(TComponent* AOwner);

    TSpeedButton* B_Localiza;

    // As TF_PesquisaGlobal2's Open; OrderField names the column of the initial ordering ("" none).
    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                 const std::string& OrderField);

    void FormShow(TObject* Sender);
    void B_LocalizaClick(TObject* Sender);
    void Word_SearchChange(TObject* Sender);
    void QueryAfterOpen(TDataSet* DataSet);

protected:
    TControl* SearchButton() const override { return B_Localiza; }
    void SearchClick() override { B_LocalizaClick(this); }
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
