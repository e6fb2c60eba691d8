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

inline const char* const kGerado = "PG151200.REM";

class ItauRemessa : public RemitFrame {
protected:
    void SetUp() override {
        RemitFrame::SetUp();
        fixtures::add_bank(*c, {.codigo_banco = 341, .nome = "Banco Itau"});
        fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"});
        // Upper-casing before the accents go in the headers, after them in segment B.
        c->execute("UPDATE VESKA_FIS.EMPRESA SET RAZAO_SOCIAL = 'São Paulo Comércio Ltda'");
        c->execute("UPDATE VESKA_MAT.FORNECEDOR SET ENDERECO = 'Avenida São João 500'");
        itau = fixtures::add_account(*c, {.codigo_banco = 341, .diretorio_remessa = pasta()});
    }

    int64_t novo_lote() { return fixtures::add_batch(*c, {.conta = itau, .data_pagamento = kPagamento}); }

    struct Novo {
        fixtures::TitleKeys titulo;
        int64_t item = 0;
    };
    // A title item of the batch, with modality columns beyond those the title builder takes.
    Novo add(int64_t lote, fixtures::Title t, const std::vector<std::pair<std::string, Variant>>& colunas = {}) {
        if (t.fornecedor == 0) t.fornecedor = fornecedor;
        Novo n;
        n.titulo = fixtures::add_title(*c, t);
        if (!colunas.empty()) fixtures::set_modality(*c, n.titulo, colunas);
        n.item = fixtures::add_title_item(*c, lote, n.titulo);
        return n;
    }

    // Runs the generator as ex_gera_pagamento_eletronico_itau does; false on the silent abort.
    bool gera_itau(int64_t lote) {
        host::SendScreen screen(*c, lote);
        try {
            remittance::itau::GeraPagamentoEletronico(&screen.screen_ref, &screen.companion());
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }

    std::vector<Line> linhas() const { return read_lines(pasta() + kGerado); }

    int64_t itau = 0;
};

}  // namespace itau_test
