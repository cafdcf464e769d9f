// The record file engine: loading, model questions, value conversion, record
// build and field access, identification and verification, value
// collections and line splitting.

#include "gfic/clsProcesadorFicheros.h"

#include <optional>

#include "comun.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace gfic {

using detail::Caja;

namespace {

// This text enters an error list in two situations: no loaded format identifies the record, or
// verification against a format given by name does not succeed.
const char* const kNoPertenece = "El registro no pertenece a ninguno de los formatos posibles.";

}  // namespace

// Positions count from 1 in load order, so the position Count() is the format added last. The
// loader relies on that to find the format it is filling.
ClsFormatoPtr clsProcesadorFicheros::FormatoEn(int32_t posicion) const {
    return colFormatos_->Item(posicion).As<ClsFormato>();
}

// Makes no check for an unknown name. The calls in this code run inside a trap step or a try
// block, which turns a failed lookup into a default result; a new caller needs the same cover.
ClsFormatoPtr clsProcesadorFicheros::Formato(const std::string& nombre) const {
    return colFormatos_->Item(nombre).As<ClsFormato>();
}

// Asks the formats in load order and returns the first that accepts the record, so when two would
// accept it, the one defined earlier wins. Null means that none did, and callers have to test for
// it before they use the result.
ClsFormatoPtr clsProcesadorFicheros::FormatoDelRegistro(const std::string& p_strRegistro) {
    for (int32_t i = 1; i <= colFormatos_->Count(); ++i) {
        ClsFormatoPtr formato = FormatoEn(i);
        if (formato->booIdentificarRegistro(p_strRegistro)) return formato;
    }
    return nullptr;
}

// ---- Model and loading ------------------------------------------------------------

rt::Variant clsProcesadorFicheros::strNombreFormato(int16_t p_intFormato) {
    // A position out of range gives an empty Variant instead of an error: with three formats
    // loaded, 1 to 3 give names, while 0 and 4 give an empty Variant.
    if (p_intFormato < 1 || p_intFormato > colFormatos_->Count()) return rt::Variant();
    return rt::Variant(FormatoEn(p_intFormato)->strNombre());
}

int32_t clsProcesadorFicheros::lngLongitudCampo(const std::string& p_strFormato,
                                                const std::string& p_strTabla,
                                                const std::string& p_strCampo) {
    ClsFormatoPtr formato;
    rt::Trap trap("Longitud Campo");
    // An unknown format ends the method with 0 here, before formato is followed.
    if (!trap.Step([&] { formato = Formato(p_strFormato); })) return 0;
    return formato->lngLongitudCampo(p_strTabla, p_strCampo);
}

int32_t clsProcesadorFicheros::lngContadorCampo(const std::string& p_strFormato,
                                                const std::string& p_strCampo) {
    ClsFormatoPtr formato;
    rt::Trap trap("Contador Campo");
    if (!trap.Step([&] { formato = Formato(p_strFormato); })) return 0;
    return formato->lngContadorCampo(p_strCampo);
}

int32_t clsProcesadorFicheros::lngNumFilasTabla(const std::string& p_strFormato,
                                                const std::string& p_strTabla) {
    // A blank name gets its own message and does not reach the lookup. The result is 0, as for an
    // unknown format, so the number alone does not tell the two apart.
    if (rt::Trim(p_strFormato).empty()) {
        Caja("Nombre de Formato vácio", "Número Filas Tabla");
        return 0;
    }
    ClsFormatoPtr formato;
    rt::Trap trap("Número Filas Tabla ");
    trap.Step([&] { formato = Formato(p_strFormato); });
    int32_t filas = 0;
    trap.Step([&] {
        // A failed lookup leaves formato null. Raising here keeps the null pointer from being
        // followed and lets the trap record the failure, which makes the result 0.
        if (!formato) rt::Raise(rt::err::ObjectNotSet);
        filas = formato->lngNumFilasTabla(p_strTabla);
    });
    return trap.Ok() ? filas : 0;
}

