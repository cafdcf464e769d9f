// The rule engine shared by the validators of forms 036 and 037.
#include "gesval/MotorValidacion.h"

#include <dlfcn.h>

#include <filesystem>

#include "gesval/clsEpigrafes.h"
#include "gesval/clsGestorErrores.h"
#include "rt/convert.h"
#include "rt/date.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "uqgen/clsValNIF.h"

namespace gesval::detail {

const rt::CollectionPtr& Ref(const rt::CollectionPtr& p_col) {
    if (!p_col) rt::Raise(rt::err::ObjectNotSet);
    return p_col;
}

std::string CarpetaBiblioteca() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&CarpetaBiblioteca), &info) == 0 || !info.dli_fname) return "";
    return std::filesystem::path(info.dli_fname).parent_path().string();
}

namespace {

// A value of an activity-code row as text: null and empty give "".
std::string TextoFila(const rt::CollectionPtr& fila, int32_t posicion) {
    const rt::Variant& v = fila->Item(posicion);
    if (v.IsNull() || v.IsEmpty()) return "";
    return rt::CStr(v);
}

// A flag of an activity-code row: null, empty and any form of False are
// False. The storages render Booleans as "S"/"N", 0/1, -1 or their words.
bool FlagFila(const rt::CollectionPtr& fila, int32_t posicion) {
    const rt::Variant& v = fila->Item(posicion);
    if (v.IsNull() || v.IsEmpty()) return false;
    if (v.Type() == rt::VarType::Boolean) return v.Bool();
    if (v.IsNumericType()) return v.ToDbl() != 0;
    const std::string texto = rt::UCase(rt::Trim(rt::CStr(v)));
    if (texto.empty()) return false;
    if (rt::IsNumericText(texto)) return rt::Val(texto) != 0;
    return texto == "S" || texto == "SI" || texto == "SÍ" || texto == "X" || texto == "TRUE" ||
           texto == "VERDADERO" || texto == "YES";
}

std::string Marca(bool flag) {
    return flag ? "X" : "";
}

}  // namespace

MotorValidacion::MotorValidacion()
    : m_goGestorObjetos(std::make_shared<gobj::clsgestorObjetos>()),
      m_colTablas(rt::Collection::New()),
      m_colIncompatibles(rt::Collection::New()),
      m_colObligatorios(rt::Collection::New()),
      m_colCatalogoEpigrafes(rt::Collection::New()) {}

MotorValidacion::~MotorValidacion() = default;

gobj::clsgestorObjetos& MotorValidacion::Gestor() const {
    if (!m_goGestorObjetos) rt::Raise(rt::err::ObjectNotSet);
    return *m_goGestorObjetos;
}

// ---- Reading values ----------------------------------------------------------------------

bool MotorValidacion::LeerTexto(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                const rt::CollectionPtr& p_Instancia, std::string& p_strValor) {
    rt::CollectionPtr instancia = p_Instancia;
    return Gestor().RecuperarValor(p_strObjeto, p_strPropiedad, p_strValor, instancia);
}

std::string MotorValidacion::Texto(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                   const rt::CollectionPtr& p_Instancia) {
    std::string valor;
    LeerTexto(p_strObjeto, p_strPropiedad, p_Instancia, valor);
    return valor;
}

int32_t MotorValidacion::Entero(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                const rt::CollectionPtr& p_Instancia) {
    int32_t valor = 0;
    rt::CollectionPtr instancia = p_Instancia;
    Gestor().RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia);
    return valor;
}

rt::Currency MotorValidacion::Importe(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                      const rt::CollectionPtr& p_Instancia) {
    rt::Currency valor;
    rt::CollectionPtr instancia = p_Instancia;
    Gestor().RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia);
    return valor;
}

bool MotorValidacion::Asignar(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                              const rt::Variant& p_valor, const rt::CollectionPtr& p_Instancia) {
    rt::CollectionPtr instancia = p_Instancia;
    return Gestor().AsignarValor(p_strObjeto, p_strPropiedad, p_valor, instancia);
}

rt::CollectionPtr MotorValidacion::Declaracion(const rt::CollectionPtr& p_Datos) const {
    return Ref(p_Datos)->Col(m_strOBJ_DECLARACION);
}

rt::CollectionPtr MotorValidacion::Declarante(const rt::CollectionPtr& p_Datos) const {
    return Ref(p_Datos)->Col(m_strOBJ_DECLARANTE);
}

