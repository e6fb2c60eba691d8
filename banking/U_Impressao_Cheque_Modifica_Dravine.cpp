/*
 * Edits the payee of the owner screen's current queue row through data-aware fields, with number
 * and value shown but disabled. OK runs the base class's handler and then refreshes the table.
 */
#include "banking/U_Impressao_Cheque_Modifica_Dravine.h"

#include "banking/U_Impressao_Cheque_Dravine.h"

TF_Impressao_Cheque_Modifica_Dravine::TF_Impressao_Cheque_Modifica_Dravine(TComponent* AOwner)
    : TF_Detail_Grid(AOwner) {
    Name = "F_Impressao_Cheque_Modifica_Dravine";
    Caption = "Modificar Cheque";
    // With an owner of another class the cast gives null, and the fields are created without a
    // data source.
    auto* screen = dynamic_cast<TF_Impressao_Cheque_Dravine*>(AOwner);
    TDataSource* fonte = screen ? screen->DS_Work_Cheque : nullptr;
    auto edit = [this, fonte](const char* name, const char* field, int tab) {
        auto* e = new TDBEdit(this);
        e->Name = name;
        e->DataSource = fonte;
        e->DataField = field;
        e->TabOrder = tab;
        e->SetParent(this);
        return e;
    };
    DBEdit2 = edit("DBEdit2", "NOMINAL", 0);
    DBEdit1 = edit("DBEdit1", "DOCUMENTO", 1);
    DBEdit3 = edit("DBEdit3", "VALOR", 2);
    DBEdit1->SetEnabled(false);
    DBEdit3->SetEnabled(false);
    FirstTabField = DBEdit2;
}

void TF_Impressao_Cheque_Modifica_Dravine::B_OKClick(TObject* Sender) {
    TF_Detail_Grid::B_OKClick(Sender);
    // An inactive or unset table is skipped, since there is nothing to read again.
    if (MainTable && MainTable->Active()) MainTable->Refresh();
}
