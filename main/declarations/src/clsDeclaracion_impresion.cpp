// The print records of a declaration: the records the record engine builds
// from the declaration's file values, the country lines "R18", the
// observation lines "R19" and the box records.

#include "Comun.h"
#include "common/FuncConversionYColecciones.h"
#include "common/WMZ_FOR.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/clsDeclaracion.h"
#include "rt/currency.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq {

namespace {

constexpr const char* kObjeto = "DECLARACION";
constexpr int32_t kAnchoObservaciones = 75;
constexpr int kPaises = 14;

bool booContiene(std::string_view p_strTexto, std::string_view p_strParte) {
    return p_strTexto.find(p_strParte) != std::string_view::npos;
}

// The mark a "MARCA" box prints: "X" for a tick box answered "S", nothing
// for a yes/no box left unanswered, the answer itself otherwise.
std::string strMarca(const std::string& p_strValor, const std::string& p_strTag) {
    const std::string valor = rt::Trim(p_strValor);
    if (booContiene(p_strTag, "X")) return valor == "S" ? "X" : "";
    if (booContiene(p_strTag, "¿")) return valor == "_" ? "" : p_strValor;
    return p_strValor;
}

// The values of the box record of one property, or none when the box is
// empty or of a kind that prints no box.
rt::CollectionPtr ValoresPartida(gobj::clsgestorObjetos& p_Objetos, rt::CollectionPtr& p_Declaracion,
                                 const std::string& p_strPropiedad, int32_t p_lngPartida) {
    const std::string tipo = p_Objetos.strTipoDato(kObjeto, p_strPropiedad);
    if (tipo == "TEXTO" || tipo == "FECHA" || tipo == "MARCA") {
        std::string valor;
        p_Objetos.RecuperarValor(kObjeto, p_strPropiedad, valor, p_Declaracion);
        if (tipo == "MARCA") valor = strMarca(valor, p_Objetos.strTag(kObjeto, p_strPropiedad));
        if (rt::Trim(valor).empty()) return nullptr;
        const char* registro = tipo == "TEXTO" ? "P00TX" : tipo == "FECHA" ? "P00FE" : "P00MR";
        return rt::Items({registro, p_lngPartida, valor});
    }
    if (tipo == "IMPORTE" || tipo == "PORCENTAJE") {
        rt::Currency importe;
        p_Objetos.RecuperarValor(kObjeto, p_strPropiedad, importe, p_Declaracion);
        if (importe.IsZero()) return nullptr;
        if (tipo == "IMPORTE") {
            const std::string signo = importe < rt::Currency() ? "-" : "+";
            const rt::Currency absoluto = importe < rt::Currency() ? -importe : importe;
            return rt::Items({"P00IM", p_lngPartida, signo, WMZ_FOR::strCurrencyVAL_FIC(absoluto, "E")});
        }
        // A percentage of two decimals goes on a record of two decimal
        // digits; one of any other number on a record of three, whose digits
        // must fill the field from the left (12.5 is "12" "." "500", 13 is
        // "13" "." "000"), or the print module reads another value.
        const int32_t cifras = p_Objetos.intDecimales(kObjeto, p_strPropiedad) == 2 ? 2 : 3;
        const std::string texto = FuncConversionYColecciones::str_currencyMEM_FIC(importe, cifras);
        const std::string entero = rt::Left(texto, rt::Len(texto) - cifras - 1);
        return rt::Items(
            {cifras == 2 ? "P00P2" : "P00P3", p_lngPartida, entero, ".", rt::Right(texto, cifras)});
    }
    return nullptr;
}

// One box record per filled box, in the order of the properties. False when
// a record cannot be built.
bool booRecuperarPartidas(rt::CollectionPtr& p_Declaracion, rt::CollectionPtr& p_colLineas) {
    bool correcto = false;
    rt::Trap trap("Recuperar partidas");
    trap.Step([&] {
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        gfic::clsProcesadorFicheros& procesador = detail::Procesador();
        rt::CollectionPtr propiedades = rt::Collection::New();
        objetos.ObtenerListaPropiedades(kObjeto, propiedades);
        for (const rt::Variant& nombre : *propiedades) {
            const std::string propiedad = rt::CStr(nombre);
            const int32_t partida = objetos.lngPartida(kObjeto, propiedad);
            if (partida <= 0) continue;
            rt::CollectionPtr valores = ValoresPartida(objetos, p_Declaracion, propiedad, partida);
            if (!valores) continue;
            const std::string linea = procesador.strCOL_FTO(rt::CStr(valores->Item(1)), valores);
            if (linea.empty()) return;
            p_colLineas->Add(linea);
        }
        correcto = true;
    });
    return correcto && trap.Ok();
}

// "R18": one line per country whose answers are not all as created.
bool booOtrasOperacionesIntracomunitarias(rt::CollectionPtr& p_Declaracion,
                                          rt::CollectionPtr& p_colRegistros) {
    rt::Trap trap("OtrasOperacionesIntracomunitarias");
    trap.Step([&] {
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        for (int i = 1; i <= kPaises; ++i) {
            const std::string indice = (i < 10 ? "0" : "") + std::to_string(i);
            const std::string propiedad = "G_PAIS_" + indice;
            std::string respuesta, destino, revocacion;
            objetos.RecuperarValor(kObjeto, propiedad, respuesta, p_Declaracion);
            objetos.RecuperarValor(kObjeto, propiedad + "_DES", destino, p_Declaracion);
            objetos.RecuperarValor(kObjeto, propiedad + "_REV", revocacion, p_Declaracion);
            if (rt::Trim(respuesta) == "_" && rt::Trim(destino) == "N" && rt::Trim(revocacion) == "N")
                continue;
            const std::string r = rt::UCase(rt::Trim(respuesta));
            const std::string marcas = r == "S" ? "SN" : r == "N" ? "NS" : "NN";
            p_colRegistros->Add("R18" + indice + marcas + rt::UCase(rt::Trim(destino)) +
                                rt::UCase(rt::Trim(revocacion)));
        }
    });
    return trap.Ok();
}

// Appends a line of at most 75 characters, cutting a longer one at its last
// blank within 76 characters (the blanks at the cut dropped), or at 75
// characters when it has none. A piece that a cut leaves empty is dropped.
void AgregarLinea(const std::string& p_strLinea, rt::CollectionPtr& p_colLineas, bool p_booCorte = false) {
    if (rt::Len(p_strLinea) <= kAnchoObservaciones) {
        if (!p_booCorte || !p_strLinea.empty()) p_colLineas->Add(p_strLinea);
        return;
    }
    const int32_t blanco = rt::InStrRev(rt::Left(p_strLinea, kAnchoObservaciones + 1), " ");
    if (blanco > 0) {
        AgregarLinea(rt::RTrim(rt::Left(p_strLinea, blanco)), p_colLineas, true);
        AgregarLinea(rt::LTrim(rt::Mid(p_strLinea, blanco + 1)), p_colLineas, true);
    } else {
        AgregarLinea(rt::Left(p_strLinea, kAnchoObservaciones), p_colLineas, true);
        AgregarLinea(rt::Mid(p_strLinea, kAnchoObservaciones + 1), p_colLineas, true);
    }
}

// The observation lines of a text. A line ends at a carriage return, at a
// line feed (the editors of the screens end their lines with a line feed
// alone) or at the pair of both; an empty line between two line ends stays,
// the end of the text adds none. A tab becomes a blank, as every value the
// record engine formats loses its tabs.
rt::CollectionPtr DescomponerTexto(std::string_view p_strTexto) {
    rt::CollectionPtr lineas = rt::Collection::New();
    rt::Trap trap("Descomponer cadena");
    trap.Step([&] {
        std::string linea;
        bool trasRetorno = false;
        // Line ends and tabs are single bytes in UTF-8 and never part of
        // another character, so the text is walked byte by byte.
        for (const char c : p_strTexto) {
            const bool avance = c == '\n' && trasRetorno;
            trasRetorno = c == '\r';
            if (avance) continue;
            if (c == '\r' || c == '\n') {
                AgregarLinea(linea, lineas);
                linea.clear();
            } else {
                linea += c == '\t' ? ' ' : c;
            }
        }
        if (!linea.empty()) AgregarLinea(linea, lineas);
    });
    return lineas;
}

bool booObservaciones(rt::CollectionPtr& p_Declaracion, rt::CollectionPtr& p_colRegistros) {
    rt::Trap trap("Observaciones");
    trap.Step([&] {
        std::string texto;
        detail::Objetos().RecuperarValor(kObjeto, "OBSERVACIONES", texto, p_Declaracion);
        const rt::CollectionPtr lineas = DescomponerTexto(texto);
        for (const rt::Variant& linea : *lineas) p_colRegistros->Add("R19" + rt::CStr(linea));
    });
    return trap.Ok();
}

}  // namespace

bool clsDeclaracion::booMEM_IMP(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colRegistros,
                                std::string_view p_strTipoReg) {
    bool agregado = false;
    rt::Trap trap("MEM -> IMP (Declaracion)");
    trap.Step([&] {
        // The lines of the type go to the list only when all of them were
        // made.
        rt::CollectionPtr lineas = rt::Collection::New();
        if (p_strTipoReg == "PARTIDAS") {
            if (!booRecuperarPartidas(p_Datos, lineas)) return;
        } else if (p_strTipoReg == "R18") {
            if (!booOtrasOperacionesIntracomunitarias(p_Datos, lineas)) return;
        } else if (p_strTipoReg == "R19") {
            if (!booObservaciones(p_Datos, lineas)) return;
        } else {
            rt::CollectionPtr valores;
            if (!detail::booValoresFichero(p_Datos, kObjeto, valores)) return;
            if (!detail::booAgregarRegistro(p_strTipoReg, valores, lineas)) return;
        }
        for (const rt::Variant& linea : *lineas) p_colRegistros->Add(linea);
        agregado = true;
    });
    return agregado && trap.Ok();
}

}  // namespace hq
