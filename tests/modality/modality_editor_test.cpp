// The payment-modality editor through its screen: the bank page a row shows, the steps of its
// show, the kinds each bank offers and what choosing one does, and the checks before a save.
#include <functional>
#include <set>

#include "frame/U_Datamodule_Library.h"
#include "tests/fixtures/modality_editor_person.h"
#include "tests/modality/modality_editor_fixture.h"

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Tabs = std::vector<std::string>;
using Hands = fixtures::ModalityEditorHands;

TEST_F(ModalityEditorTest, BankPageFollowsPayingBankAndExactCnab240Layout) {
    struct Case {
        int bank;
        const char* layout;  // of bank 237
        Tabs tabs;
    };
    const Case cases[] = {
        {237, "CNAB 240", {"TabBradescoCNAB240"}}, {237, "cnab 240", {"TabBradesco"}},
        {237, "CNAB 240 ", {"TabBradesco"}},       {237, nullptr, {"TabBradesco"}},
        {1, nullptr, {"TabBrasil"}},               {41, nullptr, {"tabBanrisul"}},
        {104, nullptr, {}},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + (c.layout ? c.layout : "(null)"));
        connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = :1 WHERE CODIGO_BANCO = 237",
                            {c.layout ? Variant(c.layout) : Variant::Null()});
        modalidade(++id, c.bank, "01");
        if (rows_) rows_->Close(), rows_->Open();
        altera(id, [&](Editor& e) {
            EXPECT_EQ(bank_tabs(e), c.tabs);
            // The one page shown is in front, whatever bank the last row had.
            TTabSheet* front = e.PageControl1->ActivePage();
            EXPECT_EQ(front ? front->Name : std::string(), c.tabs.empty() ? std::string() : c.tabs.front());
        });
    }
}

// The bank pages of 1 and 356 and the credit pages are bold, their controls with them; the
// payee-type groups, and the clearing and service groups of 356's credit page, show plain once
// their page has come to show.
TEST_F(ModalityEditorTest, TheBoldPagesShowTheirPayeeClearingAndServiceGroupsPlain) {
    auto bold = [](Editor& e, const char* name) { return (e.Control<TControl>(name)->Font.Style & fsBold) != 0; };
    modalidade(1, 1, "01");
    modalidade(2, 356, "01");
    if (rows_) rows_->Close(), rows_->Open();
    altera(1, [&](Editor& e) {
        EXPECT_TRUE(bold(e, "TabBrasil"));
        EXPECT_TRUE(bold(e, "dbFormaLancamento"));
        EXPECT_FALSE(bold(e, "rgTipoPessoaBB"));
        EXPECT_TRUE(bold(e, "rgTipoPessoaReal"));  // its page has not shown
        // Any credit page that shows sets 356's clearing and service groups plain.
        EXPECT_FALSE(bold(e, "rgCamaraCompensacaoReal"));
        EXPECT_FALSE(bold(e, "rgTipoServicoReal"));
        EXPECT_TRUE(bold(e, "rgTipoServicoBB"));
    });
    altera(2, [&](Editor& e) {
        EXPECT_TRUE(bold(e, "TabReal"));
        EXPECT_FALSE(bold(e, "rgTipoPessoaReal"));
    });
}

TEST_F(ModalityEditorTest, NewRowKeepsTheLayoutOfTheLastRowShownAndStartsEmpty) {
    nova({}, [&](Editor& e) { EXPECT_EQ(e.leiaute_pagfor, ""); });
    connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
    modalidade(1, 237, "01");
    rows_->Close();
    rows_->Open();
    altera(1, [&](Editor& e) { EXPECT_EQ(e.leiaute_pagfor, "CNAB 240"); });
    nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(237); },
         [&](Editor& e) {
             EXPECT_EQ(e.leiaute_pagfor, "CNAB 240");
             EXPECT_EQ(bank_tabs(e), Tabs{"TabBradescoCNAB240"});
             // Until the paying bank's code is left: then its own layout is read.
             connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'PAGFOR' WHERE CODIGO_BANCO = 237");
             Hands(e).focus("DBEdit2").focus("DBEdit1");
             EXPECT_EQ(e.leiaute_pagfor, "PAGFOR");
             EXPECT_EQ(bank_tabs(e), Tabs{"TabBradesco"});
         });
}

TEST_F(ModalityEditorTest, TheShowNamesThePayeeBankUnlessThePaymentIsPix) {
    for (const auto& [kind, name] : {std::pair{"01", "Itaú"}, {"47", ""}}) {
        SCOPED_TRACE(kind);
        nova(
            [kind = kind](TDataSet& d) {
                d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(104);
                d.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(kind);
                d.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(341);
            },
            [&, name = name](Editor& e) { EXPECT_EQ(col(e, "BANCO_CREDITO"), name); });
    }
}

