#pragma once
// Cuts the bytes a serial device sends into packets: a packet starts after the start string
// (at once when it is empty) and ends before the stop string; neither string is part of the
// packet. Without a stop string every piece of data read is a packet of its own. A splitter
// of line ends takes CR LF, LF or CR alone as the stop.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace serial {

class PacketSplitter {
public:
    // A device that never sends the stop string cannot fill the memory: data waiting for its
    // stop string beyond this many bytes is dropped, with the rest of its run up to the next
    // stop (or pause).
    static constexpr std::size_t kMaxPending = 64 * 1024;

    // Why bytes were dropped: a run longer than kMaxPending, or a packet left without its stop
    // when the device paused.
    enum class Drop { Overflow, Unfinished };
    using Dropped = std::function<void(Drop why, const std::string& bytes)>;

    PacketSplitter(std::string start, std::string stop, bool line_ends = false)
        : start_(std::move(start)), stop_(std::move(stop)), line_ends_(line_ends) {}

    // Told of every drop (the bytes dropped so far of the run; nothing for the rest of it).
    Dropped on_dropped;

    // The packets completed by `data` (bytes as read), in order.
    std::vector<std::string> feed(const std::string& data);
    // The device sent nothing for a while: a packet begun is not glued to what comes next, it
    // is dropped (Drop::Unfinished); a run being dropped ends.
    void pause();

private:
    // Where the stop begins in pending_ (npos: not there yet) and its length.
    std::size_t find_stop(std::size_t& length) const;
    void drop(Drop why);

    std::string start_;
    std::string stop_;
    bool line_ends_;
    std::string pending_;
    bool started_ = false;
    bool skipping_ = false;     // dropping an overflowing run up to its stop
    bool after_cr_ = false;     // the last packet ended at a CR: an LF next belongs to it
};

}  // namespace serial
