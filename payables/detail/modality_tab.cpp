// The tab "Modalidade Pagamento" of the title detail: the title's payment modalities, the
// defaults of a new one, the rules a modality passes before it is posted, the wallet value
// kept on the title and the three buttons that open the modality editor.
#include <cmath>
#include <memory>
#include <string>

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/field_maps.h"
#include "payables/title_list.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/payment_under_way.h"
#include "payables/screen_parts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/Rotinas.h"
#include "routines/U_VESKA.h"

namespace {

// These names are table columns and statement parameters at once: the select, the insert and the
// update below are all built from this list. A name added here must exist in the table, and it
// then reaches all three statements without further edits.
constexpr const char* kColunas[] = {
    "ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR", "VALOR", "CODIGO_BANCO_MODALIDADE",
    "MODALIDADE_PAGAMENTO", "DESCRICAO_MODALIDADE", "FINALIDADE_DOC", "FINALIDADE_TED",
    "COMP_TIPO_SERVICO", "INDICATIVO_FORMA_PAGAMENTO", "CODIGO_COMPENSACAO", "CAMPO_LIVRE",
    "TIPO_DOCUMENTO", "TIPO_CONTA", "INSTRUCAO", "HORA_CONSULTA_SALDO",
    "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO", "CODIGO_BANCO_FORNECEDOR",
    "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
    "CODIGO_FILIAL", "TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE",
    "CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO", "ID_TIPO_CODBAR", "CODIGO_BANCO",
    "MOEDA", "DIGITO_CODIGO_BARRA", "FATOR_VENCIMENTO", "VALOR_DOCUMENTO",
    "CARTEIRA", "NOSSO_NUMERO", "CODIGO_EMPRESA_LOCAL", "CODIGO_INDICE",
    "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR",
    "CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR",
    "CODIGO_RASTREAMENTO", "RECONHECIMENTO_DIVIDA", "CODIGO_MOTIVO_ALEGACAO", "ID_PARAMETRO_PAGAMENTO_INSS",
    "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "CODIGO_RECEITA_TRIBUTO",
    "NUMERO_REFERENCIA_TRIBUTO", "CODIGO_DIVIDA_ATIVA", "INSCRICAO_ESTADUAL", "NUMERO_PARCELA_NOTIFICACAO",
    "EXERCICIO", "RENAVAM", "NOVO_RENAVAM", "UNIDADE_FEDERATIVA",
    "CODIGO_MUNICIPIO", "PLACA", "VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS",
    "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL", "VALOR_HONORARIO",
    "VALOR_OUTRAS_ENTIDADES",
};
// Adding or dropping a column stops the build until this number is changed too, so the list cannot
// shrink or grow by accident.
static_assert(std::size(kColunas) == 73);

// The payee columns resolved from the supplier and its active account when the row has none;
// the update object writes them back under these names.
bool resolvida(const std::string& c) {
    // The select gives these eight columns an NVL expression under the same alias. Without this
    // test the loop over the list would select them a second time as plain columns, and one field
    // name would stand twice in the result.
    for (const char* r : {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                          "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_PESSOA_FAVORECIDO",
                          "TIPO_CHAVE", "CHAVE_PIX"})
        if (c == r) return true;
    return false;
}

// The text is joined from three pieces: the resolved payee columns, the remaining listed columns,
// then lookups, totals and joins. A payee value comes from the row first, then the supplier, then
// the supplier's active account with the lowest id. With the row's and the supplier's bank both
// null, the account's bank is shown. TO_CHAR keeps Oracle from turning the fallback into a number
// to match a numeric first argument.
std::string sql_modalidades() {
    std::string s =
        "SELECT /*PRG #4044*/\r\n"
        "       NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, CE.CODIGO_BANCO)) AS CODIGO_BANCO_FORNECEDOR,\r\n"
        "       NVL(TO_CHAR(M.CODIGO_AGENCIA_FORNECEDOR), NVL(F.CODIGO_AGENCIA, CE.AGENCIA)) AS CODIGO_AGENCIA_FORNECEDOR,\r\n"
        "       NVL(M.DIGITO_AGENCIA_FORNECEDOR, NVL(F.DIGITO_AGENCIA, CE.DIGITO_AGENCIA)) AS DIGITO_AGENCIA_FORNECEDOR,\r\n"
        "       NVL(TO_CHAR(M.CONTA_CORRENTE_FORNECEDOR), NVL(F.CONTA_CORRENTE_FORNECEDOR, TO_CHAR(CE.CONTA)))"
        " AS CONTA_CORRENTE_FORNECEDOR,\r\n"
        "       NVL(M.DIGITO_CONTA_FORNECEDOR, NVL(F.DIGITO_CONTA_CORRENTE, CE.DIGITO_CONTA)) AS DIGITO_CONTA_FORNECEDOR,\r\n"
        "       NVL(M.TIPO_PESSOA_FAVORECIDO, F.TIPO_PESSOA) AS TIPO_PESSOA_FAVORECIDO,\r\n"
        "       NVL(M.TIPO_CHAVE, F.TIPO_CHAVE) AS TIPO_CHAVE,\r\n"
        "       NVL(M.CHAVE_PIX, F.CHAVE_PIX) AS CHAVE_PIX";
    // Each name brings its own leading comma, because the piece above ends without one. Of the 73
    // columns, 65 are added here.
    for (const char* c : kColunas)
        if (!resolvida(c)) s += std::string(",\r\n       M.") + c;
    // The subquery sums cover the whole title, so each row repeats the same totals and a reader
    // may take them from whichever row is current. NVL turns an empty sum into 0. The bank and
    // INSS lookups are left joins, so a modality without them still appears. The typed line is cut
    // into four blocks of 12 characters, starting at 1, 13, 25 and 37.
    s +=
        ",\r\n       BC.NOME AS BANCO_CREDITO, BM.NOME AS BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,\r\n"
        "       PI.CODIGO AS CODIGO_PARAMETRO_PAG_INSS, SUBSTR(PI.DESCRICAO, 1, 250) AS DESCRICAO_PARAMETRO_PAG_INSS,\r\n"
        "       NVL((SELECT SUM(M2.VALOR) FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M2\r\n"
        "              JOIN VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I ON I.ID_TITULO_PAGAR_MODALIDADE = M2.ID_TITULO_PAGAR_MODALIDADE\r\n"
        "             WHERE M2.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND I.RETORNO = 'O'), 0)"
        " AS VALOR_TOTAL_LIQUIDADO,\r\n"
        "       NVL((SELECT SUM(M2.VALOR) FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M2\r\n"
        "              JOIN VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I ON I.ID_TITULO_PAGAR_MODALIDADE = M2.ID_TITULO_PAGAR_MODALIDADE\r\n"
        "             WHERE M2.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR AND I.RETORNO = 'R'), 0)"
        " AS VALOR_TOTAL_REJEITADO,\r\n"
        "       NVL((SELECT SUM(M3.VALOR) FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M3\r\n"
        "             WHERE M3.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR), 0) AS VALOR_TOTAL_LANCADO,\r\n"
        "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) AS LINHA_DIGITAVEL_BLOCO1,\r\n"
        "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) AS LINHA_DIGITAVEL_BLOCO2,\r\n"
        "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) AS LINHA_DIGITAVEL_BLOCO3,\r\n"
        "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) AS LINHA_DIGITAVEL_BLOCO4\r\n"
        "  FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M\r\n"
        "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\r\n"
        "  JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\r\n"
        "  LEFT JOIN VESKA_FIN.CONTA_CORRENTE_ENTIDADE CE ON CE.ID_CONTA_CORRENTE_ENTIDADE =\r\n"
        "       (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE) FROM VESKA_FIN.CONTA_CORRENTE_ENTIDADE C2\r\n"
        "         WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE AND C2.ATIVA = 1)\r\n"
        "  LEFT JOIN VESKA_FIN.BANCO BC ON BC.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR\r\n"
        "  LEFT JOIN VESKA_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE\r\n"
        "  LEFT JOIN VESKA_RH.PARAMETRO_PAGAMENTO_INSS PI ON PI.ID_PARAMETRO_PAGAMENTO_INSS = M.ID_PARAMETRO_PAGAMENTO_INSS\r\n"
        " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
        " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE";
    return s;
}

// Names and parameters are collected in one pass, so the nth value belongs to the nth column
// whatever the order of the list.
std::string sql_insere() {
    std::string nomes, valores;
    for (const char* c : kColunas) {
        // An empty string marks the first column, which takes no separator; from the second on a
        // comma goes in front.
        nomes += std::string(nomes.empty() ? "" : ", ") + c;
        valores += std::string(valores.empty() ? ":" : ", :") + c;
    }
    return "INSERT /*PRG #4044*/ INTO VESKA_FIN.TITULO_PAGAR_MODALIDADE (" + nomes + ") VALUES (" + valores + ")";
}

// The key is left out of SET and used to find the row. The OLD_ prefix asks the update object for
// the value the field had before the edit.
std::string sql_altera() {
    std::string s = "UPDATE /*PRG #4044*/ VESKA_FIN.TITULO_PAGAR_MODALIDADE SET ";
    // A flag is needed here because the string already holds the UPDATE text, so testing it for
    // empty, as the insert does, would not find the first column.
    bool primeiro = true;
    for (const char* c : kColunas) {
        if (std::string(c) == "ID_TITULO_PAGAR_MODALIDADE") continue;
        s += std::string(primeiro ? "" : ", ") + c + " = :" + c;
        primeiro = false;
    }
    return s + " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE";
}

// Live modalities are what is still committed to modalities less what was settled through them.
constexpr const char* kSqlTotal =
    "SELECT /*PRG #4044*/\r\n"
    "       NVL((SELECT SUM(M.VALOR) FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M\r\n"
    "             WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR), 0)\r\n"
    "     - NVL((SELECT SUM(M.VALOR) FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M\r\n"
    "              JOIN VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I ON I.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE\r\n"
    "             WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND I.RETORNO = 'R'), 0) AS VALOR_TOTAL,\r\n"
    "       NVL((SELECT SUM(M.VALOR) FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M\r\n"
    "             WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
    "               AND EXISTS (SELECT 1 FROM VESKA_FIN.PAGAMENTO_TITULO P\r\n"
    "                            WHERE P.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE)), 0)"
    " AS VALOR_MODALIDADE_BAIXADA\r\n"
    "  FROM DUAL";

// Blanks alone count as empty, so a field filled with spaces does not satisfy a mandatory rule.
bool vazio(TField* f) { return f->IsNull() || Trim(f->AsString()).empty(); }

// The value formatted with two decimals and read back.
double duas_casas(double v) { return std::round(v * 100.0) / 100.0; }

using payables::recusa;

// Both ends belong to the range: with 16 and 18, the kinds 16, 17 and 18 all pass.
bool entre(int v, int de, int ate) { return v >= de && v <= ate; }

// Codes kept as text are compared as numbers, so "033" and "33" both give 33, and "08" gives 8. An
// empty field gives 0. Text that does not start with a number, or one too large for an int, gives
// -1.
int numero(TField* f) {
    const std::string s = Trim(f->AsString());
    try {
        return s.empty() ? 0 : std::stoi(s);
    } catch (const std::exception&) {
        return -1;  // not a code any rule names
    }
}

// The global editor can be null, for example when a row is posted before one was made, so callers
// test the result before using it.
TF_Titulo_Pagar_Detalhe_Modalidade* editor() { return F_Titulo_Pagar_Detalhe_Modalidade; }

using payables::foca;

}  // namespace

