// TF_Titulo_Pagar_Detalhe: the instalments button. The title is saved before anything is
// copied; afterwards the list holds, in edit, the last instalment created or the title itself.
#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/title_list.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/payment_under_way.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(TObject*) {
    // Instalments change the title they start from: not for a title that may not be changed.
    if (!grava_permitido()) return;
    TQuery& t = *tabela();
    if (DBEdit7->Text().empty()) {
        MessageDlg("Valor deve ser digitado !", mtError, {mbOK});
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        return;
    }
    // Instalments copy the title's value, which a payment under way already pays.
    if (!t.IsEmpty())
        payables::recusa_pagamento_em_curso(payables::pagamento_do_titulo(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value()),
                                            "gerar as parcelas");
    GeraCustoTituloPagar();
    if (AtivaOuDesativa && t.FieldByName("DATA_BAIXA")->IsNull() && editando()) Grava();

    TF_GerarParcelasContasPagar& g = *F_GerarParcelasContasPagar;
    g.Edit1->SetText("1");
    g.Label7->Caption = FormatFloat("##,###,##0.00", t.FieldByName("VALOR")->AsFloat());
    g.cxDateEdit1->SetEditValue(t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->Value());
    for (TControl* c : std::initializer_list<TControl*>{g.Label5, g.Label8, g.Label6, g.DBText1}) c->SetVisible(false);
    g.AdrockRadioGroup1->SetItemIndex(2);  // "Projeção Dias"
    g.ShowModal();

    const int64_t chave = g.v_new_sequencial != 0 ? static_cast<int64_t>(g.v_new_sequencial)
                                                  : t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
    lista_->Q_TituloPagar->Close();
    const std::string principal = lista_->sql_principal();
    if (!principal.empty()) lista_->Q_TituloPagar->SQL.SetText(principal);
    lista_->AbreChave(chave);
    if (!t.IsEmpty()) t.Edit();
    reabre_para_titulo(Q_Custo_Titulo_Pagar);
    PageControl1->SetActivePage(TabSheet1);
    if (DBDateEdit2->Enabled() && DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
    gerou_parcela = 1;
}
