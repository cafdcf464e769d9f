/*
 * Runs a whole print request, from loading the parameters, formats, objects and messages to
 * writing the error file. The data file is read line by line and its lines are gathered into a
 * group, which is processed as one declaration when the next "R01" line arrives or the file ends.
 * Each declaration gets its own clsMI036 object, but they share the services created here and one
 * collection of entries. Those entries stay in memory until reading is over and are then written
 * in order. Initialisation has to succeed first, because reading and processing use the services
 * it loads.
 */
#include "qjm/clsMain.h"

#include <optional>

#include "FuncGenerales.h"
#include "clsMI036.h"
#include "common/FuncionesBasicas.h"
#include "common/WMZ_FIC.h"
#include "gext/clsFicTemporal.h"
#include "gext/clsPDF.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gmi/ClsGestorErrores.h"
#include "gmi/clsGestorMensajes.h"
#include "gmi/clsGestorParametros.h"
#include "gmi/clsInterfazAlmac.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/app.h"
#include "rt/convert.h"
#include "rt/date.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace qjm {

namespace {

// The grave entry of a data file that could not be read, and of a data
// file with more declarations than the error file can number.
constexpr const char* kFicheroDatosIlegible = "231";
constexpr const char* kDemasiadasDeclaraciones = "241";

// A service that was never created fails the step that needs it.
template <class T>
T& Servicio(const std::shared_ptr<T>& p_Servicio) {
    if (!p_Servicio) rt::Raise(rt::err::ObjectNotSet);
    return *p_Servicio;
}

// Creates a service; a creation that fails leaves it absent.
template <class T, class F>
std::shared_ptr<T> Crear(F&& p_Crear) {
    // A constructor that throws does not stop clsMain from being built. The null pointer shows up
    // later, when Servicio raises an error in the step that first needs it.
    try {
        return p_Crear();
    } catch (...) {
        return nullptr;
    }
}

std::string EnCarpetaDelModulo(const std::string& p_strNombre) {
    return WMZ_FIC::strComponerRuta(rt::App().path, p_strNombre);
}

// The type is trimmed before the comparison, so an entry stored as "GRV " counts as grave too. An
// empty collection gives false.
bool HayGrave(const rt::CollectionPtr& p_colErrores) {
    for (const rt::Variant& entrada : *p_colErrores)
        if (rt::Trim(entrada.Col()->Item("TIPO").ToStr()) == "GRV") return true;
    return false;
}

}  // namespace

clsMain::clsMain(std::string p_strLineaComandos, Fabricas p_Fabricas)
    : strLineaComandos_(std::move(p_strLineaComandos)), fabricas_(std::move(p_Fabricas)) {
    clsGestorParametros_ = Crear<gmi::clsGestorParametros>([] { return std::make_shared<gmi::clsGestorParametros>(); });
    clsProcesadorFicheros_ =
        Crear<gfic::clsProcesadorFicheros>([] { return std::make_shared<gfic::clsProcesadorFicheros>(); });
    // The print processor comes from the caller's factory. Without a factory the pointer stays
    // null, and initialisation fails when it reaches the print definitions.
    clsProcesadorImpresion_ = Crear<IProcesadorImpresion>([&] {
        return fabricas_.procesadorImpresion ? fabricas_.procesadorImpresion()
                                             : std::shared_ptr<IProcesadorImpresion>();
    });
    clsInterfazAlmac_ = Crear<gmi::clsInterfazAlmac>([] { return std::make_shared<gmi::clsInterfazAlmac>(); });
    clsGestorObjetos_ = Crear<gobj::clsgestorObjetos>([] { return std::make_shared<gobj::clsgestorObjetos>(); });
    clsGestorErrores_ = Crear<gmi::ClsGestorErrores>([] { return std::make_shared<gmi::ClsGestorErrores>(); });
    // A second instance of the same class, since the data file and the 036 PDF each have their own
    // format file, loaded separately in booInicializarAplicacion.
    clsProcesadorPDF_036_ =
        Crear<gfic::clsProcesadorFicheros>([] { return std::make_shared<gfic::clsProcesadorFicheros>(); });
    clsGestorMensajes_ = Crear<gmi::clsGestorMensajes>([] { return std::make_shared<gmi::clsGestorMensajes>(); });
}

