// The duplicata operations: each hands the host's invoice screen, by reference, to its printer.
#include "banking/U_Impressao_Duplicata_Kolmar.h"
#include "banking/U_Impressao_Duplicata_Vesturo.h"
#include "frame/Export.h"
#include "platform/core/Exceptions.h"

BREVANT_EXPORT void ex_impressao_duplicata_kolmar(host::InvoiceScreen** F) {
    frame::run_export([&] {
        if (F == nullptr) throw Exception("Duplicatas: the host passed no invoice screen");
        ImprimeDuplicataKolmar(*F);
    });
}

BREVANT_EXPORT void ex_impressao_duplicata_vesturo(host::InvoiceScreen** F) {
    frame::run_export([&] {
        if (F == nullptr) throw Exception("Duplicatas: the host passed no invoice screen");
        ImprimeDuplicataVesturo(*F);
    });
}
