#include "hq/clsGeneradorImpresion.h"

#include <sys/stat.h>

#include <array>
#include <functional>

#include "Comun.h"
#include "common/WMZ_FIC.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gesval/clsGestorValidar036.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/B_Utilidades_Comun.h"
#include "hq/VentanasImpresion.h"
#include "hq/clsAnexos.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "hq/clsRepresentante.h"
#include "rt/app.h"
#include "rt/convert.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "uqgen/clsFicheroTemporal.h"
#include "uqgen/clsValFecha.h"

namespace hq {

namespace {

constexpr const char* kDeclaracion = "DECLARACION";
constexpr const char* kDeclarante = "DECLARANTE";
constexpr const char* kModulo = "MODIMP\\QJM03604";
constexpr const char* kFormatosErrores = "MODIMP\\_PRN\\F_LOG.TXT";

// The codes of the print module's error file the request reads.
constexpr const char* kCodigoInicio = "094";
constexpr const char* kCodigoProcesada = "098";
constexpr const char* kCodigoFallido = "099";
constexpr const char* kCodigoCancelado = "111";

// The three exchange files of one request, deleted with the object: they
// hold the taxpayer's data and have no use once the module has answered.
class FicherosIntercambio {
  public:
    // Each file is made empty, with a unique name, only its owner may read
    // or write it.
    FicherosIntercambio() {
        uqgen::clsFicheroTemporal temporal;
        for (std::string& fichero : m_Ficheros) {
            fichero = temporal.strCrear("", rt::Variant("DPX"), rt::Variant(int16_t{0}));
            if (fichero.empty()) {
                Borrar();
                rt::Raise(rt::err::PathFileAccess, "No se pudo crear un fichero temporal");
            }
        }
    }
    ~FicherosIntercambio() { Borrar(); }
    FicherosIntercambio(const FicherosIntercambio&) = delete;
    FicherosIntercambio& operator=(const FicherosIntercambio&) = delete;

    const std::string& strDatos() const { return m_Ficheros[0]; }
    const std::string& strParametros() const { return m_Ficheros[1]; }
    const std::string& strErrores() const { return m_Ficheros[2]; }

  private:
    void Borrar() {
        for (const std::string& fichero : m_Ficheros) {
            if (fichero.empty()) continue;
            try {
                if (rt::FileExists(fichero)) rt::Kill(fichero);
            } catch (...) {
            }
        }
    }

    std::array<std::string, 3> m_Ficheros;
};

// While it lives, files the process or the programs it starts create are
// private to the user: the print module's error file holds what the module
// found in the taxpayer's data.
class MascaraPrivada {
  public:
    MascaraPrivada() : m_Anterior(::umask(077)) {}
    ~MascaraPrivada() { ::umask(m_Anterior); }
    MascaraPrivada(const MascaraPrivada&) = delete;
    MascaraPrivada& operator=(const MascaraPrivada&) = delete;

  private:
    mode_t m_Anterior;
};

std::string strTexto(const rt::CollectionPtr& p_Instancia, const char* p_strObjeto,
                     const char* p_strPropiedad) {
    std::string valor;
    rt::CollectionPtr instancia = p_Instancia;
    detail::Objetos().RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia);
    return valor;
}

void AsignarTexto(rt::CollectionPtr& p_Instancia, const char* p_strPropiedad, const std::string& p_strValor) {
    detail::Objetos().AsignarValor(kDeclaracion, p_strPropiedad, rt::Variant(p_strValor), p_Instancia);
}

// The signature date in the form DD/MM/YYYY: the dialog accepts every form
// the date validator does ("5/3/04", "05-03-2004"), and the date is split at
// fixed places. A form is signed in this century: a year of two digits is
// 20yy, whatever century the validator gives it for other dates.
std::string strFechaFirma(const std::string& p_strFecha) {
    uqgen::clsValFecha fecha;
    fecha.strValor(rt::Trim(p_strFecha));
    if (!fecha.booVal_Correcto()) return p_strFecha;
    const std::string ano = fecha.intNum_Digitos_Ano() == 2 ? "20" + fecha.strAno_aa() : fecha.strAno_aaaa();
    return fecha.strDia_dd() + "/" + fecha.strMes_mm() + "/" + ano;
}

// What the print module's error file says of the run.
enum class Veredicto { Impreso, Grave, Fallido, Cancelado };

// Reads the error file with the error formats of the program folder. A
// record "GRV" anywhere is a grave error. The declaration was printed only
// when the file begins with the run's start entry and holds the entry of a
// declaration processed ("098") and none of one whose processing failed
// ("099"): a file the module could not write whole (a full disk) tells
// nothing else. A cancel by the user ("111") is told apart; anything else is
// a failure: formats that cannot be loaded, a file that is missing, empty or
// does not begin with the start entry.
Veredicto HayErrorGrave(const std::string& p_strFichero, const std::string& p_strFormatos) {
    Veredicto veredicto = Veredicto::Fallido;
    rt::Trap trap("Hay error grave");
    trap.Step([&] {
        gfic::clsProcesadorFicheros procesador;
        if (!procesador.booFormatos_Cargar(p_strFormatos)) return;
        rt::TextFile fichero = rt::TextFile::Open(p_strFichero, rt::OpenMode::Input);
        bool inicio = false;
        bool primero = true;
        bool procesada = false;
        bool fallido = false;
        bool cancelado = false;
        std::string linea;
        while (fichero.ReadLine(linea)) {
            if (rt::Trim(linea).empty()) continue;
            const std::string codigo = rt::Trim(procesador.strFTO_ExtraerCampo(linea, "CODIGO", "", 0));
            const std::string tipo = rt::Trim(procesador.strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0));
            if (primero) inicio = codigo == kCodigoInicio;
            primero = false;
            if (tipo == "GRV") {
                veredicto = Veredicto::Grave;
                return;
            }
            if (codigo == kCodigoProcesada) procesada = true;
            if (codigo == kCodigoFallido) fallido = true;
            if (codigo == kCodigoCancelado) cancelado = true;
        }
        fichero.Close();
        if (cancelado)
            veredicto = Veredicto::Cancelado;
        else if (inicio && procesada && !fallido)
            veredicto = Veredicto::Impreso;
    });
    return veredicto;
}

