// Any bytes as a written remittance file, checked by the layouts of several banks. The check
// returns its messages; a position that must hold a number and does not is its EConvertError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "platform/core/Exceptions.h"
#include "remittance/file_check.h"

namespace {

// The lines as the frame hands them over: ended by LF, a CR before it dropped.
std::vector<remittance::fixed::Line> lines_of(const std::string& bytes) {
    std::vector<remittance::fixed::Line> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string text = bytes.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        lines.push_back({static_cast<int>(lines.size()) + 1, std::move(text)});
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    constexpr const char* kTarget = "remittance file check";
    struct Layout {
        int bank;
        const char* layout;
    };
    static constexpr Layout kLayouts[] = {{1, "CNAB 240"},   {237, "CNAB 500"}, {237, "CNAB 240"}, {341, "CNAB 240"},
                                          {399, "CNAB 240"}, {33, "CNAB 240"},  {409, "CNAB 320"}, {745, "CNAB 600"},
                                          {104, "CNAB 240"}, {422, "CNAB 400"}};
    // The first byte chooses the layout and the run's counts; the rest is the file.
    const Layout& layout = kLayouts[data[0] % (sizeof kLayouts / sizeof kLayouts[0])];
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<remittance::fixed::Line> lines = lines_of(bytes);
    remittance::FileCheckCounts counts;
    counts.QtdeDetalhes = static_cast<int64_t>(lines.size() > 4 ? lines.size() - 4 : 0);
    counts.QtdeRegistros = static_cast<int64_t>(lines.size());
    counts.QtdeRegistrosControle = static_cast<int64_t>(lines.size() > 2 ? lines.size() - 2 : 0);
    counts.ValorTotalGerado = Currency::FromDouble(data[0] * 1.25);
    counts.ValorTotalPagar = counts.ValorTotalGerado;
    fuzz::refusing_only<EConvertError>(kTarget, [&] {
        remittance::check_remittance_file(lines, layout.bank, layout.layout, counts);
    });
    for (const remittance::fixed::Line& line : lines) remittance::expected_line_length(layout.bank, layout.layout, line.bytes);
    return 0;
}
