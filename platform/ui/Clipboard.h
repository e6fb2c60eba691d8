#pragma once
// The clipboard: one text shared by the whole process, as the desktop's is.
#include <string>

class TClipboard {
public:
    std::string AsText() const;
    void SetAsText(const std::string& text);
    bool HasText() const;
    void Clear();
};

// The process's clipboard.
TClipboard* Clipboard();