// Every showing, also that of the next row after "Novo" saved the last one, starts in the
// paying-bank code with no typed code on the slip pages and their layout back at "Código de
// Barra", the entry's label with it. The person types a code (not yet left) under "Linha
// Digitável" on the row's slip page and clicks "Novo".
TEST_F(ModalityEditorTest, TheNextRowStartsWithNoTypedCodeAndTheBarCodeLayout) {
    connection->execute("UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'CNAB', LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 341");
    static const char* const kGroups[] = {
        "rg_Linha_Barra",       "rgTipoLayoutHSBC",       "rgTipoLayoutBB",
        "rgTipoLayoutReal",     "rgTipoLayoutUnb",        "rgTipoLayoutCtb",
        "rgTipoLayoutItau",     "rgTipoLayoutSantander",  "rgTipoLayoutBradesco",
        "RdGTipoLayoutSicoob",  "RdGTipoLayoutTributosSicoob", "rgTipoLayoutSantanderCtaTriComCodigoBarra",
        "rgTipoLayoutBradescoCtaTriComCodigoBarra"};
    struct Page {
        int bank;
        const char* entry;
        const char* radio;
        const char* label;
    };
    const Page pages[] = {{341, "edtCodBarItau", "rgTipoLayoutItau", "lblCodBarItau"},
                          {1, "edtCodBarBB", "rgTipoLayoutBB", "lblCodBarBB"}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.bank);
        connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE");
        // The row's slip was read before (its free field is there): a slip row saves only so.
        nova_row(p.bank, "30", [](TDataSet& d) { d.FieldByName("CAMPO_LIVRE")->SetAsString("1570000000012345678901234"); },
                 [&](Editor& e) {
            Hands h(e);
            EXPECT_EQ(h.focused(), "DBEdit2");
            h.bank(p.bank).choose_option(p.radio, "Linha Digitável").type(p.entry, "34191");
            EXPECT_EQ(h.text(p.label), "Linha Digitável");
            h.click("B_Novo");
            EXPECT_EQ(e.MainTable->State(), dsInsert);
            EXPECT_EQ(h.focused(), "DBEdit2");
            EXPECT_EQ(h.text(p.entry), "");
            EXPECT_EQ(h.text(p.label), "Código de Barra");
            for (const char* group : kGroups) EXPECT_EQ(e.Control<TcxRadioGroup>(group)->ItemIndex(), 0) << group;
        });
        EXPECT_EQ(connection->query("SELECT 1 FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").size(), 1u);
        rows_->Close();
        rows_->Open();
    }
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(ModalityEditorTest, HsbcCreditKindsShowOnlyTheCreditPageAlsoAfterACollectionRow) {
    int id = 0;
    for (const char* before : {"30", "31"})
        for (const char* kind : {"03", "05", "07", "34"}) {
            SCOPED_TRACE(std::string(before) + " then " + kind);
            modalidade(++id, 399, before);
            modalidade(++id, 399, kind);
            rows_ ? (rows_->Close(), rows_->Open()) : (void)modalidades();
            altera(id - 1, [&](Editor& e) { EXPECT_EQ(tabs(e, "PageControl3"), Tabs{"TabSheet2"}); });
            altera(id, [&](Editor& e) {
                EXPECT_TRUE(e.PageControl3->Visible());
                EXPECT_EQ(e.PageControl3->ActivePage()->Name, "TabSheet1");
                EXPECT_EQ(tabs(e, "PageControl3"), Tabs{"TabSheet1"});
            });
        }
}