std::string MotorValidacion::strHoy() {
    return rt::Format(rt::Variant(rt::Today()), "yyyymmdd");
}

// ---- Tables --------------------------------------------------------------------------------

bool MotorValidacion::booEstablecerTablas(std::string_view p_strInc, std::string_view p_strObl) {
    rt::Trap trap("Establecer Tablas Validaciones");
    trap.Step([&] {
        m_colIncompatibles.reset();
        m_colIncompatibles = Ref(m_colTablas)->Col(p_strInc);
    });
    trap.Step([&] {
        m_colObligatorios.reset();
        m_colObligatorios = Ref(m_colTablas)->Col(p_strObl);
    });
    return trap.Ok();
}

namespace {
bool RecuperarRelacion(const rt::CollectionPtr& tabla, std::string_view campo, rt::CollectionPtr& lista) {
    try {
        if (!tabla || !tabla->Contains(campo)) return false;
        lista = tabla->Col(campo);
        return true;
    } catch (...) {
        return false;
    }
}
}  // namespace

bool MotorValidacion::booRecuperarIncompatibles(std::string_view p_strCampo, rt::CollectionPtr& p_colLista) {
    return RecuperarRelacion(m_colIncompatibles, p_strCampo, p_colLista);
}

bool MotorValidacion::booRecuperarObligatorios(std::string_view p_strCampo, rt::CollectionPtr& p_colLista) {
    return RecuperarRelacion(m_colObligatorios, p_strCampo, p_colLista);
}

bool MotorValidacion::booRelacion(bool p_booIncompatible, const rt::CollectionPtr& p_colDatos,
                                  const rt::CollectionPtr& p_colErrores, std::string_view p_strObj,
                                  const char* p_strTitulo) {
    rt::Trap trap(p_strTitulo);
    rt::CollectionPtr propiedades = rt::Collection::New();
    trap.Step([&] { Gestor().ObtenerListaPropiedades(p_strObj, propiedades); });
    for (const rt::Variant& nombre : *propiedades) {
        trap.Step([&] {
            const std::string propiedad = rt::CStr(nombre);
            rt::CollectionPtr relacionadas;
            const bool listada = p_booIncompatible ? booRecuperarIncompatibles(propiedad, relacionadas)
                                                   : booRecuperarObligatorios(propiedad, relacionadas);
            if (!listada) return;
            if (Texto(p_strObj, propiedad, p_colDatos) != "S") return;
            for (const rt::Variant& otra : *relacionadas) {
                trap.Step([&] {
                    const std::string relacionada = rt::CStr(otra);
                    const std::string valor = Texto(p_strObj, relacionada, p_colDatos);
                    if (p_booIncompatible ? valor == "S" : (valor == "N" || valor == "_")) {
                        voidAñadirError(p_booIncompatible ? 10 : 11, p_strObj, kGrave, p_colErrores,
                                        propiedad, relacionada);
                        trap.Fail();
                    }
                });
            }
        });
    }
    return trap.Ok();
}

bool MotorValidacion::booIncompatibilidades(const rt::CollectionPtr& p_colDatos,
                                            const rt::CollectionPtr& p_colErrores,
                                            std::string_view p_strObj) {
    return booRelacion(true, p_colDatos, p_colErrores, p_strObj, "Incompatibilidades");
}

bool MotorValidacion::booObligatorias(const rt::CollectionPtr& p_colDatos,
                                      const rt::CollectionPtr& p_colErrores, std::string_view p_strObj) {
    return booRelacion(false, p_colDatos, p_colErrores, p_strObj, "Obligatorias");
}

// ---- Error records and the mandatory-field rule ----------------------------------------

void MotorValidacion::voidAñadirError(int32_t p_lngCodigo, std::string_view p_strObjeto,
                                      std::string_view p_strTipo, const rt::CollectionPtr& p_colErrores,
                                      std::string_view p_strCampo1, std::string_view p_strCampo2) {
    rt::Trap trap("voidAñadirError");
    trap.Step([&] {
        rt::CollectionPtr error = rt::Collection::New();
        error->Add(p_lngCodigo, "COD");
        error->Add(std::string(p_strObjeto), "OBJ");
        error->Add(std::string(p_strCampo1), "CMP1");
        error->Add(std::string(p_strCampo2), "CMP2");
        error->Add(std::string(p_strTipo), "TIP");
        Ref(p_colErrores)->Add(error);
    });
}

