/*
 * Creates one global critical section at load, replacing any earlier one, and destroys it at
 * unload.
 */
#include "frame/U_GeraEtiquetaProducao.h"

TFixCriticalSection* CriticalSection = nullptr;

void U_GeraEtiquetaProducao_initialization() {
    delete CriticalSection;
    CriticalSection = new TFixCriticalSection();
}

void U_GeraEtiquetaProducao_finalization() {
    delete CriticalSection;
    CriticalSection = nullptr;
}
