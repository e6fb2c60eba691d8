// Any bytes as what a serial device sends, cut into reads anywhere: the packets the splitter
// gives never hold their stop (a line end, for a splitter of line ends), never pass the limit of
// a pending packet, and do not depend on where the reads were cut, when packets have a stop.
//
// The input: a flags byte (1: line ends), the lengths of the start and stop strings (0-3 each),
// a seed for the cuts, the two strings, then the device's bytes.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "platform/serial/packet_splitter.h"

namespace {

constexpr const char* kTarget = "serial_packets";

std::vector<std::string> split(const std::string& start, const std::string& stop, bool line_ends,
                               const std::string& bytes, uint32_t seed) {
    serial::PacketSplitter splitter(start, stop, line_ends);
    std::vector<std::string> packets;
    for (size_t at = 0; at < bytes.size();) {
        size_t length = bytes.size() - at;
        if (seed) {
            seed = seed * 1103515245u + 12345u;
            length = std::min<size_t>(length, 1 + (seed >> 16) % 17);
        }
        for (std::string& p : splitter.feed(bytes.substr(at, length))) packets.push_back(std::move(p));
        at += length;
    }
    return packets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const bool line_ends = data[0] & 1;
    const size_t start_length = data[1] % 4;
    const size_t stop_length = data[2] % 4;
    const uint32_t seed = data[3] | 1u;
    if (size < 4 + start_length + stop_length) return 0;
    const char* text = reinterpret_cast<const char*>(data) + 4;
    const std::string start(text, start_length);
    const std::string stop(text + start_length, stop_length);
    const std::string bytes(text + start_length + stop_length, size - 4 - start_length - stop_length);

    std::vector<std::string> whole;
    fuzz::never_throwing(kTarget, [&] { whole = split(start, stop, line_ends, bytes, 0); });
    const bool stops = line_ends || !stop.empty();
    for (const std::string& p : whole) {
        if (p.size() > serial::PacketSplitter::kMaxPending) fuzz::fault(kTarget, "a packet past the pending limit");
        if (line_ends && p.find_first_of("\r\n") != std::string::npos) fuzz::fault(kTarget, "a packet holds a line end");
        if (!line_ends && !stop.empty() && p.find(stop) != std::string::npos) fuzz::fault(kTarget, "a packet holds its stop");
    }
    if (stops) {
        std::vector<std::string> cut;
        fuzz::never_throwing(kTarget, [&] { cut = split(start, stop, line_ends, bytes, seed); });
        if (cut != whole) fuzz::fault(kTarget, "the packets depend on where the reads were cut");
    }
    return 0;
}
