/*
 * Walks a fixed table of banks and, for each one, looks up its code in BANCO and in TIPO_CODBAR
 * and inserts only what is missing, counting both kinds of insert. A new bar-code type brings one
 * CONFIG_BOLETO row per slice of the bar code and of the typeable line. All the inserts belong to
 * one transaction, opened here or already open in the caller. The tables and both sequences must
 * exist beforehand.
 */
#include "host/BankRegistrySeed.h"

#include <iterator>

#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host {

namespace {

// The code is the key of both lookups; the name and ISPB are written only when the bank row is
// inserted. An empty ispb is stored as NULL, not as text.
struct SeedBank {
    int codigo;
    const char* nome;
    const char* ispb;  // "" where not known
};

// clang-format off
const SeedBank kBanks[] = {
    {1, "Banco do Brasil S.A.", "00000000"},
    {4, "Banco do Nordeste do Brasil S.A.", "07237373"},
    {21, "Banestes S.A. Banco do Estado do Espírito Santo", "28127603"},
    {33, "Banco Santander (Brasil) S.A.", "90400888"},
    {41, "Banco do Estado do Rio Grande do Sul S.A.", "92702067"},
    {70, "BRB - Banco de Brasília S.A.", "00000208"},
    {77, "Banco Inter S.A.", "00416968"},
    {104, "Caixa Econômica Federal", "00360305"},
    {208, "Banco BTG Pactual S.A.", "30306294"},
    {212, "Banco Original S.A.", "92894922"},
    {237, "Banco Bradesco S.A.", "60746948"},
    {260, "Nu Pagamentos S.A.", "18236120"},
    {275, "Banco ABN Amro Real S.A.", ""},
    {318, "Banco BMG S.A.", "61186680"},
    {336, "Banco C6 S.A.", "31872495"},
    {341, "Itaú Unibanco S.A.", "60701190"},
    {356, "Banco Real S.A.", ""},
    {389, "Banco Mercantil do Brasil S.A.", "17184037"},
    {399, "HSBC Bank Brasil S.A.", "01701201"},
    {409, "Unibanco - União de Bancos Brasileiros S.A.", ""},
    {422, "Banco Safra S.A.", "58160789"},
    {633, "Banco Rendimento S.A.", "68900810"},
    {637, "Banco Sofisa S.A.", "60889128"},
    {655, "Banco Votorantim S.A.", "59588111"},
    {745, "Banco Citibank S.A.", "33479023"},
    {748, "Banco Cooperativo Sicredi S.A.", "01181521"},
    {756, "Banco Cooperativo Sicoob S.A.", "02038232"},
};

// The common slip: which column of the payment modality takes which digits of the bar code
// (44 digits) and of the typeable line (47, the free field in three blocks each with its digit).
struct Slice {
    const char* coluna;
    // Counted from 1, so a slice covers posicao to posicao + tamanho - 1: the bar code's free
    // field starts at 20, takes 25 digits and ends at 44.
    int posicao;
    int tamanho;
};
// These slices must cover the 44 digits with no gap or overlap: 1-3, 4, 5, 6-9, 10-19 and 20-44.
const Slice kBarCode[] = {{"CODIGO_BANCO", 1, 3}, {"MOEDA", 4, 1}, {"DIGITO_CODIGO_BARRA", 5, 1},
                          {"FATOR_VENCIMENTO", 6, 4}, {"VALOR_DOCUMENTO", 10, 10}, {"CAMPO_LIVRE", 20, 25}};
// Positions 10, 21 and 32 are left out because they hold the blocks' own check digits. The three
// CAMPO_LIVRE pieces, 5 + 10 + 10 digits, make up the same 25 as in the bar code, so their order
// here matters.
const Slice kTypeableLine[] = {{"CODIGO_BANCO", 1, 3}, {"MOEDA", 4, 1}, {"CAMPO_LIVRE", 5, 5},
                               {"CAMPO_LIVRE", 11, 10}, {"CAMPO_LIVRE", 22, 10}, {"DIGITO_CODIGO_BARRA", 33, 1},
                               {"FATOR_VENCIMENTO", 34, 4}, {"VALOR_DOCUMENTO", 38, 10}};
// clang-format on

constexpr const char* kTypeName = "Boleto bancário (padrão FEBRABAN)";

// A sequence name cannot be a bound parameter, so it is joined into the SQL text; pass only fixed
// names. Each call uses up a value.
int64_t next_value(db::Connection& c, const char* sequence) {
    return c.query(std::string("SELECT ") + sequence + ".NEXTVAL FROM DUAL").at(0).at(0).AsInt64();
}

// Does not look for an existing type: calling it twice for a bank would give that bank two types
// marked as default. The id is drawn first because the slice rows refer to it.
void add_common_type(db::Connection& c, int banco) {
    const int64_t tipo = next_value(c, "VESKA_FIN.SQ_TIPO_CODBAR");
    c.execute("INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
              " VALUES (:1, :2, :3, 1)",
              {Variant::FromInt64(tipo), Variant(banco), Variant(kTypeName)});
    // Stores one table of slices under the given TIPO, numbering ORDEM from 1 again on each call.
    // Parameter :6 is used twice, so eight values fill nine columns. The third free-field piece of
    // the typeable line, for example, gets ORDEM 5, POSICAO 22 and TAMANHO 10.
    auto map = [&](const Slice* first, const Slice* last, int kind) {
        int ordem = 0;
        for (const Slice* s = first; s != last; ++s)
            c.execute("INSERT INTO VESKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, TIPO,"
                      " ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (:1, :2, :3, :4, :5, :6, :6, :7, :8)",
                      {Variant::FromInt64(next_value(c, "VESKA_FIN.SQ_CONFIG_BOLETO")), Variant::FromInt64(tipo),
                       Variant(banco), Variant(kind), Variant(++ordem), Variant(s->coluna), Variant(s->posicao),
                       Variant(s->tamanho)});
    };
    map(std::begin(kBarCode), std::end(kBarCode), 0);
    map(std::begin(kTypeableLine), std::end(kTypeableLine), 1);
}

}  // namespace

SeedReport seed_bank_registry(db::Connection& c) {
    SeedReport report;
    // With a transaction already open, the commit or rollback is left to whoever opened it.
    const bool own = !c.in_transaction();
    if (own) c.start_transaction();
    try {
        for (const SeedBank& b : kBanks) {
            if (c.query("SELECT 1 FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = :1", {Variant(b.codigo)}).empty()) {
                c.execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, CODIGO_ISPB, LEIAUTE_PAGFOR)"
                          " VALUES (:1, :2, :3, 'CNAB 240')",
                          {Variant(b.codigo), Variant(b.nome), *b.ispb ? Variant(b.ispb) : Variant::Null()});
                ++report.banks;
            }
            // Asked separately from the bank, so a bank registered earlier without a type still
            // gets one. Any type the bank has, default or not, prevents the insert.
            if (c.query("SELECT 1 FROM VESKA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = :1", {Variant(b.codigo)}).empty()) {
                add_common_type(c, b.codigo);
                ++report.types;
            }
        }
        if (own) c.commit();
    } catch (...) {
        // The transaction may already have ended when the error arrives, hence the second test
        // before rolling back.
        if (own && c.in_transaction()) c.rollback();
        throw;
    }
    return report;
}

}  // namespace host
