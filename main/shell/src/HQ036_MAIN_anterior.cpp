// HQ036_MAIN: the import of the previous exercise's persons and declarants.

#include "common/WMZ_FIC.h"
#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "hq/HQ036_MAIN.h"
#include "hq/VarGlobal.h"
#include "hq/clsObtenerBdAnterior.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq::HQ036_MAIN {

bool RecuperarDatosEjercicioAnterior(std::string_view p_strRutaInstalacionDefecto,
                                     std::string_view p_strCodigoPrograma,
                                     std::string_view p_strTituloAplicacion, bool p_booPrimeraPasada,
                                     bool& p_booImportado) {
    constexpr const char* kTitulo = "Recuperar Datos Ejercicio Anterior";
    rt::Trap trap(kTitulo);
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
    if (!encontrada || rt::Trim(bd).empty()) return true;

    const std::string destino = WMZ_FIC::strComponerRuta(VarGlobal::strRutaTrabajo, "HQ036W04.MDB");
    gesbd::clsInterfazAlmacDAO36 origen;
    bool abierta = false;
    trap.Step([&] { abierta = origen.booConectar(bd, false, true); });
    if (!abierta) return true;
    // Both passes append only the NIFs the declarations database does not
    // hold yet, so a first run repeated after a failed start adds nothing
    // twice, and the new persons of a source are not lost to a duplicate of
    // another. The two appends are one transaction: declarants are never
    // kept without their persons. `fallido` names the step that failed.
    std::string paso = "el inicio de la copia";
    std::string fallido, motivo;
    try {
        if (!origen.Dtb()) rt::Raise(rt::err::ObjectNotSet);
        bool correcto = origen.booIniciarTransaccion(false);
        for (const char* tabla : {"PERSONAS", "DECLARANTES"}) {
            if (!correcto) break;
            paso = std::string("la copia de la tabla ") + tabla;
            correcto =
                origen.booEjecutarSQL(strSentenciaImportacion(*origen.Dtb(), tabla, destino), false, false);
        }
        if (correcto) {
            paso = "la confirmación de la copia";
            correcto = origen.booConfirmarTransaccion(false);
        }
        if (!correcto) {
            fallido = paso;
            motivo = db::ErrorText(origen.lngErrorSQL());
        }
    } catch (...) {
        fallido = paso;
        motivo = rt::CurrentError(std::current_exception()).description;
    }
    origen.DeshacerTransaccion();
    trap.Step([&] { origen.CerrarBD(); });
    if (!fallido.empty()) {
        rt::MsgBox(
            "No se han podido recuperar los datos del ejercicio anterior de " + bd + ": falló " + fallido +
                " (" + motivo +
                ").\r\nNo se ha copiado ningún dato; la recuperación se ofrecerá de nuevo en el próximo "
                "inicio del programa.",
            rt::vbExclamation, kTitulo);
        return false;
    }
    p_booImportado = true;
    return true;
}

}  // namespace hq::HQ036_MAIN