bool MotorValidacion::booCamposObligatorios(std::string_view p_strObjeto, const rt::CollectionPtr& p_colDatos,
                                            const rt::CollectionPtr& p_colErrores,
                                            std::string_view p_strModelo) {
    rt::Trap trap("Campos obligatorios");
    rt::CollectionPtr propiedades = rt::Collection::New();
    trap.Step([&] { Gestor().ObtenerListaPropiedades(p_strObjeto, propiedades); });
    const std::string modelo = rt::Right(p_strModelo, 1);
    bool falta = false;
    for (int32_t i = 1; i <= propiedades->Count() && !falta; ++i) {
        const std::string propiedad = rt::CStr(propiedades->Item(i));
        // A failure while the property is examined counts as that property
        // missing.
        const bool examinada = trap.Step([&] {
            if (!Gestor().booErrorDatoObligatorio(p_strObjeto, propiedad, p_colDatos)) return;
            const std::string modalidad = Gestor().strModalidad(p_strObjeto, propiedad);
            if (modalidad.empty() || modalidad == modelo) falta = true;
        });
        if (!examinada) falta = true;
        if (falta) voidAñadirError(1, p_strObjeto, kGrave, p_colErrores, propiedad);
    }
    return !falta && trap.Ok();
}

// ---- Box tests ------------------------------------------------------------------------------

bool MotorValidacion::booCasillaAfirmativa(std::string_view p_strCasilla,
                                           const rt::CollectionPtr& p_colDatos) {
    try {
        return Texto(m_strOBJ_DECLARACION, p_strCasilla, p_colDatos) == "S";
    } catch (...) {
        return false;
    }
}

bool MotorValidacion::booCasillaNegativa(std::string_view p_strCasilla, const rt::CollectionPtr& p_colDatos) {
    try {
        return Texto(m_strOBJ_DECLARACION, p_strCasilla, p_colDatos) == "N";
    } catch (...) {
        return false;
    }
}

bool MotorValidacion::booCasillaSinContestar(std::string_view p_strCasilla,
                                             const rt::CollectionPtr& p_colDatos) {
    try {
        return Texto(m_strOBJ_DECLARACION, p_strCasilla, p_colDatos) == "_";
    } catch (...) {
        return false;
    }
}

bool MotorValidacion::booCampoVacio(std::string_view p_strCampo, const rt::CollectionPtr& p_colDatos) {
    try {
        return rt::Trim(Texto(m_strOBJ_DECLARACION, p_strCampo, p_colDatos)).empty();
    } catch (...) {
        return true;
    }
}

bool MotorValidacion::booCasillaVacia(std::string_view p_strCampo, const rt::CollectionPtr& p_colDatos) {
    return booCampoVacio(p_strCampo, p_colDatos);
}

bool MotorValidacion::booCasillaCero(std::string_view p_strCampo, const rt::CollectionPtr& p_colDatos) {
    try {
        // A whole-number property is read as the whole number it holds, any
        // other as an amount.
        if (Gestor().strTipoMemoria(m_strOBJ_DECLARACION, p_strCampo) == "LNG")
            return Entero(m_strOBJ_DECLARACION, p_strCampo, p_colDatos) == 0;
        return Importe(m_strOBJ_DECLARACION, p_strCampo, p_colDatos).IsZero();
    } catch (...) {
        return true;
    }
}

namespace {
bool AlgunaAfirmativa(MotorValidacion& motor, std::initializer_list<const char*> casillas,
                      const rt::CollectionPtr& datos,
                      bool (MotorValidacion::*prueba)(std::string_view, const rt::CollectionPtr&)) {
    bool alguna = false;
    for (const char* casilla : casillas) alguna = (motor.*prueba)(casilla, datos) || alguna;
    return alguna;
}
}  // namespace

bool MotorValidacion::booCasillasRenMod(const rt::CollectionPtr& p_colDatos) {
    return AlgunaAfirmativa(*this, {"IRPF_EOBJ_OPC", "IRPF_EOBJ_REV", "IRPF_EOBJ_EXC", "IRPF_RN_EOBJ"},
                            p_colDatos, &MotorValidacion::booCasillaAfirmativa);
}

