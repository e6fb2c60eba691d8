#pragma once
// The host's menu in `veska ui`: the operations the plug-ins export that are built, each run
// from a button the way the host's own menu runs it. It is a form like any other, drawn by the
// display; what an operation shows (its list, its questions, its errors) comes above it.
#include <functional>
#include <vector>

#include "host/SessionCompany.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace db {
class Connection;
}

namespace host {

class StoredPackages;

class TF_Veska_Menu : public TForm {
public:
    // The session works as the company `packages` holds current; the person may choose another.
    TF_Veska_Menu(TComponent* owner, db::Connection& connection, StoredPackages& packages);

    TComboBox* CB_Empresa;  // the database's companies; the session's company
    TButton* B_Titulo_Pagar;
    TGroupBox* GB_Remessa;
    // The current company's batches waiting to be sent; "Gerar o arquivo" sends the chosen one
    // in its bank's layout.
    TMemTable* Q_Lotes;
    TDataSource* DS_Lotes;
    TDBGrid* DBG_Lotes;
    TButton* B_Enviar;
    TButton* B_Atualizar_Lotes;  // reads the list again: batches another user made meanwhile
    TGroupBox* GB_Retorno;
    TEdit* E_Banco;
    TOpenDialog* OD_Retorno;  // the return file, among the folders the display allows
    TButton* B_Ler_Retorno;
    TButton* B_Cancelamento_Pagfor;  // the second plug-in's screen
    TButton* B_Impressao_Cheque;
    TButton* B_Sair;

    // The list of batches read again (after a send, for another company, when the menu comes
    // back to the front or on "Atualizar"), the batch chosen kept when it still waits.
    void ListaLotes();

private:
    void CB_EmpresaChange(TObject* Sender);
    void B_Titulo_PagarClick(TObject* Sender);
    void B_EnviarClick(TObject* Sender);
    void B_Ler_RetornoClick(TObject* Sender);
    void B_Cancelamento_PagforClick(TObject* Sender);
    void B_Impressao_ChequeClick(TObject* Sender);
    db::Connection& connection_;
    StoredPackages& packages_;
    std::vector<Company> companies_;
    std::function<void()> list_boletos_;
};

}  // namespace host
