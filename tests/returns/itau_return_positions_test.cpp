// The Itaú return reader reads each record where the Itaú remittance writes it: a file the
// system sent comes back as sent. The two folders share no table, so the positions are tied
// here, at compile time.
#include <string_view>

#include "remittance/layouts/itau_cnab240.h"
#include "returns/layouts/cnab240_return.h"
#include "tests/returns/record_places.h"

namespace itau_return_positions_test {

namespace {

namespace rem = remittance::itau;
namespace ret = returns::cnab240;
using bankfile::RecordDef;

using returns_test::tied;

// What every form of segment N shares, then its own amounts and dates.
consteval bool n_form(const RecordDef& r, const RecordDef& m, std::string_view principal, bool vencimento) {
    return tied(r, m, "NOME_CONTRIBUINTE") && tied(r, m, "SEU_NUMERO") && tied(r, m, "DATA_PAGAMENTO") &&
           tied(r, "VALOR_PRINCIPAL", m, principal) && tied(r, m, "VALOR_ARRECADADO") &&
           (!vencimento || tied(r, m, "DATA_VENCIMENTO"));
}
static_assert(n_form(ret::kItauSegmentNGps, rem::kSegmentNGps, "VALOR_PRINCIPAL", false));
static_assert(tied(ret::kItauSegmentNGps, rem::kSegmentNGps, "VALOR_ACRESCIMO"));
static_assert(n_form(ret::kItauSegmentNDarf, rem::kSegmentNDarf, "VALOR_PRINCIPAL", true));
static_assert(n_form(ret::kItauSegmentNDarf, rem::kSegmentNDarfSimples, "VALOR_PRINCIPAL", true));
static_assert(n_form(ret::kItauSegmentNGare, rem::kSegmentNGare, "VALOR_PRINCIPAL", true));
static_assert(n_form(ret::kItauSegmentNVeiculo, rem::kSegmentNVeiculo, "VALOR_TRIBUTO", true));
static_assert(tied(ret::kItauSegmentNVeiculo, rem::kSegmentNVeiculo, "VALOR_DESCONTO"));

// The tax form at 18-19 that the reader dispatches on.
static_assert(rem::kSegmentNGps.find("IDENTIFICACAO_TRIBUTO")->start == 18);

// Segment A: the digit block 42-43 covers each of the remittance's account forms.
static_assert(ret::kItauSegmentA.find("DIGITO_CONTA_CORRENTE")->start == 42 &&
              ret::kItauSegmentA.find("DIGITO_CONTA_CORRENTE")->length == 2);
static_assert(tied(ret::kItauSegmentA, rem::kSegmentAOutroBanco, "DIGITO_CONTA_CORRENTE"));
static_assert(rem::kSegmentAItau.find("DIGITO_CONTA_CORRENTE")->start == 43);
static_assert(tied(ret::kItauSegmentA, rem::kSegmentAItau, "VALOR_PAGAMENTO"));
static_assert(tied(ret::kItauSegmentA, rem::kSegmentAItau, "SEU_NUMERO"));
static_assert(tied(ret::kItauSegmentA, rem::kSegmentAItau, "DATA_PAGAMENTO"));

// Segment J (the shared return record) and Itaú's segment O.
static_assert(tied(ret::kSegmentJ, rem::kSegmentJ, "VALOR_TITULO"));
static_assert(tied(ret::kSegmentJ, rem::kSegmentJ, "VALOR_PAGAMENTO"));
static_assert(tied(ret::kSegmentJ, rem::kSegmentJ, "DATA_PAGAMENTO"));
static_assert(tied(ret::kSegmentJ, rem::kSegmentJ, "SEU_NUMERO"));
static_assert(tied(ret::kItauSegmentO, rem::kSegmentO, "VALOR_PAGAMENTO"));
static_assert(tied(ret::kItauSegmentO, rem::kSegmentO, "DATA_PAGAMENTO"));
static_assert(tied(ret::kItauSegmentO, rem::kSegmentO, "DATA_VENCIMENTO"));
static_assert(tied(ret::kItauSegmentO, rem::kSegmentO, "SEU_NUMERO"));

}  // namespace

}  // namespace itau_return_positions_test