bool MotorValidacion::booCasillasIvaSim(const rt::CollectionPtr& p_colDatos) {
    return AlgunaAfirmativa(*this, {"IVA_RS_REN", "IVA_RS_REV", "IVA_RS_EXC", "IVA_RS"}, p_colDatos,
                            &MotorValidacion::booCasillaAfirmativa);
}

bool MotorValidacion::booCasillasIvaAgr(const rt::CollectionPtr& p_colDatos) {
    return AlgunaAfirmativa(*this, {"IVA_RSAGP_REN", "IVA_RSAGP_REV", "IVA_RSAGP_EXC", "IVA_AGP"}, p_colDatos,
                            &MotorValidacion::booCasillaAfirmativa);
}

// ---- Code lists and NIF ------------------------------------------------------------------

bool MotorValidacion::booValidarSiglas(const rt::CollectionPtr& p_colSiglas, std::string_view p_strCod) {
    try {
        const std::string clave = "K_" + std::string(p_strCod);
        if (!Ref(p_colSiglas)->Contains(clave)) return false;
        return p_colSiglas->Col(clave)->Contains("DES_CAS");
    } catch (...) {
        return false;
    }
}

namespace {
std::string CampoNombre(std::string_view idioma) {
    if (idioma == "C") return "DES_CAS";
    if (idioma == "E") return "DES_EUS";
    rt::Raise(rt::err::InvalidCall);
}
}  // namespace

