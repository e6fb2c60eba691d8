#pragma once
// The library's frame: what runs when the host loads it, the session attach, the tear-down and
// the unload. The plug-in projects (brevant/, brevant_2/) call these from their constructor,
// destructor and exports; tests call them directly, without dlopen.
#include <span>
#include <string>

#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"

class TApplication;
namespace db { class Connection; }

namespace frame {

// The library's own context: its format settings and its application object (D3).
core::Context& library_context();

// The library's application object (owner of its global dialogs, error window, data module
// and every form an operation opens); nullptr before the load and after the unload.
TApplication* application();

// A unit of the library that does work when the library loads and unloads.
struct Unit {
    void (*initialization)();
    void (*finalization)();
};

// Load: the application object, each unit's initialization in the order given (the link
// order), then the main block: the grid units' loader, the search dialogs, the error window
// and the data module, and the short date format. Never throws: a failure is kept and raised
// by every export called afterwards. `units` must outlive the library.
void library_load(const std::string& name, std::span<const Unit> units) noexcept;

// Unload: frees what the application object still owns, then the finalization of the units
// initialized, in reverse order. Never throws.
void library_unload() noexcept;

// Raises the kept start-up failure; nothing when the load succeeded.
void check_loaded();

// Session attach: the host's open connection becomes Database1's, the session rows become
// its parameters, and the session's language is selected.
void DBSync(db::Connection* handle);

// Tear-down before the host unloads the library.
void LibExit();

// Runs one export's body with the library's context current and the start-up checked.
template <class Body>
decltype(auto) run_export(Body&& body) {
    // A call from the host: handlers it fires raise out of the export, as on the platform.
    ui::CallScope scope(library_context());
    check_loaded();
    return body();
}

}  // namespace frame
