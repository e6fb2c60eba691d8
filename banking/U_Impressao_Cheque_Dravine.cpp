/*
 * Runs the cheque printing screen: the person picks bank, branch and account, the queue of
 * unnumbered cheques is shown, and a run prints them, numbers them and offers backs, copies and a
 * list. Each opening works on its own rows of WORK_CHEQUE, marked by Sessao, where IMPRIME 1 means
 * queued and 0 means already dealt with. The field exit handlers turn typed codes into seq_agencia
 * and seq_conta, on which the queries depend. A print run takes a snapshot of the queue, checks
 * it, draws it, and then writes the numbers and closes the print job inside one database unit.
 */
#include "banking/U_Impressao_Cheque_Dravine.h"

#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>

#include "banking/U_Impressao_Cheque_Adiciona_Dravine.h"
#include "banking/U_Impressao_Cheque_Modifica_Dravine.h"
#include "banking/U_Rel_Cheque_Emitido.h"
#include "banking/U_Relatorio_Recibo.h"
#include "banking/cheque_text.h"
#include "banking/screen_parts.h"
#include "forms/C_PesquisaGlobal.h"
#include "frame/Library.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/db/one_unit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

// Bound in the constructor. The dialog that adds cheques reads Sessao and seq_conta and reopens
// the queue through this pointer.
TF_Impressao_Cheque_Dravine* F_Impressao_Cheque_Dravine = nullptr;