bool MotorValidacion::booValidarProvincia(const rt::CollectionPtr& p_colProvincias,
                                          std::string_view p_strProv, bool& p_booCorrecta,
                                          std::string_view p_strIdioma, int32_t& p_lngCod) {
    p_booCorrecta = false;
    try {
        const int32_t n = Ref(p_colProvincias)->Count();
        for (int32_t i = 1; i <= n; ++i) {
            const rt::CollectionPtr entrada = p_colProvincias->Col("K_" + std::to_string(i));
            if (rt::CStr(entrada->Item(CampoNombre(p_strIdioma))) == p_strProv) {
                p_booCorrecta = true;
                p_lngCod = rt::CLng(entrada->Item("CODIGO"));
                break;
            }
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool MotorValidacion::booValidarPais(const rt::CollectionPtr& p_colPaises, std::string_view p_strPais,
                                     bool& p_booCorrecta, std::string_view p_strIdioma, int32_t& p_lngCod) {
    p_booCorrecta = false;
    try {
        const int32_t n = Ref(p_colPaises)->Count();
        const int32_t largo = rt::Len(p_strPais);
        for (int32_t i = 1; i <= n; ++i) {
            const rt::CollectionPtr entrada = p_colPaises->ColAt(i);
            if (rt::Left(rt::CStr(entrada->Item(CampoNombre(p_strIdioma))), largo) == p_strPais) {
                p_booCorrecta = true;
                p_lngCod = rt::CLng(entrada->Item("CODIGO"));
                break;
            }
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool MotorValidacion::booNIFCorrecto(std::string_view p_strNif) {
    bool correcto = false;
    rt::Trap trap("booNIFCorrecto");
    trap.Step([&] {
        uqgen::clsValNIF nif;
        nif.strValor(p_strNif);
        correcto = nif.booVal_Correcto();
    });
    return correcto;
}

// ---- Activity codes ----------------------------------------------------------------------

bool MotorValidacion::booAlmacenarEpigrafes(const rt::CollectionPtr& p_colDatos) {
    rt::Trap trap("Almacenar epígrafes");
    m_colCatalogoEpigrafes = rt::Collection::New();
    rt::CollectionPtr seccion;
    rt::CollectionPtr lista;
    std::string digito;
    auto cerrar = [&] {
        if (!seccion) return;
        trap.Step([&] { seccion->Add(lista, "LISTA"); });
        trap.Step([&] { m_colCatalogoEpigrafes->Add(seccion, "SEC_" + digito); });
        seccion.reset();
    };
    int32_t filas = 0;
    trap.Step([&] { filas = Ref(p_colDatos)->Count(); });
    for (int32_t i = 1; i <= filas; ++i) {
        rt::CollectionPtr fila;
        std::string codigo;
        if (!trap.Step([&] {
                fila = p_colDatos->ColAt(i);
                codigo = TextoFila(fila, 1);
            }))
            continue;
        if (rt::Right(codigo, 5) == "00000") {
            cerrar();
            trap.Step([&] {
                seccion = rt::Collection::New();
                lista = rt::Collection::New();
                digito = rt::Left(codigo, 1);
                seccion->Add(digito, "NUM");
                seccion->Add(TextoFila(fila, 5), "DESC");
                seccion->Add(TextoFila(fila, 6), "DESE");
            });
        } else {
            trap.Step([&] {
                rt::CollectionPtr entrada = rt::Collection::New();
                std::string pan = TextoFila(fila, 2);
                entrada->Add(codigo, "NUM");
                entrada->Add(pan.empty() ? codigo : pan, "NUM_PAN");
                entrada->Add(TextoFila(fila, 5), "CDES_LARGA");
                entrada->Add(TextoFila(fila, 3), "CDES_CORTA");
                entrada->Add(TextoFila(fila, 6), "EDES_LARGA");
                entrada->Add(TextoFila(fila, 4), "EDES_CORTA");
                entrada->Add(Marca(FlagFila(fila, 7)), "IVA_SIM");
                entrada->Add(Marca(FlagFila(fila, 8)), "IVA_AGR");
                entrada->Add(Marca(FlagFila(fila, 9)), "REN_MOD");
                entrada->Add(Marca(FlagFila(fila, 10)), "IVA_COM_MIN");
                entrada->Add(Marca(FlagFila(fila, 11)), "PROPIO");
                entrada->Add(Marca(FlagFila(fila, 12)), "EXENTO_IVA");
                // An entry before the first section header belongs to no
                // section.
                Ref(lista)->Add(entrada, codigo);
            });
        }
    }
    cerrar();
    trap.Step([&] { Ref(m_colTablas)->Add(m_colCatalogoEpigrafes, "EPIGRAFES"); });
    return trap.Ok();
}

bool MotorValidacion::booAlmacenarCatalogoEpigrafes(const rt::CollectionPtr& p_colCatalogo) {
    rt::Trap trap("Almacenar epígrafes");
    m_colCatalogoEpigrafes = p_colCatalogo ? p_colCatalogo : rt::Collection::New();
    trap.Step([&] { Ref(m_colTablas)->Add(m_colCatalogoEpigrafes, "EPIGRAFES"); });
    return trap.Ok();
}

bool MotorValidacion::DefinirTipo(const rt::CollectionPtr& p_colDatos, bool& p_booSim, bool& p_booAgr,
                                  bool& p_booMod, bool& p_booCom, bool* p_booExenIva) {
    rt::Trap trap("Tipo de epígrafe");
    int32_t codigo = 0;
    trap.Step([&] { codigo = Entero(m_strOBJ_DECLARACION, "EPI_COD", p_colDatos); });
    trap.Step([&] {
        clsEpigrafes epigrafe;
        epigrafe.colEpigrafes(Ref(m_colTablas)->Col("EPIGRAFES"));
        if (!epigrafe.booPropiedadesEpigrafe(codigo)) return;
        p_booAgr = epigrafe.booIvaAgricultura();
        p_booSim = epigrafe.booIvaSimplificado();
        p_booMod = epigrafe.booRentaModulos();
        p_booCom = epigrafe.booIvaComercioMinorista();
        if (p_booExenIva) *p_booExenIva = epigrafe.booExentoIva();
    });
    return trap.Ok();
}

// ---- Error report --------------------------------------------------------------------------

bool MotorValidacion::booExistenErrores(const rt::CollectionPtr& p_colErrores) {
    rt::Trap trap("Existen Errores");
    bool existen = false;
    trap.Step([&] {
        for (const rt::Variant& grupo : *Ref(p_colErrores)) {
            if (grupo.Col()->Item(3).Col()->Count() > 0) {
                existen = true;
                return;
            }
        }
    });
    // A list that cannot be read is taken as holding errors.
    return existen || trap.Failed();
}

bool MotorValidacion::booMostrarErrores(const rt::CollectionPtr& p_colErrores,
                                        const rt::CollectionPtr& p_colMensajes) {
    if (!booExistenErrores(p_colErrores)) return true;
    rt::Trap trap("Mostrar Errores");
    trap.Step([&] {
        clsGestorErrores informe;
        if (!informe.booInicializar(p_colErrores, p_colMensajes, CarpetaBiblioteca() + "/Errores.txt") ||
            !informe.booDetallarErrores())
            trap.Fail();
    });
    return trap.Ok();
}

}  // namespace gesval::detail
