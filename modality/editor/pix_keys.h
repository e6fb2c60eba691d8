#pragma once
// PIX keys on the editor's four PIX pages (341, 237 "CNAB 240", 637 and the Banrisul credit
// page): each page's key-type group sets how long its key memo may be and what may be typed in
// it, leaving the memo tests the key, and Banrisul's clearing group allows PIX only for the PIX
// kind.
#include <string>

class TF_Titulo_Pagar_Detalhe_Modalidade;

namespace modality {

// The key test of leaving a key memo, by the type chosen in `key_type_group`: an e-mail key
// needs an at sign; a phone key is "+55", an area code and the number; a CPF/CNPJ key has 11 or
// 14 digits that pass their check digits; a random key has the 8-4-4-4-12 hexadecimal form. An
// empty key passes; a key that passes is kept in capitals.
// A key that fails shows its message, keeps the focus in the memo and raises the silent abort.
void check_pix_key(TF_Titulo_Pagar_Detalhe_Modalidade& editor, const std::string& key_type_group,
                   const std::string& key_memo);

// The key test at save: the key of the bank page shown (whatever control holds the focus, with
// the text still being typed in its memo); on a bank page without a key memo, the row's key is
// tested as the 237 "CNAB 240" page tests it.
void check_shown_pix_key(TF_Titulo_Pagar_Detalhe_Modalidade& editor);

}  // namespace modality
