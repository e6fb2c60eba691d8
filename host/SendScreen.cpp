/*
 * Prepares the send-to-bank screen and its companion so that a remittance operation can run on
 * them without a person having opened anything. The constructor settles which database component
 * the queries use, reads the batch's state, creates both forms, and then opens or prepares their
 * queries in order, because the batch row found by the first one supplies the payment date and
 * account that the later ones take as parameters. A failed check raises an exception that names
 * the batch. The object owns the forms, and the database component too when it had to create one.
 */
#include "host/SendScreen.h"

#include <string>

#include "host/SendScreenQueries.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TestPoints.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"

namespace host {

namespace {

void set_sql(TQuery& q, const char* sql) {
    q.Close();
    q.SQL.SetText(sql);
}

}  // namespace

void SendScreen::Free::operator()(TComponent* c) const {
    if (c) c->Free();
}

SendScreen::SendScreen(db::Connection& connection, int64_t sequencial_pagamento, Items items) {
    const std::string batch = "lote de pagamento " + std::to_string(sequencial_pagamento);
    if (TDatabase* existing = TDatabase::Find("Data_Base")) {
        // The queries find their database by name, so a component of that name on another
        // connection would make them read outside the caller's connection and its transaction.
        if (existing->Handle() != &connection)
            throw Exception("a tela de envio ao banco do " + batch +
                            ": \"Data_Base\" está aberto em outra conexão");
    } else {
        // Filled only when no such component existed. With an existing one database_ stays null,
        // and the destructor leaves that component to its owner.
        database_.reset(new TDatabase(nullptr));
        database_->DatabaseName = "Data_Base";
        database_->SetHandle(&connection);
    }

    // Reads the batch afresh on each call, once here and again whenever the loop below fails to
    // find it. The row is returned by value, so it outlives the local result; in it, index 1 is
    // SITUACAO and index 2 is NOME_ARQUIVO.
    const auto estado = [&] {
        auto rows = connection.query(
            "SELECT TIPO, SITUACAO, NOME_ARQUIVO FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :1",
            {Variant::FromInt64(sequencial_pagamento)});
        if (rows.empty()) throw Exception("o " + batch + " não existe");
        if (rows[0][0].AsString() != "E") throw Exception("o " + batch + " não é de pagamento eletrônico");
        return rows[0];
    };
    auto rows = estado();
    std::string situacao = rows[1].AsString();
    core::test_points::reach("send.state");

    screen_.reset(new TF_Enviar_Pagamento_Banco(nullptr));
    companion_.reset(new TF_Enviar_Pagamento_Banco_Senha(nullptr));
    screen_->AfterConstruction();
    companion_->AfterConstruction();
    // Plain copies of the owned pointers, kept as members because the operations take the address
    // of the pointer variable itself; they own nothing.
    screen_ref = screen_.get();
    companion_ref = companion_.get();
    TF_Enviar_Pagamento_Banco& s = *screen_;
    // What the screen shows of the batch's sending, until the host puts another state to the person.
    s.SituacaoInformada = true;
    set_sql(*s.Q_Pagamento, send_screen_sql::Q_Pagamento);
    // The screen lists the batches in the batch's state: another send that recorded it meanwhile
    // moved it to another list, where the screen finds it (the run then tells that it was sent).
    for (int vez = 0;; ++vez) {
        // Closed on each pass so that the new SITUACAO takes effect on reopening. Say the batch
        // was read in state A and another send moves it to B: Locate fails on A's list, the fresh
        // read gives B, and the next pass searches B's list.
        s.Q_Pagamento->Close();
        s.Q_Pagamento->ParamByName("SITUACAO")->SetAsString(situacao);
        s.Q_Pagamento->Open();
        if (s.Q_Pagamento->Locate("SEQUENCIAL_PAGAMENTO", Variant::FromInt64(sequencial_pagamento))) break;
        auto agora = estado();
        // An unchanged state means the batch is missing from the view's list for some reason other
        // than a move, so trying again would not help. The limit on vez allows four searches in
        // all, which keeps a batch that changes state continually from holding the loop forever.
        if (vez == 3 || agora[1].AsString() == situacao)
            throw Exception("o " + batch + " não tem empresa, conta, agência ou banco");
        // The whole row is replaced along with the state, so that the SituacaoEnvio and
        // ArquivoEnvio set after the loop come from the same read.
        rows = agora;
        situacao = rows[1].AsString();
    }
    s.SituacaoEnvio = situacao;
    s.ArquivoEnvio = rows[2].AsString();
    // Read only after Locate has succeeded, since the query lists other batches too and these
    // fields belong to whichever row is current.
    const TDateTime data_pagamento = s.Q_Pagamento->FieldByName("DATA_PAGAMENTO")->AsDateTime();
    const Variant conta = s.Q_Pagamento->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->Value();

    set_sql(*s.Q_Parametro, send_screen_sql::Q_Parametro);
    s.Q_Parametro->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->SetAsFloat(conta.AsFloat());
    s.Q_Parametro->Open();
    if (s.Q_Parametro->Eof())
        throw Exception(batch + ": a conta " + conta.AsString() +
                        " não tem parâmetros de pagamento eletrônico");

    // The text is also kept on the screen, so that Q_Arquivo can be opened again later from the
    // same statement.
    s.SQL_Arquivo = send_screen_sql::Q_Arquivo;
    set_sql(*s.Q_Arquivo, s.SQL_Arquivo.c_str());
    s.Q_Arquivo->ParamByName("DATA_PAGAMENTO")->SetAsDateTime(data_pagamento);
    s.Q_Arquivo->ParamByName("SEQUENCIAL_PAGAMENTO")->SetAsLargeInt(sequencial_pagamento);
    if (items == Items::Shown) s.Q_Arquivo->Open();
    core::test_points::reach("send.screen");

    // Left closed on purpose: the number it computes depends on the file names recorded so far, so
    // it should be read when the operation needs it.
    set_sql(*s.Q_Remessa, send_screen_sql::Q_Remessa);
    s.Q_Remessa->ParamByName("DATA")->SetAsDateTime(data_pagamento);

    set_sql(*s.Q_Lote, send_screen_sql::Q_Lote);
    s.Q_Lote->ParamByName("SEQUENCIAL_PAGAMENTO")->SetAsLargeInt(sequencial_pagamento);
}

SendScreen::~SendScreen() {
    // The same order as the members' automatic destruction, which is what runs instead when the
    // constructor throws halfway.
    companion_.reset();
    screen_.reset();
    database_.reset();
}

}  // namespace host