namespace {

// A statement of its own on "Data_Base", its values bound in order as :1, :2, ...
void executa(const std::string& sql, const std::vector<Variant>& valores = {}) {
    TQuery q(nullptr);
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.ParamByName(std::to_string(i + 1))->SetValue(valores[i]);
    q.ExecSQL();
}

// The same, telling how many rows it changed.
long altera(const std::string& sql, const std::vector<Variant>& valores) {
    // The count lets NumeraExecucao see whether its conditional update really found the movement
    // still unnumbered.
    TQuery q(nullptr);
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.ParamByName(std::to_string(i + 1))->SetValue(valores[i]);
    q.ExecSQL();
    return q.RowsAffected();
}

// A run that another session's run took cheques from: refused whole, said after the unit.
class EChequesTomados : public Exception {
public:
    using Exception::Exception;
};

// Gives the first column of the first row. No row and a null value both come back as Null, so a
// caller that cares about the difference must settle it in the SQL.
Variant consulta(const std::string& sql, const std::vector<Variant>& valores) {
    TQuery q(nullptr);
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(sql);
    for (size_t i = 0; i < valores.size(); ++i) q.ParamByName(std::to_string(i + 1))->SetValue(valores[i]);
    q.Open();
    return q.IsEmpty() ? Variant::Null() : q.Fields[0]->AsVariant();
}

TQuery* query(TComponent* owner, const char* name, const std::string& sql) {
    auto* q = new TQuery(owner);
    q->Name = name;
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    return q;
}

// The caption is set only for control types that have one, so the same helper also builds edits.
// The form owns the control and frees it.
template <class T>
T* control(TForm* form, const char* name, const std::string& caption = {}) {
    auto* c = new T(form);
    c->Name = name;
    if constexpr (requires { c->Caption; }) c->Caption = caption;
    c->SetParent(form);
    return c;
}

// The caption that names a field for the person, placed just before it.
TLabel* rotulo(TComponent* owner, TWinControl* parent, const char* name, const char* caption) {
    auto* l = new TLabel(owner);
    l->Name = name;
    l->Caption = caption;
    l->SetParent(parent);
    return l;
}

// Blank text, text that does not start with a number and a number too large for int all give 0,
// which callers treat as not filled in. Leading digits are enough: "12a" gives 12.
int numero(const TEdit* edit) {
    const std::string text = Trim(edit->Text());
    try {
        return text.empty() ? 0 : std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// An error box, the focus back on the field, and the handler ends.
[[noreturn]] void recusa(const std::string& mensagem, TWinControl* campo) {
    // Abort leaves by exception, so callers may rely on the code after a refusal not being run.
    // The field is optional and gets the focus only if it can take it at that moment.
    MessageDlg(mensagem, mtError, {mbOK});
    if (campo && campo->CanFocus()) campo->SetFocus();
    Abort();
}

// SESSAO separates the openings that share the table, so statements on the rows must name it. The
// column list has to agree with the two INSERT ... SELECT statements that fill it, here and in the
// dialog that adds cheques.
constexpr const char* kWorkTable =
    "CREATE TABLE WORK_CHEQUE (\n"
    "  DOCUMENTO VARCHAR2(10) NOT NULL,\n"
    "  NOMINAL VARCHAR2(40),\n"
    "  VALOR NUMBER(12,2) NOT NULL,\n"
    "  IMPRIME NUMBER(1),\n"
    "  RECIBO NUMBER(1),\n"
    "  SEQUENCIAL_MOVIMENTO_BANCARIO NUMBER NOT NULL,\n"
    "  SEQUENCIAL_CONTA_CORRENTE NUMBER NOT NULL,\n"
    "  DATA DATE,\n"
    "  SESSAO VARCHAR2(40) NOT NULL)";

// A key no other opening has, in this process or another one on the same database.
std::string nova_sessao() {
    // The process id separates processes, the counter separates openings within one process, and
    // the clock remainder tells apart equal ids, as in "4711.2.83920155". Even with ten digits in
    // each part the text stays below the 40 characters of the SESSAO column.
    static int aberturas = 0;
    return std::to_string(::getpid()) + "." + std::to_string(++aberturas) + "." +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count() % 1000000007);
}

}  // namespace

// Sessao is made in the initialiser list because the queries built in the body bind it at once.
// The constructor only builds controls and statements; opening data and preparing the work table
// are left to FormCreate.
TF_Impressao_Cheque_Dravine::TF_Impressao_Cheque_Dravine(TComponent* AOwner)
    : TF_Single_Form(AOwner), Sessao(nova_sessao()) {
    Name = "F_Impressao_Cheque_Dravine";
    Caption = "Impressão dos Cheques";
    BindGlobal(F_Impressao_Cheque_Dravine);

    TLabel* banco = rotulo(this, this, "Label1", "Banco");
    AdrockSpinEdit1 = control<TEdit>(this, "AdrockSpinEdit1");
    banco->FocusControl = AdrockSpinEdit1;
    AdrockSpinEdit1->SetText("0");
    // Each search stands right after the code it fills, before the name found.
    b_conta = control<TSpeedButton>(this, "b_conta");
    Edit2 = control<TEdit>(this, "Edit2");
    TLabel* agencia = rotulo(this, this, "Label2", "Agência");
    Edit1 = control<TEdit>(this, "Edit1");
    agencia->FocusControl = Edit1;
    SpeedButton3 = control<TSpeedButton>(this, "SpeedButton3");
    Edit3 = control<TEdit>(this, "Edit3");
    TLabel* conta = rotulo(this, this, "Label3", "Conta");
    AdrockSpinEdit2 = control<TEdit>(this, "AdrockSpinEdit2");
    conta->FocusControl = AdrockSpinEdit2;
    AdrockSpinEdit2->SetText("0");
    SpeedButton4 = control<TSpeedButton>(this, "SpeedButton4");
    Edit4 = control<TEdit>(this, "Edit4");
    for (TEdit* numero : {AdrockSpinEdit1, AdrockSpinEdit2})
        numero->OnKeyPress = [](TObject*, char& Key) { banking::digit_key(Key); };
    // These boxes show the names found for the typed codes, so they cannot be edited and the Tab
    // key passes over them.
    for (TEdit* nome : {Edit2, Edit3, Edit4}) {
        nome->ReadOnly = true;
        nome->TabStop = false;
    }
    GroupBox1 = control<TGroupBox>(this, "GroupBox1", "Numeração de Cheques");
    TLabel* inicial = rotulo(this, GroupBox1, "Label4", "Inicial");
    AdrockSpinEdit3 = new TEdit(this);
    inicial->FocusControl = AdrockSpinEdit3;
    AdrockSpinEdit3->Name = "AdrockSpinEdit3";
    AdrockSpinEdit3->SetParent(GroupBox1);
    // 0 stands for no first number chosen yet: only then does leaving the account field propose
    // one, and B_PrintClick refuses to run with it.
    AdrockSpinEdit3->SetText("0");
    TLabel* ultimo = rotulo(this, GroupBox1, "Label5", "Final");
    AdrockSpinEdit4 = new TEdit(this);
    ultimo->FocusControl = AdrockSpinEdit4;
    AdrockSpinEdit4->Name = "AdrockSpinEdit4";
    AdrockSpinEdit4->SetParent(GroupBox1);
    AdrockSpinEdit4->SetText("999999");
    for (TEdit* numero : {AdrockSpinEdit3, AdrockSpinEdit4})
        numero->OnKeyPress = [](TObject*, char& Key) { banking::digit_key(Key); };
    b_executa = control<TButton>(this, "b_executa", "Executa a consulta");
    b_adiciona = control<TSpeedButton>(this, "b_adiciona", "&Adiciona");
    b_modifica = control<TSpeedButton>(this, "b_modifica", "&Modifica");
    b_exclui = control<TSpeedButton>(this, "b_exclui", "&Exclui");
    B_Print = control<TSpeedButton>(this, "B_Print", "&Cheque");
    b_verso = control<TSpeedButton>(this, "b_verso", "&Verso");
    SpeedButton1 = control<TSpeedButton>(this, "SpeedButton1", "Cóp&ia ");
    b_relacao = control<TSpeedButton>(this, "b_relacao", "&Relação");
    SpeedButton2 = control<TSpeedButton>(this, "SpeedButton2", "Reci&bo");
    B_selecionar = control<TSpeedButton>(this, "B_selecionar", "Selecio&nar Todos");

    TB_Banco = query(this, "TB_Banco", "SELECT * FROM VESKA_FIN.BANCO ORDER BY CODIGO_BANCO");
    Q_Pesquisa_Agencia = query(this, "Q_Pesquisa_Agencia",
                               "SELECT * FROM VESKA_FIN.AGENCIA WHERE CODIGO_BANCO = :CODIGO_BANCO");
    Q_Pesquisa_Conta = query(this, "Q_Pesquisa_Conta",
                             "SELECT * FROM VESKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_AGENCIA = :SEQUENCIAL_AGENCIA\n"
                             "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA");

    // The opening's key is bound once here and holds through the later reopenings. The movement
    // number comes last in the order, so cheques with the same document and payee still have a
    // fixed sequence.
    TB_Work_Cheque = query(this, "TB_Work_Cheque",
                           "SELECT * FROM WORK_CHEQUE WHERE SESSAO = :SESSAO\n"
                           " ORDER BY DOCUMENTO, NOMINAL, SEQUENCIAL_MOVIMENTO_BANCARIO");
    TB_Work_Cheque->ParamByName("SESSAO")->SetValue(Variant(Sessao));
    Upd_Work_Cheque = new TUpdateSQL(this);
    Upd_Work_Cheque->Name = "Upd_Work_Cheque";
    // Changes made through the data set reach the database by these statements. The old key values
    // find the row, and only document, payee and flag are written; a changed amount would not be
    // stored.
    Upd_Work_Cheque->ModifySQL.SetText(
        "UPDATE WORK_CHEQUE SET DOCUMENTO = :DOCUMENTO, NOMINAL = :NOMINAL, IMPRIME = :IMPRIME\n"
        " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO AND SESSAO = :OLD_SESSAO");
    Upd_Work_Cheque->DeleteSQL.SetText(
        "DELETE FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        "   AND SESSAO = :OLD_SESSAO");
    Upd_Work_Cheque->DataSet = TB_Work_Cheque;
    TB_Work_Cheque->UpdateObject = Upd_Work_Cheque;
    DS_Work_Cheque = new TDataSource(this);
    DS_Work_Cheque->Name = "DS_Work_Cheque";
    DS_Work_Cheque->SetDataSet(TB_Work_Cheque);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->Name = "DBGrid1";
    DBGrid1->SetParent(this);
    DBGrid1->DataSource = DS_Work_Cheque;
    DBGrid1->ReadOnly = true;
    // Receipts are made for the rows marked in the grid, so more than one can be chosen at a time.
    DBGrid1->MultiSelect = true;  // the rows chosen for receipts
    for (auto [caption, field] : {std::pair{"Documento", "DOCUMENTO"}, {"Nominal", "NOMINAL"}, {"Valor", "VALOR"}}) {
        TColumn* column = DBGrid1->Columns.Add();
        column->Title.Caption = caption;
        column->FieldName = field;
    }
    DBGrid1->OnTitleClick = [](TColumn*) {};

    // SUM over no rows still returns one row with a null value, so an empty queue shows a blank
    // total. The account is bound at each opening, by AbreTotal.
    Q_Total = query(this, "Q_Total",
                    "SELECT SUM(VALOR) VALOR_TOTAL FROM WORK_CHEQUE\n"
                    " WHERE IMPRIME = 1 AND SEQUENCIAL_CONTA_CORRENTE = :CONTA AND SESSAO = :SESSAO");
    Q_Total->ParamByName("SESSAO")->SetValue(Variant(Sessao));
    DS_Total = new TDataSource(this);
    DS_Total->Name = "DS_Total";
    DS_Total->SetDataSet(Q_Total);
    TLabel* total = rotulo(this, this, "Label6", "Valor Total");
    DBEdit1 = new TDBEdit(this);
    total->FocusControl = DBEdit1;
    DBEdit1->Name = "DBEdit1";
    DBEdit1->SetParent(this);
    DBEdit1->DataSource = DS_Total;
    DBEdit1->DataField = "VALOR_TOTAL";
    DBEdit1->ReadOnly = true;
    // The format belongs to the field objects, so it is put on after each opening, once they can
    // be found by name.
    TB_Work_Cheque->AfterOpen = [](TDataSet* d) { d->FieldByName("VALOR")->DisplayFormat = banking::kChequeMoneyFormat; };
    Q_Total->AfterOpen = [](TDataSet* d) { d->FieldByName("VALOR_TOTAL")->DisplayFormat = banking::kChequeMoneyFormat; };

    // The order must match that of TB_Work_Cheque: it decides which cheque gets which number, and
    // the person loads the forms by the order seen in the grid.
    Q_Cheque = query(this, "Q_Cheque",
                     "SELECT DOCUMENTO, NOMINAL, VALOR, SEQUENCIAL_MOVIMENTO_BANCARIO, DATA FROM WORK_CHEQUE\n"
                     " WHERE IMPRIME = 1 AND SEQUENCIAL_CONTA_CORRENTE = :CONTA AND SESSAO = :SESSAO\n"
                     " ORDER BY DOCUMENTO, NOMINAL, SEQUENCIAL_MOVIMENTO_BANCARIO");
    Q_Cheque->ParamByName("SESSAO")->SetValue(Variant(Sessao));

    Extenso1 = new TExtenso(this);
    Extenso1->Name = "Extenso1";
    RDprint1 = new TRDprint(this);
    RDprint1->Name = "RDprint1";

    Q_Impressao_Verso = query(this, "Q_Impressao_Verso", kConsultaVerso);
    Q_Impressao = query(this, "Q_Impressao", kConsultaCopia);

    AdrockSpinEdit1->OnExit = [this](TObject* s) { AdrockSpinEdit1Exit(s); };
    Edit1->OnExit = [this](TObject* s) { Edit1Exit(s); };
    AdrockSpinEdit2->OnExit = [this](TObject* s) { AdrockSpinEdit2Exit(s); };
    b_conta->OnClick = [this](TObject* s) { b_contaClick(s); };
    SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
    b_executa->OnClick = [this](TObject* s) { b_executaClick(s); };
    b_adiciona->OnClick = [this](TObject* s) { b_adicionaClick(s); };
    b_modifica->OnClick = [this](TObject* s) { b_modificaClick(s); };
    b_exclui->OnClick = [this](TObject* s) { b_excluiClick(s); };
    B_Print->OnClick = [this](TObject* s) { B_PrintClick(s); };
    b_verso->OnClick = [this](TObject* s) { b_versoClick(s); };
    b_relacao->OnClick = [this](TObject* s) { b_relacaoClick(s); };
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
    B_selecionar->OnClick = [this](TObject* s) { B_selecionarClick(s); };
    SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
}

// Prepares the opening's own queue: buttons off, work table present in the right shape, rows of
// this key cleared, then the unnumbered cheques copied in. The table must exist before the rows
// are touched, and the queue itself is opened only later, once an account is known.
void TF_Impressao_Cheque_Dravine::FormCreate(TObject* Sender) {
    TF_Single_Form::FormCreate(Sender);
    HabilitaBotoes(false);
    TB_Banco->Open();
    // One work table for every treasurer, each opening's rows its own: made when missing (or
    // made again when it is of the form without openings, which no opening can share).
    bool existe = true, compartilhada = true;
    // WHERE 1 = 0 matches nothing, so the statement tests only whether the table can be queried.
    // COUNT still returns a row, and a failure is taken to mean that the table is missing.
    try {
        consulta("SELECT COUNT(*) FROM WORK_CHEQUE WHERE 1 = 0", {});
    } catch (const Exception&) {
        existe = false;
    }
    if (existe) {
        // The same test on the SESSAO column tells the shared form of the table from the one
        // without openings.
        try {
            consulta("SELECT COUNT(SESSAO) FROM WORK_CHEQUE WHERE 1 = 0", {});
        } catch (const Exception&) {
            compartilhada = false;
        }
    }
    if (existe && !compartilhada) executa("DROP TABLE WORK_CHEQUE");
    if (!existe || !compartilhada) {
        executa(kWorkTable);
        executa("CREATE INDEX AK_WORK_CHEQUE_DOCUMENTO ON WORK_CHEQUE (DOCUMENTO)");
        executa("CREATE INDEX AK_WORK_CHEQUE_SESSAO ON WORK_CHEQUE (SESSAO, SEQUENCIAL_MOVIMENTO_BANCARIO)");
    }
    executa("DELETE FROM WORK_CHEQUE WHERE SESSAO = :1", std::vector<Variant>{Variant(Sessao)});
    // Unnumbered cheques of all accounts are copied, each queued with IMPRIME 1, because no
    // account has been chosen yet. AbreFiltrado narrows them later. Movements entered after this
    // point are not in the queue until they are added or the screen is opened again.
    executa("INSERT INTO WORK_CHEQUE (DOCUMENTO, NOMINAL, VALOR, IMPRIME, RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO,\n"
            "                         SEQUENCIAL_CONTA_CORRENTE, DATA, SESSAO)\n"
            "SELECT DOCUMENTO, NOMINAL, VALOR, 1, IMPRIME_RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO,\n"
            "       SEQUENCIAL_CONTA_CORRENTE, DATA, :1\n"
            "  FROM VESKA_FIN.MOVIMENTO_BANCARIO\n"
            " WHERE CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND DOCUMENTO = '-'\n"
            " ORDER BY DOCUMENTO, NOMINAL, SEQUENCIAL_MOVIMENTO_BANCARIO",
            std::vector<Variant>{Variant(Sessao)});
    TB_Work_Cheque->SetFiltered(false);
    // Created once and kept for the life of the form, since b_modificaClick uses it again for each
    // change; FormDestroy frees it.
    modifica_ = ui::create<TF_Impressao_Cheque_Modifica_Dravine>(this);
}

void TF_Impressao_Cheque_Dravine::FormDestroy(TObject* Sender) {
    TF_Single_Form::FormDestroy(Sender);
    TB_Work_Cheque->Close();
    // Declared before the DELETE so that the dialog is freed even when that statement throws.
    struct Release {
        TF_Impressao_Cheque_Modifica_Dravine*& dialog;
        ~Release() { FreeAndNil(dialog); }
    } release{modifica_};
    // Removes only this opening's rows; other openings keep theirs in the same table.
    executa("DELETE FROM WORK_CHEQUE WHERE SESSAO = :1", std::vector<Variant>{Variant(Sessao)});
}

void TF_Impressao_Cheque_Dravine::HabilitaBotoes(bool habilita) {
    // These buttons need a cheque in the queue. Adding and running the query are not among them,
    // because they are the ways to fill an empty queue.
    for (TControl* b : std::initializer_list<TControl*>{B_Print, SpeedButton1, b_modifica, b_exclui, SpeedButton2,
                                                       b_verso, b_relacao, B_selecionar})
        b->SetEnabled(habilita);
}

int TF_Impressao_Cheque_Dravine::NumeroInicial() const { return numero(AdrockSpinEdit3); }
int TF_Impressao_Cheque_Dravine::NumeroFinal() const { return numero(AdrockSpinEdit4); }
int TF_Impressao_Cheque_Dravine::CodigoBanco() const { return numero(AdrockSpinEdit1); }

// Changing the bank invalidates everything below it: the number range goes back to its defaults,
// and branch and account are cleared and then filled from the bank's default account if it has
// one. The two exit handlers are called by hand so that the default goes through the same checks
// as typed text.
void TF_Impressao_Cheque_Dravine::AdrockSpinEdit1Exit(TObject*) {
    AdrockSpinEdit3->SetText("0");
    AdrockSpinEdit4->SetText("999999");
    const int banco = CodigoBanco();
    if (banco == 0) return;
    if (!TB_Banco->Active()) TB_Banco->Open();
    if (!TB_Banco->Locate("CODIGO_BANCO", Variant(banco))) recusa("Banco Inexistente !", AdrockSpinEdit1);
    Edit2->SetText(TB_Banco->FieldByName("NOME")->AsString());
    Q_Pesquisa_Agencia->Close();
    Q_Pesquisa_Agencia->ParamByName("CODIGO_BANCO")->SetValue(Variant(banco));
    Q_Pesquisa_Agencia->Open();
    // Cleared before the default is looked for, so a bank without one does not keep the branch or
    // account of the bank chosen before.
    Edit1->SetText("");
    Edit3->SetText("");
    AdrockSpinEdit2->SetText("0");
    Edit4->SetText("");
    seq_agencia = 0;
    seq_conta = 0;
    const Variant padrao = TB_Banco->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsVariant();
    if (padrao.IsNullOrEmpty()) return;
    const Variant agencia = consulta(
        "SELECT A.CODIGO_AGENCIA FROM VESKA_FIN.CONTA_CORRENTE C\n"
        "  JOIN VESKA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\n"
        " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :1",
        {padrao});
    if (agencia.IsNull()) return;
    Edit1->SetText(agencia.AsString());
    // This must come before the account step: it sets seq_agencia, which the search in
    // AdrockSpinEdit2Exit uses.
    Edit1Exit(Edit1);
    AdrockSpinEdit2->SetText(
        consulta("SELECT NUMERO_CONTA FROM VESKA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :1", {padrao})
            .AsString());
    AdrockSpinEdit2Exit(AdrockSpinEdit2);
}

// Turns the branch code into seq_agencia. It is set to 0 first, so a blank or unknown code leaves
// no earlier branch in force. The code is looked up within the current bank, as two banks may use
// the same one.
void TF_Impressao_Cheque_Dravine::Edit1Exit(TObject*) {
    seq_agencia = 0;
    const std::string codigo = Trim(Edit1->Text());
    if (codigo.empty()) return;
    TQuery q(nullptr);
    q.DatabaseName = "Data_Base";
    q.SQL.SetText("SELECT SEQUENCIAL_AGENCIA, NOME FROM VESKA_FIN.AGENCIA\n"
                  " WHERE CODIGO_BANCO = :1 AND CODIGO_AGENCIA = :2");
    q.ParamByName("1")->SetValue(Variant(CodigoBanco()));
    q.ParamByName("2")->SetValue(Variant(codigo));
    q.Open();
    if (q.IsEmpty()) recusa("Agência Inexistente !", Edit1);
    seq_agencia = q.FieldByName("SEQUENCIAL_AGENCIA")->AsInteger();
    Edit3->SetText(q.FieldByName("NOME")->AsString());
    Q_Pesquisa_Conta->Close();
    Q_Pesquisa_Conta->ParamByName("SEQUENCIAL_AGENCIA")->SetValue(Variant(seq_agencia));
    Q_Pesquisa_Conta->ParamByName("CODIGO_EMPRESA")->SetValue(GetEmpresa());
    Q_Pesquisa_Conta->Open();
}

// Turns the account number into seq_conta and, if the first cheque number is still 0, proposes the
// next one. seq_conta is 0 until the account is found, so a refusal leaves the screen with no
// account.
void TF_Impressao_Cheque_Dravine::AdrockSpinEdit2Exit(TObject*) {
    seq_conta = 0;
    const std::string conta = Trim(AdrockSpinEdit2->Text());
    if (numero(AdrockSpinEdit2) == 0) return;
    TQuery q(nullptr);
    q.DatabaseName = "Data_Base";
    q.SQL.SetText("SELECT SEQUENCIAL_CONTA_CORRENTE, NOME FROM VESKA_FIN.CONTA_CORRENTE\n"
                  " WHERE SEQUENCIAL_AGENCIA = :1 AND NUMERO_CONTA = :2");
    // The search uses the text as typed, not the parsed number, so leading zeros in an account
    // such as "00123" are kept.
    q.ParamByName("1")->SetValue(Variant(seq_agencia));
    q.ParamByName("2")->SetValue(Variant(conta));
    q.Open();
    if (q.IsEmpty()) recusa("Conta Inexistente !", AdrockSpinEdit2);
    Edit4->SetText(q.FieldByName("NOME")->AsString());
    seq_conta = q.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger();
    // A number that was typed or proposed before is kept; only 0 is replaced.
    if (NumeroInicial() != 0) return;
    // The greatest number as a number: texts of different lengths padded alike, so that 1000
    // follows 999 (a plain MAX of the text would give 999 and propose a number already used).
    const Variant maior = consulta(
        "SELECT MAX(LPAD(DOCUMENTO, 10, '0')) FROM VESKA_FIN.MOVIMENTO_BANCARIO\n"
        " WHERE SEQUENCIAL_CONTA_CORRENTE = :1 AND CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND DOCUMENTO <> '-'",
        {Variant(seq_conta)});
    // With no numbered cheque on the account there is nothing to count from, so the first number
    // stays 0 and the person has to type it.
    if (maior.IsNullOrEmpty()) return;
    const std::string texto = maior.AsString();
    // Documents may hold other characters than digits. If the greatest text has one, no number is
    // proposed, which also keeps stoll from stopping on it.
    if (texto.find_first_not_of("0123456789") != std::string::npos) return;
    // With 999 and 1000 in use the padded maximum is "0000001000"; stoll reads it as 1000 and the
    // field gets 1001.
    AdrockSpinEdit3->SetText(std::to_string(std::stoll(texto) + 1));
}

// Runs the shared search window for one field. The caller binds its own parameters in `valores`;
// :WordSearch is left to the window, which is told to use it. After a choice the field's exit
// handler runs, so a picked code is checked and followed up just like a typed one.
void TF_Impressao_Cheque_Dravine::Pesquisa(const std::string& sql, const std::vector<std::pair<std::string, Variant>>& valores,
                                           TEdit& campo, void (TF_Impressao_Cheque_Dravine::*saida)(TObject*)) {
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(sql);
    for (const auto& [nome, valor] : valores) F_PesquisaGlobal->Query->ParamByName(nome)->SetValue(valor);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const Variant escolhido = F_PesquisaGlobal->Open();
    // Nothing was chosen, so the field and what was found from it stay as they are.
    if (escolhido.IsNull()) return;
    campo.SetText(escolhido.AsString());
    (this->*saida)(&campo);
}

void TF_Impressao_Cheque_Dravine::b_contaClick(TObject*) {
    Pesquisa("SELECT CODIGO_BANCO \"Código\", NOME \"Nome do Banco\" FROM VESKA_FIN.BANCO\n"
             " WHERE NOME LIKE :WordSearch",
             {}, *AdrockSpinEdit1, &TF_Impressao_Cheque_Dravine::AdrockSpinEdit1Exit);
}

void TF_Impressao_Cheque_Dravine::SpeedButton3Click(TObject*) {
    Pesquisa("SELECT Codigo_Agencia \"Código\", Nome \"Nome\" FROM VESKA_FIN.AGENCIA\n"
             " WHERE CODIGO_BANCO = :CODIGO_BANCO AND NOME LIKE :WordSearch\n ORDER BY Codigo_Agencia",
             {{"CODIGO_BANCO", Variant(CodigoBanco())}}, *Edit1, &TF_Impressao_Cheque_Dravine::Edit1Exit);
}

// Needs the branch to have been found already, since the list is limited by seq_agencia and by the
// company code.
void TF_Impressao_Cheque_Dravine::SpeedButton4Click(TObject*) {
    Pesquisa("SELECT Numero_Conta \"Nro. da Conta\", Nome \"Nome\" FROM VESKA_FIN.CONTA_CORRENTE\n"
             " WHERE SEQUENCIAL_AGENCIA = :SEQUENCIAL_AGENCIA AND CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
             "   AND NOME LIKE :WordSearch\n ORDER BY Numero_Conta",
             {{"SEQUENCIAL_AGENCIA", Variant(seq_agencia)}, {"CODIGO_EMPRESA", GetEmpresa()}}, *AdrockSpinEdit2,
             &TF_Impressao_Cheque_Dravine::AdrockSpinEdit2Exit);
}

// Shows the queued cheques of the current account. Rows of other accounts and those already dealt
// with stay in the table and are only hidden by the filter, so choosing another account needs no
// new copy from the movements.
void TF_Impressao_Cheque_Dravine::AbreFiltrado() {
    TB_Work_Cheque->Close();
    TB_Work_Cheque->SetFilter("(imprime = 1) and (sequencial_conta_corrente = " + std::to_string(seq_conta) + ")");
    TB_Work_Cheque->SetFiltered(true);
    TB_Work_Cheque->Open();
    DBGrid1->ClearSelection();  // the rows chosen belonged to the table as it was
}

void TF_Impressao_Cheque_Dravine::B_selecionarClick(TObject*) { DBGrid1->SelectAll(); }

void TF_Impressao_Cheque_Dravine::SpeedButton2Click(TObject*) {
    if (DBGrid1->SelectedCount() == 0) {
        MessageDlg("ATENÇÃO: É necessário selecionar os cheques pra emitir o recibo !", mtInformation, {mbOK});
        return;
    }
    auto* relatorio = ui::create<TF_Relatorio_Recibo>(this);
    struct Release {
        // The guard frees the report when the handler ends, also if showing it throws.
        TF_Relatorio_Recibo* relatorio;
        ~Release() { relatorio->Free(); }
    } release{relatorio};
    relatorio->ShowModal();
}

void TF_Impressao_Cheque_Dravine::AbreTotal() {
    Q_Total->Close();
    Q_Total->ParamByName("CONTA")->SetValue(Variant(seq_conta));
    Q_Total->Open();
}

// Brings the grid, the buttons and the total back in line with the table. The buttons come after
// the reopening because their state depends on whether any row is left.
void TF_Impressao_Cheque_Dravine::AtualizaFila() {
    AbreFiltrado();
    HabilitaBotoes(!TB_Work_Cheque->IsEmpty());
    AbreTotal();
}

void TF_Impressao_Cheque_Dravine::b_executaClick(TObject*) {
    // The account is looked up again because bank or branch may have changed since its field was
    // left; the refresh below would otherwise filter by an outdated seq_conta.
    AdrockSpinEdit2Exit(AdrockSpinEdit2);
    AtualizaFila();
}

// Only the row in the work table is deleted. The movement itself is untouched, so the cheque comes
// back at the next opening while its document is still '-'.
void TF_Impressao_Cheque_Dravine::b_excluiClick(TObject*) {
    DBGrid1->SetFocus();
    if (MessageDlg("Deseja excluir o registro ?", mtConfirmation, {mbYes, mbNo}) == mrYes &&
        TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty())
        TB_Work_Cheque->Delete();
    AtualizaFila();
}

void TF_Impressao_Cheque_Dravine::b_modificaClick(TObject*) {
    DBGrid1->SetFocus();
    // The dialog receives the queue's own data set, positioned on the row to change, so the table
    // must be open and not empty.
    if (TB_Work_Cheque->Active() && !TB_Work_Cheque->IsEmpty()) modifica_->AlteraRegistro(TB_Work_Cheque);
    AbreTotal();
}

void TF_Impressao_Cheque_Dravine::DBGrid1DblClick(TObject* Sender) {
    // The double click respects the button's state, so it does nothing while the queue is empty.
    if (b_modifica->Enabled()) b_modificaClick(Sender);
}

// The dialog writes to the work table by itself, so the screen is refreshed when it closes,
// whether or not anything was added. It belongs to the application, not to this form, and the
// guard frees it.
void TF_Impressao_Cheque_Dravine::b_adicionaClick(TObject*) {
    if (!TB_Work_Cheque->Active()) AbreFiltrado();
    auto* dialog = ui::create<TF_Impressao_Cheque_Adiciona_Dravine>(frame::application());
    struct Release {
        TF_Impressao_Cheque_Adiciona_Dravine* dialog;
        ~Release() { dialog->Free(); }
    } release{dialog};
    dialog->ShowModal();
    AtualizaFila();
}

// Both ends count: 101 to 105 gives 5. A range the wrong way round gives zero or less, and the
// loops that use it then take nothing.
int TF_Impressao_Cheque_Dravine::QuantidadeCheques() const { return NumeroFinal() - NumeroInicial() + 1; }

void TF_Impressao_Cheque_Dravine::AbreCheques() {
    Q_Cheque->Close();
    Q_Cheque->ParamByName("CONTA")->SetValue(Variant(seq_conta));
    Q_Cheque->Open();
}

namespace {

int inteiro(TDataSet* banco, const char* coluna) { return banco->FieldByName(coluna)->AsInteger(); }

// How the person knows a cheque in a message: its payee, amount and movement.
std::string descreve(const TF_Impressao_Cheque_Dravine::ChequeFila& c) {
    return "o cheque de " + (Trim(c.nominal).empty() ? std::string("(sem nominal)") : Trim(c.nominal)) + " de " +
           banking::cheque_amount(c.valor) + " (movimento " + std::to_string(c.chave) + ")";
}

// Runs `passo` as one unit of the screen's database.
void unidade(const std::function<void()>& passo) {
    // Without the open database there is no unit to work in, so the step is refused before any of
    // it runs.
    TDatabase* banco = TDatabase::Find("Data_Base");
    if (!banco) throw EDatabaseError("O banco de dados \"Data_Base\" não está aberto.");
    db::as_one_unit(*banco, "IMPRESSAO_CHEQUE", passo);
}

}  // namespace

// Takes the whole filtered queue, whatever the number range says, and leaves the table's cursor at
// the end. Execucao is the one that respects the range.
std::vector<TF_Impressao_Cheque_Dravine::ChequeFila> TF_Impressao_Cheque_Dravine::Fila() {
    AbreFiltrado();
    std::vector<ChequeFila> out;
    for (TB_Work_Cheque->First(); !TB_Work_Cheque->Eof(); TB_Work_Cheque->Next())
        out.push_back({TB_Work_Cheque->FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->AsVariant().AsInt64(),
                       TB_Work_Cheque->FieldByName("NOMINAL")->AsString(),
                       TB_Work_Cheque->FieldByName("VALOR")->AsCurrency(),
                       TB_Work_Cheque->FieldByName("DATA")->AsDateTime()});
    return out;
}

// Picks the cheques of one run: the first ones in queue order, as many as there are numbers. With
// 201 to 203 and five cheques queued, the first three are taken and two stay. The values are
// copied because numbering sets IMPRIME to 0, and the rows would no longer be found by a new
// query.
std::vector<TF_Impressao_Cheque_Dravine::ChequeFila> TF_Impressao_Cheque_Dravine::Execucao() {
    AbreCheques();
    std::vector<ChequeFila> out;
    const int n = QuantidadeCheques();
    for (int i = 0; i < n && !Q_Cheque->Eof(); ++i, Q_Cheque->Next())
        out.push_back({Q_Cheque->FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->AsVariant().AsInt64(),
                       Q_Cheque->FieldByName("NOMINAL")->AsString(), Q_Cheque->FieldByName("VALOR")->AsCurrency(),
                       Q_Cheque->FieldByName("DATA")->AsDateTime()});
    return out;
}

// Reads the page measures of the bank and leaves TB_Banco on its row. ImprimeCheques depends on
// that position, as it takes the line and column of each printed item from the same row.
TF_Impressao_Cheque_Dravine::Layout TF_Impressao_Cheque_Dravine::LeLayout() {
    if (!TB_Banco->Active()) TB_Banco->Open();
    if (!TB_Banco->Locate("CODIGO_BANCO", Variant(CodigoBanco()))) recusa("Banco Inexistente !", AdrockSpinEdit1);
    TDataSet* b = TB_Banco;
    Layout l{inteiro(b, "LARGURA"), inteiro(b, "QUANTIDADE_CHEQUES"), inteiro(b, "QUANTIDADE_LINHAS")};
    // A page without width, places or lines would print a blank sheet (or nothing) and still
    // number the movements.
    for (auto [valor, coluna] : {std::pair{l.largura, "LARGURA"}, {l.por_folha, "QUANTIDADE_CHEQUES"},
                                 {l.linhas, "QUANTIDADE_LINHAS"}})
        if (valor <= 0)
            recusa("O layout de cheque do banco " + b->FieldByName("CODIGO_BANCO")->AsString() + " - " +
                       Trim(b->FieldByName("NOME")->AsString()) + " não pode ser impresso: " + coluna + " é " +
                       std::to_string(valor) + ". Complete o layout no cadastro do banco.",
                   AdrockSpinEdit1);
    return l;
}

// The version for use before a run, with a message box and the focus on the first number.
// NumeroUsado only returns the text, so the numbering can report the same clash by exception from
// inside its unit.
void TF_Impressao_Cheque_Dravine::RecusaNumeroUsado(int primeiro, int quantidade) {
    const std::string usado = NumeroUsado(primeiro, quantidade);
    if (!usado.empty()) recusa(usado, AdrockSpinEdit3);
}

// Looks for a cheque of this account whose number lies in the run and describes the lowest one; an
// empty text means the numbers are free. With first number 998 and 3 cheques the range is 998 to
// 1000, compared as "0000000998" to "0000001000".
std::string TF_Impressao_Cheque_Dravine::NumeroUsado(int primeiro, int quantidade) {
    // Numbers compared as numbers: texts of different lengths padded alike.
    TQuery q(nullptr);
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(
        "SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, TRIM(DOCUMENTO) DOCUMENTO, NOMINAL, DATA\n"
        "  FROM VESKA_FIN.MOVIMENTO_BANCARIO\n"
        " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA AND CODIGO_ESPECIE_MOVIMENTO = 'CHE' AND DOCUMENTO <> '-'\n"
        "   AND LPAD(TRIM(DOCUMENTO), 10, '0') BETWEEN LPAD(:PRIMEIRO, 10, '0') AND LPAD(:ULTIMO, 10, '0')\n"
        " ORDER BY LPAD(TRIM(DOCUMENTO), 10, '0'), SEQUENCIAL_MOVIMENTO_BANCARIO");
    q.ParamByName("CONTA")->SetValue(Variant(seq_conta));
    q.ParamByName("PRIMEIRO")->SetValue(Variant(std::to_string(primeiro)));
    // The last number is included in BETWEEN, hence the minus one. The quantity must be at least
    // 1, which callers ensure by skipping an empty run.
    q.ParamByName("ULTIMO")->SetValue(Variant(std::to_string(primeiro + quantidade - 1)));
    q.Open();
    if (q.IsEmpty()) return "";
    const std::string nominal = Trim(q.FieldByName("NOMINAL")->AsString());
    return "O cheque número " + q.FieldByName("DOCUMENTO")->AsString() + " já foi usado nesta conta pelo movimento " +
           q.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->AsString() + " (" +
           (nominal.empty() ? std::string("sem nominal") : nominal) + ", " +
           FormatDateTime("dd/mm/yyyy", q.FieldByName("DATA")->AsDateTime()) +
           "). Informe um número inicial que nenhum cheque da conta tenha.";
}

// Gives the run consecutive numbers from the first one and takes each cheque out of the queue.
// With `impressos` the movement also gets the number and the payee as they stand in the queue;
// without it only the work table changes. It must run inside a unit, because it throws after some
// rows have been written.
void TF_Impressao_Cheque_Dravine::NumeraExecucao(const std::vector<ChequeFila>& execucao, bool impressos) {
    // Checked again where the numbers are written: another session may have used them since.
    if (impressos && !execucao.empty()) {
        const std::string usado = NumeroUsado(NumeroInicial(), static_cast<int>(execucao.size()));
        if (!usado.empty()) throw EChequesTomados(usado);
    }
    // Taken cheques are collected instead of stopping at the first, so the message can name them
    // together.
    std::string tomados;
    int numero = NumeroInicial();
    for (const ChequeFila& c : execucao) {
        const std::string documento = FormatFloat("0", numero++);
        // Setting IMPRIME to 0 is what removes the cheque from the queue, as the filter and
        // Q_Cheque ask for 1.
        executa("UPDATE WORK_CHEQUE SET DOCUMENTO = :1, IMPRIME = 0 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :2\n"
                "   AND SESSAO = :3",
                {Variant(documento), Variant::FromInt64(c.chave), Variant(Sessao)});
        // Only a movement still queued takes its number: one another session printed is not
        // printed again.
        if (impressos && altera("UPDATE VESKA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = :1, NOMINAL = :2\n"
                                " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :3 AND DOCUMENTO = '-'",
                                {Variant(documento), Variant(c.nominal), Variant::FromInt64(c.chave)}) != 1)
            tomados += (tomados.empty() ? "" : "; ") + descreve(c);
    }
    // Throwing makes the surrounding unit fail, so the updates already made in this loop do not
    // stay.
    if (!tomados.empty())
        throw EChequesTomados("Outro usuário já imprimiu ou numerou " + tomados +
                              ". Nenhum cheque foi impresso nem numerado; confira a fila, lida de novo.");
}

// Leads a whole run: check the range, take the snapshot, print and number, then offer backs,
// copies and the list. The later steps use the snapshot and not the queue, since the cheques have
// left it by then.
void TF_Impressao_Cheque_Dravine::B_PrintClick(TObject*) {
    if (NumeroInicial() == 0 || NumeroFinal() == 0)
        recusa("Número inicial e/ou final não pode ser ZERO !", AdrockSpinEdit3);
    if (NumeroFinal() < NumeroInicial()) recusa("Número inicial não pode ser maior que o final !", AdrockSpinEdit3);
    const std::vector<ChequeFila> execucao = Execucao();
    // Checked before the question so that the person learns of a clash early. NumeraExecucao
    // repeats the check when it writes.
    if (!execucao.empty()) RecusaNumeroUsado(NumeroInicial(), static_cast<int>(execucao.size()));

    // Answering no does not end the run: the cheques are still numbered in the work table and
    // leave the queue, but their movements stay unnumbered. An empty run is treated like a no.
    const bool imprime =
        MessageDlg("Deseja imprimir o(s) cheque(s) ?", mtConfirmation, {mbYes, mbNo}) == mrYes && !execucao.empty();
    // The run is numbered and leaves the queue as one unit with the printer's taking the
    // cheques: a refusal or a failure leaves every cheque queued and unnumbered, and a movement
    // another session printed meanwhile refuses the run before the printer takes anything.
    clausula_in_movimento.clear();
    try {
        if (imprime) {
            ImprimeCheques(execucao, [&] { NumeraExecucao(execucao, true); });
        } else {
            // No printing and no change to movements here, but the work rows still change together
            // or not at all.
            unidade([&] { NumeraExecucao(execucao, false); });
        }
    } catch (const EChequesTomados& e) {
        // The queue is read again before the message, so the person sees its current state on
        // returning to the grid.
        AtualizaFila();
        recusa(e.Message, DBGrid1);
    }
    // The number after the last one used: first number 101 and three cheques give 104.
    numero_cheque = NumeroInicial() + static_cast<int>(execucao.size());
    // Filled only after the run succeeded; having been cleared before it, the list stays empty
    // when a run is refused.
    for (const ChequeFila& c : execucao) clausula_in_movimento.push_back(c.chave);
    // The next form in the printer is the one after the last printed.
    if (imprime) AdrockSpinEdit3->SetText(FormatFloat("0", numero_cheque));
    AtualizaFila();

    // The cheques are on paper and recorded: a failure of what follows is told, and the run
    // goes on with the next question.
    auto depois = [&](const char* o_que, const std::function<void()>& acao) {
        // EAbort is passed on because it stands for a deliberate stop. Other errors become a
        // message, and the caller continues.
        try {
            acao();
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception& e) {
            MessageDlg(std::string("Os cheques foram impressos e registrados, mas ") + o_que + " falhou: " + e.what(),
                       mtError, {mbOK});
        }
    };
    if (MessageDlg("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?", mtConfirmation, {mbYes, mbNo}) == mrYes &&
        !execucao.empty())
        depois("a impressão do(s) verso(s)", [&] { ImprimeVersos(execucao); });
    if (MessageDlg("Deseja imprimir a(s) cópia(s) de cheque(s) ?", mtConfirmation, {mbYes, mbNo}) == mrYes &&
        !execucao.empty())
        depois("a impressão da(s) cópia(s)", [&] { ImprimeCopias(execucao); });
    if (MessageDlg("Deseja imprimir a relação de cheques emitidos ?", mtConfirmation, {mbYes, mbNo}) == mrYes)
        MostraRelacao(clausula_in_movimento);
    AtualizaFila();
}

// Prints without a registering step, so the cheques go to paper with no number written and stay in
// the queue.
void TF_Impressao_Cheque_Dravine::Imprime_Cheque(TObject*) { ImprimeCheques(Execucao()); }

// Works in stages: check and prepare each cheque, open the printer and let the person confirm,
// draw the fronts, then register and close the job. `registra` is optional; when given, it runs in
// one unit with the closing. An empty list does nothing.
void TF_Impressao_Cheque_Dravine::ImprimeCheques(const std::vector<ChequeFila>& cheques,
                                                 const std::function<void()>& registra) {
    if (cheques.empty()) return;
    const Layout l = LeLayout();
    TDataSet* b = TB_Banco;

    // Every cheque is checked before the job opens: one that cannot be printed whole stops
    // the run with nothing printed.
    struct Frente {
        std::string valor;
        banking::WordsLines extenso;
    };
    // Holds the prepared texts in the order of `cheques`; the drawing loop pairs the two by index,
    // so each cheque must add exactly one entry.
    std::vector<Frente> frentes;
    for (const ChequeFila& c : cheques) {
        if (c.valor <= Currency())
            recusa("Não é possível imprimir " + descreve(c) +
                       ": o valor de um cheque deve ser maior que zero. Nenhum cheque foi impresso nem numerado.",
                   DBGrid1);
        // The setting comes from the company that owns the movement. No row or a null value counts
        // as off.
        const Variant extenso_com_valor = consulta(
            "SELECT P.IMPRIMIR_VALOR_EXTENSO FROM VESKA_FIN.PARAMETROS P\n"
            "  JOIN VESKA_FIN.MOVIMENTO_BANCARIO M ON M.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
            " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = :1",
            {Variant::FromInt64(c.chave)});
        const std::string v = banking::cheque_amount(c.valor);
        Frente f{v, banking::cheque_words_lines(banking::cheque_words(Extenso1->Extenso(c.valor)), v,
                                                !extenso_com_valor.IsNull() && extenso_com_valor.AsInteger() != 0)};
        // The words must fit the two lines of the form; a cheque with its amount cut short is
        // refused instead.
        if (!f.extenso.fits)
            recusa("Não é possível imprimir " + descreve(c) +
                       ": o valor por extenso não cabe nas duas linhas do cheque. Nenhum cheque foi impresso nem "
                       "numerado.",
                   DBGrid1);
        frentes.push_back(std::move(f));
    }

    // The page is as wide as its cheques side by side: width 80 with 2 per page gives 160 columns.
    // It is applied before Setup, and again after it so that the bank's layout holds whatever the
    // dialog changed.
    auto ajusta = [&] {
        RDprint1->EighthInchSpacing = inteiro(b, "IMPRESSAO_OITAVOS") == 1;
        RDprint1->Columns = l.largura * l.por_folha;
        RDprint1->Lines = l.linhas;
    };
    ajusta();
    RDprint1->Abrir();
    const bool confirmado = RDprint1->Setup();
    ajusta();
    // Cancelled before anything was drawn or registered. The job is closed first, because Abort
    // leaves the method.
    if (!confirmado) {
        RDprint1->Fechar();
        MessageDlg("A impressão dos cheques foi cancelada: nenhum cheque foi numerado.", mtInformation, {mbOK});
        Abort();
    }

    const std::string cidade =
        GetValorCampo("VESKA_FIS.EMPRESA", "CIDADE", "CODIGO_EMPRESA", "", GetEmpresa()).AsString();
    int k = 0;
    bool nova_pagina = false;
    try {
        for (size_t i = 0; i < cheques.size(); ++i) {
            const ChequeFila& c = cheques[i];
            const Frente& f = frentes[i];
            // Shifts a cheque to its place on the page: with width 80 and three per page, the
            // offsets are 0, 80 and 160.
            const int deslocamento = l.largura * k;
            // The page break waits until there is another cheque to print, so no blank page
            // follows the last one. With two per page and four cheques, the only break comes
            // before the third.
            if (nova_pagina) {
                RDprint1->Novapagina();
                nova_pagina = false;
            }
            RDprint1->Imp(inteiro(b, "LINHA_VALOR"), inteiro(b, "COLUNA_VALOR") + deslocamento, "(" + f.valor + ")");
            RDprint1->Imp(inteiro(b, "LINHA_EXTENSO1"), inteiro(b, "COLUNA_EXTENSO1") + deslocamento, f.extenso.line1);
            RDprint1->Imp(inteiro(b, "LINHA_EXTENSO2"), inteiro(b, "COLUNA_EXTENSO2") + deslocamento, f.extenso.line2);
            RDprint1->Imp(inteiro(b, "LINHA_NOMINAL"), inteiro(b, "COLUNA_NOMINAL") + deslocamento,
                          banking::cheque_payee(c.nominal));
            RDprint1->Imp(inteiro(b, "LINHA_DATA"), inteiro(b, "COLUNA_DATA") + deslocamento,
                          banking::cheque_city_date(cidade, c.data));
            RDprint1->Imp(inteiro(b, "LINHA_ANO"), inteiro(b, "COLUNA_ANO") + deslocamento, banking::cheque_year(c.data));
            if (++k >= l.por_folha) {
                k = 0;
                nova_pagina = true;
            }
        }
        if (registra) {
            // Numbers are written first and the job is closed last, both in the unit. If the
            // numbering is refused, the job is not closed here; if closing fails, the error leaves
            // the unit and the numbers do not stay.
            unidade([&] {
                registra();
                RDprint1->Fechar();
            });
        } else {
            RDprint1->Fechar();
        }
    } catch (const EAbort&) {
        // Passed on unchanged, like EChequesTomados below, which B_PrintClick catches by its type.
        // Wrapped as a printer error, it would lose the reason for the refusal.
        throw;
    } catch (const EChequesTomados&) {
        throw;
    } catch (const std::exception& e) {
        // Names each cheque of the run, so the person can compare the message with the queue and
        // with the paper in the printer.
        std::string quais;
        for (const ChequeFila& c : cheques) quais += (quais.empty() ? "" : "; ") + descreve(c);
        throw EInOutError(std::string("A impressora não recebeu os cheques (") + e.what() +
                          "). Nenhum cheque foi numerado e todos continuam na fila: " + quais + ".");
    }
}

// Lists the cheques still queued that the current number range would cover, chosen as in Execucao.
// Nothing is numbered and the queue does not change.
void TF_Impressao_Cheque_Dravine::b_relacaoClick(TObject*) {
    AbreCheques();
    std::vector<int64_t> chaves;
    const int n = QuantidadeCheques();
    for (int i = 0; i < n && !Q_Cheque->Eof(); ++i, Q_Cheque->Next())
        chaves.push_back(Q_Cheque->FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->AsVariant().AsInt64());
    MostraRelacao(chaves);
}

// Used both after a run, with the keys just handled, and from the button, with keys still queued.
// The keys must be set before the report's query is opened, and the guard frees the report once
// the preview ends or an error is thrown.
void TF_Impressao_Cheque_Dravine::MostraRelacao(const std::vector<int64_t>& chaves) {
    auto* relacao = new TF_Rel_Cheque_Emitido(this);
    struct Release {
        TF_Rel_Cheque_Emitido* report;
        ~Release() { report->Free(); }
    } release{relacao};
    relacao->NomeBanco = Edit2->Text();
    relacao->DefineChaves(chaves);
    relacao->Q_Relatorio->Open();
    relacao->Font.Size = 8;
    relacao->PreviewModal();
}
