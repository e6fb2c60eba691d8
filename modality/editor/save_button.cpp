// The editor's save button: a PIX payment by key has its key checked first, on the key page of
// the bank shown, as leaving that page's key memo checks it.
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/pix_keys.h"

void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit(TObject*) {
    modality::check_pix_key(*this, "cxDBRG_tipo_chave_pix", "DBM_chave_pix");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(TObject* Sender) {
    if (MainTable && MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString() == "45")
        modality::check_shown_pix_key(*this);
    TF_DetailGrid2::B_GravaClick(Sender);
}
