#pragma once
// A payment batch of an account at Bradesco (bank 237, "CNAB 240") on the send screen, its
// payees at Bradesco and at Itaú (341), and the Bradesco CNAB 240 generator run on it as its
// export runs it.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"

namespace bradesco_test {

using namespace remit_frame_test;

inline const char* const kGerado = "PG151200.REM";
using Colunas = std::vector<std::pair<std::string, Variant>>;

// A title of 100.00 at Bradesco, due on Friday 19/12/2025 and paid on Monday 22/12/2025, so
// three days late; its payee named, and a title number that reads as a number once its "/" goes.
inline fixtures::Title titulo(const std::string& kind) {
    return {.numero_titulo = "2025/1001", .valor = 100.00, .modalidade_pagamento = kind,
            .razao_social_favorecido = "Fornecedor Exemplo SA", .tipo_pessoa_favorecido = "J",
            .cnpj_cpf_favorecido = "04.252.011/0001-10", .codigo_banco_fornecedor = 237};
}

class BradescoRemessa : public RemitFrame {
protected:
    void SetUp() override {
        RemitFrame::SetUp();
        fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Banco Bradesco",
                                .remessa = "ex_gera_pagamento_eletronico_bradescocnab240",
                                .retorno = "ex_processar_retorno_bradescocnab240", .codigo_ispb = "60746948"});
        fixtures::add_bank(*c, {.codigo_banco = 341, .nome = "Banco Itau"});
        bradesco = fixtures::add_account(*c, {.codigo_banco = 237, .diretorio_remessa = pasta()});
    }

    int64_t novo_lote(int remessa_pix = 0) {
        return fixtures::add_batch(*c, {.conta = bradesco, .data_pagamento = kPagamento, .remessa_pix = remessa_pix});
    }

    struct Novo {
        int64_t titulo = 0;
        int64_t item = 0;
    };
    // A title item of the batch, with modality columns beyond those the title builder takes.
    Novo add(int64_t lote, fixtures::Title t, const Colunas& colunas = {}) {
        if (t.fornecedor == 0) t.fornecedor = fornecedor;
        t.codigo_banco_modalidade = 237;
        const fixtures::TitleKeys k = fixtures::add_title(*c, t);
        if (!colunas.empty()) fixtures::set_modality(*c, k, colunas);
        return {k.sequencial_titulo_pagar, fixtures::add_title_item(*c, lote, k)};
    }

    // Runs the generator as ex_gera_pagamento_eletronico_bradescocnab240 does; false on the
    // silent abort. The companion's counts stay readable in `senha` until the next run.
    bool gera(int64_t lote) {
        screen.reset();  // a screen keeps "Data_Base" while it lives: one at a time
        screen = std::make_unique<host::SendScreen>(*c, lote);
        try {
            remittance::bradesco::GeraPagamentoEletronico(&screen->screen_ref, &screen->companion());
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }
    TF_Enviar_Pagamento_Banco_Senha& senha() { return screen->companion(); }

    std::vector<Line> linhas() const { return read_lines(pasta() + kGerado); }

    int64_t bradesco = 0;
    std::unique_ptr<host::SendScreen> screen;
};

// One batch of a file: its header, details and trailer.
struct LoteLido {
    const Line* header = nullptr;
    std::vector<const Line*> detalhes;
    const Line* trailer = nullptr;
    std::string segmentos() const {
        std::string s;
        for (const Line* d : detalhes) s += d->bytes.substr(13, 1);
        return s;
    }
};
// The batches of the file by their kind (batch header 12-13); they point into the lines.
std::map<std::string, LoteLido> lotes_por_modalidade(std::vector<Line>&&) = delete;
inline std::map<std::string, LoteLido> lotes_por_modalidade(const std::vector<Line>& lines) {
    std::map<std::string, LoteLido> out;
    LoteLido* atual = nullptr;
    for (const Line& l : lines) {
        const char tipo = l.bytes.at(7);
        if (tipo == '1') atual = &out[l.bytes.substr(11, 2)], atual->header = &l;
        if (tipo == '3' && atual != nullptr) atual->detalhes.push_back(&l);
        if (tipo == '5' && atual != nullptr) atual->trailer = &l;
    }
    return out;
}

inline std::string b(size_t n) { return std::string(n, ' '); }
inline std::string z(size_t n) { return std::string(n, '0'); }
inline std::string pad(const std::string& s, size_t n) { return s + b(n - s.size()); }

}  // namespace bradesco_test