// Builds the tab's controls, queries and handlers in code. The list in lista_, TabSheet4,
// SpeedButton2 and SpeedButton3 must exist before the call, since they are used here without being
// created. The new objects take this screen as owner, and the handlers capture it, so they are
// meant to live as long as it does.
void TF_Titulo_Pagar_Detalhe::cria_aba_modalidade() {
    lblValorCarteira = new TLabel(this);
    lblValorCarteira->Name = "lblValorCarteira";
    lblValorCarteira->Caption = "Valor Carteira";
    lblValorCarteira->SetParent(TabSheet4);
    dbValorCarteira = new TDBEdit(this);
    dbValorCarteira->Name = "dbValorCarteira";
    dbValorCarteira->SetParent(TabSheet4);
    dbValorCarteira->DataSource = lista_->DS_TituloPagar;
    dbValorCarteira->DataField = "VALOR_CARTEIRA";
    // The wallet value is computed when the modalities open, so it is shown but not typed, and Tab
    // passes over it.
    dbValorCarteira->ReadOnly = true;
    dbValorCarteira->TabStop = false;

    Q_Titulo_Modalidade = new TQuery(this);
    Q_Titulo_Modalidade->Name = "Q_Titulo_Modalidade";
    Q_Titulo_Modalidade->DatabaseName = "Data_Base";
    Q_Titulo_Modalidade->SQL.SetText(sql_modalidades());
    // With cached updates a posted row waits in memory until the updates are applied. The select
    // joins several tables, so the changes go to the modality table through the three statements
    // of the update object below.
    Q_Titulo_Modalidade->CachedUpdates = true;
    Upd_Titulo_Modalidade = new TUpdateSQL(this);
    Upd_Titulo_Modalidade->Name = "Upd_Titulo_Modalidade";
    Upd_Titulo_Modalidade->InsertSQL.SetText(sql_insere());
    Upd_Titulo_Modalidade->ModifySQL.SetText(sql_altera());
    Upd_Titulo_Modalidade->DeleteSQL.SetText(
        "DELETE /*PRG #4044*/ FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE"
        " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE");
    Q_Titulo_Modalidade->UpdateObject = Upd_Titulo_Modalidade;
    // These handlers carry the tab's rules: opening recomputes the wallet value, inserting fills
    // the defaults, and posting validates the row. Code that opens or posts this query elsewhere
    // triggers them as well.
    Q_Titulo_Modalidade->AfterOpen = [this](TDataSet* d) { Q_Titulo_ModalidadeAfterOpen(d); };
    Q_Titulo_Modalidade->AfterInsert = [this](TDataSet* d) { Q_Titulo_ModalidadeAfterInsert(d); };
    Q_Titulo_Modalidade->BeforePost = [this](TDataSet* d) { Q_Titulo_ModalidadeBeforePost(d); };
    DS_Titulo_Modalidade = new TDataSource(this);
    DS_Titulo_Modalidade->Name = "DS_Titulo_Modalidade";
    DS_Titulo_Modalidade->SetDataSet(Q_Titulo_Modalidade);
    Q_Total_Modalidade = new TQuery(this);
    Q_Total_Modalidade->Name = "Q_Total_Modalidade";
    Q_Total_Modalidade->DatabaseName = "Data_Base";
    Q_Total_Modalidade->SQL.SetText(kSqlTotal);

    DBGrid3 = new TDBGrid(this);
    DBGrid3->Name = "DBGrid3";
    DBGrid3->SetParent(TabSheet4);
    DBGrid3->DataSource = DS_Titulo_Modalidade;
    DBGrid3->ReadOnly = true;
    // The first pair names its type and so fixes the type of the rest. The two "Dígito" columns
    // differ by position: the first follows the agency, the second the account.
    for (auto [campo, titulo] : {std::pair{"CODIGO_BANCO_MODALIDADE", "Banco"}, {"MODALIDADE_PAGAMENTO", "Modalidade"},
                                 {"DESCRICAO_MODALIDADE", "Descrição"}, {"VALOR", "Valor"},
                                 {"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
                                 {"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor"},
                                 {"DIGITO_AGENCIA_FORNECEDOR", "Dígito"}, {"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor"},
                                 {"DIGITO_CONTA_FORNECEDOR", "Dígito"}}) {
        TColumn* c = DBGrid3->Columns.Add();
        c->FieldName = campo;
        c->Title.Caption = titulo;
    }
    DBGrid3->OnDblClick = [this](TObject* s) { DBGrid3DblClick(s); };

    SpeedButton1 = new TSpeedButton(this);
    SpeedButton1->Name = "SpeedButton1";
    SpeedButton1->SetParent(TabSheet4);
    SpeedButton1->Caption = "Ad&iciona";
    // Unlike SpeedButton1, these two buttons already exist and just receive their caption and
    // handler here.
    SpeedButton2->Caption = "&Modifica";
    SpeedButton3->Caption = "Excl&ui";
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };

    PopupMenu3 = new TPopupMenu(this);
    PopupMenu3->Name = "PopupMenu3";
    // The button pointer is captured by value because the handler outlives this call; a reference
    // to the parameter would dangle.
    auto item = [this](const char* caption, TShortCut tecla, TSpeedButton* botao) {
        auto* i = new TMenuItem(this);
        i->Caption = caption;
        i->ShortCut = tecla;
        // Each entry does what its button does, and only while that button is enabled: a locked
        // title's modality is neither added, changed nor deleted through the menu or its keys.
        i->OnClick = [botao](TObject*) {
            if (botao->Enabled()) botao->Click();
        };
        PopupMenu3->Items().Add(i);
    };
    // The buttons are passed by pointer, so SpeedButton1 must have been created before its entry
    // is added.
    item("Ad&iciona", ShortCut(VK_INSERT, 0), SpeedButton1);
    item("&Modifica", ShortCut(VK_RETURN, 0), SpeedButton2);
    item("Excl&ui", ShortCut(VK_DELETE, ssCtrl), SpeedButton3);
    DBGrid3->PopupMenu = PopupMenu3;

    // ValidaDocumentoFavorecido uses these two checkers while a row is being posted, so they must
    // be created before the first post.
    CheckCGC1 = new TCheckCGC(this);
    CheckCGC1->Name = "CheckCGC1";
    CheckCPF1 = new TCheckCPF(this);
    CheckCPF1->Name = "CheckCPF1";
    // Choosing the tab reopens the modalities (PageControl1Change).
}