bool clsProcesadorFicheros::booAgregarFormato(const std::string& p_strFormato) {
    // The trimmed upper-case name is both the name given to the format and its key, so " cab " and
    // "CAB" are one format and the second is refused.
    const std::string nombre = rt::UCase(rt::Trim(p_strFormato));
    if (nombre.empty()) return false;
    try {
        if (colFormatos_->Contains(nombre)) {
            Caja("Ya hay un formato con el mismo código", "Error del Formato");
            return false;
        }
        auto formato = std::make_shared<ClsFormato>();
        formato->strNombre(nombre);
        colFormatos_->Add(rt::Variant(formato), nombre);
        return true;
    } catch (...) {
        rt::ShowErrorBox("Error del Formato");
        return false;
    }
}

void clsProcesadorFicheros::ListaTiposDeCampo(rt::CollectionPtr& p_Col) {
    rt::Trapped("Lista Tipos", [&] {
        detail::Exigir(p_Col);
        ClsCampo::ObtenerListaTipos(p_Col);
    });
}

// Works in two passes: the first turns lines into formats, tables and fields, the second works out
// start positions and runs only if the first went well. Field lines of a table must follow its
// table line directly. The file name is stored only after full success; after a failure
// strFicheroFormatos_ is empty, while the formats read up to that point stay in colFormatos_.
bool clsProcesadorFicheros::booFormatos_Cargar(const std::string& p_strFichero) {
    // The old model goes before the file is opened, so a file that cannot be opened leaves no
    // formats loaded.
    strFicheroFormatos_.clear();
    colFormatos_->Clear();

    std::optional<rt::TextFile> fichero;
    if (!rt::Trapped("Carga Formatos",
                     [&] { fichero.emplace(rt::TextFile::Open(p_strFichero, rt::OpenMode::Input)); }))
        return false;

    bool fallo = false;
    std::string tablaAbierta;  // the table that still waits for field lines
    rt::Trap trap("Carga Formatos");
    trap.Step([&] {
        // A definition line ends at CR or at CR LF only: an LF inside a line
        // is left to the split, which drops it.
        const std::vector<std::string> lineas = detail::LineasCR(fichero->ReadRest());
        // One collection serves for the whole file. The split clears it before filling it, so
        // whatever is built from a line must take its values before the next line is read.
        auto items = rt::Collection::New();
        for (const std::string& linea : lineas) {
            if (rt::Trim(linea).empty()) continue;
            // Short lines are padded to 14 items, so the fixed positions read below exist even
            // when a line ends early.
            if (!booDescomponerRegistro(linea, items, strSeparador_, 14)) {
                fallo = true;
                break;
            }
            const std::string nombre = items->Item(1).ToStr();
            // A line with a blank first item belongs to no format and is passed over.
            if (nombre.empty()) continue;

            // Only the last format is compared, so the lines of one format must stand together.
            // With the names A, A, B, A the fourth line tries to add A again, booAgregarFormato
            // refuses the duplicate and the load fails.
            if (colFormatos_->Count() == 0 ||
                rt::UCase(nombre) != FormatoEn(colFormatos_->Count())->strNombre()) {
                // A new format may not begin while a table is short of fields. The field lines
                // that follow would otherwise be offered to the new format under the old table's
                // name.
                if (!tablaAbierta.empty()) {
                    Caja("La tabla " + tablaAbierta + " no ha sido cargado correctamente",
                         "Preocesador Ficheros");
                    // Cleared so that the check after the loop does not report the same table a
                    // second time.
                    tablaAbierta.clear();
                    fallo = true;
                    break;
                }
                if (!booAgregarFormato(nombre)) {
                    fallo = true;
                    break;
                }
            }
            ClsFormatoPtr formato = FormatoEn(colFormatos_->Count());

            if (rt::UCase(rt::Trim(items->Item(2).ToStr())) == "TAB") {
                // A table line while another table still waits for its
                // fields means the definition is broken: the open table
                // would otherwise be silently replaced.
                if (!tablaAbierta.empty()) {
                    Caja("La tabla " + tablaAbierta + " no ha sido cargado correctamente",
                         "Procesador Ficheros");
                    tablaAbierta.clear();
                    fallo = true;
                    break;
                }
                auto tabla = std::make_shared<clsTabla>();
                tabla->AsignarPropiedades(items);
                // The row walks and the count of the fields still expected
                // are 16-bit: a table that announces more than they hold is
                // refused rather than loaded with a count cut short.
                if (tabla->lngFilas() < 0 || tabla->lngFilas() > clsTabla::kMaxFilas)
                    rt::Raise(rt::err::Overflow, "La tabla '" + tabla->strNombre() + "' anuncia " +
                                                     std::to_string(tabla->lngFilas()) +
                                                     " filas; una tabla tiene como mucho " +
                                                     std::to_string(clsTabla::kMaxFilas) + ".");
                if (tabla->intCamposEsperados > clsTabla::kMaxCampos)
                    rt::Raise(rt::err::Overflow, "La tabla '" + tabla->strNombre() + "' anuncia " +
                                                     std::to_string(tabla->intCamposEsperados) +
                                                     " campos; una tabla tiene como mucho " +
                                                     std::to_string(clsTabla::kMaxCampos) + ".");
                formato->AgregarTabla(tabla);
                // From here on, lines of this format are taken as fields of this table until
                // AgregarCampoTabla reports that none remain. This is the only link between a
                // table and its fields, as a field line does not have to name its table.
                tablaAbierta = tabla->strNombre();
            } else if (!tablaAbierta.empty()) {
                // Starts at 1 so that a call that leaves it untouched keeps the table open instead
                // of closing it early.
                int16_t restantes = 1;
                formato->AgregarCampoTabla(tablaAbierta, items, restantes);
                if (restantes == 0) tablaAbierta.clear();
            } else {
                formato->booAgregarCampo(items, false);
            }
        }
    });
    // An exception inside the loop jumps past the assignments to fallo, so the trap has to be
    // asked as well.
    if (trap.Failed()) fallo = true;
    // Closing has its own guard: it is tried after a failed load too, and a failed close does not
    // turn a good load into a bad one.
    rt::Trapped("Carga Formatos", [&] { fichero->Close(); });

    // The file can end while a table still waits for fields. The checks inside the loop cannot
    // notice that, because they need one more line to run.
    if (!tablaAbierta.empty()) {
        Caja("La tabla " + tablaAbierta + " no ha sido cargado correctamente", "Procesador Ficheros");
        fallo = true;
    }
    if (!fallo) {
        // Start positions have to wait until now: in a table, the distance between rows is the
        // length of a whole row, which is known only once its last field is in. The loop stops at
        // the first format that fails.
        for (int32_t i = 1; i <= colFormatos_->Count() && !fallo; ++i) {
            if (!FormatoEn(i)->booAgregar_LngIni_Campos()) fallo = true;
        }
    }
    if (fallo) return false;
    strFicheroFormatos_ = p_strFichero;
    return true;
}

