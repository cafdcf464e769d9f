/*
 * Loads a set of fixed-position record formats from an INI file, lets callers edit and save it,
 * and uses it to cut records into values or build records from values. The formats live in
 * colFormatos, reached by name or by 1-based position, and most of the record work is passed on to
 * the chosen format. A complete load stores the path in strFichero_, which saving a single field
 * later depends on. GenerarDatosCalculados turns positions into format numbers, and those numbers
 * select the INI sections, so it has to run after the set changes and before one field is written.
 */
#include "gfic/clsFPFichero.h"

#include "IniPersonalizado.h"
#include "comun.h"
#include "gfic/clsProcesadorFicheros.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gfic {

clsFPFormatoPtr clsFPFichero::FormatoEn(int32_t posicion) const {
    return colFormatos->Item(posicion).As<clsFPFormato>();
}

// ---- The file --------------------------------------------------------------------

bool clsFPFichero::booCargar(const std::string& p_strFichero) {
    rt::Trap trap("Cargar Formato");
    // The old formats are dropped before anything is read, so a failed load does not bring them
    // back; it leaves whatever formats could be read.
    colFormatos = rt::Collection::New();
    // The file is read once; every count in it is bounded by what it holds.
    const detail::FicheroIni ini(p_strFichero);
    trap.Step([&] { strDescripcionCAS = ini.Leer("General", "DES_CAS", ""); });
    trap.Step([&] { strDescripcionEUS = ini.Leer("General", "DES_EUS", ""); });
    int32_t formatos = 0;
    trap.Step(
        [&] { formatos = detail::CuentaIni(ini.Leer("General", "NUM_FORMATOS", ""), ini, "NUM_FORMATOS"); });
    for (int32_t i = 1; i <= formatos; ++i) {
        auto formato = std::make_shared<clsFPFormato>();
        // A format that fails is left out but the loop goes on; the failure mark alone makes the
        // whole load return false.
        if (!formato->booCargar(ini, i)) {
            trap.Fail();
            continue;
        }
        trap.Step([&] { colFormatos->Add(rt::Variant(formato), formato->strNombre); });
    }
    if (!trap.Ok()) return false;
    GenerarDatosCalculados();
    // Reached only when every step succeeded, so the path taken over here belongs to a file that
    // loaded whole.
    strFichero_ = p_strFichero;
    return true;
}

// Writes the general section and then each format under its current position. The target path is
// not kept in strFichero_, so booGuardarCampo goes on writing to the file that was loaded.
bool clsFPFichero::booGuardar(const std::string& p_strFichero) {
    using detail::EscribirIni;
    rt::Trap trap("Guardar Formato");
    trap.Step([&] { EscribirIni(p_strFichero, "General", "DES_CAS", strDescripcionCAS); });
    trap.Step([&] { EscribirIni(p_strFichero, "General", "DES_EUS", strDescripcionEUS); });
    // This count is what booCargar later loops up to, so it must match the number of formats
    // written below.
    trap.Step(
        [&] { EscribirIni(p_strFichero, "General", "NUM_FORMATOS", std::to_string(colFormatos->Count())); });
    for (int32_t i = 1; i <= colFormatos->Count(); ++i) {
        trap.Step([&] {
            if (!FormatoEn(i)->booGuardar(p_strFichero, i)) trap.Fail();
        });
    }
    return trap.Ok();
}

bool clsFPFichero::booGuardarCampo(const std::string& p_strFormato, const std::string& p_strCampo) {
    const std::string titulo = "Guadar Campo: '" + p_strCampo + "' del Formato '" + p_strFormato + "'.";
    // The field goes into an existing section of the loaded file, so without a path there is
    // nowhere to write it.
    if (strFichero_.empty()) {
        detail::Caja("No se puede guardar un campo sin haber cargado antes el fichero.", titulo);
        return false;
    }
    bool ok = false;
    rt::Trap trap(titulo);
    // Section and field numbers are taken from current positions, so they are refreshed before
    // being used as the address of the write. A format now in position 3 gets lngNumero 3 and is
    // written to the section built from 3.
    trap.Step([&] { GenerarDatosCalculados(); });
    trap.Step([&] {
        clsFPFormatoPtr formato = colFormatos->Item(p_strFormato).As<clsFPFormato>();
        clsFPCampoPtr campo = formato->colCampos->Item(p_strCampo).As<clsFPCampo>();
        // If either lookup fails, this line is not reached and ok keeps its initial false.
        ok = campo->booGuardar(strFichero_, formato->strClaveFormatoINI(), campo->lngNumero);
    });
    return ok && trap.Ok();
}

