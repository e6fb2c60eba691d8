// libbrevant.so: the library's load and unload, and its exports.
#include "frame/Export.h"
#include "frame/Units.h"

namespace {

// The units that work at load and unload, in link order.
constexpr frame::Unit kUnits[] = {
    frame::kUDeDadosParaJSON,
    frame::kU_GeraEtiquetaProducao,
};

__attribute__((constructor)) void brevant_load() { frame::library_load("brevant", kUnits); }

__attribute__((destructor)) void brevant_unload() { frame::library_unload(); }

}  // namespace

BREVANT_EXPORT void DBSync(void*, db::Connection* Handle, void*) {
    frame::run_export([&] { frame::DBSync(Handle); });
}

BREVANT_EXPORT void LibExit() {
    frame::run_export([] { frame::LibExit(); });
}
