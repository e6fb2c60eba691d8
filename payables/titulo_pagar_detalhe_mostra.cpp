// TF_Titulo_Pagar_Detalhe: what the show and the currency exit arrange outside the header's
// locks: the day's quotation of a third currency, the summary panels by currency, the approval
// history tab, the collection site of titles integrated under "METODO_C", the cost tab's
// columns under the unified chart of accounts, and the payee's CNPJ or CPF mask.
#include <cmath>
#include <memory>

#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/SysUtils.h"
#include "routines/U_VESKA.h"

namespace {

// For a statement read once inside a method: the pointer destroys the query at the end of the
// scope, long before the form that owns it goes.
std::unique_ptr<TQuery> temporaria(TComponent* owner, const std::string& sql) {
    auto q = std::make_unique<TQuery>(owner);
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    return q;
}

// Unlike temporaria, this leaves the query to its owner, so the form's members can hold the plain
// pointer and reopen it for each title.
TQuery* consulta(TComponent* owner, const char* name, const std::string& sql) {
    auto* q = new TQuery(owner);
    q->Name = name;
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    return q;
}

template <class T>
T* controle(TComponent* owner, TWinControl* parent, const char* name, const char* caption = nullptr) {
    auto* c = new T(owner);
    c->Name = name;
    c->SetParent(parent);
    if constexpr (requires { c->Caption; }) {
        if (caption) c->Caption = caption;
    }
    return c;
}

bool metodo_c() { return GetParametroConfig("CALCULO_FATURAMENTO").AsString() == "METODO_C"; }

// Whether a currency index differs from a configured one (an unset configuration differs).
bool difere(const Variant& indice, const char* configuracao) {
    const Variant v = GetParametroConfig(configuracao);
    // An unset configuration can exclude no currency, so it counts as different instead of being
    // compared as a number.
    return v.IsNullOrEmpty() || indice.AsFloat() != v.AsFloat();
}

}  // namespace

