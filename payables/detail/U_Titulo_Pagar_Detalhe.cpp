/*
 * Builds and runs the detail form of one payable title, working on the current row of the list's
 * Q_TituloPagar instead of a dataset of its own. The constructor creates the controls and queries
 * in code and wires the events. FormShow then reopens the dependent queries for the title and
 * applies its enabling rules in layers, where a later rule overrides an earlier one. Saving passes
 * the write permission and the minimum-term check before the base class or Gravar posts the row. A
 * pending removal of invoice links waits in desvincular_notas_ until a save carries it out or a
 * cancel drops it.
 */
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/history/history_queries.h"
#include "payables/invoices/invoice_queries.h"
#include "payables/screen_parts.h"
#include "payables/temporary_query.h"

#include <cmath>
#include <memory>

#include "forms/window_parts.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/title_list.h"
#include "payables/updated_value.h"
#include "payables/detail/captions.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"
#include "routines/control_states.h"

TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe = nullptr;

namespace {

using payables::controle;

// The caption is assigned in every case, so a call that passes none leaves the button with an
// empty one.
TSpeedButton* botao(TComponent* owner, TWinControl* parent, const char* name, const char* caption = "") {
    auto* b = controle<TSpeedButton>(owner, parent, name);
    b->Caption = caption;
    return b;
}

using payables::temporaria;

Variant config(const char* campo) { return GetParametroConfig(campo); }
// An unset parameter counts as off, and so does any number but 1. The null test comes first, so an
// empty value is never read as a number.
bool config_um(const char* campo) {
    const Variant v = config(campo);
    return !v.IsNullOrEmpty() && v.AsFloat() == 1;
}

// Gives every listed control the same state without looking at its present one. The last call that
// names a control therefore wins, which is what makes the order of the rules in FormShow matter.
void habilita(std::initializer_list<TControl*> controles, bool valor) {
    for (TControl* c : controles) c->SetEnabled(valor);
}

using payables::colore;

// The origins, in the order of the group's items.
struct Origem {
    // The code kept in the title's ORIGEM column; the rules in this form compare against these
    // letters.
    const char* valor;
    const char* legenda;
};
// Positions matter as well as codes: index 2 ("A") is addressed directly, and "O" and "L" through
// botao_conversao and botao_folha. Moving or adding an entry means changing those indexes too.
const Origem kOrigens[] = {{"M", "Notas de Entradas"}, {"T", "Contratos"}, {"A", "Adiantamento"},
                           {"D", "Outras Despesas"},   {"P", "Previsões"}, {"C", "Acadêmico"},
                           {"O", "Conversão"},         {"L", "Folha Pagamento"}};

}  // namespace