// Sums the payments that are not tied to a modality. It borrows Q_Baixa and leaves it open on the
// filtered statement, past the last row, so a caller must put the unfiltered history back, as
// Q_Titulo_ModalidadeAfterOpen does.
double TF_Titulo_Pagar_Detalhe::ValorBaixadoSemModalidade() {
    Q_Baixa->Close();
    // The text is set afresh before the substitution, so the filter goes into the full statement
    // and not into one left over from an earlier call.
    Q_Baixa->SQL.SetText(sql_baixa);
    SubstituiTextoSQL(Q_Baixa, "/*FILTRO*/", "AND pagamento_titulo.id_titulo_pagar_modalidade is null");
    reabre_para_titulo(Q_Baixa);
    // A reversal's row already carries the negative of the payment it reverses: it is added as
    // the history gives it, so the reversal counts once.
    Currency total;
    // Currency keeps the cents exact during the sum. Rows of 500.00, -500.00 and 200.00 give
    // 200.00: the reversed payment cancels out and the last one remains.
    for (Q_Baixa->First(); !Q_Baixa->Eof(); Q_Baixa->Next()) total += Q_Baixa->FieldByName("VALOR_BRUTO")->AsCurrency();
    return total.ToDouble();
}

// Reopens the modalities and their totals for the current title. Opening the first query runs
// Q_Titulo_ModalidadeAfterOpen, which can save the title, so calling this is more than a read.
void TF_Titulo_Pagar_Detalhe::AbreModalidades() {
    // The key is read once, ahead of the opening that may save the title, so both queries are
    // asked about the same title.
    const Variant chave = tabela()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    Q_Titulo_Modalidade->Close();
    Q_Titulo_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(chave);
    Q_Titulo_Modalidade->Open();
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(chave);
    Q_Total_Modalidade->Open();
}

