#pragma once
// TF_CancelamentoTituloPagfor: the items of electronic-payment remittances already generated,
// of one company and a range of due dates; the person ticks items and takes them out of their
// batch, so that the titles can be paid by another batch. Each item taken out leaves a row of
// VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR; an item whose title was paid through a reconciled
// bank movement is refused, and then nothing is taken out.
#include <string>

#include "forms/C_Form5.h"
#include "platform/db/DBTables.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxGrid.h"

class TF_CancelamentoTituloPagfor : public TF_Single_Form5 {
public:
    explicit TF_CancelamentoTituloPagfor(TComponent* AOwner);

    TSpeedButton* B_Cancel;

    // The filter panel.
    TPanel* Panel_Filtro;
    TLabel* Label_Empresa;
    TDBLookupComboBox* DBLookupComboBox_Empresa;
    TLabel* Label_Vencimento;
    TDateEdit* AdrockDateTimeEdit1;  // first due date
    TDateEdit* AdrockDateTimeEdit2;  // last due date
    TSpeedButton* SpeedButton1;      // tick every row
    TSpeedButton* SpeedButton2;      // untick every row
    TSpeedButton* SpeedButton3;      // turn every tick over

    // The items. The tick REMOVER lives only in memory: the update object has no statements,
    // and nothing of Q_Itens is ever written back.
    TGroupBox* GroupBox_Itens;
    TcxGrid* cxGrid1;
    TcxGridDBBandedTableView* cxGrid1DBBandedTableView1;
    TQuery* Q_Itens;
    TUpdateSQL* UpdateSQL_Itens;
    TDataSource* DS_Itens;
    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    // Takes one item out of its batch; then, only when it removed the item, the history row
    // is written and committed, the two as one unit.
    TQuery* Q_CancelaRemessa;
    TQuery* Q_HistoricoCancelamento;

    TMenuItem* ExecutaF1;  // F9: the list again

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void B_CancelClick(TObject* Sender);
    void Q_ItensAfterOpen(TDataSet* DataSet);
    void ExecutaF1Click(TObject* Sender);
    void AdrockDateTimeEdit2Exit(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);

    // The grid's column of a field of Q_Itens.
    TcxGridDBColumn* coluna(const std::string& FieldName) const;

private:
    // Whether the title of the item was paid through a reconciled bank movement.
    bool ExisteMovimentoConciliado(double Item);
    void carrega_itens();
    // Every row's tick set by `novo` from its current value, the current row kept.
    void marca_todos(int (*novo)(int atual));
};

extern TF_CancelamentoTituloPagfor* F_CancelamentoTituloPagfor;

// Texto read as a number written with a comma as decimal separator and dots as thousands
// separators ("1.234,56" is 1234.56), when that is the library's decimal separator; Padrao when
// the text does not convert, or under another decimal separator.
double StrParaFloatVirgula(const std::string& Texto, double Padrao);
