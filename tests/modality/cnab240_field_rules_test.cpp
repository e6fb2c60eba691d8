// The field rules of the two CNAB 240 pages with PIX (bank 341, bank 237 in the "CNAB 240"
// layout): the inner tab shown for a kind, the tax panels, the PIX page and the purpose options.
#include "tests/modality/modality_editor_fixture.h"

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Names = std::vector<std::string>;

namespace {

// A check on these rules has three steps: a row is stored with one kind, the kind is changed on
// the open editor, and the controls are read after the rules have run again. The starting kind
// matters, because whatever the rules leave alone still shows the state that kind gave it.
class Cnab240RulesTest : public ModalityEditorTest {
protected:
    // Runs before the body of each test, so bank 237 already has this layout when the first row of
    // it is stored and opened.
    Cnab240RulesTest() {
        connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
    }

    // Shows the stored row `id` of `bank` and kind `first`, then gives the row `kind` and runs
    // the rules again, as a kind chosen on the page does.
    void after(int id, int bank, const std::string& first, const std::string& kind, std::function<void(Editor&)> check) {
        modalidade(id, bank, first);
        // Null as long as no row has been opened in the test. In a loop the dataset may still be
        // open from the case before, and reopening it runs its query again, so that the row just
        // stored is among its records.
        if (rows_) {
            rows_->Close();
            rows_->Open();
        }
        // The check runs inside the callback, while the editor is still on the changed row.
        // Setting the field and calling the rules by hand makes the new kind the only difference
        // from the state that the first kind left.
        altera(id, [&](Editor& e) {
            e.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(kind);
            e.AjustaCamposModalidade();
            check(e);
        });
    }

    static Names shown(Editor& e, std::initializer_list<const char*> panels) {
        Names out;
        for (const char* p : panels)
            if (e.Control<TPanel>(p)->Visible()) out.push_back(p);
        return out;
    }
};

}  // namespace

// Takes two tax kinds per bank, and each is entered from kind 01, so the tax tab and its panels
// have to come from the change of kind and not from the opening of the row.
TEST_F(Cnab240RulesTest, TaxKindsShowOnlyTheTaxTabWithTheKindsPanels) {
    struct Case {
        int bank;
        const char* kind;
        const char* tab;
        const char* label;
        // The names stand in the order in which the test collects them, since comparing two
        // vectors is sensitive to order. A new panel must take the same place here as in the loop
        // below.
        Names panels;  // shown of E P R O I D S H C N (K, the contributor, shows for every tax kind)
    };
    const Case cases[] = {
        {341, "16", "TabTributoItau", "Exercício (DDMMAAAA)",
         {"pnlDataExercicioItau", "pnlValorOutrasEntidadesItau", "pnlTipoServicoTributoItau", "pnlCodigoPagamento",
          "pnlNumReferenciaItau"}},
        {341, "22", "TabTributoItau", "Exercício (MMAAAA)",
         {"pnlDataExercicioItau", "pnlParcelaTributoItau", "pnlIeTributoItau", "pnlDividaAtivaTributoItau",
          "pnlTipoServicoTributoItau", "pnlHonorarioItau"}},
        {237, "18", "TabTributoBradesco", "Exercício (DDMMAAAA)",
         {"pnlDataExercicioBradesco", "pnlReceitaTributoBradesco", "pnlValorOutrasEntidadesBradesco",
          "pnlTipoServicoTributoBradesco"}},
        {237, "17", "TabTributoBradesco", "Exercício (MMAAAA)",
         {"pnlDataExercicioBradesco", "pnlValorOutrasEntidadesBradesco", "pnlTipoServicoTributoBradesco"}},
    };
    // Raised before each use, so the cases get rows 1, 2, 3 and 4 and none meets a row that an
    // earlier case changed.
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.kind);
        const std::string s = c.bank == 341 ? "Itau" : "Bradesco";
        after(++id, c.bank, "01", c.kind, [&](Editor& e) {
            // Compares the whole list of tabs, so a second tab left showing fails as surely as a
            // missing one.
            EXPECT_EQ(tabs(e, c.bank == 341 ? "pgFormaLancItau" : "pgFormaLancBradesco"), Names{c.tab});
            EXPECT_EQ(e.Control<TPageControl>(c.bank == 341 ? "pgFormaLancItau" : "pgFormaLancBradesco")
                          ->ActivePage()->Name,
                      c.tab);
            // The page of bank 341 names this panel without the bank's suffix, so its name can't
            // be built like the others.
            const std::string code = c.bank == 341 ? "pnlCodigoPagamento" : "pnlCodigoPagamentoBradesco";
            Names all;
            // Goes through all ten panels and not just the expected ones, so a panel that should
            // have been hidden also turns up in the comparison.
            for (const std::string& p : {"pnlDataExercicio" + s, "pnlParcelaTributo" + s, "pnlReceitaTributo" + s,
                                         "pnlValorOutrasEntidades" + s, "pnlIeTributo" + s,
                                         "pnlDividaAtivaTributo" + s, "pnlTipoServicoTributo" + s,
                                         "pnlHonorario" + s, code, "pnlNumReferencia" + s})
                if (e.Control<TPanel>(p)->Visible()) all.push_back(p);
            EXPECT_EQ(all, c.panels);
            // The caption follows the kind within one bank: for 341, kind 16 asks for a full date
            // and kind 22 for month and year only.
            EXPECT_EQ(e.Control<TLabel>("lblExercicio" + s)->Caption, c.label);
            EXPECT_TRUE(e.Control<TPanel>("pnlFavorecido" + s)->Visible());
            EXPECT_FALSE(e.Control<TPanel>("pnlDadosFavorecido" + s)->Visible());
        });
    }
}

