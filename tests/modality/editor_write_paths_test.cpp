// The modality editor changes a row only when the person means to: opening a stored row writes
// nothing into it, F3 never reaches a search button the show disabled, a title of a closed
// incoming invoice is only left, the write-back never hits a supplier it did not find, the PIX
// key is tested at save on every bank page that holds one, and bank 399's kind list does what
// its items say.
#include <string>

#include "platform/ui/Keys.h"
#include "tests/fixtures/modality_editor_person.h"
#include "tests/modality/pix_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Hands = fixtures::ModalityEditorHands;

class EditorWritePaths : public PixTest {
protected:
    EditorWritePaths() {
        add_banks({{399, "HSBC"}});
        connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240', REMESSA_PAGAMENTO_ELETRONICO = 'H'"
                            " WHERE CODIGO_BANCO = 399");
        add_slip_bank_types();
    }
    // "Sair", and No to the question: the payer columns that the field rules fill at every show
    // are not saved.
    void leaves_without_saving(Editor& e) {
        script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
        Hands(e).click("B_Sair");
    }
    // A stored column of the modality row `id`.
    std::string stored(int id, const char* column) {
        const auto rows = connection->query(std::string("SELECT ") + column +
                                                " FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = :1",
                                            {Variant(id)});
        return rows.empty() ? "<none>" : rows[0][0].AsString();
    }
};

// A stored slip row of 399 ("30", "31") or of 237 in the Pagfor layout ("31"), whose slip bank 33
// carries the bar-code type 8 (33's default is 7): opened, the row keeps type 8; left without
// saving, nothing is written.
TEST_F(EditorWritePaths, OpeningASlipRowNeverWritesItsBanksDefaultBarCodeType) {
    connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'PAGFOR' WHERE CODIGO_BANCO = 237");
    struct Case {
        int id, bank;
        const char* kind;
    };
    const Case cases[] = {{1, 399, "31"}, {2, 399, "30"}, {3, 237, "31"}};
    for (const Case& c : cases)
        modalidade(c.id, c.bank, c.kind, ", CODIGO_BANCO_FORNECEDOR, ID_TIPO_CODBAR", ", 33, 8");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.kind);
        altera(c.id, [&](Editor& e) {
            EXPECT_EQ(col(e, "ID_TIPO_CODBAR"), "8");
            leaves_without_saving(e);
        });
        EXPECT_EQ(stored(c.id, "ID_TIPO_CODBAR"), "8");
        EXPECT_FALSE(modalidades()->UpdatesPending());
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// A title with a payee of its own: the payee-bank search buttons are disabled and F3 in their
// read-only edits opens no search (the script fails on a search dialog), so the payee's bank
// stays as the title brought it.
TEST_F(EditorWritePaths, F3NeverReachesASearchButtonTheShowDisabled) {
    titulo(3);
    struct Case {
        int id, bank;
        const char* edit;
        const char* button;
    };
    const Case cases[] = {{1, 341, "dbeCodBancoFornItau", "psqBancoItau1"},
                          {2, 399, "DBEdit6", "SpeedButton8"}};
    for (const Case& c : cases) modalidade(c.id, c.bank, "01", ", CODIGO_BANCO_FORNECEDOR", ", 104");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        altera(c.id, [&](Editor& e) {
            Hands h(e);
            EXPECT_FALSE(h.find(c.button).Enabled());
            h.focus(c.edit).press(VK_F3);
            EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "104");
            leaves_without_saving(e);
        });
        EXPECT_EQ(stored(c.id, "CODIGO_BANCO_FORNECEDOR"), "104");
    }
}