bool clsFPFichero::booModificarCampo(const std::string& p_strFormato, const clsFPCampoPtr& p_objCampo) {
    rt::Trap trap("Modificar Campo");
    clsFPFormatoPtr formato;
    if (!trap.Step([&] { formato = colFormatos->Item(p_strFormato).As<clsFPFormato>(); })) {
        rt::MsgBox("No se pudo hallar el formato '" + p_strFormato + "'.", rt::vbOKOnly);
        return false;
    }
    // The name is read with a null check because the error message below needs it even when no
    // field was passed.
    const std::string nombre = p_objCampo ? p_objCampo->strNombre : std::string();
    if (!trap.Step([&] {
            // A null field is raised here so that it ends in the same message and false result as
            // an unknown name.
            if (!p_objCampo) rt::Raise(rt::err::ObjectNotSet);
            // The item found is not used; the lookup is made for its failure when the format has
            // no field of that name.
            formato->colCampos->Item(nombre);
        })) {
        rt::MsgBox("No se pudo encontrar el campo '" + nombre + "' del formato '" + p_strFormato + "'.",
                   rt::vbOKOnly);
        return false;
    }
    // The new object takes the old one's place in the field order.
    const std::string borrar = nombre + "_BORRAR";
    // The new field needs the key that the old one still holds, so it passes through a temporary
    // key. With fields A, B, C and a new B: adding gives A, B_BORRAR, B, C; removing the old one
    // gives A, B_BORRAR, C; adding again before the temporary gives A, B, B_BORRAR, C; the last
    // removal leaves A, B, C.
    if (!trap.Step([&] {
            formato->colCampos->Add(rt::Variant(p_objCampo), rt::Variant(borrar), rt::Variant(nombre));
            formato->colCampos->Remove(nombre);
            formato->colCampos->Add(rt::Variant(p_objCampo), rt::Variant(nombre), rt::Variant(borrar));
            formato->colCampos->Remove(borrar);
        }))
        return false;
    // The length and the key-field index were computed with the old field, so they are rebuilt
    // before the format is used again.
    formato->GenerarDatosCalculados();
    // With no loaded file the change stays in memory and still counts as success.
    if (strFichero_.empty()) return trap.Ok();
    // Formats created or imported since the load carry no number yet; the
    // file is numbered first so that the field is written under its
    // format's own section.
    GenerarDatosCalculados();
    // The swap in memory is already done here and stays in place even if this write fails.
    if (!formato->booGuardarCampo(strFichero_, p_objCampo)) return false;
    return trap.Ok();
}

void clsFPFichero::GenerarDatosCalculados() {
    rt::Trap trap("Crear Indice Formatos");
    for (int32_t i = 1; i <= colFormatos->Count(); ++i) {
        // Each format has its own step, so one that fails does not stop the rest from being
        // numbered.
        trap.Step([&] {
            clsFPFormatoPtr formato = FormatoEn(i);
            formato->lngNumero = i;
            formato->GenerarDatosCalculados();
        });
    }
}

// ---- Records ------------------------------------------------------------------------

