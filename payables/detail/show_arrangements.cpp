// TF_Titulo_Pagar_Detalhe: what the show and the currency exit arrange outside the header's
// locks: the day's quotation of a third currency, the summary panels by currency, the approval
// history tab, the collection site of titles integrated under "METODO_C", the cost tab's
// columns under the unified chart of accounts, the invoice tab of an advance, and the payee's
// CNPJ or CPF mask.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/screen_parts.h"
#include "payables/temporary_query.h"
#include "platform/core/SysUtils.h"
#include "routines/U_VESKA.h"

namespace {

using payables::temporaria;
using payables::consulta;
using payables::controle;

bool metodo_c() { return GetParametroConfig("CALCULO_FATURAMENTO").AsString() == "METODO_C"; }

// Whether a currency index differs from a configured one (an unset configuration differs).
bool difere(const Variant& indice, const char* configuracao) {
    const Variant v = GetParametroConfig(configuracao);
    // With 1 configured, index 1 gives false and index 3 gives true; the empty test comes first so
    // that only a configured value is compared.
    return v.IsNullOrEmpty() || indice.AsFloat() != v.AsFloat();
}

}  // namespace

// Obtains the controls and prepares the queries without opening them, so it has to run before the
// methods that show, place or open them. Q_Cotacao and Q_Parametros fill their own parameters in
// BeforeOpen, aplica_mascara_favorecido fills that of Q_Aux, and the three lists keyed by
// :sequencial are opened by the methods that pass them to reabre_para_titulo.
void TF_Titulo_Pagar_Detalhe::cria_paineis_mostra() {
    TDataSource* ds = DBEdit1->DataSource;
    Label45 = controle<TLabel>(this, TabSheet1, "Label45", "Cotação Dia");
    DBText28 = controle<TDBText>(this, TabSheet1, "DBText28");
    DBText28->DataSource = ds;
    DBText28->DataField = "COTACAO_DIA";
    Label45->SetVisible(false);
    DBText28->SetVisible(false);

    Q_Cotacao = consulta(this, "Q_Cotacao",
                         "SELECT CASE WHEN :ORIGEM = 'T' THEN :VALOR ELSE VESKA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) END"
                         " VALOR_CAMBIO,\r\n"
                         "       VESKA_FIN.VALOR_INDICE(:CODIGO_INDICE, :HOJE) COTACAO_HOJE FROM DUAL");
    // Runs at each open and reads the title's record as it stands then, so closing and reopening
    // the query is enough to follow a change of title or currency.
    Q_Cotacao->BeforeOpen = [this](TDataSet*) {
        TQuery& t = *tabela();
        // A contract title keeps the exchange value typed for it; the others take the index
        // value of the issue date.
        Q_Cotacao->ParamByName("ORIGEM")->SetAsString(RG_Origem->EditValue().AsString());
        TParam* valor = Q_Cotacao->ParamByName("VALOR");
        // The type is set by hand because the title's field may be null, and a null carries no
        // type by which to bind the parameter; CODIGO_INDICE below is treated alike.
        valor->DataType = ftFloat;
        valor->SetValue(t.FieldByName("VALOR_CAMBIO")->Value());
        // Drops the time of day, so 45000.75 becomes 45000 and the index is looked up by whole
        // day. A null issue date becomes 0.
        const TDateTime emissao =
            t.FieldByName("DATA_EMISSAO")->IsNull() ? 0 : std::floor(t.FieldByName("DATA_EMISSAO")->AsDateTime());
        Q_Cotacao->ParamByName("HOJE")->SetAsDateTime(emissao);
        TParam* indice = Q_Cotacao->ParamByName("CODIGO_INDICE");
        indice->DataType = ftFloat;
        indice->SetValue(t.FieldByName("CODIGO_INDICE")->Value());
    };
    Q_Cotacao->AfterOpen = [](TDataSet* q) {
        for (int i = 0; i < q->FieldCount(); ++i) q->Fields[i]->DisplayFormat = ",0.00";
    };

    b_imprimir = controle<TSpeedButton>(this, TabSheet3, "b_imprimir", "Im&prime");
    b_imprimir->Hint = "Imprime Histórico Pagamento";
    b_imprimir->ShowHint = true;
    gbNotaEntrada = controle<TGroupBox>(this, TabSheet6, "gbNotaEntrada", "Nota Entrada");
    p_Total = controle<TPanel>(this, TabSheet6, "p_Total");
    gbTipoBaixa = controle<TGroupBox>(this, TabSheet6, "gbTipoBaixa", "Tipo Baixa");
    Panel3 = controle<TPanel>(this, TabSheet3, "Panel3");
    pMoedaNacional = controle<TPanel>(this, Panel3, "pMoedaNacional");
    lbMoedaNacional = controle<TLabel>(this, pMoedaNacional, "lbMoedaNacional", "Moeda Nacional");
    LbNacional = controle<TLabel>(this, pMoedaNacional, "LbNacional", "Liquidado");
    LbEstrangeira1 = controle<TLabel>(this, pMoedaNacional, "LbEstrangeira1", "Liquidado");
    DBText27 = controle<TDBText>(this, pMoedaNacional, "DBText27");
    LbEstrangeira2 = controle<TLabel>(this, pMoedaNacional, "LbEstrangeira2", "Liquidado");
    DBText15 = controle<TDBText>(this, pMoedaNacional, "DBText15");
    Label42 = controle<TLabel>(this, pMoedaNacional, "Label42", "Em Aberto");
    DBText11 = controle<TDBText>(this, pMoedaNacional, "DBText11");
    pCotacao = controle<TPanel>(this, Panel3, "pCotacao", "Cotação");
    DBText35 = controle<TDBText>(this, pCotacao, "DBText35");
    pMoedaEstrangeira = controle<TPanel>(this, Panel3, "pMoedaEstrangeira");
    lbMoedaEstrangeira = controle<TLabel>(this, pMoedaEstrangeira, "lbMoedaEstrangeira", "U$");
    DBText41 = controle<TDBText>(this, pMoedaEstrangeira, "DBText41");
    DBText43 = controle<TDBText>(this, pMoedaEstrangeira, "DBText43");
    DBText42 = controle<TDBText>(this, pMoedaEstrangeira, "DBText42");
    pLegenda = controle<TPanel>(this, Panel3, "pLegenda", "Legenda");

    // MAX without GROUP BY returns a row even when no company matches, with a null in it, which
    // mostra_historico_aprovacao has to test for. A null or zero company takes the highest number
    // over all companies, and a row with no number counts as 1.
    Q_Parametros = consulta(this, "Q_Parametros",
                            "SELECT /*PRG #4044*/ MAX(NVL(QTDE_APROVACAO_FINANCEIRA, 1)) QTDE_APROVACAO_FINANCEIRA\r\n"
                            "  FROM VESKA_FIN.PARAMETROS\r\n"
                            " WHERE (NVL(:codigo_empresa, 0) = 0 OR CODIGO_EMPRESA = :codigo_empresa)");
    Q_Parametros->BeforeOpen = [this](TDataSet*) {
        TParam* p = Q_Parametros->ParamByName("codigo_empresa");
        p->DataType = ftFloat;
        p->SetValue(tabela()->FieldByName("CODIGO_EMPRESA")->Value());
    };
    // The union is ordered by position, id first and date second: the creation row, with its fixed
    // id 1, comes before approvals with larger ids, and a tie on 1 is settled by the date. Types
    // outside V, A, R and N, null included, read as 'Pendente'.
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

    // A settlement date before 1900 (a zero date) shows empty; read through a sub-select of the
    // column itself so that the value stays a date.
    Q_HistoricoCancelamentoPagFor = consulta(
        this, "Q_HistoricoCancelamentoPagFor",
        "SELECT /*PRG #4044*/ H.SEQUENCIAL_TITULO_PAGAR, P.NUMERO_PAGAMENTO, H.DATA_PAGAMENTO, M.MODALIDADE_PAGAMENTO,\r\n"
        "       CASE H.RETORNO WHEN 'E' THEN 'Enviado' WHEN 'O' THEN 'OK' WHEN 'R' THEN 'Rejeitado'\r\n"
        "                      WHEN 'F' THEN 'Finalizado' END RETORNO,\r\n"
        "       (SELECT B.DATA_BAIXA FROM VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR B\r\n"
        "         WHERE B.ID_HISTORICO_CANC_PAGFOR = H.ID_HISTORICO_CANC_PAGFOR\r\n"
        "           AND B.DATA_BAIXA >= TO_DATE('01/01/1900', 'DD/MM/YYYY')) DATA_BAIXA,\r\n"
        "       H.USUARIO_CANCELAMENTO, H.DATA_CANCELAMENTO\r\n"
        "  FROM VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H\r\n"
        "  LEFT JOIN VESKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = H.SEQUENCIAL_PAGAMENTO\r\n"
        "  LEFT JOIN VESKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = H.ID_TITULO_PAGAR_MODALIDADE\r\n"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial\r\n"
        " ORDER BY H.DATA_CANCELAMENTO DESC");
    DTS_HistoricoCancelamentoPagFor = new TDataSource(this);
    DTS_HistoricoCancelamentoPagFor->SetDataSet(Q_HistoricoCancelamentoPagFor);
    DBGrid6 = controle<TDBGrid>(this, TabSheet7, "DBGrid6");
    DBGrid6->DataSource = DTS_HistoricoCancelamentoPagFor;
    DBGrid6->ReadOnly = true;
    const char* cancelamentos[][2] = {{"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"NUMERO_PAGAMENTO", "Número Pagamento"},
                                      {"DATA_PAGAMENTO", "Data Pagamento"},   {"MODALIDADE_PAGAMENTO", "Modalidade"},
                                      {"RETORNO", "Retorno"},                 {"DATA_BAIXA", "Data Baixa"},
                                      {"USUARIO_CANCELAMENTO", "Usuário"},    {"DATA_CANCELAMENTO", "Data"}};
    for (const auto& c : cancelamentos) {
        TColumn* col = DBGrid6->Columns.Add();
        col->FieldName = c[0];
        col->Title.Caption = c[1];
    }

    // SUM with OVER () repeats the whole total on each row: payments of 100 and 250 give
    // TOTAL_PAGO 350 on both, so DBText_TotalPago shows it whichever row the grid is on.
    Q_TitulosAdiantamento = consulta(
        this, "Q_TitulosAdiantamento",
        "SELECT /*PRG #4044*/ A.SEQUENCIAL_TITULO_PAGAR, A.NUMERO_TITULO, A.VALOR, A.DATA_BAIXA, F.RAZAO_SOCIAL,\r\n"
        "       P.VALOR_PAGO, SUM(P.VALOR_PAGO) OVER () TOTAL_PAGO\r\n"
        "  FROM VESKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P\r\n"
        "  JOIN VESKA_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_ADIANTAMENTO\r\n"
        "  LEFT JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR\r\n"
        " WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial");
    Q_TitulosAdiantamento->AfterOpen = [](TDataSet* q) {
        for (const char* c : {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"}) q->FieldByName(c)->DisplayFormat = ",0.00;-,0.00";
    };
    DS_TitulosAdiantamento = new TDataSource(this);
    DS_TitulosAdiantamento->SetDataSet(Q_TitulosAdiantamento);
    DBGrid7 = controle<TDBGrid>(this, tabTitulosAdiantamento, "DBGrid7");
    DBGrid7->DataSource = DS_TitulosAdiantamento;
    DBGrid7->ReadOnly = true;
    const char* adiantamentos[][2] = {{"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"NUMERO_TITULO", "Número Título"},
                                      {"VALOR", "Valor Título"},           {"DATA_BAIXA", "Data Baixa"},
                                      {"RAZAO_SOCIAL", "Fornecedor"},      {"VALOR_PAGO", "Valor Pago"}};
    for (const auto& c : adiantamentos) {
        TColumn* col = DBGrid7->Columns.Add();
        col->FieldName = c[0];
        col->Title.Caption = c[1];
    }
    controle<TLabel>(this, tabTitulosAdiantamento, "Label_TotalPago", "Total Pago");
    auto* total = controle<TDBText>(this, tabTitulosAdiantamento, "DBText_TotalPago");
    total->DataSource = DS_TitulosAdiantamento;
    total->DataField = "TOTAL_PAGO";

    // A person type other than 'J' or 'F' matches no branch and gives a null mask.
    Q_Aux = consulta(this, "Q_Aux",
                     "SELECT CASE :TIPO_ENTIDADE WHEN 'J' THEN MASCARA_CNPJ WHEN 'F' THEN MASCARA_CPF END MASCARA\r\n"
                     "  FROM VESKA.CONFIG_VESKA");
}

// Reads the symbol from the index table at each call; a code with no row gives empty text, which
// the callers put straight into the foreign panel's caption.
std::string TF_Titulo_Pagar_Detalhe::CifraMoeda(double Codigo) {
    auto q = temporaria(this, "SELECT CIFRA FROM VESKA_FIN.INDICE WHERE CODIGO_INDICE = :codigo");
    q->ParamByName("codigo")->SetAsFloat(Codigo);
    q->Open();
    return q->IsEmpty() ? std::string() : q->Fields[0]->AsString();
}

// For a foreign currency the national panel runs from 185 to 185 + 409 = 594, just short of the
// quotation at 602, with the foreign panel from 680. Otherwise it widens to 608 over the room of
// the two hidden panels, and its Left is not touched.
void TF_Titulo_Pagar_Detalhe::MostraPaineisMoeda(bool Estrangeira) {
    pLegenda->SetVisible(true);
    pMoedaNacional->SetVisible(true);
    pCotacao->SetVisible(Estrangeira);
    pMoedaEstrangeira->SetVisible(Estrangeira);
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

// Goes through the cases in turn: no configuration, no foreign currency at all, the configured
// foreign currency, then the currencies of the payments. Symbols are appended to the captions, not
// put in their place, so the method counts on the texts that cria_paineis_mostra gave them.
void TF_Titulo_Pagar_Detalhe::ArranjaResumo() {
    TQuery& t = *tabela();
    // Gives the "Em Aberto" line the same Top on all three panels, DBText35 being on the quotation
    // panel and DBText42 on the foreign one. The callers pass 68 and 83 when no foreign row shows,
    // 94 and 110 when there is one.
    auto linha_aberto = [this](int top, int altura) {
        for (TControl* c : std::initializer_list<TControl*>{Label42, DBText11, DBText35, DBText42}) c->Top = top;
        Panel3->Height = altura;
    };
    auto mostra = [](std::initializer_list<TControl*> controles, bool valor) {
        for (TControl* c : controles) c->SetVisible(valor);
    };
    auto q = temporaria(this,
                        "SELECT /*PRG #4044*/ (SELECT I.CIFRA FROM VESKA_FIN.INDICE I WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL)"
                        " CIFRA_NACIONAL,\r\n"
                        "       (SELECT I.CIFRA FROM VESKA_FIN.INDICE I WHERE I.CODIGO_INDICE = C.MOEDA_ESTRANGEIRA1)"
                        " CIFRA_ESTRANGEIRA,\r\n"
                        "       NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL, C.MOEDA_NACIONAL\r\n"
                        "  FROM VESKA.CONFIG_VESKA C");
    q->Open();
    // A row whose caption is hidden hides its values too (the second foreign row's included),
    // so no amount shows without its caption.
    if (q->IsEmpty()) {
        mostra({LbEstrangeira1, DBText27, DBText41, LbEstrangeira2, DBText15, DBText43}, false);
        linha_aberto(68, 83);
        return;
    }
    // The currencies of the title's first and second payments outside the national one.
    auto p = temporaria(this,
                        "SELECT /*PRG #4044*/ I.CIFRA FROM VESKA_FIN.PAGAMENTO_TITULO P\r\n"
                        "  LEFT JOIN VESKA_FIN.INDICE I ON I.CODIGO_INDICE = P.MOEDA_PAGAMENTO\r\n"
                        " WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial AND P.MOEDA_PAGAMENTO IS NOT NULL\r\n"
                        "   AND P.MOEDA_PAGAMENTO <> NVL(:nacional, 0)\r\n"
                        " ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO");
    p->ParamByName("sequencial")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    // The statement reads a null national currency as 0, because a comparison with null would drop
    // all the payments. Two payments in one currency fill both places: with national 1, payments
    // in 1, 2 and 2 give the symbol of 2 twice.
    TParam* nacional = p->ParamByName("nacional");
    nacional->DataType = ftFloat;
    nacional->SetValue(q->FieldByName("MOEDA_NACIONAL")->Value());
    p->Open();
    std::vector<Variant> pagas;
    for (p->First(); !p->Eof() && pagas.size() < 2; p->Next()) pagas.push_back(p->Fields[0]->Value());
    // A payment whose currency has no row in the index table gives a null symbol yet still counts
    // in pagas. So pagas.empty() tells whether there was a foreign payment, and the IsNull tests
    // below tell whether it has a symbol to show.
    const Variant primeira = pagas.empty() ? Variant::Null() : pagas[0];
    const Variant segunda = pagas.size() < 2 ? Variant::Null() : pagas[1];
    auto entre = [](const Variant& cifra) { return " (" + cifra.AsString() + ") "; };

    lbMoedaNacional->Caption += entre(q->FieldByName("CIFRA_NACIONAL")->Value());
    lbMoedaEstrangeira->Caption = t.FieldByName("CIFRA")->AsString();
    const Variant indice = t.FieldByName("CODIGO_INDICE")->Value();
    if (indice.AsFloat() != q->FieldByName("MOEDA_NACIONAL")->AsFloat()) {
        MostraPaineisMoeda(true);
        lbMoedaEstrangeira->Caption = CifraMoeda(indice.AsFloat());
    } else {
        MostraPaineisMoeda(false);
    }
    const int conta = q->FieldByName("CONTA_MOEDA_INTERNACIONAL")->AsInteger();
    const TField* estrangeira = q->FieldByName("CIFRA_ESTRANGEIRA");
    if (estrangeira->IsNull() && conta == 0 && pagas.empty()) {
        mostra({LbEstrangeira1, LbEstrangeira2, DBText27, DBText41, DBText15, DBText43}, false);
        linha_aberto(68, 83);
        return;
    }
    // With no foreign payment to name a currency, the configured one names the first row: the
    // symbol U$ makes the caption "Liquidado (U$) ". A CONTA_MOEDA_INTERNACIONAL of 1 skips this
    // and leaves the rows to the payments.
    if (conta != 1 && pagas.empty()) {
        LbEstrangeira1->Caption += entre(estrangeira->Value());
        LbEstrangeira1->SetVisible(true);
        mostra({LbEstrangeira2, DBText15, DBText43}, false);
        linha_aberto(94, 110);
        return;
    }
    lbMoedaEstrangeira->Caption += entre(primeira);
    if (primeira.IsNull()) {
        mostra({LbEstrangeira1, DBText27, DBText41}, false);
    } else {
        LbEstrangeira1->Caption += entre(primeira);
        mostra({LbEstrangeira1, DBText27, DBText41}, true);
    }
    if (segunda.IsNull()) {
        mostra({LbEstrangeira2, DBText15, DBText43}, false);
    } else {
        LbEstrangeira2->Caption += entre(segunda);
        mostra({LbEstrangeira2, DBText15, DBText43}, true);
    }
    // Both can be null here, for instance when CONTA_MOEDA_INTERNACIONAL is 1 and there was no
    // foreign payment; the open line then moves up into the place of the hidden rows.
    if (!primeira.IsNull() || !segunda.IsNull())
        linha_aberto(94, 110);
    else
        linha_aberto(68, 83);
}

void TF_Titulo_Pagar_Detalhe::MostraCotacaoDia() {
    // With national 1 and first foreign 2 configured, index 3 shows the quotation while 1, 2 and a
    // missing index hide it. If neither is configured, whatever index the title has counts as a
    // third currency.
    const Variant indice = tabela()->FieldByName("CODIGO_INDICE")->Value();
    const bool mostra =
        !indice.IsNullOrEmpty() && difere(indice, "MOEDA_NACIONAL") && difere(indice, "MOEDA_ESTRANGEIRA1");
    Label45->SetVisible(mostra);
    DBText28->SetVisible(mostra);
}

void TF_Titulo_Pagar_Detalhe::mostra_historico_aprovacao() {
    // Closed first so that the open runs BeforeOpen again and takes this title's company.
    Q_Parametros->Close();
    Q_Parametros->Open();
    reabre_para_titulo(Q_HistoricoAprovacao);
    const TField* qtde = Q_Parametros->FieldByName("QTDE_APROVACAO_FINANCEIRA");
    // A quantity of 1 hides the tab and 2 shows it. The null test is needed for a company without
    // parameters, for which the query still returns a row.
    tbsHistoricoAprovacao->SetTabVisible(!Q_Parametros->IsEmpty() && !qtde->IsNull() && qtde->AsInteger() > 1);
}

// An integrated title opens the site whether or not it is being edited. Otherwise, while a title
// is altered, the days left to its original due date open or close the site, and
// SITUACAO_APROVACAO 'N' then opens it whatever the days said. During an insert neither of these
// last two rules applies.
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
        if (!q->IsEmpty() && !q->Fields[0]->IsNull()) {
            for (TControl* c : std::initializer_list<TControl*>{DBEdit13, B_Local, DBEdit2, b_Fornecedor})
                c->SetEnabled(true);
            DBEdit2->Color = clWindow;
        }
    }
    if (!editando()) return;
    auto q = temporaria(this,
                        "SELECT /*PRG #4044*/ TRUNC(:data_vencimento_original) - TRUNC(SYSDATE) DIAS,\r\n"
                        "       NUMERO_RECNO_DATAFLEX, SITUACAO_APROVACAO\r\n"
                        "  FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :sequencial");
    TParam* vencimento = q->ParamByName("data_vencimento_original");
    // The type tells the database that TRUNC is given a date and not a number. The value comes
    // from the record on screen, unsaved changes included, while the other columns are those
    // stored.
    vencimento->DataType = ftDateTime;
    vencimento->SetValue(t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->Value());
    q->ParamByName("sequencial")->SetValue(chave);
    q->Open();
    const bool alterando = t.State() == dsEdit;
    auto local = [this](bool livre) {
        DBEdit13->SetEnabled(livre);
        B_Local->SetEnabled(livre);
    };
    // Whole days are compared: while being altered, a title due on the 10th is open on the 8th,
    // with 2 days left, and closed on the 9th, with 1. One with no stored row is closed too.
    if (!q->IsEmpty() && !q->FieldByName("NUMERO_RECNO_DATAFLEX")->IsNull())
        local(true);
    else if (alterando)
        local(!q->IsEmpty() && q->FieldByName("DIAS")->AsFloat() > 1);
    // This test can open the site but not close it, and it has to follow the test of days, which
    // would otherwise undo it.
    if (alterando && !q->IsEmpty() && q->FieldByName("SITUACAO_APROVACAO")->AsString() == "N") local(true);
}

void TF_Titulo_Pagar_Detalhe::mostra_cancelamentos_pagfor() {
    reabre_para_titulo(Q_HistoricoCancelamentoPagFor);
    // IsEmpty judges the rows just read, so the tab is shown or hidden after the reopen; before
    // it, the answer would be that of the previous title.
    TabSheet7->SetTabVisible(!Q_HistoricoCancelamentoPagFor->IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::mostra_adiantamentos() {
    reabre_para_titulo(Q_TitulosAdiantamento);
    tabTitulosAdiantamento->SetTabVisible(!Q_TitulosAdiantamento->IsEmpty());
}

// An advance shows, under its invoices, its totals and the titles it settled ("Compensação");
// any other title only its invoices, over the whole tab.
void TF_Titulo_Pagar_Detalhe::dispoe_aba_nota_entrada() {
    // Height of the invoices box of an advance, and top of the box under it. In a tab 400 high the
    // boxes take 132 and 268; in one of 100, std::max gives the lower box 0 instead of -32.
    constexpr int kAlturaNotas = 132;
    const bool adiantamento = tabela()->FieldByName("ORIGEM")->AsString() == "A";
    p_Total->SetVisible(adiantamento);
    gbTipoBaixa->SetVisible(adiantamento);
    gbNotaEntrada->Top = 0;
    gbNotaEntrada->Height = adiantamento ? kAlturaNotas : TabSheet6->Height;
    if (adiantamento) {
        gbTipoBaixa->Top = kAlturaNotas;
        gbTipoBaixa->Height = std::max(0, TabSheet6->Height - kAlturaNotas);
    }
    TabSheet6->Caption = adiantamento ? "Compensação" : "Nota Entrada";
}

void TF_Titulo_Pagar_Detalhe::mostra_plano_contas() {
    const bool unificado = plano_contas_unificado == 1;
    Panel12->SetVisible(unificado);
    // Columns count from zero, so this is the third column of DBGrid2; the caption goes by
    // position, and moving the grid's columns means changing this number.
    DBGrid2->Columns[2]->Title.Caption = unificado ? "Conta Contábil" : "Empenho";
}

// The field keeps its mask from one payee to the next, so this must run again when the person type
// changes; a type without a mask clears the earlier one.
void TF_Titulo_Pagar_Detalhe::aplica_mascara_favorecido(const std::string& tipo_pessoa) {
    Q_Aux->Close();
    Q_Aux->ParamByName("TIPO_ENTIDADE")->SetAsString(tipo_pessoa);
    Q_Aux->Open();
    tabela()->FieldByName("CGC_FAVORECIDO")->EditMask = Q_Aux->IsEmpty() ? std::string() : Q_Aux->Fields[0]->AsString();
}
