/*
 * Exercises the file and path helpers against a real file system. The fixture gives each of its
 * tests a fresh temporary folder and removes it afterwards, so file tests share nothing. The path
 * tests work on plain strings whose files need not exist.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/SysUtils.h"

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place with the unique name, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/core-files-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next check.
    void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    // A file that cannot be opened reads as an empty string.
    std::string read(const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string dir;
};

TEST_F(Files, ExistsDeleteRename) {
    const std::string a = dir + "/a.txt";
    const std::string b = dir + "/b.txt";
    EXPECT_FALSE(FileExists(a));
    EXPECT_TRUE(DirectoryExists(dir));
    EXPECT_FALSE(FileExists(dir));  // a folder is not a file
    write(a, "A");
    EXPECT_TRUE(FileExists(a));
    EXPECT_FALSE(DirectoryExists(a));

    EXPECT_TRUE(RenameFile(a, b));
    EXPECT_FALSE(FileExists(a));
    EXPECT_EQ(read(b), "A");

    write(a, "new");
    EXPECT_FALSE(RenameFile(a, b));  // never replaces an existing file
    EXPECT_EQ(read(b), "A");
    EXPECT_TRUE(DeleteFile(a));
    EXPECT_FALSE(DeleteFile(a));
    // DeleteFile refuses a folder, even this one, which is empty by now.
    EXPECT_FALSE(DeleteFile(dir));
    EXPECT_TRUE(DirectoryExists(dir));
}

TEST(FileNames, PartsOfAPath) {
    EXPECT_EQ(ExtractFilePath("/srv/remessa/CB0101.REM"), "/srv/remessa/");
    EXPECT_EQ(ExtractFilePath("CB0101.REM"), "");
    EXPECT_EQ(ExtractFileName("/srv/remessa/CB0101.REM"), "CB0101.REM");
    EXPECT_EQ(ExtractFileExt("/srv/remessa/CB0101.REM"), ".REM");
    // The dot belongs to the folder a.b; only a dot after the last slash starts an extension.
    EXPECT_EQ(ExtractFileExt("/srv/a.b/arquivo"), "");
    EXPECT_EQ(ChangeFileExt("/srv/a.b/arquivo", ".txt"), "/srv/a.b/arquivo.txt");
    EXPECT_EQ(ChangeFileExt("/srv/x.rem", ".bak"), "/srv/x.bak");
    EXPECT_EQ(ChangeFileExt("/srv/x.rem", ""), "/srv/x");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/srv"), "/srv/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/srv/"), "/srv/");
    // An empty path stays empty; a slash added here would turn it into the root folder.
    EXPECT_EQ(IncludeTrailingPathDelimiter(""), "");
}

TEST(Environment, VariablesAndCurrentFolder) {
    ::setenv("CORE_TEST_VARIABLE", "Estação 1", 1);
    EXPECT_EQ(GetEnvironmentVariable("CORE_TEST_VARIABLE"), "Estação 1");
    ::unsetenv("CORE_TEST_VARIABLE");
    // An unset variable gives an empty string, not an error.
    EXPECT_EQ(GetEnvironmentVariable("CORE_TEST_VARIABLE"), "");
    EXPECT_EQ(GetCurrentDir(), fs::current_path().string());
}

}  // namespace
