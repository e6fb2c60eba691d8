#pragma once
// A payment batch of an account at Bradesco (bank 237, "CNAB 240") on the send screen, its
// payees at Bradesco and at Itaú (341), and the Bradesco CNAB 240 generator run on it as its
// export runs it.
#include <string>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"

namespace bradesco_test {

using namespace remit_frame_test;

// A title of 100.00 at Bradesco, due on Friday 19/12/2025 and paid on Monday 22/12/2025, so
// three days late; its payee named, and a title number that reads as a number once its "/" goes.
inline fixtures::Title titulo(const std::string& kind) {
    return {.numero_titulo = "2025/1001", .valor = 100.00, .modalidade_pagamento = kind,
            .razao_social_favorecido = "Fornecedor Exemplo SA", .tipo_pessoa_favorecido = "J",
            .cnpj_cpf_favorecido = "04.252.011/0001-10", .codigo_banco_fornecedor = 237};
}

class BradescoRemessa : public BancoRemessa {
protected:
    BradescoRemessa()
        : BancoRemessa({.codigo_banco = 237, .nome = "Banco Bradesco",
                        .remessa = "ex_gera_pagamento_eletronico_bradescocnab240",
                        .retorno = "ex_processar_retorno_bradescocnab240", .codigo_ispb = "60746948"},
                       &remittance::bradesco_cnab240::GeraPagamentoEletronico, {.codigo_banco = 341, .nome = "Banco Itau"}) {}

    bool gera(int64_t lote) { return gera_banco(lote); }
};

inline std::string b(size_t n) { return std::string(n, ' '); }
inline std::string z(size_t n) { return std::string(n, '0'); }
inline std::string pad(const std::string& s, size_t n) { return s + b(n - s.size()); }

}  // namespace bradesco_test
