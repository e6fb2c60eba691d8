/*
 * Builds, runs and reorders the SQL of the search dialogs. write_wrapped puts the caller's
 * statement in a subquery followed by two marker comments, and replace_condition and
 * replace_ordering find those lines again to swap what follows them. run_search turns column,
 * operator and typed text into a condition and a bound value; the condition goes in first because
 * it brings the parameter that bind_value looks up. title_ordering works on plain statement text
 * instead, using a small scanner to find its clauses.
 */
#include "forms/search_statement.h"

#include <algorithm>
#include <cctype>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/VisibleText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Choices.h"

namespace forms::search {

namespace {

// A type in neither this list nor is_date counts as text, both in column_expression and in
// bind_value, so the two stay in step.
bool is_number(TFieldType t) {
    switch (t) {
        case ftSmallint: case ftInteger: case ftWord: case ftFloat: case ftCurrency: case ftBCD:
        case ftLargeint:
            return true;
        default:
            return false;
    }
}

bool is_date(TFieldType t) { return t == ftDate || t == ftTime || t == ftDateTime; }

// Searches from the end because the caller's statement may hold the same marker text; the
// wrapper's own lines come after it. Gives -1 when no line holds it.
int last_line_holding(const TStrings& sql, const char* text) {
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].find(text) != std::string::npos) return i;
    return -1;
}

// Matches a whole word whatever its case; `word` itself must be in capitals, since only the text
// is converted. A neighbouring identifier character rules the match out, so WHERE is not found in
// WHERE_X.
bool word_at(const std::string& s, size_t at, const char* word) {
    const size_t n = std::char_traits<char>::length(word);
    if (at + n > s.size()) return false;
    auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'; };
    if (at > 0 && ident(s[at - 1])) return false;
    if (at + n < s.size() && ident(s[at + n])) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(s[at + i])) != word[i]) return false;
    return true;
}

// Where the statement's own WHERE begins (first) and its own ORDER BY (last), and the length of
// that ORDER BY text; npos when absent.
struct Clauses {
    size_t where = std::string::npos;
    size_t order = std::string::npos;
    size_t order_len = 0;
};

// One pass that skips quoted parts and comments and counts parentheses. In "select * from t where
// a = 'x' order by b" it gives where 16, order 30 and order_len 8. The first WHERE counts, and
// only before an ORDER BY; of several ORDER BY at depth 0 the last one stays.
Clauses top_level_clauses(const std::string& s) {
    Clauses c;
    int depth = 0;
    for (size_t i = 0; i < s.size();) {
        const char ch = s[i];
        if (ch == '\'' || ch == '"') {
            size_t j = i + 1;
            for (; j < s.size(); ++j) {
                if (s[j] != ch) continue;
                // A doubled quote stands for one quote inside the text, so the text goes on after
                // it.
                if (j + 1 < s.size() && s[j + 1] == ch) { ++j; continue; }
                break;
            }
            // Without a closing quote, j stops at the end and i passes it, which ends the scan.
            i = j + 1;
        } else if (ch == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            const size_t e = s.find('\n', i);
            i = e == std::string::npos ? s.size() : e + 1;
        } else if (ch == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const size_t e = s.find("*/", i + 2);
            i = e == std::string::npos ? s.size() : e + 2;
        } else if (ch == '(') {
            ++depth, ++i;
        } else if (ch == ')') {
            --depth, ++i;
        } else if (depth == 0 && c.where == std::string::npos && c.order == std::string::npos && word_at(s, i, "WHERE")) {
            c.where = i;
            i += 5;
        } else if (depth == 0 && word_at(s, i, "ORDER")) {
            size_t j = i + 5;
            while (j < s.size() && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
            if (j > i + 5 && word_at(s, j, "BY")) {
                c.order = i;
                c.order_len = j + 2 - i;
                i = j + 2;
            } else {
                i += 5;
            }
        } else {
            ++i;
        }
    }
    return c;
}

}  // namespace