// Works out what part of the title is still free for modalities, enables adding accordingly and
// stores the result as the wallet value. On a title in edit it also saves the title, so each
// reopening can write to the database.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen(TDataSet* DataSet) {
    for (const char* c : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                          "VALOR_OUTRAS_ENTIDADES"})
        DataSet->FieldByName(c)->DisplayFormat = "##,###,##0.00";
    TQuery& t = *tabela();
    const double liquido = CalculaValorLiquidoTitulo();
    const double baixado = ValorBaixadoSemModalidade();
    // The call above left Q_Baixa filtered to payments without a modality; the full history is
    // reopened so that other readers of Q_Baixa see all the payments again.
    Q_Baixa->Close();
    Q_Baixa->SQL.SetText(sql_baixa);
    reabre_para_titulo(Q_Baixa);
    const double carteira = liquido - baixado;
    const bool sem_modalidade = DataSet->IsEmpty();
    // An empty result has no row to read the title's totals from, so the launched amount is taken
    // as 0. Otherwise rejected modalities are subtracted, which makes their amount available
    // again.
    const double lancado = sem_modalidade ? 0
                                          : DataSet->FieldByName("VALOR_TOTAL_LANCADO")->AsFloat() -
                                                DataSet->FieldByName("VALOR_TOTAL_REJEITADO")->AsFloat();
    // With a net value of 1000, 200 paid without a modality, 500 launched and 100 of that
    // rejected, carteira is 800, lancado is 400 and livre is 400.
    const double livre = carteira - lancado;
    // Adding writes the title first: only an opening that may write it adds a modality.
    SpeedButton1->SetEnabled(livre > 0 && grava_permitido());
    // A title opened only to look at it, or by a user who may not change it, is not written.
    const bool alteravel = grava_permitido() && (t.State() == dsEdit || t.State() == dsInsert);
    // A settled title keeps its wallet value. Where modalities exist but direct payments have used
    // up the net value, the stored value is left alone too.
    if (t.FieldByName("DATA_BAIXA")->IsNull() && alteravel && (sem_modalidade || carteira > 0)) {
        const double novo = sem_modalidade ? carteira : livre;
        // The wallet value does not go below zero: a carteira of 800 with 900 launched gives -100,
        // stored as 0. The net value is then recalculated with the new figure in place.
        t.FieldByName("VALOR_CARTEIRA")->SetAsCurrency(Currency::FromDouble(novo < 0 ? 0 : novo));
        Calcula_Valor_Liquido();
        // A title being inserted receives the value in memory and is not saved here. One in edit
        // is saved at once and put back in edit, because the screen goes on working with it after
        // Grava.
        if (t.State() == dsEdit) {
            Grava();
            t.Edit();
        }
    }
    // The payee can be changed on the title while no modality exists; from the first one on, both
    // controls are disabled.
    edtFavorecido->SetEnabled(sem_modalidade);
    btnFavorecido->SetEnabled(sem_modalidade);
}