// A Banrisul row typed and saved: PIX clearing is for the PIX kind only, and a PIX by key wants
// its key type and, but for bank data, its key. A refusal keeps the row unsaved and the editor
// open. The kind "4" (part of "45") is taken for PIX too: only a stored row carries it.
TEST_F(ModalityEditorTest, BanrisulSaveChecksPixClearingAndKey) {
    const std::string only_pix = "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"";
    const std::string key_type_missing =
        "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo PIX\" "
        "prenchido! Por favor verifique";
    const std::string key_missing =
        "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE PIX\" "
        "prenchido! Por favor verifique";
    struct Case {
        const char* kind;
        const char* clearing;   // the option clicked, or none (the kind's own)
        const char* key_type;   // the option clicked, or none (the supplier has no key)
        const char* message;    // nullptr: saved
    };
    const Case cases[] = {
        {"Crédito em Conta Corrente", "PIX", nullptr, only_pix.c_str()},
        {"Transferências via PIX", nullptr, nullptr, key_type_missing.c_str()},
        {"Transferências via PIX", nullptr, "Telefone", key_missing.c_str()},
        {"Transferências via PIX", nullptr, "Dados Bancários", nullptr},
        {"Crédito em Conta Corrente", "DOC", nullptr, nullptr},
    };
    auto stored = [&] { return connection->query("SELECT MODALIDADE_PAGAMENTO FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + (c.clearing ? c.clearing : "-") + " " + (c.key_type ? c.key_type : "-"));
        connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE");
        connection->execute(c.key_type ? "UPDATE VESKA_MAT.FORNECEDOR SET TIPO_CHAVE = '02', CHAVE_PIX = 'pix@fornecedor.com.br'"
                                       : "UPDATE VESKA_MAT.FORNECEDOR SET TIPO_CHAVE = NULL, CHAVE_PIX = NULL");
        nova({}, [&](Editor& e) {
            Hands h(e);
            h.value("50").bank(41).kind(c.kind);
            if (c.clearing) {
                if (std::string(c.clearing) == "PIX") script_.expect_dialog(only_pix);  // told at the click too
                h.choose_option("rgpBanrisulCamaraCompensacao", c.clearing);
            }
            if (c.key_type) {
                h.bring_up("ckb_Banrisul_tipo_chave_pix").choose_option("ckb_Banrisul_tipo_chave_pix", c.key_type);
                h.type("edt_Banrisul_chave_pix", "\b");  // the key the show brought, deleted
            }
            if (c.message) script_.expect_dialog(c.message);
            h.save();
            if (c.message) {
                EXPECT_EQ(e.ModalResult(), mrNone);
                EXPECT_EQ(e.MainTable->State(), dsInsert);
                EXPECT_TRUE(stored().empty());
            } else {
                EXPECT_NE(e.ModalResult(), mrNone);
            }
        });
        EXPECT_EQ(stored().size(), c.message ? 0u : 1u);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        rows_->Close();
        rows_->Open();
    }
    // A stored row of the kind "4" with a key type and no key: refused as a PIX by key.
    connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE");
    modalidade(1, 41, "4", ", CODIGO_COMPENSACAO, TIPO_CHAVE", ", '009', '02'");
    rows_->Close();
    rows_->Open();
    altera(1, [&](Editor& e) {
        script_.expect_dialog(key_missing);
        Hands(e).save();
        EXPECT_EQ(e.ModalResult(), mrNone);
    });
    EXPECT_EQ(connection->query("SELECT CHAVE_PIX FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE").at(0).at(0).AsString(), "");
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(ModalityEditorTest, PixKindsClearTheSupplierBankDataTheShowCopied) {
    struct Case {
        const char* kind;
        bool existing;
        bool bank_kept;
        bool key_kept;
        bool qrcode_kept;
    };
    const Case cases[] = {{"45", false, false, true, false},
                          {"47", false, true, true, true},
                          {"47", true, false, false, true},
                          {"01", false, true, true, true}};
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.existing ? " existing" : " new"));
        auto check = [&](Editor& e) {
            EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), c.bank_kept ? "237" : "");
            EXPECT_EQ(col(e, "CONTA_CORRENTE_FORNECEDOR"), c.bank_kept ? "98765" : "");
            EXPECT_EQ(col(e, "CHAVE_PIX"), c.key_kept ? "chave" : "");
            EXPECT_EQ(col(e, "PIX_QRCODE"), c.qrcode_kept ? "qr" : "");
        };
        if (c.existing) {
            modalidade(++id, 104, c.kind, ", CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, CHAVE_PIX, PIX_QRCODE",
                       ", 237, '98765', 'chave', 'qr'");
            rows_ ? (rows_->Close(), rows_->Open()) : (void)modalidades();
            altera(id, check);
        } else {
            nova(
                [&](TDataSet& d) {
                    d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(104);
                    d.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(c.kind);
                    d.FieldByName("CHAVE_PIX")->SetAsString("chave");
                    d.FieldByName("PIX_QRCODE")->SetAsString("qr");
                },
                check);
        }
    }
}

