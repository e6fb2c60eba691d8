// "&Atualizar Fornecedor" through the editor: the row's payee account, or on the four PIX banks
// its PIX key, written into the title's supplier; a write-back that fails leaves the supplier and
// the row as they were.
#include <utility>
#include <vector>

#include "tests/modality/pix_fixture.h"
#include "tests/modality/slip_texts.h"

namespace {
using modality_test::kEmailMessage;

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Columns = std::vector<std::pair<const char*, const char*>>;  // nullptr: cleared
using Supplier = std::vector<std::string>;

const char* const kConfirm =
    "Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do fornecedor?";
// Success and failure both come up as mtWarning, so only the text tells them apart. A key that is
// written shows neither.
const char* const kUpdated = "Dados atualizados!";
const char* const kFailed = "Não foi possível atualizar os dados no cad. do forncedor!";

// Supplier 5 as the fixture stores it: bank, branch, branch digit, account, account digit, key
// type, key.
const Supplier kStored = {"237", "1234", "5", "98765", "4", "02", "pix@fornecedor.com.br"};

// The leading zero and the letter are deliberate: branch "0123" comes back from the supplier as
// "123" because it is written as a number, while the digit "X" must survive as text. No key column
// is listed, so the supplier's key has to stay as stored.
const Columns kAccount = {{"CODIGO_BANCO_FORNECEDOR", "1"},   {"CODIGO_AGENCIA_FORNECEDOR", "0123"},
                          {"DIGITO_AGENCIA_FORNECEDOR", "X"}, {"CONTA_CORRENTE_FORNECEDOR", "556677"},
                          {"DIGITO_CONTA_FORNECEDOR", "8"}};

class SupplierWriteBackTest : public PixTest {
protected:
    // Returns the columns in the order of kStored, so a whole supplier compares in one EXPECT_EQ.
    // A NULL becomes "<null>", which keeps it apart from an empty string; at(0) throws if supplier
    // 5 is gone.
    Supplier supplier() {
        const auto rows = connection->query(
            "SELECT CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_CORRENTE,"
            "       TIPO_CHAVE, CHAVE_PIX FROM VESKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 5");
        Supplier out;
        for (const Variant& v : rows.at(0)) out.push_back(v.IsNull() ? "<null>" : v.AsString());
        return out;
    }
    // Must write the same values as kStored: the cases that expect no change compare against that
    // constant after this reset.
    void reset_supplier() {
        connection->execute(
            "UPDATE VESKA_MAT.FORNECEDOR SET CODIGO_BANCO = 237, CODIGO_AGENCIA = '1234', DIGITO_AGENCIA = '5',"
            " CONTA_CORRENTE_FORNECEDOR = '98765', DIGITO_CONTA_CORRENTE = '4', TIPO_CHAVE = '02',"
            " CHAVE_PIX = 'pix@fornecedor.com.br' WHERE CODIGO_FORNECEDOR = 5");
    }
    // Sets the dataset fields directly, without going through the edit controls. Columns not
    // listed keep what the row already had, and nullptr makes a field null instead of giving it an
    // empty text.
    static void fill(Editor& e, const Columns& columns) {
        for (const auto& [column, value] : columns) {
            TField* f = e.MainTable->FieldByName(column);
            if (value) f->SetAsString(value);
            else f->Clear();
        }
    }
};

}  // namespace

