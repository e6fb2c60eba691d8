// TF_Titulo_Pagar_Detalhe: the tab "Anexos". The title's files are added, described again and
// deleted through their editor; a click on a file's name opens a copy of it with the desktop's
// opener. The button " &Anexos" of the tab "Nota Entrada" shows the chosen invoice's files.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/attachments/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/attachments/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/temporary_query.h"
#include "payables/attachments/attachment_file.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/U_VESKA.h"

namespace {

// Reads the whole file into memory in binary mode, so no byte is translated on the way. A file
// that cannot be opened raises EInOutError, while an empty file simply gives an empty string.
std::string le_arquivo(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    if (!in) throw EInOutError("Cannot read the file \"" + caminho + "\" to attach");
    // The extra parentheses around the first iterator are needed: without them the line would be
    // parsed as the declaration of a function named bytes.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw EInOutError("Cannot read the file \"" + caminho + "\" to attach");
    return bytes;
}

}  // namespace

// Builds the tab in order of dependence: update object, query, data source, grid, buttons, menu
// and lastly the editor, each bound to what was made before it. tabAnexos, cxGridAnexos, TabSheet6
// and Q_NotaEntrada must already exist when this is called. The components made here have the form
// as their owner, which frees them.
void TF_Titulo_Pagar_Detalhe::cria_aba_anexos() {
    UPD_TituloPagarAnexos = new TUpdateSQL(this);
    UPD_TituloPagarAnexos->Name = "UPD_TituloPagarAnexos";
    // ARQUIVO is left out here, so a new row is stored without its bytes;
    // Q_TituloPagarAnexosAfterPost then fills them in with an UPDATE by key.
    UPD_TituloPagarAnexos->InsertSQL.SetText(
        "INSERT INTO VESKA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO)\r\n"
        "VALUES (:ID_TITULO_PAGAR_ANEXOS, :SEQUENCIAL_TITULO_PAGAR, :DESCRICAO, :NOME_ARQUIVO)");
    // The OLD_ parameter carries the key as it was before the edit, so the row is still found if
    // the key field itself was changed.
    UPD_TituloPagarAnexos->ModifySQL.SetText(
        "UPDATE VESKA_FIN.TITULO_PAGAR_ANEXOS SET ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS,\r\n"
        "       SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DESCRICAO = :DESCRICAO, NOME_ARQUIVO = :NOME_ARQUIVO\r\n"
        " WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
    UPD_TituloPagarAnexos->DeleteSQL.SetText(
        "DELETE FROM VESKA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :OLD_ID_TITULO_PAGAR_ANEXOS");
    Q_TituloPagarAnexos = new TQuery(this);
    Q_TituloPagarAnexos->Name = "Q_TituloPagarAnexos";
    Q_TituloPagarAnexos->DatabaseName = "Data_Base";
    // The bytes are never read into the list: only the upload writes them and the opening reads them.
    Q_TituloPagarAnexos->SQL.SetText(
        "SELECT ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, NOME_ARQUIVO\r\n"
        "  FROM VESKA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
        " ORDER BY ID_TITULO_PAGAR_ANEXOS");
    Q_TituloPagarAnexos->ParamByName("SEQUENCIAL_TITULO_PAGAR")->DataType = ftFloat;
    // With cached updates a Post changes only the local cache. The three statements above reach
    // the database when the updates are applied.
    Q_TituloPagarAnexos->CachedUpdates = true;
    Q_TituloPagarAnexos->UpdateObject = UPD_TituloPagarAnexos;
    UPD_TituloPagarAnexos->DataSet = Q_TituloPagarAnexos;
    Q_TituloPagarAnexos->AfterOpen = [this](TDataSet* d) { Q_TituloPagarAnexosAfterOpen(d); };
    Q_TituloPagarAnexos->AfterInsert = [this](TDataSet* d) { Q_TituloPagarAnexosAfterInsert(d); };
    Q_TituloPagarAnexos->BeforePost = [this](TDataSet* d) { Q_TituloPagarAnexosBeforePost(d); };
    DS_TituloPagarAnexos = new TDataSource(this);
    DS_TituloPagarAnexos->SetDataSet(Q_TituloPagarAnexos);

    cxGridAnexosDBTV = new TcxGridDBTableView(this);
    cxGridAnexosDBTV->Name = "cxGridAnexosDBTV";
    cxGridAnexosDBTV->DataController.DataSource = DS_TituloPagarAnexos;
    // Deleting inside the grid is turned off so that a row goes away only through
    // B_ExcluiAnexosClick, which also rereads the list.
    cxGridAnexosDBTV->OptionsData.Deleting = false;
    cxGridAnexosDBTV->OptionsView.GroupByBox = false;
    cxGridAnexos->ActiveView = cxGridAnexosDBTV;
    for (const auto& c : {std::pair{"DESCRICAO", "Descrição"}, std::pair{"NOME_ARQUIVO", "Arquivo"}}) {
        TcxGridDBColumn* col = cxGridAnexosDBTV->CreateColumn();
        col->DataBinding.FieldName = c.first;
        col->Caption = c.second;
        col->Properties.ReadOnly = true;
    }
    // The file's name is a link: a click opens the file.
    TcxGridDBColumn* arquivo = cxGridAnexosDBTV->GetColumnByFieldName("NOME_ARQUIVO");
    arquivo->Properties.Kind = ckHyperLink;
    arquivo->Properties.OnStartClick = [this](TObject* s) { cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(s); };
    cxGridAnexosDBTV->OnDblClick = [this](TObject* s) { cxGridAnexosDBTVDblClick(s); };

    auto botao = [this](const char* name, const char* caption, const char* hint) {
        auto* b = new TSpeedButton(this);
        b->Name = name;
        b->SetParent(tabAnexos);
        b->Caption = caption;
        b->Hint = hint;
        b->ShowHint = true;
        return b;
    };
    B_AdicionaAnexos = botao("B_AdicionaAnexos", "&Adiciona", "Adiciona Anexo");
    B_ModificaAnexos = botao("B_ModificaAnexos", "&Modifica", "Modifica Anexo");
    B_ExcluiAnexos = botao("B_ExcluiAnexos", "E&xclui   ", "Exclui Anexo");
    B_AdicionaAnexos->OnClick = [this](TObject* s) { B_AdicionaAnexosClick(s); };
    B_ModificaAnexos->OnClick = [this](TObject* s) { B_ModificaAnexosClick(s); };
    B_ExcluiAnexos->OnClick = [this](TObject* s) { B_ExcluiAnexosClick(s); };
    PopupMenu7 = new TPopupMenu(this);
    PopupMenu7->Name = "PopupMenu7";
    // The menu items run the very methods of the buttons. A shortcut such as Ctrl+Del therefore
    // arrives even when the matching button is disabled, which is why those methods test Enabled()
    // themselves.
    auto item = [this](const char* caption, TShortCut atalho, void (TF_Titulo_Pagar_Detalhe::*acao)(TObject*)) {
        auto* m = new TMenuItem(this);
        m->Caption = caption;
        m->ShortCut = atalho;
        m->OnClick = [this, acao](TObject* s) { (this->*acao)(s); };
        PopupMenu7->Items().Add(m);
    };
    item("&Adiciona", ShortCut(VK_INSERT, 0), &TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick);
    item("&Modifica", ShortCut(VK_RETURN, ssAlt), &TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick);
    item("&Exclui", ShortCut(VK_DELETE, ssCtrl), &TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick);
    cxGridAnexos->PopupMenu = PopupMenu7;
    tabAnexos->OnShow = [this](TObject* s) { tabAnexosShow(s); };

    B_AnexosNotaEntrada = new TSpeedButton(this);
    B_AnexosNotaEntrada->Name = "B_AnexosNotaEntrada";
    B_AnexosNotaEntrada->SetParent(TabSheet6);
    B_AnexosNotaEntrada->Caption = " &Anexos";
    B_AnexosNotaEntrada->SetEnabled(false);
    B_AnexosNotaEntrada->OnClick = [this](TObject* s) { B_AnexosNotaEntradaClick(s); };
    // Enabled while the invoice list has rows: after each scroll here, after its opening with
    // the list's formats (Q_NotaEntradaAfterOpen).
    Q_NotaEntrada->AfterScroll = [this](TDataSet* d) { B_AnexosNotaEntrada->SetEnabled(d->Active() && !d->IsEmpty()); };

    // The editor lives as long as this form: its controls are bound to this form's list.
    auto* editor = ui::create<TF_Titulo_Pagar_Detalhe_Anexos>(
        this, DS_TituloPagarAnexos, [this](TDataSet* linha) { Q_TituloPagarAnexosAfterPost(linha); });
    editor->BindGlobal(F_Titulo_Pagar_Detalhe_Anexos);
    // The handlers of this tab reach the editor through this global pointer, so it has to be set
    // before the first of them runs.
    F_Titulo_Pagar_Detalhe_Anexos = editor;
}

// Loads the attachments of the current title. The query is closed first because a new parameter
// value takes effect only on the next opening; that opening then sets the buttons through
// Q_TituloPagarAnexosAfterOpen.
void TF_Titulo_Pagar_Detalhe::AbreAnexos() {
    Q_TituloPagarAnexos->Close();
    Q_TituloPagarAnexos->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(tabela()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_TituloPagarAnexos->Open();
}

// Changing and deleting need a row to act on: with an empty list both buttons are disabled, with
// one row or more both are enabled.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterOpen(TDataSet* DataSet) {
    const bool linhas = !DataSet->IsEmpty();
    B_ModificaAnexos->SetEnabled(linhas);
    B_ExcluiAnexos->SetEnabled(linhas);
}

void TF_Titulo_Pagar_Detalhe::tabAnexosShow(TObject*) {
    // Without the update permission nothing can be attached: the button says so.
    B_AdicionaAnexos->SetEnabled(!NO_Update);
    // Called directly to set the other two buttons from the rows already loaded, without running
    // the query again.
    Q_TituloPagarAnexosAfterOpen(Q_TituloPagarAnexos);
}

// Saves a new title first when that is permitted, lets the editor insert the attachment, then puts
// the title into edit and rereads the list.
void TF_Titulo_Pagar_Detalhe::B_AdicionaAnexosClick(TObject*) {
    TQuery& t = *tabela();
    if (!B_AdicionaAnexos->Enabled() || NO_Update) return;
    // An attachment is a row of its own: a title opened only to be looked at takes one too, and
    // is itself never saved nor put into edit for it.
    const bool altera = grava_permitido();
    // The attachment row carries the title's SEQUENCIAL_TITULO_PAGAR, so a title still being
    // inserted is saved before it gets one. Edit() afterwards lets the user go on changing the
    // title as before.
    if (altera && t.State() == dsInsert) {
        Grava();
        t.Edit();
    }
    F_Titulo_Pagar_Detalhe_Anexos->NovoRegistro(Q_TituloPagarAnexos);
    if (altera && !editando()) t.Edit();
    AbreAnexos();
}

// Gives the new row its own key and the link to the title as soon as it is inserted. The key must
// be known this early because Q_TituloPagarAnexosAfterPost uses it to find the row that receives
// the bytes.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("ID_TITULO_PAGAR_ANEXOS")->SetAsFloat(GetProximaSequencia("VESKA_FIN.SQ_TITULO_PAGAR_ANEXOS"));
    DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(tabela()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
}

// Refuses a row without a file or without a description. Abort() raises a silent exception that
// cancels the Post, so the message has to come before it. The file is tested first: when both are
// missing, only the message about the file appears.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosBeforePost(TDataSet* DataSet) {
    if (DataSet->FieldByName("NOME_ARQUIVO")->AsString().empty()) {
        MessageDlg("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.", mtError, {mbOK});
        Abort();
    }
    if (DataSet->FieldByName("DESCRICAO")->AsString().empty()) {
        MessageDlg("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.", mtError,
                   {mbOK});
        Abort();
    }
}

