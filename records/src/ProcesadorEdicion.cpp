// The record file engine: format editing and definition-file writing, format
// reports and field grids, printing and writing of line collections, and the
// listing of a data file.

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "comun.h"
#include "gfic/Impresora.h"
#include "gfic/ModFunction.h"
#include "gfic/clsProcesadorFicheros.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gfic {

using detail::Caja;
using detail::CajaSimple;

// ---- Printer ------------------------------------------------------------------------

namespace {
std::shared_ptr<Impresora>& ImpresoraRef() {
    static std::shared_ptr<Impresora> impresora;
    return impresora;
}
// Whether a print document has lines that were not sent yet.
bool& DocumentoAbierto() {
    static bool abierto = false;
    return abierto;
}

[[noreturn]] void SinImpresora() {
    rt::Raise(482, "No hay ninguna impresora disponible");
}
}  // namespace

void EstablecerImpresora(std::shared_ptr<Impresora> impresora) {
    ImpresoraRef() = std::move(impresora);
    DocumentoAbierto() = false;
}

std::shared_ptr<Impresora> ImpresoraActual() {
    return ImpresoraRef();
}

// ---- Editing ------------------------------------------------------------------------

void clsProcesadorFicheros::InsertarCampoVacio(const std::string& p_strFormato,
                                               const std::string& p_strCampo) {
    ClsFormatoPtr formato;
    if (!rt::Trapped("Insertar Campo Vacio", [&] { formato = Formato(p_strFormato); })) {
        CajaSimple("No se encuentra el formato '" + p_strFormato + "'");
        return;
    }
    formato->AgregarCampoVacio(p_strCampo);
}

bool clsProcesadorFicheros::booABM_Campo(const std::string& p_strFormato, const std::string& p_strCampo,
                                         const rt::CollectionPtr& p_Datos, bool p_booBorrar) {
    ClsFormatoPtr formato;
    try {
        formato = Formato(p_strFormato);
    } catch (...) {
        CajaSimple("No se encuentra el formato '" + p_strFormato + "'");
        return false;
    }
    try {
        if (p_booBorrar) return formato->booBorrarCampo(p_strCampo);
        detail::Exigir(p_Datos);
        if (!p_strCampo.empty()) return formato->booModificarCampo(p_strCampo, p_Datos);
        return formato->booAgregarCampo(p_Datos, true);
    } catch (...) {
        return false;
    }
}

bool clsProcesadorFicheros::booTratarFicheroFor(const std::string& p_strFichero) {
    try {
        if (p_strFichero.empty()) {
            Caja("No se pueden abrir el fichero '" + p_strFichero + " ' nombre Vacío", "Guardar Cambios");
            return false;
        }
        return booFormatos_Cargar(p_strFichero);
    } catch (...) {
        return false;
    }
}

bool clsProcesadorFicheros::booFicheroFor_Guardar(const std::string& p_strFichero) {
    try {
        if (p_strFichero.empty()) {
            Caja("No se pueden abrir el fichero '" + p_strFichero + " ' nombre Vacío", "Guardar Cambios");
            return false;
        }
        return booFormatos_Guardar(p_strFichero);
    } catch (...) {
        return false;
    }
}

bool clsProcesadorFicheros::booFicheroFor_GuardarCambios() {
    try {
        if (strFicheroFormatos_.empty()) {
            Caja("No se pueden guardar los cambios si no se ha cargado previamente el formato",
                 "Guardar Cambios");
            return false;
        }
        return booFicheroFor_Guardar(strFicheroFormatos_);
    } catch (...) {
        return false;
    }
}

bool clsProcesadorFicheros::booFormatos_Guardar(const std::string& p_strFichero) {
    bool ok = false;
    rt::Trap trap("Guardar Formatos");
    trap.Step([&] {
        auto lineas = rt::Collection::New();
        for (int32_t i = 1; i <= colFormatos_->Count(); ++i) {
            if (!FormatoEn(i)->booFicheroFormato(strSeparador_, lineas)) return;
        }
        ok = booGenerarFichero(p_strFichero, lineas);
    });
    return ok && trap.Ok();
}

bool clsProcesadorFicheros::booBorrarFormato(const std::string& p_strFormato) {
    try {
        if (!colFormatos_->Contains(p_strFormato)) {
            Caja("No existe " + p_strFormato + "' en la Colección de Formatos", "Error del Formato");
            return false;
        }
        colFormatos_->Remove(p_strFormato);
        return true;
    } catch (...) {
        rt::ShowErrorBox("Error del Formato");
        return false;
    }
}

