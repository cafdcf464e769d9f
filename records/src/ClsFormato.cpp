/*
 * Keeps an ordered, keyed collection of fields and tables that describes the layout of a
 * fixed-position text record, and uses it to read, build, check, edit and report on such records.
 * Most operations walk colCampos_ in order, cast each element to field or table, and leave the
 * real work to that element. The walks run inside rt::Trap steps, so a method's answer usually
 * combines its own flag with trap.Ok(). Field access goes through BuscarCampo, which takes a table
 * name when the field lives inside a table. Start positions are handed out by
 * booAgregar_LngIni_Campos in collection order.
 */
#include "gfic/ClsFormato.h"

#include "comun.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gfic {

using detail::Caja;

namespace {

// Gives null when the element is of another kind, which is how the loops below choose between the
// field branch and the table branch.
ClsCampoPtr ComoCampo(const ItemFormatoPtr& item) {
    return std::dynamic_pointer_cast<ClsCampo>(item);
}
clsTablaPtr ComoTabla(const ItemFormatoPtr& item) {
    return std::dynamic_pointer_cast<clsTabla>(item);
}

// One trapped step per field or table of a format, in order: `enCampo` for a
// field, `enTabla` for a table. Answers False when any step answered False.
template <class FCampo, class FTabla>
bool PorCadaElemento(const rt::CollectionPtr& elementos, rt::Trap& trap, FCampo enCampo, FTabla enTabla) {
    // A step that throws leaves this flag untouched, so callers must test trap.Ok() as well as the
    // returned value.
    bool ok = true;
    for (const rt::Variant& v : *elementos) {
        trap.Step([&] {
            const ItemFormatoPtr item = ItemDe(v);
            // An element that is neither field nor table counts as success, because nothing is run
            // for it.
            bool bien = true;
            if (auto campo = ComoCampo(item))
                bien = enCampo(*campo);
            else if (auto tabla = ComoTabla(item))
                bien = enTabla(*tabla);
            if (!bien) ok = false;
        });
    }
    return ok;
}

}  // namespace

// The name is kept trimmed and in upper case, so " abc " becomes "ABC". Report headings, messages
// and the key used by booExiste_Si_No_Tabla rely on this form.
void ClsFormato::strNombre(std::string_view nombre) {
    strNombre_ = rt::UCase(rt::Trim(nombre));
}

// ---- Model ------------------------------------------------------------------------

bool ClsFormato::booTieneTabla() {
    // Starts as true and turns false only once the step is running, so a scan that cannot be
    // completed is reported as having a table. An empty format answers false.
    bool tiene = true;
    rt::Trap trap("booTieneTabla");
    trap.Step([&] {
        tiene = false;
        for (const rt::Variant& v : *colCampos_) {
            // Decides by the type text, not by a cast: whatever does not call itself "CAMPO"
            // counts as a table.
            if (ItemDe(v)->strTipoObjeto() != "CAMPO") tiene = true;
        }
    });
    return trap.Ok() ? tiene : true;
}

// Adds one entry to p_Datos under the format name. That entry is itself a collection holding the
// name, keyed by the name, and under "TAB" either "TAB" or an empty string. A format without
// elements adds nothing and answers false.
bool ClsFormato::booExiste_Si_No_Tabla(rt::CollectionPtr& p_Datos) {
    if (colCampos_->Count() == 0) return false;
    rt::Trap trap("Formato-Tabla");
    trap.Step([&] {
        auto marca = rt::Collection::New();
        marca->Add(rt::Variant(strNombre_), strNombre_);
        marca->Add(rt::Variant(booTieneTabla() ? "TAB" : ""), "TAB");
        p_Datos->Add(rt::Variant(marca), strNombre_);
    });
    return trap.Ok();
}

// Sums the real lengths of fields and tables: fields of 10 and 5 plus a table of 40 give 55. An
// element that throws adds nothing, and the rest are still counted.
int32_t ClsFormato::lnglongitud() {
    int64_t largo = 0;
    for (const rt::Variant& v : *colCampos_) {
        try {
            const ItemFormatoPtr item = ItemDe(v);
            if (auto campo = ComoCampo(item))
                largo += campo->lngLongRealCampo();
            else if (auto tabla = ComoTabla(item))
                largo += tabla->lngLongRealTabla();
        } catch (...) {
        }
    }
    return static_cast<int32_t>(largo);
}

