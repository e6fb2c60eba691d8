/*
 * Turns a component of a form into a text path and finds it again from that text. control_path
 * climbs Owner links when they lead to the form, and otherwise climbs Parent links, marking the
 * result with "^". find_by_path picks its walk from the first character and descends from the
 * form, checking each step before taking it. Since "#N" and "^" paths hold list positions, they
 * stay good only while those lists keep their order.
 */
#include "platform/ui/display/control_path.h"

#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/ui/Forms.h"

namespace ui::display {

namespace {

std::string segment(const TComponent& c) {
    return c.Name.empty() ? "#" + IntToStr(c.ComponentIndex()) : c.Name;
}

std::vector<std::string> split_path(const std::string& path, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = path.find(sep, start);
        out.push_back(path.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Starts at the owner, so a form does not count as owned by itself.
bool owned_by(const TComponent& c, const TForm& form) {
    for (const TComponent* o = c.Owner(); o; o = o->Owner())
        if (o == &form) return true;
    return false;
}

}  // namespace

std::string control_path(const TForm& form, const TComponent& component) {
    if (&component == &form) return "";
    if (owned_by(component, form)) {
        std::string path;
        // The owned_by check guarantees that this climb meets the form; without it, c would run
        // past the last owner to null.
        for (const TComponent* c = &component; c != &form; c = c->Owner())
            path = path.empty() ? segment(*c) : segment(*c) + "." + path;
        return path;
    }
    std::string path;
    auto* control = dynamic_cast<const TControl*>(&component);
    for (const TControl* c = control; c && c != &form; c = c->Parent()) {
        const TWinControl* parent = c->Parent();
        if (!parent) return "";
        const auto& siblings = parent->controls();
        size_t i = 0;
        while (i < siblings.size() && siblings[i] != c) ++i;
        // Built from the inside out: child 0 of the form's child 2 gives "0", then "2.0".
        path = path.empty() ? IntToStr(static_cast<int>(i)) : IntToStr(static_cast<int>(i)) + "." + path;
    }
    return "^" + path;
}

TComponent* find_by_path(const TForm& form, const std::string& path) {
    if (path.empty()) return const_cast<TForm*>(&form);
    if (path[0] == '^') {
        const TControl* at = &form;
        for (const std::string& part : split_path(path.substr(1), '.')) {
            // Only a TWinControl has children, so a path that goes on below another control finds
            // nothing.
            auto* win = dynamic_cast<const TWinControl*>(at);
            int index = -1;
            if (!win || !TryStrToInt(part, index) || index < 0 || index >= win->ControlCount()) return nullptr;
            at = win->controls()[static_cast<size_t>(index)];
        }
        return const_cast<TControl*>(at);
    }
    const TComponent* at = &form;
    for (const std::string& part : split_path(path, '.')) {
        if (part.empty()) return nullptr;
        if (part[0] == '#') {
            int index = -1;
            if (!TryStrToInt(part.substr(1), index) || index < 0 || index >= at->ComponentCount()) return nullptr;
            at = at->components()[static_cast<size_t>(index)];
            continue;
        }
        // Asked of the component reached so far, so equal names under two frames stay apart.
        at = at->FindComponent(part);
        if (!at) return nullptr;
    }
    return const_cast<TComponent*>(at);
}

}  // namespace ui::display
