#pragma once
// The checks of a written remittance file, by the bank and layout of the batch sent: line
// lengths, file and batch headers, trailer, count of details and total. Pure: it takes the
// file's lines (views into the bytes written, without their line ends) and the run's numbers
// and returns the messages to show, in order; the file is
// refused when there is any. The frame shows them (information, OK) and sets its error flag.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "bankfile/record_reader.h"

namespace remittance {

// What the generator counted while writing.
struct FileCheckCounts {
    int64_t QtdeDetalhes = 0;
    int64_t QtdeRegistros = 0;
    int64_t QtdeRegistrosControle = 0;
    Currency ValorTotalGerado;
    Currency ValorTotalPagar;
};

// Expected length of a line of that bank and layout (0: no length is right; -1: not measured).
int expected_line_length(int bank, const std::string& layout, std::string_view line);

// EConvertError when a position that must hold a number does not (a record type that is no
// digit, for instance): such a file is not refused by a message, the error reaches the caller.
std::vector<std::string> check_remittance_file(std::span<const std::string_view> lines, int bank,
                                               const std::string& layout, const FileCheckCounts& counts);
// The same over lines read apart (a file read back, a test's lines).
std::vector<std::string> check_remittance_file(const std::vector<bankfile::Line>& lines, int bank,
                                               const std::string& layout, const FileCheckCounts& counts);

// The lines of bytes written: views split at LF, a CR before it dropped, the last line possibly
// without an end; as bankfile::split_lines reads them.
std::vector<std::string_view> line_views(std::string_view bytes);

}  // namespace remittance
