#pragma once
// The parts of the record-detail protocol that both detail bases share: the user's
// prohibitions, the transaction around a save or a delete, the focused edit's exit and the
// modal show.
#include <functional>

class TComponent;
class TForm;
class TQuery;

namespace forms {

struct Permissoes {
    bool no_insert = false;
    bool no_update = false;
    bool no_delete = false;
};

// The three prohibitions of the session's user, read with a query of `owner` on "Data_Base"
// that is freed afterwards (also on an error, which is raised).
Permissoes le_permissoes(TComponent* owner);

// Runs `work` (post or delete, then the update object's statements, then OnCommit) inside a
// transaction of the query's database: one is started unless one is active, and the active one
// is committed at the end, whoever started it. On an error it is rolled back, `undo` runs and
// the error is raised again. After the commit the cache forgets the applied changes.
void em_transacao(TQuery& table, const std::function<void()>& work, const std::function<void()>& undo);

// The focused control loses the focus, so that a data-aware edit writes its text into its
// field, and a data-aware edit's exit handler, taken aside meanwhile, runs once. Afterwards,
// also on an error, the handler is put back and the focus returns where it can. Unless
// `any_control`, only a focused data-aware edit is touched.
void executa_on_exit(TForm& form, bool any_control);

// Shows the form modally; whatever is still pending in `table` afterwards is cancelled.
void show_and_cancel_pending(TForm& form, TQuery*& table);

}  // namespace forms
