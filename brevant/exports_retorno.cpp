// The return operations: each hands the host's return screen to its bank's reader.
#include "frame/Export.h"
#include "returns/U_ProcessarRetornoBradesco.h"
#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "returns/U_ProcessarRetornoBrasil.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "returns/U_ProcessarRetornoHSBC.h"
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"
#include "returns/U_ProcessarRetornoSafra.h"
#include "returns/U_ProcessarRetornoSantander.h"
#include "returns/U_ProcessarRetornoUnibanco.h"

// Gives the host one flat entry point per return layout, each making a single call under
// run_export. The address of the host's screen variable goes on exactly as received, neither
// tested nor dereferenced, so a null address reaches the reader as null. Unlike the remittance
// generators, the readers are told apart by function name and not by namespace.
BREVANT_EXPORT void ex_processar_retorno_bradescocnab240(TF_Processar_Retorno** F_Processar_Retorno) {
    frame::run_export([&] { ProcessarRetornoBradescoCNAB240(F_Processar_Retorno); });
}

BREVANT_EXPORT void ex_processar_retorno_brasil(TF_Processar_Retorno** F_Processar_Retorno) {
    frame::run_export([&] { ProcessarRetornoBrasil(F_Processar_Retorno); });
}

BREVANT_EXPORT void ex_processar_retorno_cnab240(TF_Processar_Retorno** F_Processar_Retorno) {
    // The reader for this layout is spelled Processa, without the final r that the other readers
    // have, so a search for ProcessarRetorno misses this call.
    frame::run_export([&] { ProcessaRetornoCNAB240(F_Processar_Retorno); });
}

BREVANT_EXPORT void ex_processar_retorno_hsbc(TF_Processar_Retorno** F_Processar_Retorno) {
    frame::run_export([&] { ProcessarRetornoHSBC(F_Processar_Retorno); });
}

BREVANT_EXPORT void ex_processar_retorno_itau(TF_Processar_Retorno** F_Processar_Retorno) {
    frame::run_export([&] { ProcessarRetornoItau(F_Processar_Retorno); });
}

BREVANT_EXPORT void ex_processar_retorno_real(TF_Processar_Retorno** F_Processar_Retorno) {
    // The function name has Real in mixed case although its header is spelled REAL; the include
    // must keep that case on file systems that distinguish it.
    frame::run_export([&] { ProcessarRetornoReal(F_Processar_Retorno); });
}

BREVANT_EXPORT void ex_processar_retorno_santander(TF_Processar_Retorno** F_Processar_Retorno) {
    frame::run_export([&] { ProcessarRetornoSantander(F_Processar_Retorno); });
}

BREVANT_EXPORT void ex_processar_retorno_bradesco(TF_Processar_Retorno** F_Processar_Retorno) {
    // Distinct from the bradescocnab240 operation, which calls its own reader.
    frame::run_export([&] { ProcessarRetornoBradesco(F_Processar_Retorno); });
}

BREVANT_EXPORT void ex_processar_retorno_safra(TF_Processar_Retorno** F_Processar_Retorno) {
    frame::run_export([&] { ProcessarRetornoSafra(F_Processar_Retorno); });
}

BREVANT_EXPORT void ex_processar_retorno_unibanco(TF_Processar_Retorno** F_Processar_Retorno) {
    frame::run_export([&] { ProcessarRetornoUnibanco(F_Processar_Retorno); });
}
