#include "gfic/ClsCampo.h"

#include <limits>

#include "comun.h"
#include "gfic/ModFunction.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace gfic {

using detail::Caja;
using detail::CajaSimple;

namespace {

struct TipoCampo {
    const char* tipo;
    const char* formato;
    const char* prefijo;
    const char* sufijo;
};

// The eleven field types with their kinds and marker characters.
constexpr TipoCampo kTipos[] = {
    {"TXT", "FTO_TXT", "", ""},       {"NUM", "FTO_NUM", "", ""},        {"NUM+-", "FTO_NUM+-", "", ""},
    {"DEC3+-", "FTO_DEC3", "", ""},   {"CENT", "FTO_CENT", "", ""},      {"CENT+-", "FTO_CENT+-", "", ""},
    {"NE+", "FTO_NUM", "*@+", "#"},   {"NNE+", "FTO_NUM", "*&+", "#"},   {"INE+", "FTO_NUM", "*\\+", "#"},
    {"NE+-", "FTO_NUM+-", "*@", "#"}, {"NNE+-", "FTO_NUM+-", "*&", "#"},
};

// The order in which the type list is given out.
constexpr const char* kListaTipos[] = {"TXT",  "NUM",  "NUM+-", "DEC3+-", "INE+", "NE+",
                                       "NNE+", "NE+-", "NNE+-", "CENT+-", "CENT"};

const TipoCampo* BuscarTipo(std::string_view tipo) {
    for (const auto& t : kTipos) {
        if (tipo == t.tipo) return &t;
    }
    return nullptr;
}

int32_t ComprobarLong(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        rt::Raise(rt::err::Overflow);
    return static_cast<int32_t>(v);
}

std::string Texto(const rt::Variant& v) {
    return v.ToStr();
}

}  // namespace

// ---- Types and marks ----------------------------------------------------------

std::string ClsCampo::FormatoDeTipo(std::string_view tipo) {
    const TipoCampo* t = BuscarTipo(tipo);
    return t ? t->formato : "";
}

std::string ClsCampo::strPrefijoTipo() const {
    const TipoCampo* t = BuscarTipo(strTipoCampo_);
    return t ? t->prefijo : "";
}

std::string ClsCampo::strSufijoTipo() const {
    const TipoCampo* t = BuscarTipo(strTipoCampo_);
    return t ? t->sufijo : "";
}

std::string ClsCampo::strFormatoTipo() const {
    const TipoCampo* t = BuscarTipo(strTipoCampo_);
    if (t) return t->formato;
    CajaSimple("Tipo de campo desconocido '" + strTipoCampo_ + "'");
    return "FTO_TXT";
}

int32_t ClsCampo::lngLongRealCampo() const {
    return intLongCampo_ + rt::Len(strPrefijoTipo()) + rt::Len(strSufijoTipo());
}

bool ClsCampo::booObligatorioCumplido(const std::string& valor) const {
    return !(booObligatorio_ && valor.empty());
}

void ClsCampo::ObtenerListaTipos(rt::CollectionPtr& p_Col) {
    p_Col->Clear();
    for (const char* t : kListaTipos) p_Col->Add(rt::Variant(t));
}

// ---- Positions ------------------------------------------------------------------

bool ClsCampo::booAgregar_LngIni_Campos(bool p_booTrue, int32_t& p_lngInicial, int32_t p_lngLongitudFila) {
    bool ok = true;
    booEnTabla_ = p_booTrue;
    lngPosicionInicial_ = p_lngInicial;
    if (p_booTrue) {
        lngLongFila_ = p_lngLongitudFila;
        if (p_lngLongitudFila == 0) {
            Caja("La longitud de la fila no puede ser 0 en un campo de una tabla.",
                 "Establecer posiciones iniciales");
            ok = false;
        }
    } else {
        lngLongFila_ = 0;
    }
    rt::Trap trap("lngPosicionInicial");
    trap.Step([&] { p_lngInicial = ComprobarLong(int64_t{p_lngInicial} + lngLongRealCampo()); });
    return ok && trap.Ok();
}

int32_t ClsCampo::lngPosicionInicial(int32_t p_lngFila) {
    if (!booEnTabla_) return lngPosicionInicial_;
    if (p_lngFila < 1) {
        Caja("Debe especificar el número de la fila del campo que desea recuperar.", "Posición Inicial");
        return 0;
    }
    int32_t posicion = 0;
    rt::Trap trap("lngPosicionInicial");
    trap.Step([&] {
        posicion = ComprobarLong(int64_t{lngPosicionInicial_} + int64_t{p_lngFila - 1} * lngLongFila_);
    });
    return trap.Ok() ? posicion : 0;
}

int32_t ClsCampo::lngPosicionFinal(int32_t p_lngFila) {
    const int32_t inicio = lngPosicionInicial(p_lngFila);
    if (booEnTabla_ && p_lngFila < 1) return 0;
    int32_t fin = 0;
    rt::Trap trap("lngPosicionFinal");
    trap.Step([&] { fin = ComprobarLong(int64_t{inicio} + lngLongRealCampo()); });
    return trap.Ok() ? fin : 0;
}

