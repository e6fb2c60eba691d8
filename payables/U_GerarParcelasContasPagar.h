#pragma once
// TF_GerarParcelasContasPagar: creates further titles from the title that the detail edits: N
// copies of it, each with its own consecutive number and due date, optionally as forecasts of
// another issue date and collection site, each with a copy of the title's cost rows. Every
// instalment is committed on its own, so an interruption keeps the ones already created. The
// detail creates the dialog once and keeps it for its own life.
#include <cstdint>
#include <string>

#include "forms/C_Form.h"
#include "forms/NumEdit.h"
#include "platform/core/Currency.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"

namespace payables {

class OrigemParcelas;

// The parts of a title number that its instalments continue: "/" reads as "-", the number
// splits at its first and second "-".
struct NumeroParcela {
    std::string prefixo;
    std::string parcela;  // "1" when empty; trimmed
    std::string sufixo;
    // The counter of the first copy: the instalment + 1, or 1 when it is no whole number.
    int64_t primeiro_contador() const;
    // The number of the instalment of that counter: PREFIXO-counter, then "/SUFIXO" if any.
    std::string numero(int64_t contador) const;
};
NumeroParcela divide_numero_titulo(const std::string& numero);

}  // namespace payables

class TF_GerarParcelasContasPagar : public TF_Single_Form {
public:
    TF_GerarParcelasContasPagar(TComponent* AOwner, payables::OrigemParcelas* Detalhe);

    TLabel* Label1;  // "Parcelas"
    TEdit* Edit1;    // the number of instalments
    TLabel* Label4;  // "Valor Parcela"
    TLabel* Label7;  // the instalment value
    TRadioGroup* AdrockRadioGroup1;  // "Prazo": "Data Fixa", "Dia Fixo", "Projeção Dias"
    TcxDateEdit* cxDateEdit1;        // the start date
    TNumEdit* edtDiaFixo;
    TEdit* Edit2;  // days between due dates
    TcxRadioGroup* cxRadioGroup1;  // "Origem": "Manter  Origem", "Previsão"
    TPanel* Panel2;                // collection site and issue date of forecasts
    TEdit* EditEmpresaLocal;
    TSpeedButton* B_Local;
    TLabel* Label10;  // the collection site's name
    TcxDateEdit* cxDateEdit2;
    TLabel* Label5;  // "Valor Total Parcela"
    TLabel* Label6;  // "Valor Contrato"
    TLabel* Label8;
    TDBText* DBText1;
    TSpeedButton* B_OK;

    std::string v_numero_titulo;
    // The key of the last instalment created; 0 when none was or the last attempt stopped.
    double v_new_sequencial = 0;

    void FormShow(TObject* Sender) override;
    void B_OKClick(TObject* Sender);
    void AdrockRadioGroup1Click(TObject* Sender);
    void cxRadioGroup1Click(TObject* Sender);
    void Edit1Exit(TObject* Sender);
    void B_LocalClick(TObject* Sender);
    void EditEmpresaLocalExit(TObject* Sender);
    void EditEmpresaLocalKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    // Copies the cost rows of Origem to Novo, the last one absorbing the difference to Total.
    void CopiaCustoParcela(Currency Total, double Novo, double Origem);
    TDateTime vencimento(int i, TDateTime inicio, TDateTime anterior);
    payables::OrigemParcelas* detalhe_;
};

extern TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar;