// Without these resets the members would go in the reverse of their declaration order. A service
// that someone else still holds lives on after its reset.
clsMain::~clsMain() {
    // Released in the order of their creation.
    clsGestorParametros_.reset();
    clsProcesadorFicheros_.reset();
    clsProcesadorImpresion_.reset();
    clsInterfazAlmac_.reset();
    clsGestorObjetos_.reset();
    clsGestorErrores_.reset();
    clsProcesadorPDF_036_.reset();
    clsGestorMensajes_.reset();
}

// Needs the parameters for the language and the message table for the text. The table is loaded
// last in booInicializarAplicacion, so the steps there work with fixed texts.
std::string clsMain::Texto(const std::string& p_strCodigo, const std::string& p_strTipo) {
    return Servicio(clsGestorMensajes_).strMensaje(p_strCodigo, p_strTipo,
                                                   Servicio(clsGestorParametros_).strParametro("IDIOMA"));
}

// Entries made here belong to the run and not to a declaration, so they are added with number 0;
// declarations are numbered from 1.
void clsMain::Anotar(const std::string& p_strCodigo, const std::string& p_strTipo,
                     const std::string& p_strDescripcion, const std::string& p_strReferencia,
                     rt::CollectionPtr& p_colErrores) {
    Servicio(clsGestorErrores_).booActualizarColeccionErrores(0, p_strCodigo, p_strTipo, p_strDescripcion,
                                                              p_strReferencia, p_colErrores);
}

// True means that nothing failed, not that something was printed: when the parameters load but are
// not accepted, the run ends at once with True and without reading data.
bool clsMain::booRealizarDeclaraciones(IGestorProgreso& p_GestorProgreso) {
    // The work files (barcode payloads and images) that runs killed while
    // printing left in the temporary folder hold taxpayer data: removed
    // before anything else.
    gext::LimpiarTemporalesTerminados();
    bool aceptado = false;
    if (!booInicializarAplicacion(aceptado)) {
        rt::MsgBox("Error en la inicialización de objetos", rt::vbExclamation, "Inicializar Objetos");
        return false;
    }
    if (!aceptado) return true;

    // The support copies of the run's exchange files hold taxpayer data:
    // private files, only their owner may read them.
    auto copia = [](const std::string& origen, const char* nombre) {
        WMZ_FIC::booCopiarFicheroPrivado(origen, EnCarpetaDelModulo(nombre));
    };
    rt::Trap trap("Realizar Declaraciones");
    trap.Quiet([&] { copia(Servicio(clsGestorParametros_).strFicheroParametros, "DPXPAR.TXT"); });
    trap.Quiet([&] { copia(Servicio(clsGestorParametros_).strParametro("F_DATOS"), "DPXDAT.TXT"); });
    bool ok = true;
    trap.Quiet([&] { ok = booLeerFicheroDatos(p_GestorProgreso); });
    // Copied after the reading, because booLeerFicheroDatos writes the entries to the error file
    // at its end. The parameter and data files are copied beforehand.
    trap.Quiet([&] { copia(Servicio(clsGestorParametros_).strParametro("F_ERRORES"), "DPXERR.TXT"); });
    return ok && trap.Ok();
}

