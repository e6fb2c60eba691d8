#pragma once
// The library-wide critical section that the production-label unit creates at load.
// No operation of the library enters it.
#include "platform/ui/SyncObjs.h"

class TFixCriticalSection : public TCriticalSection {};

extern TFixCriticalSection* CriticalSection;

void U_GeraEtiquetaProducao_initialization();
void U_GeraEtiquetaProducao_finalization();
