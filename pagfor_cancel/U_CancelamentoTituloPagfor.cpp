/*
 * Lists the payable titles that sit in electronic payment batches, for one company and a range of
 * due dates, and takes the ticked ones out of their batches. carrega_itens reruns the query when
 * the form shows, on F9, on leaving the final date and after a removal. The ticks are edits to the
 * query's cached rows, made in the grid or by marca_todos. B_CancelClick copies the ticked rows
 * into Remocao values, checks them and asks the person, then deletes each item and writes its
 * history row as one unit. An item that changed in the meantime is read and asked about again.
 */
#include "pagfor_cancel/U_CancelamentoTituloPagfor.h"

#include <functional>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "pagfor_cancel/item_at_bank.h"
#include "platform/db/one_unit.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/U_VESKA.h"

TF_CancelamentoTituloPagfor* F_CancelamentoTituloPagfor = nullptr;

namespace {

// REMOVER is a constant 0, so each load starts with nothing ticked. The joins are inner ones: an
// item is listed only if its modality row exists and belongs to the same title. Both ends of the
// due date range are included. The issue date, approval and settlement columns are fetched for the
// history row.
constexpr const char* kItens =
    "SELECT /*PRG#6802*/ I.SEQUENCIAL_ITEM_PAGAMENTO, I.ID_TITULO_PAGAR_MODALIDADE,\r\n"
    "       P.SEQUENCIAL_PAGAMENTO CHAVE_PAGAMENTO, B.CODIGO_BANCO, P.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA,\r\n"
    "       P.DATA_CRIACAO CRIACAO, P.USUARIO_CRIACAO USUARIO, P.DATA_PAGAMENTO,\r\n"
    "       T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR CHAVE_TITULO, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR,\r\n"
    "       I.RETORNO, 0 REMOVER, T.DATA_EMISSAO, T.SITUACAO_APROVACAO, T.DATA_BAIXA\r\n"
    "  FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I\r\n"
    "  JOIN VESKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO\r\n"
    "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR\r\n"
    "  JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\r\n"
    "  JOIN VESKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE\r\n"
    "  JOIN VESKA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA\r\n"
    "  JOIN VESKA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\r\n"
    "  JOIN VESKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\r\n"
    "                                         AND M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
    " WHERE T.CODIGO_EMPRESA = :codigo_empresa\r\n"
    "   AND T.DATA_VENCIMENTO BETWEEN :data_inicial AND :data_final\r\n"
    " ORDER BY P.SEQUENCIAL_PAGAMENTO, T.CODIGO_EMPRESA, T.DATA_VENCIMENTO, T.NUMERO_TITULO";

// Only companies the session's user may work with are offered. Sorting by the label also sorts by
// number for codes of up to two digits, because they are padded: company 7 is shown with 07 and
// comes before 12.
constexpr const char* kEmpresas =
    "SELECT CODIGO_EMPRESA, '('||to_char(codigo_empresa,'09')||') '||razao_social RAZAO_SOCIAL\r\n"
    "  FROM VESKA_FIS.EMPRESA\r\n"
    " WHERE VESKA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\r\n"
    " ORDER BY 2";

// The item taken out of its batch, only while its answer and its batch's state are still those
// the person was asked about; the history row is written only when this removed it.
constexpr const char* kCancelaRemessa =
    "DELETE /*PRG#6802*/ FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO\r\n"
    " WHERE SEQUENCIAL_ITEM_PAGAMENTO = :SEQUENCIAL_ITEM_PAGAMENTO\r\n"
    "   AND NVL(RETORNO, ' ') = NVL(:RETORNO, ' ')\r\n"
    "   AND SEQUENCIAL_PAGAMENTO IN (SELECT P.SEQUENCIAL_PAGAMENTO FROM VESKA_FIN.PAGAMENTO_ELETRONICO P\r\n"
    "                                 WHERE NVL(P.SITUACAO, ' ') = NVL(:SITUACAO, ' '))";

// Who cancelled and when are the session's user and the server's clock, given by the insert:
// the file holds no default that only the system's connection could compute. The item's number
// is kept, so that an answer of the bank to the item taken out is still told apart.
constexpr const char* kHistoricoCancelamento =
    "BEGIN\r\n"
    "  INSERT INTO VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANC_PAGFOR, SEQUENCIAL_TITULO_PAGAR,\r\n"
    "         SEQUENCIAL_PAGAMENTO, DATA_PAGAMENTO, DATA_EMISSAO_TITULO, VALOR_TITULO, SITUACAO_APROVACAO,\r\n"
    "         DATA_BAIXA, ID_TITULO_PAGAR_MODALIDADE, RETORNO, USUARIO_CANCELAMENTO, DATA_CANCELAMENTO,\r\n"
    "         SEQUENCIAL_ITEM_PAGAMENTO)\r\n"
    "  VALUES (VESKA_FIN.SQ_HISTORICO_CANC_PAGFOR.NEXTVAL, :CHAVE_TITULO, :CHAVE_PAGAMENTO, :DATA_PAGAMENTO,\r\n"
    "          :DATA_EMISSAO, :VALOR, :SITUACAO_APROVACAO, :DATA_BAIXA, :ID_TITULO_PAGAR_MODALIDADE, :RETORNO,\r\n"
    "          USER, SYSDATE, :SEQUENCIAL_ITEM_PAGAMENTO);\r\n"
    "  COMMIT;\r\n"
    "END;";

// Follows the item to its modality, then to the payments made for that modality and their bank
// movements. One movement with situation C or a reconciliation date is enough. Payments are
// matched by modality, not by batch.
constexpr const char* kMovimentoConciliado =
    "SELECT /*PRG# 6802*/ COUNT(*) QTDE\r\n"
    "  FROM VESKA_FIN.MOVIMENTO_BANCARIO M, VESKA_FIN.PAGAMENTO_TITULO PT,\r\n"
    "       VESKA_FIN.TITULO_PAGAR_MODALIDADE TP, VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I\r\n"
    " WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = PT.SEQUENCIAL_MOVIMENTO_BANCARIO\r\n"
    "   AND PT.ID_TITULO_PAGAR_MODALIDADE = TP.ID_TITULO_PAGAR_MODALIDADE\r\n"
    "   AND TP.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE\r\n"
    "   AND I.SEQUENCIAL_ITEM_PAGAMENTO = :item\r\n"
    "   AND (M.SITUACAO = 'C' OR M.DATA_CONCILIACAO IS NOT NULL)";

// Creates the query without opening it; its owner frees it. The database name must stay the one
// banco() looks up, so that the statements run on the connection whose unit encloses them.
TQuery* consulta(TComponent* owner, const char* name, const char* sql) {
    auto* q = new TQuery(owner);
    q->Name = name;
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    return q;
}

// The caption is set after the name because in the VCL naming a control can also fill its caption.
// An empty caption thus clears that text. The parent comes last, and ownership lies with the
// owner, not the parent.
template <class T>
T* controle(TComponent* owner, TWinControl* parent, const char* name, const char* caption = "") {
    auto* c = new T(owner);
    c->Name = name;
    c->Caption = caption;
    c->SetParent(parent);
    return c;
}

// banda is an index into the view's Bands, so the order of the bands given in the constructor must
// agree with it.
struct ColunaGrade {
    const char* campo;
    const char* titulo;
    int banda;  // 0 "Pagamento", 1 "Título", 2 the tick's band
    bool visivel;
};

// The hidden columns are not spare: B_CancelClick reads the item number, issue date, approval,
// settlement date and modality from them by field name. Without one of these, coluna() throws when
// the removal starts.
const ColunaGrade kColunas[] = {
    {"CHAVE_PAGAMENTO", "Chave", 0, true},
    {"CODIGO_BANCO", "Banco", 0, true},
    {"NUMERO_CONTA", "Conta", 0, true},
    {"CRIACAO", "Criação", 0, true},
    {"USUARIO", "Usuário", 0, true},
    {"DATA_PAGAMENTO", "Pagamento", 0, true},
    {"CODIGO_EMPRESA", "Empresa", 1, true},
    {"CHAVE_TITULO", "Chave", 1, true},
    {"NUMERO_TITULO", "Número", 1, true},
    {"DATA_VENCIMENTO", "Vencimento", 1, true},
    {"VALOR", "Valor", 1, true},
    {"REMOVER", "Remover", 2, true},
    {"SEQUENCIAL_ITEM_PAGAMENTO", "Item", 2, false},
    {"DATA_EMISSAO", "Emissão", 2, false},
    {"SITUACAO_APROVACAO", "Aprovação", 2, false},
    {"RETORNO", "Retorno", 2, false},
    {"DATA_BAIXA", "Baixa", 2, false},
    {"ID_TITULO_PAGAR_MODALIDADE", "Modalidade", 2, false},
};

// A row's grid text read back as what its column holds (an empty text is null); a text that
// does not convert is refused naming the item and the column.
struct LeitorLinha {
    // linha is a row of the grid view, not a record number of the dataset. item is carried only to
    // name the row in error messages.
    const TF_CancelamentoTituloPagfor& form;
    int linha;
    std::string item;

