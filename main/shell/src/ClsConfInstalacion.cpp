/*
 * Decides whether this workstation works in the program folder or in a shared network folder, and
 * keeps the choice in the INI file. While the INI still marks a first run, booCompletarInstalacion
 * asks the user, copies the registered files to the chosen folder and then writes the choice. The
 * INI path and the files must therefore be given before that call, and strCarpetaTrabajo gives the
 * chosen folder only after it. The first-run mark is read here but not cleared, so it lasts until
 * the caller writes it.
 */
#include "hq/ClsConfInstalacion.h"

#include "common/WMZ_FIC.h"
#include "common/WMZ_FINI.h"
#include "hq/Ventanas.h"
#include "rt/app.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq {

namespace {

constexpr const char* kSeccion = "Instalacion";

}  // namespace

// Removes one trailing separator, so "D:\DATOS\" becomes "D:\DATOS". A text of a single character
// is kept, since a lone "\" would otherwise become empty.
std::string strSinSeparadorFinal(std::string_view p_strCarpeta) {
    std::string carpeta(p_strCarpeta);
    if (carpeta.size() > 1 && (carpeta.back() == '\\' || carpeta.back() == '/')) carpeta.pop_back();
    return carpeta;
}

std::string ClsConfInstalacion::strLeer(std::string_view p_strClave, std::string_view p_strDefecto) const {
    return WMZ_FINI::strLeerValorIni(rt::Variant(m_strFicheroIni), kSeccion, p_strClave, p_strDefecto);
}

// A missing key counts as a first run because the default is "S", but a failed read answers false,
// so the installation dialogs do not open on an error.
bool ClsConfInstalacion::booPrimeraVez() const {
    try {
        return rt::UCase(rt::Trim(strLeer("PrimeraVez", "S"))) == "S";
    } catch (...) {
        return false;
    }
}

std::string ClsConfInstalacion::strTipoInstalacion() const {
    try {
        return rt::UCase(rt::Trim(strLeer("TipoInstalacion", "LOCAL")));
    } catch (...) {
        return {};
    }
}

std::string ClsConfInstalacion::strCarpetaTrabajo() const {
    try {
        // Any type other than "LOCAL" takes the network branch, the empty text of a failed read
        // included; with no CarpetaRed key that branch still ends in the program folder.
        if (strTipoInstalacion() == "LOCAL") return rt::App().path;
        return strSinSeparadorFinal(rt::Trim(strLeer("CarpetaRed", rt::App().path)));
    } catch (...) {
        return {};
    }
}

void ClsConfInstalacion::AgregarArchivosRed(std::string_view p_strArchivo) {
    rt::Trapped("Agregar Archivo Red", [&] {
        if (!p_strArchivo.empty()) m_colArchivosRed.emplace_back(p_strArchivo);
    });
}

// Looks only for the file names, not their original folders, so the result runs from 0 to the
// number of registered files.
size_t ClsConfInstalacion::ArchivosRedEn(const std::string& p_strCarpeta) const {
    size_t n = 0;
    for (const std::string& archivo : m_colArchivosRed)
        if (WMZ_FIC::booExisteFichero(WMZ_FIC::strComponerRuta(p_strCarpeta, rt::FileNameOf(archivo)))) ++n;
    return n;
}