// The box of a print request that did not print and whose error file tells
// the user nothing (the module stopped, or could not write its answer).
void AvisarNoImpresa(const std::string& p_strIdioma) {
    rt::MsgBox(p_strIdioma == "C" ? "No se ha podido imprimir la declaración."
                                  : "Ezin izan da aitorpena inprimatu.",
               rt::vbExclamation, "Imprimir Declaración");
}

void MostrarFicheroErrores(const std::string& p_strFichero) {
    rt::Trapped("Mostrar Fichero Errores", [&] {
        std::unique_ptr<VisorFichero> visor = VentanasImpresion::NuevoVisor();
        if (!visor) rt::Raise(rt::err::ObjectNotSet);
        visor->strFichero(p_strFichero);
        visor->EstiloTexto();
        visor->MostrarModal();
    });
}

// Writes the record list as the print data file, one record a line, and
// empties it. The file is the request's own private file: it is rewritten,
// not replaced, so that it stays private.
bool booCrearFicheroDatos(const std::string& p_strFichero, rt::CollectionPtr& p_colRegistros) {
    return rt::Trapped("Crear Fichero", [&] {
        rt::TextFile fichero = rt::TextFile::Open(p_strFichero, rt::OpenMode::Output);
        while (p_colRegistros->Count() > 0) {
            fichero.PrintLine(rt::CStr(p_colRegistros->Item(1)));
            p_colRegistros->Remove(1);
        }
        fichero.Close();
    });
}

bool booActualizarFicheroParametros(const FicherosIntercambio& p_Ficheros, int16_t p_intCopiasInteresado,
                                    int16_t p_intCopiasAdministracion, const std::string& p_strImpresora,
                                    const std::string& p_strIdioma) {
    return rt::Trapped("Actualizar Fichero Parametros", [&] {
        const std::pair<const char*, std::string> claves[] = {
            {"FICHERODATOS", p_Ficheros.strDatos()},
            {"FICHEROERRORES", p_Ficheros.strErrores()},
            {"COPIASINTERESADO", std::to_string(p_intCopiasInteresado)},
            {"COPIASADMINISTRACION", std::to_string(p_intCopiasAdministracion)},
            {"IMPRESORA", p_strImpresora},
            {"ProgramaAyuda", "S"},
            {"IDIOMA", p_strIdioma}};
        for (const auto& [clave, valor] : claves)
            B_Utilidades_Comun::EscribirIniFichero(p_Ficheros.strParametros(), "Parametros", clave, valor);
    });
}

