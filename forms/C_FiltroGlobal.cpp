/*
 * Narrows and orders a list by wrapping its base statement in an outer SELECT. The caller fills
 * SQL_MAINTABLE and CONDICAO_EXTRA and then calls Filtro, which notes the query's parameters and
 * column names and either shows the dialog or goes straight to OK. The operator buttons append
 * text to MemoWhere, which the person may also edit by hand. B_OKClick joins that text with the
 * extra condition and the ordering, tries the statement in Query1 and leaves the final one in
 * ResultCommand. The memo and the chosen ordering live in the controls, so they carry over to the
 * next Filtro call on the same form.
 */
#include "forms/C_FiltroGlobal.h"

#include "forms/dialog_head.h"
#include "forms/window_parts.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Fields.h"
#include "platform/ui/Dialogs.h"

namespace {

using forms::placed;

// Doubles inner quotes so that the name stays a single identifier: a"b comes out as "a""b".
std::string quoted_column(const std::string& name) { return "\"" + StringReplace(name, "\"", "\"\"") + "\""; }

// A value written into the criterion as a text literal: its apostrophes doubled.
std::string escaped(const std::string& value) { return StringReplace(value, "'", "''"); }

// ftUnknown counts as text, so a column of unknown type gets a quoted literal instead of the
// number check.
bool is_text(TFieldType t) { return t == ftString || t == ftMemo || t == ftUnknown; }
bool is_date(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }

}  // namespace

// An empty hint turns ShowHint off. GroupBox1 must exist before the first call, since it becomes
// the button's parent.
TSpeedButton* TF_FiltroGlobal::Operator(const char* name, const char* caption, const char* hint) {
    TSpeedButton* b = placed<TSpeedButton>(*this, *GroupBox1, name, caption);
    b->Hint = hint;
    b->ShowHint = *hint != '\0';
    return b;
}