int32_t ClsFormato::lngLongitudCampo(const std::string& p_strTabla, const std::string& p_strCampo) {
    int32_t longitud = 0;
    rt::Trap trap("Longitud Campo");
    trap.Step([&] {
        // A blank table name means the field belongs directly to the format; otherwise the table
        // looks up its own field. A failed lookup or a wrong kind of element ends as 0.
        if (rt::Trim(p_strTabla).empty())
            longitud = colCampos_->Item(p_strCampo).As<ClsCampo>()->intLongCampo();
        else
            longitud = colCampos_->Item(p_strTabla).As<clsTabla>()->lngLongitudCampo(p_strCampo);
    });
    return trap.Ok() ? longitud : 0;
}

int32_t ClsFormato::lngContadorCampo(const std::string& p_strCampo) {
    int32_t contador = 0;
    rt::Trap trap("Contador Campo");
    trap.Step([&] { contador = colCampos_->Item(p_strCampo).As<ClsCampo>()->lngContador(); });
    return trap.Ok() ? contador : 0;
}

int32_t ClsFormato::lngNumFilasTabla(const std::string& p_strTabla) {
    // A blank name is reported and answered with 0 before any lookup is tried.
    if (rt::Trim(p_strTabla).empty()) {
        Caja("Nombre de Tabla vácio", "Número de Filas Tabla");
        return 0;
    }
    int32_t filas = 0;
    clsTablaPtr tabla;
    rt::Trap trap("Número filas Tabla");
    trap.Step([&] { tabla = colCampos_->Item(p_strTabla).As<clsTabla>(); });
    trap.Step([&] {
        // This step runs even when the lookup above failed, so the pointer has to be tested before
        // use. Raising here marks the trap, and the method answers 0.
        if (!tabla) rt::Raise(rt::err::ObjectNotSet);
        filas = tabla->lngFilas();
    });
    return trap.Ok() ? filas : 0;
}

bool ClsFormato::booAgregar_LngIni_Campos() {
    bool ok = true;
    rt::Trap trap("Longitud Inicial Campo");
    trap.Step([&] {
        // Positions count from 1. Nothing in this loop advances the value, so it is the element's
        // own call that must move it on for the next one. A first field of 5 characters would put
        // the second at 6.
        int32_t posicion = 1;
        for (const rt::Variant& v : *colCampos_) {
            const ItemFormatoPtr item = ItemDe(v);
            bool colocado = false;
            if (auto campo = ComoCampo(item))
                colocado = campo->booAgregar_LngIni_Campos(false, posicion, 0);
            else if (auto tabla = ComoTabla(item))
                colocado = tabla->booAgregar_LngIni_Campos(posicion);
            if (!colocado) {
                // Later positions depend on earlier ones, so the walk stops at the first element
                // that cannot be placed. The return leaves only the step, and ok carries the
                // failure out.
                ok = false;
                return;
            }
        }
    });
    return ok && trap.Ok();
}

void ClsFormato::AgregarCampoTabla(const std::string& p_strTabla, const rt::CollectionPtr& p_Datos,
                                   int16_t& p_intRestantes) {
    rt::Trap trap("Agregar Tabla_Campo ");
    trap.Step([&] {
        clsTablaPtr tabla = colCampos_->Item(p_strTabla).As<clsTabla>();
        tabla->AgregarCampo(p_Datos, false);
        // Tells the caller how many fields the table still expects, with negative counts raised to
        // 0. If the lookup or the insertion throws, the caller's value stays as it was.
        p_intRestantes = static_cast<int16_t>(std::max(tabla->intCamposEsperados, 0));
    });
}

bool ClsFormato::booAgregarCampo(const rt::CollectionPtr& p_Datos, bool p_booConClave,
                                 const std::string& p_strCampoPosterior) {
    rt::Trap trap("Agregar Campo");
    trap.Step([&] {
        auto campo = std::make_shared<ClsCampo>();
        // Properties must be assigned before the insertion, because the collection key is the name
        // the field takes from them.
        campo->AsignarPropiedades(p_Datos, p_booConClave);
        // Without a neighbour the field goes to the end; otherwise p_strCampoPosterior names the
        // existing element that fixes its place.
        if (p_strCampoPosterior.empty())
            colCampos_->Add(rt::Variant(campo), campo->strNombreCampo());
        else
            colCampos_->Add(rt::Variant(campo), rt::Variant(campo->strNombreCampo()),
                            rt::Variant(p_strCampoPosterior));
    });
    return trap.Ok();
}

