/*
 * Runs the ERP's package functions and blocks as SQL on a schema database and compares their
 * answers. The fixture ties one StoredPackages to the connection, so a test can change state
 * through a block and read it from the object, or the other way round, as with the current company
 * and the kept inconsistencies. Other tests fill tables first and then call the functions that
 * read them: permissions, due date releases, titles and payments. The rest pass a text in and
 * check how it comes back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/StoredPackages.h"
#include "host_fixture.h"
#include "platform/core/Exceptions.h"

namespace {

using host_test::count_rows;

class StoredPackagesTest : public ::testing::Test {
protected:
    std::shared_ptr<db::Connection> c = host_test::schema_database();
    // Members are built in the order they are declared, so c has to stay above packages, which is
    // built from *c. They are destroyed in reverse, so packages goes while the connection is still
    // there.
    host::StoredPackages packages{*c};

    // Gives the first column of the first row. at() throws when there is no row, so a query that
    // finds nothing fails the test instead of reading past the end.
    Variant one(const std::string& sql, const std::vector<Variant>& params = {}) {
        return c->query(sql, params).at(0).at(0);
    }
};

// The calls exactly as the plug-ins write them.
TEST_F(StoredPackagesTest, CurrentCompanyIsOneUntilSetAndFollowsSetEmpresa) {
    EXPECT_EQ(one("select VESKA.PKG_VESKA.Get_Empresa EMPRESA from dual").AsInteger(), 1);
    c->execute("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(:empresa); END;", {Variant(7.0)});
    EXPECT_EQ(one("select VESKA.PKG_VESKA.Get_Empresa EMPRESA from dual").AsInteger(), 7);
    EXPECT_EQ(packages.current_company(), 7);
    c->execute("INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'Sete')");
    c->execute("INSERT INTO VESKA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Um')");
    // Both companies have a row, so getting 'Sete' shows that the function, called without
    // parentheses inside a WHERE, gave the 7 set above.
    EXPECT_EQ(one("SELECT RAZAO_SOCIAL FROM VESKA_FIS.EMPRESA WHERE CODIGO_EMPRESA = VESKA.PKG_VESKA.GET_EMPRESA")
                  .AsString(),
              "Sete");
    // A null company is refused with an error, and the company set before it stays in force.
    EXPECT_THROW(c->execute("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(:empresa); END;", {Variant::Null()}),
                 EDatabaseError);
    EXPECT_EQ(packages.current_company(), 7);
}

TEST_F(StoredPackagesTest, ProhibitionsComeFromTheUsersRow) {
    const std::string sql =
        "SELECT NVL(veska.pkg_veska.get_NO_INSERT,0) NO_INSERT, NVL(veska.pkg_veska.get_NO_UPDATE,0) "
        "NO_UPDATE, NVL(veska.pkg_veska.get_NO_DELETE,0) NO_DELETE from DUAL";
    c->execute("INSERT INTO VESKA.PERMISSAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES ('ANA', 1, 0, 1)");
    c->execute("INSERT INTO VESKA.PERMISSAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES ('RUI', 0, 2, 0)");
    struct Case { const char* user; int ins, upd, del; };
    for (const Case& k : {Case{"ANA", 1, 0, 1}, Case{"RUI", 0, 0, 0} /* only 1 forbids */,
                          Case{"SEM_LINHA", 0, 0, 0}}) {
        // The user changes on the same connection between cases, so an answer remembered from the
        // previous user would fail here. SEM_LINHA has no permission row and is forbidden nothing.
        c->set_user(k.user, 10);
        auto row = c->query(sql).at(0);
        EXPECT_EQ(row.at(0).AsInteger(), k.ins) << k.user;
        EXPECT_EQ(row.at(1).AsInteger(), k.upd) << k.user;
        EXPECT_EQ(row.at(2).AsInteger(), k.del) << k.user;
    }
}

