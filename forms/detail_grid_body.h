#pragma once
// The one body of the record-detail families (TF_DetailGrid2, TF_DetailGrid5): the toolbar and
// menus, and the protocol NovoRegistro, AlteraRegistro, ConsultaRegistro, ExcluiRegistro with
// its save and close. Each unit calls it with its own form and says in a DetailFamily where it
// goes its own way; what only one family has (the "5" title click, the focus of FormShow)
// stays in its unit.
#include <string>

#include "forms/detail_protocol.h"
#include "forms/saved_states.h"
#include "forms/window_parts.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

namespace forms {

struct DetailFamily {
    const char* name;
    const char* novo_hint;
    const char* grava_hint;
    const char* sair_hint;
    TShortCut modifica_shortcut;  // Modifica1 of the grids' menu
    // Grava itself hands the focused edit's text to its field; otherwise the buttons and the
    // close question do it before they save.
    bool exit_inside_grava;
    // ExecutaOnExit takes the focus from any control, not only from a data-aware edit.
    bool exit_from_any_control;
    // ConsultaRegistro gives the four commands back the states they had; otherwise it enables them.
    bool keeps_command_states;
    // NovoRegistro hands over the query before the permissions are read.
    bool table_before_permissions;
};

// The toolbar B_Novo, B_Grava, B_Sair (with Separador1 and Separador2 between them where the
// form has them), PopupMenu1 (Novo1, Grava1, N1, Sair1) as the form's menu, PopupMenu2
// (Adiciona1, Modifica1, Exclui1) for the grids of derived screens, the form's events.
template <class Form>
void build_detail_window(Form& form, const DetailFamily& family) {
    form.Name = family.name;
    form.Position = poScreenCenter;
    form.KeyPreview = true;
    build_toolbar_area_into(form);
    TToolBar& bar = *form.ToolBar1;
    form.B_Novo = toolbar_button(form, bar, "B_Novo", "&Novo", family.novo_hint,
                                 [&form](TObject* Sender) { form.B_NovoClick(Sender); });
    if constexpr (requires { form.Separador1; }) form.Separador1 = toolbar_separator(form, bar, "Separador1");
    form.B_Grava = toolbar_button(form, bar, "B_Grava", "&Grava", family.grava_hint,
                                  [&form](TObject* Sender) { form.B_GravaClick(Sender); });
    if constexpr (requires { form.Separador2; }) form.Separador2 = toolbar_separator(form, bar, "Separador2");
    form.B_Sair = toolbar_button(form, bar, "B_Sair", "&Sair", family.sair_hint,
                                 [&form](TObject* Sender) { form.B_SairClick(Sender); });

    form.PopupMenu1 = new TPopupMenu(&form);
    form.PopupMenu1->Name = "PopupMenu1";
    form.Novo1 = menu_item(form, *form.PopupMenu1, "Novo1", "&Novo", ShortCut(VK_INSERT, ssNone));
    form.Novo1->OnClick = [&form](TObject* Sender) { form.Novo1Click(Sender); };
    form.Grava1 = menu_item(form, *form.PopupMenu1, "Grava1", "&Grava", ShortCut('S', ssCtrl));
    form.Grava1->OnClick = [&form](TObject* Sender) { form.Grava1Click(Sender); };
    form.N1 = menu_item(form, *form.PopupMenu1, "N1", "-", 0);
    form.Sair1 = menu_item(form, *form.PopupMenu1, "Sair1", "&Sair", ShortCut(VK_ESCAPE, ssNone));
    form.Sair1->OnClick = [&form](TObject* Sender) { form.Sair1Click(Sender); };
    form.PopupMenu = form.PopupMenu1;

    // For the grids of derived screens, which bind the items.
    form.PopupMenu2 = new TPopupMenu(&form);
    form.PopupMenu2->Name = "PopupMenu2";
    form.Adiciona1 = menu_item(form, *form.PopupMenu2, "Adiciona1", "&Adiciona", ShortCut(VK_INSERT, ssNone));
    form.Modifica1 = menu_item(form, *form.PopupMenu2, "Modifica1", "&Modifica", family.modifica_shortcut);
    form.Exclui1 = menu_item(form, *form.PopupMenu2, "Exclui1", "&Exclui", ShortCut(VK_DELETE, ssCtrl));
}

// The form's events bound to its handlers (after the translator, which the unit builds).
template <class Form>
void bind_detail_events(Form& form) {
    form.OnCreate = [&form](TObject* Sender) { form.FormCreate(Sender); };
    form.OnShow = [&form](TObject* Sender) { form.FormShow(Sender); };
    form.OnActivate = [&form](TObject* Sender) { form.FormActivate(Sender); };
    form.OnClose = [&form](TObject* Sender, TCloseAction& Action) { form.FormClose(Sender, Action); };
    form.OnKeyPress = [&form](TObject* Sender, char& Key) { form.FormKeyPress(Sender, Key); };
}

template <class Form>
void read_permissions(Form& form) {
    const Permissoes p = le_permissoes(&form);
    form.NO_Insert = p.no_insert;
    form.NO_Update = p.no_update;
    form.NO_Delete = p.no_delete;
}

template <class Form>
void grava(Form& form, const DetailFamily& family) {
    if (family.exit_inside_grava) form.ExecutaOnExit();
    em_transacao(
        *form.MainTable,
        [&form] {
            form.MainTable->Post();
            form.MainTable->ApplyUpdates();
            if (form.OnCommit) form.OnCommit(0);
        },
        [&form] { form.Altera(); });
}

template <class Form>
void novo_registro(Form& form, TQuery* MTable, const DetailFamily& family) {
    if (family.table_before_permissions) form.MainTable = MTable;
    read_permissions(form);
    restore_saved_states(form, form.SavedObjects);
    form.SavedObjectsCount = 0;
    form.MainTable = MTable;
    form.SaveObjectsNow = false;
    form.Novo();
    show_and_cancel_pending(form, form.MainTable);
}

// A user who may not update sees the row read-only: FormActivate takes the commands aside.
template <class Form>
void altera_registro(Form& form, TQuery* MTable) {
    form.MainTable = MTable;
    read_permissions(form);
    if (!form.OnShow && form.SavedObjectsCount > 0) form.OnShow = form.SavedObjects[0].OnShow;
    form.SaveObjectsNow = form.NO_Update;
    form.Altera();
    show_and_cancel_pending(form, form.MainTable);
}

template <class Form>
void consulta_registro(Form& form, TQuery* MTable, const DetailFamily& family) {
    form.MainTable = MTable;
    struct Kept {
        Form& f;
        bool keep;
        bool grava = f.B_Grava->Enabled(), novo = f.B_Novo->Enabled();
        bool grava1 = f.Grava1->Enabled, novo1 = f.Novo1->Enabled;
        ~Kept() {
            f.B_Grava->SetEnabled(!keep || grava);
            f.B_Novo->SetEnabled(!keep || novo);
            f.Grava1->Enabled = !keep || grava1;
            f.Novo1->Enabled = !keep || novo1;
        }
    } kept{form, family.keeps_command_states};
    form.B_Grava->SetEnabled(false);
    form.B_Novo->SetEnabled(false);
    form.Grava1->Enabled = false;
    form.Novo1->Enabled = false;
    form.ShowModal();
}

// Deletes the current row when `answer` (to the family's question, or the caller's) is Yes.
template <class Form>
void exclui_registro(Form& form, TQuery* MTable, int answer) {
    if (answer != mrYes) return;
    form.MainTable = MTable;
    em_transacao(
        *form.MainTable,
        [&form] {
            form.MainTable->Delete();
            form.MainTable->ApplyUpdates();
            if (form.OnCommit) form.OnCommit(1);
        },
        [&form] { form.Cancela(); });
}

// B_NovoClick: save, a new row, and the derived screen prepares itself for it.
template <class Form>
void novo_click(Form& form, TObject* Sender, const DetailFamily& family) {
    if (!family.exit_inside_grava) form.ExecutaOnExit();
    form.Grava();
    form.Novo();
    if (form.OnShow) form.OnShow(Sender);
}

// B_GravaClick: save and close.
template <class Form>
void grava_click(Form& form, const DetailFamily& family) {
    if (!family.exit_inside_grava) form.ExecutaOnExit();
    form.Grava();
    form.Close();
}

template <class Form>
void save_states_on_activate(Form& form) {
    if (!form.SaveObjectsNow) return;
    save_read_only_states(form, form.SavedObjects);
    form.SavedObjectsCount = static_cast<int>(form.SavedObjects.size());
    form.SaveObjectsNow = false;
}

// FormClose: changes still pending are saved, dropped, or keep the screen open, as asked.
template <class Form>
void ask_to_save_on_close(Form& form, TCloseAction& Action, const std::string& question, const DetailFamily& family) {
    if (!form.MainTable || form.NO_Update) return;
    if (!family.exit_inside_grava && editing(form.MainTable)) form.ExecutaOnExit();
    TQuery* table = form.MainTable;
    if (!table->CachedUpdates || !(table->UpdatesPending() || RegistroAlterado(table))) return;
    switch (MessageDlg(question, mtConfirmation, {mbYes, mbNo, mbCancel})) {
        case mrYes: form.Grava(); break;
        case mrNo: form.Cancela(); break;
        default: Action = caNone; break;
    }
}

}  // namespace forms
