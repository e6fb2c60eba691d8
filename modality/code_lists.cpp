// The built-in lists of the modality editor, given to the search dialog as statements over
// literal rows: the GPS payment codes of the social-security form and Citibank's branches.
#include "modality/code_lists.h"

#include <array>
#include <string_view>

namespace {

// One row of the GPS list. The views point into string literals, which last as long as the
// program, so the table can be constexpr and nothing is copied until a statement is built.
struct GpsCode {
    // Text, not a number: it goes into the statement between quotes, so the search dialog gets a
    // character column.
    std::string_view code;
    std::string_view description;
    // Agrees with the identification named in the description: "3" on the CNPJ rows, "6" CEI, "7"
    // NIT/PIS/PASEP, "1" DEBCAD, "8" NB, "2" Referência, "9" Número do Título de Cobrança. A new
    // row has to keep this pairing, since nothing checks it.
    std::string_view document;  // the kind of identification the code uses
};

// In ascending code order.
constexpr std::array<GpsCode, 76> kGpsCodes{{
    {"1007", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1104", "Contribuinte Individual - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1120", "Contribuinte Individual - Recolhimento Mensal com Dedução - NIT/PIS/PASEP", "7"},
    {"1147", "Contribuinte Individual - Recolhimento Trimestral com Dedução - NIT/PIS/PASEP", "7"},
    {"1201", "GRC Contribuinte Individual - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"1406", "Segurado Facultativo - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1457", "Segurado Facultativo - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1503", "Segurado Especial - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1554", "Segurado Especial - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1600", "Empregado Doméstico - Recolhimento Mensal - NIT/PIS/PASEP", "7"},
    {"1651", "Empregado Doméstico - Recolhimento Trimestral - NIT/PIS/PASEP", "7"},
    {"1708", "Reclamatória Trabalhista - NIT/PIS/PASEP", "7"},
    {"2003", "Simples - CNPJ", "3"},
    {"2011", "Simples - Reclamatória Trabalhista - CNPJ", "3"},
    {"2020", "Simples - Recolhimento exclusivo para Outras Entidades - CNPJ", "3"},
    {"2100", "Empresas em Geral CNPJ", "3"},
    {"2119", "Empresas em Geral - Recolhimento exclusivo para Outras Entidades - CNPJ", "3"},
    {"2208", "Empresas em Geral CEI", "6"},
    {"2216", "Empresas em Geral - Recolhimento exclusivo para Outras Entidades - CEI", "6"},
    {"2305", "Entidades Filantrópicas com Isenção Total ou Parcial - CNPJ", "3"},
    {"2321", "Entidades Filantrópicas com Isenção Total ou Parcial - CEI", "6"},
    {"2402", "Órgãos do Poder Público - CNPJ", "3"},
    {"2429", "Órgãos do Poder Público - CEI", "6"},
    {"2437", "Órgãos do Poder Público - Contratação de Transportador Autônomo - CNPJ", "3"},
    {"2445", "Órgãos do Poder Público - Recolhimento exclusivo para Outras Entidades - CNPJ", "3"},
    {"2500", "Receita Bruta de Espetáculo Desportivo - CNPJ", "3"},
    {"2607", "Comercialização da Produção Rural - CNPJ", "3"},
    {"2615", "Comercialização da Produção Rural - Recolhimento exclusivo para o SENAR - CNPJ", "3"},
    {"2631", "Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - CNPJ", "3"},
    {"2640", "Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - Órgão Público - CNPJ", "3"},
    {"2658", "Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - CEI", "6"},
    {"2682", "Contribuição Retida sobre NF/Fatura da Prestadora de Serviço - Órgão Público - CEI", "6"},
    {"2704", "Comercialização da Produção Rural - Pessoa Física - CEI", "6"},
    {"2712", "Comercialização da Produção Rural - Recolhimento exclusivo para o SENAR - CEI", "6"},
    {"2801", "Reclamatória Trabalhista - CEI", "6"},
    {"2810", "Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades - CEI", "6"},
    {"2909", "Reclamatória Trabalhista - CNPJ", "3"},
    {"2917", "Reclamatória Trabalhista - Recolhimento exclusivo para Outras Entidades - CNPJ", "3"},
    {"3000", "Arrecadação de Contribuições em Atraso - CNPJ", "3"},
    {"3107", "Arrecadação de Contribuições em Atraso - CEI", "6"},
    {"3204", "GRC Segurado Especial - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"4006", "Pagamento de Débito - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"4103", "Pagamento de Débito - CNPJ (Preenchimento exclusivo pelo INSS)", "3"},
    {"4200", "Pagamento de Débito Administrativo Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)", "9"},
    {"4308", "Pagamento de Parcelamento Número do Título de Cobrança (Preenchimento exclusivo pelo INSS)", "9"},
    {"4316", "Parcelamento de Débito - CNPJ (Preenchimento exclusivo pelo INSS)", "3"},
    {"5037", "Conversão de Depósito Judicial - CNPJ", "3"},
    {"5045", "Conversão de Depósito Judicial - Outras Entidades - CNPJ", "3"},
    {"5053", "Acordo Judicial - CNPJ", "3"},
    {"5061", "Acordo Judicial - Outras Entidades - CNPJ", "3"},
    {"5088", "Execução Judicial - CNPJ", "3"},
    {"5096", "Execução Judicial - Outras Entidades - CNPJ", "3"},
    {"5100", "Recolhimento de Sentença Judicial - CNPJ", "3"},
    {"5118", "Recolhimento de Sentença Judicial - Outras Entidades - CNPJ", "3"},
    {"5126", "Parcelamento Judicial - CNPJ", "3"},
    {"5134", "Parcelamento Judicial - Outras Entidades - CNPJ", "3"},
    {"6009", "Pagamento de Dívida Ativa Débito - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6106", "Pagamento de Dívida Ativa Parcelamento - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6203", "Pagamento de Dívida Ativa Acordo Judicial - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6300", "Pagamento de Dívida Ativa Execução Judicial - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"6408", "Pagamento de Dívida Ativa - CNPJ (Preenchimento exclusivo pelo INSS)", "3"},
    {"6432", "Pagamento de Dívida Ativa - CEI (Preenchimento exclusivo pelo INSS)", "6"},
    {"6440", "Pagamento de Dívida Ativa - DEBCAD (Preenchimento exclusivo pelo INSS)", "1"},
    {"6459", "Pagamento de Dívida Ativa - NB (Preenchimento exclusivo pelo INSS)", "8"},
    {"6467", "Pagamento de Dívida Ativa - NIT/PIS/PASEP (Preenchimento exclusivo pelo INSS)", "7"},
    {"8001", "Pagamento de Parcelamento Administrativo - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8109", "Pagamento de Parcelamento Especial - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8133", "Parcelamento de Órgão do Poder Público - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8141", "Parcelamento de Órgão do Poder Público - Fundo de Participação - Referência", "2"},
    {"8150", "Parcelamento de Clube de Futebol - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8168", "Parcelamento de Entidade Filantrópica - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8176", "Parcelamento de Débito Previdenciário - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8206", "Parcelamento Simplificado - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"8257", "Parcelamento Excepcional - Referência (Preenchimento exclusivo pelo INSS)", "2"},
    {"9008", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)", "8"},
    {"9016", "Devolução de Benefício Parcelado NB (Preenchimento exclusivo pelo INSS)", "8"},
}};

// A branch has no document kind, so its statement has two columns where the GPS one has three;
// literal_rows serves both because the columns come from the caller's function.
struct Branch {
    // The leading zeros count: as a number, "001" would come back as 1.
    std::string_view code;
    std::string_view name;
};

// The size must follow the rows. One row too many does not compile; a row removed with the size
// left at 11 leaves an empty entry, which would become a line of empty literals in the list. The
// statement has no ORDER BY, so the order written here is the one the rows are given in.
constexpr std::array<Branch, 11> kCitibankBranches{{
    {"001", "SÃO PAULO"},      {"003", "RIO DE JANEIRO"}, {"004", "CAMPINAS"},     {"006", "RECIFE"},
    {"007", "SALVADOR"},       {"008", "BRASILIA"},       {"009", "BELO HORIZONTE"}, {"010", "CURITUBA"},
    {"011", "PORTO ALEGRE"},   {"016", "RIBEIRÃO PRETO"}, {"021", "CAMPO GRANDE"},
}};

// Quotes inside the text are not doubled, so it fits only texts without an apostrophe, as both
// tables hold; one in a new description would end the SQL literal early. The view becomes a
// std::string first because a character pointer and a view cannot be joined with +.
std::string literal(std::string_view text) { return "'" + std::string(text) + "'"; }

// One SELECT of literals from DUAL per row, joined by UNION ALL; the first carries the tag.
template <class Rows, class Columns>
std::string literal_rows(const Rows& rows, Columns columns) {
    // Doubles as the first-row mark: it is empty only until the first row has been added.
    std::string sql;
    for (const auto& row : rows) {
        // The tag is an SQL comment and does not change the result. UNION ALL keeps each row as
        // given, where UNION would drop equal rows. The line break only separates the SELECTs for
        // a reader.
        sql += sql.empty() ? "SELECT /*PRG #6018 */ " : " UNION ALL\r\nSELECT ";
        sql += columns(row) + " FROM DUAL";
    }
    // A table without rows would give an empty string, which is not a statement; both tables have
    // rows.
    return sql;
}

}  // namespace

// Builds the whole text anew on each call, 76 SELECTs joined by 75 UNION ALLs. The editor calls it
// in FormCreate and keeps the result in SQL_TipoDocUnb.
std::string modality::sql_tipo_doc_unb() {
    return literal_rows(kGpsCodes, [](const GpsCode& g) {
        // The double quotes keep the column titles as written, with lower case, accents and the
        // blank in "Tipo documento". The SELECTs of a union must agree in number and type of
        // columns, so a column added here has to be given for each row.
        return literal(g.code) + " \"Código\", " + literal(g.description) + " \"Descrição\", " + literal(g.document) +
               " \"Tipo documento\"";
    });
}

// Works like sql_tipo_doc_unb on the branch table; FormCreate keeps the result in
// SQL_FilialCitiBank.
std::string modality::sql_filial_citibank() {
    return literal_rows(kCitibankBranches, [](const Branch& b) {
        return literal(b.code) + " \"Código\", " + literal(b.name) + " \"Filial\"";
    });
}
