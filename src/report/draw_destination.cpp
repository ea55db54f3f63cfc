/*
 * Resolves a destination text to a drawing surface: the printer test comes first, then the
 * upper-cased name is looked up among the given surfaces, and the shared preview takes what is
 * left. Page breaks and the end of the document go to the same printer object that drawing uses,
 * so they act on the painter that drawing began.
 */
#include "report/draw_destination.h"

#include <QPrinter>
#include <map>
#include <memory>

#include "report/gx_rview.h"
#include "report/painter_surface.h"
#include "report/report_page_surface.h"

namespace nuvrel {

namespace {

// The printer's surface: its painter begins with the first thing drawn and ends with the
// document, so that a printer set up and never drawn on prints nothing.
class PrinterSurface final : public PainterSurface {
public:
    bool isPrinter() const override { return true; }

    QPrinter& printer() { return printer_; }

    // Going through painter() begins the document when nothing has been drawn yet, so a page break
    // asked for first leaves an empty page ahead.
    bool newPage() {
        QPainter* active = painter();
        return active != nullptr && printer_.newPage();
    }

    bool endDocument() {
        if (!painter_.isActive()) {
            return false;
        }
        return painter_.end();
    }

protected:
    QPainter* painter() override {
        if (!painter_.isActive()) {
            if (!painter_.begin(&printer_)) {
                return nullptr;
            }
            scaleToTwips(painter_, printer_);
        }
        return &painter_;
    }

private:
    QPrinter printer_{QPrinter::HighResolution};
    // Declared after the printer so that it is destroyed first, while its device still exists.
    QPainter painter_;
};

PrinterSurface& printerSurface() {
    static PrinterSurface surface;
    return surface;
}

std::map<QString, DrawSurface*>& givenSurfaces() {
    static std::map<QString, DrawSurface*> surfaces;
    return surfaces;
}

DrawSurface& previewSurface() {
    static ReportPageSurface surface(gxRView());
    return surface;
}

}  // namespace

bool isPrinterDestination(const QString& destination) {
    return destination.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0;
}

DrawSurface& drawSurfaceFor(const QString& destination) {
    if (isPrinterDestination(destination)) {
        return printerSurface();
    }
    const auto given = givenSurfaces().find(destination.toUpper());
    return given != givenSurfaces().end() ? *given->second : previewSurface();
}

// The map keeps the bare pointer, so a surface must outlive its entry. An entry for PRN is never
// reached, as drawSurfaceFor tests for the printer first.
void setDrawSurface(const QString& destination, DrawSurface* surface) {
    if (surface == nullptr) {
        givenSurfaces().erase(destination.toUpper());
    } else {
        givenSurfaces()[destination.toUpper()] = surface;
    }
}

QPrinter& currentPrinter() {
    return printerSurface().printer();
}

bool newPrinterPage() {
    return printerSurface().newPage();
}

bool endPrinterDocument() {
    return printerSurface().endDocument();
}

}  // namespace nuvrel
