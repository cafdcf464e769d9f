/*
 * Passes font name, font size, text lines and the end of the document on to whichever printer is
 * current at the call.
 */
#include "gimp/ImpresoraLineas.h"

#include "print/printer.h"

namespace gimp {

void ImpresoraLineas::FontName(const std::string& nombre) {
    prn::CurrentPrinter().FontName(nombre);
}

void ImpresoraLineas::FontSize(double puntos) {
    prn::CurrentPrinter().FontSize(puntos);
}

void ImpresoraLineas::PrintLine(std::string_view texto) {
    prn::CurrentPrinter().PrintLine(texto);
}

void ImpresoraLineas::EndDoc() {
    prn::CurrentPrinter().EndDoc();
}

}  // namespace gimp
