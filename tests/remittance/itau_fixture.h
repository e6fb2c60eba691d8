#pragma once
// A payment batch of an account at Itaú (bank 341) on the send screen, its payees at Itaú and
// at Bradesco (237), and the Itaú generator run on it as its export runs it.
#include <string>
#include <utility>
#include <vector>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoItau.h"

namespace itau_test {

using namespace remit_frame_test;

class ItauRemessa : public BancoRemessa {
protected:
    ItauRemessa() : BancoRemessa({.codigo_banco = 341, .nome = "Banco Itau"}, &remittance::itau::GeraPagamentoEletronico) {}

    void SetUp() override {
        BancoRemessa::SetUp();
        // Upper-casing before the accents go in the headers, after them in segment B.
        c->execute("UPDATE VESKA_FIS.EMPRESA SET RAZAO_SOCIAL = 'São Paulo Comércio Ltda'");
        c->execute("UPDATE VESKA_MAT.FORNECEDOR SET ENDERECO = 'Avenida São João 500'");
    }

    bool gera_itau(int64_t lote) { return gera_banco(lote); }
};

}  // namespace itau_test