bool clsProcesadorFicheros::booModificarFormato(const std::string& p_strViejo,
                                                const std::string& p_strNuevo) {
    ClsFormatoPtr formato;
    const std::string nuevo = rt::UCase(rt::Trim(p_strNuevo));
    rt::Trap trap("Modificar Formato");
    if (!trap.Step([&] {
            formato = Formato(p_strViejo);
            // A format without a name could not be written back.
            if (nuevo.empty()) rt::Raise(rt::err::InvalidCall);
        }))
        return false;
    // Added again under the new name just before the old entry, so that the
    // format keeps its place in the load order.
    if (!trap.Step(
            [&] { colFormatos_->Add(rt::Variant(formato), rt::Variant(nuevo), rt::Variant(p_strViejo)); })) {
        Caja("El Formato " + p_strNuevo + " definido existe", "Error del Formato");
        return false;
    }
    trap.Step([&] {
        colFormatos_->Remove(p_strViejo);
        formato->strNombre(nuevo);
    });
    return trap.Ok();
}

void clsProcesadorFicheros::ColeccionFormato(rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Formatos");
    if (!trap.Step([&] { detail::Exigir(p_Datos).Clear(); })) return;
    for (int32_t i = 1; i <= colFormatos_->Count(); ++i) {
        trap.Step([&] { p_Datos->Add(rt::Variant(FormatoEn(i)->strNombre())); });
    }
}

// ---- Reports and grids ------------------------------------------------------------------

bool clsProcesadorFicheros::booFormat_Con_Sin_Tabla(rt::CollectionPtr& p_Datos) {
    bool ok = true;
    rt::Trap trap("Formatos");
    if (!trap.Step([&] { detail::Exigir(p_Datos).Clear(); })) return false;
    for (int32_t i = 1; i <= colFormatos_->Count(); ++i) {
        trap.Step([&] {
            if (!FormatoEn(i)->booExiste_Si_No_Tabla(p_Datos)) ok = false;
        });
    }
    return ok && trap.Ok();
}

bool clsProcesadorFicheros::booGridCampos_Formato(const std::string& p_strFormato,
                                                  rt::CollectionPtr& p_Lista) {
    bool ok = false;
    ClsFormatoPtr formato;
    rt::Trap trap("Grid Campos");
    trap.Step([&] { formato = Formato(p_strFormato); });
    trap.Step([&] {
        if (!formato) rt::Raise(rt::err::ObjectNotSet);
        detail::Exigir(p_Lista);
        ok = formato->booGridCampos(p_Lista);
    });
    return ok && trap.Ok();
}

void clsProcesadorFicheros::ResumenFormatos(rt::CollectionPtr& p_Lista) {
    try {
        detail::Exigir(p_Lista).Clear();
        for (int32_t i = 1; i <= colFormatos_->Count(); ++i)
            booGridCampos_Formato(FormatoEn(i)->strNombre(), p_Lista);
    } catch (...) {
    }
}

rt::Variant clsProcesadorFicheros::ObtenerDatosFormato(const std::string& p_strFormato,
                                                       rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Obtener Datos Formato");
    ClsFormatoPtr formato;
    if (trap.Step([&] {
            detail::Exigir(p_Datos);
            formato = Formato(p_strFormato);
        }))
        formato->ObtenerDatosFormato(p_Datos);
    return rt::Variant();
}

bool clsProcesadorFicheros::booObtenerInforme(const std::string& p_strFormato, rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Obtener informe");
    trap.Step([&] {
        const std::string nombre = rt::UCase(rt::Trim(p_strFormato));
        detail::Exigir(p_Datos).Clear();
        for (int32_t i = 1; i <= colFormatos_->Count(); ++i) {
            ClsFormatoPtr formato = FormatoEn(i);
            if (nombre.empty() || nombre == rt::UCase(rt::Trim(formato->strNombre())))
                formato->ObtenerInforme(p_Datos);
        }
    });
    return trap.Ok();
}

// ---- Printing and writing of line collections --------------------------------------------------

bool clsProcesadorFicheros::booFormato_A_Impresora(const std::string& p_strFormato) {
    bool ok = false;
    rt::Trap trap("Impresión de Formatos");
    trap.Step([&] {
        if (!p_strFormato.empty()) {
            auto lineas = rt::Collection::New();
            ok = booObtenerInforme(p_strFormato, lineas) && booGenerarImpreso(lineas, true);
            return;
        }
        // Every format's report is a print document of its own.
        ok = true;
        for (int32_t i = 1; i <= colFormatos_->Count(); ++i) {
            if (!booFormato_A_Impresora(FormatoEn(i)->strNombre())) ok = false;
        }
    });
    return ok && trap.Ok();
}

bool clsProcesadorFicheros::booFormato_A_Fichero(const std::string& p_strFormato,
                                                 const std::string& p_strFichero) {
    bool ok = false;
    rt::Trap trap("Fichero de Formatos");
    trap.Step([&] {
        auto lineas = rt::Collection::New();
        ok = booObtenerInforme(p_strFormato, lineas) && booGenerarFichero(p_strFichero, lineas);
    });
    return ok && trap.Ok();
}

