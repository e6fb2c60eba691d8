/*
 * Shows errors to the user in a window, with a text looked up in the database. Translate is the
 * entry point: it keeps the raw message, then either shows the accounting inconsistencies or has
 * TraduzMensagem fetch the text that MostraJanela displays. The raw message stays in
 * sMensagemTecnica, where the copy command and the last-resort dialog read it. Each stage falls
 * back to a simpler one, so a broken connection still leaves a message on screen.
 */
#include "frame/U_Erro.h"

#include <exception>
#include <memory>

#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/Classes.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Keys.h"

TF_Erro* F_Erro = nullptr;

namespace {

// Runs one PL/SQL block in a temporary query, freed whatever happens.
void executa_bloco(const std::string& bloco) {
    std::unique_ptr<TQuery> q(new TQuery(nullptr));
    q->DatabaseName = "Data_Base";
    q->SQL.Add(bloco);
    q->ExecSQL();
}

}  // namespace

TF_Erro::TF_Erro(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_Erro";
    Caption = "Mensagem";
    // Without a border there is no title bar to close the window from; the OK button and the
    // Fechar menu item both end it through SpeedButton1Click.
    BorderStyle = bsNone;
    Color = clWhite;
    Position = poScreenCenter;
    Width = 479;
    Height = 208;

    Image1 = new TImage(this);
    Image1->Name = "Image1";
    Image1->Stretch = true;
    Image1->SetParent(this);

    Image2 = new TImage(this);
    Image2->Name = "Image2";
    Image2->SetParent(this);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->Name = "PopupMenu1";
    Copiarinformaestcnicas1 = new TMenuItem(this);
    Copiarinformaestcnicas1->Name = "Copiarinformaestcnicas1";
    Copiarinformaestcnicas1->Caption = "Copiar informações técnicas";
    Copiarinformaestcnicas1->OnClick = [this](TObject* Sender) { Copiarinformaestcnicas1Click(Sender); };
    PopupMenu1->Items().Add(Copiarinformaestcnicas1);
    Fechar1 = new TMenuItem(this);
    Fechar1->Name = "Fechar1";
    Fechar1->Caption = "Fechar";
    Fechar1->ShortCut = ShortCut(VK_RETURN, ssNone);
    Fechar1->OnClick = [this](TObject* Sender) { SpeedButton1Click(Sender); };
    PopupMenu1->Items().Add(Fechar1);

    Memo1 = new TMemo(this);
    Memo1->Name = "Memo1";
    Memo1->ReadOnly = true;
    Memo1->Color = clWhite;
    Memo1->PopupMenu = PopupMenu1;
    Memo1->SetParent(this);

    SpeedButton1 = new TSpeedButton(this);
    SpeedButton1->Name = "SpeedButton1";
    SpeedButton1->Caption = "&OK";
    SpeedButton1->Flat = true;
    SpeedButton1->Cursor = crHandPoint;
    SpeedButton1->SetParent(this);
    SpeedButton1->OnClick = [this](TObject* Sender) { SpeedButton1Click(Sender); };
}

void TF_Erro::Translate(TObject*, const Exception& E) {
    std::string texto = E.Message;
    // Stored before anything can fail, because MostraJanela and the copy command depend on it.
    sMensagemTecnica = E.Message;
    try {
        // Pos counts from 1 and gives 0 when the text is absent: in "ORA-20001: CTB_ONLINE" it
        // gives 12, so the accounting branch is taken. A failure inside that branch ends in the
        // catch below and shows the raw message.
        if (Pos("CTB_ONLINE", E.Message) != 0) {
            MostraInconsistenciasContabeis();
            return;  // the inconsistencies window said it all; F_Erro stays hidden
        }
        texto = TraduzMensagem(E.Message);
    } catch (...) {
        texto = E.Message;  // without the database's text the user still learns what happened
    }
    MostraJanela(texto);
}

std::string TF_Erro::TraduzMensagem(const std::string& mensagem) {
    std::unique_ptr<TQuery> q(new TQuery(this));
    q->DatabaseName = "Data_Base";
    q->SQL.Add("select veska.pkg_erro.mensagem_erro(:1) mensagem from dual");
    // The message goes in as a bind value named "1", so quotes inside it cannot break the
    // statement.
    q->ParamByName("1")->SetAsString(mensagem);
    q->Open();
    return q->FieldByName("mensagem")->AsString();
}

void TF_Erro::MostraInconsistenciasContabeis() {
    // Runs outside the try: if this block fails, no window is opened, the clearing is skipped and
    // the exception goes straight to Translate.
    executa_bloco("BEGIN  VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    std::exception_ptr falha;
    try {
        Application()->CreateForm(F_ProcessarContabilizacaoInconsistencia);
        TQuery* q = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        // FormCreate of that window opens the query too; closing and reopening it runs the select
        // again before the test for rows.
        q->Close();
        q->Open();
        if (!q->IsEmpty()) F_ProcessarContabilizacaoInconsistencia->ShowModal();
    } catch (...) {
        // Held back so that the form is freed and the rows are cleared before the failure goes on
        // to Translate. Should the clearing itself throw, that exception replaces this one.
        falha = std::current_exception();
    }
    // The rows are cleared even when showing them failed.
    FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
    executa_bloco(
        "BEGIN  VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
        "  DELETE VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    if (falha) std::rethrow_exception(falha);
}

// Blocks until the window is closed. If the window fails, the platform dialog gets the raw message
// instead of texto, and a failure there is swallowed so that the handler does not raise an error
// of its own.
void TF_Erro::MostraJanela(const std::string& texto) {
    try {
        Memo1->SetText(texto);
        ShowModal();
    } catch (...) {
        try {
            // The window itself could not show it: the platform's own dialog is the last resort.
            if (TApplication* app = Application()) app->ShowException(Exception(sMensagemTecnica));
        } catch (...) {
        }
    }
}

// Setting a modal result is what makes ShowModal return.
void TF_Erro::SpeedButton1Click(TObject*) { SetModalResult(mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(TObject*) {
    TStringList lista;
    lista.Add("****** Mensagem Exibida ******");
    // Takes the text as shown, so when the translation failed both sections carry the same
    // message.
    lista.Add(Memo1->Text());
    lista.Add("");
    lista.Add("****** Mensagem Técnica ******");
    lista.Add(sMensagemTecnica);
    Clipboard()->SetAsText(lista.Text());
}
