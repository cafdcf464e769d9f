#include "common/WMZ_IMP.h"

#include <string>

#include "print/printer.h"
#include "rt/strings.h"

namespace WMZ_IMP {

namespace {

template <class F>
void Callado(F&& fn) {
    try {
        fn();
    } catch (...) {
    }
}

}  // namespace

void ImprimirCadena(bool p_booFontBold, std::string_view p_strRegImp, int32_t p_lngTama) {
    prn::Printer* impresora = nullptr;
    Callado([&] { impresora = &prn::CurrentPrinter(); });
    if (!impresora) return;
    prn::Printer& p = *impresora;
    Callado([&] { p.ScaleMode(prn::kScaleTwips); });
    Callado([&] { p.FontTransparent(true); });
    Callado([&] { p.FontName("Courier new"); });
    Callado([&] { p.FontSize(p_lngTama); });
    Callado([&] { p.FontBold(p_booFontBold); });
    Callado([&] { p.BackgroundMode(prn::kBkTransparent); });
    Callado([&] {
        if (rt::UCase(rt::Trim(p.FontName())).rfind("COURIER NEW", 0) != 0) {
            Callado([&] { p.FontSize(p_lngTama); });
            Callado([&] { p.FontName("Courier"); });
            Callado([&] { p.FontBold(p_booFontBold); });
        }
    });
    Callado([&] { p.PrintLine(p_strRegImp); });
}

}  // namespace WMZ_IMP
