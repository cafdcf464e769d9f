#include "clsMI036.h"

#include "FuncGenerales.h"
#include "clsFicheroPDF.h"
#include "clsImprimir.h"
#include "clsValidaciones.h"
#include "common/FuncionesBasicas.h"
#include "rt/app.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace qjm {

namespace {

// The grave entries of a declaration whose failure left none of its own,
// by the step that failed (the texts are messages of MENSAJES.TXT).
namespace grave {
constexpr const char* kRegistros = "232";       // the records could not be checked
constexpr const char* kDatos = "233";           // the declaration data could not be made
constexpr const char* kCarga = "234";           // the records could not be loaded
constexpr const char* kValidacion = "235";      // the declaration could not be validated
constexpr const char* kValores = "236";         // the print values could not be made
constexpr const char* kCodigoBarras = "237";    // the barcode could not be made
constexpr const char* kVersion = "238";         // the version could not be stamped
constexpr const char* kImpresion = "239";       // the declaration could not be printed
constexpr const char* kModelo = "240";          // the model is neither 036 nor 037
}  // namespace grave

// The information entry of an administration copy printed without barcode.
constexpr const char* kSinCodigoBarras = "242";

// True when one of the entries after the first `p_intDesde` is grave.
bool HayGrave(const rt::CollectionPtr& p_colErrores, int32_t p_intDesde) {
    for (int32_t i = p_intDesde + 1; i <= p_colErrores->Count(); ++i)
        if (rt::Trim(p_colErrores->ColAt(i)->Item("TIPO").ToStr()) == "GRV") return true;
    return false;
}

}  // namespace

void clsMI036::intNumeroDeclaracionProceso(int32_t p_intNumero) {
    intNumeroDeclaracionProceso_ = p_intNumero;
}

std::string clsMI036::Texto(const std::string& p_strCodigo, const std::string& p_strTipo) {
    return clsGestorMensajes->strMensaje(p_strCodigo, p_strTipo, clsGestorParametros->strParametro("IDIOMA"));
}

void clsMI036::Anotar(const std::string& p_strCodigo, const std::string& p_strTipo,
                      const std::string& p_strDescripcion, const std::string& p_strReferencia,
                      rt::CollectionPtr& p_colErrores) {
    if (intNumeroDeclaracionProceso_ < 0 || intNumeroDeclaracionProceso_ > kMaxDeclaraciones)
        rt::Raise(rt::err::Overflow);
    clsGestorErrores->booActualizarColeccionErrores(static_cast<int16_t>(intNumeroDeclaracionProceso_), p_strCodigo,
                                                    p_strTipo, p_strDescripcion, p_strReferencia, p_colErrores);
}

std::string clsMI036::strTipoRegistro(const std::string& p_strRegistro) {
    return clsProcesadorFicheros->strFTO_ExtraerCampo(p_strRegistro, "TIPO_REG", "", 0);
}

bool clsMI036::booAgregarTextoUnico(const std::string& p_strTexto, rt::CollectionPtr& p_Coleccion) {
    try {
        const std::string texto = rt::UCase(rt::Trim(p_strTexto));
        if (p_Coleccion->Contains(texto)) return false;
        p_Coleccion->Add(rt::Variant(texto), texto);
        return true;
    } catch (...) {
        return false;
    }
}

bool clsMI036::booObtenerValoresCalculados(rt::CollectionPtr& p_colDatos) {
    bool ok = false;
    rt::Trapped("Obtener Valores Calculados", [&] {
        clsImprimir imprimir;
        imprimir.clsGestorObjetos = clsGestorObjetos;
        imprimir.clsGestorParametros = clsGestorParametros;
        imprimir.clsGestorMensajes = clsGestorMensajes;
        imprimir.colDatos = p_colDatos;
        ok = imprimir.booObtenerValoresImpresion();
    });
    return ok;
}

