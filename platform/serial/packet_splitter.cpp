#include "platform/serial/packet_splitter.h"

namespace serial {

std::size_t PacketSplitter::find_stop(std::size_t& length) const {
    if (line_ends_) {
        // A CR ends the packet at once; the LF that may follow is swallowed as it comes.
        length = 1;
        return pending_.find_first_of("\r\n");
    }
    length = stop_.size();
    return pending_.find(stop_);
}

void PacketSplitter::drop(Drop why) {
    std::string bytes;
    bytes.swap(pending_);
    if (on_dropped) on_dropped(why, bytes);
}

std::vector<std::string> PacketSplitter::feed(const std::string& data) {
    std::vector<std::string> packets;
    pending_ += data;
    const bool stops = line_ends_ || !stop_.empty();
    for (;;) {
        if (after_cr_ && !pending_.empty()) {
            if (pending_[0] == '\n') pending_.erase(0, 1);
            after_cr_ = false;
        }
        std::size_t length = 0;
        if (skipping_) {
            const std::size_t end = find_stop(length);
            if (end == std::string::npos) {
                pending_.clear();
                break;
            }
            after_cr_ = line_ends_ && pending_[end] == '\r';
            pending_.erase(0, end + length);
            skipping_ = false;
            started_ = false;
            continue;
        }
        if (!started_) {
            if (start_.empty()) {
                started_ = true;
            } else {
                const std::size_t at = pending_.find(start_);
                if (at == std::string::npos) {
                    // Keep what may be the beginning of a start string cut by the read.
                    if (pending_.size() >= start_.size()) pending_.erase(0, pending_.size() - start_.size() + 1);
                    break;
                }
                pending_.erase(0, at + start_.size());
                started_ = true;
            }
        }
        if (!stops) {
            if (!pending_.empty()) packets.push_back(std::move(pending_));
            pending_.clear();
            started_ = false;
            break;
        }
        const std::size_t end = find_stop(length);
        if (end == std::string::npos) {
            if (pending_.size() > kMaxPending) {
                // The whole run goes, up to its stop: its tail is no packet either.
                drop(Drop::Overflow);
                skipping_ = true;
            }
            break;
        }
        if (end > kMaxPending) {
            // Its stop came in the same read that took it past the limit: dropped all the same.
            std::string run = pending_.substr(0, end);
            after_cr_ = line_ends_ && pending_[end] == '\r';
            pending_.erase(0, end + length);
            started_ = false;
            if (on_dropped) on_dropped(Drop::Overflow, run);
            continue;
        }
        packets.push_back(pending_.substr(0, end));
        after_cr_ = line_ends_ && pending_[end] == '\r';
        pending_.erase(0, end + length);
        started_ = false;
    }
    return packets;
}

void PacketSplitter::pause() {
    after_cr_ = false;
    skipping_ = false;
    if (started_ && !pending_.empty() && (line_ends_ || !stop_.empty())) drop(Drop::Unfinished);
    pending_.clear();  // also the beginning of a start string
    started_ = false;
}

}  // namespace serial
