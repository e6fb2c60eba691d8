#include "modality/editor/field_maps.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "modality/bar_codes.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/lookup_support.h"
#include "modality/editor/parts.h"
#include "modality/editor/slip_pages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace modality {

SlipEntryControls slip_entry_controls(TF_Titulo_Pagar_Detalhe_Modalidade& editor) {
    const SlipPage* page = slip_page_of_row(editor);
    if (!page) return {};
    return {editor.Control<TEdit>(page->entry), editor.Control<TcxRadioGroup>(page->radio)};
}

}  // namespace modality

namespace {

bool numeric(const TField* f) {
    return dynamic_cast<const TFloatField*>(f) != nullptr || f->DataType() == ftBCD;
}

// The map rows of a type and layout, in ORDEM order (NOME_CAMPO, POSICAO, TAMANHO).
struct MapRow {
    std::string column;
    int position;
    int length;
};

double row_type(TDataSet& row) {
    TField* f = row.FieldByName("ID_TIPO_CODBAR");
    return f->IsNull() ? 0 : f->AsFloat();
}

std::unique_ptr<TQuery> map_query(const std::string& sql, double type, int layout) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    q->ParamByName("id_tipo_codbar")->SetValue(Variant(type));
    q->ParamByName("tipo")->SetValue(Variant(layout));
    q->Open();
    return q;
}

std::vector<MapRow> read_map(double type, int layout) {
    auto q = map_query("SELECT NOME_CAMPO, POSICAO, TAMANHO FROM VESKA_FIN.V_CONFIG_BOLETO"
                       " WHERE NVL(ID_TIPO_CODBAR, 0) = :id_tipo_codbar AND TIPO = :tipo ORDER BY ORDEM",
                       type, layout);
    std::vector<MapRow> rows;
    for (q->First(); !q->Eof(); q->Next())
        rows.push_back({q->FieldByName("NOME_CAMPO")->AsString(), q->FieldByName("POSICAO")->AsInteger(),
                        q->FieldByName("TAMANHO")->AsInteger()});
    return rows;
}

// Cuts `text` into the row by the map; the caller restores the columns when this throws.
void cut(TDataSet& row, const std::string& text, const std::vector<MapRow>& map) {
    for (const MapRow& m : map) row.FieldByName(m.column)->Clear();
    for (const MapRow& m : map) {
        TField* f = row.FieldByName(m.column);
        const std::string piece = Copy(text, m.position, m.length);
        if (f->IsNull() && m.column == "VALOR_DOCUMENTO")
            f->SetAsFloat(StrToFloat(piece) / 100);
        else if (f->IsNull())
            f->SetAsString(piece);
        else if (numeric(f))
            f->SetAsString(FormatFloat("0.##", f->AsFloat()) + piece);
        else
            f->SetAsString(f->AsString() + piece);
    }
}

std::string type_name(const Variant& type) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = "Data_Base";
    q->SQL.SetText("SELECT DESCRICAO FROM VESKA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = :id_tipo_codbar");
    q->ParamByName("id_tipo_codbar")->SetValue(type);
    q->Open();
    return q->IsEmpty() ? std::string() : q->FieldByName("DESCRICAO")->AsString();
}

// A code that no map cuts would reach nothing in the row (the entry edit is not the row's):
// the person is told, unless the page's exit keeps the code whole (bank 33's checked kinds).
void nothing_cut_warning(TF_Titulo_Pagar_Detalhe_Modalidade& editor, const TcxRadioGroup& layout) {
    TDataSet& row = *editor.MainTable;
    const modality::SlipPage* page = modality::slip_page_of_row(editor);
    if (page && page->bank == 33 &&
        modality::slip_kind_checked(*page, row.FieldByName("MODALIDADE_PAGAMENTO")->AsString()))
        return;
    const bool line = layout.ItemIndex() == 1;
    const std::string entered = line ? "A Linha Digitável informada não foi lida" : "O Código de Barra informado não foi lido";
    const std::string kind = line ? "Linha Digitável" : "Código de Barra";
    const Variant type = row.FieldByName("ID_TIPO_CODBAR")->Value();
    std::string why;
    if (type.IsNullOrEmpty()) {
        why = ": o pagamento não tem tipo de código de barras.\r\nInforme o tipo de código de barras do banco do "
              "fornecedor e digite o código novamente.";
    } else {
        const std::string name = type_name(type);
        why = ": o tipo de código de barras " + type.AsString() + (name.empty() ? "" : " (" + name + ")") +
              " não tem campos parametrizados para " + kind +
              ".\r\nCadastre os campos desse tipo no cadastro de bancos ou escolha outro tipo.";
    }
    MessageDlg("Atenção! " + entered + why, mtWarning, {mbOK});
}

