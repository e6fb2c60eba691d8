/*
 * Builds the form with its file dialog and two document checks, which it owns and names so they
 * can be found by name.
 */
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"

TF_Enviar_Pagamento_Banco_Senha::TF_Enviar_Pagamento_Banco_Senha(TComponent* AOwner)
    : TForm(AOwner),
      OpenDialog1(new TOpenDialog(this)),
      CheckCGC1(new TCheckCGC(this)),
      CheckCPF1(new TCheckCPF(this)) {
    Name = "F_Enviar_Pagamento_Banco_Senha";
    OpenDialog1->Name = "OpenDialog1";
    OpenDialog1->DefaultExt = "REM";
    CheckCGC1->Name = "CheckCGC1";
    CheckCPF1->Name = "CheckCPF1";
}
