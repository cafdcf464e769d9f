#include "gobj/clsDefinicionObjeto.h"

#include "NumerosTexto.h"
#include "common/FuncConversionYColecciones.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

#include <optional>

namespace gobj {

namespace F = FuncConversionYColecciones;

namespace {

std::string Clave(int32_t numero) {
    return "K_" + std::to_string(numero);
}

// "DD-MM-YYYY" to "YYYYMMDD".
std::string FechaFichero(const std::string& fecha) {
    if (fecha.empty()) return "";
    return rt::Mid(fecha, 7, 4) + rt::Mid(fecha, 4, 2) + rt::Mid(fecha, 1, 2);
}

int16_t DecimalesAcotados(int16_t d) {
    return d < 0 ? 0 : (d > 4 ? 4 : d);
}

}  // namespace

clsDefinicionObjeto::clsDefinicionObjeto() : m_Propiedades(rt::Collection::New()) {}

const rt::Variant& clsDefinicionObjeto::Celda(std::string_view p_strPropiedad, int32_t p_lngColumna) const {
    if (!m_Propiedades) rt::Raise(rt::err::ObjectNotSet);
    const auto* fila = dynamic_cast<const rt::Collection*>(m_Propiedades->Item(p_strPropiedad).Obj().get());
    if (!fila) rt::Raise(rt::err::TypeMismatch);
    return fila->Item(p_lngColumna);
}

const rt::Variant& clsDefinicionObjeto::Celda(const rt::Collection* p_Fila, std::string_view p_strPropiedad,
                                              int32_t p_lngColumna) const {
    return p_Fila ? p_Fila->Item(p_lngColumna) : Celda(p_strPropiedad, p_lngColumna);
}

std::string clsDefinicionObjeto::Columna(const rt::Collection* p_Fila, std::string_view p_strPropiedad,
                                         int32_t p_lngColumna) const {
    return rt::CStr(Celda(p_Fila, p_strPropiedad, p_lngColumna));
}

const rt::Collection& clsDefinicionObjeto::FilaEn(int32_t p_lngPosicion) const {
    if (!m_Propiedades) rt::Raise(rt::err::ObjectNotSet);
    const auto* fila = dynamic_cast<const rt::Collection*>(m_Propiedades->Item(p_lngPosicion).Obj().get());
    if (!fila) rt::Raise(rt::err::TypeMismatch);
    return *fila;
}

namespace {

// A cell's text without its outer blanks, when it is a text that upper-casing
// would not change (the usual case: the loaded rows are trimmed texts in
// capitals); nothing otherwise.
std::optional<std::string_view> TextoEnMayusculas(const rt::Variant& p_Celda) {
    if (!p_Celda.IsString()) return std::nullopt;
    std::string_view t = p_Celda.Str();
    for (char c : t)
        if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z')) return std::nullopt;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

std::string TextoCelda(const rt::Variant& p_Celda) {
    if (const auto t = TextoEnMayusculas(p_Celda)) return std::string(*t);
    return rt::UCase(rt::Trim(rt::CStr(p_Celda)));
}

int32_t EnteroCelda(const rt::Variant& p_Celda) {
    if (const auto t = TextoEnMayusculas(p_Celda)) return detail::EnteroInvariante(*t);
    return detail::EnteroInvariante(rt::Trim(rt::UCase(rt::CStr(p_Celda))));
}

}  // namespace

std::string clsDefinicionObjeto::TextoColumna(const rt::Collection* p_Fila, std::string_view p_strPropiedad,
                                              int32_t p_lngColumna, const char* p_strTitulo) const {
    try {
        return TextoCelda(Celda(p_Fila, p_strPropiedad, p_lngColumna));
    } catch (...) {
        rt::ShowErrorBox(p_strTitulo);
        return {};
    }
}

int32_t clsDefinicionObjeto::EnteroColumna(const rt::Collection* p_Fila, std::string_view p_strPropiedad,
                                           int32_t p_lngColumna, const char* p_strTitulo) const {
    try {
        return EnteroCelda(Celda(p_Fila, p_strPropiedad, p_lngColumna));
    } catch (...) {
        rt::ShowErrorBox(p_strTitulo);
        return 0;
    }
}

bool clsDefinicionObjeto::booTipoYLongitud(std::string_view p_strPropiedad, std::string& p_strTipo,
                                           int32_t& p_lngLongitud) const {
    try {
        std::string tipo = TextoCelda(Celda(p_strPropiedad, colTIPO));
        p_lngLongitud = EnteroCelda(Celda(p_strPropiedad, colNUM));
        p_strTipo = std::move(tipo);
        return true;
    } catch (...) {
        return false;
    }
}

bool clsDefinicionObjeto::MarcaColumna(std::string_view p_strPropiedad, int32_t p_lngColumna,
                                       std::string_view p_strMarca, const char* p_strTitulo) const {
    return TextoColumna(p_strPropiedad, p_lngColumna, p_strTitulo) == p_strMarca;
}

void clsDefinicionObjeto::AvisoTipoDesconocido(std::string_view p_strPropiedad, std::string_view p_strTipo,
                                               const char* p_strTitulo) const {
    rt::MsgBox("La propiedad '" + std::string(p_strPropiedad) + "' del objeto '" + m_strNombre +
                   "' tiene un tipo desconocido '" + std::string(p_strTipo) + "'",
               rt::vbInformation, p_strTitulo);
}

// ---- Load ---------------------------------------------------------------------

bool clsDefinicionObjeto::booCargarPropiedad(const rt::CollectionPtr& p_Propiedad) {
    rt::Trap trap("Cargar Propiedad");
    trap.Step([&] {
        if (!p_Propiedad || !m_Propiedades) rt::Raise(rt::err::ObjectNotSet);
        m_Propiedades->Add(p_Propiedad, rt::CStr(p_Propiedad->Item(colCAMPO)));
    });
    return trap.Ok();
}

// ---- Column getters -------------------------------------------------------------

int32_t clsDefinicionObjeto::lngNumero(std::string_view p) const {
    return EnteroColumna(p, colNUM, "Longitud del campo");
}
int32_t clsDefinicionObjeto::lngLongitudExterna(std::string_view p) const {
    return EnteroColumna(p, colLON_EXT, "Longitud externa del campo");
}
int32_t clsDefinicionObjeto::lngLongitudSalida(std::string_view p) const {
    return EnteroColumna(p, colLON_SAL, "Longitud salida del campo");
}
int32_t clsDefinicionObjeto::lngContador(std::string_view p) const {
    return EnteroColumna(p, colCONTADOR, "Contador");
}
int32_t clsDefinicionObjeto::lngContadorAlternativo(std::string_view p) const {
    return EnteroColumna(p, colCONTADOR_ALTERNATIVO, "Contador");
}
std::string clsDefinicionObjeto::strTipoMemoria(std::string_view p) const {
    return TextoColumna(p, colTIPO, "Tipo Memoria");
}
std::string clsDefinicionObjeto::strTipoDato(std::string_view p) const {
    return TextoColumna(p, colTIPO_DATO, "Tipo Dato");
}
std::string clsDefinicionObjeto::strTipoExterno(std::string_view p) const {
    return TextoColumna(p, colTIPO_EXT, "Tipo Externo");
}
std::string clsDefinicionObjeto::strTipoSalida(std::string_view p) const {
    return TextoColumna(p, colTIPO_SAL, "Tipo Salida");
}
std::string clsDefinicionObjeto::strModalidad(std::string_view p) const {
    return TextoColumna(p, colMODALIDAD, "Modalidad");
}
std::string clsDefinicionObjeto::strTag(std::string_view p) const {
    return TextoColumna(p, colTAG, "Tag");
}
bool clsDefinicionObjeto::booObligatorio(std::string_view p) const {
    return MarcaColumna(p, colOBLIGATORIO, "S", "Obligatorio");
}
bool clsDefinicionObjeto::booAdmiteNegativo(std::string_view p) const {
    return MarcaColumna(p, colADMITE_NEG, "S", "Admite Negativo");
}
bool clsDefinicionObjeto::booSubPartida(std::string_view p) const {
    return MarcaColumna(p, colSUBPARTIDA, "X", "SubPartida");
}

std::string clsDefinicionObjeto::strPropiedad(int16_t p_intNdx) const {
    std::string resultado;
    rt::Trap trap("Propiedad");
    trap.Quiet([&] {
        if (!m_Propiedades) rt::Raise(rt::err::ObjectNotSet);
        resultado = rt::UCase(rt::Trim(rt::CStr(m_Propiedades->ColAt(p_intNdx)->Item(colCAMPO))));
    });
    return resultado;
}

std::string clsDefinicionObjeto::strDescripcion(std::string_view p_strPropiedad,
                                                std::string_view p_strIdioma) const {
    std::string resultado;
    rt::Trap trap("Descripcion");
    trap.Step([&] {
        const bool euskera = rt::UCase(rt::Trim(p_strIdioma)) == "E";
        resultado = Columna(nullptr, p_strPropiedad, euskera ? colDES_EUS : colDES_CAS);
    });
    return resultado;
}

int32_t clsDefinicionObjeto::lngPartida(std::string_view p_strPropiedad) const {
    return Partida(nullptr, p_strPropiedad);
}

int32_t clsDefinicionObjeto::Partida(const rt::Collection* p_Fila, std::string_view p_strPropiedad) const {
    int32_t resultado = 0;
    rt::Trap trap("Partida");
    trap.Step([&] {
        const std::string texto = rt::Trim(Columna(p_Fila, p_strPropiedad, colPARTIDA));
        if (texto.empty()) return;
        resultado = detail::EnteroInvariante(rt::UCase(texto));
    });
    return resultado;
}

int16_t clsDefinicionObjeto::intDecimales(std::string_view p_strPropiedad) const {
    return Decimales(nullptr, p_strPropiedad);
}

int16_t clsDefinicionObjeto::Decimales(const rt::Collection* p_Fila, std::string_view p_strPropiedad) const {
    int16_t resultado = 0;
    rt::Trap trap("Decimales");
    trap.Step([&] {
        const std::string texto = rt::Trim(Columna(p_Fila, p_strPropiedad, colDECIMALES));
        if (texto.empty()) return;
        resultado = detail::EnteroCortoInicial(rt::UCase(texto));
    });
    return resultado;
}

rt::Variant clsDefinicionObjeto::varValorDefecto(std::string_view p_strPropiedad) const {
    rt::Variant resultado{std::string()};
    std::string tipo;
    bool fallo = false;
    try {
        const std::string texto = rt::Trim(Columna(nullptr, p_strPropiedad, colVAL_DEF));
        tipo = strTipoMemoria(p_strPropiedad);
        if (tipo == "CUR") {
            resultado = texto.empty() ? rt::Currency() : detail::ImporteInicial(texto);
        } else if (tipo == "LNG") {
            resultado = texto.empty() ? int32_t(0) : detail::EnteroInicial(texto);
        } else if (tipo == "BOO") {
            resultado = texto == "S";
        } else if (tipo == "STR") {
            resultado = texto;
        } else {
            resultado = std::string();
        }
    } catch (...) {
        rt::ShowErrorBox("Valor por defecto");
        fallo = true;
    }
    if (fallo) {
        // A default that cannot be read as its memory type gives that type's
        // neutral value: an instance then still holds the property.
        if (tipo == "CUR")
            resultado = rt::Currency();
        else if (tipo == "LNG")
            resultado = int32_t(0);
        else if (tipo == "BOO")
            resultado = false;
        else
            resultado = std::string();
    }
    return resultado;
}

void clsDefinicionObjeto::ObtenerListaPropiedades(rt::CollectionPtr& p_Lista) const {
    rt::Trap trap("Obtener Lista Propiedades");
    trap.Quiet([&] {
        if (!p_Lista) rt::Raise(rt::err::ObjectNotSet);
        p_Lista->Clear();
        for (const rt::Variant& fila : *m_Propiedades) p_Lista->Add(rt::CStr(fila.Col()->Item(colCAMPO)));
    });
}

// ---- Instances -------------------------------------------------------------------

bool clsDefinicionObjeto::booCrearObjeto(rt::CollectionPtr& p_Objeto) const {
    rt::Trap trap("Crear Objeto");
    if (!trap.Step([&] {
            if (!p_Objeto) rt::Raise(rt::err::ObjectNotSet);
            p_Objeto->Clear();
        }))
        return false;
    const int32_t n = m_Propiedades ? m_Propiedades->Count() : 0;
    for (int32_t i = 1; i <= n; ++i) {
        trap.Step([&] {
            const std::string campo = rt::CStr(m_Propiedades->ColAt(i)->Item(colCAMPO));
            const std::string tipo = strTipoMemoria(campo);
            if (tipo != "LNG" && tipo != "CUR" && tipo != "BOO" && tipo != "STR") {
                rt::MsgBox("Propiedad de tipo desconocido '" + tipo + "'", rt::vbInformation, "Crear Objeto");
                trap.Fail();
                return;
            }
            const rt::Variant defecto = varValorDefecto(campo);
            rt::Variant valor;
            if (tipo == "LNG") {
                valor = defecto.Type() == rt::VarType::Long ? defecto : rt::Variant(rt::CLng(defecto));
            } else if (tipo == "CUR") {
                valor = defecto.Type() == rt::VarType::Currency ? defecto : rt::Variant(rt::CCur(defecto));
            } else if (tipo == "BOO") {
                valor = defecto.Type() == rt::VarType::Boolean ? defecto : rt::Variant(rt::CBool(defecto));
            } else {
                valor = rt::Variant(rt::CStr(defecto));
            }
            p_Objeto->Add(valor, campo);
        });
    }
    return trap.Ok();
}

// ---- Value texts ------------------------------------------------------------------

std::string clsDefinicionObjeto::strValorPAN(std::string_view p_strPropiedad,
                                             const rt::CollectionPtr& p_Objeto) const {
    return ValorPAN(nullptr, p_strPropiedad, p_Objeto);
}

std::string clsDefinicionObjeto::ValorPAN(const rt::Collection* p_Fila, std::string_view p_strPropiedad,
                                          const rt::CollectionPtr& p_Objeto) const {
    std::string resultado;
    rt::Trap trap("Valor PAN");
    trap.Step([&] {
        if (!p_Objeto) rt::Raise(rt::err::ObjectNotSet);
        const rt::Variant v = p_Objeto->Item(p_strPropiedad);
        const std::string tipo = TextoColumna(p_Fila, p_strPropiedad, colTIPO_DATO, "Tipo Dato");
        if (tipo == "IMPORTE") {
            resultado = F::str_currencyMEM_PAN(rt::CCur(v), true, 2, false);
        } else if (tipo == "ENTERO_EDIT") {
            resultado = F::str_currencyMEM_PAN(rt::CCur(v), true, 0, false);
        } else if (tipo == "REAL" || tipo == "PORCENTAJE") {
            resultado = F::str_currencyMEM_PAN(rt::CCur(v), false, Decimales(p_Fila, p_strPropiedad), false);
        } else if (tipo == "FECHA") {
            resultado = F::strFechaFormateada(rt::CStr(v));
        } else if (tipo == "TEXTO" || tipo == "EPIGRAFE" || tipo == "MARCA") {
            resultado = rt::Trim(rt::CStr(v));
        } else if (tipo == "LOGICO") {
            resultado = rt::CBool(v) ? "X" : "";
        } else if (tipo == "CODIGO") {
            const int32_t digitos = EnteroColumna(p_Fila, p_strPropiedad, colNUM, "Longitud del campo");
            resultado = digitos > 0 ? rt::Format(v, rt::String(digitos, "0")) : rt::CStr(v);
        } else if (tipo == "ENTERO") {
            resultado = rt::Trim(rt::CStr(v));
            if (resultado == "0") resultado.clear();
        } else {
            AvisoTipoDesconocido(p_strPropiedad, tipo, "Valor PAN");
        }
    });
    return resultado;
}

std::string clsDefinicionObjeto::strValorFIC(std::string_view p_strPropiedad,
                                             const rt::CollectionPtr& p_Objeto) const {
    return ValorFIC(nullptr, p_strPropiedad, p_Objeto);
}

std::string clsDefinicionObjeto::ValorFIC(const rt::Collection* p_Fila, std::string_view p_strPropiedad,
                                          const rt::CollectionPtr& p_Objeto) const {
    std::string resultado;
    rt::Trap trap("Valor FIC");
    trap.Step([&] {
        if (!p_Objeto) rt::Raise(rt::err::ObjectNotSet);
        const rt::Variant v = p_Objeto->Item(p_strPropiedad);
        const std::string tipo = TextoColumna(p_Fila, p_strPropiedad, colTIPO_DATO, "Tipo Dato");
        if (tipo == "IMPORTE" || tipo == "ENTERO_EDIT" || tipo == "REAL" || tipo == "PORCENTAJE") {
            const int32_t decimales =
                tipo == "IMPORTE" ? 2 : (tipo == "ENTERO_EDIT" ? 0 : Decimales(p_Fila, p_strPropiedad));
            resultado = F::str_currencyMEM_FIC(rt::CCur(v), decimales);
            if (resultado.empty()) resultado = "0";
        } else if (tipo == "FECHA") {
            resultado = FechaFichero(F::strFechaFormateada(rt::CStr(v)));
        } else if (tipo == "TEXTO" || tipo == "EPIGRAFE" || tipo == "MARCA") {
            resultado = rt::Trim(rt::CStr(v));
        } else if (tipo == "LOGICO") {
            resultado = rt::CBool(v) ? "X" : "";
        } else if (tipo == "CODIGO" || tipo == "ENTERO") {
            resultado = rt::Trim(rt::CStr(v));
            if (resultado.empty()) resultado = "0";
        } else {
            AvisoTipoDesconocido(p_strPropiedad, tipo, "Valor FIC");
        }
    });
    return resultado;
}

std::string clsDefinicionObjeto::strValorTablaPartidas(std::string_view p_strPropiedad,
                                                       const rt::CollectionPtr& p_Objeto,
                                                       bool& p_booTexto) const {
    return ValorTablaPartidas(nullptr, p_strPropiedad, p_Objeto, p_booTexto);
}

std::string clsDefinicionObjeto::ValorTablaPartidas(const rt::Collection* p_Fila,
                                                    std::string_view p_strPropiedad,
                                                    const rt::CollectionPtr& p_Objeto,
                                                    bool& p_booTexto) const {
    std::string resultado;
    rt::Trap trap("Valor Tabla Partidas");
    trap.Step([&] {
        if (!p_Objeto) rt::Raise(rt::err::ObjectNotSet);
        const rt::Variant v = p_Objeto->Item(p_strPropiedad);
        const std::string tipo = TextoColumna(p_Fila, p_strPropiedad, colTIPO_DATO, "Tipo Dato");
        if (tipo == "IMPORTE") {
            resultado = F::strQuitarPuntoDecimal(F::str_currencyMEM_FIC(rt::CCur(v), 2));
        } else if (tipo == "ENTERO_EDIT") {
            resultado = F::str_currencyMEM_FIC(rt::CCur(v), 0);
        } else if (tipo == "REAL" || tipo == "PORCENTAJE") {
            int64_t escala = 1;
            for (int16_t i = 0; i < DecimalesAcotados(Decimales(p_Fila, p_strPropiedad)); ++i) escala *= 10;
            resultado = F::str_currencyMEM_FIC(rt::CCur(v) * escala, 0);
        } else if (tipo == "FECHA") {
            resultado = p_booTexto ? F::strFechaFD_FA(rt::CStr(v)) : std::string();
        } else if (tipo == "TEXTO" || tipo == "EPIGRAFE" || tipo == "MARCA") {
            resultado = rt::Trim(rt::CStr(v));
        } else if (tipo == "LOGICO") {
            resultado = rt::CBool(v) ? "1" : "";
        } else if (tipo == "CODIGO" || tipo == "ENTERO") {
            resultado = rt::Trim(rt::CStr(v));
            if (resultado == "0") resultado.clear();
        } else {
            AvisoTipoDesconocido(p_strPropiedad, tipo, "Valor Tabla Partidas");
        }
    });
    return resultado;
}

// ---- Value tables -------------------------------------------------------------------

bool clsDefinicionObjeto::booObtenerMAC(const rt::CollectionPtr& p_Objeto, rt::CollectionPtr& p_MAC,
                                        bool p_booAlternativo, bool p_booFichero) const {
    rt::Trap trap(p_booFichero ? "Obtener MAC FIC" : "Obtener MAC");
    const int32_t n = m_Propiedades ? m_Propiedades->Count() : 0;
    for (int32_t i = 1; i <= n; ++i) {
        trap.Step([&] {
            if (!p_MAC) rt::Raise(rt::err::ObjectNotSet);
            const rt::Collection& fila = FilaEn(i);
            const std::string campo = rt::CStr(fila.Item(colCAMPO));
            const int32_t contador = EnteroColumna(
                &fila, campo, p_booAlternativo ? colCONTADOR_ALTERNATIVO : colCONTADOR, "Contador");
            if (contador == 0) return;
            const std::string texto =
                p_booFichero ? ValorFIC(&fila, campo, p_Objeto) : ValorPAN(&fila, campo, p_Objeto);
            p_MAC->Add(texto, Clave(contador));
        });
    }
    return trap.Ok();
}

bool clsDefinicionObjeto::booObtenerMAC_IMP(const rt::CollectionPtr& p_Objeto, rt::CollectionPtr& p_MAC_IMP,
                                            bool p_booUtilizarContadorAlternativo) const {
    return booObtenerMAC(p_Objeto, p_MAC_IMP, p_booUtilizarContadorAlternativo, false);
}

bool clsDefinicionObjeto::booObtenerMAC_FIC(const rt::CollectionPtr& p_Objeto, rt::CollectionPtr& p_MAC_FIC,
                                            bool p_booUtilizarContadorAlternativo) const {
    return booObtenerMAC(p_Objeto, p_MAC_FIC, p_booUtilizarContadorAlternativo, true);
}

bool clsDefinicionObjeto::booObtenerTablaPartidas(const rt::CollectionPtr& p_Objeto,
                                                  rt::CollectionPtr& p_TablaPartidas,
                                                  bool& p_booTexto) const {
    rt::Trap trap("Obtener Tabla de Partidas");
    const int32_t n = m_Propiedades ? m_Propiedades->Count() : 0;
    for (int32_t i = 1; i <= n; ++i) {
        trap.Step([&] {
            if (!p_TablaPartidas) rt::Raise(rt::err::ObjectNotSet);
            const rt::Collection& fila = FilaEn(i);
            const std::string campo = rt::CStr(fila.Item(colCAMPO));
            const int32_t partida = Partida(&fila, campo);
            if (partida <= 0) return;
            if (!p_booTexto && TextoColumna(&fila, campo, colTIPO, "Tipo Memoria") == "STR") return;
            const std::string texto = ValorTablaPartidas(&fila, campo, p_Objeto, p_booTexto);
            if (texto.empty()) return;
            rt::CollectionPtr registro = rt::Collection::New();
            registro->Add(std::to_string(partida), "PARTIDA");
            registro->Add(texto, "VALOR");
            p_TablaPartidas->Add(registro, Clave(partida));
        });
    }
    return trap.Ok();
}

}  // namespace gobj
