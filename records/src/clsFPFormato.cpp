/*
 * Describes one record format as an ordered set of fields, reads and writes it in its own INI
 * section, and applies it to records to recognise, split and check them. Loading fills colCampos
 * and then GenerarDatosCalculados derives the field numbers, the record length and the key-field
 * index that recognition relies on. That method has to run again whenever the fields change. The
 * section name is built from lngNumero, so the number must be right before any read or write.
 */
#include "gfic/clsFPFormato.h"

#include "IniPersonalizado.h"
#include "comun.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gfic {

clsFPCampoPtr clsFPFormato::CampoEn(int32_t posicion) const {
    return colCampos->Item(posicion).As<clsFPCampo>();
}

std::string clsFPFormato::strClaveFormatoINI() const {
    return "Formato" + NumeroINI(lngNumero);
}

// Reads the file just for this format; the overload below takes a file already read, so that
// loading many formats costs one read.
bool clsFPFormato::booCargar(const std::string& p_strFichero, int32_t p_lngNumero) {
    return booCargar(detail::FicheroIni(p_strFichero), p_lngNumero);
}

bool clsFPFormato::booCargar(const detail::FicheroIni& p_Fichero, int32_t p_lngNumero) {
    rt::Trap trap("Cargar Formato Personalizado");
    // Must come before the section name is built, since strClaveFormatoINI uses this number.
    lngNumero = p_lngNumero;
    const std::string seccion = strClaveFormatoINI();
    colCampos = rt::Collection::New();
    trap.Step([&] { strNombre = p_Fichero.Leer(seccion, "NOMBRE", ""); });
    trap.Step([&] { strDescripcionCAS = p_Fichero.Leer(seccion, "DES_CAS", ""); });
    trap.Step([&] { strDescripcionEUS = p_Fichero.Leer(seccion, "DES_EUS", "@"); });
    int32_t campos = 0;
    trap.Step([&] {
        campos = detail::CuentaIni(p_Fichero.Leer(seccion, "NUM_CAMPOS", "0"), p_Fichero, "NUM_CAMPOS");
    });
    for (int32_t j = 1; j <= campos; ++j) {
        auto campo = std::make_shared<clsFPCampo>();
        // A field that cannot be read is left out and the load returns false, but the following
        // fields are still read.
        if (!campo->booCargar(p_Fichero, seccion, j)) {
            trap.Fail();
            continue;
        }
        trap.Step([&] { colCampos->Add(rt::Variant(campo), campo->strNombre); });
    }
    GenerarDatosCalculados();
    return trap.Ok();
}

bool clsFPFormato::booGuardar(const std::string& p_strFichero, int32_t p_lngNumero) {
    using detail::EscribirIni;
    rt::Trap trap("Guardar Formato Personalizado");
    // Saving renumbers the format to the caller's position, so from here on it belongs to that
    // section.
    lngNumero = p_lngNumero;
    const std::string seccion = strClaveFormatoINI();
    trap.Step([&] { EscribirIni(p_strFichero, seccion, "NOMBRE", strNombre); });
    trap.Step([&] { EscribirIni(p_strFichero, seccion, "DES_CAS", strDescripcionCAS); });
    trap.Step([&] { EscribirIni(p_strFichero, seccion, "DES_EUS", strDescripcionEUS); });
    trap.Step([&] { EscribirIni(p_strFichero, seccion, "NUM_CAMPOS", std::to_string(colCampos->Count())); });
    for (int32_t j = 1; j <= colCampos->Count(); ++j) {
        trap.Step([&] {
            if (!CampoEn(j)->booGuardar(p_strFichero, seccion, j)) trap.Fail();
        });
    }
    return trap.Ok();
}

// Writes under the numbers the format and field hold at this moment and does not refresh them;
// callers run GenerarDatosCalculados first.
bool clsFPFormato::booGuardarCampo(const std::string& p_strFichero, const clsFPCampoPtr& p_objCampo) {
    bool ok = false;
    rt::Trap trap("Guardar Campo");
    trap.Step(
        [&] { ok = p_objCampo->booGuardar(p_strFichero, strClaveFormatoINI(), p_objCampo->lngNumero); });
    return ok && trap.Ok();
}

void clsFPFormato::GenerarDatosCalculados() {
    rt::Trap trap("Crear Indice Campos Clave");
    lnglongitud_ = 0;
    // The index is built anew each time, so a field that was replaced or is no longer a key does
    // not linger in it.
    colCamposClave_ = rt::Collection::New();
    for (int32_t i = 1; i <= colCampos->Count(); ++i) {
        trap.Step([&] {
            clsFPCampoPtr campo = CampoEn(i);
            campo->lngNumero = i;
            // The record length is the furthest end of any field, not the sum of lengths, because
            // fields may leave gaps or be out of order. Fields ending at 10, 25 and 18 give 25.
            lnglongitud_ = std::max(lnglongitud_, campo->lngPosicionFinal());
            if (campo->booClave) colCamposClave_->Add(rt::Variant(campo), campo->strNombre);
        });
    }
}

