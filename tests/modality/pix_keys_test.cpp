// PIX keys on the editor's four PIX pages, as a person types and leaves them: what each key type
// lets through, the key test on leaving, what a change of key type does to the key, and the
// Banrisul key type and clearing choices.
#include "tests/modality/pix_fixture.h"

#include "tests/fixtures/modality_editor_person.h"

#include "platform/core/SysUtils.h"
#include "platform/ui/Forms.h"
#include "tests/modality/slip_texts.h"

namespace {
using modality_test::kEmailMessage;

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// Each page's key-type group and key memo.
struct Page {
    int bank;
    const char* key_type;
    const char* key;
};
const Page kPages[] = {
    {341, "cxTipoChave", "memoChave"},
    {237, "cxDBRG_tipo_chave_pix", "DBM_chave_pix"},
    {637, "ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix"},
    {41, "ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix"},
};

constexpr int kPhone = 0, kEmail = 1, kCpfCnpj = 2, kRandom = 3, kBankData = 4;

const char* const kCpfMessage = "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar.";
const char* const kCpfDigitsMessage = "Tipo Chave CPF/CNPJ inválido!\r\nFavor verificar.";
const char* const kPhoneMessage = "Tipo Chave Telefone precisa conter +55, o DDD e o número!\r\nFavor verificar.";
const char* const kRandomMessage = "Tipo Chave Aleatória inválida!\r\nFavor verificar.";

// The person chooses the key type and starts the key in an empty memo.
TDBMemo* start_key(Editor& e, const Page& p, int type) {
    auto* memo = e.Control<TDBMemo>(p.key);
    e.DBEdit1->SetFocus();  // the paying bank is left first
    show_pages_of(*memo);
    memo->SetFocus();
    e.Control<TcxDBRadioGroup>(p.key_type)->ClickButton(type);
    e.MainTable->FieldByName("CHAVE_PIX")->Clear();
    return memo;
}

}  // namespace

TEST_F(PixTest, TypingAKeyLetsThroughWhatItsTypeTakes) {
    struct Case {
        int type;
        const char* typed;
        const char* shown;
        const char* refusal = nullptr;  // on leaving: what is shown is no key of its type
    };
    const Case cases[] = {
        {kPhone, "11987", "+5511987", kPhoneMessage},
        {kPhone, "1\b", "+55", kPhoneMessage},   // a backspace as second key
        {kPhone, "1a", "+551", kPhoneMessage},   // a letter as second key is dropped, the prefix comes all the same
        {kPhone, "119876543210", "+5511987654321"},  // 14 characters at most
        {kCpfCnpj, "123.456.789-09", "12345678909"},
        {kEmail, "a.b@c", "a.b@c"},
        {kRandom, "ab-1 x", "ab-1 x", kRandomMessage},
    };
    for (const Page& p : kPages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(p.bank) + " " + c.typed);
            pix_row(p.bank, "45", [&](Editor& e) {
                TDBMemo* memo = start_key(e, p, c.type);
                ui::type_text(e, c.typed);
                EXPECT_EQ(memo->Text(), c.shown);
                if (c.refusal) script_.expect_dialog(c.refusal, mtError, mrOk);
                e.DBEdit1->SetFocus();
                if (!c.refusal) {
                    EXPECT_EQ(col(e, "CHAVE_PIX"), UpperCase(c.shown));
                }
            });
        }
    }
    script_.verify();
    EXPECT_TRUE(errors.empty());
}

