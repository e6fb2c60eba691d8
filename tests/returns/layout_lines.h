#pragma once
// Lines of the banks' own return layouts (Pag-For 500, Safra 400, Unibanco) and of HSBC's CNAB
// 240, as the banks write them, for the readers' tests; each layout in a namespace of its own.
#include <string>
#include <string_view>
#include <vector>

#include "tests/returns/return_fixture.h"

namespace pagfor_lines {

inline Rec line500() { return Rec{std::string(500, ' ')}; }
inline Rec header(std::string_view tipo) { return line500().at(1, "0").at(2, "00012345").at(68, tipo).at(106, " "); }
inline Rec trailer() { return line500().at(1, "9").at(2, "000003"); }

// A detail as the remittance writes it, paid by the bank on 16/12/2025 with the codes given: a
// credit of 1.234,56 (document 1.300,00) to account 1234567-8 of agency 01234-5 at bank 341,
// due 15/12/2025, for a payee whose name is cut at 30 by the layout and at 26 by the column.
inline Rec pagfor(std::string_view numero, std::string_view codes, std::string_view kind = "05") {
    return line500()
        .at(1, "1").at(2, "2").at(3, "011222333000181").at(18, "FORNECEDOR PAGFOR LTDA EXEMPLO XX")
        .at(96, "341").at(99, "01234").at(104, "5").at(105, "0000001234567").at(118, "8 ")
        .at(120, numero).at(166, "20251215").at(174, "20251201").at(195, "0000130000").at(205, "000000000123456")
        .at(250, "01").at(264, kind).at(266, "20251216").at(277, "01").at(279, codes).at(416, "NF-7788")
        .at(495, "000002");
}

inline std::vector<Rec> file(std::string_view tipo, const std::vector<Rec>& details) {
    std::vector<Rec> lines{header(tipo)};
    lines.insert(lines.end(), details.begin(), details.end());
    lines.push_back(trailer());
    return lines;
}

}  // namespace pagfor_lines

namespace safra_lines {

inline Rec line400() { return Rec{std::string(400, ' ')}; }
inline Rec header(std::string_view codigo = "2") { return line400().at(1, "0").at(2, codigo).at(3, "RETORNO"); }
inline Rec trailer() { return line400().at(1, "9"); }

// A line answering the item of that TIPO and number, due 15/12/2025, for a payee whose name is
// longer than its column.
inline Rec safra(std::string_view tipo, std::string_view numero, std::string_view forma, std::string_view ocorrencia = "00") {
    return line400()
        .at(1, "1").at(38, tipo).at(39, std::string(24 - numero.size(), '0') + std::string(numero))
        .at(63, "11222333000181").at(80, "NF55/2025").at(108, forma).at(109, ocorrencia).at(147, "151225")
        .at(296, "FORNECEDOR SAFRA COMERCIAL SA");
}
// Kind "C": a credit of 123,45 to account 98765 of agency 0001234 at bank 237.
inline Rec credito(std::string_view numero, std::string_view ocorrencia = "00") {
    return safra("D", numero, "C", ocorrencia).at(127, "237").at(153, "0000000012345").at(346, "0001234").at(353, "0000098765");
}
// Kind "L": 200,00 due, 199,50 paid on 16/12/2025 to account 54321 of agency 0004321 at bank 341.
inline Rec liquidado(std::string_view numero, std::string_view ocorrencia = "00") {
    return safra("D", numero, "L", ocorrencia)
        .at(153, "0000000020000").at(218, "0000000019950").at(247, "341").at(250, "0004321").at(260, "0000054321")
        .at(385, "161225");
}
// Kind "K": a slip of 300,00 paid on 17/12/2025.
inline Rec boleto(std::string_view numero, std::string_view ocorrencia = "00") {
    return safra("D", numero, "K", ocorrencia).at(358, "0000000030000").at(371, "171225");
}

inline std::vector<Rec> file(const std::vector<Rec>& details) {
    std::vector<Rec> lines{header()};
    lines.insert(lines.end(), details.begin(), details.end());
    lines.push_back(trailer());
    return lines;
}

}  // namespace safra_lines

