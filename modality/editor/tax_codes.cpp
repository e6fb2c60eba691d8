// The tax-collection codes of the editor's pages, in three tables: the INSS code controls of
// each bank, the two searches of the Unibanco tax page over the built-in GPS list, and the FGTS
// check boxes.

#include <memory>

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/code_entry.h"
#include "modality/editor/control_builder.h"
#include "modality/editor/lookup_support.h"
#include "modality/editor/parts.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace modality {

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// The INSS code of a bank's tax page: the code edit (CODIGO_PARAMETRO_PAG_INSS), its search
// button and the control that shows DESCRICAO_PARAMETRO_PAG_INSS beside it.
struct InssCode {
    int bank;
    const char* edit;
    const char* button;
    const char* description;
};

// clang-format off
const InssCode kInssCodes[] = {
    {41,  "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"},
    {637, "edtSofisaTributoCodPagamento",   "btnSofisaTributoCodPagamento",   "ettSofisaTributoCodPagamento"},
    {756, "Edt_CodigoPagamentoSicoob",      "SpBCodigoPagamentoSicoob",       "DBText25"},
    {341, "dbtCodigoPagamentoItau",         "psqCodigoPagamentoItau",         "lblCodigoPagamentoItau"},
    {237, "dbtCodigoPagamentoBradesco",     "psqCodigoPagamentoBradesco",     "DBText22"},  // "CNAB 240"
};
// clang-format on

// A search of the Unibanco tax page over the built-in GPS list: the column of the chosen row
// that is written into the row's column, as text.
struct GpsSearch {
    const char* edit;
    const char* button;
    const char* column;
    int result_field;
};

const GpsSearch kGpsSearches[] = {
    {"dbeCodReceitaUnb", "psqCodPagGPSUnb", "CODIGO_RECEITA_TRIBUTO", 1},  // "Código"
    {"dbeTipoDocUnb", "psqTipoDocUnb", "TIPO_DOCUMENTO", 3},               // "Tipo documento"
};

// The "Pagamento de FGTS" check boxes and the pages that hold them: the slip pages of banks 1
// and 356, the collection pages ("Contas e Tributos com Código de Barras") of 41, 637 and 756,
// the pages a collection with bar code ("11") shows.
struct FgtsCheck {
    const char* name;
    const char* page;
};

const FgtsCheck kFgtsChecks[] = {
    {"ckPagFGTSReal", "TabDupBancariaReal"},
    {"CkBPgtoFGTSSicoob", "TbSContasTributosComCodigoBarrasSicoob"},
    {"cxDBCheckBox1", "tabSofisaContasTributosComCodigoBarras"},
    {"cxDBCheckBox2", "tabBanrisulContasTributosComCodigoBarras"},
    {"ckPagFGTSBB", "TabDupBancariaBB"},
};

// Leaving a code edit: a code other than 0 brings the parameter's id and description; an
// unknown code is reported and empties both, the code staying as typed. A database error is
// passed over without a message, the id and description staying as they were.
void inss_exit(Editor& e) {
    TDataSet& row = *e.MainTable;
    TField* code = row.FieldByName("CODIGO_PARAMETRO_PAG_INSS");
    if (code->IsNull() || code->AsLargeInt() == 0) return;
    try {
        std::unique_ptr<TQuery> q(new TQuery(nullptr));
        q->DatabaseName = "Data_Base";
        q->SQL.SetText(
            "SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO   FROM VESKA_RH.PARAMETRO_PAGAMENTO_INSS "
            " WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS");
        q->ParamByName("CODIGO_PARAMETRO_PAG_INSS")->SetAsLargeInt(code->AsLargeInt());
        q->Open();
        if (!q->IsEmpty()) {
            set_column(row, "ID_PARAMETRO_PAGAMENTO_INSS", q->FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->Value());
            set_column(row, "DESCRICAO_PARAMETRO_PAG_INSS", q->FieldByName("DESCRICAO")->Value());
            return;
        }
        MessageDlg("Atenção! \r\nCódigo de Pagamento não localizado!", mtError, {mbOK});
        set_column(row, "ID_PARAMETRO_PAGAMENTO_INSS", Variant::Null());
        set_column(row, "DESCRICAO_PARAMETRO_PAG_INSS", Variant::Null());
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        // The lookup is a convenience: the id and description stay as they were.
    }
}

