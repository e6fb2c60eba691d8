#pragma once
// The companion of the send-to-bank screen: the file dialog through which a remittance's name
// is confirmed or changed, the CNPJ and CPF checks, and the figures a remittance operation
// keeps while it writes a file and checks it afterwards.
#include "platform/components/DocumentChecks.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

class TF_Enviar_Pagamento_Banco_Senha : public TForm {
public:
    explicit TF_Enviar_Pagamento_Banco_Senha(TComponent* AOwner);

    // Owned by the form.
    TOpenDialog* OpenDialog1;  // default extension "REM"
    TCheckCGC* CheckCGC1;
    TCheckCPF* CheckCPF1;

    double ValorTotalPagar = 0;        // the total the batch must pay
    double ValorTotalGerado = 0;       // the payment amounts written
    double QtdeRegistrosControle = 0;  // headers and trailers written
    double QtdeRegistros = 0;          // every record written
};