// Makes the controls and queries that the other methods here use, so it must run before them, and
// after DBEdit1, the tab sheets and DS_Custo_Titulo_Pagar exist. No query is opened here; those
// that depend on the title bind their parameters when they open.
void TF_Titulo_Pagar_Detalhe::cria_paineis_mostra() {
    TDataSource* ds = DBEdit1->DataSource;
    Label45 = controle<TLabel>(this, TabSheet1, "Label45", "Cotação Dia");
    DBText28 = controle<TDBText>(this, TabSheet1, "DBText28");
    DBText28->DataSource = ds;
    DBText28->DataField = "COTACAO_DIA";
    // Both stay hidden until MostraCotacaoDia finds a title in a third currency.
    Label45->SetVisible(false);
    DBText28->SetVisible(false);

    // HOJE carries the title's issue date, bound just before opening. Origin 'T' returns the typed
    // VALOR as VALOR_CAMBIO; COTACAO_HOJE is the index value on that date for either origin.
    Q_Cotacao = consulta(this, "Q_Cotacao",
                         "SELECT CASE WHEN :ORIGEM = 'T' THEN :VALOR ELSE VESKA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) END"
                         " VALOR_CAMBIO,\r\n"
                         "       VESKA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) COTACAO_HOJE FROM DUAL");
    // Binding here means that closing and opening the query is enough to follow the current title
    // and whatever is typed in it, saved or not.
    Q_Cotacao->BeforeOpen = [this](TDataSet*) {
        TQuery& t = *tabela();
        // A contract title keeps the exchange value typed for it; the others take the index
        // value of the issue date.
        Q_Cotacao->ParamByName("ORIGEM")->SetAsString(RG_Origem->EditValue().AsString());
        TParam* valor = Q_Cotacao->ParamByName("VALOR");
        valor->DataType = ftFloat;
        valor->SetValue(t.FieldByName("VALOR_CAMBIO")->Value());
        // floor drops the time of day, so the quotation is asked for the date alone; a title with
        // no issue date yet asks for day 0.
        const TDateTime emissao =
            t.FieldByName("DATA_EMISSAO")->IsNull() ? 0 : std::floor(t.FieldByName("DATA_EMISSAO")->AsDateTime());
        Q_Cotacao->ParamByName("HOJE")->SetAsDateTime(emissao);
        TParam* indice = Q_Cotacao->ParamByName("CODIGO_INDICE");
        indice->DataType = ftFloat;
        indice->SetValue(t.FieldByName("CODIGO_INDICE")->Value());
    };
    // Set at each opening, over the fields the statement has just given.
    Q_Cotacao->AfterOpen = [](TDataSet* q) {
        for (int i = 0; i < q->FieldCount(); ++i) q->Fields[i]->DisplayFormat = ",0.00";
    };

    Panel3 = controle<TPanel>(this, TabSheet3, "Panel3");
    pMoedaNacional = controle<TPanel>(this, Panel3, "pMoedaNacional");
    lbMoedaNacional = controle<TLabel>(this, pMoedaNacional, "lbMoedaNacional", "Moeda Nacional");
    pCotacao = controle<TPanel>(this, Panel3, "pCotacao", "Cotação");
    pMoedaEstrangeira = controle<TPanel>(this, Panel3, "pMoedaEstrangeira");
    lbMoedaEstrangeira = controle<TLabel>(this, pMoedaEstrangeira, "lbMoedaEstrangeira", "U$");
    pLegenda = controle<TPanel>(this, Panel3, "pLegenda", "Legenda");

    Panel12 = controle<TPanel>(this, TabSheet2, "Panel12");
    DBGrid2 = controle<TDBGrid>(this, TabSheet2, "DBGrid2");
    DBGrid2->DataSource = DS_Custo_Titulo_Pagar;
    DBGrid2->ReadOnly = true;
    // The order matters: mostra_plano_contas changes the caption of the third column by its index,
    // 2.
    const char* colunas[][2] = {{"VALOR", "Valor"}, {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo"},
                                {"DESCRICAO_EMPENHO", "Empenho"}};
    for (const auto& c : colunas) {
        TColumn* col = DBGrid2->Columns.Add();
        col->FieldName = c[0];
        col->Title.Caption = c[1];
    }

    // A null or zero company takes the highest count among all companies. An unset count is read
    // as 1, and MAX without grouping gives one row even when no company matches, with a null in
    // it.
    Q_Parametros = consulta(this, "Q_Parametros",
                            "SELECT /*PRG #4044*/ MAX(NVL(QTDE_APROVACAO_FINANCEIRA, 1)) QTDE_APROVACAO_FINANCEIRA\r\n"
                            "  FROM VESKA_FIN.PARAMETROS\r\n"
                            " WHERE (NVL(:codigo_empresa, 0) = 0 OR CODIGO_EMPRESA = :codigo_empresa)");
    Q_Parametros->BeforeOpen = [this](TDataSet*) {
        TParam* p = Q_Parametros->ParamByName("codigo_empresa");
        p->DataType = ftFloat;
        p->SetValue(tabela()->FieldByName("CODIGO_EMPRESA")->Value());
    };
    // Joins the title's creation, as a first event of type 'C', to its approval records. Rows sort
    // by id and then by date, and the creation has the fixed id 1 so that it comes before the
    // approvals with higher ids.
    Q_HistoricoAprovacao = consulta(
        this, "Q_HistoricoAprovacao",
        "SELECT /*PRG #4044*/ 1 ID_TITULO_PAGAR_APROVACAO, 'C' CODIGO_TIPO, 'Criação' TIPO, T.USUARIO_CRIACAO USUARIO,\r\n"
        "       T.DATA_CRIACAO DATA\r\n"
        "  FROM VESKA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial\r\n"
        "UNION ALL\r\n"
        "SELECT A.ID_TITULO_PAGAR_APROVACAO, A.TIPO,\r\n"
        "       CASE A.TIPO WHEN 'V' THEN 'Visto' WHEN 'A' THEN 'Aprovação' WHEN 'R' THEN 'Redirecionada'\r\n"
        "                   WHEN 'N' THEN 'Não Aprovado' ELSE 'Pendente' END,\r\n"
        "       A.USUARIO, A.DATA\r\n"
        "  FROM VESKA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = :sequencial\r\n"
        " ORDER BY 1, 5");
    DS_HistoricoAprovacao = new TDataSource(this);
    DS_HistoricoAprovacao->SetDataSet(Q_HistoricoAprovacao);

    // 'J' picks the CNPJ mask and 'F' the CPF one; for another type the CASE has no ELSE and gives
    // null.
    Q_Aux = consulta(this, "Q_Aux",
                     "SELECT CASE :TIPO_ENTIDADE WHEN 'J' THEN MASCARA_CNPJ WHEN 'F' THEN MASCARA_CPF END MASCARA\r\n"
                     "  FROM VESKA.CONFIG_VESKA");
}

std::string TF_Titulo_Pagar_Detalhe::CifraMoeda(double Codigo) {
    auto q = temporaria(this, "SELECT CIFRA FROM VESKA_FIN.INDICE WHERE CODIGO_INDICE = :codigo");
    q->ParamByName("codigo")->SetAsFloat(Codigo);
    q->Open();
    // A code with no INDICE row gives an empty text instead of an error.
    return q->IsEmpty() ? std::string() : q->Fields[0]->AsString();
}

void TF_Titulo_Pagar_Detalhe::MostraPaineisMoeda(bool Estrangeira) {
    pLegenda->SetVisible(true);
    pMoedaNacional->SetVisible(true);
    pCotacao->SetVisible(Estrangeira);
    pMoedaEstrangeira->SetVisible(Estrangeira);
    // The positions are in pixels and fit together: the national panel starts at 185 and with
    // width 409 ends at 594, 8 before the quotation panel at 602. Without the foreign panels it
    // widens to 608 and takes up their room.
    if (pCotacao->Visible()) {
        pCotacao->Left = 602;
        pMoedaEstrangeira->Left = 680;
        pMoedaNacional->Left = 185;
        pLegenda->Left = 0;
        pMoedaNacional->Width = 409;
    } else {
        pMoedaNacional->Width = 608;
    }
}

void TF_Titulo_Pagar_Detalhe::MostraCotacaoDia() {
    const Variant indice = tabela()->FieldByName("CODIGO_INDICE")->Value();
    // With national currency 1 and foreign currency 2 configured, a title in 3 shows the day's
    // quotation, and one in 1, in 2 or in no currency hides it.
    const bool mostra =
        !indice.IsNullOrEmpty() && difere(indice, "MOEDA_NACIONAL") && difere(indice, "MOEDA_ESTRANGEIRA1");
    Label45->SetVisible(mostra);
    DBText28->SetVisible(mostra);
}

void TF_Titulo_Pagar_Detalhe::mostra_historico_aprovacao() {
    // Closed first so that the opening runs BeforeOpen again and reads the parameters of the
    // current title's company.
    Q_Parametros->Close();
    Q_Parametros->Open();
    reabre_para_titulo(Q_HistoricoAprovacao);
    const TField* qtde = Q_Parametros->FieldByName("QTDE_APROVACAO_FINANCEIRA");
    // One approval or none needs no history, so the tab shows from two on; the history itself is
    // reopened in either case.
    tbsHistoricoAprovacao->SetTabVisible(!Q_Parametros->IsEmpty() && !qtde->IsNull() && qtde->AsInteger() > 1);
}

// Works in two steps: the first opens four controls of an integrated title in any state of the
// form, and the second decides the collection site alone, only while the title is being edited or
// inserted. Other billing methods leave the controls as they were.
void TF_Titulo_Pagar_Detalhe::libera_local_metodo_c() {
    if (!metodo_c()) return;
    TQuery& t = *tabela();
    const Variant chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    // A title integrated from the other system keeps its collection site and supplier open.
    {
        auto q = temporaria(this,
                            "SELECT /*PRG #4044*/ NUMERO_RECNO_DATAFLEX, DATA_INTEGRACAO FROM VESKA_FIN.TITULO_PAGAR"
                            " WHERE SEQUENCIAL_TITULO_PAGAR = :sequencial");
        q->ParamByName("sequencial")->SetValue(chave);
        q->Open();
        // A filled NUMERO_RECNO_DATAFLEX is what marks the title as integrated; DATA_INTEGRACAO is
        // read but does not decide.
        if (!q->IsEmpty() && !q->Fields[0]->IsNull()) {
            for (TControl* c : std::initializer_list<TControl*>{DBEdit13, B_Local, DBEdit2, b_Fornecedor})
                c->SetEnabled(true);
            DBEdit2->Color = clWindow;
        }
    }
    if (!editando()) return;
    // The due date comes from the form, so a change not yet saved counts, while the integration
    // mark and the approval situation come from the stored row. The days are counted from the
    // database server's date, not the workstation's.
    auto q = temporaria(this,
                        "SELECT /*PRG #4044*/ TRUNC(:data_vencimento_original) - TRUNC(SYSDATE) DIAS,\r\n"
                        "       NUMERO_RECNO_DATAFLEX, SITUACAO_APROVACAO\r\n"
                        "  FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :sequencial");
    TParam* vencimento = q->ParamByName("data_vencimento_original");
    vencimento->DataType = ftDateTime;
    vencimento->SetValue(t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->Value());
    q->ParamByName("sequencial")->SetValue(chave);
    q->Open();
    const bool alterando = t.State() == dsEdit;
    auto local = [this](bool livre) {
        DBEdit13->SetEnabled(livre);
        B_Local->SetEnabled(livre);
    };
    // An integrated title is free whatever its due date. Otherwise, a title under change needs
    // more than one day left: due on the 12th, it is open on the 10th (2 days) and locked on the
    // 11th (1 day). A new title that is not integrated keeps the state it had.
    if (!q->IsEmpty() && !q->FieldByName("NUMERO_RECNO_DATAFLEX")->IsNull())
        local(true);
    else if (alterando)
        local(!q->IsEmpty() && q->FieldByName("DIAS")->AsFloat() > 1);
    // Must come after the due-date rule, because it overrides it: situation 'N' reopens the site
    // even on the last day.
    if (alterando && !q->IsEmpty() && q->FieldByName("SITUACAO_APROVACAO")->AsString() == "N") local(true);
}

void TF_Titulo_Pagar_Detalhe::mostra_plano_contas() {
    const bool unificado = plano_contas_unificado == 1;
    Panel12->SetVisible(unificado);
    // Both captions are written, so the column returns to "Empenho" when the chart is not unified.
    DBGrid2->Columns[2]->Title.Caption = unificado ? "Conta Contábil" : "Empenho";
}

void TF_Titulo_Pagar_Detalhe::aplica_mascara_favorecido(const std::string& tipo_pessoa) {
    // The query must be closed before the new type is bound, or it would keep the row of the
    // previous payee.
    Q_Aux->Close();
    Q_Aux->ParamByName("TIPO_ENTIDADE")->SetAsString(tipo_pessoa);
    Q_Aux->Open();
    // No configuration row means an empty mask, which also removes the one left by an earlier
    // payee.
    tabela()->FieldByName("CGC_FAVORECIDO")->EditMask = Q_Aux->IsEmpty() ? std::string() : Q_Aux->Fields[0]->AsString();
}
