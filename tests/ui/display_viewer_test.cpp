// A report's page viewer in the display: the page it shows as a picture at its zoom, the page
// buttons' and the zoom's effect on that picture, the box the page gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/report/PageModel.h"
#include "platform/report/PagePicture.h"
#include "platform/report/ppViewer.h"
#include "platform/ui/display/picture_png.h"
#include "display_fixture.h"

using nlohmann::json;

namespace display_viewer_test {

// The size a PNG's header gives.
std::pair<int, int> png_size(const std::string& png) {
    auto be32 = [&](size_t at) {
        return static_cast<int>((uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
                                (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3])));
    };
    if (png.size() < 24 || png.compare(1, 3, "PNG") != 0 || png.compare(12, 4, "IHDR") != 0) return {-1, -1};
    return {be32(16), be32(20)};
}

// Three A4 pages, each with its own text and a black box lower on each page.
report::Document three_pages() {
    report::Document doc;
    doc.title = "Listagem";
    for (int p = 1; p <= 3; ++p) {
        report::Page page;
        report::TextItem t;
        t.box = {10, 10, 100, 6};
        t.text = "Página " + std::to_string(p);
        page.items.push_back(t);
        report::ShapeItem box;
        box.box = {20, 40.0 * p, 60, 20};
        box.filled = true;
        box.fill = clBlack;
        page.items.push_back(box);
        doc.pages.push_back(page);
    }
    return doc;
}

class DisplayViewer : public DisplayTest {
protected:
    DisplayViewer() {
        viewer = new TppViewer(form);
        viewer->Name = "ppViewer1";
        viewer->SetParent(form);
    }
    json viewer_node() { return node("ppViewer1"); }
    std::string picture() {
        auto png = ui::display::control_picture(*form, "ppViewer1");
        return png ? *png : std::string();
    }
    TppViewer* viewer;
};

TEST_F(DisplayViewer, ShowsTheCurrentPageAsAPictureOfTheZoomsSize) {
    json n = viewer_node();
    EXPECT_EQ(n["kind"], "viewer");
    EXPECT_EQ(n["pages"], 0);
    EXPECT_EQ(n["status"], "Nenhuma página");
    EXPECT_FALSE(n.contains("picture"));
    EXPECT_EQ(picture(), "");

    viewer->receive(three_pages());
    n = viewer_node();
    EXPECT_EQ(n["pages"], 3);
    EXPECT_EQ(n["page"], 1);
    EXPECT_EQ(n["status"], "Página 1 de 3");
    EXPECT_EQ(n["color"], "#a0a0a0");
    // Page width: the client area less the dead space on both sides.
    const int width = viewer->ClientWidth - 2 * viewer->DeadSpace;
    EXPECT_EQ(n["picture"]["width"], width);
    EXPECT_EQ(n["picture"]["height"], std::lround(width * 297.0 / 210.0));
    const std::string first = picture();
    EXPECT_EQ(png_size(first), std::make_pair(width, n["picture"]["height"].get<int>()));

    // Each page change, zoom or new generation names another picture, and the picture follows.
    struct Step {
        const char* what;
        std::function<void()> run;
        int page;
        double zoom;
    };
    const double whole = (viewer->ClientHeight - 2.0 * viewer->DeadSpace) / report::mm_to_screen(297);
    const std::vector<Step> steps = {
        {"next page", [&] { viewer->NextPage(); }, 2, -1},
        {"last page", [&] { viewer->LastPage(); }, 3, -1},
        {"whole page", [&] { viewer->SetZoomSetting(zsWholePage); }, 3, whole},
        {"50%", [&] { viewer->SetZoomPercentage(50); }, 3, 0.5},
        {"150%", [&] { viewer->SetZoomPercentage(150); }, 3, 1.5},
        {"first page", [&] { viewer->FirstPage(); }, 1, 1.5},
        {"a new generation", [&] { viewer->receive(three_pages()); }, 1, 1.5},
    };
    std::string version = n["picture"]["version"];
    std::string png = first;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        n = viewer_node();
        EXPECT_EQ(n["page"], s.page);
        EXPECT_NE(n["picture"]["version"], version);
        version = n["picture"]["version"];
        if (s.zoom > 0) {
            EXPECT_EQ(n["picture"]["width"], std::lround(report::mm_to_screen(210) * s.zoom));
        }
        const std::string now = picture();
        EXPECT_EQ(png_size(now), std::make_pair(n["picture"]["width"].get<int>(), n["picture"]["height"].get<int>()));
        if (std::string(s.what) != "a new generation") {
            EXPECT_NE(now, png) << "the picture did not change";
        }
        png = now;
    }
}

// The largest zoom of a page gives a picture of bounded size, never one of the zoom's pixels.
TEST_F(DisplayViewer, AHugeZoomGivesABoundedPicture) {
    viewer->receive(three_pages());
    viewer->SetZoomPercentage(1000);
    const auto [w, h] = png_size(picture());
    EXPECT_GT(w, 0);
    EXPECT_LE(static_cast<long long>(w) * h, report::kMaxPicturePixels);
}

// The page tells the viewer the size of its box: the fit zooms follow it. Refused for
// anything else, or a size out of bounds.
TEST_F(DisplayViewer, TheBoxThePageGivesItSetsTheFit) {
    viewer->receive(three_pages());
    json n = act({{"action", "size"}, {"control", "ppViewer1"}, {"width", 500}, {"height", 400}});
    n = find(n["forms"][0], "ppViewer1");
    EXPECT_EQ(n["clientWidth"], 500);
    EXPECT_EQ(n["picture"]["width"], 500 - 2 * viewer->DeadSpace);
    viewer->SetZoomSetting(zsWholePage);
    EXPECT_EQ(viewer_node()["picture"]["height"], 400 - 2 * viewer->DeadSpace);

    const json before = display.state();
    const std::pair<json, const char*> refused[] = {
        {{{"action", "size"}, {"control", "E_Codigo"}, {"width", 500}, {"height", 400}},
         "'E_Codigo' da tela 'Fornecedores' não é um visualizador de relatório"},
        {{{"action", "size"}, {"control", "ppViewer1"}, {"width", 0}, {"height", 400}},
         "O tamanho do visualizador vai de 1 a 10000 pontos, não 0 x 400"},
        {{{"action", "size"}, {"control", "ppViewer1"}, {"width", 500}}, "A ação \"size\" precisa de \"height\""},
    };
    for (const auto& [action, message] : refused) {
        SCOPED_TRACE(action.dump());
        try {
            act(action);
            ADD_FAILURE() << "accepted";
        } catch (const ui::display::DisplayError& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    EXPECT_EQ(display.state()["forms"], before["forms"]);
}

}  // namespace display_viewer_test
