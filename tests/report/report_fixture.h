#pragma once
// Small builders for the report tests: a table of bank rows, an expected text line placed by
// character cells, a Windows bitmap, a temporary folder.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/db/MemTable.h"
#include "tests/fixtures/bitmaps.h"

namespace report_test {

// A table CODIGO (integer), NOME (text), SALDO (float) with `rows` rows: 1, "Banco 1", 10,5 ...
inline void fill_banks(TMemTable& table, int rows) {
    table.AddFieldDef("CODIGO", ftInteger);
    table.AddFieldDef("NOME", ftString, 40);
    table.AddFieldDef("SALDO", ftFloat);
    table.Open();
    for (int i = 1; i <= rows; ++i) {
        table.Append();
        table.FieldByName("CODIGO")->SetAsInteger(i);
        table.FieldByName("NOME")->SetAsString("Banco " + std::to_string(i));
        table.FieldByName("SALDO")->SetAsFloat(i * 10 + 0.5);
        table.Post();
    }
}

// A text line with each text starting at its character cell.
inline std::string line(std::vector<std::pair<int, std::string>> texts) {
    std::string out;
    int column = 0;
    for (auto& [cell, text] : texts) {
        out.append(static_cast<size_t>(cell - column), ' ');
        out += text;
        int length = 0;
        for (unsigned char c : text) length += (c & 0xC0) != 0x80;
        column = cell + length;
    }
    return out;
}

// A bottom-up 24-bit Windows bitmap of width x height, every pixel 0xRRGGBB `rgb`, except the
// top-left one, which is `corner`.
inline std::string bitmap24(int width, int height, unsigned rgb, unsigned corner) {
    return bmp24(width, height, [=](int x, int y) { return x == 0 && y == 0 ? corner : rgb; });
}

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempFolder {
public:
    TempFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("report_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    std::string path() const { return path_.string(); }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

// Fixes the local clock for a test: 05/01/2024 14:30:00.
struct FixedClock {
    FixedClock() { core::clock::fix_local(EncodeDate(2024, 1, 5) + EncodeTime(14, 30, 0, 0)); }
    ~FixedClock() { core::clock::reset(); }
};

}  // namespace report_test
