#pragma once
// The frame's units that do work at load and unload, in link order. A plug-in project passes
// them, with its own, to frame::library_load.
#include "frame/Library.h"
#include "frame/UDeDadosParaJSON.h"
#include "frame/U_GeraEtiquetaProducao.h"

namespace frame {

inline constexpr Unit kUDeDadosParaJSON{UDeDadosParaJSON_initialization, UDeDadosParaJSON_finalization};
inline constexpr Unit kU_GeraEtiquetaProducao{U_GeraEtiquetaProducao_initialization,
                                              U_GeraEtiquetaProducao_finalization};

}  // namespace frame
