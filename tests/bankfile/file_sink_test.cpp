// A bank file is complete under its final name or absent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "cnab240_values.h"
#include "bankfile/errors.h"
#include "bankfile/file_sink.h"
#include "bankfile/record_writer.h"

using namespace bankfile;
namespace fs = std::filesystem;
namespace v = cnab240_test;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("fixed_sink_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(FileSink, TakesItsFinalNameOnlyWhenCommitted) {
    TempDir dir;
    std::string final_path = (dir.path / "PG150300.REM").string();
    {
        FileSink sink(final_path);
        RecordWriter w(sink);
        w.write(bankfile::cnab240::kFileHeader, v::file_header());
        EXPECT_FALSE(fs::exists(final_path));
        EXPECT_TRUE(fs::exists(sink.temp_path()));
        sink.commit();
        EXPECT_FALSE(fs::exists(sink.temp_path()));
    }
    ASSERT_TRUE(fs::exists(final_path));
    EXPECT_EQ(contents(final_path).size(), 242u);
}

TEST(FileSink, AFailedRunLeavesNothingBehind) {
    TempDir dir;
    std::string final_path = (dir.path / "PG150301.REM").string();
    std::string temp;
    try {
        FileSink sink(final_path);
        temp = sink.temp_path();
        RecordWriter w(sink);
        w.write(bankfile::cnab240::kFileHeader, v::file_header());
        Values bad = v::segment_a();
        bad.set("CONTA_CORRENTE", "CONTA");
        w.write(bankfile::cnab240::kSegmentA, bad);
        sink.commit();
    } catch (const EFieldValue&) {
    }
    EXPECT_FALSE(fs::exists(final_path));
    EXPECT_FALSE(fs::exists(temp));
}

// Two runs writing one name at once: each has its own temporary, the first to finish takes the
// name, the other fails without replacing it and leaves nothing of its own.
TEST(FileSink, TheFinalNameIsClaimedWithoutReplacing) {
    TempDir dir;
    const std::string final_path = (dir.path / "PG150302.REM").string();
    FileSink first(final_path), second(final_path);
    EXPECT_NE(first.temp_path(), second.temp_path());
    first.write("primeiro");
    second.write("segundo");
    second.commit();
    try {
        first.commit();
        ADD_FAILURE() << "the file of the other run was replaced";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message.find("foi gravado por outra remessa"), std::string::npos) << e.Message;
    }
    EXPECT_EQ(contents(final_path), "segundo");
    EXPECT_FALSE(fs::exists(first.temp_path()));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);

    // A file published and then not recorded is taken back, both its names; a settled one stays.
    EXPECT_TRUE(second.discard());
    EXPECT_TRUE(fs::exists(final_path));
    const std::string outro = (dir.path / "PG150303.REM").string();
    FileSink third(outro);
    third.write("terceiro");
    third.close();
    third.publish();
    EXPECT_TRUE(fs::exists(outro));
    EXPECT_TRUE(fs::exists(third.temp_path()));
    EXPECT_TRUE(third.discard());
    EXPECT_FALSE(fs::exists(outro));
    EXPECT_FALSE(fs::exists(third.temp_path()));
}

// A file already under the final name is never replaced, whoever wrote it: the commit is
// refused, the old file stays as it was and no temporary is left.
TEST(FileSink, AnExistingFileIsNeverReplaced) {
    TempDir dir;
    const std::string final_path = (dir.path / "OUTRO.REM").string();
    std::ofstream(final_path) << "antigo";
    FileSink sink(final_path);
    sink.write("novo");
    EXPECT_THROW(sink.commit(), EInOutError);
    EXPECT_EQ(contents(final_path), "antigo");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(FileSink, AFolderThatCannotBeWrittenIsAnIOError) {
    EXPECT_THROW(FileSink("/nonexistent-folder/PG0101.REM"), EInOutError);
}

// The bytes go to the file in blocks: past several of them, the file holds exactly the bytes
// that the same records give in memory.
TEST(FileSink, WritesInBlocksWhatTheRecordsGive) {
    TempDir dir;
    const std::string final_path = (dir.path / "PG150302.REM").string();
    FileSink sink(final_path);
    BufferSink memory;
    RecordWriter to_file(sink), to_memory(memory);
    const size_t records = 2 * FileSink::kBlock / 242 + 3;
    for (size_t i = 0; i < records; ++i) {
        to_file.write(bankfile::cnab240::kFileHeader, v::file_header());
        to_memory.write(bankfile::cnab240::kFileHeader, v::file_header());
    }
    sink.commit();
    EXPECT_EQ(memory.bytes().size(), records * 242);
    EXPECT_EQ(contents(final_path), memory.bytes());
}
