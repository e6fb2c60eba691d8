// The list's "&Recibo": the payment receipts of the titles chosen in its grid, in the layout
// the configuration names (IMPRIME_RECIBO_PAGAR), previewed with printing to a file.
#include <memory>

#include "forms/U_Preview.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/receipts/U_Titulo_Pagar_DataPagamento.h"
#include "payables/receipts/receipt_queries.h"
#include "payables/temporary_query.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

// Every way out before the preview goes through Abort, except a cancelled date dialog, which
// simply returns. The checks run before key list 0 is touched.
void TF_Titulo_Pagar::B_ReciboClick(TObject* Sender) {
    TQuery& lista = *Q_TituloPagar;
    if (!lista.Active() || lista.IsEmpty()) Abort();
    // The current row must itself be selected, because the company, the proposed payment date and
    // the title number in the last message are read from it.
    if (DBGrid1->SelectedCount() == 0 || !DBGrid1->CurrentRowSelected()) {
        MessageDlg("ATENÇÃO: É necessário selecionar o(s) Título(s) !", mtInformation, {mbOK});
        DBGrid1->SetFocus();
        Abort();
    }

    // The chosen titles into key list 0, the list back on its row.
    LimpaClausulaIn(0);
    // The loop moves the query's own cursor, so the row is kept here and restored afterwards;
    // otherwise the later reads would use the last selected title.
    const int atual = lista.RecNo();
    for (int linha = 1; linha <= lista.RecordCount(); ++linha) {
        if (!DBGrid1->RowSelected(linha)) continue;
        lista.SetRecNo(linha);
        InsereClausulaIn(0, Variant(lista.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat()));
    }
    lista.SetRecNo(atual);

    TF_Titulo_Pagar_DataPagamento& recibo = *F_Titulo_Pagar_DataPagamento;
    const Variant empresa = lista.FieldByName("CODIGO_EMPRESA")->AsVariant();
    for (TQuery* q : {recibo.Q_Empresa_Report, recibo.Q_Firma}) {
        q->Close();
        q->ParamByName("CODIGO_EMPRESA")->SetValue(empresa);
        q->Open();
    }

    const Variant layout = GetParametroConfig("IMPRIME_RECIBO_PAGAR");
    const std::string nome = layout.IsNullOrEmpty() ? "" : layout.AsString();
    // An empty or unknown layout name keeps ppReport4, layout A.
    TppReport* relatorio = recibo.ppReport4;
    if (nome == "LAYOUT_B") relatorio = recibo.ppReport1;
    else if (nome == "LAYOUT_F") relatorio = recibo.ppRLayout_F;
    else if (nome == "LAYOUT_E") relatorio = recibo.ppReport5;
    else if (nome == "LAYOUT_C") relatorio = recibo.ppReport2;
    else if (nome == "LAYOUT_D") relatorio = recibo.ppReport3;

    // Layouts C and D print what was paid on one day: the latest paying settlement of the
    // current title is proposed.
    if (relatorio == recibo.ppReport2 || relatorio == recibo.ppReport3) {
        auto ultima = payables::temporaria(nullptr, payables::ultima_data_pagamento_sql());
        ultima->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(lista.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsVariant());
        ultima->Open();
        TField* dia = ultima->FieldByName("DATA_PAGAMENTO");
        // The query is a bare MAX, which returns one row even when nothing was paid, so a null
        // date and not an empty result means no payment.
        if (dia->IsNull()) {
            MessageDlg("Não existe Pagamento nesta data!", mtWarning, {mbOK});
            Abort();
        }
        recibo.data_pagamento->SetDate(dia->AsDateTime());
        if (recibo.ShowModal() != mrOk) return;
    }

    // Layout A has its own query and skips the paid amount check, since it can also state what an
    // unpaid title costs today.
    if (relatorio == recibo.ppReport4) {
        recibo.Q_Recibo_layoutA->Close();
        recibo.Q_Recibo_layoutA->Open();
    } else {
        recibo.Q_Recibo->Close();
        recibo.Q_Recibo->Open();
        recibo.Q_Recibo->First();
        recibo.AbrePagamento();
        // Zero and a negative net amount are both refused.
        if (recibo.ValorPago() <= 0) {
            MessageDlg("Não existe pagamento para o título " + lista.FieldByName("NUMERO_TITULO")->AsString() + "!",
                       mtWarning, {mbOK});
            Abort();
        }
    }

    relatorio->AllowPrintToFile = true;
    // Only the B_Recibo button previews on screen; a call with any other sender selects the
    // printer.
    relatorio->DeviceType = Sender == B_Recibo ? "Screen" : "Printer";
    std::unique_ptr<TF_Preview> preview(new TF_Preview(this));
    preview->Execute(relatorio);
}