// Lista is dereferenced at once and kept for the life of the form, so it must not be null. The
// bound controls share its DS_TituloPagar, which means that typing here changes the list's own
// current row. The handlers are attached last, when the controls they belong to exist.
TF_Titulo_Pagar_Detalhe::TF_Titulo_Pagar_Detalhe(TComponent* AOwner, payables::ListaTitulos* Lista)
    : TF_DetailGrid2(AOwner), lista_(Lista) {
    Name = "F_Titulo_Pagar_Detalhe";
    Caption = "Título Pagar Detalhe";
    TDataSource* ds = Lista->DS_TituloPagar;

    Panel1 = controle<TPanel>(this, this, "Panel1");
    auto edit = [&](const char* name, const char* campo, TWinControl* parent) {
        auto* e = controle<TDBEdit>(this, parent, name);
        e->DataSource = ds;
        e->DataField = campo;
        return e;
    };
    auto data = [&](const char* name, const char* campo, TWinControl* parent) {
        auto* e = controle<TDBDateEdit>(this, parent, name);
        e->DataSource = ds;
        e->DataField = campo;
        return e;
    };
    RG_Origem = controle<TcxDBRadioGroup>(this, Panel1, "RG_Origem");
    RG_Origem->DataBinding.DataSource = ds;
    RG_Origem->DataBinding.DataField = "ORIGEM";
    DBEdit13 = edit("DBEdit13", "CODIGO_EMPRESA_LOCAL", Panel1);
    B_Local = botao(this, Panel1, "B_Local");
    DBEdit20 = edit("DBEdit20", "CODIGO_EMPRESA", Panel1);
    b_Empresa = botao(this, Panel1, "b_Empresa");
    DBEdit15 = edit("DBEdit15", "CODIGO_ESPECIE", Panel1);
    B_Especie = botao(this, Panel1, "B_Especie");
    DBEdit1 = edit("DBEdit1", "NUMERO_TITULO", Panel1);
    DBEdit2 = edit("DBEdit2", "CODIGO_FORNECEDOR", Panel1);
    b_Fornecedor = botao(this, Panel1, "b_Fornecedor");
    Label40 = controle<TLabel>(this, Panel1, "Label40");
    Label40->Caption = "Contrato";
    DBEdit18 = edit("DBEdit18", "ID_CONTRATO", Panel1);
    B_Contrato = botao(this, Panel1, "B_Contrato");
    lblDocumento = controle<TLabel>(this, Panel1, "lblDocumento");
    lblDocumento->Caption = "Matrícula";
    dbdtDocumento = edit("dbdtDocumento", "DOCUMENTO", Panel1);
    b_Matricula = botao(this, Panel1, "b_Matricula");
    Label32 = controle<TLabel>(this, Panel1, "Label32");
    Label6 = controle<TLabel>(this, Panel1, "Label6");
    Label6->Caption = "Emissão";
    lblOrdemVenda = controle<TLabel>(this, Panel1, "lblOrdemVenda");

    PageControl1 = controle<TPageControl>(this, this, "PageControl1");
    // The sheets join PageControl1 one by one, so the order of these calls is the order of the
    // tabs.
    auto aba = [&](const char* name, const char* caption) {
        auto* t = new TTabSheet(this);
        t->Name = name;
        t->Caption = caption;
        t->SetPageControl(PageControl1);
        return t;
    };
    TabSheet1 = aba("TabSheet1", "Documento");
    TabSheet2 = aba("TabSheet2", "Distribuição Financeira");
    tbFavorecido = aba("tbFavorecido", "Favorecido");
    TabSheet4 = aba("TabSheet4", "Modalidade Pagamento");
    TabSheet3 = aba("TabSheet3", "Histórico Pagamento");
    TabSheet5 = aba("TabSheet5", "Ocorrências");
    tabAnexos = aba("tabAnexos", "Anexos");
    TabSheet6 = aba("TabSheet6", "Nota Entrada");
    TabSheet7 = aba("TabSheet7", "Histórico Cancelamento PagFor");
    tbs_Conversao = aba("tbs_Conversao", "Conversão");
    tabTitulosAdiantamento = aba("tabTitulosAdiantamento", "Títulos de Adiantamento");
    tbHistoricoCancelamentoBaixa = aba("tbHistoricoCancelamentoBaixa", "Hist. Cancelamento Baixa");
    tbsHistoricoAprovacao = aba("tbsHistoricoAprovacao", "Histórico Aprovação");

    DBDateEdit1 = data("DBDateEdit1", "DATA_EMISSAO", TabSheet1);
    DBDateEdit2 = data("DBDateEdit2", "DATA_VENCIMENTO_ORIGINAL", TabSheet1);
    DBDateEdit3 = data("DBDateEdit3", "DATA_VENCIMENTO", TabSheet1);
    DBDateEdit4 = data("DBDateEdit4", "DATA_DESCONTO", TabSheet1);
    DBEdit4 = edit("DBEdit4", "CODIGO_INDICE", TabSheet1);
    b_indice = botao(this, TabSheet1, "b_indice");
    DBEdit7 = edit("DBEdit7", "VALOR", TabSheet1);
    DBEdit8 = edit("DBEdit8", "MULTA", TabSheet1);
    dbMultaPerc = edit("dbMultaPerc", "JUROS_MULTA", TabSheet1);
    DBEdit9 = edit("DBEdit9", "MORA_DIARIA", TabSheet1);
    dbMoraPerc = edit("dbMoraPerc", "JUROS_MORA", TabSheet1);
    DBEdit12 = edit("DBEdit12", "VALOR_JUROS", TabSheet1);
    DBEdit14 = edit("DBEdit14", "DESPESAS", TabSheet1);
    DBEdit16 = edit("DBEdit16", "DESCONTO_DIARIO", TabSheet1);
    AdrockDBCalcEdit4 = edit("AdrockDBCalcEdit4", "DESCONTO", TabSheet1);
    DBComboBox1 = controle<TDBComboBox>(this, TabSheet1, "DBComboBox1");
    DBComboBox1->DataSource = ds;
    DBComboBox1->DataField = "DESC_TIPO_DESCONTO";
    DBComboBox1->Items.Add("%");
    DBComboBox1->Items.Add("$");
    DBEdit10 = edit("DBEdit10", "CODIGO_BANCO", TabSheet1);
    b_Banco = botao(this, TabSheet1, "b_Banco");
    DBEdit11 = edit("DBEdit11", "NUMERO_TITULO_BANCO", TabSheet1);
    dbEdtTaxaBoleto = edit("dbEdtTaxaBoleto", "TAXA_BOLETO", TabSheet1);
    pnlFechamentoCambio = controle<TPanel>(this, TabSheet1, "pnlFechamentoCambio");
    DBEdit3 = edit("DBEdit3", "VALOR_FECHAMENTO_CAMBIO", pnlFechamentoCambio);
    pgcObservacao = controle<TPageControl>(this, TabSheet1, "pgcObservacao");
    tsObservacao = new TTabSheet(this);
    tsObservacao->Name = "tsObservacao";
    tsObservacao->Caption = "Observação";
    tsObservacao->SetPageControl(pgcObservacao);
    tsObservacaoPagEletronico = new TTabSheet(this);
    tsObservacaoPagEletronico->Name = "tsObservacaoPagEletronico";
    tsObservacaoPagEletronico->Caption = "Observação Pagamento Eletrônico";
    tsObservacaoPagEletronico->SetPageControl(pgcObservacao);
    edmObservacao = controle<TDBMemo>(this, tsObservacao, "edmObservacao");
    edmObservacao->DataSource = ds;
    edmObservacao->DataField = "OBSERVACAO";
    edmObservacaoPagEletronico = controle<TDBMemo>(this, tsObservacaoPagEletronico, "edmObservacaoPagEletronico");
    edmObservacaoPagEletronico->DataSource = ds;
    edmObservacaoPagEletronico->DataField = "OBSERVACAO_PAGFOR";

    b_parcela = forms::toolbar_button(*this, *ToolBar1, "b_parcela", "G&erar Parcelas", "Gera as parcelas do título");
    b_parcela->OnClick = [this](TObject* s) { b_parcelaClick(s); };
    ToolButton1 = botao(this, ToolBar1, "ToolButton1");
    b_adiciona = botao(this, TabSheet2, "b_adiciona", "A&diciona");
    b_modifica = botao(this, TabSheet2, "b_modifica", "M&odifica");
    b_exclui = botao(this, TabSheet2, "b_exclui", "E&xclui");
    SpeedButton2 = botao(this, TabSheet4, "SpeedButton2", "Modifica");
    SpeedButton3 = botao(this, TabSheet4, "SpeedButton3", "Exclui");
    b_add_ocorrencia = botao(this, TabSheet5, "b_add_ocorrencia", "Adiciona");
    b_del_ocorrencia = botao(this, TabSheet5, "b_del_ocorrencia", "Exclui");
    cxGridAnexos = controle<TcxGrid>(this, tabAnexos, "cxGridAnexos");
    edtFavorecido = edit("edtFavorecido", "CODIGO_FAVORECIDO", tbFavorecido);
    lblCNPJ = controle<TLabel>(this, tbFavorecido, "lblCNPJ");
    lblCNPJ->Caption = "CNPJ";

    cria_aba_custo();
    Q_Baixa = new TQuery(this);
    Q_Baixa->Name = "Q_Baixa";
    Q_Baixa->DatabaseName = "Data_Base";
    Q_Baixa->SQL.SetText(payables::historico_baixa_sql());
    Q_NotaEntrada = new TQuery(this);
    Q_NotaEntrada->Name = "Q_NotaEntrada";
    Q_NotaEntrada->DatabaseName = "Data_Base";
    Q_NotaEntrada->SQL.SetText(payables::notas_entrada_sql());
    Q_Conversao = new TQuery(this);
    Q_Conversao->Name = "Q_Conversao";
    Q_Conversao->DatabaseName = "Data_Base";
    // Finds the conversion item that has this title as its destination. Any row means the title
    // came out of a conversion, and verifica_prazo_minimo uses that to waive the minimum term.
    Q_Conversao->SQL.SetText(
        "SELECT /*PRG #4044*/ SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA FROM VESKA_FIN.ITEM_CONVERSAO_PAGAR\r\n"
        " WHERE SEQUENCIAL_TITULO_DESTINO = :sequencial");
    cria_aba_modalidade();
    cria_paineis_mostra();
    CriaHistorico();
    cria_pesquisas();
    cria_aba_ocorrencias();
    cria_aba_anexos();
    cria_vencimentos_e_cancelamentos();
    cria_aba_conversao();
    cria_total();
    cria_aba_nota_entrada();

    DBEdit20->OnExit = [this](TObject* s) { DBEdit20Exit(s); };
    DBEdit13->OnExit = [this](TObject* s) { DBEdit13Exit(s); };
    DBEdit15->OnExit = [this](TObject* s) { DBEdit15Exit(s); };
    DBEdit1->OnExit = [this](TObject* s) { DBEdit1Exit(s); };
    DBEdit2->OnExit = [this](TObject* s) { DBEdit2Exit(s); };
    DBEdit4->OnExit = [this](TObject* s) { DBEdit4Exit(s); };
    DBEdit7->OnExit = [this](TObject* s) { DBEdit7Exit(s); };
    // The exchange-closing value shares the exit handler of VALOR, and further down the discount
    // date shares that of the fine. A change to either handler affects two fields.
    DBEdit3->OnExit = [this](TObject* s) { DBEdit7Exit(s); };
    dbMultaPerc->OnExit = [this](TObject* s) { dbMultaPercExit(s); };
    dbMoraPerc->OnExit = [this](TObject* s) { dbMoraPercExit(s); };
    DBEdit12->OnExit = [this](TObject* s) { DBEdit12Exit(s); };
    DBEdit9->OnExit = [this](TObject* s) { DBEdit9Exit(s); };
    DBEdit16->OnExit = [this](TObject* s) { DBEdit16Exit(s); };
    AdrockDBCalcEdit4->OnExit = [this](TObject* s) { AdrockDBCalcEdit4Exit(s); };
    DBComboBox1->OnExit = [this](TObject* s) { DBComboBox1Exit(s); };
    dbEdtTaxaBoleto->OnExit = [this](TObject* s) { dbEdtTaxaBoletoExit(s); };
    DBEdit8->OnExit = [this](TObject* s) { DBEdit8Exit(s); };
    DBDateEdit4->OnExit = [this](TObject* s) { DBEdit8Exit(s); };
    DBDateEdit2->OnExit = [this](TObject* s) { DBDateEdit2Exit(s); };
    DBDateEdit3->OnExit = [this](TObject* s) { DBDateEdit3Exit(s); };
    RG_Origem->OnEnter = [this](TObject* s) { RG_OrigemEnter(s); };
    RG_Origem->OnClick = [this](TObject* s) { RG_OrigemClick(s); };
    RG_Origem->OnEditValueChanged = [this](TObject* s) { RG_OrigemChange(s); };
    RG_Origem->OnExit = [this](TObject* s) { RG_OrigemExit(s); };
    DBEdit18->OnExit = [this](TObject* s) { DBEdit18Exit(s); };
    edtFavorecido->OnExit = [this](TObject* s) { edtFavorecidoExit(s); };
    PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
    payables::label_titulo_pagar_detalhe(*this);
    BindGlobal(F_Titulo_Pagar_Detalhe);
    F_Titulo_Pagar_Detalhe = this;
}

