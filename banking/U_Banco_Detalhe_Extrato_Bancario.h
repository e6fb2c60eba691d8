#pragma once
// TF_Banco_Detalhe_Extrato_Bancario ("Banco Extrato Bancário"): one mapping of a bank's
// statement lines to bank histories, edited on the bank detail's current mapping row
// (DS_HistConcBanco). A credit code must name a history of kind 'C', a debit code one of kind 'D'.
#include "forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"

class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
public:
    explicit TF_Banco_Detalhe_Extrato_Bancario(TComponent* AOwner);

    TcxDBRadioGroup* rgFormaBusca;  // "Forma Busca"
    TDBEdit* DBEdit1;               // "Descrição"
    TDBEdit* DBEdit2;               // credit history code
    TSpeedButton* b_banco;
    TDBEdit* edtDescCredito;
    TDBEdit* DBEdit3;               // debit history code
    TSpeedButton* b_bancoDeb;
    TDBEdit* edtDescDebito;
    TDBCheckBox* DBCheckBox1;       // "Atualiza Extrato"

    void bind_mapping_source(TDataSource* source);

    void FormShow(TObject* Sender) override;
    void B_NovoClick(TObject* Sender) override;
    void DBEdit2Exit(TObject* Sender);
    void DBEdit3Exit(TObject* Sender);
    void DBEdit2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DBEdit3KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void b_bancoClick(TObject* Sender);
    void b_bancoDebClick(TObject* Sender);

private:
    struct Side {
        TDBEdit* code_edit;
        const char* code_field;
        const char* description_field;
        const char* kind;       // 'C' or 'D'
        const char* kind_name;  // "Crédito" or "Débito"
    };
    Side credit() const;
    Side debit() const;
    // The exit check of a history code: the history must exist and be of the side's kind; its
    // description is then shown; an empty code clears it.
    void check_history(const Side& side);
    void search_history(const Side& side);

    TDataSource* source_ = nullptr;
};

extern TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario;