TEST_F(SupplierWriteBackTest, WritesTheAccountOrOnThePixBanksTheKey) {
    struct Dialog {
        const char* text;
        TMsgDlgType type;
    };
    struct Case {
        const char* name;
        int bank;
        const char* kind;
        // What fill puts into the row before the click.
        Columns row;
        TModalResult answer;
        std::vector<Dialog> after;  // the dialogs that follow the confirmation
        Supplier supplier;
        // The row's CHAVE_PIX after the click. nullptr skips the check, while "" demands an empty
        // key.
        const char* row_key;
    };
    const Columns pix_key = {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "novo@pix.com.br"}};
    // Bank and kind decide together what is written: 341 writes the account on kind 01 but the key
    // on kind 47, and 356 writes the account even on kind 45. Each success also pins the half that
    // must not move: account cases keep "02" and the old key, key cases keep 237/1234/5/98765/4.
    const Case cases[] = {
        {"356 writes the account, the branch as a number", 356, "01", kAccount, mrYes, {{kUpdated, mtWarning}},
         {"1", "123", "X", "556677", "8", "02", "pix@fornecedor.com.br"}, nullptr},
        {"341 kind 01 writes the account", 341, "01", kAccount, mrYes, {{kUpdated, mtWarning}},
         {"1", "123", "X", "556677", "8", "02", "pix@fornecedor.com.br"}, nullptr},
        {"a PIX kind on another bank writes the account", 356, "45", kAccount, mrYes, {{kUpdated, mtWarning}},
         {"1", "123", "X", "556677", "8", "02", "pix@fornecedor.com.br"}, nullptr},
        {"empty numbers are written as 0", 356, "01",
         {{"CODIGO_BANCO_FORNECEDOR", nullptr}, {"CODIGO_AGENCIA_FORNECEDOR", nullptr},
          {"DIGITO_AGENCIA_FORNECEDOR", nullptr}, {"CONTA_CORRENTE_FORNECEDOR", nullptr},
          {"DIGITO_CONTA_FORNECEDOR", nullptr}},
         mrYes, {{kUpdated, mtWarning}}, {"0", "0", "<null>", "0", "<null>", "02", "pix@fornecedor.com.br"}, nullptr},
        {"41 kind 45 writes the key in capitals, no message", 41, "45", pix_key, mrYes, {},
         {"237", "1234", "5", "98765", "4", "02", "NOVO@PIX.COM.BR"}, "NOVO@PIX.COM.BR"},
        {"341 kind 47 with no key writes an empty key and the row's type", 341, "47",
         {{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", nullptr}}, mrYes, {},
         {"237", "1234", "5", "98765", "4", "03", "<null>"}, ""},
        {"No writes nothing", 356, "01", kAccount, mrNo, {}, kStored, nullptr},
        {"a branch with a letter fails", 356, "01", {{"CODIGO_AGENCIA_FORNECEDOR", "01A3"}}, mrYes,
         {{kFailed, mtWarning}}, kStored, nullptr},
        {"a key that fails its test fails", 637, "45", {{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "novo.pix.com.br"}}, mrYes,
         {{kEmailMessage, mtError}, {kFailed, mtWarning}}, kStored, "novo.pix.com.br"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one supplier, and a successful one changes it, so each must start from
        // the stored values.
        reset_supplier();
        pix_row(c.bank, c.kind, [&](Editor& e) {
            fill(e, c.row);
            // The answers are queued before the click because the click itself opens the dialogs:
            // first the confirmation, then those in c.after in their order. The bad key on 637,
            // for instance, gives the e-mail message and then the failure.
            script_.expect_dialog(kConfirm, mtInformation, c.answer);
            for (const Dialog& d : c.after) script_.expect_dialog(d.text, d.type, mrOk);
            ui::click(*e.B_AtualizaCadForn);
            // Read while the editor is still open, which shows that the button writes the supplier
            // by itself, without the row being posted.
            EXPECT_EQ(supplier(), c.supplier);
            if (c.row_key) {
                EXPECT_EQ(col(e, "CHAVE_PIX"), c.row_key);
            }
            EXPECT_EQ(e.MainTable->State(), dsInsert);  // the row itself is not saved
        });
    }
    EXPECT_TRUE(errors.empty());
}

// A database error while writing: nothing of the supplier changes and the row keeps its key as
// it was typed, whether the write-back ran in a transaction of its own or inside one already open
// (which stays open, with what it held).
TEST_F(SupplierWriteBackTest, AFailingWriteBackLeavesSupplierAndRowAsTheyWere) {
    // The database refuses any other bank or key for supplier 5.
    connection->execute(
        "ALTER TABLE VESKA_MAT.FORNECEDOR ADD COLUMN TRAVA NUMBER(1)"
        " CHECK (CODIGO_BANCO = 237 AND CHAVE_PIX = 'pix@fornecedor.com.br')");
    struct Case {
        const char* name;
        int bank;
        const char* kind;
        Columns row;
        bool open_transaction;
    };
    // The lower-case letters matter: a successful write can leave the row's key in capitals, so a
    // row not put back would show "123E4567-E89B-..." and differ from what was typed.
    const char* const kRandomKey = "123e4567-e89b-12d3-a456-426614174000";
    // The account case breaks the bank half of the constraint (1 instead of 237), the two key
    // cases its key half.
    const Case cases[] = {
        {"account", 356, "01", kAccount, false},
        {"PIX key", 41, "45", {{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", kRandomKey}}, false},
        {"PIX key inside an open transaction", 341, "45", {{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", kRandomKey}}, true},
    };
    // The supplier is not reset between these cases: every write is refused, so it must still
    // equal kStored each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.open_transaction) {
            connection->start_transaction();
            // A marker of the owner's earlier work. If the failure rolled back the whole
            // transaction instead of its own part, this name would be lost.
            connection->execute("UPDATE VESKA_FIN.BANCO SET NOME = 'Caixa Nova' WHERE CODIGO_BANCO = 104");
        }
        pix_row(c.bank, c.kind, [&](Editor& e) {
            fill(e, c.row);
            // Taken after fill and before the click, so the comparison is with the row as typed;
            // the account case, which fills no key, compares the key the row came with.
            const std::string key = col(e, "CHAVE_PIX"), key_type = col(e, "TIPO_CHAVE");
            script_.expect_dialog(kConfirm, mtInformation, mrYes);
            script_.expect_dialog(kFailed, mtWarning, mrOk);
            ui::click(*e.B_AtualizaCadForn);
            EXPECT_EQ(supplier(), kStored);
            EXPECT_EQ(col(e, "CHAVE_PIX"), key);
            EXPECT_EQ(col(e, "TIPO_CHAVE"), key_type);
        });
        // Checks both directions: a transaction the write-back began is ended after the failure,
        // and one it found open is still open.
        EXPECT_EQ(connection->in_transaction(), c.open_transaction);
        if (c.open_transaction) {
            EXPECT_EQ(connection->query("SELECT NOME FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = 104").at(0).at(0).AsString(),
                      "Caixa Nova");
            // Ends the transaction opened for this case, so that neither it nor the changed bank
            // name outlives the loop.
            connection->rollback();
        }
    }
    EXPECT_TRUE(errors.empty());
}

// Inside a transaction already open the write-back stands under a savepoint of its own: the
// supplier is written and the transaction is left open for its owner to end.
TEST_F(SupplierWriteBackTest, InsideAnOpenTransactionTheWriteBackLeavesItOpen) {
    connection->start_transaction();
    pix_row(356, "01", [&](Editor& e) {
        fill(e, kAccount);
        script_.expect_dialog(kConfirm, mtInformation, mrYes);
        script_.expect_dialog(kUpdated, mtWarning, mrOk);
        ui::click(*e.B_AtualizaCadForn);
    });
    EXPECT_TRUE(connection->in_transaction());
    // Read on the same connection, so the new account is visible although nothing is committed
    // yet.
    EXPECT_EQ(supplier(), (Supplier{"1", "123", "X", "556677", "8", "02", "pix@fornecedor.com.br"}));
    // The rollback proves that the write belonged to the outer transaction: had the write-back
    // committed, bank "1" would remain instead of "237".
    connection->rollback();
    EXPECT_EQ(supplier(), kStored);
    EXPECT_TRUE(errors.empty());
}
