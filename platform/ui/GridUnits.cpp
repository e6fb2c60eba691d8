/*
 * Keeps one process-wide log, in call order, that every loader and finalizer call appends to under
 * a mutex.
 */
#include "platform/ui/GridUnits.h"

#include <mutex>

#include "platform/core/FormatSettings.h"

namespace {

std::mutex g_grid_units_mutex;
std::vector<ui::GridUnitsCall> g_calls;

void record(const char* call) {
    std::lock_guard lock(g_grid_units_mutex);
    g_calls.push_back({core::current_context().name, call});
}

}  // namespace

void TdxUnitsLoader::Initialize() { record("TdxUnitsLoader.Initialize"); }
void TdxUnitsLoader::Finalize() { record("TdxUnitsLoader.Finalize"); }
void dxFinalize() { record("dxFinalize"); }

namespace ui {

// Returns a copy made under the lock, so the caller can walk it while other threads go on
// recording.
std::vector<GridUnitsCall> grid_units_calls() {
    std::lock_guard lock(g_grid_units_mutex);
    return g_calls;
}

void clear_grid_units_calls() {
    std::lock_guard lock(g_grid_units_mutex);
    g_calls.clear();
}

}  // namespace ui