// The title's dataset belongs to the list; an Edit, Cancel or Post made through this pointer is
// seen there as well.
TQuery* TF_Titulo_Pagar_Detalhe::tabela() const { return lista_->Q_TituloPagar; }

// A browsing or closed dataset answers false. Callers test this before Edit or Cancel and before
// assigning a field, which needs one of these two states.
bool TF_Titulo_Pagar_Detalhe::editando() const {
    const TDataSetState s = tabela()->State();
    return s == dsEdit || s == dsInsert;
}

// The index depends on whether FormCreate left out the "C" item, which stands before "O". With all
// eight origins "O" is at index 6; with seven it moves to 5.
int TF_Titulo_Pagar_Detalhe::botao_conversao() const {
    return static_cast<int>(RG_Origem->Properties.Items.size()) == 8 ? 6 : 5;
}
// The same shift applies to "L", the last item: index 7 of eight, or 6 of seven.
int TF_Titulo_Pagar_Detalhe::botao_folha() const {
    return static_cast<int>(RG_Origem->Properties.Items.size()) == 8 ? 7 : 6;
}

void TF_Titulo_Pagar_Detalhe::FormCreate(TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    nao_gravou = false;
    // The payment-modality editor lives as long as this form; the modality tab opens it.
    F_Titulo_Pagar_Detalhe_Modalidade = ui::create<TF_Titulo_Pagar_Detalhe_Modalidade>(this);
    // The instalment generator too; it keeps its choices between openings.
    ui::create<TF_GerarParcelasContasPagar>(this, this);
    // The academic origin is offered only where the parameter is 1. Leaving it out shortens the
    // group to seven items, and the two index methods recognise this by the count.
    const bool academico = config_um("utiliza_academico");
    RG_Origem->Properties.Items.clear();
    for (const Origem& o : kOrigens) {
        if (!academico && std::string(o.valor) == "C") continue;
        RG_Origem->Properties.Items.push_back({o.legenda, Variant(o.valor)});
    }
    // Index 2 is "A", the advance. It stands before the optional "C" item, so the number holds for
    // both lengths of the group.
    RG_Origem->SetButtonEnabled(2, false);
    // A save commits the invoice links dropped by a change of origin, with the title.
    OnCommit = [this](int Operacao) {
        // Other operation codes leave the links and the flag as they are, so the removal still
        // waits for a save.
        if (Operacao == 0) desvincula_notas();
    };
    // Without this reset, an origin change that was cancelled would still remove the invoice links
    // at the next save.
    OnCancel = [this] { desvincular_notas_ = false; };
}