TEST_F(ModalityEditorTest, TitleWithItsOwnPayeeLocksThePayeeData) {
    for (int favorecido : {0, 9}) {
        SCOPED_TRACE(favorecido);
        titulo(favorecido);
        if (editor_) editor_->Free(), editor_ = nullptr;
        nova([](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(1); },
             [&](Editor& e) {
                 const bool locked = favorecido > 0;
                 EXPECT_EQ(e.B_AtualizaCadForn->Enabled(), !locked);
                 EXPECT_EQ(e.Control<TSpeedButton>("psqBancoBB1")->Enabled(), !locked);
                 for (const char* edit : {"dbeCodBancoForn", "dbAgFornBB", "dbeRazaoSocialpnlFavorecidoBB",
                                          "dbeCnpjCpfpnlDadosFavorecidoBB"}) {
                     SCOPED_TRACE(edit);
                     EXPECT_EQ(e.Control<TDBEdit>(edit)->ReadOnly, locked);
                     EXPECT_EQ(e.Control<TDBEdit>(edit)->Color == clBtnFace, locked);
                 }
                 EXPECT_EQ(e.Control<TcxDBRadioGroup>("rgTipoPessoaBB")->Properties.ReadOnly, locked);
                 // The payee's own data replace the supplier's on a new row.
                 EXPECT_EQ(col(e, "RAZAO_SOCIAL_FAVORECIDO"), locked ? "Favorecido Próprio" : "Fornecedor Cinco Ltda");
                 EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), locked ? "341" : "237");
             });
    }
}

TEST_F(ModalityEditorTest, CommonTailFillsPayerAndDrawerAndEmptiesHiddenPayee) {
    nova(
        [](TDataSet& d) {
            d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(1);
            d.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("16");
        },
        [&](Editor& e) {
            EXPECT_EQ(col(e, "RAZAO_SOCIAL_PAGADOR"), "Empresa Pagadora Ltda");
            EXPECT_EQ(col(e, "CNPJ_CPF_PAGADOR"), "11222333000181");
            EXPECT_EQ(col(e, "RAZAO_SOCIAL_SACADOR"), "Fornecedor Cinco Ltda");
            EXPECT_EQ(col(e, "CNPJ_CPF_SACADOR"), "44555666000199");
            // Taxes have no payee on bank 1: what the tail filled is emptied again.
            EXPECT_EQ(col(e, "RAZAO_SOCIAL_FAVORECIDO"), "");
            EXPECT_EQ(col(e, "CNPJ_CPF_FAVORECIDO"), "");
        });
    // No bank, or a bank outside the table: only the tail runs, and it keeps the payee.
    for (const Variant& bank : {Variant::Null(), Variant(104)}) {
        SCOPED_TRACE(bank.IsNull() ? "no bank" : bank.AsString());
        nova([&](TDataSet& d) { d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetValue(bank); },
             [&](Editor& e) {
                 EXPECT_EQ(bank_tabs(e), Tabs{});
                 EXPECT_EQ(col(e, "RAZAO_SOCIAL_FAVORECIDO"), "Fornecedor Cinco Ltda");
                 EXPECT_EQ(col(e, "CNPJ_CPF_FAVORECIDO"), "44555666000199");
                 EXPECT_EQ(col(e, "RAZAO_SOCIAL_PAGADOR"), "Empresa Pagadora Ltda");
             });
    }
}

TEST_F(ModalityEditorTest, ATitleOfAClosedIncomingInvoiceCanOnlyBeLeft) {
    auto* closed = new TQuery(app_);
    closed->DatabaseName = "Data_Base";
    closed->SQL.SetText("SELECT T.*, 99 AS SEQUENCIAL_TRIBUTACAO_ENTRADA FROM VESKA_FIN.TITULO_LISTA_TESTE T");
    closed->Open();
    modalidade(1, 1, "01");
    modalidades();
    editor().set_title_row(closed);
    altera(1, [&](Editor& e) {
        for (TControl* c : std::initializer_list<TControl*>{e.PageControl1, e.DBEdit2, e.SpeedButton6, e.SpeedButton7,
                                                            e.B_Novo, e.B_Grava, e.B_AtualizaCadForn, e.B_Leitor})
            EXPECT_FALSE(c->Enabled()) << c->Name;
        EXPECT_FALSE(e.dbFormaLancamento->CanFocus());
        EXPECT_FALSE(e.Grava1->Enabled);
        EXPECT_TRUE(e.B_Sair->Enabled());
    });
    // The next title, of an open invoice, is editable again.
    editor().set_title_row(title_);
    altera(1, [&](Editor& e) {
        for (TControl* c : std::initializer_list<TControl*>{e.PageControl1, e.DBEdit2, e.SpeedButton6, e.B_Novo, e.B_Grava,
                                                            e.B_AtualizaCadForn})
            EXPECT_TRUE(c->Enabled()) << c->Name;
        EXPECT_TRUE(e.Grava1->Enabled);
    });
}

