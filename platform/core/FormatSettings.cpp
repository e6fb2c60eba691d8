#include "platform/core/FormatSettings.h"

namespace core {

namespace {

// The context used where no plug-in made its own current (start-up, the platform's own tests).
Context& default_context() {
    static Context ctx = [] {
        Context c;
        c.name = "default";
        return c;
    }();
    return ctx;
}

thread_local Context* current = nullptr;

}  // namespace

Context& current_context() { return current != nullptr ? *current : default_context(); }

ContextScope::ContextScope(Context& ctx) : previous_(current) { current = &ctx; }

ContextScope::~ContextScope() { current = previous_; }

}  // namespace core

TFormatSettings& FormatSettings() { return core::current_context().format; }
