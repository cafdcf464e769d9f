/*
 * Builds and reads the collection that holds a declaration, turns text of the print data file into
 * typed values, and writes the object dumps. The declaration is keyed by object name: booNuevo
 * adds the fixed objects through booAgregarObjeto, booAsignarFIC_MEM fills their properties by way
 * of booConvertirFIC_MEM, and the dumps and the print-value table fetch the instances again under
 * the same names. Where a function keeps both an ok flag and a trap, ok turns true in the last
 * step, so an early return and a trapped error both answer False.
 */
#include "FuncGenerales.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "common/FuncConversionYColecciones.h"
#include "common/WMZ_FIC.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace qjm::FuncGenerales {

namespace {

// Shared by booNuevo and booObtenerMAC_IMP_Declaracion: a name added here must also be defined in
// the object manager, or booNuevo answers False.
const char* const kObjetosFijos[] = {"DECLARACION", "DECLARANTE", "REPRESENTANTE", "OTROS"};

// The annex collections of a declaration and the object of their instances.
const struct {
    // Key of the annex inside the declaration's collection.
    const char* coleccion;
    // Also the stem of the dump's name: SOCIO gives DPX_SOCIO_1.TXT for the first instance.
    const char* objeto;
} kAnexos[] = {{"COLECCION_SOCIOS", "SOCIO"},
               {"COLECCION_PARTICIPES", "PARTICIPE"},
               {"COLECCION_ACTIVIDADES", "ACTIVIDAD"},
               {"COLECCION_ENTIDADES", "ENTIDAD"}};

// ASCII digits only; digits of other scripts do not count.
bool EsDigito(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Removes what stands at the name unless it is a folder: a file, or a link
// itself (never what it points to).
void QuitarEntrada(const std::string& p_strRuta) {
    const std::filesystem::path ruta = rt::HostPath(p_strRuta);
    std::error_code ec;
    // symlink_status describes the link itself. With status() a link to a folder would pass for a
    // folder and stay in place.
    const auto estado = std::filesystem::symlink_status(ruta, ec);
    if (!ec && std::filesystem::exists(estado) && !std::filesystem::is_directory(estado))
        std::filesystem::remove(ruta, ec);
}

// The folder of the dumps, for its owner only: a link (or a file) at its
// name is removed first, so that the dumps never land where it points, and
// the folder's mode is set without following a link.
void PrepararCarpetaVolcados(const std::string& p_strCarpeta) {
    QuitarEntrada(p_strCarpeta);
    if (!rt::FolderExists(p_strCarpeta)) rt::MkDirAll(p_strCarpeta);
    // O_NOFOLLOW makes the open fail if a link stands at the name again after the removal, and
    // fchmod then acts on the folder opened here, whatever the name refers to by then.
    const int fd =
        ::open(rt::HostPath(p_strCarpeta).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) rt::Raise(rt::err::PathFileAccess);
    ::fchmod(fd, 0700);
    ::close(fd);
}

}  // namespace

bool booNuevo(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos) {
    bool ok = false;
    rt::Trap trap("Nuevo");
    trap.Step([&] {
        // The return leaves only the lambda, with ok still false. Objects added before the failing
        // one stay in p_colDatos.
        for (const char* objeto : kObjetosFijos)
            if (!booAgregarObjeto(p_Gestor, objeto, p_colDatos)) return;
        ok = true;
    });
    return ok && trap.Ok();
}

bool booAgregarObjeto(gobj::clsgestorObjetos& p_Gestor, const std::string& p_strObjeto,
                      rt::CollectionPtr& p_colDatos) {
    bool ok = false;
    rt::Trap trap("Agregar Objeto");
    trap.Step([&] {
        // The normalised name is both what the manager is asked for and the key in the
        // declaration, so " socio " is stored under "SOCIO".
        const std::string nombre = rt::UCase(rt::Trim(p_strObjeto));
        rt::CollectionPtr instancia = rt::Collection::New();
        if (!p_Gestor.booCrearObjeto(nombre, instancia)) return;
        if (!p_colDatos) rt::Raise(rt::err::ObjectNotSet);
        p_colDatos->Add(rt::Variant(instancia), nombre);
        ok = true;
    });
    return ok && trap.Ok();
}

std::string strExtraerValorCampo(gfic::clsProcesadorFicheros& p_Procesador, const rt::CollectionPtr& p_Lineas,
                                 const std::string& p_strTipo, const std::string& p_strCampo) {
    std::string valor;
    rt::Trapped("Extraer el Valor de un Campo", [&] {
        for (const rt::Variant& v : *p_Lineas) {
            const std::string linea = v.ToStr();
            // Compared exactly as the engine extracts it, with no trimming or change of case. The
            // search ends at the first match, even if the wanted field is empty there.
            if (p_Procesador.strFTO_ExtraerCampo(linea, "TIPO_REG", "", 0) == p_strTipo) {
                valor = p_Procesador.strFTO_ExtraerCampo(linea, p_strCampo, "", 0);
                return;
            }
        }
    });
    return valor;
}

std::string strConvertirValorFIC(const std::string& p_strTipo, const std::string& p_strValor) {
    if (rt::UCase(rt::Trim(p_strTipo)) != "P00IM") return p_strValor;
    // Starts as the unconverted text, which is therefore the answer if the conversion raises an
    // error.
    std::string valor = p_strValor;
    rt::Trapped("Convertir valor FIC", [&] {
        // A sign stays in front; the cents get at least one whole digit, so
        // that "5" is 0.05 and never 5.
        std::string signo;
        std::string cifras = p_strValor;
        const std::string primero = rt::Left(cifras, 1);
        if (primero == "+" || primero == "-") {
            signo = primero;
            cifras = rt::Mid(cifras, 2);
        }
        // Three digits leave one before the point: "-5" becomes "-" and "005", giving "-0.05";
        // "12" gives "0.12", and an empty value "0.00". Longer values are not padded: "12345"
        // gives "123.45".
        if (rt::Len(cifras) < 3) cifras = rt::String(3 - rt::Len(cifras), "0") + cifras;
        valor = signo + rt::Left(cifras, rt::Len(cifras) - 2) + "." + rt::Right(cifras, 2);
    });
    return valor;
}

bool booConvertirFIC_MEM(gobj::clsgestorObjetos& p_Gestor, const std::string& p_strObjeto,
                         const std::string& p_strPropiedad, const std::string& p_strValor,
                         rt::Variant& p_varValor) {
    const std::string tipo = p_Gestor.strTipoMemoria(p_strObjeto, p_strPropiedad);
    // Used by the "CUR" branch alone.
    const int32_t decimales = p_Gestor.intDecimales(p_strObjeto, p_strPropiedad);
    if (tipo == "CUR") {
        p_varValor = FuncConversionYColecciones::currencyBAS_MEM(p_strValor, decimales);
    } else if (tipo == "STR") {
        p_varValor = FuncConversionYColecciones::strFIC_MEM(p_strValor);
    } else if (tipo == "LNG") {
        p_varValor = FuncConversionYColecciones::lngFIC_MEM(p_strValor);
    } else if (tipo == "BOO") {
        p_varValor = FuncConversionYColecciones::booFIC_MEM(p_strValor);
    } else {
        rt::MsgBox("La propiedad '" + p_strPropiedad + "' del objeto '" + p_strObjeto +
                       "' tiene un tipo desconocido '" + tipo + "'.",
                   rt::vbInformation, "Asignar FIC_DEC");
        // p_varValor is left as it was. Errors of the conversions above are not trapped here but
        // reach the caller, such as booAsignarFIC_MEM, which traps them.
        return false;
    }
    return true;
}

bool booAsignarFIC_MEM(gobj::clsgestorObjetos& p_Gestor, const std::string& p_strObjeto,
                       const std::string& p_strPropiedad, const std::string& p_strValor,
                       rt::CollectionPtr& p_Instancia) {
    bool ok = false;
    rt::Trap trap("Asignar FIC_MEM");
    trap.Step([&] {
        rt::Variant valor;
        // An unknown type ends the step before anything is stored, and its message box has been
        // shown by then.
        if (!booConvertirFIC_MEM(p_Gestor, p_strObjeto, p_strPropiedad, p_strValor, valor)) return;
        if (!p_Instancia) rt::Raise(rt::err::ObjectNotSet);
        p_Gestor.AsignarValor(p_strObjeto, p_strPropiedad, valor, p_Instancia);
        ok = true;
    });
    return ok && trap.Ok();
}

void MostrarObjetosDeclaracion(const std::string& p_strCarpeta, gobj::clsgestorObjetos& p_Gestor,
                               rt::CollectionPtr& p_colDatos) {
    const std::string carpeta = WMZ_FIC::strComponerRuta(p_strCarpeta, "_TMP");
    auto volcado = [&](const std::string& objeto) { return WMZ_FIC::strComponerRuta(carpeta, "DPX_" + objeto + ".TXT"); };
    // Each step swallows its own errors, so that one object that cannot be dumped does not keep
    // the others from being written.
    auto quieto = [](auto&& paso) {
        try {
            paso();
        } catch (...) {
        }
    };
    // The dumps are private files (see MostrarValoresObjeto).
    quieto([&] { PrepararCarpetaVolcados(carpeta); });
    for (const char* objeto : {"DECLARACION", "DECLARANTE", "OTROS"}) {
        quieto([&] {
            rt::CollectionPtr instancia = p_colDatos->Col(objeto);
            p_Gestor.MostrarValoresObjeto(carpeta, instancia, objeto);
        });
    }
    for (const auto& anexo : kAnexos) {
        if (!booExisteElemento(p_colDatos, anexo.coleccion)) continue;
        rt::CollectionPtr coleccion;
        quieto([&] { coleccion = p_colDatos->Col(anexo.coleccion); });
        // Still null if fetching the annex failed in the quiet step above.
        if (!coleccion) continue;
        for (int32_t n = 1; n <= coleccion->Count(); ++n) {
            // MostrarValoresObjeto gets the object's name without a number, so each instance is
            // first written as DPX_SOCIO.TXT and then renamed, the second to DPX_SOCIO_2.TXT. The
            // rename has to come before the next instance is dumped, which uses the same
            // unnumbered name.
            const std::string numerado = volcado(std::string(anexo.objeto) + "_" + std::to_string(n));
            quieto([&] {
                rt::CollectionPtr instancia = coleccion->ColAt(n);
                p_Gestor.MostrarValoresObjeto(carpeta, instancia, anexo.objeto);
            });
            // Clears a dump left by an earlier run, so that the name is free for the rename.
            quieto([&] { QuitarEntrada(numerado); });
            quieto([&] { rt::Rename(volcado(anexo.objeto), numerado); });
        }
    }
}

bool booObtenerMAC_IMP_Declaracion(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos,
                                   rt::CollectionPtr& p_MAC_IMP) {
    bool ok = false;
    rt::Trap trap("Obtener MAC IMP");
    trap.Step([&] {
        // A table the caller already has is emptied in place, not replaced, so other holders of
        // the same pointer see the new contents.
        if (!p_MAC_IMP) p_MAC_IMP = rt::Collection::New();
        while (p_MAC_IMP->Count() > 0) p_MAC_IMP->Remove(1);
        for (const char* objeto : kObjetosFijos) {
            rt::CollectionPtr instancia = p_colDatos->Col(objeto);
            // Stopping here leaves the texts of the earlier objects in the table, so its contents
            // count only when the answer is True.
            if (!p_Gestor.booObtenerMAC_IMP(instancia, objeto, p_MAC_IMP, false)) return;
        }
        ok = true;
    });
    return ok && trap.Ok();
}

bool booEpigrafeNumerico(std::string& p_strEpigrafe) {
    bool ok = false;
    rt::Trapped("booEpigrafeNumerico", [&] {
        // Converted to UTF-32 so that size() counts characters and not bytes.
        const std::u32string texto = rt::ToU32(rt::Trim(p_strEpigrafe));
        if (texto.size() < 5) return;
        std::u32string cifras;
        for (char32_t c : texto)
            if (EsDigito(c)) cifras.push_back(c);
        if (cifras.size() < 5) return;
        // Written only after both tests, so a rejected code keeps its text. "501.31" becomes
        // "50131"; "501.3" has five characters but four digits and stays as it is.
        p_strEpigrafe = rt::FromU32(cifras);
        ok = true;
    });
    return ok;
}

void MostrarMensajeProgreso(gmi::clsGestorMensajes& p_Mensajes, IGestorProgreso& p_Progreso,
                            const std::string& p_strCodigo, const std::string& p_strIdioma) {
    p_Progreso.strProcesoEnCurso(p_Mensajes.strMensaje(p_strCodigo, "MEN", p_strIdioma));
}

bool booExisteElemento(const rt::CollectionPtr& p_Coleccion, const std::string& p_strClave) {
    try {
        if (!p_Coleccion || !p_Coleccion->Contains(p_strClave)) return false;
        const rt::Variant& item = p_Coleccion->Item(p_strClave);
        // A plain value, a null object or an object of another class under the key gives False, so
        // after True the caller can count on a real collection.
        return item.IsObject() && std::dynamic_pointer_cast<rt::Collection>(item.Obj()) != nullptr;
    } catch (...) {
        return false;
    }
}

void QuitarElementoColeccion(const std::string& p_strClave, rt::CollectionPtr& p_Coleccion) {
    try {
        // A null collection is left alone.
        if (p_Coleccion) p_Coleccion->Remove(p_strClave);
    } catch (...) {
    }
}

void CopiarFicheroSinErrores(const std::string& p_strOrigen, const std::string& p_strDestino) {
    try {
        // A failed copy is not reported in any way, so this suits only copies the run can do
        // without, such as the DPXPDF.TXT of booObtenerFicheroPDF.
        WMZ_FIC::CopiarFicheroPrivado(p_strOrigen, p_strDestino);
    } catch (...) {
    }
}

void BorrarFicheroSinErrores(const std::string& p_strFichero) {
    try {
        // An empty name means there is no file: booObtenerFicheroPDF calls this at its end even if
        // its temporary file was never created.
        if (!p_strFichero.empty()) rt::Kill(p_strFichero);
    } catch (...) {
    }
}

}  // namespace qjm::FuncGenerales