// All four kinds share one tab, so the tab can't tell them apart: the payer panel has to follow
// the kind itself, showing for 30 and 31 and hidden for 13 and 28.
TEST_F(Cnab240RulesTest, ItauPayerPanelShowsForSlipsOnly) {
    int id = 0;
    for (const auto& [kind, payer] : {std::pair{"30", true}, {"31", true}, {"13", false}, {"28", false}}) {
        SCOPED_TRACE(kind);
        // The init-capture makes a plain variable of payer, because C++17 does not let a lambda
        // capture a structured binding directly.
        after(++id, 341, "01", kind, [&, payer = payer](Editor& e) {
            EXPECT_EQ(tabs(e, "pgFormaLancItau"), Names{"TabDupBancariaItau"});
            EXPECT_EQ(e.Control<TPanel>("pnlPagadorItau")->Visible(), payer);
        });
    }
}

TEST_F(Cnab240RulesTest, PixKindsShowOnlyThePixTabAndSetThePurpose) {
    struct Case {
        int bank;
        const char* kind;
        const char* tab;
        // Decides three states at once: the key type and the key memo are enabled when it is true,
        // the QR code memo when it is false. Kind 45 therefore opens the key fields and kind 47
        // the QR code.
        bool by_key;
        // Depends on the bank and not on the kind: 20 for both kinds of 341, 01 for both of 237.
        // It is text, so the leading zero counts.
        const char* purpose;
    };
    const Case cases[] = {
        {341, "45", "tbPIX", true, "20"},
        {341, "47", "tbPIX", false, "20"},
        {237, "45", "TabPix", true, "01"},
        {237, "47", "TabPix", false, "01"},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.kind);
        const bool itau = c.bank == 341;
        after(++id, c.bank, "01", c.kind, [&](Editor& e) {
            const char* pg = itau ? "pgFormaLancItau" : "pgFormaLancBradesco";
            EXPECT_EQ(tabs(e, pg), Names{c.tab});
            // The PIX page's tab shows, but the page is not made the active one.
            EXPECT_NE(e.Control<TPageControl>(pg)->ActivePage(), e.Control<TTabSheet>(c.tab));
            // The two PIX pages share no naming pattern for these controls, so each name is chosen
            // by bank instead of being built from a suffix.
            EXPECT_EQ(e.Control<TcxDBRadioGroup>(itau ? "cxTipoChave" : "cxDBRG_tipo_chave_pix")->Enabled(), c.by_key);
            EXPECT_EQ(e.Control<TDBMemo>(itau ? "memoChave" : "DBM_chave_pix")->Enabled(), c.by_key);
            EXPECT_EQ(e.Control<TDBMemo>(itau ? "memoQRCode" : "DBM_pix_qrcode")->Enabled(), !c.by_key);
            EXPECT_EQ(col(e, "FINALIDADE_DOC"), c.purpose);
        });
    }
}

