// The remittance operations: each hands the host's send screen and its companion to its
// layout's generator.
#include "frame/Export.h"
#include "remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "remittance/U_GeraPagamentoEletronicoBrasil.h"
#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "remittance/U_GeraPagamentoEletronicoCitiBank.h"
#include "remittance/U_GeraPagamentoEletronicoHSBC.h"
#include "remittance/U_GeraPagamentoEletronicoItau.h"
#include "remittance/U_GeraPagamentoEletronicoReal.h"
#include "remittance/U_GeraPagamentoEletronicoSafra.h"
#include "remittance/U_GeraPagamentoEletronicoSantander.h"
#include "remittance/U_GeraPagamentoEletronicoUnibanco.h"

// Exposes the payment file generators as flat functions that the host calls, one per layout, with
// the same two parameters throughout. The work lies in the remittance namespaces: every generator
// is called GeraPagamentoEletronico, so the qualifier alone decides which layout runs. The two
// screens travel differently: the send screen goes on as the address of the host's variable, while
// the companion is read once here and goes on as a plain pointer. Nothing is kept between calls,
// so the operations need no order among themselves.
BREVANT_EXPORT void ex_gera_pagamento_eletronico_cnab240(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
    TF_Enviar_Pagamento_Banco_Senha** F_Enviar_Pagamento_Banco_Senha) {
    // The lambda captures the parameters by reference, so it is valid only while this export is
    // still running; it must not be stored for later.
    frame::run_export([&] {
        // The first argument keeps both levels of indirection, so the generator can reach the
        // host's variable itself. The second is optional: a null address becomes a null companion
        // instead of being dereferenced, and a valid address holding null gives the same result,
        // so the generator cannot tell the two cases apart.
        remittance::cnab240::GeraPagamentoEletronico(F_Enviar_Pagamento_Banco,
                                F_Enviar_Pagamento_Banco_Senha ? *F_Enviar_Pagamento_Banco_Senha : nullptr);
    });
}

BREVANT_EXPORT void ex_gera_pagamento_eletronico_hsbc(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
    TF_Enviar_Pagamento_Banco_Senha** F_Enviar_Pagamento_Banco_Senha) {
    frame::run_export([&] {
        remittance::hsbc::GeraPagamentoEletronico(
            F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha ? *F_Enviar_Pagamento_Banco_Senha : nullptr);
    });
}

BREVANT_EXPORT void ex_gera_pagamento_eletronico_itau(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
    TF_Enviar_Pagamento_Banco_Senha** F_Enviar_Pagamento_Banco_Senha) {
    frame::run_export([&] {
        remittance::itau::GeraPagamentoEletronico(
            F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha ? *F_Enviar_Pagamento_Banco_Senha : nullptr);
    });
}

BREVANT_EXPORT void ex_gera_pagamento_eletronico_real(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
    TF_Enviar_Pagamento_Banco_Senha** F_Enviar_Pagamento_Banco_Senha) {
    frame::run_export([&] {
        remittance::real::GeraPagamentoEletronico(
            F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha ? *F_Enviar_Pagamento_Banco_Senha : nullptr);
    });
}

// Separate from both the cnab240 and the bradesco operations: it has its own namespace and
// generator, so a change to either of those calls does not reach this one.
BREVANT_EXPORT void ex_gera_pagamento_eletronico_bradescocnab240(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
    TF_Enviar_Pagamento_Banco_Senha** F_Enviar_Pagamento_Banco_Senha) {
    frame::run_export([&] {
        remittance::bradesco_cnab240::GeraPagamentoEletronico(
            F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha ? *F_Enviar_Pagamento_Banco_Senha : nullptr);
    });
}

BREVANT_EXPORT void ex_gera_pagamento_eletronico_santander(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
    TF_Enviar_Pagamento_Banco_Senha** F_Enviar_Pagamento_Banco_Senha) {
    frame::run_export([&] {
        remittance::santander::GeraPagamentoEletronico(
            F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha ? *F_Enviar_Pagamento_Banco_Senha : nullptr);
    });
}

BREVANT_EXPORT void ex_gera_pagamento_eletronico_safra(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
    TF_Enviar_Pagamento_Banco_Senha** F_Enviar_Pagamento_Banco_Senha) {
    frame::run_export([&] {
        remittance::safra::GeraPagamentoEletronico(
            F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha ? *F_Enviar_Pagamento_Banco_Senha : nullptr);
    });
}

BREVANT_EXPORT void ex_gera_pagamento_eletronico_citibank(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
    TF_Enviar_Pagamento_Banco_Senha** F_Enviar_Pagamento_Banco_Senha) {
    frame::run_export([&] {
        // The arguments have the same types in every operation, so a wrong namespace copied from a
        // neighbour would still compile and run another layout; check the qualifier against the
        // export's name.
        remittance::citibank::GeraPagamentoEletronico(
            F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha ? *F_Enviar_Pagamento_Banco_Senha : nullptr);
    });
}

BREVANT_EXPORT void ex_gera_pagamento_eletronico_brasil(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
    TF_Enviar_Pagamento_Banco_Senha** F_Enviar_Pagamento_Banco_Senha) {
    frame::run_export([&] {
        remittance::brasil::GeraPagamentoEletronico(
            F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha ? *F_Enviar_Pagamento_Banco_Senha : nullptr);
    });
}

BREVANT_EXPORT void ex_gera_pagamento_eletronico_bradesco(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
    TF_Enviar_Pagamento_Banco_Senha** F_Enviar_Pagamento_Banco_Senha) {
    frame::run_export([&] {
        // The companion pointer is a snapshot: if the host's variable changes while the generator
        // runs, this argument still holds the earlier value, whereas the send screen can be read
        // afresh through its address.
        remittance::bradesco::GeraPagamentoEletronico(
            F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha ? *F_Enviar_Pagamento_Banco_Senha : nullptr);
    });
}

BREVANT_EXPORT void ex_gera_pagamento_eletronico_unibanco(
    TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
    TF_Enviar_Pagamento_Banco_Senha** F_Enviar_Pagamento_Banco_Senha) {
    frame::run_export([&] {
        // The companion is tested inside the lambda, so even that read happens under run_export,
        // like the generator's own work.
        remittance::unibanco::GeraPagamentoEletronico(
            F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha ? *F_Enviar_Pagamento_Banco_Senha : nullptr);
    });
}
