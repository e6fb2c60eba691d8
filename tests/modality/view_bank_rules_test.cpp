// The field rules of the banks whose kinds come from the database (41, 422, 637, 756) on a
// stored row: the inner page shown, the clearing code the kind implies, the PIX and tax controls.
#include "platform/ui/Dialogs.h"
#include "tests/modality/modality_editor_fixture.h"

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Names = std::vector<std::string>;

namespace {

// Two ways lead into the editor: stored() opens an existing row for a change, while the tests of
// the cleaning rules use nova() to open a new one. Most checks read what the rules did on opening;
// others call PageControl1Change to run them again. Bank 41 is not added here, so the base fixture
// has to supply it.
class ViewBankRulesTest : public ModalityEditorTest {
protected:
    ViewBankRulesTest() { add_banks({{422, "Safra"}, {637, "Sofisa"}, {756, "Sicoob"}}); }

    // Shows the stored row of `bank` and `kind` for a change and runs `check` on it.
    void stored(int bank, const std::string& kind, std::function<void(Editor&)> check,
                const std::string& columns = "", const std::string& values = "") {
        // Incremented before use, so the first row of a test gets 1 and each further call gets its
        // own number. This lets a loop store one row per case without a duplicate key.
        const int id = ++id_;
        // Both texts continue a list in the insert, so each starts with a comma and they name the
        // same number of items, as in ", CODIGO_COMPENSACAO" with ", '555'".
        modalidade(id, bank, kind, columns, values);
        // From the second call on, rows_ may still hold what it read before this insert. Closing
        // and opening it fetches the new row, which altera then looks for by its id.
        if (rows_) {
            rows_->Close();
            rows_->Open();
        }
        altera(id, [&](Editor& e) { check(e); });
    }
    int id_ = 0;
};

}  // namespace

// Every row is stored with clearing code 555, a value no kind sets, so the result tells three
// outcomes apart: replaced by the kind's own code, left alone, or emptied.
TEST_F(ViewBankRulesTest, TransferKindsShowTheCreditPageWithTheirClearingCode) {
    struct Case {
        int bank;
        const char* kind;
        const char* page;
        const char* clearing_group;
        bool group_enabled;
        const char* clearing;
    };
    // Bank 41 kind "05" turns 555 into 700 and locks the group; kind "01" leaves 555 and the group
    // open. Bank 637 kind "01" also opens the group but empties the code. The same kind can differ
    // by bank: "05" is fixed for 41 and open for 756.
    const Case cases[] = {
        {41, "05", "tabBanrisulContaCorrente", "rgpBanrisulCamaraCompensacao", false, "700"},
        {41, "41", "tabBanrisulContaCorrente", "rgpBanrisulCamaraCompensacao", false, "018"},
        {41, "4", "tabBanrisulContaCorrente", "rgpBanrisulCamaraCompensacao", false, "018"},  // part of "41"
        {41, "45", "tabBanrisulContaCorrente", "rgpBanrisulCamaraCompensacao", false, "009"},
        {41, "01", "tabBanrisulContaCorrente", "rgpBanrisulCamaraCompensacao", true, "555"},
        {637, "41", "tabSofisaContaCorrente", "rgpSofisaCamaraCompensacao", false, "018"},
        {637, "03", "tabSofisaContaCorrente", "rgpSofisaCamaraCompensacao", false, "700"},
        {637, "01", "tabSofisaContaCorrente", "rgpSofisaCamaraCompensacao", true, ""},
        {756, "43", "TbSCreditoCCSicoob", "cxDBRadioGroup28", false, "018"},
        {756, "05", "TbSCreditoCCSicoob", "cxDBRadioGroup28", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.kind);
        stored(
            c.bank, c.kind,
            [&](Editor& e) {
                // The page control is reached through the page, so a case names only the page it
                // expects.
                auto* page = e.Control<TTabSheet>(c.page);
                EXPECT_TRUE(page->PageControl()->Visible());
                // The list must hold this one page and nothing else, and the page must also be the
                // active one; a page can be on show without being selected.
                EXPECT_EQ(tabs(e, page->PageControl()->Name.c_str()), Names{c.page});
                EXPECT_EQ(page->PageControl()->ActivePage(), page);
                EXPECT_EQ(e.Control<TcxDBRadioGroup>(c.clearing_group)->Enabled(), c.group_enabled);
                EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), c.clearing);
            },
            ", CODIGO_COMPENSACAO", ", '555'");
    }
}

