/*
 * Holds the parameters of a print run in two collections keyed by parameter name: the
 * descriptions, in file order, and the values. booCargar_FicConfiguracion must come first, because
 * booCargar_FicParametros walks the descriptions to know which INI keys to read.
 * booValidarParametros then checks the values against the same descriptions, and the getters
 * answer from them. "DPX" stands apart: it is read straight from the INI file.
 */
#include "gmi/clsGestorParametros.h"

#include "gmi/FuncModuloImpresion.h"

#include <vector>

#include "common/FuncionesBasicas.h"

#include "rt/convert.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"

namespace gmi {
namespace {

// Built on first use, so it is ready even if it is called during static initialisation. All
// parameter managers share this one set of services.
ServiciosParametros& Servicios() {
    static ServiciosParametros servicios;
    return servicios;
}

// Items of a description line, by position.
enum Item : int32_t {
    // Positions count from 1, like those of the collection they index.
    kObligatorio = 1,
    kTipo = 2,
    kSeccion = 3,
    kClave = 4,
    kNombre = 5,
    kOrdinal = 6,
    kDefecto = 8,
};

std::string ItemDe(const rt::CollectionPtr& descripcion, int32_t item) {
    return descripcion->Item(item).ToStr();
}

}  // namespace

void EstablecerServiciosParametros(ServiciosParametros servicios) {
    Servicios() = std::move(servicios);
}

clsGestorParametros::clsGestorParametros()
    : colConfiguracion_(rt::Collection::New()), colParametros_(rt::Collection::New()) {}

bool clsGestorParametros::booCargar_FicConfiguracion(const std::string& p_strFichero) {
    colConfiguracion_->Clear();
    rt::Trap trap("Cargar Configuración");
    bool ok = true;
    trap.Step([&] {
        rt::TextFile file = rt::TextFile::Open(p_strFichero, rt::OpenMode::Input);
        std::string linea;
        while (ok && file.ReadLine(linea)) {
            if (rt::Trim(linea).empty()) continue;
            rt::CollectionPtr descripcion = rt::Collection::New();
            // Padding to nine items lets the later reads by position work on a line that leaves
            // out its last items.
            FuncModuloImpresion::booDescomponerLinea(linea, descripcion, "|", 9);
            const std::string nombre = ItemDe(descripcion, kNombre);
            // The name is reserved because strParametro answers it from BooDpx before looking at
            // the values; a parameter called so could never be read.
            if (rt::Trim(rt::UCase(nombre)) == "DPX") {
                rt::MsgBox("No se puede utilizar DPX como parametro");
                ok = false;
                break;
            }
            // The name is the key, so a repeated one makes the Add fail and the load with it.
            colConfiguracion_->Add(rt::Variant(descripcion), nombre);
        }
        file.Close();
    });
    return ok && trap.Ok();
}

bool clsGestorParametros::booCargar_FicParametros(const std::string& p_strFichero, bool& p_booAceptado) {
    // Only the dialog can turn this to false. A false result with this still true means that the
    // load failed, not that the user cancelled.
    p_booAceptado = true;
    colParametros_->Clear();
    rt::Trap trap("Cargar Parámetros");
    bool ok = false;
    trap.Step([&] {
        std::string ini = p_strFichero;
        if (ini.empty()) {
            // No command line: the dialog asks for the values.
            if (!Servicios().crearDialogo) rt::Raise(rt::err::CannotCreateObject);
            std::unique_ptr<IDialogoParametros> dialogo = Servicios().crearDialogo();
            if (!dialogo) rt::Raise(rt::err::CannotCreateObject);
            for (const rt::Variant& d : *colConfiguracion_) {
                const rt::CollectionPtr descripcion = d.Col();
                dialogo->colPlantillaForm()->Add(rt::Variant(descripcion), ItemDe(descripcion, kNombre));
            }
            if (dialogo->booCrearControles()) {
                dialogo->MostrarModal();
                p_booAceptado = dialogo->booAceptar();
                ini = dialogo->strFicheroINI();
            }
        }
        // Leaves the step without an error but with ok still false, as when the dialog could not
        // build its controls. strFicheroParametros keeps its former value.
        if (ini.empty()) return;
        strFicheroParametros = ini;
        for (const rt::Variant& d : *colConfiguracion_) {
            const rt::CollectionPtr descripcion = d.Col();
            std::string defecto = ItemDe(descripcion, kDefecto);
            // This default is a marker, replaced by the name of the default printer, or by "" when
            // the service is not installed.
            if (rt::Trim(rt::UCase(defecto)) == "$(PRINTER)")
                defecto = Servicios().impresoraPredeterminada ? Servicios().impresoraPredeterminada()
                                                              : std::string();
            std::string valor = FuncionesBasicas::INI_strLeerString(ini, ItemDe(descripcion, kSeccion),
                                                                    ItemDe(descripcion, kClave), defecto);
            // The reader already gets the default for its own use; this also applies it when the
            // answer is empty. With the default "1", an empty answer is stored as "1".
            if (valor.empty()) valor = defecto;
            colParametros_->Add(rt::Variant(valor), ItemDe(descripcion, kNombre));
        }
        // Reached only when every described parameter has a stored value.
        ok = true;
    });
    return ok && trap.Ok();
}

// Checks in file order and reports only the first failure. Types other than "NUM" and "TXT" are
// not checked.
bool clsGestorParametros::booValidarParametros(std::string& p_strError) {
    p_strError.clear();
    for (const rt::Variant& d : *colConfiguracion_) {
        std::string fallo;
        try {
            const rt::CollectionPtr descripcion = d.Col();
            const bool obligatorio = ItemDe(descripcion, kObligatorio) == "S";
            const std::string tipo = rt::Trim(rt::UCase(ItemDe(descripcion, kTipo)));
            const std::string donde = "en la entrada '" + ItemDe(descripcion, kClave) + "' de la sección '" +
                                      ItemDe(descripcion, kSeccion) + "'";
            const std::string valor = colParametros_->Item(ItemDe(descripcion, kNombre)).ToStr();
            if (tipo == "NUM") {
                const bool esNumero = rt::IsNumericText(valor);
                // An optional number may be empty, zero or negative, but not "12a". A mandatory
                // one must be above 0, so "" and "0" both fail. Text that is not numeric is caught
                // by this first branch, so ToDbl below only gets text that passed the test.
                if (!valor.empty() && !esNumero) {
                    fallo = "Error en Fichero de Parámetros. No hay un dato numérico " + donde;
                } else if (obligatorio && (valor.empty() || rt::Variant(valor).ToDbl() <= 0)) {
                    fallo =
                        "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 " + donde;
                }
            } else if (tipo == "TXT") {
                if (obligatorio && valor.empty())
                    fallo = "Error en Fichero de Parámetros. Se espera un valor " + donde;
            }
        } catch (...) {
            // A failure of the check itself is passed over.
        }
        if (!fallo.empty()) {
            p_strError = fallo;
            return false;
        }
    }
    return true;
}

std::string clsGestorParametros::strParametro(const std::string& p_strNombre) {
    if (rt::Trim(rt::UCase(p_strNombre)) == "DPX") return BooDpx() ? "S" : "N";
    std::string valor;
    // An unknown name shows the box and leaves the answer empty.
    rt::Trapped("strParametro", [&] { valor = colParametros_->Item(p_strNombre).ToStr(); });
    return valor;
}

void clsGestorParametros::strParametro(const std::string& p_strNombre, const std::string& p_strValor) {
    rt::Trap trap("Establecer valor Parámetro");
    // The old value goes first because adding under a key already present would fail. The new one
    // lands at the end, which does no harm as values are looked up by name.
    trap.Step([&] { colParametros_->Remove(p_strNombre); });
    trap.Step([&] { colParametros_->Add(rt::Variant(p_strValor), p_strNombre); });
}

int32_t clsGestorParametros::lngParametro(const std::string& p_strNombre) {
    int32_t valor = 0;
    // Goes through strParametro, so "DPX" arrives as "S" or "N", is no number and ends as 0.
    const std::string texto = strParametro(p_strNombre);
    rt::Trapped("lngParametro", [&] { valor = rt::Variant(texto).ToLng(); });
    return valor;
}

std::string clsGestorParametros::strParametroCont(int16_t p_intContador) {
    std::string valor;
    rt::Trapped("strParametro", [&] {
        for (const rt::Variant& d : *colConfiguracion_) {
            const rt::CollectionPtr descripcion = d.Col();
            // The ordinal is compared as a number, and the first description that matches wins.
            // The value is then fetched by that description's name.
            if (rt::Val(ItemDe(descripcion, kOrdinal)) == p_intContador) {
                valor = colParametros_->Item(ItemDe(descripcion, kNombre)).ToStr();
                return;
            }
        }
    });
    return valor;
}

bool clsGestorParametros::BooDpx() {
    try {
        if (rt::Trim(strFicheroParametros).empty())
            rt::MsgBox("No se puede recupera Dpx antes de cargar el fichero de parámetros");
        const std::string valor =
            FuncionesBasicas::INI_strLeerString(strFicheroParametros, "Parametros", "DPX", "N");
        return rt::Trim(rt::UCase(valor)) == "S";
    } catch (...) {
        return false;
    }
}

}  // namespace gmi
