/*
 * Streams a document through cairo's PDF surface into a temporary file and renames that file to
 * the target once everything has been written. Cairo hands its output to write_chunk in pieces,
 * and an error there comes back as the surface's status. The status is collected from the drawing,
 * the finish and the close in turn, and the first failure decides the error that is thrown.
 */
#include "platform/report/PdfRender.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/report/PageDraw.h"

namespace report {

namespace {

// A PDF measures in points, 72 to the inch, so an A4 width of 210 mm becomes 595.28 points.
constexpr double kPointsPerMm = 72.0 / kMmPerInch;

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
    throw EInOutError("O arquivo do relatório \"" + path + "\" não pôde ser gravado: " + reason);
}

// The temporary file the rendering goes to: created by this call alone, beside the target.
struct Temporary {
    std::string path;
    // -1 means there is nothing to close; write_pdf sets it back after its own close so that the
    // destructor does not close the descriptor twice.
    int fd = -1;
    bool write_failed = false;
    ~Temporary() {
        if (fd >= 0) ::close(fd);
    }
};

// A write may take only part of the data, so the loop advances until the whole chunk is out; an
// interrupted call is simply repeated.
cairo_status_t write_chunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* t = static_cast<Temporary*>(closure);
    while (length > 0) {
        const ssize_t n = ::write(t->fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            t->write_failed = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += n;
        length -= static_cast<unsigned int>(n);
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void write_pdf(const Document& document, const std::string& path) {
    Temporary temporary;
    temporary.path = path + ".XXXXXX.part";
    // The 5 is the length of ".part", which must stay behind the six X's; mkstemps puts the real
    // name into temporary.path in place.
    temporary.fd = ::mkstemps(temporary.path.data(), 5);
    if (temporary.fd < 0) fail(path, std::strerror(errno));
    double first_width = document.pages.empty() ? kA4WidthMm : document.pages.front().width;
    double first_height = document.pages.empty() ? kA4HeightMm : document.pages.front().height;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        write_chunk, &temporary, first_width * kPointsPerMm, first_height * kPointsPerMm);
    // Declared after `temporary`, so on an early exit the surface, which may still write, is
    // destroyed before the descriptor is closed.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_guard(
        surface, &cairo_surface_destroy);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::remove(temporary.path.c_str());
        fail(path, cairo_status_to_string(cairo_surface_status(surface)));
    }
    if (!document.title.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, document.title.c_str());
    cairo_t* cr = cairo_create(surface);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr_guard(cr, &cairo_destroy);
    for (const Page& page : document.pages) {
        cairo_pdf_surface_set_size(surface, page.width * kPointsPerMm, page.height * kPointsPerMm);
        // The scale multiplies the current matrix, so without save and restore each page would be
        // drawn larger than the one before.
        cairo_save(cr);
        cairo_scale(cr, kPointsPerMm, kPointsPerMm);
        draw_page(cr, page);
        cairo_restore(cr);
        cairo_show_page(cr);
    }
    if (document.pages.empty()) cairo_show_page(cr);
    cairo_status_t status = cairo_status(cr);
    cr_guard.reset();
    // Finishing sends the rest of the PDF through write_chunk, so it must come before the close
    // and before the surface's status is read.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    surface_guard.reset();
    const int closed = ::close(temporary.fd);
    temporary.fd = -1;
    if (status == CAIRO_STATUS_SUCCESS && closed != 0) status = CAIRO_STATUS_WRITE_ERROR;
    if (status != CAIRO_STATUS_SUCCESS) {
        std::remove(temporary.path.c_str());
        fail(path, temporary.write_failed || closed != 0 ? std::string("o disco recusou a gravação")
                                                         : cairo_status_to_string(status));
    }
    if (std::rename(temporary.path.c_str(), path.c_str()) != 0) {
        std::remove(temporary.path.c_str());
        fail(path, "o arquivo pronto não pôde receber seu nome");
    }
}

}  // namespace report