    std::string texto(const char* campo) const {
        // This is the text as formatted for display. The amount therefore cannot go through
        // numero(), since its thousands separators would not convert.
        return form.cxGrid1DBBandedTableView1->DisplayText(linha, *form.coluna(campo));
    }
    // An empty cell becomes null rather than 0, so the history row keeps the difference. Text that
    // does not convert throws, and as all rows are read before the first delete, nothing has been
    // removed by then.
    Variant numero(const char* campo) const {
        const std::string t = Trim(texto(campo));
        if (t.empty()) return Variant::Null();
        double v = 0;
        if (!TryStrToFloat(t, v)) throw EConvertError(erro(campo, t, "não é um número"));
        return Variant(v);
    }
    // Reads the date as the grid shows it, in the session's format. An empty settlement date, for
    // instance, becomes null.
    Variant data(const char* campo) const {
        const std::string t = Trim(texto(campo));
        if (t.empty()) return Variant::Null();
        TDateTime d = 0;
        if (!TryStrToDateTime(t, d)) throw EConvertError(erro(campo, t, "não é uma data"));
        return Variant::FromDate(d);
    }
    // For item 512 with "abc" in VALOR and a number expected, the text is: Item 512, coluna VALOR:
    // 'abc' não é um número.
    std::string erro(const char* campo, const std::string& t, const char* motivo) const {
        return "Item " + item + ", coluna " + campo + ": '" + t + "' " + motivo + ".";
    }
};

// One removal's values, read before anything is removed.
struct Remocao {
    // Variants, so that an empty cell reaches the history insert as null. B_CancelClick fills this
    // struct by position, so a new field must be added in the same place in both.
    Variant item, chave_titulo, chave_pagamento, data_pagamento, data_emissao, valor, situacao_aprovacao,
        data_baixa, modalidade;
    // The delete compares the item's answer and its batch's state with these values. When they no
    // longer match, this is replaced by a fresh read before the person is asked again.
    pagfor_cancel::ItemNoBanco no_banco;  // as the person was asked about it
};

// Turns an empty answer or state into null. The delete wraps both sides in NVL with a space, so a
// null parameter matches a null column, which a plain equals sign would not.
Variant texto_ou_nulo(const std::string& s) { return s.empty() ? Variant::Null() : Variant(s); }

// Asks, for every removal whose payment order the bank holds, whether to remove it anyway; true
// when every answer was Yes.
bool confirma(const std::vector<Remocao>& remocoes) {
    // An item with an empty question passes without a dialog. The first answer other than Yes ends
    // the loop, so with several items one No refuses the whole list and the remaining questions
    // are not asked.
    for (const Remocao& r : remocoes) {
        const std::string pergunta = pagfor_cancel::pergunta_remocao(r.no_banco);
        if (!pergunta.empty() && MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) != mrYes) return false;
    }
    return true;
}

