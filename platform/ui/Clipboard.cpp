/*
 * Keeps one text and a flag for the process, with each access under a single mutex so threads can
 * share it.
 */
#include "platform/ui/Clipboard.h"

#include <mutex>

namespace {
std::mutex g_mutex;
std::string g_text;
bool g_has_text = false;
}  // namespace

std::string TClipboard::AsText() const {
    std::lock_guard lock(g_mutex);
    return g_text;
}

void TClipboard::SetAsText(const std::string& text) {
    std::lock_guard lock(g_mutex);
    g_text = text;
    // Setting an empty text still counts as having text; Clear is what resets the flag.
    g_has_text = true;
}

bool TClipboard::HasText() const {
    std::lock_guard lock(g_mutex);
    return g_has_text;
}

void TClipboard::Clear() {
    std::lock_guard lock(g_mutex);
    g_text.clear();
    g_has_text = false;
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
