// The payment kinds of the built-in bank lists through the editor: the code each item stores,
// what it sets with it, and the pages and panels the field rules then show.
#include "modality/kind_lists.h"
#include "tests/modality/modality_editor_fixture.h"

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Tabs = std::vector<std::string>;

namespace {

// Gives the position of the first item whose whole text equals `text`, trailing blanks and tabs
// included. The position serves as a combo index because the combos hold these lists in the same
// order, which EachBankPageOffersItsKindList checks. A text that is not found marks the test as
// failed but does not stop it: the caller goes on with -1.
int item_of(std::span<const modality::KindItem> list, std::string_view text) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].text == text) return static_cast<int>(i);
    ADD_FAILURE() << "no item " << text;
    return -1;
}

}  // namespace

TEST(ModalityKindLists, MembershipIsByPartOfTheListText) {
    EXPECT_TRUE(modality::kind_in("05", "01, 03, 05, 41, 43"));
    EXPECT_TRUE(modality::kind_in("4", "01, 03, 05, 41, 43"));  // a one-character kind is in every list with its digit
    // An empty text is a part of any text, so a plain search would find it here; a row without a
    // kind must still belong to no list.
    EXPECT_FALSE(modality::kind_in("", "01, 03"));
    EXPECT_FALSE(modality::kind_in("02", "01, 03"));
    EXPECT_EQ(modality::kind_code(modality::kKindsHSBC, 8), "");  // the blank item
    // -1 is the index of a combo with nothing chosen. It yields an empty code instead of reading
    // before the start of the list.
    EXPECT_EQ(modality::kind_code(modality::kKindsHSBC, -1), "");
}

TEST_F(ModalityEditorTest, EachBankPageOffersItsKindList) {
    nova({}, [&](Editor& e) {
        struct Case {
            TDBComboBox* combo;
            std::span<const modality::KindItem> list;
        };
        // Pairs the combo of each page with the list it must offer. Bank 237 has two pairs, one
        // for each of its layouts, and their lists are not interchangeable.
        for (const Case& c : {Case{e.DBComboBox1, modality::kKindsBradescoPagfor}, Case{e.DBComboBox2, modality::kKindsHSBC},
                              Case{e.dbFormaLancamento, modality::kKindsBrasil},
                              Case{e.dbFormaLancamentoReal, modality::kKindsReal},
                              Case{e.dbFormaLancamentoUnb, modality::kKindsUnibanco},
                              Case{e.dbFormaLancamentoCtb, modality::kKindsCitibank},
                              Case{e.dbFormaLancamentoItau, modality::kKindsItau},
                              Case{e.dbFormaLancamentoSantander, modality::kKindsSantander},
                              Case{e.DBCBFormaLancamentoBradesco, modality::kKindsBradescoCNAB240}}) {
            SCOPED_TRACE(c.combo->Name);
            // This has to stop the test: the loop below indexes the list with the combo's
            // positions, and a longer combo would read past the end of the span.
            ASSERT_EQ(c.combo->Items.Count(), static_cast<int>(c.list.size()));
            for (int i = 0; i < c.combo->Items.Count(); ++i) EXPECT_EQ(c.combo->Items[i], c.list[static_cast<size_t>(i)].text);
        }
        // The loop compares the combos with the lists themselves, so a text altered in a list
        // would pass it. These two literals pin the text: the tab at the end of item 31 and the
        // quotes in item 2 belong to it.
        EXPECT_EQ(e.DBCBFormaLancamentoBradesco->Items[31], "Tributo - IPVA\t");
        EXPECT_EQ(e.dbFormaLancamentoItau->Items[2], "DOC \"C\"");
    });
}

