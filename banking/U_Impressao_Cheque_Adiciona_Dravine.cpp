/*
 * Lists cheque movements of the account chosen on the main screen and puts the current one into
 * that screen's queue in WORK_CHEQUE. Two queries share the grid: one for movements whose document
 * is still '-', one for numbered movements in a date range. The main form is reached through its
 * global pointer, which supplies the account and the opening's key, so it must exist while this
 * dialog is in use. After each addition the main queue and the open lists are queried again.
 */
#include "banking/U_Impressao_Cheque_Adiciona_Dravine.h"

#include <memory>

#include "banking/U_Impressao_Cheque_Dravine.h"
#include "banking/cheque_text.h"
#include "forms/window_parts.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace {

// The NOT EXISTS leaves out cheques already queued by this opening. A row with IMPRIME 0 does not
// count as queued, so its movement is listed and can be added again.
constexpr const char* kLista =
    "SELECT M.DOCUMENTO, M.NOMINAL, M.VALOR, M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
    "  FROM VESKA_FIN.MOVIMENTO_BANCARIO M\n"
    " WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA\n"
    "   AND M.CODIGO_ESPECIE_MOVIMENTO = 'CHE'\n"
    "   AND NOT EXISTS (SELECT 1 FROM WORK_CHEQUE W\n"
    "                    WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
    "                      AND W.IMPRIME = 1 AND W.SESSAO = :SESSAO)\n";

// The condition goes between the shared WHERE and the ORDER BY, so it must start with AND and end
// with a line break or space. The owner frees the query.
TQuery* lista(TComponent* owner, const char* name, const std::string& condicao) {
    auto* q = new TQuery(owner);
    q->Name = name;
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(std::string(kLista) + condicao + " ORDER BY M.DOCUMENTO");
    q->AfterOpen = [](TDataSet* d) { d->FieldByName("VALOR")->DisplayFormat = banking::kChequeMoneyFormat; };
    return q;
}

// A statement on the queue of this opening: :1 is the movement, :2 the opening.
TQuery* na_fila(const std::string& sql, const Variant& chave) {
    auto* q = new TQuery(nullptr);
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    q->ParamByName("1")->SetValue(chave);
    q->ParamByName("2")->SetValue(Variant(F_Impressao_Cheque_Dravine->Sessao));
    return q;
}

// Null means that no row was found or that the value itself is null; a statement that must tell
// these apart has to rule out the second, as the NVL in B_SairClick does.
Variant valor_de(const std::string& sql, const Variant& chave) {
    std::unique_ptr<TQuery> q(na_fila(sql, chave));
    q->Open();
    return q->IsEmpty() ? Variant::Null() : q->Fields[0]->AsVariant();
}

void executa(const std::string& sql, const Variant& chave) {
    std::unique_ptr<TQuery> q(na_fila(sql, chave));
    q->ExecSQL();
}

}  // namespace

TF_Impressao_Cheque_Adiciona_Dravine::TF_Impressao_Cheque_Adiciona_Dravine(TComponent* AOwner)
    : TF_Single_Form(AOwner) {
    Name = "F_Impressao_Cheque_Adiciona_Dravine";
    Caption = "Adicionar Cheques";
    B_Sair->Caption = "&OK";
    b_cancela = forms::toolbar_button(*this, *ToolBar1, "b_cancela", "&Cancela", "");
    b_cancela->OnClick = [this](TObject* s) { b_cancelaClick(s); };

    AdrockRadioGroup1 = new TRadioGroup(this);
    AdrockRadioGroup1->Name = "AdrockRadioGroup1";
    AdrockRadioGroup1->SetParent(this);
    AdrockRadioGroup1->Items.Add("Não Impressos");
    AdrockRadioGroup1->Items.Add("Impressos");
    AdrockRadioGroup1->OnClick = [this](TObject* s) { AdrockRadioGroup1Click(s); };
    AdrockDateTimeEdit1 = new TDateEdit(this);
    AdrockDateTimeEdit1->Name = "AdrockDateTimeEdit1";
    AdrockDateTimeEdit1->SetParent(this);
    AdrockDateTimeEdit2 = new TDateEdit(this);
    AdrockDateTimeEdit2->Name = "AdrockDateTimeEdit2";
    AdrockDateTimeEdit2->SetParent(this);
    b_executa = new TButton(this);
    b_executa->Name = "b_executa";
    b_executa->Caption = "Executa a consulta";
    b_executa->SetParent(this);
    b_executa->OnClick = [this](TObject* s) { b_executaClick(s); };

    Q_Nao_Impresso = lista(this, "Q_Nao_Impresso", "   AND M.DOCUMENTO = '-'\n");
    Q_Impresso = lista(this, "Q_Impresso",
                       "   AND M.DOCUMENTO <> '-'\n"
                       "   AND TRUNC(M.DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n");
    DS_Lista = new TDataSource(this);
    DS_Lista->Name = "DS_Lista";
    DS_Lista->SetDataSet(Q_Nao_Impresso);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->Name = "DBGrid1";
    DBGrid1->SetParent(this);
    DBGrid1->DataSource = DS_Lista;
    DBGrid1->ReadOnly = true;
    for (auto [caption, field] : {std::pair{"Nº", "DOCUMENTO"}, {"Nominal", "NOMINAL"}, {"Valor", "VALOR"}}) {
        TColumn* column = DBGrid1->Columns.Add();
        column->Title.Caption = caption;
        column->FieldName = field;
    }
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
    // Esc closes; only "&OK" adds.
    Sair1->OnClick = [this](TObject*) { Close(); };
}

