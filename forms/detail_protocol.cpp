/*
 * Carries out the steps of record editing that need a clean-up whatever happens: reading the
 * user's prohibitions, a save or delete in a transaction, the focus change before it and the modal
 * show. Destructors of small local structs do the clean-up, except in em_transacao, which must
 * tell success from failure and so uses a catch.
 */
#include "forms/detail_protocol.h"

#include "forms/window_parts.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Forms.h"

namespace forms {

Permissoes le_permissoes(TComponent* owner) {
    TQuery* query = new TQuery(owner);
    struct Free {
        TQuery*& q;
        ~Free() { FreeAndNil(q); }
    } free_query{query};
    query->DatabaseName = "Data_Base";
    query->SQL.Add(
        "SELECT NVL(veska.pkg_veska.get_NO_INSERT,0) NO_INSERT, NVL(veska.pkg_veska.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(veska.pkg_veska.get_NO_DELETE,0) NO_DELETE from DUAL");
    query->Open();
    Permissoes p;
    // NVL turns a missing setting into 0, so only an explicit 1 prohibits.
    p.no_insert = query->FieldByName("NO_INSERT")->AsInteger() == 1;
    p.no_update = query->FieldByName("NO_UPDATE")->AsInteger() == 1;
    p.no_delete = query->FieldByName("NO_DELETE")->AsInteger() == 1;
    return p;
}

void em_transacao(TQuery& table, const std::function<void()>& work, const std::function<void()>& undo) {
    TDatabase* db = table.Database();
    if (!db) throw EDatabaseError("'" + table.Name + "': no database named '" + table.DatabaseName + "'");
    if (!db->InTransaction()) db->StartTransaction();
    try {
        work();
        // Also a transaction the caller had open: the screens rely on the save committing it.
        if (db->InTransaction()) db->Commit();
    } catch (...) {
        if (db->InTransaction()) db->Rollback();
        // Runs after the rollback, so the failed transaction is already over when the caller's
        // undo starts.
        undo();
        throw;
    }
    // Outside the try: a failed save does not reach it, and an error raised here triggers neither
    // the rollback nor undo.
    table.CommitUpdates();
}

void executa_on_exit(TForm& form, bool any_control) {
    TWinControl* focused = form.ActiveControl();
    if (!focused) return;
    auto* edit = dynamic_cast<TDBEdit*>(focused);
    if (!edit && !any_control) return;
    TNotifyEvent handler;
    if (edit) {
        // Taken out so that the focus loss below does not run it as well; the explicit call at the
        // end does.
        handler = std::move(edit->OnExit);
        edit->OnExit = nullptr;
    }
    struct GiveBack {
        TForm& form;
        TWinControl& control;
        TDBEdit* edit;
        TNotifyEvent& handler;
        ~GiveBack() {
            if (edit) edit->OnExit = std::move(handler);
            // An exception leaving a destructor would end the program, so a failed return of the
            // focus is swallowed.
            try {
                if (control.CanFocus()) form.SetActiveControl(&control);
            } catch (...) {
            }
        }
    } give_back{form, *focused, edit, handler};
    form.SetActiveControl(nullptr);  // the edit writes its text into its field
    if (edit && handler) handler(edit);
}

void show_and_cancel_pending(TForm& form, TQuery*& table) {
    struct CancelPending {
        // Refers to the caller's pointer itself, so if the table is switched while the form is
        // shown, the new one is cancelled.
        TQuery*& table;
        ~CancelPending() {
            try {
                if (editing(table)) table->Cancel();
            } catch (...) {
            }
        }
    } cancel_pending{table};
    form.ShowModal();
}

}  // namespace forms
