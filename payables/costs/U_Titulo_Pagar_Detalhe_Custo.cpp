/*
 * Edits one line of the distribution of a payable title's value: its amount, empenho, cost object
 * and accounting history. The line, the title and the totals come from the caller in a
 * CustosTitulo, and what is entered here is written into the caller's line dataset. Typed and
 * searched codes share one path: a search stores the chosen code and calls the field's exit
 * handler, which fills in the description. The exits of the empenho and the cost object also check
 * the code, and stop with a warning and Abort when it is refused. Under unificado() the empenho
 * field stands for an accounting account, and the account loaded into Q_ContaContabil decides
 * whether the object is cleared, filled in or left to the user. FormShow prepares this mode and
 * the state of the fields before the handlers are used.
 */
#include "payables/costs/U_Titulo_Pagar_Detalhe_Custo.h"

#include <utility>

#include "forms/C_PesquisaGlobal2.h"
#include "payables/screen_parts.h"
#include "payables/costs/cost_queries.h"
#include "payables/temporary_query.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/U_VESKA.h"

TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;

namespace {

using payables::temporaria;
using payables::controle;
using namespace payables::costs;

// Binds a number to a parameter if the SQL has one of that name and otherwise does nothing, so
// callers can offer every value to a text whose conditions vary. Null and empty values are bound
// as a NULL of float type: "" becomes NULL, "12" becomes 12.0.
void numero(TQuery& q, const char* nome, const Variant& valor) {
    if (TParam* p = q.Params.FindParam(nome)) {
        p->DataType = ftFloat;
        p->SetValue(valor.IsNullOrEmpty() ? Variant::Null() : Variant(valor.AsFloat()));
    }
}

// Warns, returns the focus to the field and raises the silent EAbort. It does not return, so code
// after a call runs only when the check has passed. CanFocus() is asked first because SetFocus
// fails on a hidden or disabled control.
void aborta_em(TWinControl* edit, const std::string& aviso) {
    MessageDlg(aviso, mtWarning, {mbOK});
    if (edit->CanFocus()) edit->SetFocus();
    Abort();
}

constexpr int kIniciado = 1;
constexpr int kContem = 3;

}  // namespace