bool clsFPFichero::booRecuperarValoresRegistro(const std::string& p_strRegistro,
                                               rt::CollectionPtr& p_colValores, std::string& p_strFormato,
                                               bool p_booValidar, bool p_booRecuperarValoresNoImportables,
                                               rt::CollectionPtr p_colErrores, bool p_booPorContador) {
    bool ok = false;
    rt::Trap trap("Validar Registro");
    trap.Step([&] {
        detail::Exigir(p_colValores);
        // When the caller passes no error list, messages go to a local one and are lost; only the
        // boolean result reports the problem.
        rt::CollectionPtr errores = p_colErrores ? p_colErrores : rt::Collection::New();
        clsFPFormatoPtr formato;
        if (p_strFormato.empty()) {
            // The search stops at the first format that recognises the record, so when two could
            // match, their order in colFormatos decides.
            for (int32_t i = 1; i <= colFormatos->Count() && !formato; ++i) {
                if (FormatoEn(i)->booIdentificarRegistro(p_strRegistro)) formato = FormatoEn(i);
            }
            if (!formato) {
                errores->Add(rt::Variant("El registro no pertenece a ninguno de los formatos posibles"));
                return;
            }
            // The name found is handed back through the parameter. A caller that reuses the
            // variable for the next record therefore skips the search and forces this same format.
            p_strFormato = formato->strNombre;
        } else {
            formato = colFormatos->Item(p_strFormato).As<clsFPFormato>();
        }
        formato->ObtenerValores(p_strRegistro, p_colValores, p_booRecuperarValoresNoImportables,
                                !p_booPorContador);
        // Extraction is enough for success when no checks are asked for. If the checks below fail,
        // the result turns false but the values already placed in p_colValores remain there.
        ok = true;
        if (p_booValidar) {
            // The checks look values up by field name; values taken by
            // counter are checked from a by-name reading of the same record.
            rt::CollectionPtr porNombre = p_colValores;
            if (p_booPorContador) {
                porNombre = rt::Collection::New();
                formato->ObtenerValores(p_strRegistro, porNombre, p_booRecuperarValoresNoImportables, true);
            }
            // The fixed arguments leave non-importable fields unchecked and ask for messages about
            // empty mandatory ones.
            if (!formato->booValidar(porNombre, errores, false, true)) ok = false;
        }
    });
    return ok && trap.Ok();
}

bool clsFPFichero::booFTO_MAC(const std::string& p_strRegistro, rt::CollectionPtr& p_colValores,
                              std::string& p_strFormato, bool p_booValidar,
                              bool p_booRecuperarValoresNoImportables, rt::CollectionPtr p_colErrores) {
    // Takes values by counter, so they come back under keys such as "K_5" instead of field names,
    // and fields whose counter is not above zero are left out.
    return booRecuperarValoresRegistro(p_strRegistro, p_colValores, p_strFormato, p_booValidar,
                                       p_booRecuperarValoresNoImportables, std::move(p_colErrores), true);
}

std::string clsFPFichero::strGenerarRegistro(const std::string& p_strFormato,
                                             const rt::CollectionPtr& p_colValores) {
    std::string registro;
    rt::Trap trap("Generar Registro");
    clsFPFormatoPtr formato;
    if (!trap.Step([&] {
            detail::Exigir(p_colValores);
            // The name is trimmed and upper-cased before the lookup, which the other methods
            // taking a format name do not do.
            formato = colFormatos->Item(rt::UCase(rt::Trim(p_strFormato))).As<clsFPFormato>();
            // The length comes from the custom format file: a record longer
            // than a record can be is refused before it is allocated.
            detail::ExigirLongitudRegistro(formato->lnglongitud(),
                                           "El registro del formato '" + formato->strNombre + "'");
        }))
        return "";
    // Starting from blanks means that gaps between fields, and fields with no output, come out as
    // spaces.
    registro = rt::Space(formato->lnglongitud());
    for (int32_t i = 1; i <= formato->colCampos->Count(); ++i) {
        trap.Step([&] {
            clsFPCampoPtr campo = formato->CampoEn(i);
            const std::string salida = campo->strObtenerValorSalida(p_colValores);
            if (campo->lngPosicionInicial < 1) rt::Raise(rt::err::InvalidCall);
            if (campo->lnglongitud <= 0 || salida.empty()) return;
            // Writes over the blanks in place, limited to the field's length: with position 5,
            // length 3 and output "AB12", "AB1" lands in positions 5 to 7. Fields are written in
            // collection order, so where two overlap the later one wins.
            rt::MidAssign(registro, campo->lngPosicionInicial, salida, campo->lnglongitud);
        });
    }
    // One failed field discards the whole record, so callers get a complete record or an empty
    // string.
    return trap.Ok() ? registro : std::string();
}