bool ClsConfInstalacion::booCompletarInstalacion() {
    rt::Trap trap("Completar Instalacion");
    bool pendiente = false;
    trap.Step([&] { pendiente = booPrimeraVez(); });
    if (!pendiente) return trap.Ok();

    bool red = false;
    std::string carpeta;
    // The dialogs repeat until the user chooses a local installation or a
    // network folder that is accepted and filled.
    trap.Step([&] {
        for (;;) {
            auto tipo = Ventanas::NuevoDialogoTipoInstalacion();
            tipo->MostrarModal();
            red = tipo->booRed();
            tipo.reset();
            if (!red) return;
            bool aceptada = false;
            for (;;) {
                auto ruta = Ventanas::NuevoDialogoRutaRed();
                ruta->MostrarModal();
                // Cancelling the path leaves aceptada false, so the outer loop asks for the
                // installation type again; this is how the user can go back to a local
                // installation.
                if (!ruta->booAceptado()) break;
                carpeta = ruta->strRuta();
                ruta.reset();
                // The network files are all there (another workstation set
                // the folder up) or none is.
                const size_t presentes = ArchivosRedEn(carpeta);
                // With two registered files, 0 or 2 present are accepted and 1 is refused, which
                // asks for the path again.
                if (presentes == 0 || presentes == m_colArchivosRed.size()) {
                    aceptada = true;
                    break;
                }
                rt::MsgBox("La ruta indicada: " + carpeta + " no es válida.", rt::vbInformation, "DPX");
            }
            if (aceptada && booInstalarArchivosRed(carpeta)) return;
        }
    });
    // The choice is recorded only when it was made: a failed write would
    // send this workstation to the program folder's databases at the next
    // start while the user believes it works on the shared ones.
    trap.Then([&] {
        const rt::Variant ini(m_strFicheroIni);
        if (!WMZ_FINI::EscribirValorIni(ini, kSeccion, "TipoInstalacion", red ? "RED" : "LOCAL") ||
            !WMZ_FINI::EscribirValorIni(ini, kSeccion, "CarpetaRed", red ? carpeta : std::string()))
            rt::Raise(rt::err::PathFileAccess, "No se puede escribir la instalación en '" + m_strFicheroIni + "'");
    });
    // Must follow the writing of the INI: strCarpetaTrabajo reads the folder back from there, so
    // earlier it would not yet give the new choice.
    trap.Then([&] {
        if (objRecuperador) objRecuperador->RecuperarDatos(strCarpetaTrabajo());
    });
    return trap.Ok();
}

bool ClsConfInstalacion::booInstalarArchivosRed(const std::string& p_strCarpeta) {
    bool correcto = true;
    std::vector<std::string> copiados;
    rt::Trap trap("Instalar Archivos de Red");
    trap.Step([&] {
        Ventanas::Reloj reloj;
        for (const std::string& archivo : m_colArchivosRed) {
            const std::string destino = WMZ_FIC::strComponerRuta(p_strCarpeta, rt::FileNameOf(archivo));
            if (WMZ_FIC::booExisteFichero(destino)) {
                // A file already in the folder is kept, never overwritten, as other workstations
                // may be storing data in it. Its presence also shows that this is not the first
                // workstation there.
                m_booPrimerPuesto = false;
                continue;
            }
            if (!booCopiarArchivoRed(archivo, destino)) {
                correcto = false;
                break;
            }
            // Only files copied by this call are noted, so undoing a failed attempt cannot delete
            // those that were there before.
            copiados.push_back(destino);
        }
    });
    // A folder left with some of the files only would be refused from then
    // on: the copies of a failed attempt go again.
    if (!correcto || !trap.Ok())
        for (const std::string& copia : copiados) {
            try {
                rt::Kill(copia);
            } catch (...) {
            }
        }
    return correcto && trap.Ok();
}

// Reports its own failure in a box with both paths and answers false, so the error does not reach
// the caller's trap and is not shown twice.
bool ClsConfInstalacion::booCopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino) {
    try {
        rt::FileCopy(p_strOrigen, p_strDestino);
        return true;
    } catch (...) {
        const rt::ErrInfo e = rt::CurrentError(std::current_exception());
        rt::MsgBox(e.description + "\r\nOrigen: " + p_strOrigen + "\r\nDestino: " + p_strDestino, rt::vbInformation,
                   "Copiar Archivo de Red");
        return false;
    }
}

// Trims, rejects an empty text, drops the final separator and creates the folder, in that order.
// p_strRuta changes only when the answer is Aceptada; the other two results have already shown
// their box.
ResultadoCarpetaRed ComprobarCarpetaRed(std::string_view p_strTexto, std::string& p_strRuta) {
    std::string ruta = rt::Trim(p_strTexto);
    if (ruta.empty()) {
        rt::MsgBoxNoTitle("Debe especificar la ruta.", rt::vbInformation);
        return ResultadoCarpetaRed::Vacia;
    }
    ruta = strSinSeparadorFinal(ruta);
    if (!WMZ_FIC::booCrearRuta(ruta)) {
        rt::MsgBox("No se ha podido crear la carpeta " + ruta, rt::vbInformation, "Buscar Base de Datos");
        return ResultadoCarpetaRed::NoCreada;
    }
    p_strRuta = ruta;
    return ResultadoCarpetaRed::Aceptada;
}

}  // namespace hq
