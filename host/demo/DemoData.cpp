/*
 * Fills a database with a connected set of demo records in one transaction. install_demo_data runs
 * the steps in dependency order: banks, the paying company and its account, the payables setup,
 * then the payment batch with one item for each entry of kTitles, and after these the paid titles,
 * invoices, receivables, costs and second company. Later steps rely on rows and keys of earlier
 * ones, so the order matters. Dates are counted from the caller's today, and amounts start as
 * whole cents. Slip titles also get a computed bar code, from which their separate fields are cut.
 */
#include "host/demo/DemoData.h"
#include "host/demo/demo_rows.h"

#include <iterator>
#include <utility>
#include <vector>

#include "host/BankRegistrySeed.h"
#include "host/demo/DemoCosts.h"
#include "host/demo/DemoInvoices.h"
#include "host/demo/DemoSecondCompany.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host::demo {

namespace {

// The paying company and its account at bank 341.
constexpr int kEmpresa = 1;
// Written both in the company row and as the payer of a slip, so the two agree.
constexpr const char* kRazaoSocialEmpresa = "Comercial Aurora Ltda";
constexpr const char* kCnpjEmpresa = "11222333000181";

// Holds bare pointers and owns nothing; the instances here are filled from string literals, which
// live as long as the program.
struct Supplier {
    const char* razao_social;
    const char* tipo_pessoa;  // "J" company (CNPJ), "F" person (CPF)
    const char* cgc;
    const char* endereco;
    const char* bairro;
    const char* cidade;
    const char* cep;
    const char* uf;
    const char* email;
};

// How a title is paid: the bank's payment kind and the payee's account, or a slip.
enum class Pays { Credit, Slip };

struct Title {
    Supplier supplier;
    const char* numero_titulo;
    // Whole cents, because the same number feeds both the VALOR columns and the ten amount digits
    // of the bar code, without rounding between them.
    int64_t cents;
    const char* modalidade;  // bank 341's payment kind
    const char* descricao;   // as the modality editor names the kind
    Pays pays;
    int banco;               // the payee's bank (for a slip: the bank that issued it)
    const char* agencia;
    // May be empty; add_title then leaves the agency digit's column out of the row.
    const char* digito_agencia;
    const char* conta;
    const char* digito_conta;
    // Makes install_demo_data report this title's item as refused_item. The batch has room for one
    // such item, so with several marked titles the last would win.
    bool refused_by_bank;
};

// clang-format off
const Title kTitles[] = {
    {{"Papelaria Horizonte Ltda", "J", "47.381.265/0001-40", "Rua Marechal Deodoro 450", "Centro",
      "Curitiba", "80010-010", "PR", "financeiro@papelariahorizonte.com.br"},
     "NF 1041", 125000, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ", Pays::Credit, 341, "0912", "", "54321", "7",
     false},
    {{"Transportes Serra Azul Ltda", "J", "28.194.603/0001-90", "Avenida São João 1200", "Centro",
      "São Paulo", "01035-000", "SP", "cobranca@serraazul.com.br"},
     "CTE 8812", 348090, "41", "TED - OUTRO TITULAR", Pays::Credit, 237, "03210", "4", "1234567", "8", false},
    {{"Marcos Antônio Ribeiro", "F", "529.982.247-25", "Rua das Palmeiras 77", "Jardim Botânico",
      "Curitiba", "80210-000", "PR", "marcos.ribeiro@email.com.br"},
     "RPA 0315", 85000, "41", "TED - OUTRO TITULAR", Pays::Credit, 1, "3344", "X", "98765", "1", true},
    {{"Gráfica Estrela do Sul Ltda", "J", "60.521.987/0001-11", "Rua Voluntários da Pátria 89", "Centro",
      "Porto Alegre", "90030-000", "RS", "contas@graficaestrela.com.br"},
     "DUP 2207-1", 219999, "31", "PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", Pays::Slip, 237, "", "",
     "", "", false},
};
// clang-format on

// The slip's free field of its issuing bank: agency, portfolio, the bank's number of the
// slip, account and a zero.
constexpr const char* kSlipFreeField = "1234" "09" "00000412207" "0076543" "0";

// The registry a new database has (every bank with the common slip's bar-code type), the demo's
// own rows over it: the paying bank 341 and the payees' banks as the demo names them.
void add_banks(db::Connection& c) {
    // Has to come first: the statements below are updates and would change nothing for a bank that
    // has no row yet.
    seed_bank_registry(c);
    const auto bank = [&c](int codigo, const char* nome, const char* ispb) {
        c.execute("UPDATE VESKA_FIN.BANCO SET NOME = :1, CODIGO_ISPB = :2 WHERE CODIGO_BANCO = :3",
                  {Variant(nome), Variant(ispb), Variant(codigo)});
    };
    bank(341, "Banco Itaú SA", "60701190");
    bank(237, "Banco Bradesco SA", "60746948");
    bank(1, "Banco do Brasil SA", "00000000");
    // Only the paying bank gets its layout and operation names here; banks 237 and 1 get theirs in
    // add_clerk_road.
    c.execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240', REMESSA_PAGAMENTO_ELETRONICO = :1,"
              " RETORNO_PAGAMENTO_ELETRONICO = :2 WHERE CODIGO_BANCO = 341",
              {Variant("ex_gera_pagamento_eletronico_itau"), Variant("ex_processar_retorno_itau")});
}