// ---- Definition columns -------------------------------------------------------------

void ClsCampo::AsignarPropiedades(const rt::CollectionPtr& p_Datos, bool p_booConClave) {
    rt::Trap trap("Asignar Propiedades");
    lngContador_ = 0;
    booDefineTipo_ = false;
    booObligatorio_ = false;
    auto columna = [&](int32_t posicion, const char* clave) {
        return p_booConClave ? Texto(p_Datos->Item(clave)) : Texto(p_Datos->Item(posicion));
    };
    trap.Step([&] {
        const std::string v = columna(2, "CPO_CON");
        if (rt::IsNumericText(v)) lngContador_ = rt::Variant(v).ToLng();
    });
    trap.Step([&] { strNombreCampo_ = rt::UCase(rt::Trim(columna(3, "CPO_NOM"))); });
    trap.Step([&] { strTipoCampo_ = rt::UCase(rt::Trim(columna(4, "CPO_TIP"))); });
    trap.Step([&] {
        const std::string v = columna(5, "CPO_LON");
        if (rt::IsNumericText(v)) intLongCampo_ = rt::Variant(v).ToInt();
    });
    trap.Step([&] { strCampoCiego_ = rt::UCase(rt::Trim(columna(6, "CPO_CIE"))); });
    trap.Step([&] { booDefineTipo_ = rt::UCase(rt::Trim(columna(7, "CPO_DEF"))) == "S"; });
    trap.Step([&] { strCampoDescripcion_ = columna(8, "CPO_DES"); });
    trap.Step([&] { booObligatorio_ = rt::UCase(rt::Trim(columna(9, "CPO_OBL"))) == "S"; });
    trap.Step([&] { strObjeto_ = rt::UCase(rt::Trim(columna(10, "CPO_OBJ"))); });
    trap.Step([&] { strPropiedad_ = rt::UCase(rt::Trim(columna(11, "CPO_PRO"))); });
    trap.Step([&] { strTipoVisor_ = rt::UCase(rt::Trim(columna(12, "CPO_VIS"))); });
}

void ClsCampo::AgregarErrorCampo(std::string_view clave, std::string_view mensaje,
                                 rt::CollectionPtr& errores) {
    auto error = rt::Collection::New();
    error->Add(rt::Variant(clave), "CAMPO");
    error->Add(rt::Variant(mensaje), "MENSAJE");
    errores->Add(rt::Variant(error));
}

bool ClsCampo::booEsNumerico(std::string_view texto) {
    for (char c : texto) {
        if (!detail::EsDigito(c)) return false;
    }
    return true;
}

bool ClsCampo::booNumeroConSigno(std::string_view texto) {
    if (texto.size() < 2 || (texto[0] != '+' && texto[0] != '-')) return false;
    return booEsNumerico(texto.substr(1));
}

bool ClsCampo::booTresDecimales(std::string_view texto) {
    // Position 1 a sign, position L - 3 the point, every other a digit.
    const auto largo = static_cast<int64_t>(texto.size());
    for (int64_t i = 1; i <= largo; ++i) {
        const char c = texto[static_cast<size_t>(i - 1)];
        if (i == 1) {
            if (c != '+' && c != '-') return false;
        } else if (i == largo - 3) {
            if (c != '.') return false;
        } else if (!detail::EsDigito(c)) {
            return false;
        }
    }
    return true;
}

bool ClsCampo::booTieneAtributo(const rt::CollectionPtr& col, std::string_view clave) {
    return col->Contains(clave);
}

