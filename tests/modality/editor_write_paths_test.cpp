// The modality editor changes a row only when the person means to: opening a stored row writes
// nothing into it, F3 never reaches a search button the show disabled, a title of a closed
// incoming invoice is only left, the write-back never hits a supplier it did not find, the PIX
// key is tested at save on every bank page that holds one, and bank 399's kind list does what
// its items say.
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Keys.h"
#include "tests/fixtures/modality_editor_person.h"
#include "tests/modality/pix_fixture.h"
#include "tests/payables/payables_fixture.h"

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
};

// The title list, its detail and the editor as a person reaches them: titles of the supplier,
// each with one stored modality row; the banks the rows name, and bank 33's bar-code types
// (7 its default, 8 another).
class EditorFromTheDetail : public PayablesTest {
protected:
    EditorFromTheDetail() {
        connection->execute_script(R"(
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (341, 'Itaú', 'ITAU', 'CNAB 240');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (104, 'Caixa');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (399, 'HSBC', 'H', 'CNAB 240');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (237, 'Bradesco', 'PAGFOR', 'PAGFOR');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (33, 'Santander', 'SANT', 'CNAB 240');
            INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)
                 VALUES (7, 33, 'Santander padrão', 1);
            INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)
                 VALUES (8, 33, 'Santander outro', 0);
        )");
    }
    // A title numbered `numero` with its modality row `id` of `banco` and `tipo`, paid into a
    // bank-104 account (`colunas` then sets more of the row, as "COLUMN = value, ...").
    int64_t titulo_com_modalidade(const std::string& numero, int64_t id, std::optional<int64_t> nota = {},
                                  int banco = 341, const std::string& tipo = "01", const std::string& colunas = "") {
        const int64_t t = titulo({.numero_titulo = numero, .data_vencimento = kHoje + 20,
                                  .sequencial_tributacao_entrada = nota});
        fixtures::add_payable_modality(*connection, t, {.id = id, .banco = banco, .modalidade = tipo});
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR_MODALIDADE SET CODIGO_BANCO_FORNECEDOR = 104" +
                                (colunas.empty() ? "" : ", " + colunas) + " WHERE ID_TITULO_PAGAR_MODALIDADE = :1",
                            {Variant::FromInt64(id)});
        return t;
    }
    // Opens the title `numero` from the list with "Altera", clicks "&Modifica" on its modality
    // tab and plays `fill` in the editor; the detail is then left with "Sair".
    void modifica(const std::string& numero, const std::function<void(fixtures::ModalityEditorHands&)>& fill) {
        if (!lista) abre_lista();
        ASSERT_TRUE(localiza(numero));
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& detalhe) {
            person.change(detalhe, fill);
            fixtures::Hands(detalhe).click("B_Sair");
        });
        ui::click(*lista->B_Altera);
        script_.verify();
    }
    std::string banco_fornecedor(int64_t id) { return guardada(id, "CODIGO_BANCO_FORNECEDOR"); }
    std::string guardada(int64_t id, const std::string& coluna) {
        return connection
            ->query("SELECT " + coluna + " FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = :1",
                    {Variant::FromInt64(id)})
            .at(0)
            .at(0)
            .AsString();
    }
    // "Sair" on a row left as it was shown: no question (the script fails on one).
    void sai(fixtures::ModalityEditorHands& e) { e.click("B_Sair"); }
    // "Sair", and No to the question on a row the person changed.
    void sai_sem_gravar(fixtures::ModalityEditorHands& e) {
        script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
        e.click("B_Sair");
    }
    fixtures::ModalityEditorPerson person{script_};
};