// ---- Value conversion ----------------------------------------------------------------

std::string clsProcesadorFicheros::strCUR_FIC(rt::Currency p_curValor, int16_t p_intDecimal,
                                              const std::string& p_strSeparadorDecimales,
                                              bool p_booConsigno) {
    std::string texto;
    bool negativo = false;
    rt::Trap trap("strCUR_FIC");
    trap.Step([&] {
        // The sign is taken off here and put back at the end, so the steps in between handle an
        // unsigned number. With 2 decimals and a point as separator, -12.5 is formatted as 12.50
        // and leaves as -12.50.
        if (p_curValor < rt::Currency()) {
            negativo = true;
            p_curValor = -p_curValor;
        }
    });
    trap.Step([&] {
        if (p_intDecimal < 0) rt::Raise(rt::err::InvalidCall);
        // "#0." and the decimals: at least one integer digit, no grouping,
        // rounded half away from zero, the platform's decimal separator.
        const int decimales = std::min<int>(p_intDecimal, 4);
        const char separador = rt::CurrentLocale().decimalSeparator;
        texto = p_curValor.ToFixed(decimales, separador);
        // With 0 decimals the separator is still written, so 12 becomes "12."; the replacement
        // below counts on finding one there.
        if (decimales == 0) texto += separador;
        texto += std::string(static_cast<size_t>(p_intDecimal - decimales), '0');
    });
    trap.Step([&] {
        if (!p_strSeparadorDecimales.empty()) {
            // The separator stands just before the last p_intDecimal characters. For "12.50" with
            // 2 decimals that is position 5 - 2 = 3, counted from 1, and for "12." with none it is
            // 3 - 0 = 3. Only the first character of the given separator is used, so the length of
            // the text stays the same; an empty one keeps the platform's separator.
            const int32_t posicion = rt::Len(texto) - p_intDecimal;
            rt::MidAssign(texto, posicion, rt::Left(p_strSeparadorDecimales, 1), 1);
        }
    });
    if (negativo) texto = "-" + texto;
    return texto;
}

