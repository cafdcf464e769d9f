/*
 * Handles a block of repeated rows inside a fixed-width record; the fields of one row are stored
 * once and reached by field and row number. AsignarPropiedades takes the name and counts from a
 * definition line, AgregarCampo uses up the expected count as fields arrive, and
 * booAgregar_LngIni_Campos, run when the fields are complete, sets their start positions. Reading,
 * checking, reporting and writing then walk the rows on the outside and the fields on the inside,
 * both from 1. A table with no rows makes those walks do nothing.
 */
#include "gfic/clsTabla.h"

#include "comun.h"
#include "gfic/ModFunction.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gfic {

using detail::Caja;

ClsCampoPtr clsTabla::CampoEn(int32_t posicion) const {
    return colCampos_->Item(posicion).As<ClsCampo>();
}

ClsCampoPtr clsTabla::Item(std::string_view p_strCampo) const {
    return colCampos_->Item(p_strCampo).As<ClsCampo>();
}

void clsTabla::strNombre(std::string_view nombre) {
    strNombre_ = rt::UCase(rt::Trim(nombre));
}

// Adds lngLongRealCampo, not the intLongCampo that lngLongitudCampo reports. The sum is the
// distance from one row to the next, and is 0 without fields.
int32_t clsTabla::lngLongitudFila() const {
    int32_t suma = 0;
    for (int32_t i = 1; i <= colCampos_->Count(); ++i) suma += CampoEn(i)->lngLongRealCampo();
    return suma;
}

int32_t clsTabla::lngLongRealTabla() const {
    try {
        // Multiplied in 64 bits so that the product can be compared with the 32-bit limits before
        // it is narrowed; beyond them the result is 0. Rows of 40 characters, 3 times, give 120.
        const int64_t largo = int64_t{lngLongitudFila()} * lngFilas_;
        if (largo > INT32_MAX || largo < INT32_MIN) rt::Raise(rt::err::Overflow);
        return static_cast<int32_t>(largo);
    } catch (...) {
        return 0;
    }
}

int32_t clsTabla::lngLongitudCampo(const std::string& p_strCampo) {
    int32_t longitud = 0;
    rt::Trap trap("Longitud Campo");
    trap.Step([&] { longitud = Item(p_strCampo)->intLongCampo(); });
    return longitud;
}

std::string clsTabla::strExtraerCampo(const std::string& p_strRegistro, const std::string& p_strCampo) {
    std::string valor;
    rt::Trap trap("Extraer Campo");
    for (int32_t fila = 1; fila <= lngFilas_; ++fila) {
        valor.clear();
        trap.Step([&] { valor = Item(p_strCampo)->strExtraerValor(p_strRegistro, fila); });
    }
    return valor;
}

void clsTabla::AsignarPropiedades(const rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Asignar Propiedades");
    trap.Step([&] {
        // Reset first, so text that is not a number leaves the table without rows and not with an
        // earlier count. The range is not checked here; the loader does that after this call.
        lngFilas_ = 0;
        const std::string filas = p_Datos->Item(4).ToStr();
        if (rt::IsNumericText(filas)) lngFilas_ = rt::Variant(filas).ToLng();
    });
    trap.Step([&] { strNombre(p_Datos->Item(3).ToStr()); });
    trap.Step([&] { intCamposEsperados = rt::DoubleToLong(rt::Val(p_Datos->Item(5).ToStr())); });
}

void clsTabla::AgregarCampo(const rt::CollectionPtr& p_Datos, bool p_booConClave) {
    if (intCamposEsperados <= 0) {
        Caja("La tabla '" + strNombre_ + "' ya tiene los campos que necesita.", "Gestor Ficheros");
        return;
    }
    rt::Trap trap("Agregar Campo");
    trap.Step([&] {
        auto campo = std::make_shared<ClsCampo>();
        campo->AsignarPropiedades(p_Datos, p_booConClave);
        colCampos_->Add(rt::Variant(campo), campo->strNombreCampo());
    });
    // Counts the definition lines taken, not the fields stored: it also drops when the step above
    // failed, so it still reaches zero after the announced number of lines.
    --intCamposEsperados;
}