bool ClsCampo::booValidarCampo(const rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_Errores) {
    rt::Trap trap("Validar Campo");
    trap.Step([&] {
        p_Errores->Clear();
        // Counter: "-", "TAB" or digits only.
        const std::string contador = Texto(p_Datos->Item("CPO_CON"));
        const std::string contadorMay = rt::UCase(rt::Trim(contador));
        if (contadorMay != "-" && contadorMay != "TAB") {
            if (rt::Trim(contador).empty())
                AgregarErrorCampo("CPO_CON", "Falta Dato Obligatorio", p_Errores);
            else if (!booEsNumerico(contador))
                AgregarErrorCampo("CPO_CON", "Dato No Numérico, Ni Guión", p_Errores);
        }
        if (Texto(p_Datos->Item("CPO_NOM")).empty())
            AgregarErrorCampo("CPO_NOM", "Falta Dato Obligatorio", p_Errores);
        const std::string objeto = rt::Trim(Texto(p_Datos->Item("CPO_OBJ")));
        const std::string propiedad = rt::Trim(Texto(p_Datos->Item("CPO_PRO")));
        if (objeto.empty() && !propiedad.empty())
            AgregarErrorCampo("CPO_OBJ", "Falta Dato Obligatorio", p_Errores);
        if (!objeto.empty() && propiedad.empty())
            AgregarErrorCampo("CPO_PRO", "Falta Dato Obligatorio", p_Errores);
        const std::string tipo = Texto(p_Datos->Item("CPO_TIP"));
        if (!BuscarTipo(tipo))
            AgregarErrorCampo("CPO_TIP", "No se encuentra el tipo del campo '" + tipo + "'", p_Errores);
        const std::string formato = FormatoDeTipo(tipo);
        const std::string longitudTexto = Texto(p_Datos->Item("CPO_LON"));
        double longitud = 0;
        if (!booEsNumerico(longitudTexto)) {
            AgregarErrorCampo("CPO_LON", "Dato no Numérico", p_Errores);
            longitud = -1;
        } else {
            longitud = rt::Val(longitudTexto);
            if (formato == "FTO_NUM+-") {
                if (longitud < 2)
                    AgregarErrorCampo("CPO_LON", "La longitud del campo no puede ser inferior a 2",
                                      p_Errores);
            } else if (formato == "FTO_DEC3") {
                if (longitud < 6)
                    AgregarErrorCampo("CPO_LON", "La longitud del campo no puede ser inferior a 6",
                                      p_Errores);
            } else if (longitud == 0) {
                AgregarErrorCampo("CPO_LON", "La longitud de un campo no puede ser 0", p_Errores);
            }
        }
        if (p_Errores->Count() == 0) {
            const std::string ciego = rt::UCase(rt::Trim(Texto(p_Datos->Item("CPO_CIE"))));
            if (!ciego.empty() && ciego != "FILLER") {
                if (formato == "FTO_NUM" && !booEsNumerico(ciego))
                    AgregarErrorCampo("CPO_CIE", "Dato no Numérico", p_Errores);
                else if (formato == "FTO_NUM+-" && !booNumeroConSigno(ciego))
                    AgregarErrorCampo("CPO_CIE", "Dato no Numérico con signo", p_Errores);
                else if (formato == "FTO_DEC3" && !booTresDecimales(ciego))
                    AgregarErrorCampo("CPO_CIE", "Dato no Numérico con 3 decimales", p_Errores);
                if (rt::Len(ciego) > longitud)
                    AgregarErrorCampo("CPO_CIE",
                                      "La longitud del valor ciego no puede superar la longitud del campo",
                                      p_Errores);
            }
        }
    });
    return trap.Ok() && p_Errores->Count() == 0;
}

void ClsCampo::CargarColPropiedades(rt::CollectionPtr& p_Col) {
    rt::Trap trap("Col Propiedades");
    trap.Step([&] { p_Col->Clear(); });
    trap.Step(
        [&] { p_Col->Add(lngContador_ == 0 ? rt::Variant("-") : rt::Variant(lngContador_), "CPO_CON"); });
    trap.Step([&] { p_Col->Add(rt::Variant(strNombreCampo_), "CPO_NOM"); });
    trap.Step([&] { p_Col->Add(rt::Variant(strTipoCampo_), "CPO_TIP"); });
    trap.Step([&] { p_Col->Add(rt::Variant(intLongCampo_), "CPO_LON"); });
    trap.Step([&] { p_Col->Add(rt::Variant(strCampoCiego_), "CPO_CIE"); });
    trap.Step([&] { p_Col->Add(rt::Variant(booDefineTipo_ ? "S" : ""), "CPO_DEF"); });
    trap.Step([&] { p_Col->Add(rt::Variant(strCampoDescripcion_), "CPO_DES"); });
    trap.Step([&] { p_Col->Add(rt::Variant(booObligatorio_ ? "S" : "N"), "CPO_OBL"); });
    trap.Step([&] { p_Col->Add(rt::Variant(strPropiedad_), "CPO_PRO"); });
    trap.Step([&] { p_Col->Add(rt::Variant(strObjeto_), "CPO_OBJ"); });
}

// ---- Value conversion -----------------------------------------------------------------

std::string ClsCampo::strQuitarCerosIzquierda(std::string_view texto) {
    std::string t(texto);
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '0') break;
        t[i] = ' ';
    }
    return rt::Trim(t);
}

std::string ClsCampo::strQuitarCerosDerecha(std::string_view texto) {
    std::string t(texto);
    for (size_t i = t.size(); i > 1; --i) {
        if (t[i - 1] != '0') break;
        t[i - 1] = ' ';
    }
    return rt::Trim(t);
}

bool ClsCampo::booDescomponerNumero(std::string_view texto, std::string_view separador, std::string& signo,
                                    std::string& entero, std::string& decimales) {
    bool ok = true;
    rt::Trap trap("Descomponer Numero");
    trap.Step([&] {
        signo.clear();
        entero.clear();
        decimales.clear();
        bool enDecimales = false;
        const std::u32string caracteres = rt::ToU32(texto);
        const std::u32string sep = rt::ToU32(separador);
        for (size_t i = 0; i < caracteres.size(); ++i) {
            const char32_t c = caracteres[i];
            if (c >= U'0' && c <= U'9') {
                (enDecimales ? decimales : entero) += static_cast<char>(c);
            } else if (c == U'+' || c == U'-') {
                if (i != 0) {
                    ok = false;
                    break;
                }
                signo = static_cast<char>(c);
            } else if (sep.size() == 1 && c == sep[0]) {
                if (enDecimales) {
                    ok = false;
                    break;
                }
                enDecimales = true;
            } else {
                ok = false;
                break;
            }
        }
        entero = strQuitarCerosIzquierda(entero);
        decimales = strQuitarCerosDerecha(decimales);
    });
    return ok && trap.Ok();
}