// Throws instead of returning null, so a step cannot run outside a unit for want of a database.
TDatabase& banco() {
    TDatabase* b = TDatabase::Find("Data_Base");
    if (!b) throw EDatabaseError("O banco de dados \"Data_Base\" não está aberto.");
    return *b;
}

// Runs `passo` so that it stands or falls as a whole. The removal's block commits by itself; a
// failure before its commit undoes what the block had done.
void unidade(const std::function<void()>& passo) { db::as_one_unit(banco(), "CANCELA_PAGFOR", passo); }

}  // namespace

// Takes out the dots that group thousands and then converts: "1.234,56" becomes "1234,56" and
// gives 1234.56. If the decimal separator is not a comma, the dot may be the decimal point, so the
// text is not touched and Padrao is returned. Text that does not convert gives Padrao too.
double StrParaFloatVirgula(const std::string& Texto, double Padrao) {
    if (FormatSettings().DecimalSeparator != ',') return Padrao;
    double valor = 0;
    return TryStrToFloat(StringReplace(Texto, ".", ""), valor) ? valor : Padrao;
}

TF_CancelamentoTituloPagfor::TF_CancelamentoTituloPagfor(TComponent* AOwner) : TF_Single_Form5(AOwner) {
    Name = "F_CancelamentoTituloPagfor";
    Caption = "Cancelamento de Títulos do PagFor ";
    Width = 1000;
    Height = 600;

    B_Cancel = forms::toolbar_button(*this, *ToolBar1, "B_Cancel", "&Cancelar Remessa", "Cancela o Título Selecionado.");
    B_Cancel->OnClick = [this](TObject* s) { B_CancelClick(s); };

    Q_Empresa = consulta(this, "Q_Empresa", kEmpresas);
    DS_Empresa = new TDataSource(this);
    DS_Empresa->Name = "DS_Empresa";
    DS_Empresa->SetDataSet(Q_Empresa);

    Q_Itens = consulta(this, "Q_Itens", kItens);
    // With cached updates a tick is posted to the local rows and not to the database. The code
    // here does not apply them, and closing the query to reload drops them.
    Q_Itens->CachedUpdates = true;
    UpdateSQL_Itens = new TUpdateSQL(this);
    UpdateSQL_Itens->Name = "UpdateSQL_Itens";
    Q_Itens->UpdateObject = UpdateSQL_Itens;
    Q_Itens->AfterOpen = [this](TDataSet* d) { Q_ItensAfterOpen(d); };
    DS_Itens = new TDataSource(this);
    DS_Itens->Name = "DS_Itens";
    DS_Itens->SetDataSet(Q_Itens);

    Q_CancelaRemessa = consulta(this, "Q_CancelaRemessa", kCancelaRemessa);
    Q_HistoricoCancelamento = consulta(this, "Q_HistoricoCancelamento", kHistoricoCancelamento);

    Panel_Filtro = controle<TPanel>(this, this, "Panel_Filtro");
    Label_Empresa = controle<TLabel>(this, Panel_Filtro, "Label_Empresa", "&Empresa");
    DBLookupComboBox_Empresa = controle<TDBLookupComboBox>(this, Panel_Filtro, "DBLookupComboBox_Empresa");
    DBLookupComboBox_Empresa->ListSource = DS_Empresa;
    DBLookupComboBox_Empresa->KeyField = "CODIGO_EMPRESA";
    DBLookupComboBox_Empresa->ListField = "RAZAO_SOCIAL";
    Label_Empresa->FocusControl = DBLookupComboBox_Empresa;
    Label_Vencimento = controle<TLabel>(this, Panel_Filtro, "Label_Vencimento", "Vencimento");
    AdrockDateTimeEdit1 = controle<TDateEdit>(this, Panel_Filtro, "AdrockDateTimeEdit1");
    AdrockDateTimeEdit2 = controle<TDateEdit>(this, Panel_Filtro, "AdrockDateTimeEdit2");
    for (TDateEdit* e : {AdrockDateTimeEdit1, AdrockDateTimeEdit2}) e->EditMask = "!99/99/9999;1;_";
    AdrockDateTimeEdit1->Hint = "Vencimento inicial";
    AdrockDateTimeEdit2->Hint = "Vencimento final";
    Label_Vencimento->FocusControl = AdrockDateTimeEdit1;
    // Only leaving the final date reloads by itself. A new company or initial date shows in the
    // list at the next reload, for instance with F9.
    AdrockDateTimeEdit2->OnExit = [this](TObject* s) { AdrockDateTimeEdit2Exit(s); };
    // One entry per button: where to store its pointer, its name, its hint and the method to call.
    // botao points at the form's member, which the loop fills.
    const struct {
        TSpeedButton** botao;
        const char* nome;
        const char* dica;
        void (TF_CancelamentoTituloPagfor::*clique)(TObject*);
    } botoes[] = {
        {&SpeedButton1, "SpeedButton1", "Selecionar Todos", &TF_CancelamentoTituloPagfor::SpeedButton1Click},
        {&SpeedButton2, "SpeedButton2", "Desmarcar Todos", &TF_CancelamentoTituloPagfor::SpeedButton2Click},
        {&SpeedButton3, "SpeedButton3", "Inverter Seleção", &TF_CancelamentoTituloPagfor::SpeedButton3Click},
    };
    for (const auto& b : botoes) {
        TSpeedButton* botao = controle<TSpeedButton>(this, Panel_Filtro, b.nome);
        botao->Hint = b.dica;
        botao->ShowHint = true;
        botao->Flat = true;
        // clique is copied into the lambda because b refers to an array that ends with the
        // constructor, while the handler runs long afterwards.
        botao->OnClick = [this, clique = b.clique](TObject* s) { (this->*clique)(s); };
        *b.botao = botao;
    }

    GroupBox_Itens = controle<TGroupBox>(this, this, "GroupBox_Itens", "Itens");
    cxGrid1 = controle<TcxGrid>(this, GroupBox_Itens, "cxGrid1");
    cxGrid1DBBandedTableView1 = new TcxGridDBBandedTableView(this);
    cxGrid1DBBandedTableView1->Name = "cxGrid1DBBandedTableView1";
    TcxGridDBBandedTableView& view = *cxGrid1DBBandedTableView1;
    view.DataController.DataSource = DS_Itens;
    // The item number identifies a grid row, since one batch or title can stand on several rows.
    view.DataController.KeyFieldNames = "SEQUENCIAL_ITEM_PAGAMENTO";
    view.OptionsData.Inserting = false;
    view.OptionsData.Deleting = false;
    view.Bands = {{"Pagamento"}, {"Título"}, {""}};
    for (const ColunaGrade& c : kColunas) {
        TcxGridDBColumn* column = view.CreateColumn();
        column->Name = std::string("cxGrid1DBBandedTableView1") + c.campo;
        column->Caption = c.titulo;
        column->DataBinding.FieldName = c.campo;
        column->Position.BandIndex = c.banda;
        column->Visible = c.visivel;
        // Every column starts closed to editing. The tick's column is opened again after the loop.
        column->Options.Editing = false;
        column->Properties.ReadOnly = true;
    }
    // This must come after the loop, as coluna() throws for a column not yet created. The checked
    // value "1" has to agree with the 0 the query delivers, the 1 that marca_todos writes and the
    // comparison in B_CancelClick.
    TcxGridDBColumn* remover = coluna("REMOVER");
    remover->Properties.Kind = ckCheckBox;
    remover->Properties.ValueChecked = "1";
    remover->Properties.ValueUnchecked = "0";
    // Posts the tick as soon as it is clicked, without waiting for the person to leave the row.
    remover->Properties.ImmediatePost = true;
    remover->Properties.ReadOnly = false;
    remover->Options.Editing = true;
    cxGrid1->ActiveView = cxGrid1DBBandedTableView1;

    ExecutaF1 = new TMenuItem(this);
    ExecutaF1->Name = "ExecutaF1";
    ExecutaF1->Caption = "&Executa";
    ExecutaF1->ShortCut = ShortCut(VK_F9, ssNone);
    ExecutaF1->OnClick = [this](TObject* s) { ExecutaF1Click(s); };
    PopupMenu3->Items().Add(ExecutaF1);
}