// A key pasted (the whole text at once, as the browser and the terminal hand it) is cleaned for
// its type before the key rules take it: a phone's "+55" is not typed twice, a CPF or CNPJ keeps
// its digits, an e-mail or random key loses the blanks and line end copied with it.
TEST_F(PixTest, APastedKeyIsCleanedForItsType) {
    struct Case {
        int type;
        const char* pasted;
        const char* shown;
    };
    const Case cases[] = {
        {kPhone, "+55 (11) 98765-4321", "+5511987654321"},
        {kPhone, "5511987654321", "+5511987654321"},
        {kPhone, "(11) 98765-4321", "+5511987654321"},
        {kPhone, "+55 11 3456-7890", "+551134567890"},  // 12 digits: a land line
        {kPhone, "(55) 98765-4321", "+5555987654321"},  // 11 digits: area code 55, no country code
        {kCpfCnpj, "123.456.789-09", "12345678909"},
        {kCpfCnpj, "11.222.333/0001-81", "11222333000181"},
        {kEmail, "  pix@fornecedor.com.br \r\n", "pix@fornecedor.com.br"},
        {kRandom, " 123e4567-e89b-12d3-a456-426614174000\t", "123e4567-e89b-12d3-a456-426614174000"},
    };
    for (const Page& p : kPages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(p.bank) + " " + c.pasted);
            pix_row(p.bank, "45", [&](Editor& e) {
                TDBMemo* memo = start_key(e, p, c.type);
                fixtures::Hands(e).paste(p.key, c.pasted);
                EXPECT_EQ(memo->Text(), c.shown);
                e.DBEdit1->SetFocus();
                EXPECT_EQ(e.ActiveControl(), e.DBEdit1);
                EXPECT_EQ(col(e, "CHAVE_PIX"), UpperCase(c.shown));
            });
        }
    }
    script_.verify();
    EXPECT_TRUE(errors.empty());
}

TEST_F(PixTest, LeavingTheKeyTestsItAndKeepsItInCapitals) {
    struct Case {
        int type;
        const char* typed;
        const char* message;  // nullptr: the key passes
        const char* stored;
    };
    const Case cases[] = {
        {kEmail, "pix.fornecedor.com", kEmailMessage, "pix.fornecedor.com"},
        {kEmail, "pix@fornecedor", nullptr, "PIX@FORNECEDOR"},
        {kCpfCnpj, "123456789012", kCpfMessage, "123456789012"},
        {kCpfCnpj, "12345678909", nullptr, "12345678909"},
        {kCpfCnpj, "11222333000181", nullptr, "11222333000181"},
        {kCpfCnpj, "", nullptr, ""},
        // A key of the wrong form pays nobody, or somebody else.
        {kCpfCnpj, "12345678900", kCpfDigitsMessage, "12345678900"},
        {kCpfCnpj, "11222333000100", kCpfDigitsMessage, "11222333000100"},
        {kRandom, "123e4567-e89b-12d3-a456-426614174000", nullptr, "123E4567-E89B-12D3-A456-426614174000"},
        {kRandom, "xyz", kRandomMessage, "xyz"},
        {kRandom, "123e4567-e89b-12d3-a456-42661417400g", kRandomMessage, "123e4567-e89b-12d3-a456-42661417400g"},
        {kPhone, "11987654321", nullptr, "+5511987654321"},
        {kPhone, "1134567890", nullptr, "+551134567890"},
        {kPhone, "11", kPhoneMessage, "+5511"},
        {kPhone, "119876543", kPhoneMessage, "+55119876543"},    // 9 digits
        {kPhone, "01987654321", kPhoneMessage, "+5501987654321"},  // no area code 01
        {kPhone, "10987654321", kPhoneMessage, "+5510987654321"},  // nor 10
        {kPhone, "11887654321", kPhoneMessage, "+5511887654321"},  // a mobile number begins with 9
    };
    for (const Page& p : kPages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(p.bank) + " " + c.typed);
            pix_row(p.bank, "45", [&](Editor& e) {
                TDBMemo* memo = start_key(e, p, c.type);
                ui::type_text(e, c.typed);
                if (c.message) script_.expect_dialog(c.message, mtError, mrOk);
                e.DBEdit1->SetFocus();
                EXPECT_EQ(col(e, "CHAVE_PIX"), c.stored);
                EXPECT_EQ(e.ActiveControl(), c.message ? static_cast<TWinControl*>(memo) : e.DBEdit1);
                if (c.message) e.MainTable->FieldByName("CHAVE_PIX")->Clear();
            });
        }
    }
    EXPECT_TRUE(errors.empty());
}

