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

TEST(PacketSplitter, LineEndsAreCrLfLfOrCrAlone) {
    struct Case {
        const char* what;
        std::vector<std::string> reads;
        Packets packets;
    };
    const Case cases[] = {
        {"CR LF", {"123\r\n456\r\n"}, {"123", "456"}},
        {"LF alone", {"123\n456\n"}, {"123", "456"}},
        {"CR alone", {"123\r456\r"}, {"123", "456"}},
        {"CR LF cut by the reads: one end", {"123\r", "\n456\r", "\n"}, {"123", "456"}},
        {"mixed", {"1\r2\n3\r\n4\r"}, {"1", "2", "3", "4"}},
        {"LF CR is two ends", {"1\n\r2\n"}, {"1", "", "2"}},
        {"an empty line", {"1\r\n\r\n2\r\n"}, {"1", "", "2"}},
        {"no end yet", {"123"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PacketSplitter splitter("", "\r\n", true);
        Packets out;
        for (const std::string& r : c.reads)
            for (std::string& p : splitter.feed(r)) out.push_back(std::move(p));
        EXPECT_EQ(out, c.packets);
    }
}

namespace {

struct Drops {
    std::vector<std::pair<PacketSplitter::Drop, std::size_t>> seen;  // why, how many bytes
    void watch(PacketSplitter& s) {
        s.on_dropped = [this](PacketSplitter::Drop why, const std::string& bytes) { seen.emplace_back(why, bytes.size()); };
    }
};

}  // namespace

TEST(PacketSplitter, APauseEndsAPacketWithoutItsEndByDroppingIt) {
    for (const bool line_ends : {false, true}) {
        SCOPED_TRACE(line_ends);
        PacketSplitter splitter("", "\r\n", line_ends);
        Drops drops;
        drops.watch(splitter);
        EXPECT_TRUE(splitter.feed("8260000").empty());
        splitter.pause();
        // The next code is not glued to the piece before the pause.
        EXPECT_EQ(splitter.feed("12345\r\n"), Packets{"12345"});
        ASSERT_EQ(drops.seen.size(), 1u);
        EXPECT_EQ(drops.seen[0], std::make_pair(PacketSplitter::Drop::Unfinished, std::size_t{7}));
        splitter.pause();  // nothing begun: nothing dropped
        EXPECT_EQ(drops.seen.size(), 1u);
    }
    // A CR whose LF comes after the pause: the LF is a line end of its own.
    PacketSplitter splitter("", "\r\n", true);
    EXPECT_EQ(splitter.feed("1\r"), Packets{"1"});
    splitter.pause();
    EXPECT_EQ(splitter.feed("\n2\r"), (Packets{"", "2"}));
}

TEST(PacketSplitter, AnOverflowingRunIsDroppedWholeUpToItsEnd) {
    for (const bool line_ends : {false, true}) {
        SCOPED_TRACE(line_ends);
        PacketSplitter splitter("", "\r\n", line_ends);
        Drops drops;
        drops.watch(splitter);
        EXPECT_TRUE(splitter.feed(std::string(PacketSplitter::kMaxPending + 1, '7')).empty());
        ASSERT_EQ(drops.seen.size(), 1u);
        EXPECT_EQ(drops.seen[0].first, PacketSplitter::Drop::Overflow);
        // The run's tail is no code of its own; the next one after its end is.
        EXPECT_TRUE(splitter.feed("7777").empty());
        EXPECT_EQ(splitter.feed("12\r\n34\r\n"), Packets{"34"});
        EXPECT_EQ(drops.seen.size(), 1u);
    }
    // A run whose stop comes in the read that takes it past the limit.
    {
        PacketSplitter splitter("", "\r\n");
        Drops drops;
        drops.watch(splitter);
        EXPECT_TRUE(splitter.feed(std::string(PacketSplitter::kMaxPending, '7')).empty());
        EXPECT_EQ(splitter.feed("77\r\n8\r\n"), Packets{"8"});
        ASSERT_EQ(drops.seen.size(), 1u);
        EXPECT_EQ(drops.seen[0], std::make_pair(PacketSplitter::Drop::Overflow, PacketSplitter::kMaxPending + 2));
    }
    // A pause ends the run too.
    PacketSplitter splitter("", "\r\n");
    EXPECT_TRUE(splitter.feed(std::string(PacketSplitter::kMaxPending + 1, '7')).empty());
    splitter.pause();
    EXPECT_EQ(splitter.feed("56\r\n"), Packets{"56"});
}