// Returns SEQUENCIAL_CONTA_CORRENTE of the paying account.
int64_t add_company_and_account(db::Connection& c, const std::string& folder) {
    // The company is written without its currency, since the INDICE row does not exist yet;
    // add_payables_setup fills CODIGO_INDICE in afterwards.
    insert(c, "VESKA_FIS.EMPRESA",
           {{"CODIGO_EMPRESA", Variant(kEmpresa)}, {"RAZAO_SOCIAL", Variant(kRazaoSocialEmpresa)},
            {"TIPO_PESSOA", Variant("J")}, {"CGC", Variant(kCnpjEmpresa)},
            {"INSCRICAO_ESTADUAL", Variant("9012345678")}, {"ENDERECO", Variant("Rua XV de Novembro")},
            {"NUMERO", Variant("1200")}, {"BAIRRO", Variant("Centro")}, {"CIDADE", Variant("Curitiba")},
            {"CEP", Variant("80020-310")}, {"UF", Variant("PR")}});
    // The key is drawn before the insert because the account row below must carry it too.
    const int64_t agencia = next_value(c, "VESKA_FIN.SQ_AGENCIA");
    insert(c, "VESKA_FIN.AGENCIA",
           {{"SEQUENCIAL_AGENCIA", Variant::FromInt64(agencia)}, {"CODIGO_BANCO", Variant(341)},
            {"CODIGO_AGENCIA", Variant("1500")}, {"NOME", Variant("Curitiba Centro")},
            {"ENDERECO", Variant("Rua XV de Novembro 700")}, {"CIDADE", Variant("Curitiba")},
            {"UF", Variant("PR")}});
    const int64_t conta = next_value(c, "VESKA_FIN.SQ_CONTA_CORRENTE");
    insert(c, "VESKA_FIN.CONTA_CORRENTE",
           {{"SEQUENCIAL_CONTA_CORRENTE", Variant::FromInt64(conta)},
            {"SEQUENCIAL_AGENCIA", Variant::FromInt64(agencia)}, {"CODIGO_EMPRESA", Variant(kEmpresa)},
            {"NUMERO_CONTA", Variant("12345")}, {"DIGITO_CONTA", Variant("6")},
            {"NOME", Variant("Conta Movimento Itaú")}, {"CNPJ", Variant(kCnpjEmpresa)}});
    // Sent and returned files share the one folder given by the caller.
    insert(c, "VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO",
           {{"SEQUENCIAL_CONTA_CORRENTE", Variant::FromInt64(conta)}, {"CODIGO_BANCO", Variant(341)},
            {"DIRETORIO_ARQUIVO_REMESSA", Variant(folder)}, {"DIRETORIO_ARQUIVO_RETORNO", Variant(folder)},
            {"NUMERO_PAGAMENTO", Variant("1")}, {"SEQUENCIAL_PAGA_ELETRONICO", Variant(0)}});
    return conta;
}