bool clsProcesadorFicheros::booGenerarImpreso(const rt::CollectionPtr& p_Datos, bool p_booFinalizarImpreso) {
    try {
        return booCOL_IMP(p_Datos, p_booFinalizarImpreso);
    } catch (...) {
        return false;
    }
}

bool clsProcesadorFicheros::booCOL_IMP(const rt::CollectionPtr& p_Datos, bool p_booFinalizarImpreso) {
    bool ok = true;
    const std::shared_ptr<Impresora> impresora = ImpresoraActual();
    rt::Trap trap("COL_IMP");
    if (!trap.Step([&] { detail::Exigir(p_Datos); })) return false;
    const int32_t lineas = p_Datos->Count();
    for (int32_t i = 1; i <= lineas; ++i) {
        if (!trap.Step([&] {
                const std::string texto = p_Datos->Item(i).ToStr();
                if (!impresora) SinImpresora();
                impresora->FontName("Courier New");
                impresora->FontSize(8);
                impresora->PrintLine(texto);
                DocumentoAbierto() = true;
            }))
            ok = false;
    }
    // An empty document is not sent; without a printer there is none to end
    // unless lines were asked for.
    if (p_booFinalizarImpreso && (DocumentoAbierto() || (!impresora && lineas > 0))) {
        if (!trap.Step([&] {
                if (!impresora) SinImpresora();
                DocumentoAbierto() = false;
                impresora->EndDoc();
            }))
            ok = false;
    }
    return ok;
}

bool clsProcesadorFicheros::booGenerarFichero(const std::string& p_strFichero,
                                              const rt::CollectionPtr& p_Datos) {
    try {
        return booCOL_FTX(p_strFichero, p_Datos, false);
    } catch (...) {
        return false;
    }
}

bool clsProcesadorFicheros::booCOL_FTX(const std::string& p_strFichero, const rt::CollectionPtr& p_Datos,
                                       bool p_booSinSaltoL) {
    // The lines go to a temporary file beside the target, which replaces the
    // target only when every line was written: a failure never leaves a
    // half-written file, and an existing file stays as it was.
    const std::string temporal = p_strFichero + ".~" + std::to_string(::getpid()) + ".tmp";
    bool ok = true;
    rt::Trap trap("COL_FXT");
    std::optional<rt::TextFile> salida;
    if (!trap.Step([&] {
            detail::Exigir(p_Datos);
            salida.emplace(rt::TextFile::Open(temporal, rt::OpenMode::Output));
        }))
        return false;
    const int32_t lineas = p_Datos->Count();
    for (int32_t i = 1; i <= lineas; ++i) {
        if (!trap.Step([&] {
                const std::string texto = p_Datos->Item(i).ToStr();
                if (i == lineas && p_booSinSaltoL)
                    salida->Print(texto);
                else
                    salida->PrintLine(texto);
            }))
            ok = false;
    }
    if (!trap.Step([&] { salida->Close(); })) ok = false;
    if (ok) {
        ok = trap.Step([&] {
            // A target that someone holds open is not replaced under them.
            if (rt::FileExists(p_strFichero))
                rt::BinaryFile::Open(p_strFichero, rt::Access::Read, rt::Share::LockReadWrite).Close();
            std::error_code error;
            std::filesystem::rename(rt::HostPath(temporal), rt::HostPath(p_strFichero), error);
            if (error) rt::Raise(rt::err::PathFileAccess);
        });
    }
    if (!ok) {
        try {
            rt::Kill(temporal);
        } catch (...) {
        }
    }
    return ok;
}

void clsProcesadorFicheros::TratarFicheroDatos(const std::string& p_strFichero,
                                               rt::CollectionPtr& p_Contenedor) {
    rt::Trap trap("Tratamiento Datos");
    if (!trap.Step([&] { detail::Exigir(p_Contenedor).Clear(); })) return;
    std::optional<rt::TextFile> fichero;
    if (!trap.Step([&] { fichero.emplace(rt::TextFile::Open(p_strFichero, rt::OpenMode::Input)); })) return;
    trap.Step([&] {
        std::string estado = " ";
        std::string linea;
        bool parado = false;
        while (fichero->ReadLine(linea)) {
            if (parado || rt::Trim(linea).empty()) continue;
            auto valores = rt::Collection::New();
            if (!booDescomponerRegistroDatos(linea, valores)) {
                // A line of no format, or with a refused value, ends the
                // listing; the rest of the file is read but not looked at.
                parado = true;
                continue;
            }
            if (valores->Count() == 0) continue;
            const std::string tipo = valores->Item(1).ToStr();
            if (!ModFunction::booComprobarSecuencia(tipo, estado)) continue;
            p_Contenedor->Add(rt::Variant(detail::Guiones()));
            p_Contenedor->Add(rt::Variant("    Formato: " + tipo));
            p_Contenedor->Add(rt::Variant(detail::Guiones()));
            p_Contenedor->Add(rt::Variant(valores));
        }
    });
    trap.Step([&] { fichero->Close(); });
}

}  // namespace gfic