bool clsMI036::booProcesarDeclaracion(rt::CollectionPtr& p_Registros, rt::CollectionPtr& p_colErrores,
                                      const std::string& p_strReferencia, IGestorProgreso& p_GestorProgreso) {
    rt::Trap trap("Procesar Declaración");
    const int32_t inicio = p_colErrores ? p_colErrores->Count() : 0;
    rt::CollectionPtr colDatos;
    std::shared_ptr<gext::clsPDF> pdf;
    std::string referencia = p_strReferencia;
    std::string idioma;
    // The grave entry the failing step gets when it left none of its own.
    std::string codigoFallo = grave::kDatos;
    std::string detalleFallo;

    auto avanzar = [&](int64_t puntos) {
        p_GestorProgreso.curProgreso(p_GestorProgreso.curProgreso() + rt::Currency::FromUnits(puntos));
    };
    auto progreso = [&](const char* codigo) {
        FuncGenerales::MostrarMensajeProgreso(*clsGestorMensajes, p_GestorProgreso, codigo, idioma);
    };
    auto modelo = [&] {
        std::string valor;
        rt::CollectionPtr declaracion = colDatos->Col("DECLARACION");
        clsGestorObjetos->RecuperarValor("DECLARACION", "MODELO", valor, declaracion);
        return valor;
    };
    auto modeloImpreso = [&] { return modelo() == "036" || modelo() == "037"; };
    // A step runs only while nothing failed; its body answers whether it
    // succeeded, and a run-time error in it fails it as well.
    auto paso = [&](const char* codigo, auto&& cuerpo) {
        if (trap.Failed()) return;
        codigoFallo = codigo;
        bool ok = false;
        trap.Step([&] { ok = cuerpo(); });
        if (!ok) trap.Fail();
    };

    // Preparation: the bar starts again for every declaration.
    trap.Step([&] { p_GestorProgreso.curProgreso(rt::Currency()); });
    trap.Step([&] {
        colDatos = rt::Collection::New();
        idioma = clsGestorParametros->strParametro("IDIOMA");
        pdf = fabricaPDF ? fabricaPDF() : std::make_shared<gext::clsPDF>();
        if (!pdf) rt::Raise(rt::err::ObjectNotSet);
    });
    trap.Step([&] { DoEvents(); });

    paso(grave::kRegistros, [&] {
        progreso("150");
        if (!booComprobarFormatoRegistros(p_Registros, p_colErrores, referencia)) return false;
        avanzar(15);
        return true;
    });
    paso(grave::kRegistros, [&] {
        // The declaration's own reference, for the entries that follow.
        const std::string propia =
            FuncGenerales::strExtraerValorCampo(*clsProcesadorFicheros, p_Registros, "R04", "REFERENCIA");
        if (!rt::Trim(propia).empty()) referencia = propia;
        return true;
    });
    paso(grave::kRegistros, [&] {
        progreso("116");
        if (!booComprobarCondicionesRegistros(p_Registros, p_colErrores, referencia)) return false;
        avanzar(15);
        return true;
    });
    paso(grave::kDatos, [&] { return FuncGenerales::booNuevo(*clsGestorObjetos, colDatos); });
    paso(grave::kCarga, [&] {
        progreso("117");
        if (!booCargarDeclaracion(p_Registros, colDatos, referencia, p_colErrores)) return false;
        avanzar(15);
        return true;
    });
    paso(grave::kCarga, [&] {
        FuncGenerales::MostrarObjetosDeclaracion(rt::App().path, *clsGestorObjetos, colDatos);
        return true;
    });
    paso(grave::kValidacion, [&] {
        clsValidaciones validaciones;
        validaciones.intNumeroDeclaracionProceso(intNumeroDeclaracionProceso_);
        validaciones.clsGestorErrores = clsGestorErrores;
        validaciones.clsGestorObjetos = clsGestorObjetos;
        validaciones.clsGestorMensajes = clsGestorMensajes;
        validaciones.clsGestorParametros = clsGestorParametros;
        progreso("118");
        if (!validaciones.booValidar(*clsGestorObjetos, colDatos, p_colErrores)) return false;
        avanzar(15);
        return true;
    });
    paso(grave::kValores, [&] { return booObtenerValoresCalculados(colDatos); });
    paso(grave::kCodigoBarras, [&] {
        progreso("119");
        clsFicheroPDF fichero;
        fichero.clsGestorObjetos = clsGestorObjetos;
        fichero.clsProcesadorPDF_036 = clsProcesadorPDF_036;
        fichero.clsGestorProgreso = &p_GestorProgreso;
        fichero.colDatos = colDatos;
        fichero.clsPDF = pdf;
        const bool ok = fichero.booObtenerFicheroPDF();
        if (fichero.booSinCodigoBarras())
            Anotar(kSinCodigoBarras, "MEN", Texto(kSinCodigoBarras, "MEN"), referencia, p_colErrores);
        // A model of no form has no payload either: say so, not that the
        // barcode failed.
        if (!ok && !modeloImpreso()) {
            codigoFallo = grave::kModelo;
            detalleFallo = " " + modelo();
        }
        return ok;
    });
    paso(grave::kVersion, [&] {
        const std::string sello =
            FuncionesBasicas::strVersionModulo([&] { return clsGestorParametros->BooDpx(); }, "2002");
        rt::CollectionPtr declaracion = colDatos->Col("DECLARACION");
        clsGestorObjetos->AsignarValor("DECLARACION", "VERSION", rt::Variant(sello), declaracion);
        return true;
    });
    paso(grave::kImpresion, [&] {
        progreso("121");
        clsImprimir imprimir;
        imprimir.clsGestorMensajes = clsGestorMensajes;
        imprimir.clsGestorObjetos = clsGestorObjetos;
        imprimir.clsGestorParametros = clsGestorParametros;
        imprimir.clsProcesadorImpresion = clsProcesadorImpresion;
        imprimir.clsGestorProgreso = &p_GestorProgreso;
        imprimir.colDatos = colDatos;
        imprimir.clsPDF = pdf;
        if (modelo() == "036") return imprimir.booImprimirDeclaracion036();
        if (modelo() == "037") return imprimir.booImprimirDeclaracion037();
        codigoFallo = grave::kModelo;
        detalleFallo = " " + modelo();
        return false;
    });

    // Closing, also after a failure. Releasing the barcode image object
    // deletes what is left of its bitmaps (the printing deletes them as soon
    // as the administration's copies are drawn).
    trap.Step([&] { colDatos.reset(); });
    trap.Step([&] { pdf.reset(); });
    trap.Step([&] { DoEvents(); });
    bool cancelado = false;
    trap.Step([&] { cancelado = p_GestorProgreso.booCancelado(); });
    const bool fallo = trap.Failed();
    rt::Trapped("Procesar Declaración", [&] {
        if (fallo && !HayGrave(p_colErrores, inicio))
            Anotar(codigoFallo, "GRV", Texto(codigoFallo, "GRV") + detalleFallo, referencia, p_colErrores);
        if (cancelado) Anotar("111", "MEN", Texto("111", "MEN"), referencia, p_colErrores);
        const char* cierre = fallo || cancelado ? "099" : "098";
        Anotar(cierre, "MEN", Texto(cierre, "MEN"), referencia, p_colErrores);
    });
    return !fallo;
}

}  // namespace qjm
