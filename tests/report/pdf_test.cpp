// The PDF rendering (a valid PDF with the document's pages, sizes, title and texts), its
// failure on a folder that cannot be written, the print folder's file names, the terminal's
// preview file, and the bitmaps drawn into it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Exceptions.h"
#include "platform/report/BmpPixels.h"
#include "platform/report/PdfRender.h"
#include "platform/report/PrintSink.h"
#include "platform/report/Preview.h"
#include "platform/ui/TerminalInteraction.h"
#include "tests/report/report_fixture.h"

namespace {

// The PDF tests write into a TempFolder and check the file in two ways: expect_pdf looks at the
// raw bytes, while run_tool hands the file to pdfinfo or pdftotext, whose printed output is then
// searched directly or through info_value. The sample document is shared by the rendering, print
// folder and preview tests, so a change to its texts or page sizes reaches several expectations.
// Tests that need another file name change only the title of their copy. The bitmap test works on
// bytes in memory and needs neither folder nor tool.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The output of a poppler tool on a file of ours (a test's own temporary path); `after` goes
// after the file's name.
std::string run_tool(const std::string& tool, const std::string& path, const std::string& after = "") {
    // The quotes keep a path with spaces in one argument. Errors are folded into the output, so a
    // missing tool shows up in the text that the failing expectation prints.
    std::string command = tool + " '" + path + "' " + after + " 2>&1";
    std::string out;
    // If the pipe cannot be opened the result is empty, and it is the caller's expectation that
    // fails.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The value of one "Name:   value" line of pdfinfo's output ("" when absent).
std::string info_value(const std::string& info, const std::string& name) {
    std::istringstream lines(info);
    // The name must stand at the start of the line and be followed by its colon, so "Pages" does
    // not match "Page size:".
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(name + ":", 0) == 0) {
            // The search starts after the colon: for "Pages:   2" that is position 6, and the
            // padding is skipped up to the "2".
            size_t start = line.find_first_not_of(' ', name.size() + 1);
            return start == std::string::npos ? "" : line.substr(start);
        }
    return "";
}

void expect_pdf(const std::string& path) {
    std::string bytes = read_file(path);
    // A missing file reads as an empty string. Stopping here also protects the subtraction below,
    // which would wrap around for fewer than 16 bytes.
    ASSERT_GE(bytes.size(), 16u) << path;
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // Only the last 16 bytes are searched, which leaves room for a line end after the marker but
    // refuses a file with more data behind it.
    EXPECT_NE(bytes.find("%%EOF", bytes.size() - 16), std::string::npos);
}

report::Document sample() {
    report::Document doc;
    doc.title = "Relação de Teste";
    // The size is left at the Page default, which the PDF test expects to be A4 upright.
    report::Page portrait;
    report::TextItem title;
    title.box = {10, 10, 190, 6};
    title.text = "Página de teste ção";
    title.font.bold = true;
    portrait.items.push_back(title);
    // The copy keeps the title's box and bold font, so both texts share one line, one at each end.
    report::TextItem right = title;
    right.text = "direita";
    right.align = report::Align::Right;
    right.clip = true;
    portrait.items.push_back(right);
    portrait.items.push_back(report::LineItem{10, 20, 200, 20});
    report::ShapeItem band;
    band.box = {10, 25, 190, 5};
    band.filled = true;
    band.fill = clSilver;
    portrait.items.push_back(band);
    // The list holds copies, so changing the kind now adds an ellipse and leaves the rectangle
    // already stored as it was.
    band.kind = report::ShapeItem::Kind::Ellipse;
    portrait.items.push_back(band);
    report::Page landscape;
    landscape.width = 297;
    landscape.height = 210;
    std::string bmp = report_test::bitmap24(3, 2, 0x00FF00, 0xFF0000);
    landscape.items.push_back(report::ImageItem{{10, 10, 38, 12}, bmp, 3, 2});
    // Bytes that cannot be decoded must not stop the rendering: the PDF is still expected to have
    // both pages.
    landscape.items.push_back(report::ImageItem{{60, 10, 38, 12}, "not a bitmap", 0, 0});
    doc.pages = {portrait, landscape};
    return doc;
}

TEST(PdfRender, WritesAValidPdfOfTheDocument) {
    report_test::TempFolder folder;
    std::string path = folder.path() + "/sample.pdf";
    report::write_pdf(sample(), path);
    expect_pdf(path);
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    std::string info = run_tool("pdfinfo", path);
    EXPECT_EQ(info_value(info, "Pages"), "2") << info;
    EXPECT_EQ(info_value(info, "Title"), "Relação de Teste") << info;
    // Points are millimetres / 25.4 * 72: 210 mm gives 595.276 and 297 mm gives 841.89.
    EXPECT_EQ(info_value(info, "Page size"), "595.276 x 841.89 pts (A4)") << info;
    // With a page range pdfinfo puts the page number into the label of the size line, so the text
    // is searched for the size itself instead of using info_value.
    std::string landscape = run_tool("pdfinfo -f 2 -l 2", path);
    EXPECT_NE(landscape.find("841.89 x 595.276 pts"), std::string::npos) << landscape;
    // The "-" sends the extracted text to standard output, where run_tool reads it.
    EXPECT_NE(run_tool("pdftotext", path, "-").find("Página de teste ção"), std::string::npos);
}

TEST(PdfRender, DocumentWithoutPagesGivesOneBlankPage) {
    report_test::TempFolder folder;
    std::string path = folder.path() + "/empty.pdf";
    report::write_pdf(report::Document{}, path);
    expect_pdf(path);
    EXPECT_EQ(info_value(run_tool("pdfinfo", path), "Pages"), "1");
}

TEST(PdfRender, FolderThatCannotBeWrittenIsAnErrorAndLeavesNoFile) {
    report_test::TempFolder folder;
    // The "missing" folder is never created, so the file cannot be opened.
    std::string path = folder.path() + "/missing/sample.pdf";
    try {
        report::write_pdf(sample(), path);
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(PrintSink, PdfFolderNamesEachPrintAfterItsTitle) {
    report_test::TempFolder folder;
    report::PdfFolderSink sink(folder.path());
    report::Document doc = sample();
    doc.title = "Listagem Bancos/2024";
    // The space and the slash both become underscores; a slash left in the name would point into a
    // subfolder.
    EXPECT_EQ(sink.print(doc), folder.path() + "/Listagem_Bancos_2024.pdf");
    // Printing the same title again must take a new name and not overwrite the first print.
    EXPECT_EQ(sink.print(doc), folder.path() + "/Listagem_Bancos_2024-2.pdf");
    doc.title = "";
    EXPECT_EQ(sink.print(doc), folder.path() + "/report.pdf");
    expect_pdf(folder.path() + "/Listagem_Bancos_2024-2.pdf");
}

TEST(Preview, TerminalWritesAPdfAndNamesIt) {
    report_test::TempFolder folder;
    const char* old = std::getenv("VESKA_PRINT_DIR");
    // The value is copied before setenv, which may invalidate the pointer from getenv. Afterwards
    // the pointer serves only to tell an unset variable from an empty one.
    std::string saved = old ? old : "";
    setenv("VESKA_PRINT_DIR", folder.path().c_str(), 1);
    std::istringstream in;
    std::ostringstream out;
    ui::TerminalInteraction terminal(in, out, true);
    ui::InteractionScope scope(terminal);
    report::Document doc = sample();
    doc.title = "Bancos";
    report::show_preview(doc);
    // The environment belongs to the whole process, so it is put back before the checks, where a
    // failed assertion could leave the test early.
    if (old) setenv("VESKA_PRINT_DIR", saved.c_str(), 1);
    else unsetenv("VESKA_PRINT_DIR");

    std::string path = folder.path() + "/Bancos.pdf";
    EXPECT_NE(out.str().find("Arquivo da visualização: " + path + "\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Página de teste ção"), std::string::npos);
    expect_pdf(path);
}

TEST(BmpPixels, DecodesRowsTopFirstAndRefusesOtherKinds) {
    std::optional<report::Pixels> pixels =
        report::decode_bmp(report_test::bitmap24(3, 2, 0x00FF00, 0xFF0000));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 3);
    EXPECT_EQ(pixels->height, 2);
    // Bitmap files usually store the bottom row first, while index 0 here is the top left. The
    // index is y * 3 + x, so 5 is the bottom right pixel, and the leading FF is full opacity.
    EXPECT_EQ(pixels->argb[0], 0xFFFF0000u);  // the top-left pixel
    EXPECT_EQ(pixels->argb[1], 0xFF00FF00u);
    EXPECT_EQ(pixels->argb[5], 0xFF00FF00u);

    std::string compressed = report_test::bitmap24(3, 2, 0, 0);
    // Byte 30 is the compression field: 14 bytes of file header plus 16 into the info header.
    compressed[30] = 1;  // run-length coded
    EXPECT_FALSE(report::decode_bmp(compressed));
    std::string cut = report_test::bitmap24(3, 2, 0, 0);
    // Each row of 3 pixels takes 9 bytes padded to 12, so a whole file has 54 + 24 = 78 bytes and
    // this one keeps only 6 bytes of pixels.
    cut.resize(60);  // pixel rows missing
    EXPECT_FALSE(report::decode_bmp(cut));
    EXPECT_FALSE(report::decode_bmp("BM"));
}

}  // namespace