TF_FiltroGlobal::TF_FiltroGlobal(TComponent* AOwner) : TForm(AOwner) {
    forms::build_dialog_head(*this, "F_FiltroGlobal", "Filtro");

    PageControl1 = placed<TPageControl>(*this, *this, "PageControl1");
    TabSheet1 = placed<TTabSheet>(*this, *PageControl1, "TabSheet1", "Critério de Seleção");
    TabSheet1->SetPageControl(PageControl1);
    Label1 = placed<TLabel>(*this, *TabSheet1, "Label1", "Campos disponíveis");
    ListFieldWhere = placed<TListBox>(*this, *TabSheet1, "ListFieldWhere");
    ListFieldWhere->SetSorted(true);
    GroupBox1 = placed<TGroupBox>(*this, *TabSheet1, "GroupBox1", "Operadores");
    SpeedButton3 = Operator("SpeedButton3", "=", "Igual");
    SpeedButton6 = Operator("SpeedButton6", "<>", "Diferente");
    SpeedButton14 = Operator("SpeedButton14", "<", "Menor");
    SpeedButton16 = Operator("SpeedButton16", ">", "Maior");
    SpeedButton13 = Operator("SpeedButton13", "<=", "Menor ou Igual");
    SpeedButton15 = Operator("SpeedButton15", ">=", "Maior ou Igual");
    SpeedButton7 = Operator("SpeedButton7", "Iniciado por", "");
    SpeedButton11 = Operator("SpeedButton11", "Contendo", "");
    SpeedButton10 = Operator("SpeedButton10", "Finalizado por", "");
    SpeedButton12 = Operator("SpeedButton12", "Período", "");
    SpeedButton9 = Operator("SpeedButton9", "E", "");
    SpeedButton8 = Operator("SpeedButton8", "OU", "");
    SpeedButton4 = Operator("SpeedButton4", "(", "Abre Parênteses");
    SpeedButton5 = Operator("SpeedButton5", ")", "Fecha Parênteses");
    Label2 = placed<TLabel>(*this, *TabSheet1, "Label2", "Critério");
    SpeedButton1 = placed<TSpeedButton>(*this, *TabSheet1, "SpeedButton1", "&Limpar");
    SpeedButton2 = placed<TSpeedButton>(*this, *TabSheet1, "SpeedButton2", "&Restaurar");
    MemoWhere = placed<TMemo>(*this, *TabSheet1, "MemoWhere");

    TabSheet2 = placed<TTabSheet>(*this, *PageControl1, "TabSheet2", "Classificação");
    TabSheet2->SetPageControl(PageControl1);
    Label3 = placed<TLabel>(*this, *TabSheet2, "Label3", "Campos disponíveis");
    ListFieldOrder = placed<TListBox>(*this, *TabSheet2, "ListFieldOrder");
    ListFieldOrder->SetSorted(true);
    B_adiciona = placed<TButton>(*this, *TabSheet2, "B_adiciona", "&Adiciona >>");
    B_Remove = placed<TButton>(*this, *TabSheet2, "B_Remove", "<< &Remove");
    ckDesc = placed<TCheckBox>(*this, *TabSheet2, "ckDesc", "Decrescente");
    Label4 = placed<TLabel>(*this, *TabSheet2, "Label4", "Classificar por");
    ListFieldOrderSelect = placed<TListBox>(*this, *TabSheet2, "ListFieldOrderSelect");

    Query1 = new TQuery(this);
    Query1->Name = "Query1";
    Query1->DatabaseName = "Data_Base";

    // The handler keeps title and op as bare pointers, which stay valid because the calls below
    // pass string literals.
    auto comparison = [this](TSpeedButton* b, const char* title, const char* op) {
        b->OnClick = [this, title, op](TObject*) { Append(Expressao(title, op)); };
    };
    comparison(SpeedButton3, "Valor igual a", "=");
    comparison(SpeedButton6, "Diferente de", "<>");
    comparison(SpeedButton14, "Menor que", "<");
    comparison(SpeedButton16, "Maior que", ">");
    comparison(SpeedButton13, "Menor ou igual a", "<=");
    comparison(SpeedButton15, "Maior ou igual a", ">=");
    SpeedButton7->OnClick = [this](TObject*) { Append(ExpressaoLike(1)); };
    SpeedButton11->OnClick = [this](TObject*) { Append(ExpressaoLike(2)); };
    SpeedButton10->OnClick = [this](TObject*) { Append(ExpressaoLike(3)); };
    SpeedButton12->OnClick = [this](TObject* s) { PeriodoClick(s); };
    SpeedButton9->OnClick = [this](TObject*) { Append(" AND "); };
    SpeedButton8->OnClick = [this](TObject*) { Append(" OR "); };
    SpeedButton4->OnClick = [this](TObject*) { Append(" ( "); };
    SpeedButton5->OnClick = [this](TObject*) { Append(" ) "); };
    SpeedButton1->OnClick = [this](TObject*) { MemoWhere->SetText(""); };
    // Goes back to the text the memo held when Filtro was last called, which need not be empty.
    SpeedButton2->OnClick = [this](TObject*) { MemoWhere->SetText(StrWhere); };
    B_adiciona->OnClick = [this](TObject* s) { AdicionaClick(s); };
    ListFieldOrder->OnDblClick = [this](TObject* s) { AdicionaClick(s); };
    B_Remove->OnClick = [this](TObject* s) { RemoveClick(s); };
    ListFieldOrderSelect->OnDblClick = [this](TObject* s) { RemoveClick(s); };
    B_OK->OnClick = [this](TObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](TObject* s) { B_CancelaClick(s); };
}

std::string TF_FiltroGlobal::Filtro(TQuery*& MainTable, bool Oculto) {
    MTable = MainTable;
    ParametersValues.clear();
    ParametersCount = MTable ? MTable->ParamCount() : 0;
    for (int i = 0; i < ParametersCount; ++i) {
        const TParam* p = MTable->Params[i];
        // Noted here so that B_OKClick can bind the same values and types to Query1 by name.
        ParametersValues.push_back({p->Value(), Variant(p->Name), Variant(static_cast<int>(p->DataType))});
    }
    // Both lists of available columns are rebuilt from the query's present fields.
    // ListFieldOrderSelect is left alone, so an ordering chosen in an earlier call survives.
    ListFieldWhere->Items.Clear();
    ListFieldOrder->Items.Clear();
    for (int i = 0; MTable && i < MTable->FieldCount(); ++i) {
        const std::string name = MTable->Fields[i]->FieldName;
        ListFieldWhere->Items.Add(name);
        // A column already chosen, as NOME or as "NOME desc", is not offered a second time.
        if (ListFieldOrderSelect->Items.IndexOf(name) < 0 && ListFieldOrderSelect->Items.IndexOf(name + " desc") < 0)
            ListFieldOrder->Items.Add(name);
    }
    StrWhere = MemoWhere->Text();
    if (Oculto) {
        // A failed trial leaves by exception, so the return below is reached only with a statement
        // that has passed it.
        B_OKClick(this);
        return ResultCommand;
    }
    if (ShowModal() == mrOk) return ResultCommand;
    return MTable ? MTable->SQL.Text() : "";
}

