/*
 * Keeps receivable titles as rows of Variants whose positions follow the declared fields. The
 * constructor declares those fields from the one column list, AddTitle turns named values into
 * positions and stores the row in titles_, and OpenCursor packs the stored rows at each opening. A
 * stored row carries no names, so the field order must not change once titles are added.
 */
#include "host/api/ReceivableTitles.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace host {

const std::vector<TFieldDef>& receivable_title_columns() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<TFieldDef> columns = {
        {"NUMERO_PRIMEIRO_BOLETO", ftFloat, 0},
        {"SEQUENCIAL_TITULO_RECEBER", ftFloat, 0},
        {"DATA_VENCIMENTO", ftDateTime, 0},
        {"DATA_EMISSAO", ftDateTime, 0},
        {"NUMERO_TITULO", ftString, 20},
        {"VALOR", ftFloat, 0},
        {"MORA_DIARIA", ftFloat, 0},
        {"MORA", ftFloat, 0},
        {"VALOR_DESCONTO", ftFloat, 0},
        {"DATA_DESCONTO", ftDateTime, 0},
        {"VALOR_MINIMO_BOLETO", ftFloat, 0},
        {"TAXA_ADICIONAL", ftFloat, 0},
        {"OBSERVACAO_ESPECIE", ftString, 100},
        {"CNPJ", ftString, 20},
        {"NOME_CGC_CLIENTE", ftString, 90},
        {"RAZAO_SOCIAL", ftString, 60},
        {"CNPJ_CLIENTE", ftString, 20},
        {"ENDERECO", ftString, 60},
        {"BAIRRO", ftString, 40},
        {"CEP", ftString, 9},
        {"CIDADE", ftString, 40},
        {"UF", ftString, 2},
        {"CODIGO_CLIENTE_REPRESENTANTE", ftString, 30},
        {"CODIGO_CLIENTE", ftString, 10},
        {"CODIGO_REPRESENTANTE", ftString, 10},
    };
    return columns;
}

ReceivableTitles::ReceivableTitles(TComponent* AOwner) : TMemTable(AOwner) {
    Name = "Q_Titulos_Boleto";
    for (const TFieldDef& c : receivable_title_columns()) AddFieldDef(c.Name, c.DataType, c.Size);
}

void ReceivableTitles::AddTitle(const std::map<std::string, Variant>& values) {
    std::vector<Variant> row(FieldDefs().size(), Variant::Null());
    for (const auto& [name, value] : values) {
        // Names match without regard to case: "valor" fills VALOR.
        size_t i = 0;
        while (i < FieldDefs().size() && !SameText(FieldDefs()[i].Name, name)) ++i;
        // Thrown before the row is stored, so an unknown name adds no partial title.
        if (i == FieldDefs().size()) throw EDatabaseError(Name + ": no column " + name + " for a title");
        row[i] = value;
    }
    titles_.push_back(std::move(row));
}

void ReceivableTitles::OpenCursor(std::vector<db::PackedRow>& rows) {
    // The base class runs first; the titles are appended to rows after it.
    TMemTable::OpenCursor(rows);
    for (const auto& title : titles_) rows.push_back(db::PackedRow::pack(title));
}

}  // namespace host