std::string clsProcesadorFicheros::strLNG_FIC(int32_t p_lngValor) {
    return std::to_string(p_lngValor);
}

std::string clsProcesadorFicheros::strBOO_FIC_SN(bool p_booValor) {
    return p_booValor ? "S" : "N";
}

std::string clsProcesadorFicheros::strBOO_FIC_X(bool p_booValor) {
    // False is a blank, not an empty text, so the value stays one character wide.
    return p_booValor ? "X" : " ";
}

// ---- Record build and field access -------------------------------------------------------

std::string clsProcesadorFicheros::strConstruir(const std::string& p_strTipo,
                                                const rt::CollectionPtr& p_Datos, const std::string& p_strMa,
                                                const std::string& tituloFalta) {
    // Shared by strMAC_FTO, strCOL_FTO and strMAO_FTO, which pass different p_strMa texts on to
    // the format. An empty result is the sign of failure, whether the data was empty, the format
    // unknown, the build raised or the length did not match.
    std::string registro;
    rt::Trap trap(tituloFalta);
    trap.Step([&] {
        const std::string nombre = rt::UCase(rt::Trim(p_strTipo));
        if (detail::Exigir(p_Datos).Count() == 0) {
            Caja("Intenta generar un registro del tipo '" + nombre + "' sin datos.", "Generar Registro");
            return;
        }
        ClsFormatoPtr formato;
        // The nested step stops the failure here, so the code can go on and name the missing
        // format in a message of its own.
        if (!trap.Step([&] { formato = Formato(nombre); })) {
            Caja("No se encuentra el formato '" + nombre + "'.", "Generar registro");
            return;
        }
        std::string construido = formato->strConstruirRegistro(p_Datos, p_strMa);
        // Text whose length differs from that of the format is dropped without a message: for a
        // format of 80 characters, a built text of 79 gives an empty result.
        if (rt::Len(construido) == formato->lnglongitud()) registro = std::move(construido);
    });
    return registro;
}

std::string clsProcesadorFicheros::strMAC_FTO(const std::string& p_strTipo,
                                              const rt::CollectionPtr& p_Datos) {
    return strConstruir(p_strTipo, p_Datos, "MAC", "MAC_FTO");
}

std::string clsProcesadorFicheros::strCOL_FTO(const std::string& p_strTipo,
                                              const rt::CollectionPtr& p_Datos) {
    return strConstruir(p_strTipo, p_Datos, "COL", "strCOL_FTO");
}

std::string clsProcesadorFicheros::strMAO_FTO(const std::string& p_strTipo,
                                              const rt::CollectionPtr& p_Datos) {
    return strConstruir(p_strTipo, p_Datos, "MAO", "MAC_FTO");
}

std::string clsProcesadorFicheros::strGenerarRegistro(const std::string& p_strRegistro,
                                                      const rt::CollectionPtr& p_Datos) {
    try {
        return strMAC_FTO(p_strRegistro, p_Datos);
    } catch (...) {
        return "";
    }
}

