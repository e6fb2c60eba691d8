#pragma once
// Cuts the bytes a serial device sends into packets: a packet starts after the start string
// (at once when it is empty) and ends before the stop string; neither string is part of the
// packet. Without a stop string every piece of data read is a packet of its own.
#include <cstddef>
#include <string>
#include <vector>

namespace serial {

class PacketSplitter {
public:
    // A device that never sends the stop string cannot fill the memory: data waiting for its
    // stop string beyond this many bytes is dropped.
    static constexpr std::size_t kMaxPending = 64 * 1024;

    PacketSplitter(std::string start, std::string stop) : start_(std::move(start)), stop_(std::move(stop)) {}

    // The packets completed by `data` (bytes as read), in order.
    std::vector<std::string> feed(const std::string& data);

private:
    std::string start_;
    std::string stop_;
    std::string pending_;
    bool started_ = false;
};

}  // namespace serial
