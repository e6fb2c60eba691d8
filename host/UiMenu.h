#pragma once
// The host's menu in `veska ui`: the operations the plug-ins export that are built, each run
// from a button the way the host's own menu runs it. It is a form like any other, drawn by the
// display; what an operation shows (its list, its questions, its errors) comes above it.
#include "platform/ui/Choices.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace db {
class Connection;
}

namespace host {

class TF_Veska_Menu : public TForm {
public:
    TF_Veska_Menu(TComponent* owner, db::Connection& connection);

    TButton* B_Titulo_Pagar;
    TGroupBox* GB_Remessa;
    TEdit* E_Lote;
    TComboBox* CB_Layout;
    TButton* B_Enviar;
    TGroupBox* GB_Retorno;
    TEdit* E_Banco;
    TOpenDialog* OD_Retorno;  // the return file, among the folders the display allows
    TButton* B_Ler_Retorno;
    TButton* B_Cancelamento_Pagfor;  // the second plug-in's screen
    TButton* B_Impressao_Cheque;
    TButton* B_Sair;

private:
    void B_Titulo_PagarClick(TObject* Sender);
    void B_EnviarClick(TObject* Sender);
    void B_Ler_RetornoClick(TObject* Sender);
    void B_Cancelamento_PagforClick(TObject* Sender);
    void B_Impressao_ChequeClick(TObject* Sender);
    db::Connection& connection_;
};

}  // namespace host
