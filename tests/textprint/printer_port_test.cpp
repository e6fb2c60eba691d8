// The printer port: the setting names a device or a file that each print is added to; without
// it every print is a new file of the user's print folder. Files are copied to it unchanged.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/Exceptions.h"
#include "platform/textprint/PrinterPort.h"
#include "platform/textprint/RDprint.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR, LF and NUL bytes as they are, so tests can compare exact printer bytes.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives each test its own folder and a known environment, with both printer settings unset until
// the test sets one.
class PrinterPort : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("veska-port-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id and test name may have left, since
        // prints are appended to an existing port file.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* name : {"VESKA_PRINTER_PORT", "VESKA_PRINT_DIR"}) {
            const char* v = std::getenv(name);
            // An unset variable is saved as nullopt and an empty one as "", so TearDown can
            // restore the difference.
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name, value->c_str(), 1);
            else unsetenv(name);
        }
        fs::remove_all(dir_);
    }
    static textprint::PortOutput job(std::string bytes) {
        textprint::PortOutput out;
        out.bytes = std::move(bytes);
        return out;
    }
    fs::path dir_;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
    textprint::DevicePortSink device_;
};

TEST_F(PrinterPort, TheSettingsPortReceivesEveryPrintInTurn) {
    const fs::path port = dir_ / "lp0";
    setenv("VESKA_PRINTER_PORT", port.c_str(), 1);
    EXPECT_EQ(device_.send(job("first\f")), port.string());
    // The explicit length is needed because the data holds a NUL, where a plain C string would
    // end. The port file then holds 6 + 4 = 10 bytes, the second print after the first.
    EXPECT_EQ(device_.send(job(std::string("\x1b@\0\xff", 4))), port.string());
    EXPECT_EQ(read_file(port), std::string("first\f\x1b@\0\xff", 10));
}

TEST_F(PrinterPort, WithoutTheSettingEachPrintIsANewPrivateFile) {
    // SetUp makes only the outer folder, so the sink has to create "print" itself.
    setenv("VESKA_PRINT_DIR", (dir_ / "print").c_str(), 1);
    const std::string a = device_.send(job("a"));
    const std::string b = device_.send(job("b"));
    EXPECT_NE(a, b);
    EXPECT_EQ(fs::path(a).parent_path(), dir_ / "print");
    EXPECT_EQ(read_file(a), "a");
    EXPECT_EQ(read_file(b), "b");
    struct stat st {};
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    // Only the owner may read or write the file: a print can hold private data.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(PrinterPort, APortThatCannotBeWrittenIsAnErrorNamingIt) {
    setenv("VESKA_PRINTER_PORT", dir_.c_str(), 1);  // a folder is no port
    try {
        device_.send(job("x"));
        FAIL() << "a folder took the print";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message.find("Não foi possível enviar à porta da impressora \"" + dir_.string() + "\""), std::string::npos) << e.Message;
    }
}

TEST_F(PrinterPort, CopiesAFilesBytesUnchangedThroughTheCurrentSink) {
    textprint::RecordingPortSink recorder;
    textprint::PortSinkScope scope(recorder);
    // The literal is split after \x0f because C is a hex digit and would be read as part of the
    // escape. The escape codes and the byte 0xd3 would show up any text conversion.
    const std::string bytes("\x1b\x0f" "C\xd3PIA\r\n\x1b\x12\r\n", 12);
    write_file(dir_ / "Dup.txt", bytes);
    textprint::copy_file_to_port((dir_ / "Dup.txt").string());
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(recorder.sent[0].bytes, bytes);
    // A copied file is raw bytes without placed texts, so the job carries no pages.
    EXPECT_TRUE(recorder.sent[0].pages.empty());
    EXPECT_THROW(textprint::copy_file_to_port((dir_ / "missing.txt").string()), EInOutError);
    // The missing file threw before anything reached the sink, so the count stays at one.
    EXPECT_EQ(recorder.sent.size(), 1u);
}

TEST_F(PrinterPort, AFinishedJobReachesTheSettingsPort) {
    const fs::path port = dir_ / "lp0";
    setenv("VESKA_PRINTER_PORT", port.c_str(), 1);
    // No PortSinkScope is open here, so Fechar sends through the default sink, which reads the
    // setting.
    TRDprint printer(nullptr);
    printer.Lines = 2;
    printer.Abrir();
    printer.Imp(1, 3, "ok");
    printer.Fechar();
    // Render still gives the last job after Fechar. Its page ends with a form feed right after the
    // last line used, though it has room for two.
    EXPECT_EQ(read_file(port), printer.Render());
    EXPECT_NE(read_file(port).find("  ok\r\n\f"), std::string::npos);
}

}  // namespace
