#pragma once
// TF_Titulo_Pagar_Detalhe_Ocorrencia: the editor of one occurrence of a payable title, the
// current row of the title detail's Q_HistoricoOcorrencia. The date is the server's and cannot
// be changed; the type says whether a complement is asked and what it proposes.
#include "forms/C_DetailGrid2.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Mask.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Pagar_Detalhe_Ocorrencia : public TF_DetailGrid2 {
public:
    // Edits the rows of Ocorrencias, the detail's occurrence list; the title is Detalhe's
    // MainTable, read when the type asks for its values.
    TF_Titulo_Pagar_Detalhe_Ocorrencia(TComponent* AOwner, TDataSource* Ocorrencias, TF_DetailGrid2* Detalhe);

    TDBDateEdit* AdrockDBDateTimeEdit1;  // DATA
    TDBEdit* DBEdit1;                    // ID_OCORRENCIA_PAGAR
    TSpeedButton* b_ocorrencia;
    TDBText* DBText1;              // DESCRICAO_OCORRENCIA
    TMaskEdit* AdrockMaskEdit1;    // the complement, copied into COMPLEMENTO on every change
    TDBMemo* DBMemo1;              // OBSERVACAO

    void FormShow(TObject* Sender) override;
    void b_ocorrenciaClick(TObject* Sender);
    void DBEdit1Exit(TObject* Sender);
    void AdrockMaskEdit1Change(TObject* Sender);

private:
    TF_DetailGrid2* detalhe_;
};

extern TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia;

// The type's refusal for the connected user, in the words of the type exit and the post check.
std::string ocorrencia_nao_permitida(const std::string& descricao);
