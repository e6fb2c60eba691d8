#pragma once
// The send-to-bank screen and its companion, created and opened the way the host does before
// it calls a remittance operation: Q_Pagamento positioned on the batch, Q_Parametro open on the
// batch's paying account, Q_Arquivo open on the batch from SQL_Arquivo, Q_Remessa and Q_Lote
// given their statements and parameters (the operations open them).
#include <cstdint>
#include <memory>

#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"

class TDatabase;
namespace db {
class Connection;
}

namespace host {

class SendScreen {
public:
    // The batch must be an electronic batch (TIPO 'E') whose account has electronic-payment
    // parameters; Exception names what is missing. The queries run on the current context's
    // "Data_Base", which must be on this connection; when there is none, the screen keeps one
    // of its own for as long as it lives. The batch's sending as read here is what the screen
    // hands to the run (SituacaoEnvio, ArquivoEnvio) unless the host asks the person about another.
    // Q_Arquivo is opened when the screen shows the batch's items; a run that nobody watches
    // (`veska remessa`) leaves it to the operation, which reopens it on the whole batch anyway.
    enum class Items { Shown, LeftToTheRun };
    SendScreen(db::Connection& connection, int64_t sequencial_pagamento, Items items = Items::Shown);
    ~SendScreen();
    SendScreen(const SendScreen&) = delete;
    SendScreen& operator=(const SendScreen&) = delete;

    TF_Enviar_Pagamento_Banco& screen() const { return *screen_; }
    TF_Enviar_Pagamento_Banco_Senha& companion() const { return *companion_; }

    // The host's variables whose addresses the operations receive.
    TF_Enviar_Pagamento_Banco* screen_ref = nullptr;
    TF_Enviar_Pagamento_Banco_Senha* companion_ref = nullptr;

private:
    struct Free {
        void operator()(TComponent* c) const;
    };
    std::unique_ptr<TDatabase, Free> database_;  // freed last: the queries are registered on it
    std::unique_ptr<TF_Enviar_Pagamento_Banco, Free> screen_;
    std::unique_ptr<TF_Enviar_Pagamento_Banco_Senha, Free> companion_;
};

}  // namespace host