std::string ClsCampo::strValorDefecto() {
    std::string valor;
    rt::Trap trap("Valor Defecto '" + strNombreCampo_ + "'");
    trap.Step([&] {
        const std::string ciego = rt::UCase(rt::Trim(strCampoCiego_));
        if (!ciego.empty() && ciego != "FILLER") {
            valor = strCampoCiego_;
            return;
        }
        const std::string formato = strFormatoTipo();
        if (formato == "FTO_NUM")
            valor = "0";
        else if (formato == "FTO_NUM+-")
            valor = "+0";
        else if (formato == "FTO_DEC3")
            valor = "+0.000";
        else
            valor.clear();
    });
    return valor;
}

bool ClsCampo::booFormatearValorTexto(const std::string& valor, std::string& resultado) {
    rt::Trap trap("Formatear Valor Texto");
    resultado.clear();
    trap.Step([&] {
        resultado = rt::Space(intLongCampo_);
        const std::string t = rt::Trim(valor);
        const int32_t largo = rt::Len(t);
        resultado = largo < intLongCampo_ ? t + rt::Space(intLongCampo_ - largo) : rt::Left(t, intLongCampo_);
    });
    return trap.Ok();
}

bool ClsCampo::booFormatearValorNumerico(const std::string& valor, bool conSigno, std::string& resultado) {
    bool ok = false;
    rt::Trap trap("Formatear Valor Numerico");
    trap.Step([&] {
        std::string v = rt::Trim(valor);
        const int32_t n = intLongCampo_;
        resultado = conSigno ? "+" + rt::String(n - 1, U'0') : rt::String(n, U'0');
        std::string signo;
        if (!conSigno) {
            if (!booEsNumerico(v)) return;
            v = strQuitarCerosIzquierda(v);
        } else {
            if (v.empty()) v = "+0";
            if (v[0] != '+' && v[0] != '-') v = "+" + v;
            if (!booNumeroConSigno(v)) return;
            signo = v.substr(0, 1);
            v = strQuitarCerosIzquierda(v.substr(1));
        }
        const int32_t largo = rt::Len(signo) + rt::Len(v);
        if (largo > n) return;
        resultado = signo + rt::String(n - largo, U'0') + v;
        ok = true;
    });
    return ok && trap.Ok();
}

bool ClsCampo::booFormatearValorDecimal(const std::string& valor, int16_t decimales, std::string& resultado,
                                        bool conSigno, bool sinPunto) {
    bool ok = false;
    rt::Trap trap("Formatear Valor Decimal");
    trap.Step([&] {
        const int32_t enteros = intLongCampo_ - decimales - 1 - (conSigno ? 1 : 0) + (sinPunto ? 1 : 0);
        const std::string punto = sinPunto ? "" : ".";
        resultado = (conSigno ? "+" : "") + rt::String(enteros, U'0') + punto + rt::String(decimales, U'0');
        std::string signo, entero, fraccion;
        if (!booDescomponerNumero(valor, ".", signo, entero, fraccion)) return;
        if (rt::Len(fraccion) > decimales || rt::Len(entero) > enteros) return;
        if (!conSigno) {
            if (signo == "-") return;
            signo.clear();
        } else if (signo.empty()) {
            signo = "+";
        }
        resultado = signo + rt::String(enteros - rt::Len(entero), U'0') + entero + punto + fraccion +
                    rt::String(decimales - rt::Len(fraccion), U'0');
        ok = true;
    });
    return ok && trap.Ok();
}

std::string ClsCampo::strFormatearValorFichero(const std::string& valor) {
    const std::string limpio = detail::QuitarControles(valor);
    std::string resultado;
    rt::Trap trap("Formatear Valor");
    trap.Step([&] {
        const std::string formato = strFormatoTipo();
        bool ok = false;
        std::string mensaje;
        if (formato == "FTO_NUM") {
            ok = booFormatearValorNumerico(limpio, false, resultado);
            mensaje = "Intenta asignar un valor no numérico '" + limpio + "' en un campo numérico '" +
                      strNombreCampo_ + "'";
        } else if (formato == "FTO_NUM+-") {
            ok = booFormatearValorNumerico(limpio, true, resultado);
            mensaje = "Intenta asignar un valor no numérico con signo '" + limpio +
                      "' en un campo numérico '" + strNombreCampo_ + "'";
        } else if (formato == "FTO_DEC3") {
            ok = booFormatearValorDecimal(limpio, 3, resultado, true, false);
            mensaje = "Intenta asignar un valor no numérico con 3 decimales '" + limpio +
                      "' en un campo numérico '" + strNombreCampo_ + "'";
        } else if (formato == "FTO_CENT" || formato == "FTO_CENT+-") {
            ok = booFormatearValorDecimal(limpio, 2, resultado, formato == "FTO_CENT+-", true);
            mensaje =
                "Intenta asignar un valor incorrecto '" + limpio + "' en el campo '" + strNombreCampo_ + "'";
        } else {
            ok = booFormatearValorTexto(limpio, resultado);
            mensaje = "Intenta asignar un valor erróneo '" + limpio + "' en un campo numérico '" +
                      strNombreCampo_ + "'";
        }
        if (!ok) Caja(mensaje, "Formatear Valor Fichero");
        resultado = strPrefijoTipo() + resultado + strSufijoTipo();
    });
    return resultado;
}

