/*
 * Runs the accounts payable list: a grid of titles narrowed by company, state, PagFor and one
 * typed search, from which the detail form is opened to create, change, consult or delete a title.
 * The filters are first copied into abertura_; opening Q_TituloPagar then makes its BeforeOpen
 * handler switch named blocks of the statement on and fill the parameters. A change of filter
 * therefore takes effect at the next opening. The handler also remembers the statement it started
 * from and the one it produced, so that reopening does not pile edits up. FormCreate has to keep
 * the designed statement before the first opening alters it.
 */
#include "payables/U_Titulo_Pagar.h"

#include <cmath>

#include "forms/window_parts.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/receipts/U_Titulo_Pagar_DataPagamento.h"
#include "payables/list_statement.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;

// Hands the form out through its ListaTitulos side; the result is null as long as no form has been
// bound to the global, so callers have to test it.
payables::ListaTitulos* payables::lista_aberta() { return F_Titulo_Pagar; }

namespace {

// Ties a line of ComboBox1 to the statement: item is the text shown and also names the field in
// error messages, parametro is the bind parameter that receives the value, and tipo picks the
// conversion in valor_pesquisa.
struct CampoPesquisa {
    const char* item;
    const char* parametro;
    enum Tipo { Texto, Numero, Inteiro, Data } tipo;
};

// The search fields of ComboBox1, in order; the block of item k is "CRITERIO-" + k (two digits).
const CampoPesquisa kCampos[] = {
    {"Numero_Titulo", "NUMERO_TITULO", CampoPesquisa::Texto},
    {"Sequencial_Titulo_Pagar", "CHAVE", CampoPesquisa::Inteiro},
    {"Codigo_Especie", "CODIGO_ESPECIE", CampoPesquisa::Texto},
    {"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", CampoPesquisa::Texto},
    {"Favorecido", "FAVORECIDO", CampoPesquisa::Texto},
    {"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", CampoPesquisa::Texto},
    {"Data_Emissao", "DATA_EMISSAO", CampoPesquisa::Data},
    {"Data_Vencimento", "DATA_VENCIMENTO", CampoPesquisa::Data},
    {"Data_Baixa", "DATA_BAIXA", CampoPesquisa::Data},
    {"Valor", "VALOR", CampoPesquisa::Numero},
    {"Código Fornecedor", "CODIGO_FORNECEDOR", CampoPesquisa::Texto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", CampoPesquisa::Texto},
    {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", CampoPesquisa::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", CampoPesquisa::Texto},
};

struct Coluna {
    const char* titulo;
    const char* campo;
    int largura;
};

// The order here is the initial order of the grid columns, and kColunaPagFor depends on it.
const Coluna kColunasGrade[] = {
    {"Empresa", "CODIGO_EMPRESA", 46},
    {"Chave", "SEQUENCIAL_TITULO_PAGAR", 59},
    {"Espécie", "CODIGO_ESPECIE", 64},
    {"Número", "NUMERO_TITULO", 93},
    {"Fornecedor", "CODIGO_FORNECEDOR", 70},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 280},
    {"Vencimento", "DATA_VENCIMENTO", 63},
    {"Moeda", "CIFRA", 40},
    {"Valor", "VALOR", 68},
    {"Situação", "SITUACAO", 67},
    {"PagFor", "RETORNO", 40},
    {"Valor Atualizado", "VALOR_ATUALIZADO", 89},
    {"Valor Pago", "VALOR_PAGO", 81},
    {"Nº Título Banco", "NUMERO_TITULO_BANCO", 93},
    {"Vencto Original", "DATA_VENCIMENTO_ORIGINAL", 82},
    {"Liquidação", "DATA_BAIXA", 64},
    {"Tipo Baixa", "CODIGO_TIPO_BAIXA", 64},
    {"Modalidade Pagamento", "DESCRICAO_MODALIDADE_PAGAMENTO", 199},
    {"Banco Pagamento", "CODIGO_BANCO_PAGAMENTO", 98},
    {"Agência Pagamento", "CODIGO_AGENCIA_PAGAMENTO", 107},
    {"Conta Corrente Pagamento", "NUMERO_CONTA_PAGAMENTO", 140},
    {"Documento Pagamento", "DOCUMENTO_PAGAMENTO", 139},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", 109},
    {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", 144},
    {"No. Frigorífico Cliente", "NUMERO_REFERENCIA_CLIENTE", 155},
};
// Zero-based position of "PagFor" in kColunasGrade: "Empresa" is 0, "Situação" is 9, "PagFor" is
// 10. A column inserted before it requires this number to move too, or the picture and the fixed
// width go to another column.
constexpr int kColunaPagFor = 10;

// Fields shown with two decimals. A name that the open statement does not return is skipped, so
// the list may hold more names than a given statement delivers.
const char* const kFormatoValor[] = {
    "VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
    "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO",
    "VALOR_ATUALIZADO", "VALOR_ATUALIZADO_DOLAR", "VALOR_TOTAL", "VALOR_LIQUIDO_DOLAR",
};

// The query belongs to the owner passed in and comes back closed and without SQL; the caller
// supplies the text.
TQuery* consulta(TComponent* owner, const char* name) {
    auto* q = new TQuery(owner);
    q->Name = name;
    q->DatabaseName = "Data_Base";
    return q;
}

template <class T>
T* controle(TForm* form, const char* name, const char* caption = "") {
    auto* c = new T(form);
    c->Name = name;
    c->Caption = caption;
    c->SetParent(form);
    return c;
}

// The value of a search typed into a numeric or date field, converted with the library's
// settings; a text that does not convert is refused with the field's name.
Variant valor_pesquisa(const CampoPesquisa& campo, const std::string& texto) {
    // Text passes unchanged, with any wildcards already added by the caller; the other kinds must
    // convert as a whole, so "12a" under "Valor" raises EConvertError instead of searching for 12.
    switch (campo.tipo) {
        case CampoPesquisa::Texto: return Variant(texto);
        case CampoPesquisa::Inteiro: {
            int64_t n = 0;
            if (!TryStrToInt64(texto, n))
                throw EConvertError("Pesquisa por " + std::string(campo.item) + ": '" + texto + "' não é um número inteiro.");
            return Variant::FromInt64(n);
        }
        case CampoPesquisa::Numero: {
            double v = 0;
            if (!TryStrToFloat(texto, v))
                throw EConvertError("Pesquisa por " + std::string(campo.item) + ": '" + texto + "' não é um número.");
            return Variant(v);
        }
        case CampoPesquisa::Data: {
            TDateTime d = 0;
            if (!TryStrToDate(texto, d))
                throw EConvertError("Pesquisa por " + std::string(campo.item) + ": '" + texto +
                                    "' não é uma data (dd/mm/aaaa).");
            return Variant::FromDate(d);
        }
    }
    // Reached only if tipo holds none of the four enumerators; it gives the function a result on
    // that path.
    return Variant(texto);
}

// These three operators have no SQL counterpart of their own: they become LIKE in the statement,
// and their difference lies in where Q_TituloPagarBeforeOpen puts the "%".
bool operador_texto(const std::string& op) { return op == "Contendo" || op == "Iniciado" || op == "Finalizado"; }

}  // namespace

// Builds the components in code and hooks up their events; no query is opened here. Q_TituloPagar
// gets its SQL and update object before its handlers, and the grid columns are created from
// kColunasGrade.
TF_Titulo_Pagar::TF_Titulo_Pagar(TComponent* AOwner) : TF_EntryGrid2(AOwner) {
    Name = "F_Titulo_Pagar";
    Caption = "Título a Pagar";
    Width = 1002;
    Height = 632;
    KeyPreview = true;

    Q_Empresa = consulta(this, "Q_Empresa");
    Q_Empresa->SQL.SetText(payables::empresas_sql());
    DS_Empresa = new TDataSource(this);
    DS_Empresa->SetDataSet(Q_Empresa);

    UpdateSQL1 = new TUpdateSQL(this);
    UpdateSQL1->Name = "UpdateSQL1";
    UpdateSQL1->InsertSQL.SetText(payables::titulo_pagar_insert_sql());
    UpdateSQL1->ModifySQL.SetText(payables::titulo_pagar_modify_sql());
    UpdateSQL1->DeleteSQL.SetText(payables::titulo_pagar_delete_sql());
    // The list reads the observation's first 255 characters: so does the save's guard.
    UpdateSQL1->ReadAs["OBSERVACAO"] = "SUBSTR(OBSERVACAO, 1, 255)";
    Q_TituloPagar = consulta(this, "Q_TituloPagar");
    Q_TituloPagar->SQL.SetText(payables::titulo_pagar_sql());
    // With cached updates a posted row stays in the dataset until the updates are applied, and
    // UpdateSQL1 then supplies the insert, modify and delete statements.
    Q_TituloPagar->CachedUpdates = true;
    Q_TituloPagar->UpdateObject = UpdateSQL1;
    UpdateSQL1->DataSet = Q_TituloPagar;
    DS_TituloPagar = new TDataSource(this);
    DS_TituloPagar->SetDataSet(Q_TituloPagar);
    MainTable = Q_TituloPagar;

    Q_BloqueiaAlteracaoTitulo = consulta(this, "Q_BloqueiaAlteracaoTitulo");
    Q_BloqueiaAlteracaoTitulo->SQL.SetText(
        "SELECT /*PRG #4043*/ ALTERA_TITULO_PAGAR FROM VESKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Sums the numeric complements of a title's occurrences that meet the conditions below. SUM
    // over no rows gives null, not zero, so a title without such occurrences has a null
    // ABATIMENTO.
    Q_Ocorrencias = consulta(this, "Q_Ocorrencias");
    Q_Ocorrencias->SQL.SetText(
        "SELECT /*PRG #4043*/ SUM(TO_NUMBER(H.COMPLEMENTO)) ABATIMENTO\r\n"
        "  FROM VESKA_FIN.HISTORICO_OCORRENCIA H, VESKA_FIN.OCORRENCIA_PAGAR O\r\n"
        " WHERE O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR AND H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\r\n"
        "   AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A' AND O.TIPO_MODIFICACAO = 'A'\r\n"
        "   AND O.ATUALIZA_TITULO = 1");
    Q_ValidaEmpresa = consulta(this, "Q_ValidaEmpresa");
    Q_ValidaEmpresa->SQL.SetText("SELECT /*PRG #4043*/ CODIGO_EMPRESA FROM VESKA.EMPRESAS_PERMITIDAS");

    Combo_Empresa = controle<TDBLookupComboBox>(this, "Combo_Empresa");
    Combo_Empresa->ListSource = DS_Empresa;
    Combo_Empresa->KeyField = "CODIGO_EMPRESA";
    Combo_Empresa->ListField = "RAZAO_SOCIAL";
    Combo_Empresa->OnCloseUp = [this](TObject* s) { Combo_EmpresaCloseUp(s); };
    ComboBox1 = controle<TComboBox>(this, "ComboBox1");
    ComboBox1->Style = csDropDownList;
    for (const CampoPesquisa& c : kCampos) ComboBox1->Items.Add(c.item);
    ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
    ComboBox2 = controle<TComboBox>(this, "ComboBox2");
    ComboBox2->Style = csDropDownList;
    // A first filling only: ComboBox1Change rebuilds this list to suit the chosen field, and
    // FormShow calls it before the first search.
    for (const char* op : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}) ComboBox2->Items.Add(op);
    Word_Search = controle<TEdit>(this, "Word_Search");
    RadioMaiuscula = controle<TRadioButton>(this, "RadioMaiuscula", "&Maiúsculas");
    RadioMinuscula = controle<TRadioButton>(this, "RadioMinuscula", "Mi&núsculas");
    RadioIdentico = controle<TRadioButton>(this, "RadioIdentico", "&Idêntico");
    RadioMaiuscula->SetChecked(true);
    CheckBox1 = controle<TCheckBox>(this, "CheckBox1", "Abertos");
    CheckBox1->Font.Color = clNavy;
    CheckBox1->SetChecked(true);
    CheckBox2 = controle<TCheckBox>(this, "CheckBox2", "Liquidados");
    CheckBox3 = controle<TCheckBox>(this, "CheckBox3", "Vencidos");
    CheckBox3->Font.Color = clRed;
    CheckBox4 = controle<TCheckBox>(this, "CheckBox4", "PagFor");
    CheckBox4->OnClick = [this](TObject* s) { CheckBox4Click(s); };
    CheckBox2->OnClick = [this](TObject* s) { CheckBox2Click(s); };
    B_Pesquisa = controle<TButton>(this, "B_Pesquisa", "Pesquisa");
    B_Pesquisa->OnClick = [this](TObject* s) { B_PesquisaClick(s); };

    DBGrid1 = controle<TDBGrid>(this, "DBGrid1");
    DBGrid1->DataSource = DS_TituloPagar;
    // Titles are not typed into the grid; a double click goes through B_AlteraClick, which decides
    // between changing and consulting.
    DBGrid1->ReadOnly = true;
    for (const Coluna& c : kColunasGrade) {
        TColumn* col = DBGrid1->Columns.Add();
        col->Title.Caption = c.titulo;
        col->FieldName = c.campo;
        col->Width = c.largura;
    }
    DBGrid1->OnTitleClick = [this](TColumn* Column) { OnCliqueTitulo(Column); };
    DBGrid1->OnDblClick = [this](TObject* s) { B_AlteraClick(s); };
    DBGrid1->OnMouseUp = [this](TObject* s) { DBGrid1MouseUp(s); };
    DBGrid1->OnDrawColumnCell = [this](TObject* s, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        DBGrid1DrawColumnCell(s, r, c, col, st);
    };
    Grid = DBGrid1;

    B_Recibo = forms::toolbar_button(*this, *ToolBar1, "B_Recibo", "&Recibo", "Imprime o recibo de pagamento");
    B_Recibo->OnClick = [this](TObject* s) { B_ReciboClick(s); };
    DBGrid1->MultiSelect = true;
    // Image1 and Image2 stay hidden because they serve only as picture sources for the "PagFor"
    // cells painted in DBGrid1DrawColumnCell.
    Image1 = controle<TImage>(this, "Image1");
    Image1->SetVisible(false);
    Image2 = controle<TImage>(this, "Image2");
    Image2->SetVisible(false);
    for (TImage* i : {Image1, Image2}) {
        i->Width = 17;
        i->Height = 16;
    }

    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    OnKeyDown = [this](TObject* s, Word& Key, TShiftState Shift) { FormKeyDown(s, Key, Shift); };

    Q_TituloPagar->BeforeOpen = [this](TDataSet* d) { Q_TituloPagarBeforeOpen(d); };
    Q_TituloPagar->AfterOpen = [this](TDataSet* d) { Q_TituloPagarAfterOpen(d); };
    Q_TituloPagar->AfterScroll = [this](TDataSet* d) { Q_TituloPagarAfterScroll(d); };
    Q_TituloPagar->AfterInsert = [this](TDataSet* d) { Q_TituloPagarAfterInsert(d); };
    Q_TituloPagar->AfterEdit = [this](TDataSet* d) { Q_TituloPagarAfterEdit(d); };
    Q_TituloPagar->BeforePost = [this](TDataSet* d) { Q_TituloPagarBeforePost(d); };
    Q_TituloPagar->AfterPost = [this](TDataSet* d) { Q_TituloPagarAfterPost(d); };
    Q_TituloPagar->BeforeDelete = [this](TDataSet* d) { Q_TituloPagarBeforeDelete(d); };
    CriaRelatorio();
    BindGlobal(F_Titulo_Pagar);
}

// Destroys the components while the members of this class are still alive, since the handlers set
// in the constructor capture this and could touch them.
TF_Titulo_Pagar::~TF_Titulo_Pagar() { DestroyComponents(); }

// Creates the two helper forms that FormDestroy frees, then keeps the designed statement and loads
// the change permission of the current company.
void TF_Titulo_Pagar::FormCreate(TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    Detalhe = new TF_Titulo_Pagar_Detalhe(this, this);
    Detalhe->AfterConstruction();
    F_Titulo_Pagar_DataPagamento = ui::create<TF_Titulo_Pagar_DataPagamento>(this);
    // Must be read before Q_TituloPagar is opened for the first time, because opening rewrites the
    // SQL text; B_PesquisaClick goes back to this copy.
    sql_titulo_pagar = Q_TituloPagar->SQL.Text();
    Q_BloqueiaAlteracaoTitulo->Close();
    Q_BloqueiaAlteracaoTitulo->ParamByName("CODIGO_EMPRESA")->SetValue(GetEmpresa());
    Q_BloqueiaAlteracaoTitulo->Open();
}

// The order matters: the companies are opened before one is selected, and the operators are
// refilled before the first is chosen, since the search at the end reads all of them.
void TF_Titulo_Pagar::FormShow(TObject* Sender) {
    Q_Empresa->Close();
    Q_Empresa->Open();
    Combo_Empresa->SetKeyValue(Variant(0));
    ComboBox1->SetItemIndex(0);
    ComboBox1Change(ComboBox1);
    ComboBox2->SetItemIndex(0);
    B_PesquisaClick(B_Pesquisa);
    // The receipt button appears only when the parameter is exactly 1; a null or empty parameter
    // hides it.
    const Variant recibo = GetParametroConfig("Recibo_Titulo_Pagar");
    B_Recibo->SetVisible(!recibo.IsNullOrEmpty() && recibo.AsInteger() == 1);
    TF_EntryGrid2::FormShow(Sender);
}

void TF_Titulo_Pagar::FormDestroy(TObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    if (Detalhe) {
        Detalhe->Free();
        // Cleared because Q_TituloPagarAfterScroll tests this pointer and may still run while the
        // form is being taken down.
        Detalhe = nullptr;
    }
    if (F_Titulo_Pagar_DataPagamento) {
        F_Titulo_Pagar_DataPagamento->Free();
        F_Titulo_Pagar_DataPagamento = nullptr;
    }
}

// Returns the company of the current row of Q_Empresa, or 0 when there is none to read. Zero means
// no company filter: BeforeOpen then leaves CRITERIO-E off.
int TF_Titulo_Pagar::empresa_escolhida() const {
    if (!Q_Empresa->Active() || Q_Empresa->IsEmpty()) return 0;
    return Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger();
}

// Copies the screen's filters for the next opening and drops a key left by AbreChave. With
// com_pagfor false the PagFor choice of the previous opening stays in force, whatever CheckBox4
// shows.
void TF_Titulo_Pagar::SetAbertura(bool com_pagfor) {
    abertura_.empresa = empresa_escolhida();
    abertura_.chave = 0;
    abertura_.aberto = CheckBox1->Checked();
    abertura_.liquidado = CheckBox2->Checked();
    abertura_.vencido = CheckBox3->Checked();
    if (com_pagfor) abertura_.retorno_pagfor = CheckBox4->Checked() ? 1 : 0;
}

// The typed search, checked before the list closes: a text that is no number or date for its
// field leaves the list as it was.
static void confere_pesquisa(const TComboBox& campos, const TEdit& texto) {
    // No text or no field chosen means no search, so there is nothing to convert.
    if (texto.Text().empty() || campos.ItemIndex() < 0) return;
    try {
        valor_pesquisa(kCampos[campos.ItemIndex()], Trim(texto.Text()));
    } catch (const EConvertError& e) {
        MessageDlg(e.Message, mtError, {mbOK});
        // The message has already been shown; Abort leaves the calling handler before it reaches
        // Close, which is what keeps the old list on screen.
        Abort();
    }
}

void TF_Titulo_Pagar::B_PesquisaClick(TObject*) {
    ui::CursorScope cursor(crHourGlass);
    confere_pesquisa(*ComboBox1, *Word_Search);
    SetAbertura(true);
    Q_TituloPagar->Close();
    // Goes back to the designed statement, discarding one written by the filter dialog as well as
    // the blocks and operator of the last search. BeforeOpen sees the different text and takes it
    // as its new base.
    Q_TituloPagar->SQL.SetText(sql_titulo_pagar);
    Q_TituloPagar->Open();
}

// Reopens for another company without restoring the designed statement, so a statement written by
// the filter dialog survives the change of company, unlike in B_PesquisaClick.
void TF_Titulo_Pagar::Combo_EmpresaCloseUp(TObject*) {
    confere_pesquisa(*ComboBox1, *Word_Search);
    Q_TituloPagar->Close();
    SetAbertura(false);
    Q_TituloPagar->Open();
}

// Opens the list on one title. The key must not be 0, which stands for no key: with all three
// state flags on, no state block would be switched on either. The screen's check boxes and search
// text are left alone, and BeforeOpen ignores that text while a key is set.
void TF_Titulo_Pagar::AbreChave(int64_t chave) {
    Q_TituloPagar->Close();
    // Every company, every state and no batch filter: the key alone chooses the title.
    abertura_ = Abertura{.empresa = 0, .chave = chave, .aberto = true, .liquidado = true, .vencido = true,
                         .retorno_pagfor = 0};
    Q_TituloPagar->Open();
}

// Sets the screen back to open titles of all companies and searches. The typed text has to be
// emptied before the search, or it would still narrow the result.
void TF_Titulo_Pagar::mostra_abertos_todas_empresas() {
    Q_TituloPagar->Close();
    Combo_Empresa->SetKeyValue(Variant(0));
    CheckBox4->SetChecked(false);
    CheckBox1->SetChecked(true);
    CheckBox2->SetChecked(false);
    CheckBox3->SetChecked(false);
    ComboBox1->SetItemIndex(0);
    ComboBox1Change(ComboBox1);
    Word_Search->SetText("");
    B_PesquisaClick(B_Pesquisa);
}

// True means the user sees a restricted list. The database user needs a row in funcionario with a
// non-zero flag to be unrestricted; a missing row, a null and a zero all restrict.
bool TF_Titulo_Pagar::RestringeTitulosUsuario() {
    auto q = std::make_unique<TQuery>(this);
    q->DatabaseName = "Data_Base";
    q->SQL.SetText("SELECT visualizar_titulo_pagar FROM veska_rh.funcionario WHERE username = trim(user)");
    q->Open();
    if (q->IsEmpty()) return true;
    TField* f = q->Fields[0];
    return f->IsNull() || f->AsInteger() == 0;
}

// Writes the chosen operator into the lines that carry the block's name by replacing "=". With ">"
// a line reading "X = :P" becomes "X > :P". The input has to be a line that still has its plain
// "=": applying "<=" to "X <= :P" would give "X <<= :P".
void TF_Titulo_Pagar::AplicaOperadorPesquisa(const std::string& bloco) {
    const std::string op = ComboBox2->Text();
    const std::string novo = operador_texto(op) ? "LIKE" : op;
    TStringList linhas;
    linhas.SetText(Q_TituloPagar->SQL.Text());
    bool mudou = false;
    for (int i = 0; i < linhas.Count(); ++i) {
        const std::string linha = linhas[i];
        if (linha.find(bloco) == std::string::npos) continue;
        linhas.SetString(i, SubstituiTexto(linha, "=", novo));
        mudou = true;
    }
    if (mudou) Q_TituloPagar->SQL.SetText(linhas.Text());
}

// Prepares the statement in a fixed order: return to the base text, switch the blocks off, switch
// the chosen ones on, write the operator, remember the result, and only then fill the parameters,
// because they belong to the final text.
void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(TDataSet*) {
    // An opening starts from the text the last one started from, unless the statement was
    // replaced since (a search restores the designed text, the filter dialog writes its own): the
    // operator of a search is written into a block's line once, whatever reopens the list.
    const std::string atual = Q_TituloPagar->SQL.Text();
    // If the text is still the one this handler produced last time, sql_base_ is kept; any other
    // text was put there from outside and becomes the new base.
    if (sql_aberto_.empty() || atual != sql_aberto_) sql_base_ = atual;
    Q_TituloPagar->SQL.SetText(sql_base_);
    // Starting with the listed blocks off makes the result depend on the present filters alone,
    // not on which blocks the base text had on.
    AtivaBlocosSQL(Q_TituloPagar, payables::blocos_titulo_pagar(), false);
    // The whole part of the server's date and time is midnight of that day, so HOJE carries no
    // time that would disturb comparisons with due dates.
    const TDateTime hoje = std::floor(GetDataHoraServidor());
    const std::string usuario = Trim(GetUsuario());

    std::vector<std::string> ligados;
    if (RestringeTitulosUsuario()) ligados.push_back("CRITERIO-U");
    ligados.push_back("CRITERIO-U2");
    if (abertura_.empresa != 0) ligados.push_back("CRITERIO-E");
    if (abertura_.retorno_pagfor == 1) ligados.push_back("CRITERIO-R");
    // A key replaces the state blocks as well as the typed search; the user and company blocks
    // above are still decided separately.
    if (abertura_.chave != 0) {
        ligados.push_back("CRITERIO-01");
    } else {
        // Maps the three check boxes to blocks. Open alone takes A and B, while open with overdue
        // takes just A; overdue alone takes A and C. With all three ticked, or none, no branch
        // matches and the list is not limited by state.
        const bool a = abertura_.aberto, l = abertura_.liquidado, v = abertura_.vencido;
        if (a && !l && !v) ligados.insert(ligados.end(), {"CRITERIO-A", "CRITERIO-B"});
        if (a && l && !v) ligados.push_back("CRITERIO-F");
        if (a && !l && v) ligados.push_back("CRITERIO-A");
        if (!a && l && !v) ligados.push_back("CRITERIO-D");
        if (!a && l && v) ligados.push_back("CRITERIO-C");
        if (!a && !l && v) ligados.insert(ligados.end(), {"CRITERIO-A", "CRITERIO-C"});
    }
    std::string bloco_pesquisa;
    Variant valor;
    const int k = ComboBox1->ItemIndex();
    const std::string texto = Word_Search->Text();
    if (!texto.empty() && abertura_.chave == 0 && k >= 0) {
        // Pads the position to two digits: item 9 gives CRITERIO-09 and item 10 gives CRITERIO-10.
        // The order of kCampos must therefore follow the block numbers of the statement.
        bloco_pesquisa = "CRITERIO-" + std::string(k < 10 ? "0" : "") + IntToStr(k);
        ligados.push_back(bloco_pesquisa);
        // The case choice changes only the typed text. With "Maiúsculas" and "Contendo", " silva "
        // is trimmed to "SILVA" and becomes "%SILVA%" below. Numeric and date fields offer no text
        // operator, so no "%" reaches their conversion.
        std::string v = RadioMaiuscula->Checked()   ? Trim(AnsiUpperCase(texto))
                        : RadioMinuscula->Checked() ? Trim(AnsiLowerCase(texto))
                                                    : Trim(texto);
        const std::string op = ComboBox2->Text();
        if (op == "Contendo") v = "%" + v + "%";
        if (op == "Iniciado") v = v + "%";
        if (op == "Finalizado") v = "%" + v;
        valor = valor_pesquisa(kCampos[k], v);
    }
    AtivaBlocosSQL(Q_TituloPagar, ligados, true);
    if (!bloco_pesquisa.empty()) AplicaOperadorPesquisa(bloco_pesquisa);
    // Taken after the last change of the text and read back from the query, so that the comparison
    // at the next opening is between like and like.
    sql_aberto_ = Q_TituloPagar->SQL.Text();

    // A parameter that the statement does not contain is skipped, which lets one set of
    // assignments serve statements with different parameters.
    auto set = [this](const char* nome, const Variant& v) {
        if (TParam* p = Q_TituloPagar->Params.FindParam(nome)) p->SetValue(v);
    };
    set("HOJE", Variant::FromDate(hoje));
    set("USUARIO", Variant(usuario));
    set("EMPRESA", Variant(abertura_.empresa));
    set("CHAVE", Variant::FromInt64(abertura_.chave));
    // Has to come after the fixed parameters: a search by "Sequencial_Titulo_Pagar" uses CHAVE
    // too, which was just set to 0. Typing 4711 there makes it 0 first and 4711 here.
    if (!bloco_pesquisa.empty()) set(kCampos[k].parametro, valor);
}

// Drops the multiple selection, which referred to rows of the previous result, and sets the
// display formats on the fields of the new one.
void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(TDataSet*) {
    DBGrid1->ClearSelection();
    for (const char* c : kFormatoValor)
        if (TField* f = Q_TituloPagar->FindField(c)) f->DisplayFormat = ",0.00";
    for (const char* c : {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (TField* f = Q_TituloPagar->FindField(c)) f->DisplayFormat = ",0.0000";
}

// Shows the sales order description of the current title in the detail. It may run when the detail
// does not exist, and a title without an order clears the label so that the previous title's text
// does not remain.
void TF_Titulo_Pagar::Q_TituloPagarAfterScroll(TDataSet*) {
    if (!Detalhe) return;
    TField* ov = Q_TituloPagar->FindField("ID_ORDEM_VENDA");
    if (!ov || ov->IsNull()) {
        Detalhe->lblOrdemVenda->Caption = "";
        return;
    }
    Detalhe->lblOrdemVenda->Caption =
        GetValorCampo("VESKA_VEN.ordem_venda", "DESCRICAO", "ID_ORDEM_VENDA", "", ov->Value()).AsString();
}

void TF_Titulo_Pagar::ComboBox1Change(TObject*) {
    const int k = ComboBox1->ItemIndex();
    // These positions are the entries of kCampos that are not text: 1 is the integer key, 6 to 8
    // are dates and 9 is the value. They get comparisons only, since LIKE wildcards would not
    // convert. Reordering kCampos means changing this test.
    const bool so_comparacao = k == 1 || (k >= 6 && k <= 9);
    ComboBox2->Items.Clear();
    if (!so_comparacao)
        for (const char* op : {"Contendo", "Iniciado", "Finalizado"}) ComboBox2->Items.Add(op);
    for (const char* op : {"=", "<", "<=", ">", ">=", "<>"}) ComboBox2->Items.Add(op);
    ComboBox2->SetItemIndex(0);
}

// Ticking "PagFor" forces open plus overdue, which BeforeOpen turns into CRITERIO-A beside
// CRITERIO-R. Unticking it leaves the other boxes as they are.
void TF_Titulo_Pagar::CheckBox4Click(TObject*) {
    if (!CheckBox4->Checked()) return;
    CheckBox1->SetChecked(true);
    CheckBox3->SetChecked(true);
    CheckBox2->OnClick = nullptr;  // clearing "Liquidados" here keeps "PagFor"
    CheckBox2->SetChecked(false);
    // Hooked up again at once, so that the user's own click on "Liquidados" goes on clearing
    // "PagFor".
    CheckBox2->OnClick = [this](TObject* s) { CheckBox2Click(s); };
}

void TF_Titulo_Pagar::CheckBox2Click(TObject*) { CheckBox4->SetChecked(false); }

// Enter in the grid moves to the next column, and zeroing Key keeps it from being handled further;
// elsewhere the base form decides.
void TF_Titulo_Pagar::FormKeyPress(TObject* Sender, char& Key) {
    if (Key == '\r' && ActiveControl() == DBGrid1) {
        DBGrid1->SelectNextColumn();
        Key = 0;
        return;
    }
    TF_EntryGrid2::FormKeyPress(Sender, Key);
}

void TF_Titulo_Pagar::FormKeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == VK_F9) {
        Key = 0;
        B_Pesquisa->Click();
    }
}

// Colours a row by its state: white when selected in the focused grid, red when open and past due,
// blue when otherwise open; a settled title keeps the canvas colour. The comparison is strict, so
// a title due today is still blue and turns red tomorrow.
void TF_Titulo_Pagar::DBGrid1DrawColumnCell(TObject*, const TRect& Rect, int DataCol, TColumn* Column,
                                            TGridDrawState State) {
    TCanvas& canvas = *DBGrid1->Canvas();
    const bool aberto = Q_TituloPagar->FieldByName("DATA_BAIXA")->IsNull();
    if ((State & gdSelected) && DBGrid1->Focused()) {
        canvas.Font.Color = clWhite;
    } else if (aberto && std::floor(Date()) > Q_TituloPagar->FieldByName("DATA_VENCIMENTO")->AsDateTime()) {
        canvas.Font.Color = clRed;
    } else if (aberto) {
        canvas.Font.Color = clBlue;
    }
    if (DataCol == kColunaPagFor) Column->Alignment = taCenter;
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
    // Drawn after the default painting, which would otherwise cover the picture.
    if (DataCol == kColunaPagFor)
        canvas.Draw(Rect.Left + 14, Rect.Top + 2,
                    Q_TituloPagar->FieldByName("RETORNO")->AsInteger() != 0 ? Image2 : Image1);
}

// Puts the column back to its initial width of 40 after the mouse is released, undoing a resize by
// dragging; the picture is drawn at a fixed offset that relies on that width.
void TF_Titulo_Pagar::DBGrid1MouseUp(TObject*) { DBGrid1->Columns[kColunaPagFor]->Width = 40; }

// Describes the current row for the log. A change is identified by the key and also records the
// collection site; a deletion is identified by the title number.
std::string TF_Titulo_Pagar::texto_log(bool alteracao) const {
    auto campo = [this](const char* nome) { return Q_TituloPagar->FieldByName(nome)->AsString(); };
    auto valor = [this](const char* nome) {
        return FormatFloat("###,###,##0.00", Q_TituloPagar->FieldByName(nome)->AsFloat());
    };
    std::string t = alteracao ? "Chave: " + campo("SEQUENCIAL_TITULO_PAGAR") : "Número: " + campo("NUMERO_TITULO");
    t += "; Emissao: " + campo("DATA_EMISSAO") + "; Vencimento: " + campo("DATA_VENCIMENTO") +
         "; Valor: " + valor("VALOR") + "; Baixa: " + campo("DATA_BAIXA") + "; Valor Pago: " + valor("VALOR_PAGO");
    if (alteracao) t += "; Local de cobrança: " + campo("CODIGO_EMPRESA_LOCAL");
    return t;
}

// Instalments can be generated from a new title only: the button is enabled here and disabled by
// B_AlteraClick.
void TF_Titulo_Pagar::B_NovoClick(TObject*) {
    Detalhe->AtivaOuDesativa = true;
    Detalhe->b_parcela->SetEnabled(true);
    Detalhe->NovoRegistro(MainTable);
}

void TF_Titulo_Pagar::B_AlteraClick(TObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (Q_TituloPagar->IsEmpty()) return;
    // A title counts as free to change only when it has neither an approval nor a visa; one of
    // them is enough to make the company's permission decide.
    const bool sem_aprovacao = Q_TituloPagar->FieldByName("EXISTE_APROVACAO")->AsInteger() <= 0 &&
                               Q_TituloPagar->FieldByName("EXISTE_VISTO")->AsInteger() <= 0;
    // Asked again for the title's own company, since the list may show titles of several companies
    // and FormCreate loaded the permission of the current one.
    Q_BloqueiaAlteracaoTitulo->Close();
    Q_BloqueiaAlteracaoTitulo->ParamByName("CODIGO_EMPRESA")->SetValue(Q_TituloPagar->FieldByName("CODIGO_EMPRESA")->Value());
    Q_BloqueiaAlteracaoTitulo->Open();
    // A company without a parameter row counts as not permitting the change, as does a zero.
    const bool empresa_permite =
        !Q_BloqueiaAlteracaoTitulo->IsEmpty() && Q_BloqueiaAlteracaoTitulo->Fields[0]->AsInteger() != 0;
    if (sem_aprovacao || empresa_permite) {
        Detalhe->AtivaOuDesativa = true;
        // Built before the detail opens, so that the log holds the values as they were before the
        // change.
        Log_Veska = texto_log(true);
        Detalhe->b_parcela->SetEnabled(false);
        Detalhe->AlteraRegistro(MainTable);
    } else {
        // An approved title in a company that does not permit changes, for example
        // EXISTE_APROVACAO 1 with ALTERA_TITULO_PAGAR 0, is opened for consultation.
        Detalhe->AtivaOuDesativa = false;
        Detalhe->Consulta(MainTable);
    }
    // The totals panel follows the title as the detail left it.
    Detalhe->ReabreTotal(Q_TituloPagar->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
}

void TF_Titulo_Pagar::B_ExcluiClick(TObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (Q_TituloPagar->IsEmpty()) return;
    Detalhe->AtivaOuDesativa = true;
    // Composed while the row still exists, because its values are read from the current record.
    Log_Veska = texto_log(false);
    Detalhe->ExcluiRegistro(MainTable);
}