std::string title_ordering(const std::string& sql, const std::string& field_name) {
    const Clauses c = top_level_clauses(sql);
    // With neither clause found, min turns npos into the statement's length and the whole text is
    // the head.
    const size_t head_end = c.where != std::string::npos ? c.where : std::min(c.order, sql.size());
    std::string result = TrimRight(sql.substr(0, head_end));
    if (c.where != std::string::npos) {
        const size_t cond_begin = c.where + 5;
        const size_t cond_end = c.order != std::string::npos ? c.order : sql.size();
        const std::string condition = Trim(sql.substr(cond_begin, cond_end - cond_begin));
        // A WHERE with nothing after it is dropped.
        if (!condition.empty()) result += " where " + condition;
    }
    const std::string old_order = c.order != std::string::npos ? Trim(sql.substr(c.order + c.order_len)) : "";
    const std::string quoted = quoted_name(field_name);
    const char* ascending = " ASC /* ORDER ASC */";
    // Only the exact text this function writes counts as ascending, so repeated calls on one
    // column alternate: no ordering gives ASC, ASC gives DESC, DESC gives ASC. Another column
    // starts at ASC.
    const bool was_ascending = old_order == quoted + ascending;
    result += " order by " + quoted + (was_ascending ? " DESC /* ORDER DESC */" : ascending);
    return result;
}

// With " ana " typed, "Contendo" gives "%ana%" and "<=" gives "ana". The parameter name in these
// texts must stay equal to kValueParam. The operator goes into the SQL as text, so only the listed
// ones pass.
Comparison comparison(const std::string& operador, const std::string& valor) {
    const std::string v = Trim(valor);
    if (operador == "Contendo") return {"LIKE :ValorPesquisa", "%" + v + "%", true};
    if (operador == "Iniciado") return {"LIKE :ValorPesquisa", v + "%", true};
    if (operador == "Finalizado") return {"LIKE :ValorPesquisa", "%" + v, true};
    for (const char* op : {"=", "<", "<=", ">", ">=", "<>"})
        if (operador == op) return {operador + " :ValorPesquisa", v, false};
    throw EConvertError("Operador de pesquisa desconhecido: '" + operador + "'");
}

std::string quoted_name(const std::string& name) {
    return "\"" + StringReplace(name, "\"", "\"\"") + "\"";
}

// The mode must be the one given to value_in_case, or a capitalised column would be compared with
// text left as typed.
std::string column_expression(const std::string& column, CaseMode mode, TFieldType type) {
    const std::string quoted = quoted_name(column);
    if (is_number(type) || is_date(type)) return quoted;
    switch (mode) {
        case CaseMode::Upper: return "Upper(" + quoted + ")";
        case CaseMode::Lower: return "Lower(" + quoted + ")";
        case CaseMode::Identical: break;
    }
    return quoted;
}

std::string value_in_case(const std::string& value, CaseMode mode) {
    switch (mode) {
        case CaseMode::Upper: return UpperCase(value);
        case CaseMode::Lower: return LowerCase(value);
        case CaseMode::Identical: break;
    }
    return value;
}

void write_wrapped(TStrings& sql, const std::string& caller_sql, const std::string& order_line) {
    sql.BeginUpdate();
    sql.Clear();
    sql.Add("SELECT * FROM (");
    sql.Add(caller_sql);
    sql.Add(")");
    sql.Add(kWhereComment);
    sql.Add(kOrderComment);
    if (!order_line.empty()) sql.Add(order_line);
    sql.EndUpdate();
}

void replace_condition(TStrings& sql, const std::string& condition_line) {
    int wi = last_line_holding(sql, kWhereComment);
    const int oi = last_line_holding(sql, kOrderComment);
    // Raised before BeginUpdate, so no update is left open.
    if (wi < 0) throw EDatabaseError("The search statement has lost its line " + std::string(kWhereComment));
    sql.BeginUpdate();
    if (oi > wi)
        for (int n = oi - wi; n > 0; --n) sql.Delete(wi);
    sql.Insert(wi, kWhereComment);
    sql.Insert(wi + 1, condition_line);
    sql.EndUpdate();
}

// Without a marker nothing is deleted, and the marker and ordering are added at the end. A
// condition stands before the marker and is kept.
void replace_ordering(TStrings& sql, const std::string& order_line) {
    const int oi = last_line_holding(sql, kOrderComment);
    sql.BeginUpdate();
    if (oi >= 0)
        while (sql.Count() > oi) sql.Delete(sql.Count() - 1);
    sql.Add(kOrderComment);
    sql.Add(order_line);
    sql.EndUpdate();
}

// Names equal in capitals share one entry, and the last field's type wins.
std::map<std::string, TFieldType> column_types(const TQuery& query) {
    std::map<std::string, TFieldType> types;
    for (int i = 0; i < query.FieldCount(); ++i)
        types[AnsiUpperCase(query.Fields[i]->FieldName)] = query.Fields[i]->DataType();
    return types;
}