// Loads the services in order of dependence, and "paso" holds the step in progress so that the box
// for a raised error can name it. A loader that returns false shows no box here, apart from the
// parameter check; the caller then shows its general one. p_booAceptado stays false until the
// parameter file has been loaded.
bool clsMain::booInicializarAplicacion(bool& p_booAceptado) {
    p_booAceptado = false;
    std::string paso;
    try {
        paso = "Inicializando variables ...";
        const std::string lineaComandos = strLineaComandos_;
        const std::string parEntrada = EnCarpetaDelModulo("_PRN\\PAR_ENTRADA.TXT");
        const std::string formatosDatos = EnCarpetaDelModulo("_PRN\\F_ENT.TXT");
        const std::string formatosErrores = EnCarpetaDelModulo("_PRN\\F_LOG.TXT");
        const std::string formatosPDF = EnCarpetaDelModulo("_PRN\\F_PDF_036.TXT");

        paso = "Cargando fichero de configuración ...";
        gmi::clsGestorParametros& parametros = Servicio(clsGestorParametros_);
        if (!parametros.booCargar_FicConfiguracion(parEntrada)) return false;

        paso = "Cargando fichero de parámetros ...";
        bool aceptado = true;
        if (!parametros.booCargar_FicParametros(lineaComandos, aceptado)) return false;
        p_booAceptado = aceptado;
        // Not accepted is no failure: the result is True, nothing further is loaded, and the
        // caller tells the two cases apart by p_booAceptado.
        if (!aceptado) return true;

        paso = "Validando Fichero de parámetros ...";
        std::string mensaje;
        if (!parametros.booValidarParametros(mensaje)) {
            rt::MsgBox(mensaje, rt::vbExclamation, "Fichero INI");
            return false;
        }

        paso = "Obteniendo nombre del fichero de datos ...";
        parametros.strParametro("F_DATOS");

        paso = "Configurando el interfaz de almacenamiento ...";
        // The object and property files must be named before the next step, which loads the object
        // manager through this storage interface.
        Servicio(clsInterfazAlmac_).strFicheroObjetos(EnCarpetaDelModulo("_OBJ\\OBJ_OBJ.TXT"));
        Servicio(clsInterfazAlmac_).strFicheroPropiedades(EnCarpetaDelModulo("_OBJ\\OBJ_PRO.TXT"));

        paso = "Cargando el gestor de Objetos ...";
        if (!Servicio(clsGestorObjetos_).booCargarGestorObjetos(Servicio(clsInterfazAlmac_))) return false;

        paso = "Cargando el gestor de Ficheros ...";
        if (!Servicio(clsProcesadorFicheros_).booFormatos_Cargar(formatosDatos)) return false;

        paso = "Cargando el procesador del PDF 036...";
        if (!Servicio(clsProcesadorPDF_036_).booFormatos_Cargar(formatosPDF)) return false;

        paso = "Cargando el gestor de Errores ...";
        const std::string ficheroErrores = parametros.strParametro("F_ERRORES");
        Servicio(clsGestorErrores_).strFicheroErrores = ficheroErrores;
        // The file of an earlier run is removed before the error manager is initialised, so its
        // entries do not mix with those of this run.
        if (rt::FileExists(ficheroErrores)) rt::Kill(ficheroErrores);
        if (!Servicio(clsGestorErrores_).booInicializar(formatosErrores)) return false;

        paso = "Cargando definición de impresos ...";
        IProcesadorImpresion& impresion = Servicio(clsProcesadorImpresion_);
        if (!impresion.booCargar(EnCarpetaDelModulo("_PRN\\DEF_IMP.TXT"))) return false;
        // A build with a revision prints the watermark on every page.
        if (FuncionesBasicas::versionPrograma().revision > 0)
            impresion.strBorradorWMF(EnCarpetaDelModulo("_WMF\\QJMBOR.BMP"));
        // The printer name and the folder of the forms are set before the printer is initialised.
        impresion.strImpresora(parametros.strParametro("IMPRESORA"));
        impresion.strRutaArchivo(EnCarpetaDelModulo("_WMF"));
        impresion.booInicializarImpresora();

        paso = "Cargando gestor de mensajes ...";
        Servicio(clsGestorMensajes_).strFicheroMensajes(EnCarpetaDelModulo("_PRN\\MENSAJES.TXT"));
        if (!Servicio(clsGestorMensajes_).booCargarTabla()) return false;
        return true;
    } catch (...) {
        rt::MsgBox(paso + std::string(rt::vbCrLf) + rt::CurrentError(std::current_exception()).description,
                   rt::vbInformation, "Inicializando Aplicación");
        return false;
    }
}

