#include "uqgen/clsValNumFijo.h"

#include "Caracteres.h"
#include "common/FuncionesBasicas.h"
#include "clsValidacion.h"
#include "rt/strings.h"

namespace uqgen {

namespace {

// A to W with Y in the place of I and X in the place of O.
constexpr std::u32string_view kLetras = U"ABCDEFGHYJKLMNXPQRSTUVW";
constexpr std::string_view kPrefijo = "1048";

}  // namespace

clsValNumFijo::clsValNumFijo() : objValidacion(std::make_unique<clsValidacion>()) {
    InicializarResultados();
}

clsValNumFijo::~clsValNumFijo() = default;

bool clsValNumFijo::booValor_Iniciado() const {
    return objValidacion->booValor_Iniciado();
}
bool clsValNumFijo::booValor_Cambiado() const {
    return objValidacion->booValor_Cambiado();
}
void clsValNumFijo::intError(int16_t p_intError) {
    objValidacion->intError(p_intError);
}

void clsValNumFijo::InicializarResultados() {
    m_strLetraControl.clear();
    m_strTipo.clear();
}

void clsValNumFijo::strValor(std::string_view p_strValor) {
    Asignar_Valor(p_strValor);
}

bool clsValNumFijo::Asignar_Valor(std::string_view p_strValor) {
    try {
        std::string valor = rt::UCase(rt::Trim(p_strValor));
        const int32_t largo = rt::Len(valor);
        if (m_booAutoFormato && largo >= 1 && largo <= 7) {
            const std::u32string c = detail::Caracteres(valor);
            const bool primeroDigito = detail::EsDigito(c.front());
            const bool ultimoDigito = detail::EsDigito(c.back());
            if (primeroDigito && ultimoDigito)
                valor = rt::String(7 - largo, U'0') + valor;
            else if (primeroDigito)
                valor = rt::String(8 - largo, U'0') + valor;
            else
                valor = detail::Texto(c.front()) + rt::String(8 - largo, U'0') + detail::Texto(c.substr(1));
        }
        objValidacion->strValor(valor);
        if (booValor_Iniciado() && booValor_Cambiado()) {
            InicializarResultados();
            if (Analizar()) Validar();
            objValidacion->booValor_Cambiado(false);
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool clsValNumFijo::Analizar() {
    try {
        const std::u32string v = detail::Caracteres(objValidacion->strValor());
        const size_t inicio = detail::EsDigito(v.front()) ? 0 : 1;
        const size_t resto = v.size() - inicio;
        if (resto > 8) {
            intError(1);
            return false;
        }
        if (resto < 8) {
            intError(2);
            return false;
        }
        std::string calculo(kPrefijo);
        for (size_t i = inicio; i < inicio + 7; ++i) {
            if (!detail::EsDigito(v[i])) {
                intError(5);
                return false;
            }
            calculo += static_cast<char>(v[i]);
        }
        int impares = 0;
        int pares = 0;
        for (size_t i = 0; i < calculo.size(); ++i) {
            // Positions count from 1: index 0 is position 1, an odd one.
            if (i % 2 == 0)
                impares += calculo[i] - '0';
            else
                pares += calculo[i] - '0';
        }
        const std::string numero = FuncionesBasicas::strAlinNumeroDer(std::to_string(impares), 2) +
                                   FuncionesBasicas::strAlinNumeroDer(std::to_string(pares), 2);
        const int valor = std::stoi(numero);
        m_strLetraControl = detail::Texto(kLetras[static_cast<size_t>(valor % 23)]);
        m_strTipo = inicio == 0 ? std::string() : detail::Texto(v.front());
        objValidacion->booFormato_Correcto(true);
        return true;
    } catch (...) {
        return false;
    }
}

bool clsValNumFijo::Validar() {
    try {
        if (booValor_Iniciado() && objValidacion->booFormato_Correcto()) {
            const std::u32string v = detail::Caracteres(objValidacion->strValor());
            if (detail::Texto(v.back()) == m_strLetraControl) objValidacion->booValor_Correcto(true);
        }
        return objValidacion->booValor_Correcto();
    } catch (...) {
        return false;
    }
}

int16_t clsValNumFijo::intError() const {
    return objValidacion->intError();
}
std::string clsValNumFijo::strValor() const {
    return objValidacion->strValor();
}
bool clsValNumFijo::booValCorrecto() const {
    return objValidacion->booValor_Correcto();
}
bool clsValNumFijo::booFmtCorrecto() const {
    return objValidacion->booFormato_Correcto();
}
std::string clsValNumFijo::strLetraControl() const {
    return booFmtCorrecto() ? m_strLetraControl : std::string();
}
rt::Variant clsValNumFijo::strTipo() const {
    return rt::Variant(booFmtCorrecto() ? m_strTipo : std::string());
}

}  // namespace uqgen