// A credit kind names the payee's bank each time the rules run; an unknown bank is reported and
// the rest of the rules still run (here: the clearing code the kind fixes).
TEST_F(ViewBankRulesTest, CreditKindsNameThePayeeBankAndReportAnUnknownOne) {
    struct Case {
        int bank;
        const char* kind;
        const char* clearing;
    };
    // Bank 422 names its kinds by letters and has its own clearing codes, hence "DOC" with "01"
    // where the other three use "03" with "700".
    const Case cases[] = {{41, "03", "700"}, {422, "DOC", "01"}, {637, "03", "700"}, {756, "03", "700"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        stored(
            c.bank, c.kind,
            [&](Editor& e) {
                TDataSet& d = *e.MainTable;
                // A wrong name is put over the one found on opening. Getting "Itaú" back for the
                // stored bank 341 proves that the name is looked up again on each run, not just
                // when the column is empty.
                d.FieldByName("BANCO_CREDITO")->SetAsString("Antigo");
                e.PageControl1Change(e.PageControl1);
                EXPECT_EQ(col(e, "BANCO_CREDITO"), "Itaú");
                d.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(999);
                // Set away from the expected code, so finding c.clearing afterwards proves that
                // the rules went on past the dialog.
                d.FieldByName("CODIGO_COMPENSACAO")->SetAsString("555");
                // Scripted before the call because the dialog opens inside PageControl1Change.
                script_.expect_dialog("Banco do Fornecedor não Localizado! Por favor, verifique!", mtError, mrOk);
                e.PageControl1Change(e.PageControl1);
                // The name is emptied, so "Itaú" does not stay beside the unknown code 999.
                EXPECT_EQ(col(e, "BANCO_CREDITO"), "");
                EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), c.clearing);
            },
            ", CODIGO_BANCO_FORNECEDOR", ", 341");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ViewBankRulesTest, BanrisulPixKindOpensTheKeyControls) {
    for (const auto& [kind, pix] : {std::pair{"45", true}, {"03", false}}) {
        SCOPED_TRACE(kind);
        // Before C++20 a lambda cannot capture a structured binding by name, so pix enters through
        // an init-capture.
        stored(41, kind, [&, pix = pix](Editor& e) {
            EXPECT_EQ(e.Control<TPanel>("pnlBanrisulPix")->Enabled(), pix);
            EXPECT_EQ(e.Control<TcxDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->Enabled(), pix);
            // The memo is checked by ReadOnly, which has the opposite sense of Enabled, hence the
            // negation.
            EXPECT_EQ(e.Control<TDBMemo>("edt_Banrisul_chave_pix")->ReadOnly, !pix);
        });
    }
}

TEST_F(ViewBankRulesTest, BanrisulPixByKeyLocksTheAccountBankDataOpenIt) {
    struct Case {
        const char* kind;
        const char* key_type;
        bool account_editable;
    };
    // With kind 45, key types "03" and "01" lock the account and "05" opens it. The last case
    // stores the locking type "03" under kind "01" and the account stays editable, so the key type
    // counts only together with the PIX kind.
    const Case cases[] = {{"45", "03", false}, {"45", "01", false}, {"45", "05", true}, {"01", "03", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.key_type);
        stored(
            41, c.kind,
            [&](Editor& e) {
                for (const char* edit : {"edtBanrisulAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor"})
                    EXPECT_EQ(e.Control<TDBEdit>(edit)->ReadOnly, !c.account_editable) << edit;
                // The button that picks the payee's bank follows the two edits; left enabled, it
                // would let the locked account data be changed.
                EXPECT_EQ(e.Control<TSpeedButton>("btnBanrisulBancoFornecedor")->Enabled(), c.account_editable);
            },
            ", TIPO_CHAVE", std::string(", '") + c.key_type + "'");
    }
}

TEST_F(ViewBankRulesTest, SofisaPixByQrCodeEnablesOnlyTheQrCode) {
    stored(637, "47", [&](Editor& e) {
        EXPECT_EQ(tabs(e, "pgcSofisaTipoDocumentos"), Names{"tabSofisaPIX"});
        // The key's type and text are disabled because this kind pays by the QR code, the one PIX
        // control of the three left open.
        EXPECT_FALSE(e.Control<TcxDBRadioGroup>("ckb_Sofisa_tipo_chave_pix")->Enabled());
        EXPECT_FALSE(e.Control<TDBMemo>("edt_Sofisa_chave_pix")->Enabled());
        EXPECT_TRUE(e.Control<TDBMemo>("edt_sofisa_pix_qrcode")->Enabled());
        EXPECT_EQ(col(e, "FINALIDADE_DOC"), "01");
    });
}