std::string clsProcesadorFicheros::strFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                       const std::string& p_strNombre,
                                                       const std::string& p_strTabla, int16_t p_intNumFila,
                                                       const std::string& p_strFormato) {
    // A format given by name is used without asking whether it identifies the record; with no
    // name, the first format that accepts the record is taken. The typed readers below build on
    // this method. They get an empty text when no format is found, the same as for an empty value.
    std::string valor;
    rt::Trap trap("FTO_ExtraerCampo");
    trap.Step([&] {
        ClsFormatoPtr formato;
        if (!p_strFormato.empty()) {
            if (!trap.Step([&] { formato = Formato(p_strFormato); })) return;
        } else {
            formato = FormatoDelRegistro(p_strRegistro);
        }
        if (formato) valor = formato->strExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
    });
    return valor;
}

bool clsProcesadorFicheros::booFTO_AsignarValor(std::string& p_strRegistro, const std::string& p_strValor,
                                                const std::string& p_strNombreCampo,
                                                const std::string& p_strTabla, int16_t p_intNumFila,
                                                const std::string& p_strFormato) {
    bool ok = false;
    rt::Trap trap("FTO_AsignarValor");
    trap.Step([&] {
        ClsFormatoPtr formato;
        if (!p_strFormato.empty()) {
            if (!trap.Step([&] { formato = Formato(p_strFormato); })) return;
        } else {
            formato = FormatoDelRegistro(p_strRegistro);
        }
        // When no format is found, p_strRegistro stays untouched and the result is false.
        if (formato)
            ok = formato->BooAsignarValor(p_strRegistro, p_strValor, p_strNombreCampo, p_strTabla,
                                          p_intNumFila);
    });
    return ok && trap.Ok();
}

int32_t clsProcesadorFicheros::lngFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                   const std::string& p_strNombre,
                                                   const std::string& p_strTabla, int16_t p_intNumFila) {
    int32_t valor = 0;
    rt::Trap trap("FTO_ExtraerCampo");
    trap.Step([&] {
        std::string texto =
            rt::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila));
        // A blank field counts as zero, so the result does not tell it from a field that holds 0
        // or from a record that no format accepts.
        if (texto.empty()) texto = "0";
        int64_t entero = 0;
        // Text that EsEntero takes as a whole number needs no further conversion. Other text goes
        // through Variant, and if that raises, the method returns 0.
        valor = detail::EsEntero(texto, entero) ? static_cast<int32_t>(entero) : rt::Variant(texto).ToLng();
    });
    return trap.Ok() ? valor : 0;
}

bool clsProcesadorFicheros::booFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                const std::string& p_strNombre, const std::string& p_strTabla,
                                                int16_t p_intNumFila) {
    bool valor = false;
    rt::Trap trap("FTO_ExtraerCampo");
    trap.Step([&] {
        const std::string texto =
            rt::UCase(rt::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila)));
        // S and X are the marks that strBOO_FIC_SN and strBOO_FIC_X write for true, so this one
        // reader serves both. Case does not matter, and other text, blanks included, reads as
        // false.
        valor = texto == "S" || texto == "X";
    });
    return valor;
}

rt::Currency clsProcesadorFicheros::curFTO_ExtraerCampo(const std::string& p_strRegistro,
                                                        const std::string& p_strNombre,
                                                        const std::string& p_strTabla, int16_t p_intNumFila,
                                                        rt::Currency p_booImporte) {
    rt::Currency valor;
    rt::Trap trap("FTO_ExtraerCampo");
    trap.Step([&] {
        std::string texto =
            rt::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila));
        if (texto.empty()) texto = "0";
        // The point is tried first, whatever decimal separator the platform uses; only text that
        // does not parse that way goes through the Variant conversion.
        std::optional<rt::Currency> exacto = rt::Currency::Parse(texto, '.');
        if (!exacto) exacto = rt::Variant(texto).ToCur();
        valor = *exacto;
        // p_booImporte is a Currency that serves as a switch: a value other than zero means that
        // the field holds hundredths. "12345" then gives 123.45, and with a switch of zero it
        // gives 12345.
        if (!p_booImporte.IsZero() && !valor.IsZero()) valor = valor / 100;
    });
    return trap.Ok() ? valor : rt::Currency();
}

