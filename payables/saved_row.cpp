// The list's row of a title just saved: the columns that the list's statement joins or computes
// (currency, situation, updated amounts...) are read again for that one title, through the
// list's own statement with its key bound, so the row shows what a search would show.
#include <cmath>

#include "payables/U_Titulo_Pagar.h"
#include "payables/list_statement.h"
#include "payables/temporary_query.h"
#include "routines/U_VESKA.h"

void TF_Titulo_Pagar::MostraLinhaGravada() {
    TQuery& t = *Q_TituloPagar;
    if (!t.Active() || t.IsEmpty() || t.State() != dsBrowse || t.UpdatesPending()) return;
    const Variant chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    if (chave.IsNull()) return;
    auto q = payables::temporaria(this, sql_titulo_pagar);
    AtivaBlocosSQL(q.get(), payables::blocos_titulo_pagar(), false);
    AtivaBlocosSQL(q.get(), {"CRITERIO-01"}, true);
    q->ParamByName("HOJE")->SetValue(Variant::FromDate(std::floor(GetDataHoraServidor())));
    q->ParamByName("CHAVE")->SetValue(chave);
    q->Open();
    if (q->IsEmpty()) return;
    // The cached row takes the stored values and the cache forgets them: nothing is written and
    // no record rule runs.
    struct Devolve {
        TQuery& t;
        TDataSetNotifyEvent antes_post, depois_post, depois_edit;
        ~Devolve() {
            t.BeforePost = std::move(antes_post);
            t.AfterPost = std::move(depois_post);
            t.AfterEdit = std::move(depois_edit);
        }
    } devolve{t, std::move(t.BeforePost), std::move(t.AfterPost), std::move(t.AfterEdit)};
    t.BeforePost = nullptr;
    t.AfterPost = nullptr;
    t.AfterEdit = nullptr;
    t.Edit();
    try {
        for (int i = 0; i < q->FieldCount(); ++i) {
            TField* f = t.FindField(q->Fields[i]->FieldName);
            if (f && !(f->Value() == q->Fields[i]->Value())) f->SetValue(q->Fields[i]->Value());
        }
        t.Post();
    } catch (...) {
        t.Cancel();
        throw;
    }
    t.CommitUpdates();
}
