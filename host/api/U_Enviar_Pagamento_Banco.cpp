/*
 * Builds the form with five named queries on the database Data_Base, owned by the form; it sets no
 * SQL and opens nothing.
 */
#include "host/api/U_Enviar_Pagamento_Banco.h"

namespace {

TQuery* host_query(TComponent* owner, const char* name) {
    auto* q = new TQuery(owner);
    q->Name = name;
    q->DatabaseName = "Data_Base";
    return q;
}

}  // namespace

// The TForm base is built first, so this can own the queries.
TF_Enviar_Pagamento_Banco::TF_Enviar_Pagamento_Banco(TComponent* AOwner)
    : TForm(AOwner),
      Q_Pagamento(host_query(this, "Q_Pagamento")),
      Q_Parametro(host_query(this, "Q_Parametro")),
      Q_Arquivo(host_query(this, "Q_Arquivo")),
      Q_Remessa(host_query(this, "Q_Remessa")),
      Q_Lote(host_query(this, "Q_Lote")) {
    Name = "F_Enviar_Pagamento_Banco";
    Caption = "Enviar Pagamento Eletrônico para o Banco";
}