// Fills a new row so that it can be edited at once: its own key, the link to the title, a default
// kind, zeros, and the value not yet taken by other modalities.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(TDataSet* DataSet) {
    TQuery& t = *tabela();
    auto campo = [DataSet](const char* c) { return DataSet->FieldByName(c); };
    campo("ID_TITULO_PAGAR_MODALIDADE")->SetAsFloat(GetProximaSequencia("VESKA_FIN.SQ_TITULO_PAGAR_MODALIDADE"));
    campo("SEQUENCIAL_TITULO_PAGAR")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    campo("MODALIDADE_PAGAMENTO")->SetAsString("01");
    campo("DESCRICAO_MODALIDADE")->SetAsString("Crédito Conta Corrente");
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        campo(c)->SetAsInteger(0);
    campo("CODIGO_INDICE")->SetAsInteger(1);
    // The totals are read again because modalities may have been stored since the query was last
    // opened.
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_Total_Modalidade->Open();
    // Modalities that already have a payment are taken out of the committed sum. With 600
    // committed, 200 of it paid, and an updated title value of 1000, vivas is 400 and the new row
    // proposes 600.
    const Currency vivas = Q_Total_Modalidade->FieldByName("VALOR_TOTAL")->AsCurrency() -
                           Q_Total_Modalidade->FieldByName("VALOR_MODALIDADE_BAIXADA")->AsCurrency();
    campo("VALOR")->SetAsCurrency(t.FieldByName("VALOR_ATUALIZADO")->AsCurrency() - vivas);
    // The query has this screen as owner, but the unique_ptr frees it when the handler ends, so
    // repeated inserts do not pile up queries.
    auto q = std::make_unique<TQuery>(this);
    q->DatabaseName = "Data_Base";
    q->SQL.SetText("SELECT /*PRG #4044*/ TIPO_CONTA FROM VESKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :codigo");
    q->ParamByName("codigo")->SetValue(t.FieldByName("CODIGO_FORNECEDOR")->Value());
    q->Open();
    // Only a supplier with "2" gives "2"; a missing supplier, a null or another value gives "1".
    // For kinds 45 and 47 at banks 237 and 341, the check before posting turns these into "01" and
    // "02".
    campo("TIPO_CONTA")->SetAsString(!q->IsEmpty() && q->Fields[0]->AsString() == "2" ? "2" : "1");
}