// The print records of the declaration, in the order of the print data
// file. A record that cannot be built, and an annex record or key list that
// cannot be read, fails the build: a form is never printed without them.
bool booCargarRegistros(rt::CollectionPtr& p_colRegistros, rt::CollectionPtr& p_Datos,
                        clsGeneradorImpresion& p_Generador) {
    bool correcto = true;
    rt::Trap trap("Cargar Registros");
    auto grupo = [&](const std::function<void()>& pasos) {
        if (!correcto) return;
        if (!trap.Step(pasos)) correcto = false;
    };
    auto exigir = [&](bool p_booHecho) {
        if (!p_booHecho) correcto = false;
    };
    rt::CollectionPtr declaracion;
    std::string modelo;
    trap.Step([&] {
        declaracion = p_Datos->Col(kDeclaracion);
        modelo = strTexto(declaracion, kDeclaracion, "MODELO");
    });
    if (!trap.Ok()) return false;
    const bool modelo036 = modelo != "037";
    clsDeclaracion claseDeclaracion;
    auto registro = [&](const char* tipo) {
        exigir(claseDeclaracion.booMEM_IMP(declaracion, p_colRegistros, tipo));
    };

    // The key list of an annex.
    auto claves = [&](const char* tipo) {
        rt::CollectionPtr lista = rt::Collection::New();
        exigir(p_Generador.booBAS_COL(lista, p_Datos, tipo));
        return lista;
    };
    // Each stored record of an annex read and turned into its line.
    auto anexo = [&](const rt::CollectionPtr& p_Claves, clsRegistroAnexo& clase) {
        if (!correcto) return;
        rt::CollectionPtr declarante = p_Datos->Col(kDeclarante);
        for (const rt::Variant& fila : *p_Claves) {
            rt::CollectionPtr valores = rt::Collection::New();
            const bool leido =
                clase.booBAS_MEM(valores, declaracion, declarante, rt::CStr(fila.Col()->Item(1)));
            exigir(leido && clase.booMEM_IMP(valores, p_colRegistros));
        }
    };

    // The declaration's mark of its entities goes on its first record.
    rt::CollectionPtr entidades;
    if (modelo036) {
        grupo([&] {
            entidades = claves("E");
            if (correcto && entidades->Count() > 0) AsignarTexto(declaracion, "ANEXO_4", "X");
        });
    }
    grupo([&] {
        registro("R01");
        if (rt::Val(strTexto(declaracion, kDeclaracion, "CODENT")) > 0) registro("R03");
    });
    grupo([&] {
        AsignarTexto(declaracion, "REF_DECL", strTexto(declaracion, kDeclaracion, "NOMBRE_DECLARACION"));
        registro("R04");
    });
    grupo([&] {
        clsDeclarante declarante;
        exigir(declarante.booMEM_IMP(p_Datos, p_colRegistros));
    });
    grupo([&] {
        registro("R06");
        if (modelo036) {
            const std::string tipo = detail::Validador036().strTipoABC(p_Datos->Col(kDeclarante));
            if (tipo == "A")
                registro("R07");
            else if (tipo == "B" && !rt::Trim(strTexto(declaracion, kDeclaracion, "PJTE_VIA")).empty())
                registro("R08");
            else if (tipo == "C" && !rt::Trim(strTexto(declaracion, kDeclaracion, "PJEX_PAIS")).empty())
                registro("R09");
        }
        registro("R10");
    });
    if (modelo036) {
        grupo([&] {
            // A declarant without a representative prints without "R11".
            clsRepresentante representante;
            rt::CollectionPtr valores = rt::Collection::New();
            rt::CollectionPtr declarante = p_Datos->Col(kDeclarante);
            if (representante.booBAS_MEM(valores, declarante))
                exigir(representante.booMEM_IMP(valores, p_colRegistros));
        });
        grupo([&] {
            clsSocio socio;
            anexo(claves("S"), socio);
        });
        grupo([&] {
            clsParticipe participe;
            anexo(claves("P"), participe);
        });
        grupo([&] {
            clsActividadFuera actividad;
            anexo(claves("A"), actividad);
        });
        grupo([&] {
            clsEntidad entidad;
            anexo(entidades, entidad);
        });
        grupo([&] {
            gobj::clsgestorObjetos& objetos = detail::Objetos();
            auto alguno = [&](const char* uno, const char* otro) {
                return !objetos.booVacio(kDeclaracion, uno, declaracion) ||
                       !objetos.booVacio(kDeclaracion, otro, declaracion);
            };
            if (alguno("DA_SIG_1", "DA_SIG_2")) registro("R16");
            if (alguno("DN_SIG_1", "DN_SIG_2")) registro("R17");
            registro("R18");
        });
        grupo([&] {
            if (!rt::Trim(strTexto(declaracion, kDeclaracion, "OBSERVACIONES")).empty()) registro("R19");
        });
    }
    grupo([&] { registro("PARTIDAS"); });
    return correcto && trap.Ok();
}

}  // namespace

