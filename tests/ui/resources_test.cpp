// The stand-ins of the platform's other pieces: translation, grid localizer, bitmaps,
// clipboard and the grid units' recorder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridUnits.h"
#include "platform/ui/Localizer.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Translation.h"
#include "ui_fixture.h"

namespace fs = std::filesystem;

using Resources = UiTest;

// Each table row pairs a requested language with the one that must become active, and checks both
// a looked-up string and a label's caption, so a language change has to reach translated
// components as well as GetText.
TEST_F(Resources, TranslatorsFollowTheDispatchersLanguage) {
    TsiLangDispatcher dispatcher(nullptr);
    TComponent screen(nullptr);
    screen.Name = "F_DetailGrid5";
    auto* label = new TLabel(&screen);
    label->Name = "Label1";
    auto* translator = new TsiLang(&screen);
    translator->SetStrings("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?",
                                     "Do you delete record?"});
    // Given in the first language alone, so the end of the test can look it up in language 3,
    // where it has no text: GetText answers with an empty string, GetTextOrDefault with the first
    // language's.
    translator->SetStrings("IDS_9", {"Só em português"});
    translator->SetCaptions("Label1", {"Código", "Código", "Code"});
    EXPECT_EQ(dispatcher.ActiveLanguage(), 1);
    // The strings and captions are registered before the dispatcher is attached; the languages set
    // from here on must reach them through it.
    translator->SetDispatcher(&dispatcher);

    struct Case {
        int requested, active;
        const char* ids0;
        const char* caption;
    };
    const Case cases[] = {
        {2, 2, "Desea borrar el registro?", "Código"},
        {3, 3, "Do you delete record?", "Code"},
        {1, 1, "Deseja excluir registro?", "Código"},
        {0, 1, "Deseja excluir registro?", "Código"},   // out of range: the first language
        {4, 1, "Deseja excluir registro?", "Código"},
    };
    for (const Case& c : cases) {
        // Starting each case from language 3 makes the out-of-range ones meaningful: a request for
        // 0 or 4 that was merely ignored would leave 3 active instead of 1.
        dispatcher.SetActiveLanguage(3);
        dispatcher.SetActiveLanguage(c.requested);
        EXPECT_EQ(dispatcher.ActiveLanguage(), c.active) << c.requested;
        EXPECT_EQ(translator->GetText("IDS_0"), c.ids0) << c.requested;
        EXPECT_EQ(label->Caption, c.caption) << c.requested;
    }
    dispatcher.SetActiveLanguage(3);
    EXPECT_EQ(translator->GetText("IDS_9"), "");
    EXPECT_EQ(translator->GetTextOrDefault("IDS_9"), "Só em português");
}

