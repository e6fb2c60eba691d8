#pragma once
// The grid controls' units loader and their finalization. Nothing is loaded here; each call
// records itself (with the plug-in context it ran under) so that the order of start-up and
// unload can be checked.
#include <string>
#include <vector>

class TdxUnitsLoader {
public:
    static void Initialize();
    static void Finalize();
};

// Must run before a library using the grid units is unloaded.
void dxFinalize();

namespace ui {

struct GridUnitsCall {
    std::string context;  // name of the current context
    std::string call;     // "TdxUnitsLoader.Initialize", "TdxUnitsLoader.Finalize", "dxFinalize"
};
std::vector<GridUnitsCall> grid_units_calls();
void clear_grid_units_calls();

}  // namespace ui