// Creates the controls and binds them to the caller's datasets; no query is opened here. What
// depends on the configuration or on the current line is set in FormShow.
TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(TComponent* AOwner, payables::CustosTitulo Custos)
    : TF_DetailGrid2(AOwner), custos_(std::move(Custos)) {
    Name = "F_Titulo_Pagar_Detalhe_Custo";
    Caption = "Distribuição Financeira";
    // Taken from custos_ because the parameter Custos has already been moved from in the
    // initializer list.
    TDataSource* ds = custos_.fonte;
    auto edit = [&](TWinControl* parent, const char* name, const char* campo) {
        auto* e = controle<TDBEdit>(this, parent, name);
        e->DataSource = ds;
        e->DataField = campo;
        return e;
    };
    // Unlike edit, this takes its data source as a parameter, since the descriptions come from the
    // line and the two totals from another dataset.
    auto texto = [&](TWinControl* parent, const char* name, TDataSource* fonte, const char* campo) {
        auto* t = controle<TDBText>(this, parent, name);
        t->DataSource = fonte;
        t->DataField = campo;
        return t;
    };
    TLabel* valor = controle<TLabel>(this, this, "Label1", "Valor");
    DBEdit1 = edit(this, "DBEdit1", "VALOR");
    valor->FocusControl = DBEdit1;
    GroupBox1 = controle<TGroupBox>(this, this, "GroupBox1", "Destino");
    Label3 = controle<TLabel>(this, GroupBox1, "Label3", "Empenho");
    DBEdit3 = edit(GroupBox1, "DBEdit3", "CODIGO_EMPENHO");
    Label3->FocusControl = DBEdit3;
    b_empenho = controle<TSpeedButton>(this, GroupBox1, "b_empenho");
    b_empenho->Hint = "Pesquisa o empenho (F3)";
    DBText1 = texto(GroupBox1, "DBText1", ds, "DESCRICAO_EMPENHO");
    Label2 = controle<TLabel>(this, GroupBox1, "Label2", "Objeto Custo");
    DBEdit2 = edit(GroupBox1, "DBEdit2", "CODIGO_OBJETO_CUSTO");
    Label2->FocusControl = DBEdit2;
    b_objeto = controle<TSpeedButton>(this, GroupBox1, "b_objeto");
    b_objeto->Hint = "Pesquisa o objeto de custo (F3)";
    DBText2 = texto(GroupBox1, "DBText2", ds, "DESCRICAO_OBJETO_CUSTO");
    // Starts empty and is filled by DBEdit2Exit with the account found for the empenho and the
    // object.
    L_Conta_Contabil = controle<TLabel>(this, GroupBox1, "L_Conta_Contabil", "");
    TLabel* observacao = controle<TLabel>(this, GroupBox1, "Label5", "Observaçâo");
    DBMemo1 = controle<TDBMemo>(this, GroupBox1, "DBMemo1");
    observacao->FocusControl = DBMemo1;
    DBMemo1->DataSource = ds;
    DBMemo1->DataField = "OBSERVACAO";
    DBMemo1->MaxLength = 500;
    Panelhistorico = controle<TPanel>(this, this, "Panelhistorico");
    TLabel* historico = controle<TLabel>(this, Panelhistorico, "Label6", "Histórico Contábil");
    DBEdit4 = edit(Panelhistorico, "DBEdit4", "CODIGO_HISTORICO");
    historico->FocusControl = DBEdit4;
    btn_historico = controle<TSpeedButton>(this, Panelhistorico, "btn_historico");
    btn_historico->Hint = "Pesquisa o histórico contábil (F3)";
    DBText3 = texto(Panelhistorico, "DBText3", ds, "DESCRICAO_HISTORICO");
    controle<TLabel>(this, this, "Label7", "Distribuído");
    // Both totals come from the caller's dataset, which this form reopens only when it closes;
    // they do not follow the amount while it is being typed.
    DBText4 = texto(this, "DBText4", custos_.totais, "VALOR_DISTRIBUIDO");
    controle<TLabel>(this, this, "Label8", "A Distribuir");
    DBText5 = texto(this, "DBText5", custos_.totais, "A_DISTRIBUIR");
    FirstTabField = DBEdit1;

    // Stays closed until CarregaContaContabil opens it. Until then the three functions that read
    // it answer 0, 0 and Null.
    Q_ContaContabil = new TQuery(this);
    Q_ContaContabil->Name = "Q_ContaContabil";
    Q_ContaContabil->DatabaseName = "Data_Base";
    Q_ContaContabil->SQL.SetText(kContaContabil);

    b_empenho->OnClick = [this](TObject* s) { b_empenhoClick(s); };
    b_objeto->OnClick = [this](TObject* s) { b_objetoClick(s); };
    btn_historico->OnClick = [this](TObject* s) { btn_historicoClick(s); };
    DBEdit2->OnExit = [this](TObject* s) { DBEdit2Exit(s); };
    DBEdit3->OnExit = [this](TObject* s) { DBEdit3Exit(s); };
    DBEdit4->OnExit = [this](TObject* s) { DBEdit4Exit(s); };
    // F3 searches: the object's and the history's only while their buttons are enabled.
    DBEdit3->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        // No test of the button is needed: FormShow enables and disables DBEdit3 and b_empenho
        // together, and a disabled field receives no keys.
        if (Key == VK_F3) b_empenho->Click();
    };
    DBEdit2->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        // Here the test matters, because ajusta_objeto disables the button but leaves the field
        // merely read-only, so it still receives F3.
        if (Key == VK_F3 && b_objeto->Enabled()) b_objeto->Click();
    };
    DBEdit4->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        if (Key == VK_F3 && btn_historico->Enabled()) btn_historico->Click();
    };
}

