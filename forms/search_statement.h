#pragma once
// What the column / operator / case search dialogs share: the wrapped statement with its two
// marker comments, the comparison of each operator, the typed value bound in the type of the
// column searched, and the ordering by a column title.
#include <map>
#include <string>

#include "platform/core/Classes.h"
#include "platform/core/Variant.h"
#include "platform/db/FieldTypes.h"

class TQuery;
class TComboBox;
class TDataSource;
class TDBGrid;
class TForm;

// Style of a search dialog: without or with the search panel.
enum pgStyle { pgSingle, pgWordSearch };

namespace forms::search {

inline constexpr const char* kWhereComment = "/* Clausula WHERE */";
inline constexpr const char* kOrderComment = "/* Clausula ORDER BY */";
inline constexpr const char* kValueParam = "ValorPesquisa";

// The comparison that follows the column expression, and the text bound to ValorPesquisa.
struct Comparison {
    std::string text;   // "LIKE :ValorPesquisa", "<= :ValorPesquisa"
    std::string value;  // "%V%", "V%", "%V" or V (V: the typed value trimmed)
    bool like = false;
};
// EConvertError naming the operator when it is none of the dialogs' operators.
Comparison comparison(const std::string& operador, const std::string& valor);

// How the typed text is compared: in capitals, in small letters or as typed.
enum class CaseMode { Upper, Lower, Identical };
// The column expression ("Upper(\"NOME\")") and the value in that case. A number or date column
// is compared by value, so its expression stays the bare column whatever the case mode.
std::string column_expression(const std::string& column, CaseMode mode, TFieldType type);
std::string value_in_case(const std::string& value, CaseMode mode);
// A name written between double quotes, inner double quotes doubled.
std::string quoted_name(const std::string& name);

// The lines "SELECT * FROM (", the caller's statement, ")", the WHERE comment, the ORDER BY
// comment and, when given, the ordering line.
void write_wrapped(TStrings& sql, const std::string& caller_sql, const std::string& order_line = "");
// Replaces the condition between the last WHERE comment and the last ORDER BY comment by
// `condition_line` (after a new WHERE comment line).
void replace_condition(TStrings& sql, const std::string& condition_line);
// Replaces everything from the last ORDER BY comment on by that comment and the ordering line.
void replace_ordering(TStrings& sql, const std::string& order_line);

// The statement `sql` ordered by a column title: its own condition kept, its ordering replaced by
// the column (quoted): ascending, or descending when it was ordered ascending by that column.
// WHERE and ORDER BY are found at the statement's own level, outside texts, names, comments and
// parentheses, so a subquery or a name holding those words is left alone.
std::string title_ordering(const std::string& sql, const std::string& field_name);

// The field types of the query's columns by name (upper case), as the search binds by them.
std::map<std::string, TFieldType> column_types(const TQuery& query);

// Binds the comparison's value to ValorPesquisa: a LIKE pattern as text; the operand of a
// comparison in the column's type, read with the library's format settings. A text that is not
// a number or a date of the column's type raises EDatabaseError as the server does.
void bind_value(TQuery& query, const Comparison& cmp, TFieldType column_type);

// Runs the search of a column / operator / case dialog on `query`: the condition line built,
// the value bound and the query opened. The query is closed first, so a failure leaves an empty
// grid and the failing condition in the statement.
void run_search(TQuery& query, const std::map<std::string, TFieldType>& types, const std::string& column,
                const std::string& operador, const std::string& typed, CaseMode mode);

// Fills the column list with the query's field names.
void fill_columns(TComboBox& combo, const TQuery& query);
// Selects the 1-based position in a list (nothing outside the list).
void select_position(TComboBox& combo, int position);
// Removes an item by name (compared in capitals), keeping the chosen item chosen.
void remove_item(TComboBox& combo, const std::string& name);

// The dialogs' result grid: the caller's query on "Data_Base", its data source and a
// read-only grid over it, owned by and placed on the form.
struct ResultGrid {
    TQuery* Query;
    TDataSource* DataSource1;
    TDBGrid* DBGrid1;
};
ResultGrid create_result_grid(TForm& form);

}  // namespace forms::search
