// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/page_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <new>

namespace zil {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

// cairo's stream callback: the PDF goes to memory, and from there to the
// file as every export does (whole or not at all).
cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    auto& out = *static_cast<Bytes*>(closure);
    try {
        out.insert(out.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<Bytes> encodePdf(const PageCells& page) {
    Bytes bytes;
    const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_pdf_surface_create_for_stream(appendTo, &bytes,
                                            page.pixelWidth(1) * kPdfPointsPerUnit,
                                            page.pixelHeight(1) * kPdfPointsPerUnit));
    // An empty date leaves the creation date out, which cairo would
    // otherwise take from the clock.
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, "");
    {
        const std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
        cairo_t* cr = context.get();
        cairo_scale(cr, kPdfPointsPerUnit, kPdfPointsPerUnit);
        cairo_set_source_rgb(cr, 0, 0, 0);
        // One path of rectangles, filled once: runs never overlap, so the
        // union is exactly the black cells.
        for (const CellRun& run : blackRuns(page)) {
            cairo_rectangle(cr, run.column * page.cellWidth, run.row * page.cellHeight,
                            run.length * page.cellWidth, page.cellHeight);
        }
        cairo_fill(cr);
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return bytes;
}

}  // namespace zil