// Reads, groups and processes the data file, then writes the gathered entries. The result is false
// when a step raised an error, a line was not valid or a declaration failed. A cancel alone gives
// True: the lines of the unfinished group are dropped, and the entries gathered so far are still
// written.
bool clsMain::booLeerFicheroDatos(IGestorProgreso& p_GestorProgreso) {
    // A run-time error shows its box, stops the loop and the run goes on with
    // its next statement, so that the entries gathered are still written.
    bool parar = false;
    auto paso = [&](auto&& cuerpo) {
        try {
            cuerpo();
        } catch (...) {
            rt::ShowErrorBox("Leer Fichero de Datos");
            parar = true;
        }
    };
    rt::CollectionPtr errores = rt::Collection::New();
    rt::CollectionPtr grupo = rt::Collection::New();
    std::string datos;
    // Stays empty when the file cannot be opened; the loop is then skipped and the grave entry
    // below reports it.
    std::optional<rt::TextFile> fichero;

    paso([&] { datos = Servicio(clsGestorParametros_).strParametro("F_DATOS"); });
    paso([&] {
        p_GestorProgreso.strIdioma(Servicio(clsGestorParametros_).strParametro("IDIOMA"));
        p_GestorProgreso.strTituloProceso("Arneliako Kontseilua");
        p_GestorProgreso.strIconoAplicacion(rt::App().path + "\\dpx.ico");
        p_GestorProgreso.strMensajeCancelacion(Texto("229", "MEN"));
        p_GestorProgreso.curProgreso(rt::Currency());
        p_GestorProgreso.Mostrar();
    });
    paso([&] { fichero.emplace(rt::TextFile::Open(datos, rt::OpenMode::Input)); });
    paso([&] {
        Anotar("094", "MEN",
               Texto("094", "MEN") + " " + rt::Format(rt::Variant(rt::Now()), "Short Date") + " " +
                   rt::Format(rt::Variant(rt::Now()), "Long Time") + " " + datos,
               "----------", errores);
    });
    // A data file that cannot be read is a grave error of the run: without
    // one the main program would take the run for a success.
    if (!fichero)
        paso([&] { Anotar(kFicheroDatosIlegible, "GRV", Texto(kFicheroDatosIlegible, "GRV") + " " + datos, "", errores); });

    auto cancelado = [&] {
        bool c = false;
        paso([&] { c = p_GestorProgreso.booCancelado(); });
        return c;
    };
    // The cancel question comes before the test of "parar", because an error raised while asking
    // sets "parar" and must end the loop in the same pass.
    while (fichero && !cancelado() && !parar) {
        // Starts as true so that a failed end-of-file test ends the loop instead of reading on.
        bool fin = true;
        paso([&] { fin = fichero->AtEnd(); });
        if (fin || parar) break;
        paso([&] {
            std::string linea = fichero->LineInput();
            // The conversion comes before any field is read, so validation and the declarations
            // both see the converted line.
            if (rt::UCase(rt::Trim(Servicio(clsGestorParametros_).strParametro("TIPO_CARACTERES"))) == "ASCII")
                linea = FuncionesBasicas::strOemToAnsi(linea);
            if (rt::Trim(linea).empty()) return;
            gfic::clsProcesadorFicheros& formatos = Servicio(clsProcesadorFicheros_);
            const std::string tipo = formatos.strFTO_ExtraerCampo(linea, "TIPO_REG", "", 0);
            rt::CollectionPtr textos = rt::Collection::New();
            // One line that is not valid stops the whole run: each text becomes an entry, and the
            // group gathered up to then is not processed.
            if (!formatos.booFTO_Validar(linea, textos)) {
                for (const rt::Variant& texto : *textos)
                    Anotar("050", "GRV", Texto("050", "GRV") + " " + tipo + " - " + texto.ToStr(), "", errores);
                parar = true;
            }
            // An "R01" closes the group before it and opens a new one. For the lines R01, R05,
            // R01, R05 the first R01 finds an empty group, which booTratarDeclaracion lets pass
            // without a number; the second hands over the first declaration, and the last one is
            // handed over after the loop.
            if (!parar && tipo == "R01") {
                if (!booTratarDeclaracion(grupo, errores, p_GestorProgreso)) parar = true;
                grupo = rt::Collection::New();
            }
            if (!parar) grupo->Add(rt::Variant(linea));
        });
    }
    paso([&] {
        if (fichero) fichero->Close();
    });
    // Asked once and kept, so that the steps below agree on whether the run was cancelled.
    const bool cancelo = cancelado();
    if (!cancelo && !parar && !booTratarDeclaracion(grupo, errores, p_GestorProgreso)) parar = true;
    grupo.reset();
    if (!cancelo) paso([&] { p_GestorProgreso.strProcesoEnCurso(Texto("114", "MEN")); });
    // A stop always leaves a grave entry behind.
    if (parar && !HayGrave(errores))
        paso([&] { Anotar(kFicheroDatosIlegible, "GRV", Texto(kFicheroDatosIlegible, "GRV") + " " + datos, "", errores); });
    // Each entry is written in a step of its own, so one that fails makes the result false but
    // does not hold back the entries behind it.
    for (int32_t i = 1; i <= errores->Count(); ++i) {
        paso([&] {
            rt::CollectionPtr entrada = errores->ColAt(i);
            Servicio(clsGestorErrores_).booGrabarError(entrada);
        });
    }
    if (!cancelo)
        paso([&] { p_GestorProgreso.curProgreso(p_GestorProgreso.curProgreso() + rt::Currency::FromUnits(50)); });
    return !parar;
}