bool clsFPFormato::booIdentificarRegistro(const std::string& p_strRegistro) {
    bool coincide = false;
    rt::Trap trap("Identificar Registro");
    trap.Step([&] {
        // Without this test a format with no key fields would pass the loop untouched and match
        // every record.
        if (colCamposClave_->Count() == 0) return;
        for (const rt::Variant& v : *colCamposClave_) {
            clsFPCampoPtr campo = v.As<clsFPCampo>();
            // Both the text cut from the record and the expected default go through the same
            // field's strValorClave, so they are compared in the same form. A single difference
            // rules the format out.
            if (campo->strValorClave(campo->strExtraerValor(p_strRegistro)) !=
                campo->strValorClave(campo->strValorDefecto))
                return;
        }
        coincide = true;
    });
    return coincide && trap.Ok();
}

void clsFPFormato::ObtenerValores(const std::string& p_strRegistro, rt::CollectionPtr& p_colValores,
                                  bool p_booRecuperarNoImportables, bool p_booRecuperarConNombre) {
    rt::Trap trap("Obtener Valores");
    // Earlier values are cleared, so one collection can be reused from record to record.
    if (!trap.Step([&] { detail::Exigir(p_colValores).Clear(); })) return;
    for (int32_t i = 1; i <= colCampos->Count(); ++i) {
        trap.Step([&] {
            clsFPCampoPtr campo = CampoEn(i);
            // A non-importable field that was not asked for still yields an entry with empty text,
            // which keeps lookups by name from failing.
            const std::string valor = campo->booImportable || p_booRecuperarNoImportables
                                          ? campo->strExtraerValor(p_strRegistro)
                                          : std::string();
            // By name, every field gets an entry; by counter, only those with a positive counter
            // do, so counter 7 is stored under "K_7".
            if (p_booRecuperarConNombre)
                p_colValores->Add(rt::Variant(valor), campo->strNombre);
            else if (campo->lngContador > 0)
                p_colValores->Add(rt::Variant(valor), "K_" + std::to_string(campo->lngContador));
        });
    }
}

bool clsFPFormato::booValidar(const rt::CollectionPtr& p_colDatos, rt::CollectionPtr& p_colErrores,
                              bool p_booValidarCamposNoImportables, bool p_booValidarCamposObligatorios) {
    bool ok = true;
    rt::Trap trap("Validar Registro Tipo '" + strNombre + "'.");
    if (!trap.Step([&] {
            detail::Exigir(p_colDatos);
            detail::Exigir(p_colErrores);
        }))
        return false;
    for (int32_t i = 1; i <= colCampos->Count(); ++i) {
        // Each field is checked in its own step and the loop does not stop at the first bad one,
        // so the error list covers the whole record.
        trap.Step([&] {
            clsFPCampoPtr campo = CampoEn(i);
            if (!campo->booImportable && !p_booValidarCamposNoImportables) return;
            // Needs values keyed by field name; a missing entry fails the step and with it the
            // validation.
            const std::string valor = p_colDatos->Item(campo->strNombre).ToStr();
            bool errorObligatorio = false;
            bool errorTipo = false;
            if (campo->booValidar(valor, errorObligatorio, errorTipo)) return;
            ok = false;
            if (errorObligatorio && p_booValidarCamposObligatorios)
                p_colErrores->Add(rt::Variant("Campo obligatorio vacío: '" + campo->strNombre + "'."));
            if (errorTipo)
                p_colErrores->Add(rt::Variant("El campo '" + campo->strNombre +
                                              "' es númerico, pero tiene contenido alfanumérico: '" + valor +
                                              "'."));
        });
    }
    return ok && trap.Ok();
}

void clsFPFormato::ObtenerDatosFormato(rt::CollectionPtr& p_colDatos) {
    rt::Trap trap("Obtener datos Formato");
    if (!trap.Step([&] { detail::Exigir(p_colDatos); })) return;
    for (int32_t i = 1; i <= colCampos->Count(); ++i) {
        trap.Step([&] {
            // Each row starts with the format name and the field's position, then the field
            // appends its own data. Rows are added to p_colDatos without clearing it, so several
            // formats can be gathered in one collection.
            auto fila = rt::Collection::New();
            fila->Add(rt::Variant(strNombre));
            fila->Add(rt::Variant(i));
            CampoEn(i)->ObtenerDatosCampo(fila);
            p_colDatos->Add(rt::Variant(fila));
        });
    }
}

}  // namespace gfic
