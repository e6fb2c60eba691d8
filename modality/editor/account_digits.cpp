// The payee's agency and account digits on every bank page: a check digit "x" is the letter
// "X", as the banks print and read it, whether typed or pasted.
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/parts.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/DBCtrls.h"

namespace modality {

namespace {

bool is_digit_field(const std::string& field) {
    return SameText(field, "DIGITO_AGENCIA_FORNECEDOR") || SameText(field, "DIGITO_CONTA_FORNECEDOR");
}

}  // namespace

void bind_account_digits(TF_Titulo_Pagar_Detalhe_Modalidade& editor) {
    for (int i = 0; i < editor.ComponentCount(); ++i) {
        auto* edit = dynamic_cast<TDBEdit*>(editor.Components(i));
        if (edit == nullptr || !is_digit_field(edit->DataField)) continue;
        TKeyPressEvent typed = std::move(edit->OnKeyPress);
        edit->OnKeyPress = [typed](TObject* sender, char& key) {
            if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
            if (typed) typed(sender, key);
        };
        TNotifyEvent changed = std::move(edit->OnChange);
        edit->OnChange = [edit, changed](TObject* sender) {
            const std::string upper = UpperCase(edit->Text());
            if (upper != edit->Text()) edit->SetText(upper);  // a pasted digit
            if (changed) changed(sender);
        };
    }
}

}  // namespace modality