namespace unibanco_lines {

inline Rec line500(std::string_view tipo) { return Rec{std::string(500, ' ')}.at(1, tipo); }
inline std::string zeros(std::string_view n, size_t width) { return std::string(width - n.size(), '0') + std::string(n); }

// A slip of Unibanco itself, due 15/03/2024: 123,45 billed, 120,00 paid.
inline Rec tipo1(std::string_view item, std::string_view liquidacao, std::string_view pago = "160324") {
    return line500("1")
        .at(165, "CEDENTE UNIBANCO SA").at(195, "0123").at(199, "045678").at(205, "9").at(215, "409")
        .at(273, zeros(item, 10)).at(376, liquidacao).at(378, pago).at(399, "150324")
        .at(405, "0000000012345").at(488, "0000000012000");
}
// A payment of 500,00 to account 54321-7 of agency 0321-4 at bank 237, due 15/03/2024.
inline Rec tipo2(std::string_view sub, std::string_view item, std::string_view liquidacao, std::string_view codes = "",
          std::string_view pago = "150324") {
    return line500("2")
        .at(44, "0237").at(48, "0321").at(52, "0000054321").at(65, sub).at(66, "0000000050000")
        .at(79, zeros(item, 15)).at(106, "FORNECEDOR UNIBANCO LTDA").at(253, "150324").at(324, "4").at(325, "7")
        .at(351, pago).at(376, liquidacao).at(384, codes);
}
// Sub-type 9: a bill of bank 341 of 75,00, due 20/03/2024.
inline Rec sub9(std::string_view item, std::string_view liquidacao, std::string_view ir1 = "") {
    return line500("2")
        .at(44, "0341").at(65, "9").at(66, "0000000007500").at(100, "210324").at(106, "CONCESSIONARIA DE LUZ")
        .at(231, zeros(item, 15)).at(253, "200324").at(376, liquidacao).at(378, ir1);
}
// Sub-type 6: a tax of 1.000,00 of that kind (334) on that date (YYMMDD).
inline Rec sub6(std::string_view tributo, std::string_view item, std::string_view data, std::string_view ir1 = "") {
    return line500("2")
        .at(2, "0999").at(6, "001122").at(12, "3").at(13, "CONTRIBUINTE DO TRIBUTO").at(65, "6")
        .at(66, "0000000100000").at(334, tributo).at(351, data).at(357, zeros(item, 11)).at(376, "52").at(384, ir1);
}

inline std::vector<Rec> file(const std::vector<Rec>& details) {
    std::vector<Rec> lines{line500("0").at(2, "RETORNO")};
    lines.insert(lines.end(), details.begin(), details.end());
    lines.push_back(line500("9"));
    return lines;
}

}  // namespace unibanco_lines

namespace hsbc_lines {

inline Rec hsbc_header(std::string_view tipo) { return file_header("399").at(181, tipo); }
inline Rec hsbc_batch(std::string_view servico, std::string_view forma) {
    return Rec().at(1, "399").at(4, "0001").at(8, "1").at(9, "C").at(10, servico).at(12, forma).at(14, "020");
}
// Segment A as the HSBC remittance writes it, scheduled for 19/12/2025 (123,45).
inline Rec hsbc_a(std::string_view seu_numero, std::string_view codes) {
    return detail('A', "399")
        .at(15, "000").at(18, "018").at(21, "237").at(24, "00321").at(30, "000005556661").at(42, "2")
        .at(44, "FORNECEDOR EXEMPLO SA").at(74, seu_numero).at(94, "19122025").at(102, "R$")
        .at(122, "0000000012345").at(135, "N").at(231, codes);
}
// Segment J: a slip of bank 237 due 19/12/2025, paid 22/12/2025 (100,00 its document value).
inline Rec hsbc_j(std::string_view seu_numero, std::string_view codes) {
    return detail('J', "399")
        .at(15, "000").at(18, "237971234000001000015700000000123456789012")
        .at(62, "CEDENTE DO BOLETO SA").at(92, "19122025").at(102, "0000000010270")
        .at(145, "22122025").at(155, "0000000010000").at(183, seu_numero).at(231, codes);
}

struct Lote {
    std::string servico;
    std::vector<Rec> detalhes;
};
inline std::vector<Rec> hsbc_file(std::string_view tipo, const std::vector<Lote>& lotes) {
    std::vector<Rec> lines{hsbc_header(tipo)};
    for (const Lote& l : lotes) {
        lines.push_back(hsbc_batch(l.servico, l.servico == "50" ? "01" : "03"));
        lines.insert(lines.end(), l.detalhes.begin(), l.detalhes.end());
        lines.push_back(batch_trailer("399"));
    }
    lines.push_back(file_trailer("399"));
    return lines;
}

}  // namespace hsbc_lines
