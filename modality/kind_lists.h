#pragma once
// The built-in payment-kind lists of the modality editor, one per bank page: each item's text
// (as the combo shows it and DESCRICAO_MODALIDADE stores it) and the bank's code for the kind
// (MODALIDADE_PAGAMENTO). The handlers decide by an item's position, so the order is the
// bank's and must not be sorted.
#include <span>
#include <string_view>

namespace modality {

struct KindItem {
    std::string_view text;
    std::string_view code;  // empty: the item sets no code
};

// 237, Pagfor layout (DBComboBox1).
inline constexpr KindItem kKindsBradescoPagfor[] = {
    {"Crédito Conta Corrente", "01"},
    {"Cheque OP - Ordem Pagamento", "02"},
    {"DOC - Documento Ordem de Crédito", "03"},
    {"Crédito Conta Corrente Real Time", "05"},
    {"TED CIP", "07"},
    {"TED STR", "08"},
    {"Título de Terceiro (Boleto Bancário)", "31"},
    {"Rastreamento de Titulo (DDA)", "30"},
};

// 399 (DBComboBox2); the blank last item sets nothing.
inline constexpr KindItem kKindsHSBC[] = {
    {"Crédito Conta Corrente", "01"},
    {"Crédito Administrativo", "02"},
    {"DOC - Documento de Crédito", "03"},
    {"Crédito em Conta Poupança", "05"},
    {"Emissão de Cheque Salário", "07"},
    {"Arrecadação de Tributos Federais", "34"},
    {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30"},
    {"Liquidação de Títulos em Carteira em outros Bancos", "31"},
    {" ", ""},
};

// 1 (dbFormaLancamento).
inline constexpr KindItem kKindsBrasil[] = {
    {"Crédito em Conta Corrente", "01"},
    {"Crédito Administrativo", "02"},
    {"DOC/TED - Documento de Crédito", "03"},
    {"Cartão Salário", "04"},
    {"Crédito em Conta Poupança", "05"},
    {"OP à disposição", "10"},
    {"Liquidação de Títulos do próprio Banco", "30"},
    {"Pagamento de Títulos de outros Bancos", "31"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Tributo - DARJ", "21"},
    {"Tributo - GARE-SP ICMS", "22"},
    {"Tributo - GARE-SP DR", "23"},
    {"Tributo - GARE-SP ITCMD", "24"},
};

// 356 (dbFormaLancamentoReal).
inline constexpr KindItem kKindsReal[] = {
    {"Crédito em Conta Corrente", "01"},
    {"Cheque Pagamento / Administrativo", "02"},
    {"DOC / TED", "03"},
    {"Recibo (OP à Disposição)", "10"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Pagamento com Autenticação", "20"},
    {"Tributo - GARE SP ICMS", "22"},
    {"Tributo - GARE SP DR", "23"},
    {"Tributo - GARE SP ITCMD", "24"},
    {"Tributo - IPVA SP", "25"},
    {"Tributo - Licenciamento SP", "26"},
    {"Tributo - DPVAT SP", "27"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"TED - Outra Titularidade", "41"},
    {"TED - Mesma Titularidade", "43"},
};

// 409 (dbFormaLancamentoUnb).
inline constexpr KindItem kKindsUnibanco[] = {
    {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01"},
    {"Crédito em Conta Corrente do Unibanco", "02"},
    {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03"},
    {"Ordem Pagamento/Cheque Administrativo", "04"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"Tributo - DARF Simples", "05"},
    {"Tributo - DARF Normal", "06"},
    {"Tributo - GPS (Guia da Previdência Social)", "07"},
};

// 745 (dbFormaLancamentoCtb): three-digit codes.
inline constexpr KindItem kKindsCitibank[] = {
    {"DOC COMPE", "071"},
    {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072"},
    {"Cheque administrativo", "073"},
    {"Pagamento de título bancário (Ficha de Compensação)", "081"},
    {"TED (novo)", "083"},
};

// 341 (dbFormaLancamentoItau).
inline constexpr KindItem kKindsItau[] = {
    {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"},
    {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02"},
    {"DOC \"C\"", "03"},
    {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"},
    {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"},
    {"DOC \"D\"", "07"},
    {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10"},
    {"PAGAMENTO DE CONCESSIONÁRIAS", "13"},
    {"DARF NORMAL", "16"},
    {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"},
    {"DARF SIMPLES", "18"},
    {"IPTU", "19"},
    {"GARE - SP ICMS", "22"},
    {"IPVA", "25"},
    {"DPVAT", "27"},
    {"GR-PR - COM CÓDIGO DE BARRAS", "28"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"},
    {"TED - OUTRO TITULAR", "41"},
    {"TED - MESMO TITULAR", "43"},
    {"CARTÃO SALÁRIO", "60"},
    {"PIX TRANSFERÊNCIA", "45"},
    {"PIX QR-CODE", "47"},
};

// 33 (dbFormaLancamentoSantander); items 0, 1, 2, 3 and 8 are transfers.
inline constexpr KindItem kKindsSantander[] = {
    {"Crédito em Conta Corrente", "01"},
    {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03"},
    {"Crédito em Conta Poupança", "05"},
    {"Ordem de Pagamento/Recibo", "10"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Caixa \"Autenticação\"", "20"},
    {"Tributo - GARE SP ICMS", "22"},
    {"Tributo - GARE SP DR", "23"},
    {"Tributo - GARE SP ITCMD", "24"},
    {"Tributo - IPVA SP, RS e MG", "25"},
    {"Tributo - LICENCIAMENTO SP, RS e MG", "26"},
    {"Tributo - DPVAT SP, RS e MG", "27"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Liquidação de Títulos outros Bancos", "31"},
    {"Ordem de Crédito por Teleprocessamento - OCT", "35"},
};

// 237, "CNAB 240" layout (DBCBFormaLancamentoBradesco): alphabetical, and most texts end with
// a TAB that belongs to the text (and so to the stored description).
inline constexpr KindItem kKindsBradescoCNAB240[] = {
    {"Cadastro de favorecidos \t", "99"},
    {"Cartão Salário\t", "04"},
    {"Cheque Pagamento / Administrativo\t", "02"},
    {"Crédito em Conta Corrente\t", "01"},
    {"Crédito em Conta Poupança\t", "05"},
    {"Débito em Conta Corrente\t", "50"},
    {"Depósito Judicial em Conta Corrente\t", "71"},
    {"Depósito Judicial em Poupança\t", "72"},
    {"DOC/TED\t", "03"},
    {"Extrato de Conta Corrente\t", "40"},
    {"Extrato de Conta Investimento\t", "73"},
    {"Extrato para Gestão de Caixa\t", "70"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"OP à Disposição\t", "10"},
    {"Pagamento com Autenticação\t", "20"},
    {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"Pix QR-CODE", "47"},
    {"Pix Transferência", "45"},
    {"TED - Mesma Titularidade \t", "43"},
    {"TED - Outra Titularidade \t", "41"},
    {"TED para Transferência de Conta Investimento\t", "44"},
    {"Tributo - DARF Normal\t", "16"},
    {"Tributo - DARF Simples\t", "18"},
    {"Tributo - DARJ\t", "21"},
    {"Tributo - DPVAT\t", "27"},
    {"Tributo - GARE-SP DR\t", "23"},
    {"Tributo - GARE-SP ICMS\t", "22"},
    {"Tributo - GARE-SP ITCMD\t", "24"},
    {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
    {"Tributo - IPTU - Prefeituras\t", "19"},
    {"Tributo - IPVA\t", "25"},
    {"Tributo - Licenciamento\t", "26"},
};

static_assert(std::size(kKindsBradescoPagfor) == 8 && std::size(kKindsHSBC) == 9 && std::size(kKindsBrasil) == 16 &&
              std::size(kKindsReal) == 19 && std::size(kKindsUnibanco) == 9 && std::size(kKindsCitibank) == 5 &&
              std::size(kKindsItau) == 23 && std::size(kKindsSantander) == 18 && std::size(kKindsBradescoCNAB240) == 33);

// The code of the item at a position of a list; empty outside the list (no item chosen).
inline std::string_view kind_code(std::span<const KindItem> list, int position) {
    if (position < 0 || position >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(position)].code;
}

// Whether the kind is a member of a list written as text ("01, 03, 05"): the list contains it
// as a part, so a one-character kind counts wherever its digit appears; an empty kind is in
// no list.
inline bool kind_in(std::string_view kind, std::string_view list) {
    return !kind.empty() && list.find(kind) != std::string_view::npos;
}

}  // namespace modality