// Never returns null, so callers dereference the result directly. A field name missing from
// kColunas shows up as an exception naming the form and the field.
TcxGridDBColumn* TF_CancelamentoTituloPagfor::coluna(const std::string& FieldName) const {
    TcxGridDBColumn* c = cxGrid1DBBandedTableView1->GetColumnByFieldName(FieldName);
    if (!c) throw EInvalidOperation("A grade de " + Name + " não tem a coluna do campo " + FieldName + ".");
    return c;
}

void TF_CancelamentoTituloPagfor::FormCreate(TObject* Sender) { TF_Single_Form5::FormCreate(Sender); }

// The order matters: the company list is opened before its key is set, and both dates are set
// before carrega_itens reads them. The dates come from the server's clock with the time cut off,
// so opened at 15:30 on the 10th the list runs from the 9th to the 10th.
void TF_CancelamentoTituloPagfor::FormShow(TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    Q_Empresa->Close();
    Q_Empresa->Open();
    DBLookupComboBox_Empresa->SetKeyValue(GetEmpresa());
    const TDateTime hoje = static_cast<TDateTime>(Trunc(GetDataHoraServidor()));
    AdrockDateTimeEdit1->SetDate(hoje - 1);
    AdrockDateTimeEdit2->SetDate(hoje);
    carrega_itens();
}

