/*
 * Shows two message boxes about the previous year's program: a question that gives true only for
 * Yes, and a notice that returns nothing.
 */
#include "common/WMZ_BAS.h"
#include "rt/msgbox.h"

namespace WMZ_BAS {

bool booPreguntarRecuperacion() {
    return rt::MsgBox(
               "No se ha encontrado la instalación del programa del ejercicio anterior.\r\n"
               "¿Desea intentar recuperar datos del Ejercicio anterior de todas formas?",
               rt::vbQuestion + rt::vbYesNo, "Arneliako Kontseilua") == rt::vbYes;
}

void MensajeBDNoCorresponde() {
    rt::MsgBox("La base de datos escogida no corresponde al programa del ejercicio anterior", rt::vbInformation,
               "Arneliaako Kontseilua");
}

}  // namespace WMZ_BAS