void ClsFormato::AgregarTabla(const clsTablaPtr& p_Tabla) {
    // The name serves as the collection key, so a table without one is silently left out.
    if (p_Tabla->strNombre().empty()) return;
    rt::Trap trap("Agregar Tabla");
    trap.Step([&] { colCampos_->Add(rt::Variant(p_Tabla), p_Tabla->strNombre()); });
}

// ---- Field access ---------------------------------------------------------------------

ClsCampoPtr ClsFormato::BuscarCampo(const std::string& p_strNombre, const std::string& p_strTabla) {
    ClsCampoPtr campo;
    try {
        if (rt::Trim(p_strTabla).empty()) {
            // Contains is asked first so that an absent name gives null instead of an error. A
            // name that belongs to a table also gives null, through the cast.
            if (colCampos_->Contains(p_strNombre)) campo = ComoCampo(ItemDe(colCampos_->Item(p_strNombre)));
        } else if (colCampos_->Contains(p_strTabla)) {
            if (auto tabla = ComoTabla(ItemDe(colCampos_->Item(p_strTabla)))) {
                if (tabla->colCampos()->Contains(p_strNombre)) campo = tabla->Item(p_strNombre);
            }
        }
    } catch (...) {
        campo.reset();
    }
    if (!campo)
        Caja("El Nombre del Campo " + p_strNombre + " no existe en el Formato " + strNombre_,
             "Identificar Campo");
    return campo;
}

// A failed search also shows the message from BuscarCampo, so this is not a silent test.
bool ClsFormato::booIdentificarCampo(const std::string& p_strNombre, const std::string& p_strTabla) {
    return BuscarCampo(p_strNombre, p_strTabla) != nullptr;
}

// An empty result can mean an empty field, a missing name, an unknown field, a record that is too
// short or a trapped error; the caller cannot tell them apart. p_intFila matters only for table
// fields.
std::string ClsFormato::strExtraerCampo(const std::string& p_strRegistro, const std::string& p_strNombre,
                                        const std::string& p_strTabla, int16_t p_intFila) {
    std::string valor;
    rt::Trap trap("Extraer Campo");
    trap.Step([&] {
        if (p_strNombre.empty()) {
            Caja("Nombre de Campo vacío", "Extraer Campo");
            return;
        }
        ClsCampoPtr campo = BuscarCampo(p_strNombre, p_strTabla);
        if (!campo) return;
        if (rt::Trim(p_strTabla).empty()) {
            // A field of the format answers only when the record holds its
            // last character.
            if (rt::Len(p_strRegistro) >= campo->lngPosicionFinal(0) - 1)
                valor = campo->strExtraerValor(p_strRegistro, 0);
        } else {
            valor = campo->strExtraerValor(p_strRegistro, p_intFila);
        }
    });
    return valor;
}

bool ClsFormato::BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                                 const std::string& p_strNombre, const std::string& p_strTabla,
                                 int16_t p_intFila) {
    bool ok = false;
    rt::Trap trap("Asignar Valor");
    trap.Step([&] {
        if (p_strNombre.empty()) {
            Caja("Nombre de Campo vacío", "Asignar Valor");
            return;
        }
        ClsCampoPtr campo = BuscarCampo(p_strNombre, p_strTabla);
        if (!campo) return;
        // Fields of the format use row 0 whatever p_intFila says. The earlier returns leave ok
        // false, so an empty or unknown name answers false with the record unchanged.
        ok = campo->BooAsignarValor(p_strRegistro, p_strValor, rt::Trim(p_strTabla).empty() ? 0 : p_intFila);
    });
    return ok && trap.Ok();
}