TEST_F(ModalityEditorTest, BradescoPagforTedKindsOnANewRow) {
    struct Case {
        const char* item;
        const char* code;
        // TED CIP and TED STR differ in more than the code: the first puts "C" here and locks
        // DBEdit1, the second leaves the column empty and the edit writable.
        const char* campo_livre;
        bool value_read_only;
    };
    for (const Case& c : {Case{"TED CIP", "07", "C", true}, Case{"TED STR", "08", "", false},
                          Case{"Crédito Conta Corrente", "01", "", false}}) {
        SCOPED_TRACE(c.item);
        // A new row for each case, so the "C" and the locked edit of the first case cannot carry
        // over into the two that expect neither.
        nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(237); },
             [&](Editor& e) {
                 e.DBComboBox1->SetItemIndex(item_of(modality::kKindsBradescoPagfor, c.item));
                 EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), c.code);
                 EXPECT_EQ(col(e, "DESCRICAO_MODALIDADE"), c.item);
                 EXPECT_EQ(col(e, "CAMPO_LIVRE"), c.campo_livre);
                 EXPECT_EQ(e.DBEdit1->ReadOnly, c.value_read_only);
                 // Just the number of pages is checked here, so a kind that moved to another
                 // single page would still pass.
                 EXPECT_EQ(tabs(e, "PageControl2").size(), 1u);
             });
    }
}

TEST_F(ModalityEditorTest, BradescoPagforTrackedSlipShowsSlipDataOnlyForAnotherPayeeBank) {
    struct Case {
        const char* payee_bank;
        bool panel;
    };
    // The row is paid by bank 237. A payee at 237 needs no slip data and one at 341 does; a payee
    // without a bank counts as the first case, not as another bank.
    for (const Case& c : {Case{"237", false}, Case{"341", true}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.payee_bank ? c.payee_bank : "none");
        // Changed before the editor opens, because the new row takes the payee's bank from the
        // supplier. There is no WHERE, so it holds whichever supplier the title has. A missing
        // bank goes in as a database null, not as an empty text.
        connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET CODIGO_BANCO = :1", {c.payee_bank ? Variant(c.payee_bank) : Variant::Null()});
        nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(237); },
             [&](Editor& e) {
                 e.DBComboBox1->SetItemIndex(item_of(modality::kKindsBradescoPagfor, "Rastreamento de Titulo (DDA)"));
                 EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "30");
                 EXPECT_EQ(tabs(e, "PageControl2"), Tabs{"TabDDA"});
                 EXPECT_EQ(e.Control<TTabSheet>("TabDDA")->Caption, "Rastreamento de Titulos (DDA)");
                 EXPECT_EQ(e.Control<TPanel>("Panel14")->Visible(), c.panel);
             });
    }
}

TEST_F(ModalityEditorTest, BradescoCnab240StoresTheKindCodeAndTheTabbedDescription) {
    // The layout decides which of the two pages of bank 237 is in use; DBCBFormaLancamentoBradesco
    // belongs to this one, DBComboBox1 to the other.
    connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
    modalidade(1, 237, "01");
    // Opened after the insert above, so that the stored row is among those the editor can be
    // opened on.
    modalidades();
    altera(1, [&](Editor& e) {
        struct Case {
            const char* item;
            const char* code;
        };
        // All three are chosen in the same editor, so each choice must replace both the code and
        // the description of the one before: 01 as stored, then 25, 30 and 99.
        for (const Case& c : {Case{"Tributo - IPVA\t", "25"}, Case{"Liquidação de Títulos do Próprio Banco", "30"},
                              Case{"Cadastro de favorecidos \t", "99"}}) {
            SCOPED_TRACE(c.item);
            e.DBCBFormaLancamentoBradesco->SetItemIndex(item_of(modality::kKindsBradescoCNAB240, c.item));
            EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), c.code);
            // The description is stored exactly as the list has it, tab included. Trimming it on
            // the way would break this equality.
            EXPECT_EQ(col(e, "DESCRICAO_MODALIDADE"), c.item);
        }
    });
}