TEST_F(StoredPackagesTest, MensagemErroDropsTheOracleCodeOnly) {
    struct Case { const char* raw; const char* shown; };
    // The code is dropped only at the very start of the text and only with five digits: ORA-2001
    // has four, and the last case has a word before it.
    for (const Case& k : {Case{"ORA-20001: Título já baixado", "Título já baixado"},
                          Case{"ORA-00001: unique constraint violated", "unique constraint violated"},
                          Case{"no such table: VESKA.X", "no such table: VESKA.X"},
                          Case{"ORA-2001: curto", "ORA-2001: curto"},
                          Case{"Erro ORA-20001: no meio", "Erro ORA-20001: no meio"}}) {
        EXPECT_EQ(one("select veska.pkg_erro.mensagem_erro(:1) mensagem from dual", {Variant(k.raw)}).AsString(),
                  k.shown);
    }
}

TEST_F(StoredPackagesTest, SetNlsParametersIsAccepted) {
    EXPECT_NO_THROW(c->execute("BEGIN VESKA.SET_NLS_PARAMETERS; END;"));
}

// The error window's two blocks: grava writes what the posting kept; zera forgets it.
TEST_F(StoredPackagesTest, InconsistenciesAreWrittenThenForgotten) {
    const TDateTime day = EncodeDate(2026, 3, 2);
    // These two stay in memory, and the table gets them only when grava_inconsistencia runs.
    packages.keep_inconsistency({3, day, "TP-10", "NF", "000123", "Conta contábil não informada"});
    packages.keep_inconsistency({3, day, "TP-11", "NF", "000124", "Centro de custo inativo"});
    c->execute("BEGIN  VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    auto rows = c->query(
        "select codigo_empresa, data, chave, especie, documento, descricao_erro "
        "from veska_fis.inconsistencia_contabilizacao order by chave");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].AsInteger(), 3);
    EXPECT_DOUBLE_EQ(rows[0][1].AsDateTime(), day);
    EXPECT_EQ(rows[1][2].AsString(), "TP-11");
    EXPECT_EQ(rows[1][5].AsString(), "Centro de custo inativo");

    // One block does two things: the call empties the memory and the DELETE empties the table.
    c->execute(
        "BEGIN  VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;");
    EXPECT_TRUE(packages.kept_inconsistencies().empty());
    EXPECT_EQ(count_rows(*c, "VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    // With the table already empty, a second grava shows that the memory was cleared too, since
    // anything still kept would be written again here.
    c->execute("BEGIN  VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;");
    EXPECT_EQ(count_rows(*c, "VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
}

TEST_F(StoredPackagesTest, DueDateIsReleasedOnlyForTheRowsFiveValues) {
    const TDateTime due = EncodeDate(2026, 5, 10);
    c->execute(
        "INSERT INTO VESKA_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
        "USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES (1, 55, 'NF-9', 'ANA', :1)",
        {Variant::FromDate(due)});
    const std::string sql =
        "select veska_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar(:codigo_empresa, :codigo_fornecedor, "
        ":numero_titulo, :usuario_liberado, :data_vencimento) liberacao from veska.dual ";
    struct Case { double empresa, fornecedor; const char* titulo; const char* usuario; TDateTime venc; int released; };
    // After the two released cases, each one changes a single value of the stored row, so each of
    // the five is shown to matter. Adding 0.75 gives 18:00 on the same day, while adding 1 gives
    // the next day.
    for (const Case& k : {
             Case{1, 55, "NF-9", "ANA", due, 1},
             Case{1, 55, "NF-9", "ANA", due + 0.75, 1},  // the time of day does not matter
             Case{2, 55, "NF-9", "ANA", due, 0},
             Case{1, 56, "NF-9", "ANA", due, 0},
             Case{1, 55, "NF-10", "ANA", due, 0},
             Case{1, 55, "NF-9", "RUI", due, 0},
             Case{1, 55, "NF-9", "ANA", due + 1, 0},
         }) {
        EXPECT_EQ(one(sql, {Variant(k.empresa), Variant(k.fornecedor), Variant(k.titulo), Variant(k.usuario),
                            Variant::FromDate(k.venc)})
                      .AsInteger(),
                  k.released)
            << k.empresa << " " << k.fornecedor << " " << k.titulo << " " << k.usuario;
    }
    // A null due date matches no release and gives 0, not null.
    EXPECT_EQ(one(sql, {Variant(1.0), Variant(55.0), Variant("NF-9"), Variant("ANA"), Variant::Null()}).AsInteger(), 0);
}

}  // namespace

// The receipt's texts: the titles of key list 0 of one payee, in key order; with a day, only
// those paid on it. Title 4 (another supplier) and title 5 (not in the list) never show for
// payee 10; title 3 is payable to customer 10, so it shows for 10 and not for its supplier 11.
TEST_F(StoredPackagesTest, ReceiptTextsJoinThePayeesListedTitles) {
    struct Title { int key; const char* number; int supplier; Variant customer; TDateTime issue, due; Variant obs; };
    // Title 2 is inserted before title 1, so the expected texts, which begin with NF-1, can come
    // only from sorting by key and not from the order of insertion.
    for (const Title& t : {Title{2, "NF-2", 10, Variant::Null(), EncodeDate(2026, 3, 1), EncodeDate(2026, 4, 1), Variant("parcela 1")},
                           Title{1, "NF-1", 10, Variant::Null(), EncodeDate(2026, 2, 1), EncodeDate(2026, 4, 15), Variant::Null()},
                           Title{3, "CL-3", 11, Variant(10.0), EncodeDate(2026, 1, 5), EncodeDate(2026, 5, 1), Variant("cliente")},
                           Title{4, "NF-4", 11, Variant::Null(), EncodeDate(2026, 3, 1), EncodeDate(2026, 4, 1), Variant("outro")},
                           Title{5, "NF-5", 10, Variant::Null(), EncodeDate(2026, 3, 1), EncodeDate(2026, 4, 1), Variant("fora da lista")}})
        c->execute(
            "INSERT INTO VESKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO,"
            " CODIGO_FORNECEDOR, CODIGO_CLIENTE, DATA_EMISSAO, DATA_VENCIMENTO, OBSERVACAO)"
            " VALUES (:1, 1, :2, :3, :4, :5, :6, :7)",
            {Variant(double(t.key)), Variant(t.number), Variant(double(t.supplier)), t.customer,
             Variant::FromDate(t.issue), Variant::FromDate(t.due), t.obs});
    // Title 5 is listed too, but under key 12, so it stays out of the texts made from list 0.
    c->execute("INSERT INTO VESKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 2), (0, 1), (0, 3), (0, 4), (12, 5)");
    // Title 2 is paid on 2 April at 15:30 and title 1 on 3 April. Asking for 2 April must find the
    // first in spite of its time of day, and leave out the second.
    c->execute(
        "INSERT INTO VESKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
        " DATA_PAGAMENTO, VALOR_BRUTO) VALUES (1, 2, :1, 50), (2, 1, :2, 80)",
        {Variant::FromDate(EncodeDate(2026, 4, 2) + 15.5 / 24), Variant::FromDate(EncodeDate(2026, 4, 3))});
    const Variant none = Variant::Null(), paid = Variant::FromDate(EncodeDate(2026, 4, 2));
    struct Case { const char* function; Variant day; const char* text; };
    // Due dates follow the key order, not the calendar, so 15/04 comes before 01/04. Title 1 has
    // no observation and is skipped without leaving an empty item between commas.
    for (const Case& k : {Case{"concatena_numero_titulo", none, "NF-1, NF-2, CL-3"},
                          Case{"concatena_data_emissao", none, "01/02/2026, 01/03/2026, 05/01/2026"},
                          Case{"concatena_data_vencimento", none, "15/04/2026, 01/04/2026, 01/05/2026"},
                          Case{"CONCATENA_OBS_TITULO_RECIBO", none, "parcela 1, cliente"},
                          Case{"concatena_numero_titulo", paid, "NF-2"},
                          Case{"concatena_data_vencimento", paid, "01/04/2026"}}) {
        const Variant v = one(std::string("select VESKA_FIN.pkg_Titulo_pagar.") + k.function +
                                  "(:1, :2) t from dual",
                              {Variant(10.0), k.day});
        EXPECT_EQ(v.AsString(), k.text) << k.function << (k.day.IsNull() ? "" : " paid day");
    }
    // When no title qualifies the answer is null, not an empty text: first for a day without
    // payments, then for a payee without titles.
    EXPECT_TRUE(one("select VESKA_FIN.pkg_Titulo_pagar.concatena_numero_titulo(:1, :2) t from dual",
                    {Variant(10.0), Variant::FromDate(EncodeDate(2026, 4, 5))})
                    .IsNull());
    EXPECT_TRUE(one("select VESKA_FIN.pkg_Titulo_pagar.concatena_numero_titulo(:1, :2) t from dual",
                    {Variant(12.0), none})
                    .IsNull());
    // Supplier 11 has two listed titles, but CL-3 is payable to customer 10, which leaves NF-4
    // alone.
    EXPECT_EQ(one("select VESKA_FIN.pkg_Titulo_pagar.concatena_numero_titulo(:1, :2) t from dual",
                  {Variant(11.0), none})
                  .AsString(),
              "NF-4");
}

// What a title's lists and listings show of it: a reversal takes back the payment it reverses
// (never counted as one more payment), and a day asked leaves out what was paid after it.
TEST_F(StoredPackagesTest, PaidSettledAndOpenValuesTakeAReversalBackAndStopAtTheDay) {
    c->execute("INSERT INTO VESKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR)"
               " VALUES (1, 1, 'NF-1', 1000)");
    // Writes one payment of title 1. The placeholder :3 stands twice, so one amount fills both the
    // gross and the net value.
    const auto pay = [&](int key, double valor, int estorno, TDateTime day) {
        c->execute("INSERT INTO VESKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                   " DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO, ESTORNO) VALUES (:1, 1, :2, :3, :3, :4)",
                   {Variant(key), Variant::FromDate(day), Variant(valor), Variant(estorno)});
    };
    pay(1, 400, 0, 46001);
    pay(2, 400, 1, 46002);  // the reversal of the first
    pay(3, 100, 0, 46003);
    const auto values = [&] {
        std::vector<double> out;
        // Both values are passed to every call, but those that name only :1 have no day limit. The
        // day asked, 46004, falls after the first three payments and before the fourth.
        for (const char* call : {"VESKA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(:1)",
                                 "VESKA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(:1, :2, NULL)",
                                 "VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:1, :2)", "VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:1)"})
            out.push_back(one(std::string("SELECT ") + call + " FROM DUAL", {Variant(1), Variant::FromDate(46004)}).AsFloat());
        return out;
    };
    // 400 paid, 400 taken back and 100 paid leave 100 settled, and 1000 - 100 = 900 open.
    EXPECT_EQ(values(), (std::vector<double>{100, 100, 900, 900}));
    pay(4, 50, 0, 46005);  // after the day asked
    // The new 50 counts only where no day is given: paid rises to 150 and open falls to 850, while
    // the two values up to 46004 stay at 100 and 900.
    EXPECT_EQ(values(), (std::vector<double>{150, 100, 900, 850}));
}

TEST_F(StoredPackagesTest, StateRegistrationIsGroupedInThrees) {
    struct Case { const char* raw; const char* shown; };
    // Punctuation already there is dropped before grouping: 0623079-40 becomes 062307940 and then
    // 062.307.940. A text without digits comes back as it was.
    for (const Case& k : {Case{"110042490114", "110.042.490.114"}, Case{"0623079-40", "062.307.940"},
                          Case{"ISENTO", "ISENTO"}, Case{"", ""}}) {
        const Variant v = one("select VESKA.FORMATA_RG_INSCRICAO(:1) f from dual", {Variant(k.raw)});
        // An empty input may come back as null or as an empty text, and both count as empty here.
        EXPECT_EQ(v.IsNullOrEmpty() ? std::string() : v.AsString(), k.shown) << k.raw;
    }
}
