/*
 * Prints or previews the receipts of the cheques chosen on the cheque printing screen. Both
 * buttons lead to one handler, which collects the movements of the selected grid rows, gives them
 * with the screen's account to a new receipt report, and prints or previews by the button that
 * sent the click. The screen is reached through its global pointer, so it must exist while this
 * form is used.
 */
#include "banking/U_Relatorio_Recibo.h"

#include <memory>

#include "banking/U_Impressao_Cheque_Dravine.h"
#include "banking/U_Recibo_Cheque.h"
#include "platform/db/Query.h"

TF_Relatorio_Recibo::TF_Relatorio_Recibo(TComponent* AOwner) : TF_Print_Form(AOwner) {
    Name = "F_Relatorio_Recibo";
    Caption = "Impressão de Recibos";
    B_Visualiza->OnClick = [this](TObject* Sender) { B_ImprimeClick(Sender); };
    B_Imprime->OnClick = [this](TObject* Sender) { B_ImprimeClick(Sender); };
}

void TF_Relatorio_Recibo::FormShow(TObject* Sender) {
    TF_Print_Form::FormShow(Sender);
    // Set after the inherited step, so both buttons are on whatever state that step left them in.
    B_Visualiza->SetEnabled(true);
    B_Imprime->SetEnabled(true);
}

// The grid is asked about the row the query stands on, so the work table itself is walked from the
// first row to the last.
std::vector<int64_t> TF_Relatorio_Recibo::Escolhidos() {
    std::vector<int64_t> chaves;
    TF_Impressao_Cheque_Dravine& tela = *F_Impressao_Cheque_Dravine;
    TQuery& fila = *tela.TB_Work_Cheque;
    for (fila.First(); !fila.Eof(); fila.Next())
        if (tela.DBGrid1->CurrentRowSelected())
            chaves.push_back(fila.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->AsInteger());
    return chaves;
}

void TF_Relatorio_Recibo::B_ImprimeClick(TObject* Sender) {
    TF_Print_Form::B_ImprimeClick(Sender);
    if (!PrintDialog1->Execute()) return;
    const std::vector<int64_t> chaves = Escolhidos();
    const bool imprime = Sender == B_Imprime;
    if (imprime && !PrintDialog1->Execute()) return;
    // The report has no owner; the smart pointer frees it when the handler ends, also when
    // printing throws.
    auto recibo = std::make_unique<TF_Recibo_Cheque>(nullptr);
    // Every queued row has the screen's account; no chosen row gives an empty report.
    recibo->DefineChaves(chaves, F_Impressao_Cheque_Dravine->seq_conta);
    if (imprime)
        recibo->Print();
    else
        recibo->Preview();
}