// Checks the payee's tax number when the parameter validar_cnpj_cpf is 1; a missing parameter or
// another value skips the check.
void TF_Titulo_Pagar_Detalhe::ValidaDocumentoFavorecido(TDataSet* DataSet) {
    const Variant valida = GetParametroConfig("validar_cnpj_cpf");
    if (valida.IsNullOrEmpty() || valida.AsInteger() != 1) return;
    TField* razao = DataSet->FieldByName("RAZAO_SOCIAL_FAVORECIDO");
    TField* documento = DataSet->FieldByName("CNPJ_CPF_FAVORECIDO");
    // A row with neither name nor document passes. Once either is filled, the document must be
    // present and valid, so a name on its own is refused.
    if (vazio(razao) && vazio(documento)) return;
    const std::string numero = documento->AsString();
    // "J" selects the company check; every other value, null included, is checked as a person's
    // number.
    if (DataSet->FieldByName("TIPO_PESSOA_FAVORECIDO")->AsString() == "J") {
        CheckCGC1->CGC = numero;
        // The blank test stands beside the checker, so an empty document is refused whatever the
        // checker answers for it.
        if (!CheckCGC1->Valid() || vazio(documento)) recusa("CNPJ do Favorecido inválido !", mtError);
    } else {
        CheckCPF1->CPF = numero;
        if (!CheckCPF1->Valid() || vazio(documento)) recusa("CPF do Favorecido inválido !", mtError);
    }
}

// The row's payment under way, read again as the database holds it now.
static std::optional<payables::PagamentoEmCurso> em_curso(TDataSet& modalidades, bool com_rejeitados = false) {
    // A closed or empty query has no current row to ask about, so the answer is that no payment is
    // under way.
    if (!modalidades.Active() || modalidades.IsEmpty()) return std::nullopt;
    return payables::pagamento_da_modalidade(modalidades.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->Value(),
                                             com_rejeitados);
}