TEST_F(ModalityEditorTest, BrasilBillKindWithAndWithoutFgts) {
    for (const char* fgts : {"0", "1"}) {
        SCOPED_TRACE(fgts);
        nova(
            [&](TDataSet& d) {
                d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(1);
                d.FieldByName("PAGAMENTO_FGTS")->SetAsString(fgts);
                // Differs from the 98 expected below, so that check proves the choice replaced the
                // value and did not just find it there.
                d.FieldByName("FINALIDADE_DOC")->SetAsString("20");
            },
            [&](Editor& e) {
                e.dbFormaLancamento->SetItemIndex(item_of(modality::kKindsBrasil,
                                                          "Pagamento de Contas e Tributos com Código de Barras"));
                EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "11");
                const bool on = std::string(fgts) == "1";
                // The payment code is 11 in both runs; the flag on the row alone adds the second
                // page and the panel.
                const Tabs expected = on ? Tabs{"TabDupBancariaBB", "TabTributoBB"} : Tabs{"TabDupBancariaBB"};
                EXPECT_EQ(tabs(e, "pgFormaLancBB"), expected);
                EXPECT_EQ(e.Control<TPanel>("pnlFGTSBB")->Visible(), on);
                // The combo's own default for a new row is "98"; without FGTS the rule keeps it.
                EXPECT_EQ(col(e, "FINALIDADE_DOC"), "98");
                // Checked in both runs: the check box stays on the page when the flag is off,
                // unlike the panel.
                EXPECT_TRUE(e.Control<TDBCheckBox>("ckPagFGTSBB")->Visible());
            });
    }
}

TEST_F(ModalityEditorTest, BrasilKindsLockTheAccountEdits) {
    // The expected state of the edits after the choice. The bank edit and the account edits are
    // locked separately: "Crédito Administrativo" leaves the bank open and closes the other four.
    struct Case {
        const char* item;
        bool bank;
        bool account;
    };
    for (const Case& c : {Case{"OP à disposição", false, false}, Case{"Crédito Administrativo", true, false},
                          Case{"Crédito em Conta Corrente", true, true}}) {
        SCOPED_TRACE(c.item);
        nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(1); },
             [&](Editor& e) {
                 e.dbFormaLancamento->SetItemIndex(item_of(modality::kKindsBrasil, c.item));
                 EXPECT_EQ(e.Control<TDBEdit>("dbeCodBancoForn")->Enabled(), c.bank);
                 for (const char* edit : {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"})
                     EXPECT_EQ(e.Control<TDBEdit>(edit)->Enabled(), c.account) << edit;
                 // The three kinds share one page, so the enabled edits are what tells them apart
                 // here.
                 EXPECT_EQ(tabs(e, "pgFormaLancBB"), Tabs{"TabCreditoCCBB"});
             });
    }
}

TEST_F(ModalityEditorTest, RealTaxItemsEmptyThePayee) {
    for (const char* item : {"Tributo - DARF Normal", "Tributo - DPVAT SP", "Crédito em Conta Corrente"}) {
        SCOPED_TRACE(item);
        nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(356); },
             [&](Editor& e) {
                 // Written after the show and before the choice, so the tax items have a name to
                 // empty and the credit has one to keep.
                 e.MainTable->FieldByName("RAZAO_SOCIAL_FAVORECIDO")->SetAsString("Alguém");
                 e.dbFormaLancamentoReal->SetItemIndex(item_of(modality::kKindsReal, item));
                 // The expectation comes from the item's own text: the two that start with
                 // "Tributo" empty the payee, the credit does not.
                 const bool tax = std::string(item).starts_with("Tributo");
                 EXPECT_EQ(col(e, "RAZAO_SOCIAL_FAVORECIDO"), tax ? "" : "Alguém");
                 // A credit keeps the person type (the show's tail refills it from the supplier).
                 if (tax) {
                     EXPECT_EQ(col(e, "TIPO_PESSOA_FAVORECIDO"), "");
                 }
             });
    }
}

TEST_F(ModalityEditorTest, SantanderCreditNoticeComparesThePayeeBankAsText) {
    // The payee's bank is the same number as the paying bank set below, and the notice is still
    // expected: equal numbers do not silence it.
    connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET CODIGO_BANCO = 33");
    nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(33); },
         [&](Editor& e) {
             // The dialog is announced before the choice because it comes up inside SetItemIndex,
             // which returns only after the answer.
             script_.expect_dialog(ui::Containing("possua uma conta no Banco Santander"));
             e.dbFormaLancamentoSantander->SetItemIndex(0);
             EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "01");
             EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "33");
             EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), "000");
             EXPECT_FALSE(e.Control<TDBEdit>("dbeCodBancoFornSantander")->Enabled());
         });
}