void TF_CancelamentoTituloPagfor::FormDestroy(TObject* Sender) {
    TF_Single_Form5::FormDestroy(Sender);
    Q_Itens->Close();
}

// The query is closed before the parameters change, so each call runs it afresh. Ticks not yet
// acted on are lost.
void TF_CancelamentoTituloPagfor::carrega_itens() {
    Q_Itens->Close();
    Q_Itens->ParamByName("data_inicial")->SetAsDateTime(AdrockDateTimeEdit1->Date());
    Q_Itens->ParamByName("data_final")->SetAsDateTime(AdrockDateTimeEdit2->Date());
    Q_Itens->ParamByName("codigo_empresa")->SetValue(DBLookupComboBox_Empresa->KeyValue());
    Q_Itens->Open();
}

// Set after each opening, when the fields exist. This format puts the thousands separators into
// the amount's text, which StrParaFloatVirgula later takes out again.
void TF_CancelamentoTituloPagfor::Q_ItensAfterOpen(TDataSet* DataSet) {
    DataSet->FieldByName("VALOR")->DisplayFormat = "###,###,##0.00";
}

void TF_CancelamentoTituloPagfor::ExecutaF1Click(TObject*) { carrega_itens(); }

void TF_CancelamentoTituloPagfor::AdrockDateTimeEdit2Exit(TObject*) { carrega_itens(); }

