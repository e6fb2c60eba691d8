// PIX keys on the editor's four PIX pages. Every key-type group is bound to TIPO_CHAVE and
// every key memo to CHAVE_PIX, so the four show the same row; each page reacts only to its own
// controls. A phone key is typed as area code and number and reads "+55" and the digits; a key
// leaves its memo and is saved only in the form of its type.
#include "modality/editor/pix_keys.h"

#include <cctype>

#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/parts.h"
#include "modality/kind_lists.h"
#include "platform/components/DocumentChecks.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "routines/control_states.h"

namespace modality {

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// Positions of the key types in every key-type group ("05", bank data, is Banrisul's only).
constexpr int kPhone = 0;
constexpr int kEmail = 1;
constexpr int kCpfCnpj = 2;
constexpr int kRandom = 3;

struct KeyFamily {
    const char* key_type_group;
    const char* key_memo;
    bool new_type_empties_key;  // 341: a key of another type is typed again
};

const KeyFamily kFamilies[] = {
    {"cxTipoChave", "memoChave", true},
    {"cxDBRG_tipo_chave_pix", "DBM_chave_pix", false},
    {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", false},
    {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", false},
};

// How long a key of the type at `position` may be typed; a longer key already in the row stays.
int key_length_limit(int position) {
    switch (position) {
    case kPhone: return 14;
    case kEmail: return 77;
    case kCpfCnpj: return 14;
    default: return 40;
    }
}

int key_type(Editor& e, const KeyFamily& f) { return e.Control<TcxDBRadioGroup>(f.key_type_group)->ItemIndex(); }

void key_type_change(Editor& e, const KeyFamily& f) {
    auto* memo = e.Control<TDBMemo>(f.key_memo);
    memo->MaxLength = key_length_limit(key_type(e, f));
    if (f.new_type_empties_key) memo->SetText("");
}

bool digit(char c) { return c >= '0' && c <= '9'; }

// Phone and CPF/CNPJ keys take digits only. A phone key gets the country code in front of its
// first digit when the second key is pressed, whatever that key is.
void key_press(Editor& e, const KeyFamily& f, char& key) {
    const int type = key_type(e, f);
    if (type != kPhone && type != kCpfCnpj) return;
    if (!digit(key) && key != '\b') key = 0;
    if (type != kPhone) return;
    auto* memo = e.Control<TDBMemo>(f.key_memo);
    const std::string text = memo->Text();
    if (text.size() == 1 && digit(text[0])) {
        memo->SetText("+55" + text);
        memo->SetSelStart(Length(memo->Text()));
    }
}

std::string digits_of(const std::string& text) {
    std::string out;
    for (char c : text)
        if (digit(c)) out += c;
    return out;
}

bool all_digits(const std::string& text) { return !text.empty() && digits_of(text).size() == text.size(); }

// A text pasted into the key memo, cleaned for the key type before the key rules take it: the
// digits of a phone or CPF/CNPJ key (a phone's leading 55 of 12 or 13 digits is the country
// code, which the memo puts in front itself), an e-mail or random key without blanks around it.
void key_paste(Editor& e, const KeyFamily& f, std::string& text) {
    const int type = key_type(e, f);
    if (type == kPhone || type == kCpfCnpj) {
        std::string digits = digits_of(text);
        if (type == kPhone && (digits.size() == 12 || digits.size() == 13) && digits.starts_with("55"))
            digits.erase(0, 2);
        text = digits;
    } else if (type == kEmail || type == kRandom) {
        text = Trim(text);
    }
}

// "+55", an area code 11-99 and the number: 8 digits, or 9 beginning with 9.
bool phone_key(const std::string& key) {
    if (!key.starts_with("+55")) return false;
    const std::string number = key.substr(3);
    if (!all_digits(number) || (number.size() != 10 && number.size() != 11)) return false;
    if (number.compare(0, 2, "11") < 0) return false;
    return number.size() == 10 || number[2] == '9';
}

bool cpf_cnpj_key(const std::string& key) {
    if (!all_digits(key)) return false;
    return key.size() == 11 ? components::cpf_is_valid(key) : components::cnpj_is_valid(key);
}

// The 8-4-4-4-12 hexadecimal form of a random key.
bool random_key(const std::string& key) {
    if (key.size() != 36) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (key[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(key[i]))) return false;
    }
    return true;
}

bool being_edited(TDataSet& row) { return row.State() == dsEdit || row.State() == dsInsert; }

// PIX by key: the text "45" holds the kind as a part ("4" and "5" too).
bool pix_kind(const std::string& kind) { return kind_in(kind, "45"); }

}  // namespace

void check_pix_key(Editor& e, const std::string& key_type_group, const std::string& key_memo) {
    const int type = e.Control<TcxDBRadioGroup>(key_type_group)->ItemIndex();
    auto* memo = e.Control<TDBMemo>(key_memo);
    TDataSet* row = e.MainTable;
    // What is still being typed is the key tested and stored.
    if (memo->Modified() && row && being_edited(*row)) memo->UpdateRecord();
    const std::string key = memo->Text();
    const std::string trimmed = Trim(key);
    auto refuse = [memo](const std::string& text) {
        MessageDlg(text + "\r\nFavor verificar.", mtError, {mbOK});
        if (memo->CanFocus()) memo->SetFocus();
        Abort();
    };
    if (type == kEmail && !trimmed.empty() && trimmed.find('@') == std::string::npos)
        refuse("O padrão do Tipo Chave E-mail está incorreto");
    const int length = Length(trimmed);
    if (type == kCpfCnpj && length != 0 && length != 14 && length != 11)
        refuse("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!");
    // A key of the wrong form pays nobody, or somebody else.
    if (!trimmed.empty()) {
        if (type == kPhone && !phone_key(trimmed)) refuse("Tipo Chave Telefone precisa conter +55, o DDD e o número!");
        if (type == kCpfCnpj && !cpf_cnpj_key(trimmed)) refuse("Tipo Chave CPF/CNPJ inválido!");
        if (type == kRandom && !random_key(trimmed)) refuse("Tipo Chave Aleatória inválida!");
    }
    // Keys are kept in capitals (only a to z change).
    const std::string upper = UpperCase(key);
    if (upper != key && row && being_edited(*row)) row->FieldByName("CHAVE_PIX")->SetAsString(upper);
}

void check_shown_pix_key(Editor& e) {
    const TTabSheet* shown = e.PageControl1->ActivePage();
    if (shown && shown->TabVisible())
        for (const KeyFamily& f : kFamilies)
            for (const TControl* c = e.Control<TDBMemo>(f.key_memo); c; c = c->Parent())
                if (c == shown) return check_pix_key(e, f.key_type_group, f.key_memo);
    // A bank page without a key of its own: the row's key is tested as the 237 page tests it.
    check_pix_key(e, "cxDBRG_tipo_chave_pix", "DBM_chave_pix");
}

void bind_pix_keys(Editor& e) {
    for (const KeyFamily& f : kFamilies) {
        e.Control<TcxDBRadioGroup>(f.key_type_group)->OnChange = [&e, &f](TObject*) { key_type_change(e, f); };
        auto* memo = e.Control<TDBMemo>(f.key_memo);
        memo->OnKeyPress = [&e, &f](TObject*, char& key) { key_press(e, f, key); };
        memo->OnPaste = [&e, &f](TObject*, std::string& text) { key_paste(e, f, text); };
        memo->OnExit = [&e, &f](TObject*) { check_pix_key(e, f.key_type_group, f.key_memo); };
    }
    for (const char* clearing : {"rgpBanrisulCamaraCompensacao", "rgpSafraCamaraCompensacao"})
        e.Control<TcxDBRadioGroup>(clearing)->OnClick = [&e](TObject* s) { e.rgpBanrisulCamaraCompensacaoClick(s); };
    bind_supplier_write_back(e);
}

}  // namespace modality