// Joins the text of the elements in collection order. p_strMa chooses how a field finds its value
// in p_Datos: "MAC" by counter, "COL" by position, "MAO" by object and property. With another
// code, fields add nothing.
std::string ClsFormato::strConstruirRegistro(const rt::CollectionPtr& p_Datos, const std::string& p_strMa) {
    std::string registro;
    rt::Trap trap("Construir Registro");
    int16_t posicion = 0;
    for (const rt::Variant& v : *colCampos_) {
        // Counts tables too, and stands outside the step so that a failing element still uses its
        // number. With field, table, field, the last one looks for position 3.
        ++posicion;
        trap.Step([&] {
            const ItemFormatoPtr item = ItemDe(v);
            if (auto campo = ComoCampo(item)) {
                if (p_strMa == "MAC")
                    registro += campo->strValorFichero_PorContador(p_Datos);
                else if (p_strMa == "COL")
                    registro += campo->strValorFichero_Col(p_Datos, posicion);
                else if (p_strMa == "MAO")
                    registro += campo->strValorFichero_PorObjetoyPropiedad(p_Datos);
            } else if (auto tabla = ComoTabla(item)) {
                registro += tabla->strValorFichero(p_Datos, p_strMa);
            }
        });
    }
    // One failed element would shift the text after it, so a partly built record is dropped and an
    // empty string is returned.
    return trap.Ok() ? registro : std::string();
}

// ---- Identification and verification ------------------------------------------------------

bool ClsFormato::booIdentificarRegistro(const std::string& p_strRegistro) {
    bool coincide = false;
    rt::Trap trap("Identificar Registro");
    trap.Step([&] {
        for (const rt::Variant& v : *colCampos_) {
            ClsCampoPtr campo = ComoCampo(ItemDe(v));
            if (!campo || !campo->booDefineTipo()) continue;
            const int32_t inicio = campo->lngPosicionInicial(0);
            // Mid counts from 1, so a field without a valid start cannot be compared. Raising
            // makes the answer false.
            if (inicio < 1) rt::Raise(rt::err::InvalidCall);
            const std::string texto =
                rt::UCase(rt::Trim(rt::Mid(p_strRegistro, inicio, campo->lngLongRealCampo())));
            // One mismatch settles the matter: leaving the step here keeps coincide false.
            if (texto != rt::UCase(rt::Trim(campo->strCampoCiego()))) return;
        }
        coincide = true;
    });
    return coincide && trap.Ok();
}

bool ClsFormato::booVerificarRegistro(const std::string& p_strRegistro, rt::CollectionPtr& p_Errores) {
    bool ok = true;
    rt::Trap trap("Verificar Registro");
    for (const rt::Variant& v : *colCampos_) {
        trap.Step([&] {
            // The walk goes on after a failure, so p_Errores can gather the errors of all the
            // elements and not just the first.
            if (!ItemDe(v)->booVerificarRegistro(p_strRegistro, 0, p_Errores)) ok = false;
        });
    }
    return ok && trap.Ok();
}

bool ClsFormato::booValidarCampo(const rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Errores,
                                 const std::string& p_strCampo) {
    try {
        ClsCampoPtr campo;
        if (colCampos_->Contains(p_strCampo)) campo = ComoCampo(ItemDe(colCampos_->Item(p_strCampo)));
        // An unknown name, or the name of a table, is validated by a default-built field, so that
        // the answer still comes from ClsCampo.
        if (!campo) campo = std::make_shared<ClsCampo>();
        return campo->booValidarCampo(p_Datos, p_Errores);
    } catch (...) {
        return false;
    }
}

// ---- Value collections ---------------------------------------------------------------------

bool ClsFormato::booCargar_Maestro(const std::string& p_strRegistro, rt::CollectionPtr& p_Maestro,
                                   const std::string& p_strTipoMaestro) {
    bool ok = true;
    rt::Trap trap("Cargar Maestro");
    trap.Step([&] {
        for (const rt::Variant& v : *colCampos_) {
            const ItemFormatoPtr item = ItemDe(v);
            bool bien = true;
            if (auto campo = ComoCampo(item))
                bien = campo->booCargar_Maestro(p_strRegistro, 0, p_Maestro, p_strTipoMaestro);
            else if (auto tabla = ComoTabla(item); tabla && p_strTipoMaestro == "MAO")
                bien = tabla->booCargar_Maestro(p_strRegistro, p_Maestro, p_strTipoMaestro);
            if (!bien) {
                ok = false;
                // Stops at the first failure. What earlier elements put in p_Maestro is not undone
                // here.
                return;
            }
        }
    });
    return ok && trap.Ok();
}