// Adds a row at each call without looking for an existing one, so a supplier named by two entries
// of kTitles would get two codes. The returned code is what a title stores as CODIGO_FORNECEDOR.
int64_t add_supplier(db::Connection& c, const Supplier& s) {
    const int64_t codigo = next_value(c, "VESKA_MAT.SQ_FORNECEDOR");
    insert(c, "VESKA_MAT.FORNECEDOR",
           {{"CODIGO_FORNECEDOR", Variant::FromInt64(codigo)}, {"RAZAO_SOCIAL", Variant(s.razao_social)},
            {"TIPO_PESSOA", Variant(s.tipo_pessoa)}, {"CGC", Variant(s.cgc)},
            {"ENDERECO", Variant(s.endereco)}, {"BAIRRO", Variant(s.bairro)}, {"CIDADE", Variant(s.cidade)},
            {"CEP", Variant(s.cep)}, {"UF", Variant(s.uf)}, {"EMAIL", Variant(s.email)}});
    return codigo;
}

// What the payable-title screens need to show and save the demo's titles to the database's
// user: the company permitted, its financial parameters, the titles' currency, their species
// granted to the user, and the user's employee row seeing every title (not only its own).
constexpr const char* kUsuario = "VESKA";  // the user of a database opened by veska

// Needs the company row from add_company_and_account, which it updates. Inside, a row is written
// before the one that refers to it: the currency before the company points at it, the species
// before its grant to the user.
void add_payables_setup(db::Connection& c) {
    insert(c, "VESKA.EMPRESAS_PERMITIDAS", {{"CODIGO_EMPRESA", Variant(kEmpresa)}});
    insert(c, "VESKA_FIN.INDICE",
           {{"CODIGO_INDICE", Variant(kIndice)}, {"DESCRICAO", Variant("Real")}, {"CIFRA", Variant("R$")},
            {"MASCARA", Variant(",0.00")}});
    c.execute("UPDATE VESKA_FIS.EMPRESA SET CODIGO_INDICE = :1 WHERE CODIGO_EMPRESA = :2",
              {Variant(kIndice), Variant(kEmpresa)});
    insert(c, "VESKA_FIN.PARAMETROS",
           {{"CODIGO_EMPRESA", Variant(kEmpresa)}, {"ID_PARAMETRO", Variant(kEmpresa)},
            {"DIAS_VENCIMENTO_FUTURO_PAGAR", Variant(0)}, {"DIAS_MINIMO_VENCIMENTO", Variant(0)},
            {"ALTERA_TITULO_PAGAR", Variant(0)}});
    insert(c, "VESKA_FIN.ESPECIE_TITULO",
           {{"SEQUENCIAL_ESPECIE_TITULO", Variant::FromInt64(kEspecie)}, {"CODIGO_ESPECIE", Variant("DUP")},
            {"DESCRICAO", Variant("Duplicata")}});
    insert(c, "VESKA_FIN.ESPECIE_TITULO_USUARIO",
           {{"ID_ESPECIE_TITULO", Variant::FromInt64(kEspecie)}, {"USUARIO", Variant(kUsuario)}});
    // Written without CODIGO_FUNCIONARIO; add_demo_costs_and_attachment sets it later.
    insert(c, "VESKA_RH.FUNCIONARIO", {{"USERNAME", Variant(kUsuario)}, {"VISUALIZAR_TITULO_PAGAR", Variant(1)}});
}

// The two keys that tie a batch item to its title and to the way that title is paid.
struct TitleKeys {
    int64_t titulo = 0;
    int64_t modalidade = 0;
};