TEST_F(ViewBankRulesTest, TaxKindsSetThePeriodAndShowTheReferenceOnlyForDarf) {
    struct Case {
        int bank;
        const char* kind;
        const char* label;
        int length;
        bool reference;
    };
    // The reference does not follow from the length of the period: kind 18 takes an eight-digit
    // date like kind 16 but shows no reference. The length matches the mask in the label, 8 for
    // DDMMAAAA and 6 for MMAAAA.
    const Case cases[] = {{756, "16", "Exercício (DDMMAAAA)", 8, true},
                          {756, "17", "Exercício (MMAAAA)", 6, false},
                          {41, "18", "Exercício (DDMMAAAA)", 8, false},
                          {637, "22", "Exercício (MMAAAA)", 6, false}};
    // Filled by position, and all members are plain strings, so two swapped names still compile
    // and only show up when a control is looked up or checked.
    struct Names4 {
        const char* page;
        const char* payee;
        const char* label;
        const char* edit;
        const char* reference;
        const char* code;
    };
    auto names = [](int bank) {
        if (bank == 756)
            return Names4{"TbSTributoSicoob", "PnlFavorecidoCPF_CNPJSicoob", "LblExercicioSicoob",
                          "DBEditExercicioSicoob", "DBEdit189", "Edt_CodigoPagamentoSicoob"};
        if (bank == 41)
            return Names4{"tabBanrisulTributo", "PnlBanrisulFavorecido", "LblExercicioBanrisul", "edtExercicioBanrisul",
                          "edtBanrisulTributoNumeroReferencia", "edtBanrisulTributoCodPagamento"};
        // Any bank other than 756 and 41 ends up here with Sofisa's controls, so a case for a
        // further bank needs its own branch above.
        return Names4{"tabSofisaTributo", "pnlSofisaFavorecido", "LblExercicioSofisa", "edtExercicioSofisa",
                      "edtSofisaTributoNumeroReferencia", "edtSofisaTributoCodPagamento"};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.kind);
        const Names4 n = names(c.bank);
        stored(c.bank, c.kind, [&](Editor& e) {
            EXPECT_EQ(tabs(e, e.Control<TTabSheet>(n.page)->PageControl()->Name.c_str()), Names{n.page});
            EXPECT_FALSE(e.Control<TPanel>(n.payee)->Visible());
            EXPECT_EQ(e.Control<TLabel>(n.label)->Caption, c.label);
            EXPECT_EQ(e.Control<TDBEdit>(n.edit)->MaxLength, c.length);
            EXPECT_EQ(e.Control<TDBEdit>(n.reference)->Visible(), c.reference);
            // The payment code has no column of its own in the table because it is shown and
            // hidden together with the reference.
            EXPECT_EQ(e.Control<TDBEdit>(n.code)->Visible(), c.reference);
        });
    }
}

TEST_F(ViewBankRulesTest, SafraCreditKindsResetTheDocumentTypeCollectionKindsKeepIt) {
    struct Case {
        const char* kind;
        const char* page;
        const char* caption;
        const char* document;
        const char* clearing;
    };
    // Each row is stored with document type NF. The four kinds on the account page turn it into
    // OUT, while CAB, on the title page, leaves NF.
    const Case cases[] = {
        {"DOC", "tabSafraContaCorrente", "DOC / TED / Crédito em Conta", "OUT", "01"},
        {"TED", "tabSafraContaCorrente", "DOC / TED / Crédito em Conta", "OUT", "02"},
        {"CC", "tabSafraContaCorrente", "DOC / TED / Crédito em Conta", "OUT", "03"},
        {"CHQ", "tabSafraContaCorrente", "Cheque Administrativo", "OUT", ""},
        {"CAB", "tabSafraTitulo", "Liquidação de cobrança", "NF", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        stored(
            422, c.kind,
            [&](Editor& e) {
                EXPECT_EQ(tabs(e, "pgcSafraTipoDocumentos"), Names{c.page});
                // The account page serves several kinds, so its caption is set by the rules: with
                // CHQ it reads "Cheque Administrativo" instead of the transfer text.
                EXPECT_EQ(e.Control<TTabSheet>(c.page)->Caption, c.caption);
                EXPECT_EQ(col(e, "TIPO_DOCUMENTO"), c.document);
                EXPECT_EQ(col(e, "INDICATIVO_FORMA_PAGAMENTO"), "01");
                EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), c.clearing);
                // The clearing panel is checked only for kinds that show the account page. CHQ
                // shares that page but has no clearing code, so there the panel is hidden.
                if (std::string_view(c.page) == "tabSafraContaCorrente") {
                    EXPECT_EQ(e.Control<TPanel>("pnlSafraCamaraCompensacao")->Visible(), std::string(c.kind) != "CHQ");
                }
            },
            ", TIPO_DOCUMENTO", ", 'NF'");
    }
}

