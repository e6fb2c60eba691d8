// Cutting a device's bytes into packets by start and stop strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serial/packet_splitter.h"

using serial::PacketSplitter;
using Packets = std::vector<std::string>;

namespace {

// Feeds the reads in order and collects every packet.
Packets split(const std::string& start, const std::string& stop, const std::vector<std::string>& reads) {
    PacketSplitter splitter(start, stop);
    Packets out;
    for (const std::string& r : reads)
        for (std::string& p : splitter.feed(r)) out.push_back(std::move(p));
    return out;
}

}  // namespace

TEST(PacketSplitter, CutsAtTheStopAndAfterTheStart) {
    struct Case {
        const char* what;
        std::string start, stop;
        std::vector<std::string> reads;
        Packets packets;
    };
    const Case cases[] = {
        {"one code", "", "\r\n", {"123\r\n"}, {"123"}},
        {"two in one read, blanks kept", "", "\r\n", {"1 \r\n 2\r\n"}, {"1 ", " 2"}},
        {"the stop cut by the reads", "", "\r\n", {"12\r", "\n3", "4\r\n"}, {"12", "34"}},
        {"no stop yet", "", "\r\n", {"123\r"}, {}},
        {"an empty packet", "", "\r\n", {"\r\n"}, {""}},
        {"a lone LF is data", "", "\r\n", {"1\n2\r\n"}, {"1\n2"}},
        {"noise before the start", "<", ">", {"xx<1>yy<2", ">"}, {"1", "2"}},
        {"the start cut by the reads", "<<", ">", {"x<", "<5>"}, {"5"}},
        {"no stop: every read", "", "", {"ab", "c"}, {"ab", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(split(c.start, c.stop, c.reads), c.packets);
    }
}

TEST(PacketSplitter, DropsDataThatNeverMeetsItsStop) {
    PacketSplitter splitter("", "\r\n");
    EXPECT_TRUE(splitter.feed(std::string(PacketSplitter::kMaxPending + 1, '7')).empty());
    EXPECT_EQ(splitter.feed("12\r\n"), Packets{"12"});
}
