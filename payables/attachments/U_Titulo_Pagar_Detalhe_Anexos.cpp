/*
 * Edits one attachment row, keeping the chosen file as a path until the row is saved. Picking a
 * file stores the full path in arquivoAnexado and the bare name in NOME_ARQUIVO. Once the row is
 * written, the commit hook passes the table to the callback given at construction, which can get
 * the path from ArquivoAnexado. Each showing of the form starts with no file chosen.
 */
#include "payables/attachments/U_Titulo_Pagar_Detalhe_Anexos.h"

#include <utility>

#include "platform/core/SysUtils.h"
#include "platform/ui/Keys.h"

TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos = nullptr;

// AposGravar must hold a callable: the commit hook invokes it without a check, and an empty
// std::function throws when called.
TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(TComponent* AOwner, TDataSource* Anexos,
                                                               std::function<void(TDataSet*)> AposGravar)
    : TF_DetailGrid5(AOwner), apos_gravar_(std::move(AposGravar)) {
    Name = "F_Titulo_Pagar_Detalhe_Anexos";
    Caption = "Título Pagar Detalhe Anexos";
    TDataSource* ds = Anexos;
    edtArquivo = new TDBEdit(this);
    edtArquivo->Name = "edtArquivo";
    edtArquivo->SetParent(this);
    edtArquivo->DataSource = ds;
    edtArquivo->DataField = "NOME_ARQUIVO";
    // The name can change only through the file dialog, which keeps it in step with the path that
    // will be uploaded.
    edtArquivo->ReadOnly = true;
    edtArquivo->Color = clMenu;
    edtArquivo->Font.Color = clNavy;
    edtArquivo->Font.Style = fsBold;
    B_Anexo = new TSpeedButton(this);
    B_Anexo->Name = "B_Anexo";
    B_Anexo->SetParent(this);
    edtDescricao = new TDBMemo(this);
    edtDescricao->Name = "edtDescricao";
    edtDescricao->SetParent(this);
    edtDescricao->DataSource = ds;
    edtDescricao->DataField = "DESCRICAO";
    edtDescricao->MaxLength = 250;
    OpenDialogAnexo = new TOpenDialog(this);
    OpenDialogAnexo->Name = "OpenDialogAnexo";
    OpenDialogAnexo->Filter = "*.*";
    B_Anexo->OnClick = [this](TObject* s) { B_AnexoClick(s); };
    edtArquivo->OnKeyDown = [this](TObject* s, Word& Key, TShiftState Shift) { edtArquivoKeyDown(s, Key, Shift); };
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormCreate(TObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // Inside the save's transaction, once the row is written: the chosen file's bytes.
    OnCommit = [this](int Operacao) {
        // Only operation code 0 reaches the callback; any other code commits without touching the
        // file's bytes.
        if (Operacao == 0) apos_gravar_(MainTable);
    };
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(TObject* Sender) {
    arquivoAnexado.clear();
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick(TObject* Sender) {
    if (edtArquivo->CanFocus()) edtArquivo->SetFocus();
    TF_DetailGrid5::B_NovoClick(Sender);
}

// The characters NOME_ARQUIVO holds (VARCHAR2(250)); a Linux file name may have up to 255.
constexpr int kNomeArquivoMaximo = 250;

// Cancelling the dialog keeps the earlier choice. The length test comes before any assignment, so
// a name of 255 characters is refused with the path and the row unchanged; Abort then ends the
// action without a second message.
void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick(TObject*) {
    if (!OpenDialogAnexo->Execute()) return;
    // A name the column cannot hold is refused at the choice, naming the field, never cut.
    const std::string nome = ExtractFileName(OpenDialogAnexo->FileName);
    if (Length(nome) > kNomeArquivoMaximo) {
        MessageDlg("O nome do arquivo escolhido tem " + IntToStr(Length(nome)) + " caracteres; o campo Arquivo aceita "
                   "no máximo " + IntToStr(kNomeArquivoMaximo) + ". Renomeie o arquivo e escolha-o novamente.",
                   mtError, {mbOK});
        Abort();
    }
    arquivoAnexado = OpenDialogAnexo->FileName;
    if (edtDescricao->CanFocus()) edtDescricao->SetFocus();
    // The folder stays out of the row: for /home/ana/nota.pdf the column receives nota.pdf, while
    // arquivoAnexado keeps the full path for reading the file.
    MainTable->FieldByName("NOME_ARQUIVO")->SetAsString(ExtractFileName(arquivoAnexado));
}

void TF_Titulo_Pagar_Detalhe_Anexos::edtArquivoKeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == VK_F3) B_Anexo->Click();
}