void TF_Impressao_Cheque_Adiciona_Dravine::FormCreate(TObject* Sender) {
    TF_Single_Form::FormCreate(Sender);
    AdrockRadioGroup1->SetItemIndex(0);
    AdrockDateTimeEdit1->SetEnabled(false);
    AdrockDateTimeEdit2->SetEnabled(false);
}

// Dates matter only for printed cheques. Going back to the other choice sets them to 0, the value
// b_executaClick takes as blank, so an old period is not reused.
void TF_Impressao_Cheque_Adiciona_Dravine::AdrockRadioGroup1Click(TObject*) {
    const bool impressos = AdrockRadioGroup1->ItemIndex() == 1;
    if (!impressos) {
        AdrockDateTimeEdit1->SetDate(0);
        AdrockDateTimeEdit2->SetDate(0);
    }
    AdrockDateTimeEdit1->SetEnabled(impressos);
    AdrockDateTimeEdit2->SetEnabled(impressos);
}

// The parameters are bound anew at each opening because the main screen's account may differ. Only
// Q_Impresso has the two date parameters in its text.
void TF_Impressao_Cheque_Adiciona_Dravine::Reabre(TQuery* q) {
    q->Close();
    q->ParamByName("CONTA")->SetValue(Variant(F_Impressao_Cheque_Dravine->seq_conta));
    q->ParamByName("SESSAO")->SetValue(Variant(F_Impressao_Cheque_Dravine->Sessao));
    if (q == Q_Impresso) {
        q->ParamByName("DATA_INICIAL")->SetAsDateTime(AdrockDateTimeEdit1->Date());
        q->ParamByName("DATA_FINAL")->SetAsDateTime(AdrockDateTimeEdit2->Date());
    }
    q->Open();
}

void TF_Impressao_Cheque_Adiciona_Dravine::b_executaClick(TObject*) {
    DBGrid1->SetFocus();
    if (AdrockRadioGroup1->ItemIndex() != 1) {
        Reabre(Q_Nao_Impresso);
        DS_Lista->SetDataSet(Q_Nao_Impresso);
        return;
    }
    // Abort ends the click by exception, so after a refusal neither the query nor the grid's
    // source changes.
    auto recusa = [this](const char* mensagem) {
        MessageDlg(mensagem, mtError, {mbOK});
        AdrockDateTimeEdit1->SetFocus();
        Abort();
    };
    if (AdrockDateTimeEdit1->Date() == 0 || AdrockDateTimeEdit2->Date() == 0)
        recusa("Período inicial e/ou final não pode ficar em branco !");
    // Equal dates pass and give one whole day, since the query compares TRUNC(M.DATA).
    if (AdrockDateTimeEdit2->Date() < AdrockDateTimeEdit1->Date())
        recusa("Período inicial não pode ser maior que o final !");
    Reabre(Q_Impresso);
    DS_Lista->SetDataSet(Q_Impresso);
}

// Adds the current row and leaves the window open for more. The queue row has three cases: absent,
// so it is inserted; present with IMPRIME 0, so it is switched back on; present with 1, so it is
// refused.
void TF_Impressao_Cheque_Adiciona_Dravine::B_SairClick(TObject*) {
    TDataSet* atual = DS_Lista->DataSet();
    if (atual == nullptr || !atual->Active() || atual->IsEmpty()) return;
    const Variant chave = atual->FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->AsVariant();
    // NVL turns an empty flag into 0, so a null result here can only mean that the queue has no
    // row for this movement.
    const Variant imprime =
        valor_de("SELECT NVL(IMPRIME, 0) FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :1 AND SESSAO = :2",
                 chave);
    if (!imprime.IsNull() && imprime.AsInteger() == 1) {
        MessageDlg("Este registro já existe !", mtError, {mbOK});
        DBGrid1->SetFocus();
        Abort();
    }
    if (!imprime.IsNull()) {
        executa("UPDATE WORK_CHEQUE SET IMPRIME = 1 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :1 AND SESSAO = :2", chave);
    } else {
        // The row is copied from the movement itself, so a cheque that was printed before enters
        // the queue with its existing number. Parameters are bound by name, so :2 may stand before
        // :1.
        executa("INSERT INTO WORK_CHEQUE (DOCUMENTO, NOMINAL, VALOR, IMPRIME, RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO,\n"
                "                         SEQUENCIAL_CONTA_CORRENTE, DATA, SESSAO)\n"
                "SELECT DOCUMENTO, NOMINAL, VALOR, 1, IMPRIME_RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO,\n"
                "       SEQUENCIAL_CONTA_CORRENTE, DATA, :2\n"
                "  FROM VESKA_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :1",
                chave);
    }
    F_Impressao_Cheque_Dravine->TB_Work_Cheque->Close();
    F_Impressao_Cheque_Dravine->TB_Work_Cheque->Open();
    // Opening the lists again makes the cheque just added drop out of them. A list that was not
    // opened yet stays closed.
    for (TQuery* q : {Q_Nao_Impresso, Q_Impresso})
        if (q->Active()) Reabre(q);
}

void TF_Impressao_Cheque_Adiciona_Dravine::b_cancelaClick(TObject*) { Close(); }

// A double click does not pass through the button, so the button's enabled state is checked here.
void TF_Impressao_Cheque_Adiciona_Dravine::DBGrid1DblClick(TObject* Sender) {
    if (B_Sair->Enabled()) B_SairClick(Sender);
}