// ---- Record build ---------------------------------------------------------------------

std::string ClsCampo::strTextoNuevoRegistro(const std::string& valor, bool comprobarObligatorio, bool falta,
                                            const std::string& mensajeFalta) {
    if (comprobarObligatorio && !booObligatorioCumplido(valor))
        Caja("El campo " + strNombreCampo_ + "es obligatorio. No tiene valor", "Carga Maestro");
    if (falta) Caja(mensajeFalta, "Valor Fichero");
    return strFormatearValorFichero(valor);
}

std::string ClsCampo::strValorFichero_PorContador(const rt::CollectionPtr& p_Datos) {
    std::string valor = strValorDefecto();
    bool falta = false;
    if (lngContador_ != 0) {
        const std::string clave = "K_" + std::to_string(lngContador_);
        if (p_Datos->Contains(clave))
            valor = Texto(p_Datos->Item(clave));
        else
            falta = true;
    }
    return strTextoNuevoRegistro(valor, lngContador_ != 0, falta,
                                 "No se encuentra el contador '" + std::to_string(lngContador_) +
                                     "' en el objeto '" + strObjeto_ + "'.");
}

std::string ClsCampo::strValorFichero_PorObjetoyPropiedad(const rt::CollectionPtr& p_Datos) {
    std::string valor = strValorDefecto();
    bool falta = false;
    const bool buscado = !strObjeto_.empty() || !strPropiedad_.empty();
    if (buscado) {
        try {
            valor = Texto(p_Datos->Col(strObjeto_)->Item(strPropiedad_));
        } catch (...) {
            rt::ShowErrorBox("Valor Fichero");
            falta = true;
        }
    }
    return strTextoNuevoRegistro(
        valor, buscado, falta,
        "No se encuentra la propiedad '" + strPropiedad_ + "' en el objeto '" + strObjeto_ + "'.");
}

std::string ClsCampo::strValorFichero_Col(const rt::CollectionPtr& p_Datos, int16_t& p_intPosicion) {
    std::string valor = strValorDefecto();
    if (p_intPosicion >= 1 && p_intPosicion <= p_Datos->Count())
        valor = Texto(p_Datos->Item(int32_t{p_intPosicion}));
    return strTextoNuevoRegistro(valor, true, false, "");
}

std::string ClsCampo::strValorFichero_PorNombre(const rt::CollectionPtr& p_Datos) {
    std::string valor = strValorDefecto();
    bool falta = false;
    if (p_Datos->Count() > 0) {
        try {
            valor = Texto(p_Datos->Item(rt::Trim(strNombreCampo_)));
        } catch (...) {
            rt::ShowErrorBox("Valor Fichero");
            falta = true;
        }
    }
    return strTextoNuevoRegistro(
        valor, true, falta,
        "No se encuentra el Campo '" + strNombreCampo_ + "' en el objeto '" + strObjeto_ + "'.");
}

bool ClsCampo::BooAsignarValor(std::string& p_strRegistro, const std::string& p_strValor, int32_t p_intFila) {
    bool ok = false;
    rt::Trap trap("Asignar Valor");
    trap.Step([&] {
        const int32_t inicio = lngPosicionInicial(p_intFila);
        if (inicio < 1) return;
        const std::string texto = strFormatearValorFichero(p_strValor);
        const int32_t largo = rt::Len(p_strRegistro);
        // A record that ends before the field is padded with blanks up to it,
        // so that the field lands at its own place.
        std::string antes = largo >= inicio - 1 ? rt::Left(p_strRegistro, inicio - 1)
                                                : p_strRegistro + rt::Space(inicio - 1 - largo);
        const int32_t fin = lngPosicionFinal(p_intFila);
        std::string despues = fin <= largo ? rt::Mid(p_strRegistro, fin) : std::string();
        p_strRegistro = antes + texto + despues;
        ok = true;
    });
    return ok && trap.Ok();
}

// ---- Parse ----------------------------------------------------------------------------

std::string ClsCampo::strExtraerValor(const std::string& p_strRegistro, int32_t p_intFila) {
    try {
        const int32_t inicio = lngPosicionInicial(p_intFila);
        if (inicio < 1) return "";
        return rt::Mid(p_strRegistro, inicio, lngLongRealCampo());
    } catch (...) {
        return "";
    }
}