// Uploads the bytes of the chosen file. The editor receives this method as a callback instead of
// the query having it as its AfterPost event: a Post there reaches only the cache, while the
// UPDATE below changes nothing unless the row is already stored.
void TF_Titulo_Pagar_Detalhe::Q_TituloPagarAnexosAfterPost(TDataSet* DataSet) {
    const std::string& arquivo = F_Titulo_Pagar_Detalhe_Anexos->ArquivoAnexado();
    // An empty path means there is no file to upload, for example when only the description was
    // changed; the bytes already stored stay as they are.
    if (arquivo.empty()) return;
    auto q = payables::temporaria(this,
                                  "UPDATE VESKA_FIN.TITULO_PAGAR_ANEXOS\r\n"
                                  "   SET ARQUIVO = :ARQUIVO\r\n"
                                  "WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS");
    TParam* bytes = q->ParamByName("ARQUIVO");
    bytes->DataType = ftBlob;
    // If the file cannot be read, the exception leaves the method here, before ExecSQL, and the
    // stored bytes are untouched.
    bytes->SetValue(Variant(le_arquivo(arquivo)));
    TParam* chave = q->ParamByName("ID_TITULO_PAGAR_ANEXOS");
    chave->DataType = ftFloat;
    chave->SetValue(DataSet->FieldByName("ID_TITULO_PAGAR_ANEXOS")->Value());
    q->ExecSQL();
}