// A title of a closed incoming invoice is only left: no question, nothing written. The next title,
// which has a payee of its own, keeps "&Atualizar Fornecedor" disabled; the one after, without a
// payee, has it enabled again.
TEST_F(EditorFromTheDetail, AClosedInvoiceIsOnlyLeftAndTheNextTitleKeepsItsOwnLocks) {
    titulo_com_modalidade("N1", 1, 99);
    const int64_t com_favorecido = titulo_com_modalidade("N2", 2);
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 3 WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                        {Variant::FromInt64(com_favorecido)});
    titulo_com_modalidade("N3", 3);
    modifica("N1", [&](fixtures::ModalityEditorHands& e) {
        for (const char* c : {"B_Grava", "B_AtualizaCadForn", "DBEdit2", "PageControl1"})
            EXPECT_FALSE(e.find(c).Enabled()) << c;
        e.click("B_Sair");  // no question: the script fails on one
    });
    EXPECT_EQ(banco_fornecedor(1), "104");
    modifica("N2", [&](fixtures::ModalityEditorHands& e) {
        EXPECT_FALSE(e.find("B_AtualizaCadForn").Enabled());
        EXPECT_TRUE(e.find("B_Grava").Enabled());
        sai(e);
    });
    modifica("N3", [&](fixtures::ModalityEditorHands& e) {
        EXPECT_TRUE(e.find("B_AtualizaCadForn").Enabled());
        sai(e);
    });
    EXPECT_EQ(banco_fornecedor(2), "104");
    EXPECT_EQ(banco_fornecedor(3), "104");
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// A stored slip row of 399 ("30", "31") or of 237 in the Pagfor layout ("31"), whose slip bank 33
// carries the bar-code type 8 (33's default is 7): opened, the row keeps type 8; left without
// saving, nothing is written and nothing waits in the detail's rows.
TEST_F(EditorFromTheDetail, OpeningASlipRowNeverWritesItsBanksDefaultBarCodeType) {
    struct Case {
        int id, bank;
        const char* kind;
    };
    const Case cases[] = {{1, 399, "31"}, {2, 399, "30"}, {3, 237, "31"}};
    for (const Case& c : cases)
        titulo_com_modalidade("S" + std::to_string(c.id), c.id, {}, c.bank, c.kind,
                              "CODIGO_BANCO_FORNECEDOR = 33, ID_TIPO_CODBAR = 8");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.kind);
        modifica("S" + std::to_string(c.id), [&](fixtures::ModalityEditorHands& e) {
            EXPECT_EQ(e.column("ID_TIPO_CODBAR"), "8");
            sai(e);
            EXPECT_FALSE(lista->Detalhe->Q_Titulo_Modalidade->UpdatesPending());
        });
        EXPECT_EQ(guardada(c.id, "ID_TIPO_CODBAR"), "8");
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// A stored row opened with "&Modifica" and left at once, on every bank page: no question, and
// nothing of what the show filled in (the payer, the drawer) is written or left waiting. A
// row the person changed is still asked about.
TEST_F(EditorFromTheDetail, OpeningARowAndLeavingItAtOnceAsksNothing) {
    connection->execute_script(R"(
        INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
             VALUES (1, 'Banco do Brasil', 'BB', 'CNAB 240');
        INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (41, 'Banrisul');
        INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (356, 'Banco Real');
        INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (409, 'Unibanco');
        INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (422, 'Safra');
        INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (637, 'Sofisa');
        INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (745, 'Citibank');
        INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (756, 'Sicoob');
    )");
    struct Case {
        int bank;
        const char* kind;
        const char* page;
    };
    const Case cases[] = {{1, "01", "TabBrasil"},       {33, "01", "TabSantander"}, {41, "01", "tabBanrisul"},
                          {237, "01", "TabBradesco"},   {341, "01", "TabItau"},     {341, "45", "TabItau"},
                          {341, "30", "TabItau"},       {356, "01", "TabReal"},     {399, "01", "TabHSBC"},
                          {409, "01", "TabUnibanco"},   {422, "01", "tabSafra"},    {637, "01", "tabSofisa"},
                          {745, "071", "TabCitibank"},  {756, "01", "TbSSicoob"},   {237, "03", "TabBradescoCNAB240"}};
    const std::string columns = "SELECT * FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE ORDER BY ID_TITULO_PAGAR_MODALIDADE";
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        titulo_com_modalidade("M" + std::to_string(id), id, {}, c.bank, c.kind);
    }
    const auto stored = connection->query(columns);
    id = 0;
    for (const Case& c : cases) {
        ++id;
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.kind);
        if (std::string(c.page) == "TabBradescoCNAB240")
            connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
        modifica("M" + std::to_string(id), [&](fixtures::ModalityEditorHands& e) {
            EXPECT_EQ(e.find<TPageControl>("PageControl1").ActivePage()->Name, c.page);
            e.click("B_Sair");  // the script fails on a question
            EXPECT_NE(e.form().ModalResult(), mrNone);
            EXPECT_FALSE(lista->Detalhe->Q_Titulo_Modalidade->UpdatesPending());
        });
    }
    EXPECT_EQ(connection->query(columns), stored);

    // Changed, the row is asked about.
    modifica("M1", [&](fixtures::ModalityEditorHands& e) {
        e.value("99,00");
        sai_sem_gravar(e);
    });
    EXPECT_EQ(connection->query(columns), stored);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// A title with a payee of its own: the payee-bank search buttons are disabled and F3 in their
