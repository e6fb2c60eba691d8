#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ui/display/page_assets.h"

namespace {

std::filesystem::path page_assets_dir() {
    std::filesystem::path top = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    if (const char* dir = std::getenv("BREVANT_SOURCE_DIR")) top = dir;
    return top / "platform" / "ui" / "display";
}

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The style and the script are compiled in from their files at build time: the page gets
// every byte of them, and nothing after.
TEST(DisplayPageAssets, AreTheirFilesByteForByte) {
    EXPECT_EQ(ui::display::page_script(), file_bytes(page_assets_dir() / "page.js"));
    EXPECT_EQ(ui::display::page_style(), file_bytes(page_assets_dir() / "page.css"));
}

}  // namespace