// A slip's bar code and its typeable line both begin with the code of the bank that issued
// it, which is the payee's bank of a slip payment. A row without a bar-code type whose payee
// bank is not given (or is that bank) takes that bank, as if it had been typed in the page's
// supplier-bank edit, whose exit proposes the bank's default type and shows the bank and the
// type. A bank without a default type, or another payee bank given, is left to the person.
void take_bank_of_code(TF_Titulo_Pagar_Detalhe_Modalidade& editor, const std::string& text) {
    TDataSet& row = *editor.MainTable;
    TField* bank = row.FieldByName("CODIGO_BANCO_FORNECEDOR");
    if (!row.FieldByName("ID_TIPO_CODBAR")->IsNull()) return;
    const std::string digits = Copy(text, 1, 3);
    if (digits.size() != 3 || digits.find_first_not_of("0123456789") != std::string::npos) return;
    const int code_bank = StrToInt(digits);
    // The paying bank's exit writes 0 for a payee bank it did not find.
    const bool no_bank = bank->IsNull() || Trim(bank->AsString()).empty() || bank->AsFloat() == 0;
    if (!no_bank && bank->AsFloat() != code_bank) return;
    if (code_bank == 0 || TipoCodBarPadrao(code_bank) <= 0) return;
    const modality::SlipPage* page = modality::slip_page_of_row(editor);
    if (row.State() != dsEdit && row.State() != dsInsert) row.Edit();
    bank->SetAsInteger(code_bank);
    auto* edit = page ? editor.Control<TWinControl>(page->supplier_edit) : nullptr;
    if (edit && edit->OnExit) {
        modality::run_exit(edit);
    } else {
        row.FieldByName("ID_TIPO_CODBAR")->SetAsFloat(TipoCodBarPadrao(code_bank));
        editor.NovoCodBanco = code_bank;
    }
}

}  // namespace

void SetarCodBarraBoleto(TF_Titulo_Pagar_Detalhe_Modalidade& Editor) {
    const modality::SlipEntryControls c = modality::slip_entry_controls(Editor);
    if (!c.entry) return;
    if (c.entry->Text().empty() || c.entry->Text() == "!") return;
    // A code pasted as a printed slip shows it: its dots and blanks hold no position of the code.
    const std::string text = modality::without_print_separators(c.entry->Text());
    struct RebuildGrid {
        TF_Titulo_Pagar_Detalhe_Modalidade& editor;
        ~RebuildGrid() noexcept(false) {
            // An error of the rebuild must not replace the one already on its way.
            if (std::uncaught_exceptions() > 0) {
                try {
                    MontaGridCamposBoleto(editor);
                } catch (...) {
                }
            } else {
                MontaGridCamposBoleto(editor);
            }
        }
    } rebuild{Editor};

    TDataSet& row = *Editor.MainTable;
    take_bank_of_code(Editor, text);
    const std::vector<MapRow> map = read_map(row_type(row), c.layout->ItemIndex());
    if (map.empty()) {
        nothing_cut_warning(Editor, *c.layout);
        return;
    }
    int furthest = 0;
    for (const MapRow& m : map) furthest = std::max(furthest, m.position + m.length - 1);
    const int length = Length(text);
    if (length < furthest) {
        MessageDlg("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse "
                   "banco!\r\nExistem campos parametrizados que vão até a posição " +
                       std::to_string(furthest) + " e o código de barras informado possui apenas " +
                       std::to_string(length) + " posições.",
                   mtError, {mbOK});
        Abort();
    }

    // The columns as they were, so that a map failing part-way changes none of them.
    std::vector<std::pair<TField*, Variant>> before;
    for (const MapRow& m : map) {
        TField* f = row.FindField(m.column);
        if (f && std::none_of(before.begin(), before.end(), [f](const auto& b) { return b.first == f; }))
            before.emplace_back(f, f->Value());
    }
    try {
        cut(row, text, map);
    } catch (...) {
        for (auto& [f, v] : before) f->SetValue(v);
        throw;
    }
}

