#include "gfic/clsFPCampo.h"

#include <cmath>

#include "IniPersonalizado.h"
#include "comun.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gfic {

std::string NumeroINI(int32_t numero) {
    std::string texto = std::to_string(numero);
    if (numero >= 0 && numero < 10) texto = "0" + texto;
    return texto;
}

std::string clsFPCampo::strClaveCampoINI(const std::string& claveFormato, int32_t numero) {
    return claveFormato + "_Campo" + NumeroINI(numero);
}

int32_t clsFPCampo::lngPosicionFinal() const {
    const int64_t fin = int64_t{lngPosicionInicial} + lnglongitud - 1;
    return fin < INT32_MIN || fin > INT32_MAX ? 0 : static_cast<int32_t>(fin);
}

bool clsFPCampo::booCargar(const std::string& p_strFichero, const std::string& p_strClaveFormatoINI,
                           int32_t p_lngNumero) {
    return booCargar(detail::FicheroIni(p_strFichero), p_strClaveFormatoINI, p_lngNumero);
}

bool clsFPCampo::booCargar(const detail::FicheroIni& p_Fichero, const std::string& p_strClaveFormatoINI,
                           int32_t p_lngNumero) {
    const std::string seccion = strClaveCampoINI(p_strClaveFormatoINI, p_lngNumero);
    rt::Trap trap("Cargar campo de formato personalizado");
    auto leer = [&](const char* clave, const char* defecto) {
        return p_Fichero.Leer(seccion, clave, defecto);
    };
    trap.Step([&] { strNombre = leer("NOMBRE", ""); });
    trap.Step([&] { booObligatorio = leer("OBLIGATORIO", "N") == "S"; });
    trap.Step([&] { booClave = leer("CLAVE", "N") == "S"; });
    trap.Step([&] { strDescripcionCAS = leer("DES_CAS", ""); });
    trap.Step([&] { strDescripcionEUS = leer("DES_EUS", "@"); });
    trap.Step([&] { strTipo = leer("TIPO", "TXT"); });
    trap.Step([&] { lngPosicionInicial = detail::EnteroIni(leer("P_INICIAL", "0")); });
    trap.Step([&] {
        const int32_t longitud = detail::EnteroIni(leer("LONGITUD", "0"));
        // The field's last character must be a position a record can have.
        const int64_t fin = int64_t{lngPosicionInicial} + longitud - 1;
        if (fin > INT32_MAX || fin < INT32_MIN) rt::Raise(rt::err::Overflow);
        lnglongitud = longitud;
    });
    trap.Step([&] { lngLongitudMaxima = detail::EnteroIni(leer("LMAX", "0")); });
    trap.Step([&] { strValorDefecto = leer("VDEF", ""); });
    trap.Step([&] { booImportable = leer("IMPORTABLE", "S") == "S"; });
    trap.Step([&] { booModificable = leer("MODIFICABLE", "S") == "S"; });
    trap.Step([&] { strTag = leer("TAG", ""); });
    trap.Step([&] { lngContador = rt::DoubleToLong(rt::Val(leer("CONTADOR", ""))); });
    strValorDefecto = strValorClave(strValorDefecto);
    return trap.Ok();
}

bool clsFPCampo::booGuardar(const std::string& p_strFichero, const std::string& p_strClaveFormato,
                            int32_t p_lngNumero) {
    using detail::EscribirIni;
    const std::string seccion = strClaveCampoINI(p_strClaveFormato, p_lngNumero);
    rt::Trap trap("Guardar campo de formato personalizado");
    auto escribir = [&](const char* clave, const std::string& valor) {
        trap.Step([&] { EscribirIni(p_strFichero, seccion, clave, valor); });
    };
    auto marca = [](bool b) { return std::string(b ? "S" : "N"); };
    escribir("NOMBRE", strNombre);
    escribir("OBLIGATORIO", marca(booObligatorio));
    escribir("CLAVE", marca(booClave));
    escribir("DES_CAS", strDescripcionCAS);
    escribir("DES_EUS", strDescripcionEUS);
    escribir("TIPO", strTipo);
    escribir("P_INICIAL", std::to_string(lngPosicionInicial));
    escribir("LONGITUD", std::to_string(lnglongitud));
    escribir("LMAX", std::to_string(lngLongitudMaxima));
    escribir("VDEF", strValorDefecto);
    escribir("IMPORTABLE", marca(booImportable));
    escribir("MODIFICABLE", marca(booModificable));
    escribir("TAG", strTag);
    escribir("CONTADOR", std::to_string(lngContador));
    return trap.Ok();
}

std::string clsFPCampo::strExtraerValor(const std::string& p_strRegistro) {
    std::string valor;
    rt::Trap trap("Extraer Valor del Campo '" + strNombre + "'.");
    trap.Step([&] {
        if (lnglongitud <= 0 || lngPosicionInicial <= 0 || rt::Len(p_strRegistro) < lngPosicionInicial)
            return;
        valor = rt::Mid(p_strRegistro, lngPosicionInicial, lnglongitud);
    });
    return valor;
}

