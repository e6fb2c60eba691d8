#pragma once
// The host's send-to-bank screen, as the remittance operations receive it: the chosen batch
// (Q_Pagamento), its paying account (Q_Parametro), its items (Q_Arquivo, reopened from
// SQL_Arquivo), the next file number of the payment date (Q_Remessa) and the CNAB 240 batches
// of the payment (Q_Lote). The host owns and opens it; the operations read it and reopen the
// last three queries with their own parameters.
#include <string>

#include "platform/db/Query.h"
#include "platform/ui/Forms.h"

class TF_Enviar_Pagamento_Banco : public TForm {
public:
    explicit TF_Enviar_Pagamento_Banco(TComponent* AOwner);

    // Owned by the form.
    TQuery* Q_Pagamento;
    TQuery* Q_Parametro;
    TQuery* Q_Arquivo;
    TQuery* Q_Remessa;
    TQuery* Q_Lote;

    // Q_Arquivo's statement as designed; the operations start every reopening from it.
    std::string SQL_Arquivo;

    // The batch's sending as the host last put it to the person before the run: what the screen
    // showed, or what the already-sent question named. The run records its file only while the
    // batch is still so, never against a state it read later itself.
    bool SituacaoInformada = false;  // the host set the two below
    std::string SituacaoEnvio;       // SITUACAO
    std::string ArquivoEnvio;        // NOME_ARQUIVO
};