bool clsGeneradorImpresion::booImprimirDeclaracion(std::string& p_strIdioma, rt::CollectionPtr& p_Datos) {
    bool fallo = false;
    rt::Trap trap("Imprimir Declaración");
    trap.Step([&] {
        rt::CollectionPtr declaracion = p_Datos->Col(kDeclaracion);
        const std::string modelo = strTexto(declaracion, kDeclaracion, "MODELO");
        const FicherosIntercambio ficheros;

        std::unique_ptr<DialogoOpcionesImpresion> dialogo = VentanasImpresion::NuevoDialogo();
        if (!dialogo) rt::Raise(rt::err::ObjectNotSet);
        dialogo->strIdioma(p_strIdioma);
        dialogo->booCalidad(modelo != "037");
        dialogo->MostrarModal();
        if (!dialogo->booAceptarPulsado()) return;

        const std::string localidad = dialogo->strValorParametro("LOC");
        const std::string fecha = strFechaFirma(dialogo->strValorParametro("FEC"));
        const int16_t copiasInteresado = rt::CInt(rt::Variant(dialogo->strValorParametro("INT")));
        const int16_t copiasAdministracion = rt::CInt(rt::Variant(dialogo->strValorParametro("ADM")));
        const std::string impresora = dialogo->strValorParametro("IMP");
        const std::string calidad = dialogo->strValorParametro("CAL");
        AsignarTexto(declaracion, "FIRMA_LOC", localidad);
        AsignarTexto(declaracion, "FIRMA_DIA", rt::Left(fecha, 2));
        AsignarTexto(declaracion, "FIRMA_MES", rt::Mid(fecha, 4, 2));
        AsignarTexto(declaracion, "FIRMA_ANO", rt::Right(fecha, 4));
        AsignarTexto(declaracion, "FIRMA_CAL", calidad);

        rt::CollectionPtr registros = rt::Collection::New();
        if (!booCargarRegistros(registros, p_Datos, *this) ||
            !booCrearFicheroDatos(ficheros.strDatos(), registros) ||
            !booActualizarFicheroParametros(ficheros, copiasInteresado, copiasAdministracion, impresora,
                                            p_strIdioma)) {
            fallo = true;
            return;
        }

        {
            const MascaraPrivada privada;
            const std::string modulo = WMZ_FIC::strComponerRuta(rt::App().path, kModulo);
            if (!B_Utilidades_Comun::booLanzarProceso({modulo, ficheros.strParametros()}, true,
                                                      VentanasImpresion::Repintado())) {
                fallo = true;
                return;
            }
        }
        const std::string formatos = WMZ_FIC::strComponerRuta(rt::App().path, kFormatosErrores);
        const Veredicto veredicto = HayErrorGrave(ficheros.strErrores(), formatos);
        if (veredicto == Veredicto::Grave) MostrarFicheroErrores(ficheros.strErrores());
        if (veredicto == Veredicto::Fallido) AvisarNoImpresa(p_strIdioma);
        if (veredicto != Veredicto::Impreso) fallo = true;
    });
    return !fallo && trap.Ok();
}

bool clsGeneradorImpresion::booBAS_COL(rt::CollectionPtr& p_Claves, rt::CollectionPtr& p_Datos,
                                       const std::string& p_strTipo) {
    struct Anexo {
        const char* tipo;
        const char* tabla;
        const char* columna;
        const char* columnaNombre;
        const char* columnaNif;
    };
    static constexpr Anexo kAnexos[] = {{"S", "SOCIOS", "NIF", "NOMBRE_DEC", "NIF_DEC"},
                                        {"P", "PARTICIPES", "NIF", "NOMBRE_DEC", "NIF_DEC"},
                                        {"A", "AE_FUERA_NQV", "EPIGRAFE", "DEC_NOMBRE", "DEC_NIF"},
                                        {"E", "ENT_REG_AT_REN", "ENT_NIF", "DEC_NOMBRE", "DEC_NIF"}};
    bool leido = false;
    rt::Trap trap("Recuperar Colección Datos");
    trap.Step([&] {
        const std::string nombre = strTexto(p_Datos->Col(kDeclaracion), kDeclaracion, "NOMBRE_DECLARACION");
        const std::string nif = strTexto(p_Datos->Col(kDeclarante), kDeclarante, "NIF");
        for (const Anexo& a : kAnexos) {
            if (p_strTipo != a.tipo) continue;
            const std::string sql = std::string("SELECT [") + a.columna + "] FROM [" + a.tabla + "] WHERE [" +
                                    a.columnaNombre + "] = ? AND [" + a.columnaNif + "] = ?";
            leido = detail::Escritura().booRecuperarDatosSQL(sql, {rt::Variant(nombre), rt::Variant(nif)},
                                                             p_Claves);
        }
    });
    return leido && trap.Ok();
}

}  // namespace hq