// Only the 341 page wants the key typed again for a new type; elsewhere only the limit of what
// may be typed changes, and a longer key stays whole.
TEST_F(PixTest, ChangingTheKeyTypeSetsTheLimitAndOn341EmptiesTheKey) {
    const std::string key = "chave-aleatoria-de-trinta-cars";  // 30 characters
    struct Case {
        int bank;
        int from, to;
        int limit;
    };
    const Case cases[] = {
        {341, kEmail, kPhone, 14}, {237, kEmail, kPhone, 14}, {637, kEmail, kPhone, 14}, {41, kEmail, kPhone, 14},
        {237, kPhone, kEmail, 77}, {637, kPhone, kCpfCnpj, 14}, {41, kPhone, kRandom, 40}, {41, kPhone, kBankData, 40},
        {341, kPhone, kRandom, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + std::to_string(c.from) + ">" + std::to_string(c.to));
        const Page& p = *std::find_if(std::begin(kPages), std::end(kPages), [&](const Page& x) { return x.bank == c.bank; });
        pix_row(c.bank, "45", [&](Editor& e) {
            auto* group = e.Control<TcxDBRadioGroup>(p.key_type);
            show_pages_of(*group);
            group->ClickButton(c.from);
            e.MainTable->FieldByName("CHAVE_PIX")->SetAsString(key);
            group->ClickButton(c.to);
            EXPECT_EQ(col(e, "TIPO_CHAVE"), "0" + std::to_string(c.to + 1));
            EXPECT_EQ(col(e, "CHAVE_PIX"), c.bank == 341 ? "" : key);
            EXPECT_EQ(e.Control<TDBMemo>(p.key)->MaxLength, c.limit);
        });
    }
}

TEST_F(PixTest, BanrisulBankDataUseTheAccountWhileAKeyTypeLocksIt) {
    pix_row(41, "45", [&](Editor& e) {
        auto* group = e.Control<TcxDBRadioGroup>("ckb_Banrisul_tipo_chave_pix");
        show_pages_of(*group);
        for (const auto& [type, editable] : {std::pair{kBankData, true}, {kCpfCnpj, false}, {kBankData, true}}) {
            SCOPED_TRACE(type);
            group->ClickButton(type);
            for (const char* edit : {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                                     "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                                     "edtBanrisulDigitoContaCorrenteFornecedor"})
                EXPECT_EQ(e.Control<TDBEdit>(edit)->ReadOnly, !editable) << edit;
            EXPECT_EQ(e.Control<TSpeedButton>("btnBanrisulBancoFornecedor")->Enabled(), editable);
        }
    });
}

// The clearing choice of a transfer that is not PIX: the key and its type go; PIX itself is
// refused with its message and stays chosen (the save refuses it later).
TEST_F(PixTest, BanrisulClearingAllowsPixOnlyForThePixKind) {
    const char* const refusal = "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"";
    struct Case {
        int bank;
        const char* kind;
        const char* group;
        int clicked;
        const char* clearing;
        bool refused;
        bool pix_controls;  // the Banrisul key controls open
    };
    const Case cases[] = {
        {41, "01", "rgpBanrisulCamaraCompensacao", 2, "009", true, true},
        {41, "01", "rgpBanrisulCamaraCompensacao", 1, "018", false, false},
        {422, "DOC", "rgpSafraCamaraCompensacao", 1, "02", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + " " + std::to_string(c.clicked));
        pix_row(c.bank, c.kind, [&](Editor& e) {
            e.MainTable->FieldByName("TIPO_CHAVE")->SetAsString("02");
            e.MainTable->FieldByName("CHAVE_PIX")->SetAsString("pix@fornecedor.com.br");
            if (c.refused) script_.expect_dialog(refusal, mrOk);
            auto* group = e.Control<TcxDBRadioGroup>(c.group);
            show_pages_of(*group);
            if (group->Enabled()) {
                group->ClickButton(c.clicked);
            } else {
                // Safra's group is locked by its kind's rules; its click still clears a key.
                group->SetItemIndex(c.clicked);
                group->OnClick(group);
            }
            EXPECT_EQ(col(e, "CODIGO_COMPENSACAO"), c.clearing);
            EXPECT_EQ(col(e, "TIPO_CHAVE"), "");
            EXPECT_EQ(col(e, "CHAVE_PIX"), "");
            if (c.bank == 41) {
                EXPECT_EQ(e.Control<TPanel>("pnlBanrisulPix")->Enabled(), c.pix_controls);
                EXPECT_EQ(e.Control<TcxDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->Enabled(), c.pix_controls);
                EXPECT_EQ(e.Control<TDBMemo>("edt_Banrisul_chave_pix")->ReadOnly, !c.pix_controls);
            }
        });
    }
    EXPECT_TRUE(errors.empty());
}