bool ClsCampo::booLlenarColeccion(const std::string& p_strRegistro, int32_t p_intFila,
                                  rt::CollectionPtr& p_Datos) {
    bool ok = false;
    rt::Trap trap("Llenar_COL");
    trap.Step([&] {
        const std::string valor = strExtraerValor(p_strRegistro, p_intFila);
        if (!booObligatorioCumplido(valor)) {
            Caja("El campo " + strNombreCampo_ + "es obligatorio. No tiene valor", "Carga Maestro");
            return;
        }
        p_Datos->Add(rt::Variant(valor));
        ok = true;
    });
    return ok && trap.Ok();
}

bool ClsCampo::booFTO_CamposValoresCOL(const std::string& p_strRegistro, int32_t p_intFila,
                                       rt::CollectionPtr& p_Datos) {
    bool ok = false;
    rt::Trap trap("FTO CamposValoresCOL");
    trap.Step([&] {
        const std::string valor = strExtraerValor(p_strRegistro, p_intFila);
        if (!booObligatorioCumplido(valor)) {
            Caja("El campo " + strNombreCampo_ + "es obligatorio. No tiene valor",
                 "Carga Maestro Campos Valores");
            return;
        }
        auto entrada = rt::Collection::New();
        entrada->Add(
            rt::Variant(p_intFila != 0 ? strNombreCampo_ + std::to_string(p_intFila) : strNombreCampo_),
            "CAMPO");
        entrada->Add(rt::Variant(valor), "VALOR");
        p_Datos->Add(rt::Variant(entrada));
        ok = true;
    });
    return ok && trap.Ok();
}

bool ClsCampo::booCargar_Maestro(const std::string& p_strRegistro, int32_t p_intFila,
                                 rt::CollectionPtr& p_Maestro, const std::string& p_strMa) {
    rt::Trap trap("Carga Maestro");
    trap.Step([&] {
        const std::string valor = strExtraerValor(p_strRegistro, p_intFila);
        const bool conPropiedad = !strObjeto_.empty() && !strPropiedad_.empty();
        if (p_strMa == "MAP") {
            if (!conPropiedad) return;
            auto entrada = rt::Collection::New();
            entrada->Add(rt::Variant(strObjeto_), "OBJETO");
            entrada->Add(rt::Variant(strPropiedad_), "PROPIEDAD");
            entrada->Add(rt::Variant(valor), "VALOR");
            p_Maestro->Add(rt::Variant(entrada));
        } else if (p_strMa == "MAO") {
            if (!conPropiedad) return;
            if (!p_Maestro->Contains(strObjeto_))
                p_Maestro->Add(rt::Variant(rt::Collection::New()), strObjeto_);
            p_Maestro->Col(strObjeto_)->Add(rt::Variant(valor), strPropiedad_);
        } else if (p_strMa == "MAC") {
            if (lngContador_ != 0) p_Maestro->Add(rt::Variant(valor), "K_" + std::to_string(lngContador_));
        }
    });
    return trap.Ok();
}

bool ClsCampo::booLstbox_Maestro(const rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colLst,
                                 std::string& p_strObjeto) {
    rt::Trap trap("Carga de Listbox");
    trap.Step([&] {
        if (strObjeto_.empty() || strPropiedad_.empty()) return;
        if (p_strObjeto != strObjeto_) {
            p_colLst->Add(rt::Variant(" "));
            p_colLst->Add(rt::Variant("    Objeto: " + strObjeto_));
            p_colLst->Add(rt::Variant(" "));
            p_strObjeto = strObjeto_;
        }
        if (p_Datos->Count() == 0) {
            Caja("La colección esta incompleta ,faltan datos", "Carga de Listbox");
            return;
        }
        rt::CollectionPtr objeto = p_Datos->Col(strObjeto_);
        p_colLst->Add(
            rt::Variant("    Propiedad  " + strPropiedad_ + " " + Texto(objeto->Item(strPropiedad_))));
        objeto->Remove(1);
    });
    return trap.Ok();
}

// ---- Verification -----------------------------------------------------------------------

bool ClsCampo::booVerificarRegistro(const std::string& p_strRegistro, int32_t p_lngFila,
                                    rt::CollectionPtr& p_Errores) {
    bool sinErrores = true;
    rt::Trap trap("Verificar Registro_Campo");
    trap.Step([&] {
        const int32_t inicio = lngPosicionInicial(p_lngFila);
        if (inicio < 1) rt::Raise(rt::err::InvalidCall);
        const std::string texto = rt::Mid(p_strRegistro, inicio, lngLongRealCampo());
        const std::string posicion = std::to_string(inicio);
        auto anotar = [&](const std::string& mensaje) {
            p_Errores->Add(rt::Variant(mensaje));
            sinErrores = false;
        };
        if (!booObligatorioCumplido(texto))
            anotar("El campo " + strNombreCampo_ + "es obligatorio." + " " + "No tiene valor.");
        const std::string prefijo = strPrefijoTipo();
        const std::string sufijo = strSufijoTipo();
        const std::string valor = rt::Mid(texto, rt::Len(prefijo) + 1, intLongCampo_);
        if (rt::Left(texto, rt::Len(prefijo)) != prefijo)
            anotar("El prefijo de campo no es correcto " + strNombreCampo_ + " " + posicion);
        if (rt::Right(texto, rt::Len(sufijo)) != sufijo)
            anotar("El sufijo de campo no es correcto " + strNombreCampo_ + " " + posicion);
        const std::string formato = strFormatoTipo();
        if (formato == "FTO_NUM") {
            if (!booEsNumerico(valor))
                anotar("Contenido Alfanumerico en un Campo numérico " + strNombreCampo_ + " " + posicion);
        } else if (formato == "FTO_NUM+-") {
            if (!booNumeroConSigno(valor))
                anotar("Contenido Erroneo en un Campo numérico con signo" + strNombreCampo_ + " " + posicion);
        } else if (formato == "FTO_DEC3") {
            if (!booTresDecimales(valor))
                anotar("Contenido Erroneo en un Campo numérico con 3 decimales" + strNombreCampo_ + " " +
                       posicion);
        }
    });
    return sinErrores && trap.Ok();
}

