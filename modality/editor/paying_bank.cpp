// The paying bank of the editor's top panel: leaving its code reads the bank (only a bank that
// sends electronic payments is known), defaults the payee's bank and chooses the bank page; F3
// and the search button look the bank up.
#include <memory>

#include "forms/C_PesquisaGlobal.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/parts.h"
#include "modality/kind_lists.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/U_VESKA.h"

// NVL takes the first bank that is not null: with no stored bank and none on the supplier, an
// active account at 341 gives 341. An empty optional means the joins found no title with its
// supplier; a title whose three sources all lack a bank still returns a null Variant, so callers
// must test both.
std::optional<Variant> modality::payee_bank_default(TDataSet& row) {
    std::unique_ptr<TQuery> q(new TQuery(nullptr));
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(
        "SELECT NVL(NVL((SELECT M.CODIGO_BANCO_FORNECEDOR FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M"
        "                 WHERE M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade),"
        "                F.CODIGO_BANCO), C.CODIGO_BANCO) AS CODIGO_BANCO_FORNECEDOR"
        "  FROM VESKA_FIN.TITULO_PAGAR T"
        "  JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        "  LEFT JOIN VESKA_FIN.CONTA_CORRENTE_ENTIDADE C ON C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1"
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo");
    q->ParamByName("titulo_modalidade")->SetValue(Variant(row.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString()));
    q->ParamByName("titulo")->SetValue(Variant(row.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString()));
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    return q->Fields[0]->Value();
}

// Also called by the search button after a choice. A null or zero code skips every lookup and goes
// straight to the page choice, leaving leiaute_pagfor as it was.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2Exit(TObject*) {
    TDataSet& row = *MainTable;
    TField* code = row.FieldByName("CODIGO_BANCO_MODALIDADE");
    if (!code->IsNull() && code->AsFloat() != 0) {
        // Outside edit and insert the row's fields are not written, but the layout is still read
        // and the page still chosen.
        const bool editing = row.State() == dsEdit || row.State() == dsInsert;
        if (editing) {
            if (const std::optional<Variant> found = modality::payee_bank_default(row)) {
                TField* payee_bank = row.FieldByName("CODIGO_BANCO_FORNECEDOR");
                // In dsEdit the default replaces the payee bank already in the row; in dsInsert it
                // fills only an empty one, so a 237 already entered there stays.
                const bool take = !payee_bank->ReadOnly && (row.State() == dsEdit || payee_bank->IsNull());
                if (take) payee_bank->SetValue(found->IsNull() ? Variant(0) : *found);
                // Read from the field rather than from the default, because the field may have
                // kept its own bank. The filter is empty here: a payee's bank need not send
                // electronic payments.
                const Variant name = GetValorCampo("VESKA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", payee_bank->Value());
                row.FieldByName("BANCO_CREDITO")->SetAsString(name.IsNull() ? std::string() : name.AsString());
            }
        }
        // Only a bank that sends electronic payments is a paying bank.
        const char* known = " REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL ";
        const Variant name = GetValorCampo("VESKA_FIN.BANCO", "NOME", "CODIGO_BANCO", known, code->Value());
        if (editing) row.FieldByName("BANCO_MODALIDADE")->SetValue(name);
        const Variant layout = GetValorCampo("VESKA_FIN.BANCO", "LEIAUTE_PAGFOR", "CODIGO_BANCO", known, code->Value());
        leiaute_pagfor = layout.IsNull() ? std::string() : layout.AsString();
        // A bank that fails the filter and one that passes it with a blank layout both end here.
        // By now the row's bank name and leiaute_pagfor have already been overwritten.
        if (Trim(leiaute_pagfor).empty()) {
            MessageDlg("Banco não Localizado! Por favor, verifique!", mtError, {mbOK});
            for (TTabSheet* tab : {TabBrasil, TabSantander, TabBradesco, TabBradescoCNAB240, TabItau, TabReal, TabHSBC,
                                   TabUnibanco, TabCitibank, TbSSicoob, tabSafra})
                tab->SetTabVisible(false);
            // Leaves before MostraTabBanco, so the pages just hidden are not chosen again.
            Abort();
        }
    }
    MostraTabBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit2KeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == VK_F3 && SpeedButton6->Enabled()) SpeedButton6->Click();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SpeedButton6Click(TObject* Sender) {
    DBEdit2->SetFocus();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(
        "SELECT /*PRG #6018 */ NOME \"Nome\", CODIGO_BANCO \"Código\""
        "  FROM VESKA_FIN.BANCO"
        " WHERE REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL"
        "   AND NOME LIKE :wordsearch");
    // The second column of the query, the bank's code, is the result, not the name shown first.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const Variant chosen = F_PesquisaGlobal->Open();
    if (chosen.IsNullOrEmpty()) return;
    // A row already in edit or insert keeps its state.
    if (MainTable->State() == dsBrowse) MainTable->Edit();
    MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsFloat(chosen.AsFloat());
    // Assigning the field does not fire the edit's exit, so the bank's rules are run here
    // directly.
    DBEdit2Exit(Sender);
}

// A code without a matching bank empties the name; only an exception keeps the old one.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBEdit19Exit(TObject*) {
    try {
        TDataSet& row = *MainTable;
        const Variant name =
            GetValorCampo("VESKA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", row.FieldByName("CODIGO_BANCO_FORNECEDOR")->Value());
        row.FieldByName("BANCO_CREDITO")->SetAsString(name.IsNull() ? std::string() : name.AsString());
    } catch (const Exception&) {
        // The name is shown for convenience; a bank that cannot be read leaves it as it was.
    }
}