bool ClsFormato::booObtenerValorCampoTabla(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Llenar_Campo_Tabla ");
    // The collection is emptied first, so the result holds values from this record only.
    // booFTO_CamposValoresCOL does not do this and adds to what the caller passes.
    trap.Step([&] { p_Datos->Clear(); });
    const bool ok = PorCadaElemento(
        colCampos_, trap,
        [&](ClsCampo& campo) { return campo.booLlenarColeccion(p_strRegistro, 0, p_Datos); },
        [&](clsTabla& tabla) { return tabla.booObtenerValorCampo(p_strRegistro, p_Datos); });
    return ok && trap.Ok();
}

bool ClsFormato::booFTO_CamposValoresCOL(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos) {
    rt::Trap trap("FTO_Campos ValoresCOL ");
    const bool ok = PorCadaElemento(
        colCampos_, trap,
        [&](ClsCampo& campo) { return campo.booFTO_CamposValoresCOL(p_strRegistro, 0, p_Datos); },
        [&](clsTabla& tabla) { return tabla.booFTO_CamposValoresCOL(p_strRegistro, p_Datos); });
    return ok && trap.Ok();
}

bool ClsFormato::booLstbox_Maestro_For(const rt::CollectionPtr& p_Maestro, rt::CollectionPtr& p_colLst) {
    rt::Trap trap("Listbox Maestro");
    trap.Step([&] {
        p_colLst->Clear();
        p_colLst->Add(rt::Variant(detail::Guiones()));
        p_colLst->Add(rt::Variant("    Formato: " + strNombre_));
        p_colLst->Add(rt::Variant(detail::Guiones()));
    });
    // One string serves the whole walk, so anything an element leaves in it is there for the next.
    std::string objeto;
    const bool ok = PorCadaElemento(
        colCampos_, trap,
        [&](ClsCampo& campo) { return campo.booLstbox_Maestro(p_Maestro, p_colLst, objeto); },
        [&](clsTabla& tabla) { return tabla.booLstbox_Maestro(p_Maestro, p_colLst, objeto); });
    return ok && trap.Ok();
}

// ---- Editing and definition lines -------------------------------------------------------------

bool ClsFormato::booBorrarCampo(const std::string& p_strNombre) {
    std::string clave = p_strNombre;
    if (clave.empty() && intCamposVacios_ > 0) clave = "CPO_KKK";
    if (!colCampos_->Contains(clave)) {
        Caja("No existe ' " + clave + "' en la Colección de Formato", "Error del Campo");
        return false;
    }
    colCampos_->Remove(clave);
    return true;
}

void ClsFormato::AgregarCampoVacio(const std::string& p_strCampoPosterior) {
    try {
        if (p_strCampoPosterior.empty()) rt::Raise(rt::err::InvalidCall);
        // The fixed key leaves room for one placeholder at a time, which is what the message in
        // the handler tells the user. An empty neighbour name ends in the same message.
        colCampos_->Add(rt::Variant(std::make_shared<ClsCampo>()), rt::Variant("CPO_KKK"),
                        rt::Variant(p_strCampoPosterior));
    } catch (...) {
        Caja("No puede insertar dos Campos vacíos a la vez", "Agregar Vacío");
    }
    // The limit keeps the counter from overflowing a 16-bit range.
    if (intCamposVacios_ < INT16_MAX) ++intCamposVacios_;
}

bool ClsFormato::booModificarCampo(const std::string& p_strCampo, const rt::CollectionPtr& p_Datos) {
    bool ok = false;
    rt::Trap trap("Modificar Campo");
    trap.Step([&] {
        const std::string nuevo = rt::UCase(rt::Trim(p_Datos->Item("CPO_NOM").ToStr()));
        // When the name stays the same apart from case and outer spaces, the field is updated in
        // place and keeps its key and position.
        if (rt::UCase(rt::Trim(p_strCampo)) == nuevo) {
            colCampos_->Item(p_strCampo).As<ClsCampo>()->AsignarPropiedades(p_Datos, true);
            ok = true;
            return;
        }
        // A rename needs a new key, so a new field is added beside the old one and the old one is
        // then removed. The order matters: the old field marks the place, and if the addition
        // fails it is still there.
        if (!booAgregarCampo(p_Datos, true, p_strCampo)) return;
        ok = booBorrarCampo(p_strCampo);
    });
    return ok && trap.Ok();
}