TEST_F(ModalityEditorTest, SantanderBillKindWarnsOfThePagforObservation) {
    // The observation has to be on the title before the editor opens; it is what the notice is
    // about and what pnlObservacao shows after the choice.
    titulo(0, "Enviar com urgência");
    nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(33); },
         [&](Editor& e) {
             script_.expect_dialog(ui::Containing("a Modalidade selecionada não permite o envio"));
             e.dbFormaLancamentoSantander->SetItemIndex(
                 item_of(modality::kKindsSantander, "Pagamento de Contas e Tributos com Código de Barras"));
             EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "11");
             EXPECT_EQ(col(e, "FINALIDADE_DOC"), "98");
             EXPECT_EQ(tabs(e, "pgFormaLancSantander"), Tabs{"TabContasTributosComCodigoBarrasSantander"});
             EXPECT_TRUE(e.Control<TPanel>("pnlObservacao")->Visible());
         });
}

TEST_F(ModalityEditorTest, HsbcKindsSetTheCreditPageAndItsWritableEdits) {
    nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(399); },
         [&](Editor& e) {
             // Items are given by position here. `branch` and `account` say whether the edit is
             // writable, the reverse of the ReadOnly flag checked below.
             struct Case {
                 int item;
                 const char* code;
                 const char* caption;
                 bool branch;
                 bool account;
             };
             // The cases share one editor and one page. Going from 03 to 05 to 34 closes first the
             // branch and then the account as well, and the caption of the page must change each
             // time.
             for (const Case& c : {Case{2, "03", "DOC - Documento de Ordem de Crédito", true, true},
                                   Case{3, "05", "Crédito em Conta Poupança", false, true},
                                   Case{5, "34", "Arrecadação de Tributos Federeais", false, false}}) {
                 SCOPED_TRACE(c.code);
                 e.DBComboBox2->SetItemIndex(c.item);
                 EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), c.code);
                 EXPECT_EQ(tabs(e, "PageControl3"), Tabs{"TabSheet1"});
                 EXPECT_EQ(e.Control<TTabSheet>("TabSheet1")->Caption, c.caption);
                 EXPECT_EQ(e.Control<TDBEdit>("DBEdit7")->ReadOnly, !c.branch);
                 EXPECT_EQ(e.Control<TDBEdit>("DBEdit8")->ReadOnly, !c.account);
             }
             // Read after the last choice, so it tells what the sequence leaves on the row, not
             // what each of the three kinds sets.
             EXPECT_EQ(col(e, "FINALIDADE_DOC"), "95");
             EXPECT_TRUE(e.Control<TLabel>("Label17")->Visible());
             // The blank last item sets nothing.
             e.DBComboBox2->SetItemIndex(8);
             // The code for position 8 is empty, yet the column keeps the 34 that item 5 gave it:
             // the blank item is skipped, not stored as an empty kind.
             EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "34");
         });
}

TEST_F(ModalityEditorTest, UnibancoAndCitibankKindsSetTheirOptionsAndPanels) {
    nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(409); },
         [&](Editor& e) {
             auto* purpose = e.Control<TcxDBRadioGroup>("rgTipoServicoUnb");
             // No kind yet: only "Ordem de Pagamento" and "Cheque Administrativo".
             for (int i = 0; i < 6; ++i) EXPECT_EQ(purpose->ButtonEnabled(i), i >= 4) << i;
             e.dbFormaLancamentoUnb->SetItemIndex(item_of(modality::kKindsUnibanco, "Tributo - DARF Simples"));
             EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "05");
             // Nobody typed this value: the choice of the tax item fills it in together with the
             // kind.
             EXPECT_EQ(col(e, "CODIGO_RECEITA_TRIBUTO"), "6106");
             EXPECT_EQ(tabs(e, "pgFormaLancUnb"), Tabs{"TabTributoUnb"});
             EXPECT_EQ(e.Control<TLabel>("lblExercicioUnb")->Caption, "Exercício (AAAAMMDD)");
             EXPECT_TRUE(e.Control<TPanel>("pnlReceitaTributoUnb")->Visible());
             EXPECT_FALSE(e.Control<TDBEdit>("dbeReferenciaTributoUnb")->Enabled());
             EXPECT_FALSE(e.Control<TPanel>("pnlDadosFavorecidoUnb")->Visible());
         });
    nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(745); },
         [&](Editor& e) {
             // The order matters: the cheque shows the panel first, so the DOC has to hide it
             // again in the same editor. With the DOC first, a panel that is never hidden would go
             // unnoticed.
             for (const char* item : {"Cheque administrativo", "DOC COMPE"}) {
                 SCOPED_TRACE(item);
                 e.dbFormaLancamentoCtb->SetItemIndex(item_of(modality::kKindsCitibank, item));
                 const bool cheque = std::string(item) == "Cheque administrativo";
                 EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), cheque ? "073" : "071");
                 EXPECT_EQ(e.Control<TPanel>("pnlFilialCCCtb")->Visible(), cheque);
                 EXPECT_EQ(tabs(e, "pgFormaLancCtb"), Tabs{"TabCreditoCCCtb"});
             }
         });
}

