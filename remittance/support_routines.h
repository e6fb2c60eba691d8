#pragma once
// The support routines that every remittance generator shares around its own layout: the run it
// is making (the host's two objects, the file being written and the error flag), one row of the
// rejection log, and the check of the file once it is written.
#include <string>

#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"

namespace remittance {

// One generation: the send screen and companion it received, and the state that the generator
// and the file check share. Each run sets the fields before it uses them.
struct RemittanceRun {
    TF_Enviar_Pagamento_Banco& Envio;
    TF_Enviar_Pagamento_Banco_Senha& Senha;
    std::string ArquivoRemessa;  // path of the file written (its final name)
    std::string Gravado;         // the bytes written to it, which the file check reads
    double QtdeDetalhes = 0;     // detail records written
    int ErroRemessa = 0;         // 1 once rejections were logged or the file was refused
};

}  // namespace remittance

// One row of the rejection log, committed at once so that the rejection report's own query
// sees it whatever transaction the host holds. A database error reaches the caller.
void GravaLogRemessa(double SequencialTitulo, double CodigoFornecedor, const std::string& Mensagem);

// Checks the closed file Run.ArquivoRemessa, as its bytes Run.Gravado hold it, against the layout of the batch's bank (Q_Pagamento
// CODIGO_BANCO and LEIAUTE_PAGFOR) and the run's counts; shows each problem (information, OK)
// and sets Run.ErroRemessa to 1 when there is any (never resets it). The file is left as it
// is. A position that must hold a number and does not raises an error.
void ValidaArquivoRemessa(remittance::RemittanceRun& Run);