// The line and the title belong to the caller, so its datasets must outlive this form.
TQuery& TF_Titulo_Pagar_Detalhe_Custo::linha() const { return *custos_.linhas; }
TQuery& TF_Titulo_Pagar_Detalhe_Custo::titulo() const { return *custos_.detalhe->MainTable; }

// The result is compared in two ways: 1 makes verifica_conta_contabil fill in the account's own
// object, and more than 1 limits the choice to the objects listed for the account. It is 0 when no
// account is loaded.
int TF_Titulo_Pagar_Detalhe_Custo::PossuiObjetoCusto() const {
    return Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty()
               ? Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger()
               : 0;
}
// The 0 for a missing account has an effect: verifica_conta_contabil then treats it like an
// account without cost centres and clears the object.
int TF_Titulo_Pagar_Detalhe_Custo::PossuiCentroCusto() const {
    return Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty()
               ? Q_ContaContabil->FieldByName("POSSUI_CENTRO_CUSTO")->AsInteger()
               : 0;
}
// Null when no account is loaded; bound as a parameter, it makes the comparison with
// CODIGO_CONTA_CONTABIL match no row.
Variant TF_Titulo_Pagar_Detalhe_Custo::CodigoContaContabil() const {
    return Q_ContaContabil->Active() && !Q_ContaContabil->IsEmpty()
               ? Q_ContaContabil->FieldByName("CODIGO_CONTA_CONTABIL")->Value()
               : Variant::Null();
}