// p_lngInicial comes in as the start of the table and leaves as the position just after its last
// row, ready for what follows in the record.
bool clsTabla::booAgregar_LngIni_Campos(int32_t& p_lngInicial) {
    bool ok = true;
    rt::Trap trap("Longitud Inicial Campo");
    trap.Step([&] {
        // A table needs the fields of its row; the first one gives its start.
        if (colCampos_->Count() == 0)
            rt::Raise(rt::err::SubscriptOutOfRange, "La tabla '" + strNombre_ + "' no tiene campos.");
        const int32_t longitudFila = lngLongitudFila();
        // The fields work on a copy, which covers the first row only; the end of the table is
        // worked out below from the row count.
        int32_t posicion = p_lngInicial;
        for (int32_t i = 1; i <= colCampos_->Count(); ++i) {
            if (!CampoEn(i)->booAgregar_LngIni_Campos(true, posicion, longitudFila)) {
                p_lngInicial = posicion;
                ok = false;
                return;
            }
        }
        // With a first field at 11, rows of 10 characters and 3 rows, the next free position is 11
        // + 3 * 10 = 41. The sum is taken in 64 bits to catch an overflow before it is narrowed.
        const int64_t fin = int64_t{CampoEn(1)->lngPosicionInicial(1)} + int64_t{lngFilas_} * longitudFila;
        if (fin > INT32_MAX) rt::Raise(rt::err::Overflow);
        p_lngInicial = static_cast<int32_t>(fin);
    });
    return ok && trap.Ok();
}

bool clsTabla::booObtenerValorCampo(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos) {
    bool ok = true;
    rt::Trap trap("Valor Campo");
    trap.Step([&] {
        for (int32_t fila = 1; fila <= lngFilas_; ++fila) {
            auto valores = rt::Collection::New();
            for (int32_t i = 1; i <= colCampos_->Count(); ++i) {
                if (!CampoEn(i)->booLlenarColeccion(p_strRegistro, fila, valores)) ok = false;
            }
            // Each row becomes a collection of its own, and rows without values are left out, so a
            // position in p_Datos need not equal the row number.
            if (valores->Count() > 0) p_Datos->Add(rt::Variant(valores));
        }
    });
    return ok && trap.Ok();
}

bool clsTabla::booFTO_CamposValoresCOL(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos) {
    bool ok = true;
    rt::Trap trap("FTO CamposValoresCOL");
    trap.Step([&] {
        for (int32_t fila = 1; fila <= lngFilas_; ++fila) {
            for (int32_t i = 1; i <= colCampos_->Count(); ++i) {
                // The values of all rows go straight into p_Datos, without a collection for each
                // row as in booObtenerValorCampo.
                if (!CampoEn(i)->booFTO_CamposValoresCOL(p_strRegistro, fila, p_Datos)) ok = false;
            }
        }
    });
    return ok && trap.Ok();
}

bool clsTabla::booCargar_Maestro(const std::string& p_strRegistro, rt::CollectionPtr& p_Maestro,
                                 const std::string& p_strMaestro) {
    bool ok = true;
    rt::Trap trap("Carga Maestro");
    trap.Step([&] {
        for (int32_t fila = 1; fila <= lngFilas_; ++fila) {
            auto valores = rt::Collection::New();
            for (int32_t i = 1; i <= colCampos_->Count(); ++i) {
                if (!CampoEn(i)->booCargar_Maestro(p_strRegistro, fila, valores, p_strMaestro)) {
                    ok = false;
                    // Ends this row only: what it has gathered so far is still added below, and
                    // the next row is read, but the result stays false.
                    break;
                }
            }
            if (valores->Count() > 0) p_Maestro->Add(rt::Variant(valores));
        }
    });
    return ok && trap.Ok();
}

bool clsTabla::booLstbox_Maestro(const rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colLst,
                                 std::string& p_strObjeto) {
    bool ok = true;
    rt::Trap trap("Listbox_Maestro");
    trap.Step([&] {
        for (int32_t fila = 1; fila <= lngFilas_; ++fila) {
            for (int32_t i = 1; i <= colCampos_->Count(); ++i) {
                if (!CampoEn(i)->booLstbox_Maestro(p_Datos, p_colLst, p_strObjeto)) {
                    ok = false;
                    break;
                }
            }
        }
    });
    return ok && trap.Ok();
}

std::string clsTabla::strValorFichero(const rt::CollectionPtr& p_Datos, const std::string& p_strMa) {
    std::string texto;
    rt::CollectionPtr filas;
    try {
        // The data must hold a collection of rows under the table's name. If it is missing, the
        // text is empty, which shortens the record being built.
        filas = p_Datos->Col(rt::Trim(strNombre_));
    } catch (...) {
        rt::ShowErrorBox("Fichero Datos");
        Caja("No se encuentra la Tabla '" + strNombre_ + "' en el objeto '" + strNombre_ + "'.",
             "Valor Fichero");
        return "";
    }
    rt::Trap trap("Fichero Datos");
    for (int32_t fila = 1; fila <= lngFilas_; ++fila) {
        rt::CollectionPtr valores;
        // Rows that the data lacks are written from an empty collection, so the fields are still
        // asked for their text: a table of 3 rows with 1 in the data asks them 3 times. Data rows
        // beyond lngFilas_ are ignored.
        trap.Step([&] { valores = fila <= filas->Count() ? filas->ColAt(fila) : rt::Collection::New(); });
        if (!valores) valores = rt::Collection::New();
        for (int32_t i = 1; i <= colCampos_->Count(); ++i) {
            trap.Step([&] { texto += CampoEn(i)->strValorFichero_PorNombre(valores); });
        }
    }
    return texto;
}