// Closing first lets the new key take effect and keeps rows of the previous title from staying on
// view. A query without a "sequencial" parameter is simply reopened.
void TF_Titulo_Pagar_Detalhe::reabre_para_titulo(TQuery* q) {
    q->Close();
    if (TParam* p = q->Params.FindParam("sequencial"))
        p->SetValue(tabela()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    q->Open();
}

// Where data replication is in use the company cannot be changed. ReadOnly is set along with
// Enabled, so a later call that only enables DBEdit20 does not make it writable; code that wants
// it open must clear both, as FormShow does for a new title.
void TF_Titulo_Pagar_Detalhe::regra_empresa() {
    const bool livre = !config_um("utiliza_replicacao_dados");
    DBEdit20->SetEnabled(livre);
    b_Empresa->SetEnabled(livre);
    DBEdit20->ReadOnly = !livre;
}

// Sets the locks that follow from the approval state, in three ways. A new title gets its main
// fields opened and nothing more is looked at. Without approval control nothing changes. Otherwise
// SITUACAO_APROVACAO decides, with "A" and "V" both counting as approved. For example, origin "M"
// with state "V" closes value, dates and supplier but leaves the title number open.
void TF_Titulo_Pagar_Detalhe::bloqueia_por_situacao() {
    TQuery& t = *tabela();
    const std::string origem = t.FieldByName("ORIGEM")->AsString();
    const bool nota = origem == "M" || origem == "T" || origem == "A";
    if (t.State() == dsInsert) {
        habilita({RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                  b_indice, DBEdit7, DBEdit2, b_Fornecedor},
                 true);
        Label32->SetVisible(nota);
        TabSheet6->SetTabVisible(nota);
        return;
    }
    // Returning here leaves the employee query unread too, so altera_distribuicao keeps its
    // earlier value.
    if (!config_um("APROVACAO_PAGAMENTO")) return;
    const std::string situacao = t.FieldByName("SITUACAO_APROVACAO")->AsString();
    const bool aprovado = situacao == "A" || situacao == "V";
    // An unapproved title can still be corrected, so its main and discount fields are opened, and
    // the company follows its own rule.
    if (!aprovado) {
        habilita({RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2,
                  b_Fornecedor, AdrockDBCalcEdit4, DBDateEdit4, DBComboBox1},
                 true);
        DBComboBox1->Color = clWindow;
        Label32->SetVisible(nota);
        TabSheet6->SetTabVisible(nota);
        regra_empresa();
        return;
    }
    // Origin "P", a forecast, keeps its main fields open even after approval; every other approved
    // origin has them closed.
    if (origem != "P") {
        habilita({DBEdit13, B_Local, RG_Origem, DBEdit15, B_Especie, DBDateEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                  b_indice, DBEdit7, DBEdit2, b_Fornecedor, AdrockDBCalcEdit4, DBDateEdit4, DBComboBox1},
                 false);
        DBComboBox1->Color = clMenu;
        // The title number and both notes stay open on an approved title, although the fields
        // around them are locked.
        DBEdit1->SetEnabled(true);
        TabSheet6->SetTabVisible(true);
        edmObservacao->ReadOnly = false;
        edmObservacaoPagEletronico->ReadOnly = false;
    } else {
        habilita({RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4, b_indice, DBEdit7}, true);
        TabSheet6->SetTabVisible(false);
    }
    regra_empresa();
    // The employee row is found by the database user of the connection. If that user has no row,
    // the permission and the three distribution buttons keep the state they already had.
    auto q = temporaria(this, "SELECT /*PRG #4044*/ ALTERAR_DISTRIBUICAO FROM VESKA_RH.FUNCIONARIO WHERE USERNAME = USER");
    q->Open();
    if (q->IsEmpty()) return;
    // Kept in a member because AtivaDesativaControle, which FormShow calls afterwards, applies it
    // again when the form is restricted.
    altera_distribuicao = q->Fields[0]->AsInteger() != 0;
    habilita({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
}

// Opens or restricts the whole form according to AtivaOuDesativa. The restricted branch first
// closes the fields and then gives some of them back if the list's Q_BloqueiaAlteracaoTitulo
// allows it. FormShow calls this after bloqueia_por_situacao, so where both name a control the
// state set here stands.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    if (AtivaOuDesativa) {
        regra_empresa();
        habilita({DBEdit13, B_Local, b_parcela, b_adiciona, b_modifica, b_exclui, DBEdit4, dbMultaPerc, dbMoraPerc,
                  DBEdit12, DBEdit8, DBEdit9, DBEdit16, DBEdit10, DBEdit11, DBEdit14, b_indice, b_Banco,
                  b_add_ocorrencia, b_del_ocorrencia, DBEdit1, b_Matricula, dbEdtTaxaBoleto, cxGridAnexos},
                 true);
        for (TMenuItem* m : {Adiciona1, Modifica1, Exclui1, Novo1}) m->Enabled = true;
        RG_Origem->Properties.ReadOnly = false;
        B_Novo->SetVisible(true);
        edmObservacao->ReadOnly = false;
        edmObservacaoPagEletronico->ReadOnly = false;
        return;
    }
    habilita({DBEdit13, B_Local, B_Novo, DBEdit4, dbMultaPerc, dbMoraPerc, DBEdit12, DBEdit8, DBEdit9, DBEdit16,
              DBEdit10, DBEdit11, DBEdit14, b_indice, b_Banco, dbEdtTaxaBoleto},
             false);
    for (TMenuItem* m : {Novo1, Adiciona1, Modifica1, Exclui1}) m->Enabled = false;
    RG_Origem->Properties.ReadOnly = true;
    // Generating instalments stays possible at this point even in the restricted form; FormShow
    // withdraws it later for some titles, such as those of origin "A".
    b_parcela->SetEnabled(true);
    habilita({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
    TQuery* bloqueio = lista_->Q_BloqueiaAlteracaoTitulo;
    // A nonzero first column permits the change, although the query's name speaks of blocking. A
    // closed or empty query counts as a refusal, and testing that first keeps Fields[0] from being
    // read without a row.
    const bool permite = bloqueio->Active() && !bloqueio->IsEmpty() && bloqueio->Fields[0]->AsInteger() != 0;
    regra_empresa();
    habilita({DBEdit15, DBEdit2, B_Especie, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit7, AdrockDBCalcEdit4,
              DBDateEdit4, DBEdit1, b_Matricula, DBComboBox1},
             permite);
    DBComboBox1->Color = permite ? clWindow : clMenu;
    // The issue date is only ever closed here. When the change is permitted it keeps the state it
    // had.
    if (!permite) DBDateEdit1->SetEnabled(false);
    edmObservacao->ReadOnly = !permite;
    edmObservacaoPagEletronico->ReadOnly = true;
}

void TF_Titulo_Pagar_Detalhe::cores() {
    for (TWinControl* c : std::initializer_list<TWinControl*>{DBEdit20, DBEdit15, DBEdit1, DBDateEdit1, DBDateEdit2,
                                                              DBDateEdit3, DBEdit7, DBEdit2, DBEdit4})
        colore(c);
}

// Prepares one opening in two stages: first the queries are reopened for the title, then the locks
// are laid one over another. The sequence is approval state, general permission, new title,
// origin, visible list and entry taxation, so moving a block can reopen what another had closed.
// As an example, AtivaDesativaControle enables b_parcela in both branches, and the later test for
// origin "A" disables it again.
void TF_Titulo_Pagar_Detalhe::FormShow(TObject* Sender) {
    TQuery& t = *tabela();
    pgcObservacao->SetActivePage(tsObservacao);
    ReabreTotal(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    dispoe_aba_nota_entrada();
    // The text is kept before the base FormShow runs and put back before Q_Baixa is opened, so a
    // change made to the SQL in between does not affect which payments are read.
    sql_baixa = Q_Baixa->SQL.Text();
    if (config("CALCULO_FATURAMENTO").AsString() == "METODO_C") Label6->Caption = "Movimento";
    // Focus starts on the first enabled control among origin, local company and company. The
    // species field is the fallback and is taken without a test.
    FirstTabField = RG_Origem->Enabled()  ? static_cast<TWinControl*>(RG_Origem)
                    : DBEdit13->Enabled() ? static_cast<TWinControl*>(DBEdit13)
                    : DBEdit20->Enabled() ? static_cast<TWinControl*>(DBEdit20)
                                          : static_cast<TWinControl*>(DBEdit15);
    TF_DetailGrid2::FormShow(Sender);
    const Variant unificado = config("plano_contas_unificado");
    // An unset parameter becomes 0 here, so code that reads the member needs no null test.
    plano_contas_unificado = unificado.IsNullOrEmpty() ? 0 : unificado.AsInteger();
    MainTable = &t;
    PageControl1->SetActivePage(TabSheet1);
    // The other amounts borrow the display format of VALOR, so changing the format on that one
    // field changes them all.
    const std::string formato = t.FieldByName("VALOR")->DisplayFormat;
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESCONTO",
                          "DESCONTO_DIARIO"})
        t.FieldByName(c)->DisplayFormat = formato;
    ArranjaResumo();
    MostraCotacaoDia();
    Q_Baixa->Close();
    Q_Baixa->SQL.SetText(sql_baixa);
    reabre_para_titulo(Q_Baixa);
    // There is something to print only when the title has payment rows.
    b_imprimir->SetEnabled(!Q_Baixa->IsEmpty());
    Q_Cotacao->Close();
    Q_Cotacao->Open();
    reabre_para_titulo(Q_Custo_Titulo_Pagar);
    // Opening the modalities keeps the title's wallet value, saving an existing title at once;
    // a title that cannot be saved as it stands still opens, its locks applied, with the value
    // pending (the refusal has been shown).
    try {
        AbreModalidades();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        Application()->HandleException(this, e);
    }
    mostra_cancelamentos_pagfor();
    mostra_historico_aprovacao();
    AbreOcorrencias();
    AbreAnexos();
    AbreHistoricoCancelamento();
    MostraConversao();
    AbreNotasEntrada();
    // A title without an origin is treated as "M". The value is written only while editing, since
    // a browsing dataset refuses assignments, and before mostra_campos_da_origem reads it.
    if (editando() && t.FieldByName("ORIGEM")->IsNull()) t.FieldByName("ORIGEM")->SetAsString("M");
    mostra_campos_da_origem(t.FieldByName("ORIGEM")->AsString());
    {
        // The flag is read from the table by key, not from the list's row. A title that is not
        // stored yet gives no row and so no message.
        auto q = temporaria(this,
                            "SELECT /*PRG #4044*/ PEDIDO_CHEQUE FROM VESKA_FIN.TITULO_PAGAR"
                            " WHERE SEQUENCIAL_TITULO_PAGAR = :sequencial");
        q->ParamByName("sequencial")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
        q->Open();
        if (!q->IsEmpty() && q->Fields[0]->AsInteger() == 1)
            MessageDlg("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !", mtInformation, {mbOK});
    }
    bloqueia_por_situacao();
    // A title with an integration date and a nonzero record number gets its origin group back,
    // even if the approval rule has just closed it. Later rules may still close it.
    if (!t.FieldByName("DATA_INTEGRACAO")->IsNull() && t.FieldByName("NUMERO_RECNO_DATAFLEX")->AsFloat() != 0)
        RG_Origem->SetEnabled(true);
    // Starts each opening at 0, so FormClose resets the list only if instalments were generated
    // during this one.
    gerou_parcela = 0;
    AtivaDesativaControle();
    libera_local_metodo_c();
    if (DBEdit4->Enabled()) {
        // Once payment rows exist the index is frozen. The outer test means this block can only
        // narrow: it never enables an index that an earlier rule closed.
        const bool pago = !Q_Baixa->IsEmpty();
        DBEdit4->SetEnabled(!pago);
        b_indice->SetEnabled(!pago);
        DBEdit4->Color = pago ? clBtnFace : clWindow;
    }
    // For a new title the company is opened again over the replication rule that
    // AtivaDesativaControle has just applied, which is why ReadOnly is cleared too.
    if (t.State() == dsInsert) {
        DBEdit20->SetEnabled(true);
        DBEdit20->ReadOnly = false;
        b_Empresa->SetEnabled(true);
    }
    AplicaLocalCobrancaUsuario();
    mostra_plano_contas();
    const std::string origem = t.FieldByName("ORIGEM")->AsString();
    // "O" cannot be picked by hand. A title that already has it shows it, but with the whole group
    // disabled so that it cannot be exchanged for another origin.
    if (origem != "O")
        RG_Origem->SetButtonEnabled(botao_conversao(), false);
    else
        RG_Origem->SetEnabled(false);
    if (editando()) RG_Origem->SetButtonEnabled(botao_folha(), false);
    // A payroll title is closed field by field, and just the note for electronic payment is made
    // writable.
    if (origem == "L") {
        habilita({DBEdit1,     DBEdit2,      DBEdit13,    DBEdit15,      DBEdit18,  DBEdit20,  DBEdit4,
                  DBEdit7,     dbMultaPerc,  dbMoraPerc,  DBEdit12,      DBEdit8,   DBEdit9,   DBEdit14,
                  DBEdit11,    DBEdit16,     DBEdit10,    dbEdtTaxaBoleto, dbdtDocumento, B_Local, b_Empresa,
                  B_Especie,   b_Fornecedor, B_Contrato,  b_Matricula,   b_indice,  b_Banco,   DBDateEdit1,
                  DBDateEdit2, DBDateEdit3,  DBDateEdit4, edmObservacao, DBComboBox1, AdrockDBCalcEdit4, RG_Origem},
                 false);
        edmObservacaoPagEletronico->ReadOnly = false;
    }
    MostraFechamentoCambio();
    RG_Origem->SetButtonEnabled(2, false);
    if (origem == "A") habilita({RG_Origem, DBEdit2, b_Fornecedor, b_parcela}, false);
    desabilita_origem_avulso();
    // An existing title opened while the list reports itself visible has its main fields closed. A
    // new one is in dsInsert and passes by this rule.
    if (t.State() == dsEdit && lista_->lista_visivel())
        habilita({DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2, b_Fornecedor, DBDateEdit2, DBDateEdit3,
                  DBEdit4, b_indice, DBEdit7, DBEdit11, RG_Origem, AdrockDBCalcEdit4, DBDateEdit4},
                 false);
    // For a title tied to an entry taxation everything is closed first and a few controls are then
    // given back. The order is essential, since closing last would undo the exceptions. b_modifica
    // is opened here whatever altera_distribuicao says.
    if (!t.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")->IsNull()) {
        HabilitaControles(Panel1, false);
        HabilitaControles(PageControl1, false);
        habilita({b_modifica, SpeedButton2}, true);
        habilita({b_adiciona, b_parcela, b_exclui}, false);
        habilita({edmObservacao, edmObservacaoPagEletronico, SpeedButton3, TabSheet5, b_add_ocorrencia,
                  b_del_ocorrencia},
                 true);
    }
    habilita_origem_previsao();
    mostra_adiantamentos();
    // A contract title offers no "new" command, so the remaining buttons move left over the gap:
    // save at 0, exit at 76, the separator at 152 (twice 76) and the instalments 8 further on, at
    // 160. The shortcut is cleared as well, so the key cannot trigger the hidden menu item.
    if (origem == "T") {
        B_Novo->SetVisible(false);
        B_Novo->SetEnabled(false);
        B_Grava->Left = 0;
        B_Sair->Left = 76;
        ToolButton1->Left = 152;
        b_parcela->Left = 160;
        Novo1->Visible = false;
        Novo1->Enabled = false;
        Novo1->ShortCut = 0;
    }
    if (origem == "M") habilita({DBEdit20, b_Empresa, DBEdit2, b_Fornecedor}, false);
    cores();
    AjustaDataEmissao();
    ContaTitulosCompensados();
}

// Settles unsaved changes, checks the distribution, and only then resets the controls for the next
// opening. Each refusal sets caNone and leaves by an exception, so the resetting code below does
// not run while the form is still on screen.
void TF_Titulo_Pagar_Detalhe::FormClose(TObject* Sender, TCloseAction& Action) {
    TQuery& t = *tabela();
    // UpdatesPending covers rows already posted to the cache, and RegistroAlterado is asked as
    // well for the current row. Without cached updates there is nothing to ask about.
    const bool pendente = t.CachedUpdates && (t.UpdatesPending() || RegistroAlterado(&t));
    // A title this opening may not write is never offered for saving: what was typed is dropped.
    if (MainTable && grava_permitido() && pendente) {
        switch (MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, {mbYes, mbNo, mbCancel})) {
            case mrYes:
                try {
                    // The same term check as the save button makes, so closing with "yes" is no
                    // way round it.
                    verifica_prazo_minimo();
                    Grava();
                } catch (...) {
                    // The action is changed before the exception goes on, so a refused check or a
                    // failed save keeps the form open.
                    Action = caNone;
                    throw;
                }
                break;
            case mrNo:
                Cancela();
                desvincular_notas_ = false;
                nao_gravou = true;
                break;
            // Takes in every answer other than yes and no. Abort ends the closing silently.
            default: Action = caNone; Abort();
        }
    }
    (void)Sender;
    // Runs even when nothing was pending, because the distribution is checked independently of
    // changes to the title's row.
    if (AtivaOuDesativa) {
        try {
            Verifica_Rateio();
        } catch (const EAbort&) {
            Action = caNone;
            throw;
        }
    }
    // The list shows the new instalments: open titles, every company, no search text.
    if (AtivaOuDesativa && gerou_parcela == 1) lista_->mostra_abertos_todas_empresas();
    // The form is shown again for other titles, and several rules of FormShow only disable.
    // Without this step the locks of one title would pass to the next; origin "L", for instance,
    // closes dbdtDocumento.
    habilita({DBEdit1,  DBEdit2,  DBEdit13, DBEdit15, DBEdit18, DBEdit20, DBEdit4,     DBEdit7,  dbMultaPerc,
              dbMoraPerc, DBEdit12, DBEdit8, DBEdit9,  DBEdit14, DBEdit11, DBEdit16,  DBEdit10, dbEdtTaxaBoleto,
              dbdtDocumento, B_Local, b_Empresa, B_Especie, b_Fornecedor, B_Contrato, b_Matricula, b_indice, b_Banco,
              DBDateEdit2, DBDateEdit3, DBDateEdit4, edmObservacao, edmObservacaoPagEletronico, DBComboBox1,
              AdrockDBCalcEdit4, RG_Origem},
             true);
    // The summary captions, appended to at every show, start again from their design texts;
    // the second foreign row's too, or it would grow by a symbol at every opening.
    LbNacional->Caption = "Liquidado";
    LbEstrangeira1->Caption = "Liquidado";
    LbEstrangeira2->Caption = "Liquidado";
    lbMoedaNacional->Caption = "Moeda Nacional";
    // An edit can still be open here, for example on a title that may not be written. Cancelling
    // it returns the shared dataset to browsing for the list.
    if (editando()) t.Cancel();
    desvincular_notas_ = false;
}

// Refuses a title without number or species before anything is posted; each Abort leaves the form
// open on the same data. The term check comes last, just ahead of the base save.
void TF_Titulo_Pagar_Detalhe::B_GravaClick(TObject* Sender) {
    TQuery& t = *tabela();
    // A title opened to be looked at is never written.
    if (!grava_permitido()) {
        Close();
        return;
    }
    if (t.FieldByName("NUMERO_TITULO")->IsNull()) {
        MessageDlg("Numero do Titulo Precisa Ser Preenchido !", mtError, {mbOK});
        Abort();
    }
    if (t.FieldByName("CODIGO_ESPECIE")->IsNull()) {
        MessageDlg("Espécie de Título não permitida para o usuário! Por favor, verifique!", mtError, {mbOK});
        Abort();
    }
    if (!editando()) t.Edit();
    verifica_prazo_minimo();
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Titulo_Pagar_Detalhe::Grava() {
    if (!grava_permitido()) return;
    // Read before the base class saves, because posting ends the insert state and the question
    // could no longer be answered.
    const bool novo = tabela()->State() == dsInsert;
    TF_DetailGrid2::Grava();
    // A new row has only what was typed: the list's joined and computed columns are read now.
    if (novo) lista_->MostraLinhaGravada();
}

void TF_Titulo_Pagar_Detalhe::Consulta(TQuery* Tabela) {
    // Serves the stretch up to FormShow, which ShowModal triggers and which points MainTable at
    // the list's query.
    MainTable = Tabela;
    // A viewing by a user without the update permission took the show handler aside with the
    // buttons' states; every opening shows its own title with its own locks.
    if (!OnShow && !SavedObjects.empty()) OnShow = SavedObjects[0].OnShow;
    ShowModal();
}

// Aborts the caller when the days from issue to due date fall below the minimum. The company's
// parameter gives the minimum, but the lowest one among the commitment codes in the title's cost
// rows replaces it. With issue on the 10th and due on the 20th, DIAS is 10: a company minimum of
// 15 refuses the title, while a commitment minimum of 7 replaces the 15 and lets it pass.
void TF_Titulo_Pagar_Detalhe::verifica_prazo_minimo() {
    TQuery& t = *tabela();
    // TRUNC drops the time of day, so the difference is in whole days. If either date is null the
    // result is null as well.
    auto q = temporaria(this,
                        "SELECT /*PRG #4044*/ DIAS_MINIMO_VENCIMENTO MINIMO, TRUNC(:VENCIMENTO) - TRUNC(:EMISSAO) DIAS\r\n"
                        "  FROM VESKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :LOCAL");
    q->ParamByName("VENCIMENTO")->SetValue(t.FieldByName("DATA_VENCIMENTO")->Value());
    q->ParamByName("EMISSAO")->SetValue(t.FieldByName("DATA_EMISSAO")->Value());
    q->ParamByName("LOCAL")->SetValue(t.FieldByName("CODIGO_EMPRESA_LOCAL")->Value());
    q->Open();
    int minimo = q->IsEmpty() ? 0 : q->FieldByName("MINIMO")->AsInteger();
    // Without both dates there is no term yet; the record rules ask for the due date.
    if (!q->IsEmpty() && q->FieldByName("DIAS")->IsNull()) return;
    const double dias = q->IsEmpty() ? 0 : q->FieldByName("DIAS")->AsFloat();
    // MIN over no rows still returns one row, with null, which NVL turns into -1; Fields[0] can
    // therefore be read without an IsEmpty test.
    auto e = temporaria(this,
                        "SELECT /*PRG #4044*/ NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM VESKA_FIN.CUSTO_TITULO_PAGAR C,\r\n"
                        "       VESKA_FIN.PARAMETROS P, VESKA_FIN.PARAMETROS_EMPENHO PE\r\n"
                        " WHERE C.SEQUENCIAL_TITULO_PAGAR = :sequencial AND P.CODIGO_EMPRESA = :EMPRESA\r\n"
                        "   AND PE.ID_PARAMETRO = P.ID_PARAMETRO AND PE.CODIGO_EMPENHO = C.CODIGO_EMPENHO");
    e->ParamByName("sequencial")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    e->ParamByName("EMPRESA")->SetValue(t.FieldByName("CODIGO_EMPRESA")->Value());
    e->Open();
    // Only -1 means that no commitment minimum was found. Zero is a real value: it replaces the
    // company's minimum and thereby switches the check off.
    if (e->Fields[0]->AsInteger() >= 0) minimo = e->Fields[0]->AsInteger();
    // A term equal to the minimum passes.
    if (minimo <= 0 || dias >= minimo) return;
    // The destination of a conversion keeps the term its conversion gave it.
    reabre_para_titulo(Q_Conversao);
    if (!Q_Conversao->IsEmpty()) return;
    MessageDlg("O prazo de vencimento deve ser maior que " + IntToStr(minimo) + " dias!", mtInformation, {mbOK});
    PageControl1->SetActivePage(TabSheet1);
    // The tab is brought forward first so that the date can take the focus. CanFocus guards
    // against a disabled field, on which SetFocus would raise.
    if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
    Abort();
}

// The current title is completed before a new one starts: its cost rows are generated, then the
// distribution and the term are checked, and a refusal at any of these points stops the base
// handler from running. The company is opened afterwards whatever regra_empresa decided.
void TF_Titulo_Pagar_Detalhe::B_NovoClick(TObject* Sender) {
    GeraCustoTituloPagar();
    Verifica_Rateio();
    if (!editando()) tabela()->Edit();
    verifica_prazo_minimo();
    TF_DetailGrid2::B_NovoClick(Sender);
    b_parcela->SetEnabled(true);
    if (B_Novo->Enabled() && RG_Origem->CanFocus()) RG_Origem->SetFocus();
    DBEdit20->SetEnabled(true);
    DBEdit20->ReadOnly = false;
    DBEdit20->Color = clWindow;
    habilita({b_Empresa, AdrockDBCalcEdit4, DBDateEdit4, edmObservacao, edmObservacaoPagEletronico}, true);
}

// Post puts the row in the cache and ApplyUpdates sends it to the database. CommitUpdates, which
// empties the cache, comes after the invoice links are removed, so if that removal fails the cache
// still holds the changes. On success and on failure alike the dataset is left in an editing
// state.
void TF_Titulo_Pagar_Detalhe::Gravar(TQuery* Tabela) {
    if (!grava_permitido()) return;
    try {
        Tabela->Post();
        Tabela->ApplyUpdates();
        desvincula_notas();
        Tabela->CommitUpdates();
        Tabela->Edit();
    } catch (...) {
        if (Tabela->State() != dsEdit && Tabela->State() != dsInsert) Tabela->Edit();
        throw;
    }
}

// Does nothing unless a change of origin has raised the flag, so both Gravar and OnCommit may call
// it. The flag falls only after both statements have run, which leaves the work pending if one of
// them fails.
void TF_Titulo_Pagar_Detalhe::desvincula_notas() {
    if (!desvincular_notas_) return;
    const Variant chave = tabela()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    auto q = temporaria(this,
                        "UPDATE /*PRG #4044*/ VESKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL"
                        " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
    q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(chave);
    q->ExecSQL();
    // The note's due-date rows that point to this title go too, since clearing the title's own
    // column would leave them referring to it.
    auto d = temporaria(this,
                        "DELETE /*PRG #4044*/ FROM VESKA_MAT.VENCIMENTOS_NOTA"
                        " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR");
    d->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(chave);
    d->ExecSQL();
    desvincular_notas_ = false;
}

// Refreshes the cached row from the database without leaving an update to be applied. An open edit
// is cancelled, so values typed but not posted are lost, and editing resumes at the end if it was
// on.
void TF_Titulo_Pagar_Detalhe::RecarregaTitulo() {
    TQuery& t = *tabela();
    // Holds copies of the three dataset events, taken before any of them is cleared. The
    // destructor puts them back on every way out, exceptions included.
    struct Depois {
        TF_Titulo_Pagar_Detalhe& f;
        TQuery& t;
        TDataSetNotifyEvent antes_post, depois_post, depois_edit;
        ~Depois() {
            t.BeforePost = std::move(antes_post);
            t.AfterPost = std::move(depois_post);
            t.AfterEdit = std::move(depois_edit);
            try {
                // A failure here is swallowed, because an exception leaving a destructor would end
                // the program.
                f.reabre_para_titulo(f.Q_Custo_Titulo_Pagar);
            } catch (...) {
            }
            habilita({f.RG_Origem, f.DBEdit20, f.b_Empresa, f.DBEdit15, f.B_Especie, f.DBEdit1, f.DBDateEdit2,
                      f.DBDateEdit3, f.DBEdit4, f.b_indice, f.DBEdit7, f.DBEdit2, f.b_Fornecedor},
                     false);
            const std::string o = t.FieldByName("ORIGEM")->AsString();
            const bool nota = o == "M" || o == "T" || o == "A";
            f.Label32->SetVisible(nota);
            f.TabSheet6->SetTabVisible(nota);
        }
    } depois{*this, t, t.BeforePost, t.AfterPost, t.AfterEdit};
    const bool estava_editando = editando();
    if (estava_editando) t.Cancel();
    // Asked after Cancel, so it concerns only changes already posted to the cache. These must stop
    // the reload, as the CommitUpdates below would discard them without writing them.
    if (t.UpdatesPending())
        throw EDatabaseError("O título não pode ser recarregado: há alterações não gravadas.");
    // The inner join needs a species, so a deleted title or one without a species gives no row,
    // and the cached values then stay as they are.
    auto q = temporaria(this,
                        "SELECT /*PRG #4043*/ T.*, E.CODIGO_ESPECIE,\r\n"
                        "       VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO,\r\n"
                        "       " + payables::valor_atualizado_sql("T", "TRUNC(SYSDATE)", payables::kMoedaNacionalSql) +
                            " VALOR_ATUALIZADO\r\n"
                        "  FROM VESKA_FIN.TITULO_PAGAR T, VESKA_FIN.ESPECIE_TITULO E\r\n"
                        " WHERE E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
                        "   AND T.SEQUENCIAL_TITULO_PAGAR = :sequencial");
    q->ParamByName("sequencial")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    q->Open();
    if (!q->IsEmpty()) {
        // The cached row takes the stored values and the cache forgets them: nothing is written.
        t.BeforePost = nullptr;
        t.AfterPost = nullptr;
        t.AfterEdit = nullptr;
        t.Edit();
        // Columns are matched by name. Those the list's query lacks are skipped, and list columns
        // not read here keep their old values.
        for (int i = 0; i < q->FieldCount(); ++i)
            if (TField* f = t.FindField(q->Fields[i]->FieldName)) f->SetValue(q->Fields[i]->Value());
        t.Post();
        t.CommitUpdates();
    }
    // After a reload this Edit still runs with AfterEdit cleared, since the handlers return only
    // when depois goes out of scope.
    if (estava_editando) t.Edit();
}
