/*
 * Prints one line in a fixed-pitch face, setting up the printer again on each call. Each setting
 * runs in a Quietly of its own, so a refused one stops neither the others nor the line. Without a
 * printer nothing is done.
 */
#include "common/WMZ_IMP.h"

#include <string>

#include "print/printer.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace WMZ_IMP {

void ImprimirCadena(bool p_booFontBold, std::string_view p_strRegImp, int32_t p_lngTama) {
    prn::Printer* impresora = nullptr;
    rt::Quietly([&] { impresora = &prn::CurrentPrinter(); });
    if (!impresora) return;
    prn::Printer& p = *impresora;
    rt::Quietly([&] { p.ScaleMode(prn::kScaleTwips); });
    rt::Quietly([&] { p.FontTransparent(true); });
    rt::Quietly([&] { p.FontName("Courier new"); });
    rt::Quietly([&] { p.FontSize(p_lngTama); });
    rt::Quietly([&] { p.FontBold(p_booFontBold); });
    rt::Quietly([&] { p.BackgroundMode(prn::kBkTransparent); });
    rt::Quietly([&] {
        // The name is read back because a printer may settle on another face than the one asked
        // for.
        if (rt::UCase(rt::Trim(p.FontName())).rfind("COURIER NEW", 0) != 0) {
            rt::Quietly([&] { p.FontSize(p_lngTama); });
            rt::Quietly([&] { p.FontName("Courier"); });
            rt::Quietly([&] { p.FontBold(p_booFontBold); });
        }
    });
    rt::Quietly([&] { p.PrintLine(p_strRegImp); });
}

}  // namespace WMZ_IMP