// ---- Definition line --------------------------------------------------------------------

std::string ClsCampo::strCadenaFormato(const std::string& p_strTipo, const std::string& p_strSeparador) {
    using ModFunction::strFormatearTexto;
    std::string linea;
    rt::Trap trap("Cadena Formato");
    trap.Step([&] {
        auto columnas = rt::Collection::New();
        auto errores = rt::Collection::New();
        CargarColPropiedades(columnas);
        if (!booValidarCampo(columnas, errores)) {
            if (errores->Count() > 0) {
                rt::CollectionPtr primero = errores->ColAt(1);
                Caja(Texto(primero->Item("CAMPO")) + " - " + Texto(primero->Item("MENSAJE")), "Campo");
            }
            return;
        }
        // A column holding the separator or a line break would change the
        // layout of the file when it is read back.
        const std::pair<const char*, const std::string*> textos[] = {
            {"FOR_NOM", &p_strTipo},      {"CPO_NOM", &strNombreCampo_},      {"CPO_TIP", &strTipoCampo_},
            {"CPO_CIE", &strCampoCiego_}, {"CPO_DES", &strCampoDescripcion_}, {"CPO_OBJ", &strObjeto_},
            {"CPO_PRO", &strPropiedad_},  {"CPO_VIS", &strTipoVisor_},
        };
        for (const auto& [clave, texto] : textos) {
            const bool conSeparador =
                !p_strSeparador.empty() && texto->find(p_strSeparador) != std::string::npos;
            if (conSeparador || texto->find_first_of("\r\n") != std::string::npos) {
                Caja(std::string(clave) + " - " + "El valor no puede contener el separador '" +
                         p_strSeparador + "' ni saltos de línea",
                     "Campo");
                return;
            }
        }
        const std::string& sep = p_strSeparador;
        std::string l = " " + strFormatearTexto(5, p_strTipo, false) + sep;
        if (lngContador_ != 0)
            l += " " + detail::AlinearNumero(lngContador_, 5) + " " + sep;
        else
            l += "  " + strFormatearTexto(5, "-", false) + sep;
        l += " " + strFormatearTexto(32, strNombreCampo_, false) + sep;
        l += " " + strFormatearTexto(4, strTipoCampo_, false) + sep;
        l += " " + detail::AlinearNumero(intLongCampo_, 5) + " " + sep;
        l += " " + strFormatearTexto(7, strCampoCiego_, false) + sep;
        l += " " + strFormatearTexto(2, booDefineTipo_ ? "S" : "", false) + sep;
        l += " " + strFormatearTexto(2, strCampoDescripcion_, false) + " " + sep;
        l += " " + strFormatearTexto(2, booObligatorio_ ? "S" : " ", false) + sep;
        l += " " + strFormatearTexto(2, strObjeto_, false) + " " + sep;
        l += " " + strFormatearTexto(2, strPropiedad_, false) + " " + sep;
        l += " " + strTipoVisor_;
        linea = l;
    });
    return linea;
}

bool ClsCampo::booFicheroFormato(const std::string& p_strTipo, const std::string& p_strSeparador,
                                 rt::CollectionPtr& p_Datos) {
    bool ok = false;
    rt::Trap trap("Campo");
    trap.Step([&] {
        const std::string linea = strCadenaFormato(p_strTipo, p_strSeparador);
        if (linea.empty()) return;
        p_Datos->Add(rt::Variant(linea));
        ok = true;
    });
    return ok && trap.Ok();
}

// ---- Reports and grids --------------------------------------------------------------------

std::string ClsCampo::strLineaInforme(int16_t p_intNumCampo, int32_t p_lngFila) {
    using ModFunction::strFormatearNumero;
    using ModFunction::strFormatearTexto;
    std::string linea;
    try {
        const int32_t inicio = lngPosicionInicial(p_lngFila);
        const int32_t fin = inicio + lngLongRealCampo() - 1;
        linea = strFormatearNumero(p_intNumCampo, 5) + " " + strFormatearNumero(inicio, 5) + " " +
                strFormatearNumero(fin, 5) + " " + strFormatearNumero(intLongCampo_, 5) + " " +
                strFormatearNumero(lngContador_, 5) + " " + strFormatearTexto(5, strTipoCampo_, true) +
                strFormatearTexto(10, strValorDefecto(), true) + strFormatearTexto(40, strNombreCampo_, true);
    } catch (...) {
    }
    return linea;
}

