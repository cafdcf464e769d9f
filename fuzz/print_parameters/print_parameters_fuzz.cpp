// The print module's parameters: the descriptions of "PAR_ENTRADA.TXT" and
// the values of a print parameter file, loaded, checked and read by name and
// by ordinal. The input is the descriptions, a NUL byte, and the parameter
// file.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "gmi/clsGestorParametros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dpx::fuzz::QuietBoxes();
    std::string_view entrada(reinterpret_cast<const char*>(data), size);
    std::string_view descripciones = entrada, valores;
    if (const size_t nul = entrada.find('\0'); nul != std::string_view::npos) {
        descripciones = entrada.substr(0, nul);
        valores = entrada.substr(nul + 1);
    }
    const std::string ficheroDescripciones = dpx::fuzz::Scratch::File("PAR_ENTRADA.TXT");
    const std::string ficheroParametros = dpx::fuzz::Scratch::File("PARAMETROS.INI");
    dpx::fuzz::WriteBytes(ficheroDescripciones, descripciones);
    dpx::fuzz::WriteBytes(ficheroParametros, valores);

    gmi::clsGestorParametros parametros;
    if (!parametros.booCargar_FicConfiguracion(ficheroDescripciones)) return 0;
    bool aceptado = false;
    if (!parametros.booCargar_FicParametros(ficheroParametros, aceptado)) return 0;
    std::string error;
    parametros.booValidarParametros(error);
    for (int16_t i = -1; i <= 12; ++i) parametros.strParametroCont(i);
    for (const char* nombre : {"F_DATOS", "F_ERRORES", "COP_INT", "COP_ADM", "IMPRESORA", "IDIOMA", "DPX"})
        parametros.lngParametro(nombre);
    parametros.BooDpx();
    return 0;
}
