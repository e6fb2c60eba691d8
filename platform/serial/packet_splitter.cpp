#include "platform/serial/packet_splitter.h"

namespace serial {

std::vector<std::string> PacketSplitter::feed(const std::string& data) {
    std::vector<std::string> packets;
    pending_ += data;
    for (;;) {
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
        if (stop_.empty()) {
            if (!pending_.empty()) packets.push_back(std::move(pending_));
            pending_.clear();
            started_ = false;
            break;
        }
        const std::size_t end = pending_.find(stop_);
        if (end == std::string::npos) {
            if (pending_.size() > kMaxPending) {
                pending_.clear();
                started_ = false;
            }
            break;
        }
        packets.push_back(pending_.substr(0, end));
        pending_.erase(0, end + stop_.size());
        started_ = false;
    }
    return packets;
}

}  // namespace serial