// Banrisul's clearing: the PIX controls open only with the PIX clearing, and PIX is for the PIX
// kind only. Safra's clearing group runs this too; Banrisul's group then has no selection, so
// only the key of a row of another kind is cleared.
void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick(TObject*) {
    auto* clearing = Control<TcxDBRadioGroup>("rgpBanrisulCamaraCompensacao");
    const bool pix_clearing = clearing->ItemIndex() == 2;
    if (clearing->Enabled()) {
        Control<TPanel>("pnlBanrisulPix")->SetEnabled(pix_clearing);
        Control<TcxDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->SetEnabled(pix_clearing);
        Control<TcxDBRadioGroup>("ckb_Banrisul_tipo_conta_pix")->SetEnabled(pix_clearing);
        HabilitaEdicaoCampo(Control<TDBMemo>("edt_Banrisul_chave_pix"), pix_clearing);
    }
    TDataSet& row = *MainTable;
    const bool pix = modality::pix_kind(row.FieldByName("MODALIDADE_PAGAMENTO")->AsString());
    if (!pix && modality::being_edited(row)) {
        row.FieldByName("CHAVE_PIX")->Clear();
        row.FieldByName("TIPO_CHAVE")->Clear();
    }
    if (pix_clearing && !pix) {
        ::Application()->MessageBox(
            "Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\"",
            ".:: Opção Não Disponível ::.", MB_OK | MB_ICONINFORMATION);
        Abort();
    }
}