void MontaGridCamposBoleto(TF_Titulo_Pagar_Detalhe_Modalidade& Editor) {
    const modality::SlipEntryControls c = modality::slip_entry_controls(Editor);
    if (!c.layout) return;
    TDataSet& row = *Editor.MainTable;
    if (row.FieldByName("ID_TIPO_CODBAR")->IsNull()) return;
    auto map = map_query("SELECT DISTINCT DESCRICAO, NOME_CAMPO FROM VESKA_FIN.V_CONFIG_BOLETO"
                         " WHERE NVL(ID_TIPO_CODBAR, 0) = :id_tipo_codbar AND TIPO = :tipo",
                         row_type(row), c.layout->ItemIndex());
    TQuery* grid = Editor.Q_Grid;
    grid->Close();
    if (map->IsEmpty()) return;

    // One selected row per mapped column, every value bound.
    std::string sql;
    std::vector<std::pair<std::string, std::string>> values;  // (parameter, value)
    int n = 0;
    for (map->First(); !map->Eof(); map->Next(), ++n) {
        const std::string column = map->FieldByName("NOME_CAMPO")->AsString();
        TField* f = row.FieldByName(column);
        std::string value = numeric(f) ? FormatFloat("0.##", f->IsNull() ? 0.0 : f->AsFloat()) : f->AsString();
        if (value.empty()) value = " ";
        const std::string k = std::to_string(n);
        if (n) sql += " UNION ALL ";
        sql += "SELECT :D" + k + " AS DESCRICAO_CAMPO, :V" + k + " AS VALOR_CAMPO, :N" + k + " AS NOME_CAMPO FROM DUAL";
        values.emplace_back("D" + k, map->FieldByName("DESCRICAO")->AsString());
        values.emplace_back("V" + k, value);
        values.emplace_back("N" + k, column);
    }
    grid->SQL.SetText(sql);
    for (const auto& [param, value] : values) grid->ParamByName(param)->SetValue(Variant(value));
    grid->CachedUpdates = true;
    grid->UpdateObject = Editor.Upd_Grid;
    grid->Open();
}

void SetaValorCampoBoleto(TF_Titulo_Pagar_Detalhe_Modalidade& Editor, bool todosCampos) {
    TDataSet* row = Editor.MainTable;
    TQuery* grid = Editor.Q_Grid;
    if (!row || (row->State() != dsEdit && row->State() != dsInsert)) return;
    if (!grid->Active() || grid->IsEmpty()) return;
    auto write_back = [&] {
        const std::string column = grid->FieldByName("NOME_CAMPO")->AsString();
        if (!column.empty()) row->FieldByName(column)->SetAsString(grid->FieldByName("VALOR_CAMPO")->AsString());
    };
    if (!todosCampos) {
        write_back();
        return;
    }
    // The scroll events write back too: visiting the rows must not run them once more.
    const TDataSetNotifyEvent before = grid->BeforeScroll, after = grid->AfterScroll;
    grid->BeforeScroll = nullptr;
    grid->AfterScroll = nullptr;
    try {
        for (grid->First(); !grid->Eof(); grid->Next()) write_back();
        grid->Last();
    } catch (...) {
        grid->BeforeScroll = before;
        grid->AfterScroll = after;
        throw;
    }
    grid->BeforeScroll = before;
    grid->AfterScroll = after;
    // The row reached is shown (and written back, unchanged) as any scroll does.
    if (after) after(grid);
}

namespace modality {

void bind_bar_code_events(TF_Titulo_Pagar_Detalhe_Modalidade& editor) {
    build_bar_code_controls(editor);
    bind_slip_entry_events(editor);
    bind_collection_entry_events(editor);
    bind_bar_code_reader(editor);
    TQuery* grid = editor.Q_Grid;
    auto write_current = [&editor](TDataSet*) { SetaValorCampoBoleto(editor, false); };
    grid->BeforeScroll = write_current;
    grid->AfterScroll = write_current;
    // The grid value edit of every slip tab; Up and Down move to the grid's row before or after,
    // handing what was typed to the row left first.
    for (const SlipPage* p = slip_pages_begin(); p != slip_pages_end(); ++p) {
        auto* value = editor.Control<TDBEdit>(p->grid_edit);
        value->OnExit = [&editor](TObject*) { SetaValorCampoBoleto(editor, false); };
        value->OnKeyDown = [&editor, value](TObject*, Word& key, TShiftState) {
            TQuery* rows = editor.Q_Grid;
            if ((key != VK_DOWN && key != VK_UP) || !rows->Active()) return;
            value->UpdateRecord();
            if (key == VK_DOWN) rows->Next();
            else rows->Prior();
        };
    }
    bind_bar_code_grids(editor);
}

}  // namespace modality