// A title of a closed incoming invoice is only left: no question, nothing written. The next title,
// which has a payee of its own, keeps "&Atualizar Fornecedor" disabled; the one after, without a
// payee, has it enabled again.
TEST_F(EditorWritePaths, AClosedInvoiceIsOnlyLeftAndTheNextTitleKeepsItsOwnLocks) {
    modalidade(1, 341, "01", ", CODIGO_BANCO_FORNECEDOR", ", 104");
    auto* fechada = new TQuery(app_);
    fechada->DatabaseName = "Data_Base";
    fechada->SQL.SetText("SELECT T.*, 99 AS SEQUENCIAL_TRIBUTACAO_ENTRADA FROM VESKA_FIN.TITULO_LISTA_TESTE T");
    fechada->Open();
    editor().set_title_row(fechada);
    altera(1, [&](Editor& e) {
        Hands h(e);
        for (const char* c : {"B_Grava", "B_AtualizaCadForn", "DBEdit2", "PageControl1"})
            EXPECT_FALSE(h.find(c).Enabled()) << c;
        h.click("B_Sair");  // no question: the script fails on one
    });
    EXPECT_EQ(stored(1, "CODIGO_BANCO_FORNECEDOR"), "104");
    titulo(3);
    editor().set_title_row(title_);
    altera(1, [&](Editor& e) {
        EXPECT_FALSE(Hands(e).find("B_AtualizaCadForn").Enabled());
        EXPECT_TRUE(Hands(e).find("B_Grava").Enabled());
        leaves_without_saving(e);
    });
    titulo(0);
    altera(1, [&](Editor& e) {
        EXPECT_TRUE(Hands(e).find("B_AtualizaCadForn").Enabled());
        leaves_without_saving(e);
    });
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The write-back names one supplier: a title whose supplier is not in the registry is told so and
// no supplier changes.
TEST_F(EditorWritePaths, TheSupplierWriteBackRefusesASupplierItDidNotFind) {
    connection->execute("UPDATE VESKA_FIN.TITULO_LISTA_TESTE SET CODIGO_FORNECEDOR = 6");
    title_->Close();
    title_->Open();
    const auto antes = connection->query("SELECT * FROM VESKA_MAT.FORNECEDOR");
    modalidade(1, 356, "01", ", CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR", ", 1, '556677'");
    altera(1, [&](Editor& e) {
        script_.expect_dialog(
            "Confirma a atualização dos dados referente \r a banco, agência e conta-corrente no cadastro do fornecedor?",
            mrYes);
        script_.expect_dialog("Não foi possível atualizar os dados no cad. do forncedor!\r\n"
                              "O fornecedor 6 não foi encontrado no cadastro.",
                              mtWarning, mrOk);
        Hands(e).click("B_AtualizaCadForn");
    });
    EXPECT_EQ(connection->query("SELECT * FROM VESKA_MAT.FORNECEDOR"), antes);
    EXPECT_FALSE(connection->in_transaction());
}

// On each bank page with a key, a PIX e-mail key without an at sign still being typed (the focus
// in its memo) is refused by "Grava": the message, the editor open, nothing stored. Corrected, it
// is stored as typed, in capitals.
TEST_F(EditorWritePaths, ThePixKeyIsTestedAtSaveOnEveryBankPageWithAKey) {
    struct Page {
        int bank;
        const char* key_type;
        const char* key;
    };
    const Page pages[] = {{41, "ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix"},
                          {637, "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix"},
                          {341, "cxTipoChave", "memoChave"},
                          {237, "cxDBRG_tipo_chave_pix", "DBM_chave_pix"}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.bank);
        connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE");
        pix_row(p.bank, "45", [&](Editor& e) {
            Hands h(e);
            h.bank(p.bank).bring_up(p.key);
            h.choose_option(p.key_type, "E-mail");
            // Typed over the supplier's key.
            h.type(p.key, "pix.fornecedor.com");
            script_.expect_dialog("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.", mtError, mrOk);
            h.click("B_Grava");
            EXPECT_EQ(e.ModalResult(), mrNone);
            EXPECT_EQ(h.focused(), p.key);
            EXPECT_EQ(connection->query("SELECT COUNT(*) FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").at(0).at(0).AsInteger(), 0);
            h.keys("@x");
            h.click("B_Grava");
            EXPECT_NE(e.ModalResult(), mrNone);
        });
        EXPECT_EQ(connection->query("SELECT CHAVE_PIX FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").at(0).at(0).AsString(),
                  "PIX.FORNECEDOR.COM@X");
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// Bank 399's kind list: a kind paid into a 399 account defaults the payee's bank to 399 and runs
// the bank edit's exit (the bank's name shows); "Crédito Administrativo" leaves the value as it
// was; the other banks' slips read "... de Cobrança em outros Bancos" and drop the 399 bank.
TEST_F(EditorWritePaths, Bank399sKindListDefaultsTheBankAndRunsItsExit) {
    nova_row(399, "01", nullptr, [&](Editor& e) {
        Hands h(e);
        h.type("DBEdit6", "\b").leave();
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "");
        h.choose("DBComboBox2", "Crédito Conta Corrente");
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "399");
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "HSBC");
        auto* value = e.Control<TDBEdit>("DBEdit3");
        value->ReadOnly = true;
        h.choose("DBComboBox2", "Crédito Administrativo");
        EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "02");
        EXPECT_TRUE(value->ReadOnly);
        h.choose("DBComboBox2", "Liquidação de Títulos em Carteira em outros Bancos");
        EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "31");
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "");
        EXPECT_EQ(e.Control<TTabSheet>("TabSheet2")->Caption, "Liquidação de Títulos em Carteira de Cobrança em outros Bancos");
    });
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// Banrisul's PIX account types are "01" current, "02" payment and "03" savings.
TEST_F(EditorWritePaths, BanrisulsPixAccountTypesAreItsThreeCodes) {
    auto* group = editor().Control<TcxDBRadioGroup>("ckb_Banrisul_tipo_conta_pix");
    ASSERT_EQ(group->Properties.Items.size(), 3u);
    const char* codes[] = {"01", "02", "03"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(group->Properties.Items[i].Value.AsString(), codes[i]);
    EXPECT_EQ(group->Properties.Items[1].Caption, "Conta Pagamento");
}

}  // namespace