// Writes a title and its single payment modality for the same full amount. The supplier must
// already be in the database, as its code is passed in. The title is issued ten days before today,
// and due serves as its due date, its original due date and, for a slip, the slip's due date.
TitleKeys add_title(db::Connection& c, const Title& t, int64_t fornecedor, TDateTime today, TDateTime due) {
    TitleKeys k;
    k.titulo = next_value(c, "VESKA_FIN.SQ_TITULO_PAGAR");
    insert(c, "VESKA_FIN.TITULO_PAGAR",
           {{"SEQUENCIAL_TITULO_PAGAR", Variant::FromInt64(k.titulo)}, {"CODIGO_EMPRESA", Variant(kEmpresa)},
            {"CODIGO_FORNECEDOR", Variant::FromInt64(fornecedor)}, {"NUMERO_TITULO", Variant(t.numero_titulo)},
            {"VALOR", money(t.cents)}, {"DATA_EMISSAO", Variant::FromDate(today - 10)},
            {"DATA_VENCIMENTO", Variant::FromDate(due)}, {"DATA_VENCIMENTO_ORIGINAL", Variant::FromDate(due)},
            {"SITUACAO_APROVACAO", Variant("A")}, {"ORIGEM", Variant("M")}, {"USUARIO_CRIACAO", Variant("DEMO")},
            {"SEQUENCIAL_ESPECIE_TITULO", Variant::FromInt64(kEspecie)}, {"CODIGO_EMPRESA_LOCAL", Variant(kEmpresa)},
            {"CODIGO_INDICE", Variant(kIndice)}, {"TIPO_DESCONTO", Variant("P")}, {"DESCONTO", Variant(0)}});

    // The payee is the supplier: the modality editor saves the supplier's data into the row.
    Row m{{"ID_TITULO_PAGAR_MODALIDADE", Variant()}, {"SEQUENCIAL_TITULO_PAGAR", Variant::FromInt64(k.titulo)},
          {"VALOR", money(t.cents)}, {"CODIGO_BANCO_MODALIDADE", Variant(341)},
          {"MODALIDADE_PAGAMENTO", Variant(t.modalidade)}, {"DESCRICAO_MODALIDADE", Variant(t.descricao)},
          {"FINALIDADE_DOC", Variant("20")},  // service type: payment of suppliers
          {"TIPO_DOCUMENTO", Variant("01")}, {"CODIGO_INDICE", Variant(1)},
          {"RAZAO_SOCIAL_FAVORECIDO", Variant(t.supplier.razao_social)},
          {"TIPO_PESSOA_FAVORECIDO", Variant(t.supplier.tipo_pessoa)},
          {"CNPJ_CPF_FAVORECIDO", Variant(t.supplier.cgc)}, {"CODIGO_BANCO_FORNECEDOR", Variant(t.banco)}};
    // Fills the placeholder in the row's first pair. ID_TITULO_PAGAR_MODALIDADE must therefore
    // stay the first entry of m; a column put before it would receive the key instead.
    k.modalidade = next_value(c, "VESKA_FIN.SQ_TITULO_PAGAR_MODALIDADE");
    m[0].second = Variant::FromInt64(k.modalidade);
    // The common columns are already in m; each branch appends only those of its way of paying, so
    // a credit row has no bar code and a slip row no payee account.
    if (t.pays == Pays::Credit) {
        m.insert(m.end(), {{"TIPO_CONTA", Variant("CC")}, {"CODIGO_AGENCIA_FORNECEDOR", Variant(t.agencia)},
                           {"CONTA_CORRENTE_FORNECEDOR", Variant(t.conta)},
                           {"DIGITO_CONTA_FORNECEDOR", Variant(t.digito_conta)}});
        // Tests the first character, so an empty digit leaves the column unset rather than storing
        // an empty text. CTE 8812 stores "4".
        if (*t.digito_agencia) m.push_back({"DIGITO_AGENCIA_FORNECEDOR", Variant(t.digito_agencia)});
    } else {
        // The slip's fields, as the bar-code field map takes them from the bar code.
        const int factor = slip_due_factor(due);
        // The issuing bank goes into the code, not the paying bank 341: DUP 2207-1 is paid through
        // 341 but its code begins with 2379.
        const std::string code = slip_bar_code(t.banco, factor, t.cents, kSlipFreeField);
        // The parts are cut from the finished code so they cannot disagree with it. Counting from
        // 0, the check digit is at 4, the due factor at 5 to 8, the amount at 9 to 18 and the free
        // field from 19 to 43.
        m.insert(m.end(), {{"CODIGO_BARRA_BOLETO", Variant(code)}, {"CODIGO_BANCO", Variant(t.banco)},
                           {"MOEDA", Variant("9")}, {"DIGITO_CODIGO_BARRA", Variant(code.substr(4, 1))},
                           {"FATOR_VENCIMENTO", Variant(code.substr(5, 4))}, {"VALOR_DOCUMENTO", money(t.cents)},
                           {"CAMPO_LIVRE", Variant(code.substr(19))},
                           {"DATA_VENCIMENTO_BOLETO", Variant::FromDate(due)},
                           {"RAZAO_SOCIAL_PAGADOR", Variant(kRazaoSocialEmpresa)},
                           {"TIPO_PESSOA_PAGADOR", Variant("J")}, {"CNPJ_CPF_PAGADOR", Variant(kCnpjEmpresa)}});
    }
    insert(c, "VESKA_FIN.TITULO_PAGAR_MODALIDADE", m);
    return k;
}