// Normalises and validates a row before it is posted. The steps run in order and the first refusal
// stops the rest; some also change the row, such as account type, check digits and cleared fields,
// so a later step sees what an earlier one wrote.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(TDataSet* DataSet) {
    TQuery& t = *tabela();
    // A batch may have taken the row while its editor was open.
    if (DataSet->State() == dsEdit) payables::recusa_pagamento_em_curso(em_curso(*DataSet), "alterá-lo");
    auto campo = [DataSet](const char* c) { return DataSet->FieldByName(c); };
    // An empty bank becomes 0 and matches no bank branch, so such a row passes the bank rules and
    // is refused by the null test in step 7.
    const int banco = numero(campo("CODIGO_BANCO_MODALIDADE"));
    // The kind is kept in two forms: the text for exact comparisons such as "01", the number for
    // ranges such as 16 to 18.
    const std::string tipo = campo("MODALIDADE_PAGAMENTO")->AsString();
    const int tipo_n = numero(campo("MODALIDADE_PAGAMENTO"));
    // Widens a one-digit account type to two digits and leaves others as they are. It works on a
    // copy of the text, so the second test still looks at the original value.
    auto tipo_conta = [&] {
        const std::string c = campo("TIPO_CONTA")->AsString();
        if (c == "1") campo("TIPO_CONTA")->SetAsString("01");
        if (c == "2") campo("TIPO_CONTA")->SetAsString("02");
    };
    // Rules shared by the Pix kinds: a marked key type needs a key, type 02 needs an "@", and type
    // 03 needs 11 or 14 characters after trimming. A null type passes here and is caught by the
    // mandatory-field test that follows each call.
    auto chave_pix = [&] {
        const std::string tc = campo("TIPO_CHAVE")->AsString();
        const std::string chave = campo("CHAVE_PIX")->AsString();
        if (!campo("TIPO_CHAVE")->IsNull() && vazio(campo("CHAVE_PIX")))
            recusa("O tipo de chave está marcado, necessário informar a chave pix.", mtWarning);
        if (tc == "02" && chave.find('@') == std::string::npos)
            recusa("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.", mtError);
        const size_t n = Trim(chave).size();
        if (tc == "03" && n != 14 && n != 11)
            recusa("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.", mtError);
    };
    // 1. The bank's own rules.
    if (banco == 237) {
        // The key rules run first so that their specific messages come before the general one
        // about missing fields. The account type is widened before it is tested.
        if (tipo_n == 45) {
            chave_pix();
            tipo_conta();
            if (vazio(campo("TIPO_CHAVE")) || vazio(campo("CHAVE_PIX")) || vazio(campo("TIPO_CONTA")) ||
                vazio(campo("FINALIDADE_DOC")))
                recusa("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são obrigatórios para a "
                       "modalidade 45.\r\nFavor Verificar!",
                       mtWarning);
        } else if (tipo_n == 47) {
            tipo_conta();
            if (vazio(campo("PIX_QRCODE")) || vazio(campo("TIPO_CONTA")) || vazio(campo("FINALIDADE_DOC")))
                recusa("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a modalidade "
                       "47.\r\nFavor Verificar!",
                       mtWarning);
        }
        ValidaDocumentoFavorecido(DataSet);
    } else if (banco == 399) {
        // For bank 399 the exemption depends on the FINALIDADE_DOC field, not on the kind as in
        // the branches below.
        if (numero(campo("FINALIDADE_DOC")) != 22) ValidaDocumentoFavorecido(DataSet);
    } else if (banco == 1) {
        // The listed kinds skip the payee document check: 16 skips it, 19 does not.
        if (!(tipo_n == 11 || entre(tipo_n, 16, 18) || entre(tipo_n, 21, 24))) ValidaDocumentoFavorecido(DataSet);
    } else if (banco == 275) {
        if (!(entre(tipo_n, 16, 18) || entre(tipo_n, 22, 27))) ValidaDocumentoFavorecido(DataSet);
    } else if (banco == 409) {
        if (!entre(tipo_n, 5, 7)) ValidaDocumentoFavorecido(DataSet);
    } else if (banco == 341) {
        // The document check comes before the Pix rules here, and kinds 45 and 47 are not among
        // the exempt ones. Unlike bank 237, this bank does not require the account type for them,
        // though it is still widened.
        if (!(entre(tipo_n, 16, 19) || tipo_n == 22 || tipo_n == 25 || tipo_n == 27 || tipo_n == 28))
            ValidaDocumentoFavorecido(DataSet);
        if (tipo_n == 45) {
            chave_pix();
            tipo_conta();
            if (vazio(campo("TIPO_CHAVE")) || vazio(campo("CHAVE_PIX")) || vazio(campo("FINALIDADE_DOC")))
                recusa("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade "
                       "45.\r\nFavor Verificar!",
                       mtWarning);
        } else if (tipo_n == 47) {
            tipo_conta();
            if (vazio(campo("PIX_QRCODE")) || vazio(campo("FINALIDADE_DOC")))
                recusa("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade 47.\r\nFavor "
                       "Verificar!",
                       mtWarning);
        }
    }
    // 3. The fields parsed from the bar code, as the editor's grid shows them.
    if (editor()) SetaValorCampoBoleto(*editor(), true);
    // 4. The value against the title's net value, in cents.
    Q_Total_Modalidade->Close();
    Q_Total_Modalidade->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_Total_Modalidade->Open();
    // What is still committed to this title's modalities, leaving out those already paid, as the
    // database holds it now and therefore without the edit in progress.
    double total = Q_Total_Modalidade->FieldByName("VALOR_TOTAL")->AsFloat() -
                   Q_Total_Modalidade->FieldByName("VALOR_MODALIDADE_BAIXADA")->AsFloat();
    // In an edit the stored total already includes this row's old value, which is taken out so
    // that the row counts once. With 500 stored, an old value of 200 and a new one of 700, the
    // total is 1000.
    if (DataSet->State() == dsEdit) total -= campo("VALOR")->OldValue().AsFloat();
    total = ArredondaValor(2, total + campo("VALOR")->AsFloat());
    // Both sides are rounded to cents so that floating-point residue cannot cause a refusal.
    // Equality passes: against a net value of 1000.00, a total of 1000.00 is accepted and 1000.01
    // is not.
    if (ArredondaValor(2, t.FieldByName("VALOR_LIQUIDO")->AsFloat()) < total) {
        MessageDlg("O valor a pagar não pode ser maior que o valor do título!", mtWarning, {mbOK});
        if (editor()) foca(editor()->DBEdit1);
        // Abort raises a silent exception, so the post is cancelled without a second message and
        // the row stays open for correction.
        Abort();
    }
    // 5. A slip's value must match one of the title's values.
    const double documento = duas_casas(campo("VALOR_DOCUMENTO")->AsFloat());
    // The comparison is skipped when the payee's bank is 33 and when the slip has no value, since
    // an empty field reads as 0.
    if (numero(campo("CODIGO_BANCO_FORNECEDOR")) != 33 && documento > 0) {
        // The title's values go through the same rounding as the slip's, so equal amounts become
        // the same double and can be compared with !=.
        auto titulo = [&t](const char* c) { return duas_casas(t.FieldByName(c)->AsFloat()); };
        if (documento != titulo("VALOR") && documento != titulo("VALOR_ABERTO") &&
            documento != titulo("VALOR_ATUALIZADO")) {
            MessageDlg("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. "
                       "Verifique!",
                       mtWarning, {mbOK});
            if (editor()) foca(editor()->DBComboBox1);
            Abort();
        }
    }
    // 6. Bradesco computes the account's check digits itself.
    if (numero(campo("CODIGO_BANCO_FORNECEDOR")) == 237 && tipo == "31") {
        // The account is passed whole to the digit routine, so one containing "." or "-" is
        // refused before any digit is computed. The two digits then replace whatever the row held.
        const std::string conta = campo("CONTA_CORRENTE_FORNECEDOR")->AsString();
        if (conta.find_first_of(".-") != std::string::npos)
            recusa("Atenção! A Conta Corrente informada(" + conta +
                       ") possui caracteres especiais. Verifique o cadastro de Entidades!",
                   mtWarning);
        campo("DIGITO_AGENCIA_FORNECEDOR")->SetAsString(DigitoAgenciaConta(campo("CODIGO_AGENCIA_FORNECEDOR")->AsString()));
        campo("DIGITO_CONTA_FORNECEDOR")->SetAsString(DigitoAgenciaConta(conta));
    }
    // 7.
    if (campo("CODIGO_BANCO_MODALIDADE")->IsNull()) recusa("É necessário informar o Banco! ", mtError);
    // 8. Kinds bound to the payee's bank.
    const int banco_fornecedor = numero(campo("CODIGO_BANCO_FORNECEDOR"));
    // Compares the text exactly: "1" does not match "01".
    auto um_de = [&tipo](std::initializer_list<const char*> lista) {
        for (const char* k : lista)
            if (tipo == k) return true;
        return false;
    };
    if (banco == 399) {
        // A payee bank left empty reads as 0, so it is refused for these same-bank kinds but
        // passes the next test, which refuses equal banks.
        if (um_de({"01", "02", "05", "07", "34", "30"}) && banco_fornecedor != banco)
            recusa("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco", mtWarning);
        if (um_de({"03", "31"}) && banco_fornecedor == banco)
            recusa("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes", mtWarning);
    } else if (banco == 409) {
        if (um_de({"02", "03", "04"}) && banco_fornecedor != 409)
            recusa("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!.",
                   mtWarning);
    }
    // 9.
    if (banco == 33 && !um_de({"11", "30", "31"})) campo("CODIGO_BARRA_BOLETO")->Clear();
    // Shared by the two branches below for kind "11". A null date reads as 0, so comparing with 0
    // detects a missing one.
    auto boleto = [&] {
        if (vazio(campo("CODIGO_BARRA_BOLETO")))
            recusa("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique.", mtError);
        if (campo("DATA_VENCIMENTO_BOLETO")->AsFloat() == 0)
            recusa("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique.", mtError);
        if (campo("DATA_PAGAMENTO_BOLETO")->AsFloat() == 0)
            recusa("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique.", mtError);
    };
    // 10.
    if (banco == 237 && editor() && editor()->leiaute_pagfor == "CNAB 240") {
        // Filled just when null, so a bank code already in the row is kept.
        if (campo("CODIGO_BANCO")->IsNull()) campo("CODIGO_BANCO")->SetAsInteger(banco);
        if (tipo == "11") boleto();
    }
    // 11.
    if (banco == 756) {
        ValidaDocumentoFavorecido(DataSet);
        if (campo("CODIGO_BANCO")->IsNull()) campo("CODIGO_BANCO")->SetAsInteger(banco);
        if (tipo == "11") boleto();
        // The code and description come from the INSS parameter's join, so they are cleared
        // together with its id; otherwise the row would go on showing a parameter it no longer
        // has.
        if (tipo != "16")
            for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS",
                                  "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"})
                campo(c)->Clear();
    }
}