TEST_F(Cnab240RulesTest, KindsEnableTheAccountEditsAndPurposeOptions) {
    struct Case {
        int bank;
        const char* kind;
        // One flag for the four branch and account edits and their label, which are enabled or
        // disabled together.
        bool accounts;
        // Option n is button n - 1. For bank 237, kind 04 has true in fifth place, so only
        // ButtonEnabled(4) may be true.
        std::vector<bool> purpose;      // options 1..9 of the credit group
        std::vector<bool> collection;  // options 1..3 of the collection group
    };
    // The cases cover both extremes and the mixtures: kinds 10 and 02 allow all purposes but
    // option 4, kind 99 allows none in either group, and kind 30 of bank 341 opens options in both
    // groups, 3 and 9 in the first and 1 and 2 in the second.
    const Case cases[] = {
        {237, "10", false, {true, true, true, false, true, true, true, true, true}, {false, false, false}},
        {237, "99", true, {false, false, false, false, false, false, false, false, false}, {false, false, false}},
        {237, "04", true, {false, false, false, false, true, false, false, false, false}, {false, false, false}},
        {237, "13", true, {false, false, false, false, false, false, false, false, false}, {false, true, false}},
        {341, "02", false, {true, true, true, false, true, true, true, true, true}, {false, false, false}},
        {341, "60", true, {false, false, false, false, true, false, false, false, false}, {false, false, false}},
        {341, "28", true, {false, false, false, true, false, false, false, false, false}, {false, false, true}},
        {341, "30", true, {false, false, true, false, false, false, false, false, true}, {true, true, false}},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + c.kind);
        const std::string s = c.bank == 341 ? "Itau" : "Bradesco";
        after(++id, c.bank, "01", c.kind, [&](Editor& e) {
            for (const char* edit : {"dbAgForn", "dbDigAgForn", "dbCcForn", "dbDigCcForn"})
                EXPECT_EQ(e.Control<TDBEdit>(edit + s)->Enabled(), c.accounts) << edit;
            EXPECT_EQ(e.Control<TLabel>("lblContaForn" + s)->Enabled(), c.accounts);
            // Gathering the states first lets a failure print the whole pattern, which shows at
            // once which option differs.
            std::vector<bool> purpose, collection;
            for (int i = 0; i < 9; ++i) purpose.push_back(e.Control<TcxDBRadioGroup>("rgTipoServico" + s)->ButtonEnabled(i));
            for (int i = 0; i < 3; ++i)
                collection.push_back(e.Control<TcxDBRadioGroup>("rgTipoServicoDup" + s)->ButtonEnabled(i));
            EXPECT_EQ(purpose, c.purpose);
            EXPECT_EQ(collection, c.collection);
            // The later options keep the state the form was built with.
            EXPECT_TRUE(e.Control<TcxDBRadioGroup>("rgTipoServico" + s)->ButtonEnabled(9));
        });
    }
}

// Starts from kind 30 so that the collection tab is already up. Kind 99 must then leave both the
// visible tab and the active page as they were, where a rule that hid or reset the tabs would fail
// here.
TEST_F(Cnab240RulesTest, AKindOutsideTheListsChangesNoPage) {
    after(1, 237, "30", "99", [&](Editor& e) {
        EXPECT_EQ(tabs(e, "pgFormaLancBradesco"), Names{"TabDupBancariaBradesco"});
        EXPECT_EQ(e.Control<TPageControl>("pgFormaLancBradesco")->ActivePage()->Name, "TabDupBancariaBradesco");
    });
}