bool clsFPCampo::booComprobarValorNumerico(const std::string& texto, std::string& digitos, bool& todoCeros) {
    bool ok = false;
    rt::Trap trap("Comprobar Valor Numérico del Campo '" + strNombre + "'.");
    trap.Step([&] {
        digitos.clear();
        todoCeros = true;
        for (char c : texto) {
            if (!detail::EsDigito(c)) return;
            digitos += c;
            if (c != '0') todoCeros = false;
        }
        ok = true;
    });
    return ok && trap.Ok();
}

std::string clsFPCampo::strValorClave(const std::string& p_strValor) {
    std::string clave = p_strValor;
    rt::Trap trap("");
    trap.Step([&] {
        if (strTipo == "NUM") {
            const double numero = rt::Val(p_strValor);
            if (std::fabs(numero) < 9e15 && numero == std::floor(numero))
                clave = std::to_string(static_cast<int64_t>(numero));
            else
                clave = rt::DoubleToInvariantString(numero);
        } else if (strTipo == "TXT") {
            clave = rt::UCase(rt::Trim(p_strValor));
        } else {
            clave.clear();
        }
    });
    return clave;
}

bool clsFPCampo::booValidar(const std::string& p_strValor, bool& p_booErrorObligatorio,
                            bool& p_booErrorTipo) {
    p_booErrorObligatorio = false;
    p_booErrorTipo = false;
    rt::Trap trap("Validar campo: '" + strNombre + "'.");
    trap.Step([&] {
        bool vacio = false;
        if (strTipo == "NUM") {
            std::string digitos;
            bool todoCeros = true;
            if (!booComprobarValorNumerico(p_strValor, digitos, todoCeros)) p_booErrorTipo = true;
            vacio = todoCeros;
        } else if (strTipo == "TXT") {
            vacio = p_strValor.empty();
        }
        p_booErrorObligatorio = booObligatorio && vacio;
    });
    return !p_booErrorObligatorio && !p_booErrorTipo && trap.Ok();
}

std::string clsFPCampo::strValorColeccion(const rt::CollectionPtr& col, const std::string& nombre) {
    const std::string clave = rt::UCase(rt::Trim(nombre));
    const rt::Collection& valores = detail::Exigir(col);
    return valores.Contains(clave) ? valores.Item(clave).ToStr() : std::string();
}

std::string clsFPCampo::strObtenerValorSalida(const rt::CollectionPtr& p_colValores) {
    std::string valor;
    rt::Trap trap("Obtener Valor Salida");
    trap.Step([&] {
        detail::ExigirLongitudRegistro(lnglongitud, "El campo '" + strNombre + "'");
        valor = rt::Trim(strValorColeccion(p_colValores, strNombre));
        if (strTipo == "NUM") {
            std::string digitos;
            bool todoCeros = true;
            if (!booComprobarValorNumerico(valor, digitos, todoCeros)) {
                rt::MsgBox("Intenta asignar un valor no numérico '" + valor + "' al campo '" + strNombre +
                               "'." + "\r\n" + "El valor que será asignado será: '" + digitos + "'",
                           rt::vbInformation, "Fichero con Formato Personalizado");
                valor = digitos;
            }
        }
        const int32_t diferencia = lnglongitud - rt::Len(valor);
        if (diferencia < 0) {
            if (strTipo == "NUM")
                valor = rt::Right(valor, lnglongitud);
            else if (strTipo == "TXT")
                valor = rt::Left(valor, lnglongitud);
        } else if (diferencia > 0) {
            if (strTipo == "NUM")
                valor = rt::String(diferencia, U'0') + valor;
            else if (strTipo == "TXT")
                valor += rt::Space(diferencia);
        }
    });
    return trap.Ok() ? valor : std::string();
}

void clsFPCampo::ObtenerDatosCampo(rt::CollectionPtr& p_colValores) {
    rt::Trap trap("Obtener Datos Campo");
    trap.Step([&] {
        detail::Exigir(p_colValores);
        p_colValores->Add(rt::Variant(lngPosicionInicial));
        p_colValores->Add(rt::Variant(lngPosicionFinal()));
        p_colValores->Add(rt::Variant(lnglongitud));
        p_colValores->Add(rt::Variant(strTipo));
        p_colValores->Add(rt::Variant(strValorDefecto));
        p_colValores->Add(rt::Variant(strNombre));
        p_colValores->Add(rt::Variant(strDescripcionCAS));
        p_colValores->Add(rt::Variant(booObligatorio));
        p_colValores->Add(rt::Variant(booClave));
        p_colValores->Add(rt::Variant(lnglongitud));
        p_colValores->Add(rt::Variant(booImportable ? "" : "IMPORTACION_OCULTO"));
    });
}

}  // namespace gfic