// The modality editor this screen created with itself (made again if the global editor has
// gone with another screen), given the title row.
static TF_Titulo_Pagar_Detalhe_Modalidade* editor_de(TF_Titulo_Pagar_Detalhe* detalhe, TDataSet* titulo) {
    // The title row is handed over on every call, even to an existing editor, because that editor
    // may still hold the row of an earlier use.
    if (!F_Titulo_Pagar_Detalhe_Modalidade)
        F_Titulo_Pagar_Detalhe_Modalidade = ui::create<TF_Titulo_Pagar_Detalhe_Modalidade>(detalhe);
    F_Titulo_Pagar_Detalhe_Modalidade->set_title_row(titulo);
    return F_Titulo_Pagar_Detalhe_Modalidade;
}

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click(TObject*) {
    TQuery& t = *tabela();
    // The title is saved before the editor opens, so the new modality can refer to a stored title.
    // It then returns to edit, the state in which the reopening below can record the new wallet
    // value.
    if (SpeedButton1->Enabled() && grava_permitido() && (t.State() == dsEdit || t.State() == dsInsert)) {
        Grava();
        t.Edit();
        editor_de(this, &t)->NovoRegistro(Q_Titulo_Modalidade);
    }
    // A title opened only to be looked at is not put in edit: the reopening would write and
    // commit its wallet value.
    if (AtivaOuDesativa && t.State() != dsEdit && t.State() != dsInsert && !t.IsEmpty()) t.Edit();
    // The reopening runs even when nothing was added, so the grid, the button and the wallet value
    // reflect what the database now holds.
    AbreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click(TObject*) {
    TQuery& t = *tabela();
    // Asked before the editor opens, so the user is told before typing changes; the same question
    // is asked again when the row is posted.
    payables::recusa_pagamento_em_curso(em_curso(*Q_Titulo_Modalidade), "alterá-lo");
    // A title still being inserted has to be stored before its modality is edited; one in another
    // state goes to the editor without a save.
    if (t.State() == dsInsert) {
        Grava();
        t.Edit();
    }
    editor_de(this, &t)->AlteraRegistro(Q_Titulo_Modalidade);
    AbreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click(TObject*) {
    // Covers calls that reach the handler without a mouse click on an enabled button.
    if (!SpeedButton3->Enabled()) return;
    // A refused item too stays in its batch as the bank's answer, naming the row.
    payables::recusa_pagamento_em_curso(em_curso(*Q_Titulo_Modalidade, true), "excluí-lo");
    editor_de(this, tabela())->ExcluiRegistro(Q_Titulo_Modalidade);
    // Deleting frees the row's amount, and the reopening puts it back into the wallet value when
    // the title is in edit.
    AbreModalidades();
}

void TF_Titulo_Pagar_Detalhe::DBGrid3DblClick(TObject*) {
    // The double click goes through the button, so a disabled button blocks this route to the
    // editor as well.
    if (SpeedButton2->Enabled()) SpeedButton2->Click();
}
