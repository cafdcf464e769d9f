// HQ036_MAIN: the import of the previous exercise's persons and declarants.

#include "common/WMZ_FIC.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "hq/HQ036_MAIN.h"
#include "hq/VarGlobal.h"
#include "hq/clsObtenerBdAnterior.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq::HQ036_MAIN {

void RecuperarDatosEjercicioAnterior(std::string_view p_strRutaInstalacionDefecto,
                                     std::string_view p_strCodigoPrograma, std::string_view p_strTituloAplicacion,
                                     bool p_booPrimeraPasada, bool& p_booImportado) {
    rt::Trap trap("Recuperar Datos Ejercicio Anterior");
    std::string bd;
    bool encontrada = false;
    trap.Step([&] {
        clsObtenerBdAnterior buscador;
        buscador.strBaseDatosEscritura = "HQ036_BDE.MDB";
        buscador.strFicheroIni = "HQ036.INI";
        buscador.strRutaInstalacionDefecto = std::string(p_strRutaInstalacionDefecto);
        buscador.strTituloAplicacion = std::string(p_strTituloAplicacion);
        buscador.colCodigos.emplace_back(p_strCodigoPrograma);
        // The first pass never asks; the second asks only when the first
        // imported nothing.
        if (p_booPrimeraPasada || p_booImportado) buscador.booOmitirPregunta = true;
        encontrada = buscador.booObtenerBdEjAnterior(bd);
    });
    if (!encontrada || rt::Trim(bd).empty()) return;

    const std::string destino = WMZ_FIC::strComponerRuta(VarGlobal::strRutaTrabajo, "HQ036W04.MDB");
    gesbd::clsInterfazAlmacDAO36 origen;
    bool abierta = false;
    trap.Step([&] { abierta = origen.booConectar(bd, false, true); });
    if (!abierta) return;
    // Both passes append only the NIFs the declarations database does not
    // hold yet, so a first run repeated after a failed start adds nothing
    // twice, and the new persons of a source are not lost to a duplicate of
    // another.
    for (const char* tabla : {"PERSONAS", "DECLARANTES"})
        trap.Step([&] {
            if (!origen.Dtb()) rt::Raise(rt::err::ObjectNotSet);
            origen.booEjecutarSQL(strSentenciaImportacion(*origen.Dtb(), tabla, destino), true, false);
        });
    trap.Step([&] { origen.CerrarBD(); });
    p_booImportado = true;
}

}  // namespace hq::HQ036_MAIN
