// The boleto operations: each hands the host's dataset of receivable titles and its text
// printer, both by reference, to the printer of its slip form.
#include "banking/U_Impressao_Boleto_Grenholt.h"
#include "banking/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"
#include "banking/U_Imprime_Boletos_Nota_Saida_Bradesco.h"
#include "banking/U_Imprime_Boletos_Nota_Saida_Credinosp.h"
#include "banking/U_Imprime_Boletos_Nota_Saida_Real.h"
#include "frame/Export.h"
#include "platform/core/Exceptions.h"

namespace {

// The host's two variables, whose addresses it passes.
template <class Worker>
void print(TDataSet** DataSet, TRDprint** RDprint, Worker worker) {
    frame::run_export([&] {
        if (DataSet == nullptr || RDprint == nullptr) throw Exception("Boletos: the host passed no dataset or printer");
        worker(*DataSet, *RDprint);
    });
}

}  // namespace

BREVANT_EXPORT void ex_imprime_boletos_nota_saida_banco_do_brasil(TDataSet** DataSet, TRDprint** RDprint) {
    print(DataSet, RDprint, ImprimeBoletosBancoDoBrasil);
}

BREVANT_EXPORT void ex_imprime_boletos_nota_saida_bradesco(TDataSet** DataSet, TRDprint** RDprint) {
    print(DataSet, RDprint, ImprimeBoletosBradesco);
}

BREVANT_EXPORT void ex_imprime_boletos_nota_saida_credinosp(TDataSet** DataSet, TRDprint** RDprint) {
    print(DataSet, RDprint, ImprimeBoletosCredinosp);
}

BREVANT_EXPORT void ex_imprime_boletos_nota_saida_real(TDataSet** DataSet, TRDprint** RDprint) {
    print(DataSet, RDprint, ImprimeBoletosReal);
}

BREVANT_EXPORT void ex_impressao_boleto_grenholt(TDataSet** DataSet, TRDprint** RDprint) {
    print(DataSet, RDprint, ImprimeBoletoGrenholt);
}
