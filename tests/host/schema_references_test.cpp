// The references of the schema held by the file itself, as another SQLite client meets them: a
// row that others name is not deleted, and a row naming a parent that is not there is not
// stored, each refusal naming what holds the row or what is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"
#include "plain_sqlite.h"

namespace {

using host_test::Plain;

// Gives each test its own database file holding the schema, so rows left by one test cannot hold
// or release the rows of another.
class SchemaReferences : public ::testing::Test {
protected:
    void SetUp() override {
        file = (dir.path() / "veska.db").string();
        // The schema must be in the file before a test opens it with Plain, which then works on
        // the finished tables.
        fixtures::copy_schema_to(file);
    }
    host_test::ScratchDir dir;
    std::string file;
};

// Bank 990 with a bar-code type (7) and supplier 5 with nothing of theirs yet.
constexpr const char* kParents =
    "INSERT INTO \"VESKA_FIN.BANCO\" (CODIGO_BANCO, NOME) VALUES (990, 'Banco 990');"
    "INSERT INTO \"VESKA_FIN.BANCO\" (CODIGO_BANCO, NOME) VALUES (991, 'Banco 991');"
    "INSERT INTO \"VESKA_FIN.TIPO_CODBAR\" (ID_TIPO_CODBAR, CODIGO_BANCO) VALUES (7, 991);"
    "INSERT INTO \"VESKA_MAT.FORNECEDOR\" (CODIGO_FORNECEDOR, RAZAO_SOCIAL) VALUES (5, 'Fornecedor 5');";

// Takes each child table in turn: stores one row that names a parent, tries to delete that parent,
// and expects the exact refusal text. The child is then emptied, so that at any moment one table
// alone holds the parent and the message can come from no other.
TEST_F(SchemaReferences, ARowThatOthersNameIsNotDeletedFromAnotherClient) {
    // An empty delete_parent stands for the deletion of bank 990, which most of the cases share.
    // The child is the table to empty once the case is done.
    struct Case {
        std::string child, insert, delete_parent, message;
    };
    // The message depends on both parent and child: CONFIG_BOLETO appears twice, once holding bank
    // 990 and once holding bar-code type 7, with a different text for each.
    const std::vector<Case> cases = {
        {"VESKA_FIN.TITULO_PAGAR",
         "INSERT INTO \"VESKA_FIN.TITULO_PAGAR\" (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
         " NUMERO_TITULO) VALUES (1, 1, 5, 'NF-1')",
         "DELETE FROM \"VESKA_MAT.FORNECEDOR\" WHERE CODIGO_FORNECEDOR = 5",
         "o fornecedor não pode ser excluído: há títulos a pagar dele (TITULO_PAGAR)"},
        {"VESKA_FIN.MODALIDADE_PAGTO_BANCO",
         "INSERT INTO \"VESKA_FIN.MODALIDADE_PAGTO_BANCO\" VALUES (990, '01', 'Crédito em conta', NULL, 0)", "",
         "o banco não pode ser excluído: há tipos de pagamento dele (MODALIDADE_PAGTO_BANCO)"},
        {"VESKA_FIN.FINALIDADE_DOC_PAGTO", "INSERT INTO \"VESKA_FIN.FINALIDADE_DOC_PAGTO\" VALUES (990, '01', 'Crédito')",
         "", "o banco não pode ser excluído: há finalidades de DOC dele (FINALIDADE_DOC_PAGTO)"},
        {"VESKA_FIN.FINALIDADE_TED_PAGTO", "INSERT INTO \"VESKA_FIN.FINALIDADE_TED_PAGTO\" VALUES (990, '01', 'Crédito')",
         "", "o banco não pode ser excluído: há finalidades de TED dele (FINALIDADE_TED_PAGTO)"},
        {"VESKA_FIN.COMP_TIPO_SERVICO_PAGTO",
         "INSERT INTO \"VESKA_FIN.COMP_TIPO_SERVICO_PAGTO\" VALUES (990, '01', 'Fornecedores')", "",
         "o banco não pode ser excluído: há complementos de tipo de serviço dele (COMP_TIPO_SERVICO_PAGTO)"},
        {"VESKA_FIN.OCORRENCIA_RETORNO", "INSERT INTO \"VESKA_FIN.OCORRENCIA_RETORNO\" VALUES (990, '00', 'Efetivado')",
         "", "o banco não pode ser excluído: há textos de ocorrências de retorno dele (OCORRENCIA_RETORNO)"},
        {"VESKA_FIN.CONFIG_BOLETO",
         "INSERT INTO \"VESKA_FIN.CONFIG_BOLETO\" (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO)"
         " VALUES (1, 7, 990)",
         "", "o banco não pode ser excluído: há campos de tipos de código de barras dele (CONFIG_BOLETO)"},
        {"VESKA_FIN.BANCO_PRODUTO_FINANCEIRO", "INSERT INTO \"VESKA_FIN.BANCO_PRODUTO_FINANCEIRO\" VALUES (1, 3, 990)",
         "", "o banco não pode ser excluído: há produtos financeiros dele (BANCO_PRODUTO_FINANCEIRO)"},
        {"VESKA_FIN.HISTORICO_CONCILIACAO_EXTRATO",
         "INSERT INTO \"VESKA_FIN.HISTORICO_CONCILIACAO_EXTRATO\" (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO)"
         " VALUES (1, 990)",
         "", "o banco não pode ser excluído: há históricos de extrato bancário dele (HISTORICO_CONCILIACAO_EXTRATO)"},
        {"VESKA_FIN.TITULO_PAGAR_MODALIDADE",
         "INSERT INTO \"VESKA_FIN.TITULO_PAGAR_MODALIDADE\" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
         " ID_TIPO_CODBAR) VALUES (1, 1, 7)",
         "DELETE FROM \"VESKA_FIN.TIPO_CODBAR\" WHERE ID_TIPO_CODBAR = 7",
         "o tipo de código de barras não pode ser excluído: há modalidades de pagamento de títulos com ele "
         "(TITULO_PAGAR_MODALIDADE)"},
        {"VESKA_FIN.CONFIG_BOLETO",
         "INSERT INTO \"VESKA_FIN.CONFIG_BOLETO\" (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR) VALUES (1, 7)",
         "DELETE FROM \"VESKA_FIN.TIPO_CODBAR\" WHERE ID_TIPO_CODBAR = 7",
         "o tipo de código de barras não pode ser excluído: há campos dele (CONFIG_BOLETO)"},
    };
    Plain plain(file);
    // Type 7 is tied to bank 991 and not to 990. Otherwise the type itself would hold bank 990
    // through all the cases, and its message could stand in for the one expected.
    ASSERT_EQ(plain.run(kParents), "");
    for (const Case& k : cases) {
        // The cases run in one loop, so the expected message is attached to a failure to tell
        // which of them it was.
        SCOPED_TRACE(k.message);
        const std::string delete_parent =
            k.delete_parent.empty() ? "DELETE FROM \"VESKA_FIN.BANCO\" WHERE CODIGO_BANCO = 990" : k.delete_parent;
        // run answers with an empty text on success and with the error message otherwise. A child
        // that was not stored would make the deletion succeed for the wrong reason, hence the
        // ASSERT.
        ASSERT_EQ(plain.run(k.insert), "");
        // The whole text is compared, so nothing may be added before or after the sentence that
        // the schema raises.
        EXPECT_EQ(plain.run(delete_parent), k.message);
        // The refusal must also leave the data alone: banks 990 and 991, type 7 and supplier 5 are
        // all still there, whichever parent the case tried to delete.
        EXPECT_EQ(plain.count("VESKA_FIN.BANCO"), 2);
        EXPECT_EQ(plain.count("VESKA_FIN.TIPO_CODBAR"), 1);
        EXPECT_EQ(plain.count("VESKA_MAT.FORNECEDOR"), 1);
        // Releases the parent for the next case. It also clears the key: both CONFIG_BOLETO cases
        // insert their row as number 1.
        ASSERT_EQ(plain.run("DELETE FROM \"" + k.child + "\""), "");
    }
    // Held by nothing now: each goes.
    EXPECT_EQ(plain.run("DELETE FROM \"VESKA_MAT.FORNECEDOR\"; DELETE FROM \"VESKA_FIN.TIPO_CODBAR\";"
                        " DELETE FROM \"VESKA_FIN.BANCO\""),
              "");
}

// Another user deleted the bank (or the agency, the account, the bar-code type) meanwhile: the row
// naming it is refused, inserted or moved there; a row naming none, or one that is there, is kept.
TEST_F(SchemaReferences, ARowNamingAParentThatIsNotThereIsNotStored) {
    // The three statements of a case work on the same table: an insert naming an absent parent, an
    // update moving a stored row to an absent parent, and a statement that is accepted. One
    // message serves both refusals.
    struct Case {
        std::string insert_missing, update_missing, insert_present, message;
    };
    // Each refused insert has one absent parent and the others in place, so the message is
    // unambiguous. For the payment parameter, account 3 with bank 992 lacks the bank, while
    // account 8 with bank 990 lacks the account. The order matters as well: the account case for
    // that table has an UPDATE as its accepted statement and relies on the row stored by the case
    // before it.
    const std::vector<Case> cases = {
        {"INSERT INTO \"VESKA_FIN.AGENCIA\" (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (2, 992, '1')",
         "UPDATE \"VESKA_FIN.AGENCIA\" SET CODIGO_BANCO = 992",
         "INSERT INTO \"VESKA_FIN.AGENCIA\" (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (2, 990, '1')",
         "a agência não pode ser gravada: o banco dela não existe (BANCO)"},
        {"INSERT INTO \"VESKA_FIN.CONTA_CORRENTE\" (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA,"
         " NUMERO_CONTA) VALUES (4, 9, 1, '1')",
         "UPDATE \"VESKA_FIN.CONTA_CORRENTE\" SET SEQUENCIAL_AGENCIA = 9",
         "INSERT INTO \"VESKA_FIN.CONTA_CORRENTE\" (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA,"
         " NUMERO_CONTA) VALUES (4, 1, 1, '1')",
         "a conta corrente não pode ser gravada: a agência dela não existe (AGENCIA)"},
        {"INSERT INTO \"VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO\" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO)"
         " VALUES (3, 992)",
         "UPDATE \"VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO\" SET CODIGO_BANCO = 992",
         "INSERT INTO \"VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO\" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO)"
         " VALUES (3, 990)",
         "o parâmetro de pagamento eletrônico não pode ser gravado: o banco dele não existe (BANCO)"},
        {"INSERT INTO \"VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO\" (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO)"
         " VALUES (8, 990)",
         "UPDATE \"VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO\" SET SEQUENCIAL_CONTA_CORRENTE = 8",
         "UPDATE \"VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO\" SET SEQUENCIAL_CONTA_CORRENTE = 3",
         "o parâmetro de pagamento eletrônico não pode ser gravado: a conta corrente dele não existe (CONTA_CORRENTE)"},
        {"INSERT INTO \"VESKA_FIN.TIPO_CODBAR\" (ID_TIPO_CODBAR, CODIGO_BANCO) VALUES (8, 992)",
         "UPDATE \"VESKA_FIN.TIPO_CODBAR\" SET CODIGO_BANCO = 992 WHERE ID_TIPO_CODBAR = 8",
         "INSERT INTO \"VESKA_FIN.TIPO_CODBAR\" (ID_TIPO_CODBAR, CODIGO_BANCO) VALUES (8, 990)",
         "o tipo de código de barras não pode ser gravado: o banco dele não existe (BANCO)"},
        {"INSERT INTO \"VESKA_FIN.CONFIG_BOLETO\" (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR) VALUES (1, 9)",
         "UPDATE \"VESKA_FIN.CONFIG_BOLETO\" SET ID_TIPO_CODBAR = 9",
         "INSERT INTO \"VESKA_FIN.CONFIG_BOLETO\" (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR) VALUES (1, 7)",
         "o campo não pode ser gravado: o tipo de código de barras dele não existe (TIPO_CODBAR)"},
        {"INSERT INTO \"VESKA_FIN.TITULO_PAGAR_MODALIDADE\" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
         " CODIGO_BANCO_MODALIDADE) VALUES (1, 1, 992)",
         "UPDATE \"VESKA_FIN.TITULO_PAGAR_MODALIDADE\" SET CODIGO_BANCO_MODALIDADE = 992",
         "INSERT INTO \"VESKA_FIN.TITULO_PAGAR_MODALIDADE\" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
         " CODIGO_BANCO_MODALIDADE) VALUES (1, 1, 990)",
         "a modalidade de pagamento não pode ser gravada: o banco dela não existe (BANCO)"},
        {"INSERT INTO \"VESKA_FIN.TITULO_PAGAR_MODALIDADE\" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
         " ID_TIPO_CODBAR) VALUES (2, 1, 9)",
         "UPDATE \"VESKA_FIN.TITULO_PAGAR_MODALIDADE\" SET ID_TIPO_CODBAR = 9",
         "INSERT INTO \"VESKA_FIN.TITULO_PAGAR_MODALIDADE\" (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
         " ID_TIPO_CODBAR) VALUES (2, 1, 7)",
         "a modalidade de pagamento não pode ser gravada: o tipo de código de barras dela não existe (TIPO_CODBAR)"},
    };
    Plain plain(file);
    // The same parents as in the deletion test: banks 990 and 991 and bar-code type 7 serve here
    // as the ones that are there.
    ASSERT_EQ(plain.run(kParents), "");
    // Agency 1 of bank 990 and account 3 in that agency are the valid parents for the account and
    // payment parameter cases.
    ASSERT_EQ(plain.run("INSERT INTO \"VESKA_FIN.AGENCIA\" (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA)"
                        " VALUES (1, 990, '0001');"
                        "INSERT INTO \"VESKA_FIN.CONTA_CORRENTE\" (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA,"
                        " CODIGO_EMPRESA, NUMERO_CONTA) VALUES (3, 1, 1, '1')"),
              "");
    // Bank 992 was there and another user removed it; so were agency 9 and bar-code type 9.
    ASSERT_EQ(plain.run("INSERT INTO \"VESKA_FIN.BANCO\" (CODIGO_BANCO) VALUES (992);"
                        " DELETE FROM \"VESKA_FIN.BANCO\" WHERE CODIGO_BANCO = 992"),
              "");
    // The order of the three steps is needed. An UPDATE that finds no row changes nothing and
    // raises nothing, so the accepted row has to be stored before the refused move can be seen.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        // This uses the same key as the accepted insert that follows in most cases, so it must
        // leave no row behind.
        EXPECT_EQ(plain.run(k.insert_missing), k.message);
        ASSERT_EQ(plain.run(k.insert_present), "");
        // Most of these updates have no WHERE and so reach whatever rows the table holds. The one
        // on TIPO_CODBAR is limited to type 8, the row its own case has just added, and leaves
        // type 7 out.
        EXPECT_EQ(plain.run(k.update_missing), k.message);
    }
    // The two accepted inserts are rows 1 and 2, one with bank 990 and no type, the other with
    // type 7 and no bank. A third row would mean that a refused insert had been stored after all.
    EXPECT_EQ(plain.count("VESKA_FIN.TITULO_PAGAR_MODALIDADE"), 2);
    // A modality row of no bank and no bar-code type, or moved to another bank that is there.
    EXPECT_EQ(plain.run("INSERT INTO \"VESKA_FIN.TITULO_PAGAR_MODALIDADE\" (ID_TITULO_PAGAR_MODALIDADE,"
                        " SEQUENCIAL_TITULO_PAGAR) VALUES (3, 1);"
                        " UPDATE \"VESKA_FIN.TITULO_PAGAR_MODALIDADE\" SET CODIGO_BANCO_MODALIDADE = 991 WHERE"
                        " ID_TITULO_PAGAR_MODALIDADE = 1"),
              "");
    // A bank's code list may come before its bank is registered.
    EXPECT_EQ(plain.run("INSERT INTO \"VESKA_FIN.OCORRENCIA_RETORNO\" VALUES (993, '00', 'Efetivado')"), "");
}

}  // namespace