// The process id in the folder's name keeps test processes running at the same time apart; within
// one process the destructor removes the folder before the next test makes it again.
class LocalizerFile : public UiTest {
protected:
    LocalizerFile() {
        dir_ = fs::temp_directory_path() / ("ui_localizer_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    ~LocalizerFile() override { fs::remove_all(dir_); }
    std::string write(const std::string& content) {
        std::string path = (dir_ / "traducaodevexpress.ini").string();
        // Binary mode keeps the CRLFs and the Windows-1252 bytes as given. The temporary stream
        // closes at the end of the statement, so the content is on disk before the path is
        // returned, and a second call replaces the first file.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    fs::path dir_;
};

TEST_F(LocalizerFile, SelectsTheSecondLanguageOrTheLastOne) {
    TcxLocalizer localizer(app_);
    // The sample mixes a comment line, CRLF endings and spaces around one equals sign, all of
    // which the parser must accept.
    localizer.LoadFromFile(write("; grid texts\r\n[1033]\r\nsdxFilterBox=Filter\r\n"
                                 "[1046]\r\nsdxFilterBox = Filtro\r\ncxSDateToday=Hoje\r\n"));
    ASSERT_EQ(localizer.LanguageCount(), 2);
    EXPECT_EQ(localizer.LanguageName(1), "1046");
    // Indexes count from 0, so 1 selects the second section, 1046.
    localizer.SetLanguageIndex(1);
    EXPECT_EQ(ui::localized_text("sdxFilterBox", "Filter box"), "Filter box");  // not active yet
    localizer.SetActive(true);
    // The key is found whatever its case; a key the file lacks gives back the caller's own text,
    // as the next check shows.
    EXPECT_EQ(ui::localized_text("SDXFILTERBOX", "Filter box"), "Filtro");
    EXPECT_EQ(ui::localized_text("cxSUnknown", "built-in"), "built-in");

    // A file of one language: index 1 is that one. Windows-1252 bytes become UTF-8.
    localizer.LoadFromFile(write("[1046]\nsdxFilterBox=Fun\xe7\xe3o\n"));
    localizer.SetLanguageIndex(1);
    EXPECT_EQ(localizer.LanguageIndex(), 0);
    // The localizer is still active from above, so the reloaded file takes effect without another
    // SetActive: byte E7 becomes ç and E3 becomes ã.
    EXPECT_EQ(ui::localized_text("sdxFilterBox", "x"), "Função");

    localizer.SetActive(false);
    EXPECT_EQ(ui::localized_text("sdxFilterBox", "x"), "x");
}

TEST_F(LocalizerFile, UnreadableFileRaises) {
    TcxLocalizer localizer(nullptr);
    EXPECT_THROW(localizer.LoadFromFile((dir_ / "missing.ini").string()), EInOutError);
    EXPECT_FALSE(Application()->ExeName().empty());
}

namespace {

// A BMP of w x h with a 40-byte information header.
std::string bmp(int width, int height) {
    // 54 bytes are the 14-byte file header plus the 40-byte information header; fields not set
    // below stay zero.
    std::string b(54, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        // Writes the value lowest byte first, as the format requires: 146 becomes 92 00 00 00.
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54 + 4);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    // A negative height wraps to its two's complement, so -3 is stored as FD FF FF FF, which marks
    // rows kept from the top down.
    put32(22, static_cast<uint32_t>(height));
    // Four pixel bytes follow whatever the dimensions, so the 146 x 47 picture is accepted on its
    // headers without its full pixel data.
    b += std::string(4, '\xff');
    return b;
}

}  // namespace

TEST(Bitmap, OnlyWindowsBitmapsLoad) {
    auto logo = ui::bitmap_from_blob(bmp(146, 47));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Width(), 146);
    EXPECT_EQ(logo->Height(), 47);
    EXPECT_NE(ui::bitmap_from_blob(bmp(2, -3)), nullptr);  // top-down rows

    std::string truncated = bmp(1, 1);
    // Keeps the BM signature but cuts the file inside its headers.
    truncated.resize(20);
    std::string bad_offset = bmp(1, 1);
    // Changes the pixel offset from 54 to 127, past the end of the 58-byte file.
    bad_offset[10] = '\x7f';
    const std::string not_bitmaps[] = {"", "\x89PNG\r\n\x1a\n0000000000000000000000000000",
                                       truncated, bad_offset, bmp(0, 5),
                                       "\xff\xd8\xff\xe0 a jpeg that is long enough......"};
    for (const std::string& bytes : not_bitmaps)
        EXPECT_EQ(ui::bitmap_from_blob(bytes), nullptr) << bytes.size();
    TBitmap bitmap;
    // The same refusal shows differently here: bitmap_from_blob returns null, while LoadFromBytes
    // raises.
    EXPECT_THROW(bitmap.LoadFromBytes("GIF89a"), EInvalidGraphic);
}

TEST(Clipboard, TextIsSharedByTheProcess) {
    Clipboard()->SetAsText("****** Mensagem Exibida ******\r\n");
    // A separate object must read the text set through Clipboard(), which shows that the text does
    // not belong to one instance.
    TClipboard other;
    EXPECT_EQ(other.AsText(), "****** Mensagem Exibida ******\r\n");
    Clipboard()->Clear();
    EXPECT_FALSE(Clipboard()->HasText());
}

TEST_F(Resources, GridUnitCallsRecordTheirContext) {
    // Empties the recorder first, since calls recorded earlier would upset the exact count below.
    ui::clear_grid_units_calls();
    TdxUnitsLoader::Initialize();
    dxFinalize();
    auto calls = ui::grid_units_calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].call, "TdxUnitsLoader.Initialize");
    EXPECT_EQ(calls[1].call, "dxFinalize");
    // The name comes from the context that UiTest's make_context builds and its scope makes
    // current for the test.
    EXPECT_EQ(calls[1].context, "plugin");
}