// Hands one group of lines to a fresh clsMI036, after giving it the shared services. An empty
// group is not processed or counted and is not a failure. A false result makes the caller stop
// reading, so the declarations after a failed one are not processed.
bool clsMain::booTratarDeclaracion(rt::CollectionPtr& p_Grupo, rt::CollectionPtr& p_colErrores,
                                   IGestorProgreso& p_GestorProgreso) {
    rt::Trap trap("Tratar Declaración");
    bool ok = true;
    clsMI036 declaracion;
    trap.Step([&] {
        declaracion.clsGestorObjetos = clsGestorObjetos_;
        declaracion.clsProcesadorFicheros = clsProcesadorFicheros_;
        declaracion.clsProcesadorImpresion = clsProcesadorImpresion_;
        declaracion.clsProcesadorPDF_036 = clsProcesadorPDF_036_;
        declaracion.clsGestorParametros = clsGestorParametros_;
        declaracion.clsGestorErrores = clsGestorErrores_;
        declaracion.clsGestorMensajes = clsGestorMensajes_;
        declaracion.fabricaPDF = fabricas_.imagenesPDF;
    });
    if (p_Grupo->Count() > 0) {
        trap.Step([&] {
            // Past the last number the error file can record, the run stops
            // with a grave entry rather than numbering declarations wrongly.
            if (lngContadorDeclaraciones_ >= kMaxDeclaraciones) {
                Anotar(kDemasiadasDeclaraciones, "GRV",
                       Texto(kDemasiadasDeclaraciones, "GRV") + " " + std::to_string(kMaxDeclaraciones), "",
                       p_colErrores);
                ok = false;
                return;
            }
            // Counted up before processing, so a declaration that fails has used its number too.
            // The twelfth declaration gets number 12 and the reference "REF0000012".
            const int32_t numero = ++lngContadorDeclaraciones_;
            const std::string referencia = "REF" + rt::Format(rt::Variant(numero), "0000000");
            p_GestorProgreso.strProcesoGeneral(Texto("149", "MEN") + std::to_string(numero));
            declaracion.intNumeroDeclaracionProceso(numero);
            if (!declaracion.booProcesarDeclaracion(p_Grupo, p_colErrores, referencia, p_GestorProgreso)) ok = false;
        });
    }
    trap.Step([&] { DoEvents(); });
    return ok && trap.Ok();
}

}  // namespace qjm
