#pragma once
// The windows of a print request (library hq_declarations_forms): the print
// options dialog "F_IMPRESORA" and the text viewer "F_MOSTRAR" of the shell's
// windows, both created by name, behind the print request's interfaces
// (hq/VentanasImpresion.h).
//
// F_IMPRESORA's members by name: strIdioma ("C" Spanish, any other code
// Basque), booCalidad, booImpresion, booHabilDeudaAplaza, booAceptarPulsado,
// colMensajes and strValorParametro(key) for the keys "LOC", "FEC", "IMP",
// "CAL", "INT", "ADM", "FIN", "APL", "DEU".

namespace hq {

// Installs the dialog and the viewer as the windows of every print request,
// and lets the windows repaint (no key or mouse input) while a request
// waits for the print module.
void InstalarVentanasImpresion();

}  // namespace hq