// The list holds the name but not the contents, so the file is fetched by the key of the current
// row. An empty list has no such row and the click does nothing.
void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(TObject*) {
    if (!Q_TituloPagarAnexos->Active() || Q_TituloPagarAnexos->IsEmpty()) return;
    payables::abre_anexo(this,
                         "SELECT NOME_ARQUIVO, ARQUIVO FROM VESKA_FIN.TITULO_PAGAR_ANEXOS"
                         " WHERE ID_TITULO_PAGAR_ANEXOS = :ID_TITULO_PAGAR_ANEXOS",
                         "ID_TITULO_PAGAR_ANEXOS", Q_TituloPagarAnexos->FieldByName("ID_TITULO_PAGAR_ANEXOS")->Value());
}

// Reached from the button, the menu and a double click on the grid, hence the test of Enabled(),
// which is false while the list is empty.
void TF_Titulo_Pagar_Detalhe::B_ModificaAnexosClick(TObject*) {
    if (!B_ModificaAnexos->Enabled()) return;
    TQuery& t = *tabela();
    // As when adding, a title still being inserted is saved and put back into edit before the
    // editor opens.
    if (t.State() == dsInsert && AtivaOuDesativa && !NO_Update) {
        Grava();
        t.Edit();
    }
    F_Titulo_Pagar_Detalhe_Anexos->AlteraRegistro(Q_TituloPagarAnexos);
}

