// Format-definition files: loaded, asked about, reported on and written
// back. A file that loads must load again from what the engine wrote.
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "gfic/ClsCampo.h"
#include "gfic/ClsFormato.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gfic/clsTabla.h"
#include "rt/collection.h"

namespace {

// The reports list every field of every row; a format that declares tables
// of thousands of rows asks for that many listing lines, which is the size
// of the format, not work of the parser. Formats beyond this are reported on
// only by their lengths.
constexpr int64_t kMaxCamposInforme = 4096;

// Formats that hold any item: a format without items has no line to be
// written in, so only these come back from a saved file.
int32_t FormatosConElementos(const gfic::clsProcesadorFicheros& motor) {
    int32_t n = 0;
    for (const rt::Variant& v : *motor.colFormatos())
        if (v.As<gfic::ClsFormato>()->colCampos()->Count() > 0) ++n;
    return n;
}

int64_t CamposDelInforme(const gfic::ClsFormato& formato) {
    int64_t campos = 0;
    for (const rt::Variant& v : *formato.colCampos()) {
        if (auto tabla = std::dynamic_pointer_cast<gfic::clsTabla>(v.Obj()))
            campos += int64_t{tabla->lngFilas()} * tabla->lngCampos();
        else
            ++campos;
    }
    return campos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dpx::fuzz::QuietBoxes();
    const std::string fichero = dpx::fuzz::Scratch::File("F.TXT");
    dpx::fuzz::WriteBytes(fichero, data, size);

    gfic::clsProcesadorFicheros motor;
    if (!motor.booFormatos_Cargar(fichero)) return 0;
    for (int16_t i = 1; i <= motor.colFormatos()->Count(); ++i) {
        const std::string nombre = motor.strNombreFormato(i).ToStr();
        const gfic::ClsFormatoPtr formato = motor.colFormatos()->Item(i).As<gfic::ClsFormato>();
        formato->lnglongitud();
        if (CamposDelInforme(*formato) > kMaxCamposInforme) continue;
        auto datos = rt::Collection::New();
        motor.booGridCampos_Formato(nombre, datos);
        motor.ObtenerDatosFormato(nombre, datos);
        motor.booFormato_A_Fichero(nombre, dpx::fuzz::Scratch::File("INFORME.TXT"));
    }
    auto lista = rt::Collection::New();
    motor.booFormat_Con_Sin_Tabla(lista);

    const std::string copia = dpx::fuzz::Scratch::File("G.TXT");
    if (motor.booFormatos_Guardar(copia)) {
        gfic::clsProcesadorFicheros otro;
        if (!otro.booFormatos_Cargar(copia) || FormatosConElementos(otro) != FormatosConElementos(motor))
            std::abort();  // what the engine writes it must read back
    }
    return 0;
}