// What a new user needs for the clerk's road in the page: the suppliers found by the
// supplier search (it joins their entity rows) and banks 1 and 237 paying as 341 does (every
// bank has the common slip's bar-code type from the registry).
// clang-format off
struct PayingBank {
    // The codes must be those of banks already in the registry, since add_clerk_road only updates
    // rows.
    int codigo;
    const char* remessa;
    const char* retorno;
};
const PayingBank kPayingBanks[] = {
    {237, "ex_gera_pagamento_eletronico_bradescocnab240", "ex_processar_retorno_bradescocnab240"},
    {1, "ex_gera_pagamento_eletronico_brasil", "ex_processar_retorno_brasil"},
};
// clang-format on

void add_clerk_road(db::Connection& c) {
    // Picks up whichever suppliers have no entity at this moment, so it must run after the steps
    // that add suppliers; the payee of the paid titles is included this way.
    for (const auto& row : c.query("SELECT CODIGO_FORNECEDOR FROM VESKA_MAT.FORNECEDOR WHERE ID_ENTIDADE IS NULL")) {
        const Variant codigo = row.at(0);
        // The entity takes the supplier's own code as its key, and is written before the supplier
        // is pointed at it.
        insert(c, "VESKA_VEN.ENTIDADE", {{"ID_ENTIDADE", codigo}, {"ATIVA", Variant(1)}});
        c.execute("UPDATE VESKA_MAT.FORNECEDOR SET ID_ENTIDADE = :1, SITUACAO = 'A' WHERE CODIGO_FORNECEDOR = :1", {codigo});
    }
    for (const PayingBank& b : kPayingBanks)
        c.execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240', REMESSA_PAGAMENTO_ELETRONICO = :1,"
                  " RETORNO_PAGAMENTO_ELETRONICO = :2 WHERE CODIGO_BANCO = :3",
                  {Variant(b.remessa), Variant(b.retorno), Variant(b.codigo)});
}

// Receivable titles of a customer under a collection kind, for the menu's boletos.
void add_receivables(db::Connection& c, TDateTime today) {
    // The collection kind and the customer both get the fixed code 1, which the titles below
    // repeat; they must be written before the titles that name them.
    insert(c, "VESKA_FIN.ESPECIE_COBRANCA",
           {{"CODIGO_ESPECIE_COBRANCA", Variant(1)}, {"DESCRICAO", Variant("Cobrança simples")},
            {"OBSERVACAO", Variant("Não receber após o vencimento")}, {"VALOR_MINIMO_BOLETO", Variant(10.0)},
            {"TAXA_ADICIONAL", Variant(2.5)}});
    insert(c, "VESKA_FIN.CLIENTE",
           {{"CODIGO_CLIENTE", Variant(1)}, {"RAZAO_SOCIAL", Variant("Mercado Bom Preço Ltda")},
            {"CGC", Variant("33.444.555/0001-81")}, {"TIPO_PESSOA", Variant("J")},
            {"ENDERECO", Variant("Rua Pedro Ivo 310")}, {"BAIRRO", Variant("Centro")}, {"CEP", Variant("80010-020")},
            {"CIDADE", Variant("Curitiba")}, {"UF", Variant("PR")}});
    int n = 0;
    // The counter n supplies the key, the number and the due date: 45000 cents become title 1, NFS
    // 501, due in 30 days, and 128990 cents title 2, NFS 502, due in 60.
    for (int64_t cents : {45000, 128990}) {
        ++n;
        insert(c, "VESKA_FIN.TITULO_RECEBER",
               {{"SEQUENCIAL_TITULO_RECEBER", Variant(n)}, {"CODIGO_EMPRESA", Variant(kEmpresa)},
                {"CODIGO_CLIENTE", Variant(1)}, {"CODIGO_REPRESENTANTE", Variant(1)},
                {"CODIGO_ESPECIE_COBRANCA", Variant(1)}, {"NUMERO_TITULO", Variant("NFS 50" + std::to_string(n))},
                {"DATA_EMISSAO", Variant::FromDate(today)}, {"DATA_VENCIMENTO", Variant::FromDate(today + 30 * n)},
                {"VALOR", money(cents)}, {"MORA", Variant(0.00033)}, {"SITUACAO", Variant("A")}});
    }
}

}  // namespace