// Writes novo(current tick) into every loaded row. A plain function pointer is enough because the
// three buttons pass lambdas that capture nothing.
void TF_CancelamentoTituloPagfor::marca_todos(int (*novo)(int atual)) {
    if (!Q_Itens->Active()) return;
    // Posts a row still in edit before the cursor moves through the set.
    Q_Itens->CheckBrowseMode();
    const int atual = Q_Itens->RecNo();
    Q_Itens->First();
    while (!Q_Itens->Eof()) {
        TField* remover = Q_Itens->FieldByName("REMOVER");
        // The new value is worked out from the stored one before the row goes into edit, which is
        // what lets the same loop serve the inverting button.
        const int valor = novo(remover->AsInteger());
        Q_Itens->Edit();
        remover->SetAsInteger(valor);
        Q_Itens->Post();
        Q_Itens->Next();
    }
    // Puts the cursor back where the person was. The range check covers an empty set, where there
    // is no row to return to.
    if (atual >= 1 && atual <= Q_Itens->RecordCount()) Q_Itens->SetRecNo(atual);
}

void TF_CancelamentoTituloPagfor::SpeedButton1Click(TObject*) {
    marca_todos([](int) { return 1; });
}

void TF_CancelamentoTituloPagfor::SpeedButton2Click(TObject*) {
    marca_todos([](int) { return 0; });
}