rt::Currency clsProcesadorFicheros::curFTO_ExtraerCampoDecimal(const std::string& p_strRegistro,
                                                               const std::string& p_strNombre,
                                                               const std::string& p_strTabla,
                                                               int16_t p_intNumFila) {
    rt::Currency valor;
    rt::Trap trap("FTO_ExtraerCampo");
    trap.Step([&] {
        std::string texto =
            rt::Trim(strFTO_ExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila));
        if (texto.empty()) texto = "+0.000";
        // Sign, integer digits, "." and the decimals.
        const std::optional<rt::Currency> leido = rt::Currency::Parse(texto, '.');
        // Unlike curFTO_ExtraerCampo, there is no second conversion: text that does not parse with
        // a point raises, the trap catches it and the result is 0.
        if (!leido) rt::Raise(rt::err::TypeMismatch);
        valor = *leido;
    });
    return trap.Ok() ? valor : rt::Currency();
}

// ---- Identification and verification ------------------------------------------------------

bool clsProcesadorFicheros::booFTO_Validar_Extendida(const std::string& p_strRegistro,
                                                     rt::CollectionPtr& p_Errores,
                                                     std::string& p_strFormato) {
    // p_strFormato is output only. It is filled as soon as a format identifies the record, before
    // verification, so it can hold a name although the result is false; an empty name means that
    // no format was found. p_Errores is not cleared here, so a caller that reuses the list for
    // several records must empty it to keep their errors apart.
    bool ok = false;
    rt::Trap trap("FTO_Validar");
    trap.Step([&] {
        detail::Exigir(p_Errores);
        p_strFormato.clear();
        ClsFormatoPtr formato = FormatoDelRegistro(p_strRegistro);
        if (!formato) {
            p_Errores->Add(rt::Variant(kNoPertenece));
            return;
        }
        p_strFormato = formato->strNombre();
        ok = formato->booVerificarRegistro(p_strRegistro, p_Errores);
    });
    return ok && trap.Ok();
}

bool clsProcesadorFicheros::booFTO_Validar(const std::string& p_strRegistro, rt::CollectionPtr& p_Errores) {
    std::string formato;
    return booFTO_Validar_Extendida(p_strRegistro, p_Errores, formato);
}

bool clsProcesadorFicheros::booVerificarRegistro(const std::string& p_strRegistro,
                                                 rt::CollectionPtr& p_Errores) {
    try {
        return booFTO_Validar(p_strRegistro, p_Errores);
    } catch (...) {
        return false;
    }
}

bool clsProcesadorFicheros::booVerificarRegistro_Extendida(const std::string& p_strRegistro,
                                                           rt::CollectionPtr& p_Errores,
                                                           std::string& p_strFormato) {
    p_strFormato.clear();
    return booFTO_Validar_Extendida(p_strRegistro, p_Errores, p_strFormato);
}

bool clsProcesadorFicheros::booFTO_VerificarRegistro(const std::string& p_strRegistro,
                                                     rt::CollectionPtr& p_Errores,
                                                     const std::string& p_strFormato) {
    bool ok = false;
    rt::Trap trap("FTO_VerificarRegistro");
    ClsFormatoPtr formato;
    // The format is fixed by name and the record is not identified first. Verification is a
    // separate step that starts only after the lookup has worked, because it follows formato.
    if (trap.Step([&] {
            detail::Exigir(p_Errores);
            formato = Formato(p_strFormato);
        }))
        trap.Step([&] { ok = formato->booVerificarRegistro(p_strRegistro, p_Errores); });
    // Reached for an unknown format and for a failed verification alike, so the general message
    // comes after the errors the format has already added. The pointer is tested because this line
    // also runs when the first step failed.
    if (!ok && p_Errores)
        rt::Trapped("FTO_VerificarRegistro", [&] { p_Errores->Add(rt::Variant(kNoPertenece)); });
    return ok;
}