TEST_F(ModalityEditorTest, SavingAPixPaymentByKeyChecksTheKeyFirstAndKeepsItInCapitals) {
    connection->execute("UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'CNAB', LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 341");
    struct Case {
        const char* kind;
        const char* key_type;
        const char* key;
        const char* message;  // nullptr: saved
        const char* stored;
    };
    const Case cases[] = {
        {"45", "02", "fornecedor.com.br", "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar.", nullptr},
        {"45", "03", "123456789012", "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.",
         nullptr},
        {"45", "02", "pix@fornecedor.com.br", nullptr, "PIX@FORNECEDOR.COM.BR"},
        {"45", "03", "12345678901", "Tipo Chave CPF/CNPJ inválido!\r\nFavor verificar.", nullptr},
        {"45", "03", "12345678909", nullptr, "12345678909"},
        // Only a payment by key is checked.
        {"47", "02", "sem arroba", nullptr, "sem arroba"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.key);
        connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE");
        const bool by_key = std::string(c.kind) == "45";
        nova([&](TDataSet& d) {
                 d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(341);
                 d.FieldByName("VALOR")->SetAsFloat(50);
                 d.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(c.kind);
                 // A QR-code payment keeps the key the row came with; its key edits are closed.
                 if (!by_key) {
                     d.FieldByName("TIPO_CHAVE")->SetAsString(c.key_type);
                     d.FieldByName("CHAVE_PIX")->SetAsString(c.key);
                 }
             },
             [&](Editor& e) {
                 Hands h(e);
                 if (by_key) {
                     // The PIX page, its tab clicked from the bank page in; the key typed.
                     for (const char* page : {"TabItau", "tbPIX"})
                         if (h.find<TTabSheet>(page).PageControl()->ActivePage() != &h.find<TTabSheet>(page)) h.tab(page);
                     h.choose_option("cxTipoChave", std::string(c.key_type) == "02" ? "E-mail" : "CPF/CNPJ");
                     h.type("memoChave", c.key);
                 }
                 if (c.message) script_.expect_dialog(c.message, mrOk);
                 h.click("B_Grava");
                 if (c.message) {
                     EXPECT_EQ(e.MainTable->State(), dsInsert);
                 }
             });
        const auto stored = connection->query("SELECT CHAVE_PIX FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE");
        ASSERT_EQ(stored.size(), c.stored ? 1u : 0u);
        if (c.stored) {
            EXPECT_EQ(stored[0][0].AsString(), c.stored);
        }
        EXPECT_TRUE(errors.empty());
        rows_->Close();
        rows_->Open();
    }
}

// The editor's translator is the record-detail form's, on the library's dispatcher: its menu
// follows the language the library is set to.
TEST_F(ModalityEditorTest, TheEditorsMenuFollowsTheLibrarysLanguage) {
    auto* module = new TDataModule_Library(nullptr);
    DataModule_Library = module;
    auto* editor = ui::create<TF_Titulo_Pagar_Detalhe_Modalidade>(app_);
    EXPECT_EQ(editor->siLang_F_DetailGrid2->Dispatcher(), module->siLangDispatcher_Main);
    module->siLangDispatcher_Main->SetActiveLanguage(3);
    EXPECT_EQ(editor->Novo1->Caption, "&New");
    EXPECT_EQ(editor->Sair1->Caption, "E&xit");
    module->siLangDispatcher_Main->SetActiveLanguage(1);
    EXPECT_EQ(editor->Novo1->Caption, "&Novo");
    delete editor;
    DataModule_Library = nullptr;
    delete module;
}

// The editor's key and QR-code memos and its grid-suite option groups are named for the clerk:
// by a label tied to them or by a caption of their own.
TEST_F(ModalityEditorTest, TheMemosAndOptionGroupsOfTheEditorAreNamed) {
    Editor& e = editor();
    std::set<const TControl*> labelled;
    std::vector<TControl*> fields;
    std::function<void(TComponent&)> walk = [&](TComponent& owner) {
        for (TComponent* c : owner.components()) {
            if (auto* l = dynamic_cast<TLabel*>(c); l && l->FocusControl && !l->Caption.empty())
                labelled.insert(l->FocusControl);
            if (dynamic_cast<TDBMemo*>(c) || dynamic_cast<TcxDBRadioGroup*>(c)) fields.push_back(dynamic_cast<TControl*>(c));
            walk(*c);
        }
    };
    walk(e);
    std::string unnamed;
    for (TControl* c : fields)
        if (!labelled.count(c) && c->Caption.empty()) unnamed += " " + c->Name;
    EXPECT_EQ(unnamed, "");
    EXPECT_GT(fields.size(), 40u);
}