bool ClsFormato::booFicheroFormato(const std::string& p_strSeparador, rt::CollectionPtr& p_Datos) {
    bool ok = false;
    rt::Trap trap("Fichero Formato");
    trap.Step([&] {
        p_Datos->Add(rt::Variant(" "));
        for (const rt::Variant& v : *colCampos_) {
            // An element that answers false ends the listing with ok still false; lines already
            // added stay in p_Datos.
            if (!ItemDe(v)->booFicheroFormato(strNombre_, p_strSeparador, p_Datos)) return;
        }
        ok = true;
    });
    return ok && trap.Ok();
}

// ---- Reports ----------------------------------------------------------------------------------

void ClsFormato::CabeceraInforme(rt::CollectionPtr& p_Datos) {
    p_Datos->Add(rt::Variant(detail::Guiones()));
    p_Datos->Add(rt::Variant("    Formato: " + strNombre_));
    p_Datos->Add(rt::Variant(detail::Guiones()));
}

void ClsFormato::PieInforme(rt::CollectionPtr& p_Datos) {
    p_Datos->Add(rt::Variant(""));
    // The total comes from lnglongitud, where an element that throws counts as 0.
    p_Datos->Add(rt::Variant("    Formato: " + strNombre_ + "  tiene longitud de Registro " +
                             std::to_string(lnglongitud())));
}

// Heading, elements and closing lines run as separate steps, so a failing element does not keep
// the closing line from being attempted.
void ClsFormato::ObtenerInforme(rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Obtener Informe");
    trap.Step([&] { CabeceraInforme(p_Datos); });
    int16_t numero = 0;
    for (const rt::Variant& v : *colCampos_) {
        trap.Step([&] {
            const ItemFormatoPtr item = ItemDe(v);
            if (auto campo = ComoCampo(item)) {
                // Only fields take a number here; a table receives the current count. After two
                // fields numbered 1 and 2, a table is called with 2.
                ++numero;
                campo->ObtenerInforme(0, p_Datos, numero);
            } else if (auto tabla = ComoTabla(item)) {
                tabla->ObtenerInforme(p_Datos, numero);
            }
        });
    }
    trap.Step([&] { PieInforme(p_Datos); });
}

void ClsFormato::ObtenerDatosFormato(rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Obtener Informe");
    int16_t numero = 0;
    for (const rt::Variant& v : *colCampos_) {
        trap.Step([&] {
            const ItemFormatoPtr item = ItemDe(v);
            if (auto campo = ComoCampo(item)) {
                ++numero;
                // Each field of the format gets its own row, a collection that begins with the
                // format name. Tables receive p_Datos itself and add their data there.
                auto fila = rt::Collection::New();
                fila->Add(rt::Variant(strNombre_));
                campo->ObtenerDatosCampo(numero, 0, fila);
                p_Datos->Add(rt::Variant(fila));
            } else if (auto tabla = ComoTabla(item)) {
                tabla->ObtenerDatosTabla(p_Datos, numero, strNombre_);
            }
        });
    }
}

void ClsFormato::ObtenerResumen(rt::CollectionPtr& p_Lista) {
    try {
        CabeceraInforme(p_Lista);
        for (const rt::Variant& v : *colCampos_) {
            ClsCampoPtr campo = ComoCampo(ItemDe(v));
            // The summary covers only the fields before the first table. An error also ends it,
            // silently, and the lines already added remain.
            if (!campo) break;
            p_Lista->Add(rt::Variant("    " + campo->strResumenPropiedades()));
        }
    } catch (...) {
    }
}

bool ClsFormato::booGridCampos(rt::CollectionPtr& p_Lista) {
    bool ok = true;
    rt::Trap trap("Grid Campos");
    for (const rt::Variant& v : *colCampos_) {
        trap.Step([&] {
            const ItemFormatoPtr item = ItemDe(v);
            if (auto campo = ComoCampo(item)) {
                campo->PropiedadesGrid(p_Lista);
            } else {
                // A table makes the answer false, but the walk continues and later fields are
                // still loaded into the list.
                Caja("Esta intentando cargar una Tabla en un Grid Campos", "Carga de Campos");
                ok = false;
            }
        });
    }
    return ok && trap.Ok();
}

}  // namespace gfic