bool clsProcesadorFicheros::booValidarCampo(const rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Errores,
                                            const std::string& p_strCampo) {
    try {
        detail::Exigir(p_Errores);
        // The data itself carries the name of its format under the key FOR_NOM. A name that is not
        // loaded gives false without an entry in p_Errores.
        const std::string nombre = detail::Exigir(p_Datos).Item("FOR_NOM").ToStr();
        if (!colFormatos_->Contains(nombre)) return false;
        return Formato(nombre)->booValidarCampo(p_Datos, p_Errores, p_strCampo);
    } catch (...) {
        return false;
    }
}

// ---- Value collections -----------------------------------------------------------------------

bool clsProcesadorFicheros::booFTO_MAP(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos) {
    bool ok = false;
    rt::Trap trap("FTO_MAO");
    trap.Step([&] {
        // Cleared before identification, so values of an earlier record do not remain when this
        // one is not recognised.
        detail::Exigir(p_Datos).Clear();
        ClsFormatoPtr formato = FormatoDelRegistro(p_strRegistro);
        if (formato) ok = formato->booCargar_Maestro(p_strRegistro, p_Datos, "MAP");
    });
    return ok && trap.Ok();
}

bool clsProcesadorFicheros::booFTO_MAO(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos,
                                       std::string& p_strFormato) {
    bool ok = false;
    rt::Trap trap("FTO_MAO");
    trap.Step([&] {
        detail::Exigir(p_Datos).Clear();
        p_strFormato.clear();
        ClsFormatoPtr formato = FormatoDelRegistro(p_strRegistro);
        if (!formato) return;
        ok = formato->booCargar_Maestro(p_strRegistro, p_Datos, "MAO");
        // Set after the load, so the name is filled in even if booCargar_Maestro returned false,
        // but stays empty if it raised.
        p_strFormato = formato->strNombre();
    });
    return ok && trap.Ok();
}

bool clsProcesadorFicheros::booFTO_MAC(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos,
                                       std::string& p_strFormato) {
    bool ok = false;
    rt::Trap trap("FTO_MAC");
    trap.Step([&] {
        detail::Exigir(p_Datos).Clear();
        ClsFormatoPtr formato;
        // p_strFormato works both ways: a name passed in picks the format and stays as it is,
        // while an empty one receives the identified name. A caller that reuses the variable for
        // the next record therefore fixes the format, and must empty it when formats are mixed.
        if (!p_strFormato.empty()) {
            formato = Formato(p_strFormato);
            ok = formato->booCargar_Maestro(p_strRegistro, p_Datos, "MAC");
            return;
        }
        formato = FormatoDelRegistro(p_strRegistro);
        if (!formato) return;
        ok = formato->booCargar_Maestro(p_strRegistro, p_Datos, "MAC");
        p_strFormato = formato->strNombre();
    });
    return ok && trap.Ok();
}

bool clsProcesadorFicheros::booFTO_COL(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos) {
    bool ok = false;
    rt::Trap trap("FTO_COL");
    trap.Step([&] {
        detail::Exigir(p_Datos).Clear();
        ClsFormatoPtr formato = FormatoDelRegistro(p_strRegistro);
        if (formato) ok = formato->booObtenerValorCampoTabla(p_strRegistro, p_Datos);
    });
    return ok && trap.Ok();
}

bool clsProcesadorFicheros::booDescomponerRegistroDatos(const std::string& p_strRegistro,
                                                        rt::CollectionPtr& p_Datos) {
    // Takes the same steps as booFTO_COL, but turns an exception into false through a plain catch,
    // without a trap and its title.
    try {
        detail::Exigir(p_Datos).Clear();
        ClsFormatoPtr formato = FormatoDelRegistro(p_strRegistro);
        return formato && formato->booObtenerValorCampoTabla(p_strRegistro, p_Datos);
    } catch (...) {
        return false;
    }
}