// Counts the days from the base date and keeps the result within four digits. Up to 9999 days the
// count is the factor itself; from then on it runs from 1000 to 9999 again and again.
int slip_due_factor(TDateTime due) {
    constexpr int kBaseDay = 35710;  // 07/10/1997
    // DateOf drops the time of day, so a slip due at any hour of a day gets the same factor.
    const int days = static_cast<int>(DateOf(due)) - kBaseDay;
    if (days < 0) throw Exception("a slip due before 07/10/1997 has no due-date factor");
    // Day number 45709 is 9999 days after the base and gives 9999; 45710 is 10000 days after it
    // and gives 1000 + 9000 % 9000 = 1000; 45711 gives 1001.
    return days < 10000 ? days : 1000 + (days - 1000) % 9000;
}

// Puts together the 43 digits without the check digit, computes that digit from them and inserts
// it as the fifth of 44. The free field must be exactly 25 digits: 3 for the bank, 1 for the
// currency, 4 for the factor and 10 for the amount leave that many.
std::string slip_bar_code(int bank, int due_factor, int64_t amount_cents, const std::string& free_field) {
    // Pads but never cuts. A value too wide for its place makes the code too long, and a negative
    // one brings in a minus sign; the check below refuses both.
    auto zeros = [](int64_t v, size_t width) {
        std::string s = std::to_string(v);
        return std::string(s.size() < width ? width - s.size() : 0, '0') + s;
    };
    // Kept apart from the tail because the check digit goes between them: 237 gives "2379".
    const std::string head = zeros(bank, 3) + "9";
    const std::string tail = zeros(due_factor, 4) + zeros(amount_cents, 10) + free_field;
    const std::string digits = head + tail;
    if (digits.size() != 43 || digits.find_first_not_of("0123456789") != std::string::npos)
        throw Exception("a slip's bar code has 43 digits besides its check digit, not \"" + digits + "\"");
    // Weights run 2, 3 and so on to 9 from the rightmost digit leftwards, then start at 2 again.
    int sum = 0, weight = 2;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
        sum += (*d - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    // The remainder is 0 to 10, so dv is 1 to 11. A remainder of 4 gives 7; remainders of 0 and 1
    // give 11 and 10, which do not fit in one digit and become 1.
    const int dv = 11 - sum % 11;
    return head + std::to_string(dv == 0 || dv >= 10 ? 1 : dv) + tail;
}

// Three days ahead, moved to Monday when that falls on a weekend: from a Wednesday it reaches
// Saturday and adds two, from a Thursday it reaches Sunday and adds one.
TDateTime demo_payment_date(TDateTime today) {
    TDateTime d = DateOf(today) + 3;
    // DayOfWeek counts from Sunday as 1. After a Saturday is moved, d is a Monday, so the Sunday
    // test below does not move it again.
    if (DayOfWeek(d) == 7) d += 2;  // Saturday
    if (DayOfWeek(d) == 1) d += 1;  // Sunday
    return d;
}

// Titles already paid, for the receipts and the payment history: one settled by a full
// payment, one partly paid, and one whose first payment was reversed and paid again; the
// list offers the receipts.
namespace {

// Works through three local functions sharing the counters movimento and pagamento: titulo writes
// a title and returns its key, movimento_bancario writes a bank movement and returns its number,
// and paga writes a payment with a movement of its own. Needs the currency and species from
// add_payables_setup.
void add_paid_titles(db::Connection& c, TDateTime today) {
    c.execute("UPDATE VESKA.CONFIG_VESKA SET RECIBO_TITULO_PAGAR = 1");
    insert(c, "VESKA_FIN.TIPO_BAIXA",
           {{"CODIGO_TIPO_BAIXA", Variant(1)}, {"DESCRICAO", Variant("Pagamento")}, {"PAGAR", Variant(1)},
            {"TIPO", Variant("B")}});
    const Supplier madeireira{"Madeireira Ipê Ltda", "J", "45723174000110", "Rua das Araucárias 80", "Centro",
                              "Curitiba", "80010-000", "PR", "financeiro@madeireiraipe.com.br"};
    const int64_t fornecedor = add_supplier(c, madeireira);
    // Raised before use, so the first movement is 9001. These numbers, like those of the payments,
    // are counted here and not drawn from a sequence.
    int64_t movimento = 9000;
    auto movimento_bancario = [&](const char* especie, TDateTime dia, const char* situacao) {
        insert(c, "VESKA_FIN.MOVIMENTO_BANCARIO",
               {{"SEQUENCIAL_MOVIMENTO_BANCARIO", Variant::FromInt64(++movimento)},
                {"CODIGO_ESPECIE_MOVIMENTO", Variant(especie)}, {"DOCUMENTO", Variant(std::to_string(movimento))},
                {"SITUACAO", Variant(situacao)}, {"DATA", Variant::FromDate(dia)}, {"USUARIO_CRIACAO", Variant("DEMO")},
                {"DATA_CRIACAO", Variant::FromDate(dia)}, {"CODIGO_EMPRESA", Variant(kEmpresa)}});
        return movimento;
    };
    int64_t pagamento = 0;
    auto paga = [&](int64_t titulo, TDateTime dia, int64_t cents, const char* observacao) {
        // The movement is inserted while this row's values are being built, so it is in the
        // database before the payment that refers to it.
        insert(c, "VESKA_FIN.PAGAMENTO_TITULO",
               {{"SEQUENCIAL_PAGAMENTO_TITULO", Variant::FromInt64(9000 + ++pagamento)},
                {"SEQUENCIAL_TITULO_PAGAR", Variant::FromInt64(titulo)}, {"DATA_PAGAMENTO", Variant::FromDate(dia)},
                {"VALOR_BRUTO", money(cents)}, {"VALOR_LIQUIDO", money(cents)}, {"ESTORNO", Variant(0)},
                {"SEQUENCIAL_MOVIMENTO_BANCARIO", Variant::FromInt64(movimento_bancario("DEB", dia, "C"))},
                {"MOEDA_PAGAMENTO", Variant(kIndice)}, {"CODIGO_TIPO_BAIXA", Variant(1)},
                {"OBSERVACAO", *observacao ? Variant(observacao) : Variant()}, {"USUARIO", Variant("DEMO")},
                {"DATA_CRIACAO", Variant::FromDate(dia)}});
    };
    // A baixa of 0 means not settled and leaves DATA_BAIXA null; the partly paid title uses this.
    auto titulo = [&](const char* numero, int64_t cents, TDateTime baixa) {
        const int64_t chave = next_value(c, "VESKA_FIN.SQ_TITULO_PAGAR");
        insert(c, "VESKA_FIN.TITULO_PAGAR",
               {{"SEQUENCIAL_TITULO_PAGAR", Variant::FromInt64(chave)}, {"CODIGO_EMPRESA", Variant(kEmpresa)},
                {"CODIGO_FORNECEDOR", Variant::FromInt64(fornecedor)}, {"NUMERO_TITULO", Variant(numero)},
                {"VALOR", money(cents)}, {"DATA_EMISSAO", Variant::FromDate(today - 30)},
                {"DATA_VENCIMENTO", Variant::FromDate(today - 5)}, {"DATA_VENCIMENTO_ORIGINAL", Variant::FromDate(today - 5)},
                {"DATA_BAIXA", baixa ? Variant::FromDate(baixa) : Variant()}, {"SITUACAO_APROVACAO", Variant("A")},
                {"ORIGEM", Variant("M")}, {"USUARIO_CRIACAO", Variant("DEMO")},
                {"SEQUENCIAL_ESPECIE_TITULO", Variant::FromInt64(kEspecie)}, {"CODIGO_EMPRESA_LOCAL", Variant(kEmpresa)},
                {"CODIGO_INDICE", Variant(kIndice)}, {"TIPO_DESCONTO", Variant("P")}, {"DESCONTO", Variant(0)}});
        return chave;
    };
    // The inner call writes the title first and hands its key to paga. Amount and date agree in
    // both: 120000 cents, settled three days ago.
    paga(titulo("NF-7001", 120000, today - 3), today - 3, 120000, "Pago integralmente");
    // 30000 of 80000 cents are paid, which leaves 50000 open, so no settlement date is given.
    paga(titulo("NF-7002", 80000, 0), today - 3, 30000, "Primeira parcela");
    // The first payment of NF-7003 was reversed (its movement and the reversing one), then
    // paid again.
    const int64_t estornado = titulo("NF-7003", 45000, today - 1);
    // Written directly and not through paga, so the reversed payment has no row in
    // PAGAMENTO_TITULO and is known only through the reversal tables. After two payments these
    // movements are 9003 and 9004.
    const int64_t original = movimento_bancario("DEB", today - 4, "A");
    const int64_t gerado = movimento_bancario("EST", today - 2, "A");
    // Joins the reversed movement to the one that reversed it; the row below, under the same
    // reversal key 1, says which title and amount were affected.
    insert(c, "VESKA_FIN.ESTORNO_PAGAMENTO",
           {{"ID_ESTORNO_PAGAMENTO", Variant(1)}, {"ID_MOVIMENTO_ESTORNADO", Variant::FromInt64(original)},
            {"ID_MOVIMENTO_GERADO", Variant::FromInt64(gerado)}, {"DATA", Variant::FromDate(today - 2)},
            {"USUARIO", Variant("DEMO")}, {"DATA_CRIACAO", Variant::FromDate(today - 2)}});
    insert(c, "VESKA_FIN.ESTORNO_PAGAMENTO_TITULO",
           {{"ID_ESTORNO_PAGAMENTO", Variant(1)}, {"SEQUENCIAL_TITULO_PAGAR", Variant::FromInt64(estornado)},
            {"CODIGO_TIPO_BAIXA", Variant(1)}, {"MOEDA_PAGAMENTO", Variant(kIndice)}, {"VALOR_BRUTO", money(45000)},
            {"VALOR_LIQUIDO", money(45000)}});
    // The second, lasting payment, on the day given as the title's settlement date. The empty note
    // is stored as null.
    paga(estornado, today - 1, 45000, "");
}

}  // namespace

// Expects no transaction of its caller's, as it starts and ends its own. The returned keys are
// handed out only after the commit; on failure the caller gets the exception and no batch.
DemoBatch install_demo_data(db::Connection& c, const std::string& folder, TDateTime today) {
    DemoBatch batch;
    batch.data_pagamento = demo_payment_date(today);
    c.start_transaction();
    try {
        add_banks(c);
        const int64_t conta = add_company_and_account(c, folder);
        add_payables_setup(c);
        // The batch row is written before the loop because each item carries its key. The batch
        // belongs to the account returned above.
        batch.sequencial_pagamento = next_value(c, "VESKA_FIN.SQ_PAGAMENTO_ELETRONICO");
        insert(c, "VESKA_FIN.PAGAMENTO_ELETRONICO",
               {{"SEQUENCIAL_PAGAMENTO", Variant::FromInt64(batch.sequencial_pagamento)},
                {"CODIGO_EMPRESA", Variant(kEmpresa)}, {"SEQUENCIAL_CONTA_CORRENTE", Variant::FromInt64(conta)},
                {"DATA_PAGAMENTO", Variant::FromDate(batch.data_pagamento)}, {"NUMERO_PAGAMENTO", Variant("1")},
                {"TIPO", Variant("E")}, {"SITUACAO", Variant("A")},
                {"DATA_CRIACAO", Variant::FromDate(DateOf(today))}, {"USUARIO_CRIACAO", Variant("DEMO")}});
        for (const Title& t : kTitles) {
            // The supplier is added while the arguments are evaluated, so it exists before its
            // title. Each title falls due on the batch's payment date.
            const TitleKeys k = add_title(c, t, add_supplier(c, t.supplier), DateOf(today), batch.data_pagamento);
            const int64_t item = next_value(c, "VESKA_FIN.SQ_ITEM_PAGAMENTO_ELETRONICO");
            insert(c, "VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO",
                   {{"SEQUENCIAL_ITEM_PAGAMENTO", Variant::FromInt64(item)},
                    {"SEQUENCIAL_PAGAMENTO", Variant::FromInt64(batch.sequencial_pagamento)},
                    {"SEQUENCIAL_TITULO_PAGAR", Variant::FromInt64(k.titulo)},
                    {"ID_TITULO_PAGAR_MODALIDADE", Variant::FromInt64(k.modalidade)}});
            if (t.refused_by_bank) batch.refused_item = item;
        }
        add_paid_titles(c, DateOf(today));
        add_demo_invoices(c, DateOf(today));
        // Placed after the supplier inserts of the batch and of the paid titles, so that those
        // suppliers get their entity rows.
        add_clerk_road(c);
        add_receivables(c, DateOf(today));
        // Needs NF 1041 from the loop above and the employee row from add_payables_setup; if the
        // title is missing it throws and the whole installation is rolled back.
        add_demo_costs_and_attachment(c);
        add_second_company(c, folder, DateOf(today));
        c.commit();
    } catch (...) {
        // Also reached when the commit itself throws. The exception is passed on unchanged after
        // the rollback.
        c.rollback();
        throw;
    }
    return batch;
}

}  // namespace host::demo