// A new row is cleaned for its kind each time the rules run again (here: a page change after
// the person entered data the kind may not use).
TEST_F(ViewBankRulesTest, NewRowsLoseTheColumnsTheirKindDoesNotUse) {
    using Columns = std::vector<std::pair<const char*, const char*>>;
    struct Case {
        const char* name;
        int bank;
        const char* before;  // the kind the rules ran for before the change, "" none
        const char* kind;
        const char* key_type;  // chosen by the person
        // Only the columns listed are checked; a column left out says nothing about what the rules
        // do to it.
        Columns after;         // "" means cleared
        // What V_ModalidadePagamento must hold after the last run. It equals the kind in every
        // case but 637 with kind 47, where it stays empty.
        const char* remembered;
    };
    // In the phone case the person picks type "01" and no key, and the row ends with type "02" and
    // the supplier's own key. The two cases with a former kind are a pair: going from 30 to 01
    // clears bar-code type "3", going from 01 to 30 keeps it. Kind 10, opened directly, keeps it
    // too, so the clearing depends on the kind that was left, not only on the new one.
    const Case cases[] = {
        {"41 PIX by bank data keeps the account", 41, "", "45", "05",
         {{"CONTA_CORRENTE_FORNECEDOR", "7777"}, {"TIPO_CHAVE", "05"}, {"CHAVE_PIX", "pix@fornecedor.com.br"},
          {"PIX_QRCODE", ""}, {"LINHA_DIGITAVEL_BLOCO1", ""}, {"CODIGO_COMPENSACAO", "009"}, {"FINALIDADE_DOC", "99"}},
         "45"},
        {"41 PIX by phone takes the supplier's key", 41, "", "45", "01",
         {{"CONTA_CORRENTE_FORNECEDOR", ""}, {"CODIGO_AGENCIA_FORNECEDOR", ""}, {"TIPO_CHAVE", "02"},
          {"CHAVE_PIX", "pix@fornecedor.com.br"}, {"CODIGO_COMPENSACAO", "009"}},
         "45"},
        {"41 kind 10 fixes the TED clearing", 41, "", "10", nullptr,
         {{"CODIGO_COMPENSACAO", "018"}, {"CODIGO_BARRA_BOLETO", ""}, {"ID_TIPO_CODBAR", "3"},
          {"CONTA_CORRENTE_FORNECEDOR", "7777"}, {"FINALIDADE_TED", "5"}, {"INDICATIVO_FORMA_PAGAMENTO", "01"}},
         "10"},
        {"41 collection after a transfer keeps the bar-code type", 41, "01", "30", nullptr,
         {{"CODIGO_COMPENSACAO", ""}, {"FINALIDADE_DOC", "3"}, {"ID_TIPO_CODBAR", "3"}, {"CODIGO_BARRA_BOLETO", ""}},
         "30"},
        {"41 transfer after a collection loses the bar-code type", 41, "30", "01", nullptr,
         {{"ID_TIPO_CODBAR", ""}, {"CODIGO_COMPENSACAO", ""}, {"FINALIDADE_DOC", "99"}}, "01"},
        {"637 kind 41", 637, "", "41", nullptr,
         {{"CODIGO_COMPENSACAO", "018"}, {"FINALIDADE_DOC", "20"}, {"COMP_TIPO_SERVICO", "01"}}, "41"},
        {"637 PIX by QR code", 637, "", "47", nullptr,
         {{"CONTA_CORRENTE_FORNECEDOR", ""}, {"TIPO_CHAVE", ""}, {"CHAVE_PIX", ""}, {"PIX_QRCODE", ""}}, ""},
        {"756 DOC", 756, "", "03", nullptr,
         {{"CODIGO_COMPENSACAO", "700"}, {"FINALIDADE_DOC", "20"}, {"NUMERO_REFERENCIA_TRIBUTO", ""}}, "03"},
        {"756 tax other than DARF", 756, "", "17", nullptr,
         {{"FINALIDADE_DOC", "3"}, {"NUMERO_REFERENCIA_TRIBUTO", ""}, {"CODIGO_COMPENSACAO", ""}}, "17"},
        {"756 DARF keeps its reference", 756, "", "16", nullptr,
         {{"FINALIDADE_DOC", "3"}, {"NUMERO_REFERENCIA_TRIBUTO", "REF9"}}, "16"},
        {"422 DOC", 422, "", "DOC", nullptr,
         {{"TIPO_DOCUMENTO", "OUT"}, {"INDICATIVO_FORMA_PAGAMENTO", "01"}, {"FINALIDADE_DOC", ""},
          {"CODIGO_BARRA_BOLETO", ""}},
         "DOC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nova(
            [&](TDataSet& d) {
                d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(c.bank);
                // Tests the first character, so an empty text means no former kind and the row
                // opens under its final one. Otherwise the opening runs the rules for the former
                // kind, and the change comes further down.
                d.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(*c.before ? c.before : c.kind);
            },
            [&](Editor& e) {
                TDataSet& d = *e.MainTable;
                // What the person enters, whether the kind uses it or not.
                for (auto [column, value] : Columns{{"CONTA_CORRENTE_FORNECEDOR", "7777"}, {"CODIGO_AGENCIA_FORNECEDOR", "42"},
                                                    {"PIX_QRCODE", "qr"}, {"FINALIDADE_DOC", "99"},
                                                    {"CODIGO_BARRA_BOLETO", "123"}, {"LINHA_DIGITAVEL_BLOCO1", "2379"},
                                                    {"ID_TIPO_CODBAR", "3"}, {"NUMERO_REFERENCIA_TRIBUTO", "REF9"}})
                    d.FieldByName(column)->SetAsString(value);
                // Emptied so that any key found afterwards can only have come from the rules.
                d.FieldByName("CHAVE_PIX")->Clear();
                if (*c.before) {
                    d.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(c.kind);
                    // Entered again after the kind, so the rules meet "3" whatever the change of
                    // kind did to it.
                    d.FieldByName("ID_TIPO_CODBAR")->SetAsString("3");
                }
                // Null leaves the key type as the opening set it.
                if (c.key_type) d.FieldByName("TIPO_CHAVE")->SetAsString(c.key_type);
                // The second run of the rules, now over the entered data; the expectations below
                // describe its result.
                e.PageControl1Change(e.PageControl1);
                for (auto [column, value] : c.after) EXPECT_EQ(col(e, column), value) << column;
                // The payee's bank may be empty or a real number but not 0, which would be a bank
                // code that means none.
                EXPECT_TRUE(d.FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull() ||
                            d.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger() != 0);
                EXPECT_EQ(e.V_ModalidadePagamento, c.remembered);
            });
    }
}