// A Citibank credit row names its own branch, not the branch of the row shown before it.
TEST_F(ModalityEditorTest, CitibankCreditRowsNameTheirOwnBranch) {
    // The last two arguments extend the insert with one more column and its value. Branch 010 must
    // be shown as CURITUBA and 016, in the row below, as RIBEIRÃO PRETO.
    modalidade(1, 745, "073", ", CODIGO_FILIAL", ", '010'");
    modalidade(2, 745, "071", ", CODIGO_FILIAL", ", '016'");
    modalidades();
    for (const auto& [id, branch] : {std::pair{1, "CURITUBA"}, {2, "RIBEIRÃO PRETO"}}) {
        SCOPED_TRACE(id);
        altera(id, [&, branch = branch](Editor& e) {
            EXPECT_EQ(tabs(e, "pgFormaLancCtb"), Tabs{"TabCreditoCCCtb"});
            EXPECT_EQ(e.Control<TLabel>("lblFilialCitiBank")->Caption, branch);
        });
    }
}

TEST_F(ModalityEditorTest, SantanderTaxPageCaptionFollowsTheChosenItem) {
    titulo(0, "Enviar com urgência");
    nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(33); },
         [&](Editor& e) {
             // A tax item raises the same notice as the bar-code bill kind. It has to be announced
             // although this test is about the captions, or the dialog would come unexpected.
             script_.expect_dialog(ui::Containing("a Modalidade selecionada não permite o envio"));
             e.dbFormaLancamentoSantander->SetItemIndex(item_of(modality::kKindsSantander, "Tributo - DARF Normal"));
             // The caption is a fixed text followed by the chosen item, so it has to be built at
             // the choice and cannot come from the form alone.
             EXPECT_EQ(e.Control<TTabSheet>("TabTributoSantander")->Caption,
                       "Tributos e Impostos SEM código de barras - Tributo - DARF Normal");
             EXPECT_EQ(e.Control<TLabel>("lblExercicioSantander")->Caption, "Exercício (\"DDMMAAAA\")");
             EXPECT_TRUE(e.Control<TDBEdit>("dbeReferenciaTributoSantander")->Enabled());
         });
}