bool clsTabla::booVerificarRegistro(const std::string& p_strRegistro, int32_t p_intFila,
                                    rt::CollectionPtr& p_Errores) {
    bool ok = true;
    rt::Trap trap("Verificar Registro");
    trap.Step([&] {
        for (int32_t fila = 1; fila <= lngFilas_; ++fila) {
            for (int32_t i = 1; i <= colCampos_->Count(); ++i) {
                // A failed field does not stop the walk, so one pass gathers the errors of the
                // whole table.
                if (!CampoEn(i)->booVerificarRegistro(p_strRegistro, fila, p_Errores)) ok = false;
            }
        }
    });
    return ok && trap.Ok();
}

void clsTabla::ObtenerInforme(rt::CollectionPtr& p_Datos, int16_t& p_intNumCampo) {
    rt::Trap trap("Obtener Informe");
    for (int32_t fila = 1; fila <= lngFilas_; ++fila) {
        for (int32_t i = 1; i <= colCampos_->Count(); ++i) {
            trap.Step([&] {
                // The number runs on across rows and goes back to the caller: starting from 10, 2
                // rows of 3 fields get 11 to 16.
                ++p_intNumCampo;
                CampoEn(i)->ObtenerInforme(fila, p_Datos, p_intNumCampo);
            });
        }
    }
}

void clsTabla::ObtenerDatosTabla(rt::CollectionPtr& p_Datos, int16_t& p_intNumCampo,
                                 const std::string& p_strRegistro) {
    rt::Trap trap("Obtener Informe");
    for (int32_t fila = 1; fila <= lngFilas_; ++fila) {
        for (int32_t i = 1; i <= colCampos_->Count(); ++i) {
            trap.Step([&] {
                ++p_intNumCampo;
                auto datos = rt::Collection::New();
                // The record goes in first, so ObtenerDatosCampo finds it as item 1.
                datos->Add(rt::Variant(p_strRegistro));
                CampoEn(i)->ObtenerDatosCampo(p_intNumCampo, fila, datos);
                p_Datos->Add(rt::Variant(datos));
            });
        }
    }
}

bool clsTabla::booFicheroFormato(const std::string& p_strTipo, const std::string& p_strSeparador,
                                 rt::CollectionPtr& p_Datos) {
    bool ok = false;
    rt::Trap trap("Fichero Formato");
    trap.Step([&] {
        const std::string linea = strLineaTabla(p_strTipo, p_strSeparador);
        // An empty line means that the table could not be described; nothing is added then and the
        // result is false.
        if (linea.empty()) return;
        // The table line must come before its fields, since the loader assigns the lines after it
        // to the table.
        p_Datos->Add(rt::Variant(linea));
        for (int32_t i = 1; i <= colCampos_->Count(); ++i) {
            if (!CampoEn(i)->booFicheroFormato(p_strTipo, p_strSeparador, p_Datos)) return;
        }
        ok = true;
    });
    return ok && trap.Ok();
}

std::string clsTabla::strLineaTabla(const std::string& p_strTipo, const std::string& p_strSeparador) {
    using ModFunction::strFormatearTexto;
    std::string linea;
    try {
        // The names come back into the line's items; one that holds the
        // separator or a line break would change the file's layout.
        for (const std::string* texto : std::initializer_list<const std::string*>{&p_strTipo, &strNombre_}) {
            if ((!p_strSeparador.empty() && texto->find(p_strSeparador) != std::string::npos) ||
                texto->find_first_of("\r\n") != std::string::npos) {
                Caja("El nombre '" + *texto + "' no puede contener el separador '" + p_strSeparador +
                         "' ni saltos de línea",
                     "Fichero Formato");
                return "";
            }
        }
        const std::string& sep = p_strSeparador;
        linea = " " + strFormatearTexto(5, p_strTipo, false);
        linea += sep + " " + strFormatearTexto(4, "TAB", false) + sep;
        linea += " " + strFormatearTexto(32, strNombre_, false) + sep;
        linea += " " + detail::AlinearNumero(lngFilas_, 3) + " " + sep;
        // Writes the number of fields present, not intCamposEsperados, which has been counted down
        // while they were added. The five items stand in the order in which the loader reads them,
        // and its split trims the padding.
        linea += " " + detail::AlinearNumero(colCampos_->Count(), 2);
    } catch (...) {
    }
    return linea;
}

}  // namespace gfic
