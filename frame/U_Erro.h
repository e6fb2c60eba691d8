#pragma once
// TF_Erro: the library's error window and its exception handler Translate. The handler asks
// the database for the user-facing text of an error and shows it, keeping the raw text as
// technical information the user can copy. Errors of the on-line accounting posting
// ("CTB_ONLINE") show the accounting inconsistencies instead.
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Erro : public TForm {
public:
    explicit TF_Erro(TComponent* AOwner);

    TImage* Image1;
    TImage* Image2;
    TMemo* Memo1;
    TSpeedButton* SpeedButton1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Copiarinformaestcnicas1;
    TMenuItem* Fechar1;

    // The raw message of the last translated exception.
    std::string sMensagemTecnica;

    // The application's exception handler. It never raises: when the translation or the
    // accounting branch fails, the original message is shown.
    void Translate(TObject* Sender, const Exception& E);
    void SpeedButton1Click(TObject* Sender);
    void Copiarinformaestcnicas1Click(TObject* Sender);

private:
    std::string TraduzMensagem(const std::string& mensagem);
    void MostraInconsistenciasContabeis();
    void MostraJanela(const std::string& texto);
};

extern TF_Erro* F_Erro;
