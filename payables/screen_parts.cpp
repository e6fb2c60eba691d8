/*
 * Makes and adjusts screen pieces for the payable-title forms; each function works only on its
 * arguments and keeps no state between calls.
 */
#include "payables/screen_parts.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/DBGrids.h"

namespace payables {

void colunas(TDBGrid* grid, std::initializer_list<std::pair<const char*, const char*>> lista) {
    for (const auto& [campo, titulo] : lista) {
        TColumn* c = grid->Columns.Add();
        c->FieldName = campo;
        c->Title.Caption = titulo;
    }
}

TQuery* consulta(TComponent* owner, const char* name, const std::string& sql) {
    auto* q = new TQuery(owner);
    q->Name = name;
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    return q;
}

void numero(TQuery* q, const char* nome, const Variant& valor) {
    TParam* p = q->ParamByName(nome);
    // The type is stated because a null value carries none of its own.
    p->DataType = ftFloat;
    p->SetValue(valor);
}

void recusa(const std::string& texto, TMsgDlgType tipo) {
    MessageDlg(texto, tipo, {mbOK});
    // Abort raises, which lets the header declare this [[noreturn]]: callers need no return after
    // a refusal.
    Abort();
}

void foca(TWinControl* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

void colore(TWinControl* c) { c->Color = c->Enabled() ? clWindow : clBtnFace; }

}  // namespace payables