// Nothing is run again here: the lock has to be in place from the opening of a new row. The
// stored-row test above covers other kinds.
TEST_F(ViewBankRulesTest, BanrisulFixedClearingKindsLockTheClearingGroupOfANewRow) {
    for (const auto& [kind, enabled] : {std::pair{"10", false}, {"43", false}, {"01", true}}) {
        SCOPED_TRACE(kind);
        nova([kind = kind](TDataSet& d) {
                 d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(41);
                 d.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(kind);
             },
             [enabled = enabled](Editor& e) {
                 EXPECT_EQ(e.Control<TcxDBRadioGroup>("rgpBanrisulCamaraCompensacao")->Enabled(), enabled);
             });
    }
}

TEST_F(ViewBankRulesTest, TheCleanRulesLeaveAnExistingRowAsStored) {
    // A new row with a transfer kind loses its bar code. Here "123" and purpose "99" survive a
    // second run because the row already exists. The clearing code still becomes 700, so fixing
    // that code also applies to stored rows, and V_ModalidadePagamento stays empty.
    stored(
        41, "05",
        [&](Editor& e) {
            e.PageControl1Change(e.PageControl1);
            EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), "123");
            EXPECT_EQ(col(e, "FINALIDADE_DOC"), "99");
            EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "700");
            EXPECT_EQ(e.V_ModalidadePagamento, "");
        },
        ", CODIGO_BARRA_BOLETO, FINALIDADE_DOC", ", '123', '99'");
}
