#pragma once
// What a browser test of `veska ui` over the demo's database needs before it starts.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "headless_chromium.h"
#include "veska_ui_runner.h"

// Why such a test cannot run on this machine or in this build tree; empty when it can.
inline std::string why_no_browser_test(const std::string& veska) {
    if (!HeadlessChromium::installed())
        return std::string(HeadlessChromium::kPath) + " is missing: the display's browser tests need Debian's chromium";
    if (!std::filesystem::exists(veska) || !std::filesystem::exists(binary_dir() + "/libbrevant.so"))
        return "veska and libbrevant.so are not built in " + binary_dir() + " (build every target first)";
    return {};
}

// A fresh demo database in `dir` (whatever an earlier run left there is removed first).
inline bool fresh_demo(const std::string& veska, const std::string& dir) {
    std::filesystem::remove_all(dir);
    return std::system((veska + " demo --dir " + dir + " > /dev/null").c_str()) == 0;
}