void bind_value(TQuery& query, const Comparison& cmp, TFieldType column_type) {
    TParam* param = query.ParamByName(kValueParam);
    if (cmp.like || !(is_number(column_type) || is_date(column_type))) {
        param->SetAsString(cmp.value);
        return;
    }
    if (cmp.value.empty()) {  // an empty text is NULL: it equals nothing
        // The type is set although the value is NULL, so the parameter still goes out typed.
        param->DataType = is_date(column_type) ? ftDateTime : ftFloat;
        param->Clear();
        return;
    }
    if (is_date(column_type)) {
        TDateTime d = 0;
        if (!TryStrToDateTime(cmp.value, d))
            throw EDatabaseError("ORA-01861: a data não corresponde ao formato: " + core::quoted_value(cmp.value));
        param->SetAsDateTime(d);
        return;
    }
    // Whole numbers are tried first because a double can't hold all of them: 9007199254740993
    // would become 9007199254740992.
    int64_t whole = 0;
    if (TryStrToInt64(cmp.value, whole)) {
        param->SetAsLargeInt(whole);
        return;
    }
    double number = 0;
    if (!TryStrToFloat(cmp.value, number, FormatSettings()))
        throw EDatabaseError("ORA-01722: número inválido: " + core::quoted_value(cmp.value));
    param->SetAsFloat(number);
}

// For NOME, "Iniciado", "jo" and Upper, the line is WHERE Upper("NOME") LIKE :ValorPesquisa with
// "JO%" bound. A column missing from `types` is treated as text.
void run_search(TQuery& query, const std::map<std::string, TFieldType>& types, const std::string& column,
                const std::string& operador, const std::string& typed, CaseMode mode) {
    const auto found = types.find(AnsiUpperCase(column));
    const TFieldType type = found == types.end() ? ftString : found->second;
    // An unknown operator raises here, before the query is closed or its statement changed.
    const Comparison cmp = comparison(operador, value_in_case(typed, mode));
    query.Close();
    replace_condition(query.SQL, "WHERE " + column_expression(column, mode, type) + " " + cmp.text);
    bind_value(query, cmp, type);
    query.Open();
}

void fill_columns(TComboBox& combo, const TQuery& query) {
    combo.Items.Clear();
    for (int i = 0; i < query.FieldCount(); ++i) combo.Items.Add(query.Fields[i]->FieldName);
    combo.SetItemIndex(-1);
}

// Position 1 is item 0; 0 or a position past the end leaves the choice as it was.
void select_position(TComboBox& combo, int position) {
    if (position >= 1 && position <= combo.Items.Count()) combo.SetItemIndex(position - 1);
}

// The choice is remembered by text because deleting shifts the indexes: with A, B, C and C chosen,
// removing A moves C from 2 to 1. If the chosen item itself goes, nothing is chosen.
void remove_item(TComboBox& combo, const std::string& name) {
    const std::string chosen = combo.ItemIndex() >= 0 ? combo.Text() : "";
    // Goes backwards so that a deletion doesn't shift items still to be checked.
    for (int i = combo.Items.Count() - 1; i >= 0; --i)
        if (AnsiUpperCase(combo.Items[i]) == AnsiUpperCase(name)) combo.Items.Delete(i);
    combo.SetItemIndex(-1);
    if (!chosen.empty() && combo.Items.IndexOf(chosen) >= 0) combo.SetItemIndex(combo.Items.IndexOf(chosen));
}

// The query comes back closed and without a statement; the caller writes the SQL and opens it. The
// form owns the three objects, so the returned pointers last no longer than the form.
ResultGrid create_result_grid(TForm& form) {
    ResultGrid g{};
    g.Query = new TQuery(&form);
    g.Query->Name = "Query";
    g.Query->DatabaseName = "Data_Base";
    g.DataSource1 = new TDataSource(&form);
    g.DataSource1->Name = "DataSource1";
    g.DataSource1->SetDataSet(g.Query);
    g.DBGrid1 = new TDBGrid(&form);
    g.DBGrid1->Name = "DBGrid1";
    g.DBGrid1->DataSource = g.DataSource1;
    g.DBGrid1->ReadOnly = true;
    g.DBGrid1->SetParent(&form);
    return g;
}

}  // namespace forms::search