// read-only edits opens no search (the script fails on a search dialog), so the payee's bank
// stays as the title brought it.
TEST_F(EditorFromTheDetail, F3NeverReachesASearchButtonTheShowDisabled) {
    struct Case {
        int id, bank;
        const char* edit;
        const char* button;
    };
    const Case cases[] = {{1, 341, "dbeCodBancoFornItau", "psqBancoItau1"}, {2, 399, "DBEdit6", "SpeedButton8"}};
    for (const Case& c : cases) {
        const int64_t t = titulo_com_modalidade("F" + std::to_string(c.id), c.id, {}, c.bank);
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 3 WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                            {Variant::FromInt64(t)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        modifica("F" + std::to_string(c.id), [&](fixtures::ModalityEditorHands& e) {
            EXPECT_FALSE(e.find(c.button).Enabled());
            e.bring_up(c.edit).focus(c.edit).press(VK_F3);
            EXPECT_EQ(e.column("CODIGO_BANCO_FORNECEDOR"), "104");
            sai(e);
        });
        EXPECT_EQ(banco_fornecedor(c.id), "104");
    }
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

// On each bank page with a key, a CPF key pasted with wrong check digits (the focus still in its
// memo) is refused by "Grava": nothing stored. Typed over with the right digits, it is stored.
TEST_F(EditorWritePaths, ACpfKeyOfWrongDigitsIsRefusedAtSaveOnEveryBankPageWithAKey) {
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
            h.choose_option(p.key_type, "CPF/CNPJ");
            h.paste(p.key, "123.456.789-00");
            EXPECT_EQ(h.text(p.key), "12345678900");
            script_.expect_dialog("Tipo Chave CPF/CNPJ inválido!\r\nFavor verificar.", mtError, mrOk);
            h.click("B_Grava");
            EXPECT_EQ(e.ModalResult(), mrNone);
            EXPECT_EQ(h.focused(), p.key);
            EXPECT_EQ(connection->query("SELECT COUNT(*) FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").at(0).at(0).AsInteger(), 0);
            h.type(p.key, "12345678909");
            h.click("B_Grava");
            EXPECT_NE(e.ModalResult(), mrNone);
        });
        EXPECT_EQ(connection->query("SELECT CHAVE_PIX FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").at(0).at(0).AsString(),
                  "12345678909");
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// Bank 399's kind list: a kind paid into a 399 account defaults the payee's bank to 399 and runs
// the bank edit's exit (the bank's name shows); "Crédito Administrativo" leaves the value
// writable; the other banks' slips read "... de Cobrança em outros Bancos" and drop the 399 bank.
TEST_F(EditorWritePaths, Bank399sKindListDefaultsTheBankAndRunsItsExit) {
    nova_row(399, "01", nullptr, [&](Editor& e) {
        Hands h(e);
        h.type("DBEdit6", "\b").leave();
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "");
        h.choose("DBComboBox2", "Crédito Conta Corrente");
        EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "399");
        EXPECT_EQ(col(e, "BANCO_CREDITO"), "HSBC");
        // No kind of the list makes the page's value edit read-only: after "Crédito
        // Administrativo" the person still types the amount there.
        h.choose("DBComboBox2", "Crédito Administrativo");
        EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "02");
        EXPECT_FALSE(e.Control<TDBEdit>("DBEdit3")->ReadOnly);
        h.type("DBEdit3", "75,5").leave();
        EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR")->AsFloat(), 75.5);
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