// The empty string stands for no selection; the expression builders test for it before they
// compose any text.
std::string TF_FiltroGlobal::SelectedColumn() const {
    const int i = ListFieldWhere->ItemIndex();
    return i >= 0 ? ListFieldWhere->Items[i] : "";
}

void TF_FiltroGlobal::Append(const std::string& text) {
    if (!text.empty()) MemoWhere->SetText(MemoWhere->Text() + text);
}

// With the text column NOME selected, operator = and the value copo d'água, the result is "NOME" =
// 'copo d''água' with a space in front, so it can follow text already in the memo.
std::string TF_FiltroGlobal::Expressao(const std::string& titulo, const std::string& operador) {
    const std::string value = InputBox(titulo, titulo, "");
    const std::string column = SelectedColumn();
    if (column.empty()) {
        MessageDlg("Selecione um campo disponível!", mtError, {mbOK});
        return "";
    }
    // InputBox gives back its default "" when cancelled, so a cancelled box and an empty answer
    // both add nothing.
    if (value.empty()) return "";
    return " " + quoted_column(column) + " " + Trim(operador) + " " + FormataValorFiltro(value);
}

std::string TF_FiltroGlobal::ExpressaoLike(int opcao) {
    const std::string column = SelectedColumn();
    if (column.empty()) throw Exception("Nenhum campo foi selecionado !");
    const char* title = opcao == 1 ? "Iniciado por" : opcao == 2 ? "Contendo" : "Finalizado por";
    const std::string value = InputBox(title, title, "");
    if (value.empty()) return "";
    const std::string v = escaped(Trim(value));
    // For abc the pattern is 'abc%' with option 1, '%abc%' with 2 and '%abc' with 3. The value was
    // trimmed first, so spaces at its ends do not take part in the match.
    const std::string pattern = opcao == 1 ? "'" + v + "%'" : opcao == 2 ? "'%" + v + "%'" : "'%" + v + "'";
    return " " + quoted_column(column) + " like " + pattern;
}

void TF_FiltroGlobal::PeriodoClick(TObject*) {
    const std::string column = SelectedColumn();
    if (column.empty()) {
        MessageDlg("Selecione um campo disponível!", mtError, {mbOK});
        return;
    }
    // Both bounds are formatted before anything is appended, so an invalid date or number in
    // either one aborts with the memo unchanged. BETWEEN includes both ends.
    const std::string first = FormataValorFiltro(InputBox("Valor Inicial", "Valor Inicial", ""));
    const std::string last = FormataValorFiltro(InputBox("Valor Final", "Valor Final", ""));
    Append(" " + quoted_column(column) + " BETWEEN " + first + " AND " + last);
}

// Texts are written as literals with their apostrophes doubled, dates through TO_DATE, and a
// number only when it reads as one, so a typed value never becomes SQL of its own.
std::string TF_FiltroGlobal::FormataValorFiltro(const std::string& value) {
    // The type comes from the list's query, for the column selected at this moment. When no field
    // is found the value is treated as text.
    TField* field = MTable ? MTable->FindField(SelectedColumn()) : nullptr;
    const TFieldType type = field ? field->DataType() : ftString;
    if (is_text(type)) return "'" + escaped(value) + "'";
    if (is_date(type)) {
        TDateTime d = 0;
        if (!TryStrToDate(Trim(value), d)) {
            MessageDlg("Data Inválida!\n\rEstilo válido : DD/MM/AAAA", mtError, {mbOK});
            // Abort ends the click without a second message, and the caller never gets to append a
            // half-built condition.
            Abort();
        }
        // Written from the parsed date and not from the typed text, so day, month and year always
        // stand in the order the mask expects.
        return "TO_DATE('" + FormatDateTime("dd/mm/yyyy", d) + "', 'DD-MM-YYYY')";
    }
    const std::string v = Trim(value);
    int64_t whole = 0;
    // Whole numbers are tried first to keep them out of a double, which holds every integer
    // exactly only up to 2^53. Rewriting the parsed value also normalises it: 007 becomes 7.
    if (TryStrToInt64(v, whole)) return IntToStr(whole);
    double number = 0;
    if (!TryStrToFloat(v, number, FormatSettings())) {
        MessageDlg("Número Inválido!", mtError, {mbOK});
        Abort();
    }
    // The input is read with the local separator, but SQL wants a point: where the comma is the
    // decimal sign, 1,5 is written as 1.5.
    TFormatSettings sql_notation = FormatSettings();
    sql_notation.DecimalSeparator = '.';
    return FloatToStr(number, sql_notation);
}