void clsFPFichero::ObtenerDatosFormato(const std::string& p_strFormato, rt::CollectionPtr& p_colDatos) {
    rt::Trap trap("Obtener datos Formato");
    clsFPFormatoPtr formato;
    if (trap.Step([&] { formato = colFormatos->Item(p_strFormato).As<clsFPFormato>(); }))
        formato->ObtenerDatosFormato(p_colDatos);
}

// ---- Import of record formats ------------------------------------------------------------

bool clsFPFichero::booImportarFormato(clsProcesadorFicheros& p_ProcesadorFicheros,
                                      rt::CollectionPtr p_colFormatos) {
    rt::Trap trap("Importar Formato");
    // The selection is gathered first, so both cases, all formats or a given list, go through the
    // same loop below.
    std::vector<rt::Variant> pendientes;
    trap.Step([&] {
        if (!p_colFormatos) {
            // Without a list every source format is taken from last to first: three formats are
            // added as 3, 2, 1. That order matters later, because record identification takes the
            // first match.
            for (int32_t i = p_ProcesadorFicheros.colFormatos()->Count(); i >= 1; --i)
                pendientes.emplace_back(i);
        } else {
            for (const rt::Variant& v : *p_colFormatos) pendientes.push_back(v);
        }
    });
    for (const rt::Variant& entrada : pendientes) {
        ClsFormatoPtr origen;
        if (!trap.Step([&] { origen = p_ProcesadorFicheros.colFormatos()->Item(entrada).As<ClsFormato>(); }))
            continue;
        // A format with tables is skipped with a message, but this does not count as a failure, so
        // the import can still return true.
        if (origen->booTieneTabla()) {
            rt::MsgBox(
                "No se puede importar el formato '" + origen->strNombre() + "' ya que contiene tablas.",
                rt::vbOKOnly);
            continue;
        }
        auto formato = std::make_shared<clsFPFormato>();
        formato->strNombre = origen->strNombre();
        for (const rt::Variant& v : *origen->colCampos()) {
            // Each field is converted in its own step: one that fails is missing from the new
            // format and makes the result false, while the others are still added.
            trap.Step([&] {
                ClsCampoPtr fuente = v.As<ClsCampo>();
                auto campo = std::make_shared<clsFPCampo>();
                campo->strNombre = fuente->strNombreCampo();
                // A field that defines the record type becomes a key field and, further down, is
                // made not modifiable. Its strCampoCiego becomes the default value, which
                // booIdentificarRegistro compares with the record.
                campo->booClave = fuente->booDefineTipo();
                campo->booObligatorio = fuente->booObligatorio();
                campo->lnglongitud = fuente->lngLongRealCampo();
                campo->lngPosicionInicial = fuente->lngPosicionInicial(0);
                campo->strDescripcionCAS = fuente->strCampoDescripcion();
                campo->strDescripcionEUS = "@";
                campo->booModificable = !fuente->booDefineTipo();
                campo->booImportable = fuente->booImportable();
                campo->strValorDefecto = fuente->strCampoCiego();
                campo->strTag.clear();
                const std::string& tipo = fuente->strTipoCampo();
                // Two source types fold into "NUM"; anything other than these or "TXT" is reported
                // to the user and stored as text.
                if (tipo == "NUM" || tipo == "CENT") {
                    campo->strTipo = "NUM";
                } else if (tipo == "TXT") {
                    campo->strTipo = "TXT";
                } else {
                    rt::MsgBox("Campo de tipo no convertible '" + tipo + "' , se asume TEXTO." + "\r\n" +
                                   " Formato: " + origen->strNombre() + "\r\n" +
                                   " Campo: " + fuente->strNombreCampo(),
                               rt::vbOKOnly);
                    campo->strTipo = "TXT";
                }
                campo->lngContador = fuente->lngContador();
                formato->colCampos->Add(rt::Variant(campo), campo->strNombre);
            });
        }
        // Computes length and key fields only. The format's own number is given later, by
        // GenerarDatosCalculados of the whole set or by a save.
        formato->GenerarDatosCalculados();
        trap.Step([&] { colFormatos->Add(rt::Variant(formato), formato->strNombre); });
    }
    return trap.Ok();
}

}  // namespace gfic