TEST_F(ModalityEditorTest, PixItemsOfItauAndBradescoCnab240TakeOrDropTheKey) {
    connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
    struct Case {
        int bank;
        const char* item;
        // Null leaves the column as the stored row has it. A transfer then takes the supplier's
        // key, while a key already on the row, such as "minha", is kept; a QR code empties either
        // one along with its type.
        const char* own_key;  // the row's key before the choice
        const char* code;
        const char* key;      // after
        const char* key_type;
    };
    const Case cases[] = {
        {341, "PIX TRANSFERÊNCIA", nullptr, "45", "pix@fornecedor.com.br", "02"},
        {341, "PIX TRANSFERÊNCIA", "minha", "45", "minha", "02"},
        {341, "PIX QR-CODE", "minha", "47", "", ""},
        {237, "Pix Transferência", nullptr, "45", "pix@fornecedor.com.br", "02"},
        {237, "Pix QR-CODE", "minha", "47", "", ""},
    };
    // Each case gets a stored row of its own, so no key or kind is left over from the case before.
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.item + (c.own_key ? " own key" : ""));
        modalidade(++id, c.bank, "01");
        // The first case opens the rows; later ones close and reopen them, since an open set does
        // not hold the row just inserted. The cast gives both branches of the conditional the type
        // void, which the language requires once one of them is void.
        rows_ ? (rows_->Close(), rows_->Open()) : (void)modalidades();
        altera(id, [&](Editor& e) {
            if (c.own_key) e.MainTable->FieldByName("CHAVE_PIX")->SetAsString(c.own_key);
            // Filled so that the check below can see it emptied, which both kinds of item do.
            e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(237);
            e.MainTable->FieldByName("PIX_QRCODE")->SetAsString("qr");
            TDBComboBox* combo = c.bank == 341 ? e.dbFormaLancamentoItau : e.DBCBFormaLancamentoBradesco;
            // An item missing from the combo gives -1, so nothing is chosen and the check of the
            // code below fails.
            combo->SetItemIndex(combo->Items.IndexOf(c.item));
            EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), c.code);
            EXPECT_EQ(col(e, "CHAVE_PIX"), c.key);
            EXPECT_EQ(col(e, "TIPO_CHAVE"), c.key_type);
            EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "");
            // The two columns exclude each other: a transfer (45) drops the QR text "qr" and holds
            // a key, a QR code (47) keeps the text and drops the key.
            EXPECT_EQ(col(e, "PIX_QRCODE"), std::string(c.code) == "45" ? "" : "qr");
        });
    }
}

// A kind chosen on a new row types the payee by the document it is paid under: the row's own
// document, else the supplier's (a CNPJ here), so a company never goes out as a person.
TEST_F(ModalityEditorTest, AKindChosenOnANewRowTypesThePayeeByItsDocument) {
    struct Page {
        int bank;
        // A pointer to member, because no editor exists yet when the table is built; `e.*p.combo`
        // finds the combo in the editor opened for each case.
        TDBComboBox* Editor::*combo;
        std::span<const modality::KindItem> list;
        const char* item;
    };
    const Page pages[] = {
        {1, &Editor::dbFormaLancamento, modality::kKindsBrasil, "Crédito em Conta Corrente"},
        {356, &Editor::dbFormaLancamentoReal, modality::kKindsReal, "Crédito em Conta Corrente"},
        {409, &Editor::dbFormaLancamentoUnb, modality::kKindsUnibanco, "Crédito em Conta Corrente do Unibanco"},
        {745, &Editor::dbFormaLancamentoCtb, modality::kKindsCitibank, "DOC COMPE"},
        {341, &Editor::dbFormaLancamentoItau, modality::kKindsItau, "CRÉDITO EM CONTA CORRENTE NO ITAÚ"},
        {237, &Editor::DBCBFormaLancamentoBradesco, modality::kKindsBradescoCNAB240, "Crédito em Conta Corrente\t"},
    };
    struct Document {
        const char* row;  // the row's own document; none: the supplier's 44.555.666/0001-99
        const char* tipo;
    };
    // The person type follows the form of the document: the CPF with 11 digits gives F, the CNPJ
    // with 14 gives J. The CPF case also shows that the row's document wins over the supplier's,
    // which would give J.
    const Document documents[] = {{nullptr, "J"}, {"123.456.789-09", "F"}, {"11.222.333/0001-81", "J"}};
    for (const Page& p : pages) {
        for (const Document& d : documents) {
            SCOPED_TRACE(std::to_string(p.bank) + " " + (d.row ? d.row : "supplier"));
            nova(
                [&](TDataSet& row) {
                    row.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(p.bank);
                    // Set before the show, as a caller's default would be; without it the column
                    // is left for the supplier's document to decide.
                    if (d.row) row.FieldByName("CNPJ_CPF_FAVORECIDO")->SetAsString(d.row);
                },
                [&](Editor& e) {
                    (e.*p.combo)->SetItemIndex(item_of(p.list, p.item));
                    EXPECT_EQ(col(e, "TIPO_PESSOA_FAVORECIDO"), d.tipo);
                });
        }
    }
    // Errors raised inside the editor are gathered in `errors` instead of ending the test, so the
    // column checks alone could miss one.
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}
