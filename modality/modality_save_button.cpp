// The editor's save button: a PIX payment by key has its key checked first, as leaving the
// Bradesco "CNAB 240" key memo checks it.
#include "modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"

void TF_Titulo_Pagar_Detalhe_Modalidade::DBM_chave_pixExit(TObject*) {
    const int key_type = Control<TcxDBRadioGroup>("cxDBRG_tipo_chave_pix")->ItemIndex();
    auto* memo = Control<TDBMemo>("DBM_chave_pix");
    const std::string key = memo->Text();
    const std::string trimmed = Trim(key);
    auto refuse = [memo](const std::string& text) {
        MessageDlg(text + "\nFavor verificar.", mtError, {mbOK});
        if (memo->CanFocus()) memo->SetFocus();
        Abort();
    };
    if (key_type == 1 && !trimmed.empty() && trimmed.find('@') == std::string::npos)
        refuse("O padrão do Tipo Chave E-mail está incorreto");
    if (key_type == 2 && !trimmed.empty() && trimmed.size() != 14 && trimmed.size() != 11)
        refuse("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!");
    // Keys are kept in capitals (only a to z change).
    const std::string upper = UpperCase(key);
    TDataSet* row = MainTable;
    if (upper != key && row && (row->State() == dsEdit || row->State() == dsInsert))
        row->FieldByName("CHAVE_PIX")->SetAsString(upper);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_GravaClick(TObject* Sender) {
    if (MainTable && MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString() == "45") DBM_chave_pixExit(Sender);
    TF_DetailGrid2::B_GravaClick(Sender);
}