void inss_search(Editor& e, const InssCode& c) {
    auto* edit = e.Control<TWinControl>(c.edit);
    focus(edit);
    const Variant chosen = search_inss_code();
    if (chosen.IsNull()) return;
    set_column(*e.MainTable, "CODIGO_PARAMETRO_PAG_INSS", chosen);
    run_exit(edit);
}

void gps_search(Editor& e, const GpsSearch& s) {
    focus(e.Control<TWinControl>(s.edit));
    const Variant chosen = search(e.tipo_doc_unb_sql(), s.result_field, false);
    if (chosen.IsNull()) return;
    set_column(*e.MainTable, s.column, Variant(chosen.AsString()));
}

// A new row that becomes an FGTS payment is paid by CNPJ (contributor type 2); a row being
// changed keeps its type. Either way the field rules follow the box.
void fgts_change(Editor& e) {
    TDataSet& row = *e.MainTable;
    if (!editing(row)) return;
    if (row.State() == dsInsert && row.FieldByName("PAGAMENTO_FGTS")->AsString() == "1")
        row.FieldByName("TIPO_CONTRIBUINTE")->SetAsInteger(2);
    e.AjustaCamposModalidade();
}

// Controls the page builders did not make, under their own names, beside the control they
// belong to.
void build_tax_code_controls(Editor& e) {
    Builder b(e);
    auto missing = [&e](const char* name) { return e.FindComponent(name) == nullptr; };
    for (const InssCode& c : kInssCodes) {
        TWinControl& panel = *e.Control<TWinControl>(c.edit)->Parent();
        if (missing(c.button)) b.add<TSpeedButton>(panel, c.button);
        if (missing(c.description)) {
            auto* text = b.add<TDBText>(panel, c.description);
            text->DataSource = e.DS_Titulo_Modalidade;
            text->DataField = "DESCRICAO_PARAMETRO_PAG_INSS";
        }
    }
    auto* unb_tax = e.Control<TWinControl>("TabTributoUnb");
    if (missing("dbeCodReceitaUnb")) b.db_edit(*unb_tax, "dbeCodReceitaUnb", "CODIGO_RECEITA_TRIBUTO");
    if (missing("psqTipoDocUnb")) b.add<TSpeedButton>(*e.Control<TWinControl>("dbeTipoDocUnb")->Parent(), "psqTipoDocUnb");
    for (const FgtsCheck& c : kFgtsChecks) {
        if (missing(c.name)) b.db_check(*e.Control<TWinControl>(c.page), c.name, "PAGAMENTO_FGTS", "Pagamento de FGTS");
    }
}

// F3 in an edit clicks its search button when a person could.
TKeyEvent f3_clicks(Editor& e, const char* button, bool needs_enabled) {
    return [&e, button, needs_enabled](TObject*, Word& key, TShiftState) {
        if (key != VK_F3) return;
        TControl* b = e.Control<TControl>(button);
        if (b->Visible() && (!needs_enabled || b->Enabled())) b->Click();
    };
}

}  // namespace

void bind_tax_codes(Editor& e) {
    build_tax_code_controls(e);
    for (const InssCode& c : kInssCodes) {
        auto* edit = e.Control<TWinControl>(c.edit);
        edit->OnExit = [&e](TObject*) { inss_exit(e); };
        edit->OnKeyDown = f3_clicks(e, c.button, true);
        e.Control<TControl>(c.button)->OnClick = [&e, &c](TObject*) { inss_search(e, c); };
    }
    for (const GpsSearch& s : kGpsSearches) {
        e.Control<TWinControl>(s.edit)->OnKeyDown = f3_clicks(e, s.button, false);
        e.Control<TControl>(s.button)->OnClick = [&e, &s](TObject*) { gps_search(e, s); };
    }
    for (const FgtsCheck& c : kFgtsChecks) e.Control<TDBCheckBox>(c.name)->OnClick = [&e](TObject*) { fgts_change(e); };
}

}  // namespace modality
