/*
 * Adds the number of year digits to the line and column that the base dialog edits. The combo box
 * works with two datasets: the bank row, bound by bind_bank_source, receives the value, while a
 * small query opened in FormShow supplies the choices.
 */
#include "banking/U_Detalhe_Banco_Cheque_Ano.h"

TF_Detalhe_Banco_Cheque_Ano::TF_Detalhe_Banco_Cheque_Ano(TComponent* AOwner)
    : ChequeFieldDialog(AOwner, "F_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO") {
    Q_QtdCaracteres = new TQuery(this);
    Q_QtdCaracteres->Name = "Q_QtdCaracteres";
    Q_QtdCaracteres->DatabaseName = "Data_Base";
    // The two choices are built from DUAL, so no table has to hold them.
    Q_QtdCaracteres->SQL.SetText(
        "SELECT 4 CODIGO, '4 - AAAA' DESCRICAO FROM DUAL UNION ALL SELECT 2 CODIGO, '2 - AA' DESCRICAO FROM DUAL");
    DS_QtdCaracteres = new TDataSource(this);
    DS_QtdCaracteres->Name = "DS_QtdCaracteres";
    DS_QtdCaracteres->SetDataSet(Q_QtdCaracteres);

    cbQtdCaracteres = new TDBLookupComboBox(this);
    cbQtdCaracteres->Name = "cbQtdCaracteres";
    cbQtdCaracteres->SetParent(this);
    cbQtdCaracteres->TabOrder = 2;
    // The chosen row's CODIGO goes into this field: picking "2 - AA" stores 2.
    cbQtdCaracteres->DataField = "ANO_QUANTIDADE_CASAS";
    cbQtdCaracteres->ListSource = DS_QtdCaracteres;
    cbQtdCaracteres->KeyField = "CODIGO";
    cbQtdCaracteres->ListField = "DESCRICAO";
    Label3 = new TLabel(this);
    Label3->Name = "Label3";
    Label3->Caption = "Qtd. Caracteres";
    Label3->FocusControl = cbQtdCaracteres;
    Label3->SetParent(this);
}

void TF_Detalhe_Banco_Cheque_Ano::bind_bank_source(TDataSource* source) {
    ChequeFieldDialog::bind_bank_source(source);
    cbQtdCaracteres->DataSource = source;
}

void TF_Detalhe_Banco_Cheque_Ano::FormShow(TObject* Sender) {
    // Calls TF_Single_Form directly, so a FormShow in ChequeFieldDialog would not run; the focus
    // is therefore set below.
    TF_Single_Form::FormShow(Sender);
    Q_QtdCaracteres->Close();
    Q_QtdCaracteres->Open();
    edtLinha->SetFocus();
}