void TF_CancelamentoTituloPagfor::SpeedButton3Click(TObject*) {
    // A tick of 1 becomes 0, and anything else becomes 1.
    marca_todos([](int atual) { return atual == 1 ? 0 : 1; });
}

// Uses a query of its own, freed on return, so it does not disturb Q_Itens. COUNT always yields
// one row, hence no test for an empty result.
bool TF_CancelamentoTituloPagfor::ExisteMovimentoConciliado(double Item) {
    TQuery q(nullptr);
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(kMovimentoConciliado);
    q.ParamByName("item")->SetAsFloat(Item);
    q.Open();
    return q.FieldByName("QTDE")->AsInteger() > 0;
}

// Goes from cheap checks to lasting changes: a general question, the ticked rows, the
// reconciliation check, reading all values, the question per item, then the deletes. Each early
// return before the delete loop leaves the database as it was.
void TF_CancelamentoTituloPagfor::B_CancelClick(TObject*) {
    // Taking the focus away lets an open grid editor finish, and CheckBrowseMode posts the pending
    // row, so a tick made just before the click is counted.
    SetActiveControl(nullptr);
    if (Q_Itens->Active()) Q_Itens->CheckBrowseMode();

    if (MessageDlg("Deseja remover o vínculo do(s) títulos(s) selecionado(s) com o PagFor ?", mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;

    TcxGridDBBandedTableView& view = *cxGrid1DBBandedTableView1;
    TcxGridDBColumn& remover = *coluna("REMOVER");
    std::vector<int> marcadas;
    std::string conciliados;
    // First pass over the view's rows: it notes the ticked ones and gathers the title keys of all
    // reconciled ones, so that a single message can name them together, as in "120, 135".
    for (int linha = 0; linha < view.RowCount(); ++linha) {
        if (view.Value(linha, remover).AsString() != "1") continue;
        marcadas.push_back(linha);
        const LeitorLinha l{*this, linha, view.DisplayText(linha, *coluna("SEQUENCIAL_ITEM_PAGAMENTO"))};
        if (ExisteMovimentoConciliado(l.numero("SEQUENCIAL_ITEM_PAGAMENTO").AsFloat()))
            conciliados += (conciliados.empty() ? "" : ", ") + l.texto("CHAVE_TITULO");
    }
    // One reconciled title stops the whole removal, including the ticked rows that have none.
    if (!conciliados.empty()) {
        MessageDlg("O Titulo selecionado possui movimento bancário conciliado. Por favor verificar! Chave: " + conciliados,
                   mtError, {mbOK});
        cxGrid1->SetFocus();
        return;
    }
    if (marcadas.empty()) {
        MessageDlg("É necessário selecionar o(s) Títulos(s) que deseja cancelar a remessa.", mtError, {mbOK});
        cxGrid1->SetFocus();
        return;
    }

    // Every value is read from the grid before anything is removed; what the bank holds of each
    // item is read from the database as it is now.
    std::vector<Remocao> remocoes;
    // Second pass, over the ticked rows only. A conversion error thrown here still finds the
    // database unchanged.
    for (int linha : marcadas) {
        const LeitorLinha l{*this, linha, view.DisplayText(linha, *coluna("SEQUENCIAL_ITEM_PAGAMENTO"))};
        // The value's text carries thousands separators under a decimal comma; under another
        // separator the row's field holds it unformatted.
        Variant valor = FormatSettings().DecimalSeparator == ','
                            ? Variant(StrParaFloatVirgula(l.texto("VALOR"), 0))
                            : view.Value(linha, *coluna("VALOR"));
        const Variant item = l.numero("SEQUENCIAL_ITEM_PAGAMENTO");
        // Filled in the field order of Remocao. le_item runs once per item, so each question rests
        // on that item's state at this moment and not on what the grid loaded earlier.
        remocoes.push_back({item, l.numero("CHAVE_TITULO"), l.numero("CHAVE_PAGAMENTO"), l.data("DATA_PAGAMENTO"),
                            l.data("DATA_EMISSAO"), valor, Variant(l.texto("SITUACAO_APROVACAO")),
                            l.data("DATA_BAIXA"), l.numero("ID_TITULO_PAGAR_MODALIDADE"), pagfor_cancel::le_item(item)});
    }

    // A payment order the bank holds is paid there unless it is cancelled there too: the person
    // is told of each, and a No leaves every row as it was.
    if (!confirma(remocoes)) {
        cxGrid1->SetFocus();
        return;
    }

    // An item whose answer or batch changed after the question (another session processed the
    // bank's answer or sent the batch) is not removed under that question: it is asked about
    // again as it is now, and a No leaves it.
    while (!remocoes.empty()) {
        // Collects the items to ask about again. The outer loop ends once each item has been
        // removed, was already gone or was refused.
        std::vector<Remocao> mudaram;
        for (Remocao& r : remocoes) {
            bool mudou = false;
            // One unit per item: if the third fails, the first two are already committed and stay
            // removed. The lambda reports back through r and mudou, both captured by reference.
            unidade([&] {
                Q_CancelaRemessa->ParamByName("SEQUENCIAL_ITEM_PAGAMENTO")->SetValue(r.item);
                Q_CancelaRemessa->ParamByName("RETORNO")->SetValue(texto_ou_nulo(r.no_banco.retorno));
                Q_CancelaRemessa->ParamByName("SITUACAO")->SetValue(texto_ou_nulo(r.no_banco.situacao));
                Q_CancelaRemessa->ExecSQL();
                // No row deleted means the item is missing or its answer or batch state differs
                // from what the person saw. The fresh read tells the two apart: existe is false
                // for an item that is gone, and it is dropped without a message.
                if (Q_CancelaRemessa->RowsAffected() == 0) {
                    // Gone already (another session took it out: no second history row), or
                    // changed since the question.
                    r.no_banco = pagfor_cancel::le_item(r.item);
                    mudou = r.no_banco.existe;
                    // Leaves only the lambda, before the history insert, so an item this call did
                    // not delete gets no history row.
                    return;
                }

                TQuery& q = *Q_HistoricoCancelamento;
                q.ParamByName("CHAVE_TITULO")->SetValue(r.chave_titulo);
                q.ParamByName("CHAVE_PAGAMENTO")->SetValue(r.chave_pagamento);
                q.ParamByName("DATA_PAGAMENTO")->SetValue(r.data_pagamento);
                q.ParamByName("DATA_EMISSAO")->SetValue(r.data_emissao);
                q.ParamByName("VALOR")->SetValue(r.valor);
                q.ParamByName("SITUACAO_APROVACAO")->SetValue(r.situacao_aprovacao);
                q.ParamByName("DATA_BAIXA")->SetValue(r.data_baixa);
                q.ParamByName("ID_TITULO_PAGAR_MODALIDADE")->SetValue(r.modalidade);
                // The answer recorded is the one the delete has just matched, not the text in the
                // grid, which may be older. The other title and payment values are those read from
                // the grid before the first delete.
                q.ParamByName("RETORNO")->SetValue(texto_ou_nulo(r.no_banco.retorno));
                q.ParamByName("SEQUENCIAL_ITEM_PAGAMENTO")->SetValue(r.item);
                // The block's own COMMIT makes the delete above and this insert permanent
                // together, so the delete must come first and within the same unit.
                q.ExecSQL();
            });
            // r already carries the fresh read, so the next question and the next delete both use
            // the new answer and state.
            if (mudou) mudaram.push_back(r);
        }
        remocoes.clear();
        // Asked one item at a time, unlike the first round: a No here drops that item alone. One
        // whose new state calls for no question goes straight into the next round.
        for (const Remocao& r : mudaram)
            if (confirma({r})) remocoes.push_back(r);
    }

    // Reloads so that removed items leave the list and the remaining ticks are cleared. The
    // closing message also appears when some items were refused in a later round or were already
    // gone.
    carrega_itens();
    MessageDlg("Processamento concluído !", mtInformation, {mbOK});
}