void TF_Titulo_Pagar_Detalhe::cxGridAnexosDBTVDblClick(TObject* Sender) { B_ModificaAnexosClick(Sender); }

void TF_Titulo_Pagar_Detalhe::B_ExcluiAnexosClick(TObject*) {
    if (!B_ExcluiAnexos->Enabled()) return;
    F_Titulo_Pagar_Detalhe_Anexos->ExcluiRegistro(Q_TituloPagarAnexos, true, 0);
    // Rereading the list also updates the buttons: after the last attachment is deleted, changing
    // and deleting are disabled.
    AbreAnexos();
}

// Loads the files of the chosen invoice before showing anything, so an invoice without files gives
// only a warning and no empty window.
void TF_Titulo_Pagar_Detalhe::B_AnexosNotaEntradaClick(TObject*) {
    if (!B_AnexosNotaEntrada->Enabled() || !Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty()) return;
    // The viewer is created without an owner, so this pointer alone frees it, also when the query
    // raises an exception.
    std::unique_ptr<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada> viewer(
        ui::create<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(nullptr));
    TQuery* q = viewer->Q_NotaEntradaAnexos;
    q->Close();
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetValue(Q_NotaEntrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q->Open();
    if (!q->IsEmpty())
        viewer->ShowModal();
    else
        MessageDlg("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.", mtWarning, {mbOK});
}