bool clsProcesadorFicheros::booFTO_CamposValoresCOL(const std::string& p_strRegistro,
                                                    rt::CollectionPtr& p_Datos,
                                                    const std::string& p_strFormato) {
    bool ok = false;
    rt::Trap trap("FTO_Campos ValoresCOL");
    trap.Step([&] {
        // Unlike booFTO_COL, this method does not clear p_Datos itself before handing it to the
        // format.
        detail::Exigir(p_Datos);
        ClsFormatoPtr formato =
            p_strFormato.empty() ? FormatoDelRegistro(p_strRegistro) : Formato(p_strFormato);
        if (formato) ok = formato->booFTO_CamposValoresCOL(p_strRegistro, p_Datos);
    });
    return ok && trap.Ok();
}

bool clsProcesadorFicheros::booLstbox_Maestro_For(const std::string& p_strFor,
                                                  const rt::CollectionPtr& p_Maestro,
                                                  rt::CollectionPtr& p_colList) {
    bool ok = false;
    rt::Trap trap("Listbox_MAO");
    trap.Step([&] {
        detail::Exigir(p_Maestro);
        // Cleared before the lookup, so an unknown format leaves an empty list and not the one
        // from an earlier call.
        detail::Exigir(p_colList).Clear();
        ok = Formato(p_strFor)->booLstbox_Maestro_For(p_Maestro, p_colList);
    });
    return ok && trap.Ok();
}

// ---- Line splitting ------------------------------------------------------------------------------

bool clsProcesadorFicheros::booFSP_COL(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos,
                                       const std::string& p_strSeparador, int16_t p_intCampos) {
    rt::Trap trap("FSP_COL");
    trap.Step([&] {
        detail::Exigir(p_Datos).Clear();
        // The split works on code points, not bytes, so a separator outside ASCII still counts as
        // one character.
        const std::u32string linea = rt::ToU32(p_strRegistro);
        // An overlong line is refused before anything is added, which leaves p_Datos empty.
        if (linea.size() > static_cast<size_t>(detail::kMaxCaracteresRegistro)) rt::Raise(rt::err::Overflow);
        const std::u32string separador = rt::ToU32(p_strSeparador);
        // Only a separator of exactly one character splits; with an empty or longer one the whole
        // line becomes a single item.
        const bool conSeparador = separador.size() == 1;
        std::u32string item;
        for (char32_t c : linea) {
            // This test comes before the separator test, so tabs and line breaks are dropped
            // wherever they stand, and a tab cannot act as separator.
            if (c == U'\t' || c == U'\n' || c == U'\r') continue;
            if (conSeparador && c == separador[0]) {
                p_Datos->Add(rt::Variant(rt::Trim(rt::FromU32(item))));
                item.clear();
            } else {
                item += c;
            }
        }
        // The rest after the last separator becomes an item only if it holds something: with ";"
        // as separator, "A;B;" gives A and B, while "A;;C" gives A, an empty item and C.
        // p_intCampos is a minimum, not a limit: with 5, the first line gets three empty items
        // more, and a line of seven items keeps its seven.
        if (!item.empty()) p_Datos->Add(rt::Variant(rt::Trim(rt::FromU32(item))));
        while (p_intCampos > 0 && p_Datos->Count() < p_intCampos) p_Datos->Add(rt::Variant(""));
    });
    return trap.Ok();
}

bool clsProcesadorFicheros::booDescomponerRegistro(const std::string& p_strRegistro,
                                                   rt::CollectionPtr& p_Datos,
                                                   const std::string& p_strSeparador, int16_t p_intCampos) {
    try {
        return booFSP_COL(p_strRegistro, p_Datos, p_strSeparador, p_intCampos);
    } catch (...) {
        return false;
    }
}

}  // namespace gfic
