/*
 * Adds a description to the due date's line and column on the cheque; bind_bank_source ties all of
 * them to the same bank row, so they are edited together.
 */
#include "banking/U_Detalhe_Banco_Cheque_Vencimento.h"

TF_Detalhe_Banco_Cheque_Vencimento::TF_Detalhe_Banco_Cheque_Vencimento(TComponent* AOwner)
    : ChequeFieldDialog(AOwner, "F_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento", "LINHA_VENCIMENTO",
                        "COLUNA_VENCIMENTO", false) {
    edtDescricao = new TDBEdit(this);
    edtDescricao->Name = "edtDescricao";
    edtDescricao->SetParent(this);
    edtDescricao->TabOrder = 2;
    edtDescricao->DataField = "DESCRICAO_VENCIMENTO";
    Label3 = new TLabel(this);
    Label3->Name = "Label3";
    Label3->Caption = "Descrição";
    Label3->FocusControl = edtDescricao;
    Label3->SetParent(this);
}

// The base binds its own controls; the description edit is created here and must be bound here.
void TF_Detalhe_Banco_Cheque_Vencimento::bind_bank_source(TDataSource* source) {
    ChequeFieldDialog::bind_bank_source(source);
    edtDescricao->DataSource = source;
}