// CommaText puts quotes around an item that contains a space, so a descending column arrives with
// its direction inside them. Each pass moves one closing quote back: CODIGO,"NOME desc" becomes
// CODIGO,"NOME" desc. The 6 is the length of the searched text, a space, desc and the quote; the
// loop ends when no such text is left.
std::string TF_FiltroGlobal::AjustaOrdemDesc(const std::string& order) {
    std::string s = order;
    for (;;) {
        const size_t at = LowerCase(s).find(" desc\"");
        if (at == std::string::npos) return s;
        s = s.substr(0, at) + "\" desc" + s.substr(at + 6);
    }
}

// Moves the column from one list to the other, so it is never in both. ListFieldOrderSelect is not
// sorted: the order of adding is the order of precedence in the ORDER BY.
void TF_FiltroGlobal::AdicionaClick(TObject*) {
    const int i = ListFieldOrder->ItemIndex();
    if (i < 0) return;
    const std::string name = ListFieldOrder->Items[i];
    ListFieldOrderSelect->Items.Add(ckDesc->Checked() ? name + " desc" : name);
    ListFieldOrder->Items.Delete(i);
    // With the selection cleared, another click does nothing until a column is picked again.
    ListFieldOrder->SetItemIndex(-1);
}

void TF_FiltroGlobal::RemoveClick(TObject*) {
    const int i = ListFieldOrderSelect->ItemIndex();
    if (i < 0) return;
    std::string name = ListFieldOrderSelect->Items[i];
    // Takes the direction off so that the bare column name returns to the available list: "NOME
    // desc" goes back as NOME. The size test makes sure some name remains.
    if (name.size() > 5 && LowerCase(name.substr(name.size() - 5)) == " desc") name.resize(name.size() - 5);
    ListFieldOrder->Items.Add(name);
    ListFieldOrderSelect->Items.Delete(i);
    ListFieldOrderSelect->SetItemIndex(-1);
}

void TF_FiltroGlobal::B_OKClick(TObject*) {
    const std::string memo = MemoWhere->Text();
    const bool has_memo = !Trim(memo).empty(), has_extra = !Trim(CONDICAO_EXTRA).empty();
    std::string condition;
    // Each part has its own brackets so that an OR inside it cannot reach past the AND: A OR B
    // with the extra condition C gives (A OR B) AND (C). The same brackets keep the trial's "and 1
    // = 0" applied to the whole criterion.
    if (has_memo && has_extra) condition = "(" + memo + ") AND (" + CONDICAO_EXTRA + ")";
    else if (has_memo) condition = "(" + memo + ")";
    else if (has_extra) condition = "(" + CONDICAO_EXTRA + ")";
    std::string order;
    if (ListFieldOrderSelect->Items.Count() > 0) order = AjustaOrdemDesc(Trim(ListFieldOrderSelect->Items.CommaText()));

    // As the derived table X, the base statement keeps its own WHERE and grouping, while the
    // criterion and ordering refer to its result columns.
    const std::string base = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
    const std::string ordering = order.empty() ? "" : std::string("/* Clausula ORDER BY */") + " order by " + order;
    // Same text as ResultCommand apart from the false condition, so the database checks the
    // columns, syntax and ordering without returning rows. Any change to one statement must be
    // made in the other.
    const std::string trial =
        base + (condition.empty() ? " where 1 = 0" : " where " + Trim(condition) + " and 1 = 0") + ordering;
    ResultCommand = base + (condition.empty() ? "" : " where " + Trim(condition)) + ordering;

    try {
        Query1->Close();
        Query1->SQL.SetText(trial);
        for (const auto& row : ParametersValues) {
            // Looked up by name after the SQL is set, because the parameters belong to the new
            // text; a name it does not contain is skipped.
            if (TParam* p = Query1->Params.FindParam(row[1].AsString())) {
                p->DataType = static_cast<TFieldType>(row[2].AsInteger());
                p->SetValue(row[0]);
            }
        }
        Query1->Open();
        Query1->Close();
    } catch (const EAbort&) {
        // EAbort is an Exception too, so it has to be caught first or it would be reported as a
        // filter error.
        throw;
    } catch (const Exception& e) {
        Query1->Close();
        MessageDlg("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r" + e.Message, mtError,
                   {mbOK});
        // Leaves before the modal result is set, so the dialog stays open and the criterion can be
        // corrected. In a hidden call the abort goes on to Filtro's caller.
        Abort();
    }
    if (Modal()) SetModalResult(mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(TObject*) {
    if (Modal()) SetModalResult(mrCancel);
}
