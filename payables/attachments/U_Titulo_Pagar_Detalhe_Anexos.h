#pragma once
// TF_Titulo_Pagar_Detalhe_Anexos: the editor of one attachment of a payable title, the current
// row of the title detail's Q_TituloPagarAnexos. The file chosen is read when the row is saved,
// inside the save's transaction; without a new choice the stored bytes stay as they are.
#include <functional>
#include <string>

#include "forms/C_DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
public:
    // Edits the rows of Anexos; AposGravar takes a row just written, inside the save's
    // transaction (the detail stores the chosen file's bytes).
    TF_Titulo_Pagar_Detalhe_Anexos(TComponent* AOwner, TDataSource* Anexos, std::function<void(TDataSet*)> AposGravar);

    TDBEdit* edtArquivo;  // NOME_ARQUIVO, read-only
    TSpeedButton* B_Anexo;
    TDBMemo* edtDescricao;  // DESCRICAO
    TOpenDialog* OpenDialogAnexo;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void B_NovoClick(TObject* Sender) override;
    void B_AnexoClick(TObject* Sender);
    void edtArquivoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

    // The full path of the file chosen since the editor was last shown; empty when none. It is
    // kept when a save fails, so that the next save of the row uploads it again.
    const std::string& ArquivoAnexado() const { return arquivoAnexado; }

private:
    std::function<void(TDataSet*)> apos_gravar_;
    std::string arquivoAnexado;
};

extern TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos;
