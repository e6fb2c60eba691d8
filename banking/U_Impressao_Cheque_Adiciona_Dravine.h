#pragma once
// TF_Impressao_Cheque_Adiciona_Dravine ("Adicionar Cheques"): puts cheques of the screen's
// account into its queue, from the cheques not printed yet or from those printed in a period.
#include "forms/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/StdCtrls.h"

class TF_Impressao_Cheque_Adiciona_Dravine : public TF_Single_Form {
public:
    explicit TF_Impressao_Cheque_Adiciona_Dravine(TComponent* AOwner);

    TRadioGroup* AdrockRadioGroup1;  // "Não Impressos" (0), "Impressos" (1)
    TDateEdit* AdrockDateTimeEdit1;
    TDateEdit* AdrockDateTimeEdit2;
    TButton* b_executa;
    TSpeedButton* b_cancela;
    TQuery* Q_Nao_Impresso;
    TQuery* Q_Impresso;
    TDataSource* DS_Lista;
    TDBGrid* DBGrid1;

    void FormCreate(TObject* Sender) override;
    void AdrockRadioGroup1Click(TObject* Sender);
    void b_executaClick(TObject* Sender);
    // "&OK": the grid's current row joins the queue.
    void B_SairClick(TObject* Sender) override;
    void b_cancelaClick(TObject* Sender);
    void DBGrid1DblClick(TObject* Sender);

private:
    void Reabre(TQuery* lista);
};