// Sets the form up for the current line: first the mode and the locked fields, then the labels,
// and at the end the descriptions, whose handlers depend on both.
void TF_Titulo_Pagar_Detalhe_Custo::FormShow(TObject* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    // Done after the inherited FormShow so that these settings prevail over any it makes.
    B_Grava->SetEnabled(true);
    Grava1->Enabled = true;
    B_Novo->SetEnabled(true);
    const Variant plano = GetParametroConfig("plano_contas_unificado");
    // A parameter that is missing or empty counts as 0.
    plano_contas_unificado = plano.IsNullOrEmpty() ? 0 : plano.AsInteger();
    TQuery& l = linha();
    // A line whose ORIGEM is "A" has its empenho and object locked; any other value, including an
    // empty one, leaves them open. DBEdit3Exit skips a disabled field and DBEdit2Exit only
    // refreshes the account label.
    const bool livre = l.FieldByName("ORIGEM")->AsString() != "A";
    for (TControl* c : std::initializer_list<TControl*>{DBEdit3, DBEdit2, b_empenho, b_objeto}) c->SetEnabled(livre);
    // Undoes the read-only state that ajusta_objeto may have left from a line shown earlier.
    DBEdit2->ReadOnly = false;
    Label3->Caption = unificado() ? "Conta Contábil" : "Empenho";
    L_Conta_Contabil->SetVisible(!unificado());
    auto historico = temporaria(this,
                                "SELECT /*PRG #6101*/ VALOR_N FROM VESKA_FIS.PARAMETRO_CONTABIL"
                                " WHERE NOME = 'p$_visualiza_historico_titulo_pagar'");
    historico->Open();
    // The history panel appears only if the parameter exists and is 1. IsEmpty() is tested first
    // because Fields[0] has no value to give without a row.
    Panelhistorico->SetVisible(!historico->IsEmpty() && historico->Fields[0]->AsFloat() == 1);
    // The refresh of a stored row's descriptions: a row that no longer passes has shown why and
    // still opens, so that it can be corrected.
    try {
        // A line being inserted has no codes to describe yet, so only the label is cleared. For a
        // stored line the exit handler does the refresh as if the user had just left the field.
        if (l.State() == dsInsert)
            L_Conta_Contabil->Caption = "";
        else
            DBEdit2Exit(DBEdit2);
        // Needed besides the call above, because DBEdit2Exit returns before loading the account
        // when the object is blank or its field disabled. Without this the object's button would
        // not match the account.
        if (l.State() == dsEdit && unificado()) verifica_conta_contabil(l.FieldByName("CODIGO_EMPENHO")->AsFloat());
    } catch (const EAbort&) {
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::FormClose(TObject* Sender, TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    // The line may have changed, so the caller's totals are read again once the inherited closing
    // is done.
    custos_.reabre_totais();
}

// Stops a line with a blank empenho before the inherited method can save it. DBEdit3Exit lets a
// blank pass, so this is where it is caught.
void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(TObject* Sender) {
    if (Trim(DBEdit3->Text()).empty()) {
        MessageDlg("Cadastre um empenho válido!", mtInformation, {mbOK});
        if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
        Abort();
    }
    TF_DetailGrid2::B_GravaClick(Sender);
}

// Locks the object by making the field read-only, not disabled. The difference counts: DBEdit2Exit
// takes a disabled field as a locked line and skips its checks, while a read-only one is still
// checked.
void TF_Titulo_Pagar_Detalhe_Custo::ajusta_objeto(bool livre) {
    b_objeto->SetEnabled(livre);
    DBEdit2->ReadOnly = !livre;
}

// Loads the account for a code within the title's company. Closing first makes the new parameters
// take effect, and the account loaded before is gone even if nothing is found.
void TF_Titulo_Pagar_Detalhe_Custo::CarregaContaContabil(double codigo_empenho) {
    Q_ContaContabil->Close();
    numero(*Q_ContaContabil, "codigo_empenho", Variant(codigo_empenho));
    numero(*Q_ContaContabil, "codigo_empresa", titulo().FieldByName("CODIGO_EMPRESA")->Value());
    Q_ContaContabil->Open();
}

// Loads the account and settles the object by it. Centre 1 with object 1 fills in the account's
// own object and locks it; any other non-zero centre, such as 1 with object 3, lets the user
// choose; centre 0, or no account found, clears the object and locks it.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(double codigo_empenho) {
    CarregaContaContabil(codigo_empenho);
    TQuery& l = linha();
    // The branches below may write fields, which a dataset that is only browsing refuses.
    if (l.State() != dsEdit && l.State() != dsInsert) l.Edit();
    const int centro = PossuiCentroCusto();
    if (centro == 1 && PossuiObjetoCusto() == 1) {
        l.FieldByName("CODIGO_OBJETO_CUSTO")->SetValue(Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO")->Value());
        l.FieldByName("DESCRICAO_OBJETO_CUSTO")->SetValue(Q_ContaContabil->FieldByName("DESCRICAO")->Value());
        ajusta_objeto(false);
    } else if (centro != 0) {
        // On a line with ORIGEM "A" nothing is changed, so the button stays disabled as FormShow
        // left it.
        if (l.FieldByName("ORIGEM")->AsString() != "A") ajusta_objeto(true);
    } else {
        l.FieldByName("CODIGO_OBJETO_CUSTO")->Clear();
        l.FieldByName("DESCRICAO_OBJETO_CUSTO")->Clear();
        ajusta_objeto(false);
    }
}

// Checks the empenho and fills in its description, both after typing and after a search. A
// disabled or blank field is left alone, so the user can move through the form before filling it
// in.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit(TObject*) {
    if (!DBEdit3->Enabled() || Trim(DBEdit3->Text()).empty()) return;
    TQuery& l = linha();
    // This runs before the code is checked. A code that finds no account has therefore already
    // cleared the object by the time the warning appears.
    if (unificado()) verifica_conta_contabil(l.FieldByName("CODIGO_EMPENHO")->AsFloat());
    // The same text feeds the search in b_empenhoClick, so a typed code is accepted under the
    // conditions that the search uses. Both constants must end inside a WHERE clause, because
    // another AND is appended to them.
    auto q = temporaria(this, std::string("SELECT /*PRG #4046*/ E.CODIGO_EMPENHO\r\n") +
                                  (unificado() ? kEmpenhosPlanoUnificado : kEmpenhosDoUsuario) +
                                  "   AND E.CODIGO_EMPENHO = :codigo_empenho");
    numero(*q, "codigo_empenho", l.FieldByName("CODIGO_EMPENHO")->Value());
    numero(*q, "codigo_empresa", titulo().FieldByName("CODIGO_EMPRESA")->Value());
    q->Open();
    if (q->IsEmpty())
        aborta_em(DBEdit3,
                  unificado()
                      ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                        "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!"
                      : "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                        "ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!");
    const Variant descricao = GetValorCampo("VESKA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO", "",
                                            l.FieldByName("CODIGO_EMPENHO")->Value());
    // The code is put before the description: code 12 with "Energia " is shown as "(12) Energia".
    l.FieldByName("DESCRICAO_EMPENHO")->SetAsString("(" + Trim(l.FieldByName("CODIGO_EMPENHO")->AsString()) + ") " +
                                                    Trim(descricao.AsString()));
}

// Asks the database function for the account that the empenho, the title's company and the object
// lead to. The object may be null. If several accounts match, the one with the lowest
// CODIGO_CONTA_CONTABIL is taken; if none does, the result is empty.
std::string TF_Titulo_Pagar_Detalhe_Custo::conta_do_empenho(const Variant& empenho, const Variant& objeto) {
    auto q = temporaria(this,
                        "SELECT /*PRG #4046*/ C.CONTA, C.DESCRICAO FROM VESKA_FIS.CONTA_CONTABIL C\r\n"
                        " WHERE C.CONTA = VESKA_FIN.PROCURA_CONTA_EMPENHO(:codigo_empenho, :codigo_empresa,"
                        " :codigo_objeto_custo)\r\n"
                        " ORDER BY C.CODIGO_CONTA_CONTABIL");
    numero(*q, "codigo_empenho", empenho);
    numero(*q, "codigo_empresa", titulo().FieldByName("CODIGO_EMPRESA")->Value());
    numero(*q, "codigo_objeto_custo", objeto);
    q->Open();
    if (q->IsEmpty()) return "";
    // For example, CONTA "1.1.01" and DESCRICAO "Caixa" give "1.1.01 - Caixa".
    return q->FieldByName("CONTA")->AsString() + " - " + q->FieldByName("DESCRICAO")->AsString();
}

// Works in three ways: a disabled field only has the account label refreshed, a blank one is
// accepted as it is, and a filled one is checked before its description and the label are set.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit(TObject*) {
    TQuery& l = linha();
    const Variant empenho = l.FieldByName("CODIGO_EMPENHO")->Value();
    // The line is locked, so nothing is checked or written. NVL makes a missing object look for
    // the EMPENHO_CONTA row whose object is 0.
    if (!DBEdit2->Enabled()) {
        auto q = temporaria(this,
                            "SELECT /*PRG #4046*/ 1 FROM VESKA_GER.EMPENHO_CONTA EC\r\n"
                            " WHERE EC.CODIGO_EMPENHO = :codigo_empenho AND EC.CODIGO_EMPRESA = :codigo_empresa\r\n"
                            "   AND EC.CODIGO_OBJETO_CUSTO = NVL(:codigo_objeto_custo, 0)");
        numero(*q, "codigo_empenho", empenho);
        numero(*q, "codigo_empresa", titulo().FieldByName("CODIGO_EMPRESA")->Value());
        numero(*q, "codigo_objeto_custo", l.FieldByName("CODIGO_OBJETO_CUSTO")->Value());
        q->Open();
        // The account is looked up only if EMPENHO_CONTA links this empenho, company and object;
        // otherwise the label is emptied.
        L_Conta_Contabil->Caption =
            q->IsEmpty() ? std::string() : conta_do_empenho(empenho, l.FieldByName("CODIGO_OBJETO_CUSTO")->Value());
        return;
    }
    if (Trim(DBEdit2->Text()).empty()) return;
    if (unificado()) {
        // The account is loaded again because the one in memory may belong to another code or not
        // be loaded at all. This can also replace the typed object with the account's own, which
        // is then the one checked below.
        verifica_conta_contabil(empenho.AsFloat());
        // An account without cost centres has just cleared the object: nothing is left to check.
        if (l.FieldByName("CODIGO_OBJETO_CUSTO")->IsNull()) return;
    }
    // One query both checks the object and brings its description: a row comes back only if the
    // object is active, allowed to the user and passes the condition added below.
    std::string sql = std::string(
                          "SELECT /*PRG #4046*/ O.DESCRICAO FROM VESKA_GER.OBJETO_CUSTO O\r\n"
                          " WHERE O.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo AND O.ATIVO = 1\r\n"
                          "   AND O.CODIGO_OBJETO_CUSTO IN (") +
                      kObjetosDoUsuario + ")\r\n";
    // The account's list is consulted only when it has more than one object: with 3 the condition
    // is added, with 1 it is not. Outside the unified mode the object must instead be linked to
    // the empenho in this company.
    if (unificado() && PossuiObjetoCusto() > 1)
        sql += "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO FROM VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO"
               " WHERE CO.CODIGO_CONTA_CONTABIL = :codigo_conta_contabil)";
    else if (!unificado())
        sql += "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM VESKA_GER.EMPENHO_CONTA EC"
               " WHERE EC.CODIGO_EMPENHO = :codigo_empenho AND EC.CODIGO_EMPRESA = :codigo_empresa)";
    auto q = temporaria(this, sql);
    // All four values are offered whatever the branch above; numero skips those that the text does
    // not mention.
    numero(*q, "codigo_objeto_custo", l.FieldByName("CODIGO_OBJETO_CUSTO")->Value());
    numero(*q, "codigo_conta_contabil", CodigoContaContabil());
    numero(*q, "codigo_empenho", empenho);
    numero(*q, "codigo_empresa", titulo().FieldByName("CODIGO_EMPRESA")->Value());
    q->Open();
    if (q->IsEmpty())
        aborta_em(DBEdit2, unificado() ? "Este objeto de custo pode não estar cadastrado ou então não permitido para o "
                                         "usuário, pode não estar ativo ou não pertencer a esta conta contábil! "
                                         "Verifique no cadastro de Conta Contábil!"
                                       : "Este objeto de custo pode não estar cadastrado ou então não permitido para o "
                                         "usuário, pode não estar ativo ou não pertencer a este empenho! Verifique no "
                                         "cadastro de empenho!");
    l.FieldByName("DESCRICAO_OBJETO_CUSTO")->SetValue(q->Fields[0]->Value());
    L_Conta_Contabil->Caption = conta_do_empenho(empenho, l.FieldByName("CODIGO_OBJETO_CUSTO")->Value());
}

// Only fills in the description that goes with the code. Unlike the other two exits, it neither
// warns nor aborts.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit(TObject*) {
    TQuery& l = linha();
    l.FieldByName("DESCRICAO_HISTORICO")->SetValue(GetValorCampo("VESKA_FIS.HISTORICO", "DESCRICAO", "CODIGO_HISTORICO",
                                                                 "", l.FieldByName("CODIGO_HISTORICO")->Value()));
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick(TObject*) {
    // A speed button does not take the focus. Moving it here makes the field being left run its
    // own exit handler before the search starts.
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
    const std::string sql =
        unificado()
            ? std::string("SELECT DISTINCT /*PRG #4046*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Conta Contábil\"\r\n") +
                  kEmpenhosPlanoUnificado
            : std::string("SELECT DISTINCT /*PRG #4046*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO \"Código Empenho\"\r\n") +
                  kEmpenhosDoUsuario;
    // The query belongs to the shared search form. Its text is set before numero is called because
    // the parameters come from the SQL, and without them the company would be silently skipped.
    TQuery* q = F_PesquisaGlobal2->Query;
    q->Close();
    q->SQL.SetText(sql);
    numero(*q, "codigo_empresa", titulo().FieldByName("CODIGO_EMPRESA")->Value());
    // The numbers go with the order of the columns: here the code is column 2 and the description
    // column 1, while btn_historicoClick has them the other way round and passes 1 and 2. A change
    // of the SELECT list must be matched here.
    const Variant v = F_PesquisaGlobal2->Open(sql, 2, 1, kIniciado, pgWordSearch);
    // Null means that nothing was chosen, and the line keeps its empenho.
    if (v.IsNull()) return;
    linha().FieldByName("CODIGO_EMPENHO")->SetValue(v);
    // Storing the value in code does not fire the exit event, so the handler is called to check it
    // and fill in the description.
    DBEdit3Exit(DBEdit3);
}

// Searches the cost objects under conditions that depend on the mode, then passes the chosen one
// through the same check as a typed code.
void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick(TObject*) {
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    TQuery& l = linha();
    const Variant empenho = l.FieldByName("CODIGO_EMPENHO")->Value();
    std::string sql;
    if (unificado()) {
        // Must come before the SQL is built, since PossuiObjetoCusto() and CodigoContaContabil()
        // below read the account loaded here.
        verifica_conta_contabil(empenho.AsFloat());
        sql = std::string("SELECT /*PRG# 4046*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\r\n"
                          "  FROM VESKA_GER.OBJETO_CUSTO O\r\n"
                          " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN (") +
              kObjetosDoUsuario + ")\r\n";
        if (PossuiObjetoCusto() > 1)
            sql += "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT CO.CODIGO_OBJETO_CUSTO"
                   " FROM VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO WHERE CO.CODIGO_CONTA_CONTABIL = :codigo_conta_contabil)";
    } else {
        sql = std::string("SELECT /*PRG #4046*/ O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\"\r\n"
                          "  FROM VESKA_GER.OBJETO_CUSTO O\r\n"
                          " WHERE O.CODIGO_OBJETO_CUSTO IN (") +
              kObjetosDoUsuario +
              ")\r\n"
              "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM VESKA_GER.EMPENHO_CONTA EC"
              " WHERE EC.CODIGO_EMPENHO = :codigo_empenho AND EC.CODIGO_EMPRESA = :codigo_empresa)";
    }
    TQuery* q = F_PesquisaGlobal2->Query;
    q->Close();
    q->SQL.SetText(sql);
    // Each branch uses only some of these parameters: the account's in the unified mode, the
    // empenho's and the company's otherwise. The rest are skipped by numero.
    numero(*q, "codigo_conta_contabil", CodigoContaContabil());
    numero(*q, "codigo_empenho", empenho);
    numero(*q, "codigo_empresa", titulo().FieldByName("CODIGO_EMPRESA")->Value());
    const Variant v = F_PesquisaGlobal2->Open(sql, 2, 1, kIniciado, pgWordSearch);
    if (v.IsNull()) return;
    l.FieldByName("CODIGO_OBJETO_CUSTO")->SetValue(v);
    // In the unified mode this loads the account once more, and an account with its own object
    // puts that one in place of the choice.
    DBEdit2Exit(DBEdit2);
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick(TObject*) {
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
    const std::string sql =
        "SELECT /*PRG #6101*/ H.CODIGO_HISTORICO \"Código\", H.DESCRICAO \"Descrição\"\r\n"
        "  FROM VESKA_FIS.HISTORICO H\r\n"
        " ORDER BY H.DESCRICAO";
    F_PesquisaGlobal2->Query->Close();
    F_PesquisaGlobal2->Query->SQL.SetText(sql);
    const Variant v = F_PesquisaGlobal2->Open(sql, 1, 2, kContem, pgWordSearch);
    if (v.IsNull()) return;
    TQuery& l = linha();
    l.FieldByName("CODIGO_HISTORICO")->SetValue(v);
    // The line keeps both the code and the internal key of the history, so the key is looked up
    // from the code just chosen to keep the two in step.
    l.FieldByName("ID_HISTORICO")->SetValue(GetValorCampo("VESKA_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "", v));
    DBEdit4Exit(DBEdit4);
}