void ClsCampo::ObtenerInforme(int32_t p_intFila, rt::CollectionPtr& p_Datos, int16_t p_intNumCampo) {
    rt::Trap trap("Obtener Informe");
    trap.Step([&] { p_Datos->Add(rt::Variant(strLineaInforme(p_intNumCampo, p_intFila))); });
}

void ClsCampo::ObtenerDatosCampo(int16_t p_intNumCampo, int32_t p_lngFila, rt::CollectionPtr& p_Datos) {
    auto poner = [&](auto&& valor) {
        try {
            p_Datos->Add(rt::Variant(valor()));
        } catch (...) {
        }
    };
    poner([&] { return p_intNumCampo; });
    poner([&] { return lngPosicionInicial(p_lngFila); });
    poner([&] { return lngPosicionInicial(p_lngFila) + lngLongRealCampo() - 1; });
    poner([&] { return intLongCampo_; });
    poner([&] { return strTipoCampo_; });
    poner([&] { return strValorDefecto(); });
    poner([&] { return strNombreCampo_; });
    poner([&] { return strCampoDescripcion_; });
    poner([&] { return booObligatorio_; });
    poner([&] { return booDefineTipo_; });
    poner([&] { return intLongCampo_; });
    poner([&] { return strTipoVisor_; });
}

void ClsCampo::PropiedadesGrid(rt::CollectionPtr& p_Lista) {
    std::string linea;
    rt::Trap trap("Propiedades Grid");
    trap.Step([&] {
        const std::string tab = "\t";
        linea = lngContador_ == 0 ? "-" : std::to_string(lngContador_);
        linea += tab + strNombreCampo_;
        linea += tab + strTipoCampo_;
        linea += tab + std::to_string(intLongCampo_);
        linea += tab + strCampoCiego_;
        linea += tab + (booDefineTipo_ ? "S" : " ");
        linea += tab + strCampoDescripcion_;
        linea += tab + (booObligatorio_ ? "S" : " ");
        linea += tab + strObjeto_;
        linea += tab + strPropiedad_;
        linea += tab + strTipoVisor_;
    });
    p_Lista->Add(rt::Variant(linea));
}

std::string ClsCampo::strResumenPropiedades() {
    using ModFunction::strFormatearTexto;
    std::string linea;
    rt::Trap trap("Resumen Propiedades");
    const std::string contador = std::to_string(lngContador_);
    trap.Step([&] { linea += strFormatearTexto(3, contador, true); });
    trap.Step([&] { linea += strFormatearTexto(18, strNombreCampo_, true); });
    trap.Step([&] { linea += strFormatearTexto(1, rt::Left(strTipoCampo_, 1), true); });
    trap.Step([&] { linea += " "; });
    trap.Step([&] { linea += strFormatearTexto(2, std::to_string(intLongCampo_), true); });
    trap.Step([&] { linea += strFormatearTexto(3, contador, true); });
    trap.Step([&] { linea += strFormatearTexto(6, strCampoCiego_, true); });
    trap.Step([&] { linea += strFormatearTexto(32, strCampoDescripcion_, true); });
    trap.Step([&] { linea += strFormatearTexto(15, strObjeto_, true); });
    trap.Step([&] { linea += strFormatearTexto(18, strPropiedad_, true); });
    return linea;
}

void ClsCampo::ObtenerAtributosTipoVisor(rt::CollectionPtr& p_colAtributos) {
    std::string texto = rt::Trim(rt::UCase(strTipoVisor_));
    for (int32_t coma = rt::InStr(texto, ","); coma > 0; coma = rt::InStr(texto, ",")) {
        const std::string atributo = rt::Trim(rt::Left(texto, coma - 1));
        if (!atributo.empty()) {
            try {
                p_colAtributos->Add(rt::Variant(atributo), atributo);
            } catch (...) {
                const rt::ErrInfo e = rt::CurrentError(std::current_exception());
                Caja(e.description + "\r\n" + strNombreCampo_ + "(" + strTipoVisor_ + "|" + atributo + ")",
                     "Obtener Atributos Tipo Visor");
            }
        }
        texto = rt::Trim(rt::Mid(texto, coma + 1));
    }
}

bool ClsCampo::booImportable() {
    bool importable = false;
    rt::Trap trap("booImportable");
    trap.Step([&] {
        auto atributos = rt::Collection::New();
        ObtenerAtributosTipoVisor(atributos);
        importable = !booTieneAtributo(atributos, "FILLER") && !booTieneAtributo(atributos, "OCULTO") &&
                     !booTieneAtributo(atributos, "IMPORTACION_OCULTO");
    });
    return importable && trap.Ok();
}

}  // namespace gfic
