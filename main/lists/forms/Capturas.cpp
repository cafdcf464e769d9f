#include "Capturas.h"

#include "FormularioDatos.h"

#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gesmen/clsGestorMensajes.h"
#include "gespan/clsGestorPantallas.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval/clsGestorValidar037.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/VarGlobal.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "hq/clsReglasHabilitacion.h"
#include "rt/app.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq::Capturas {

namespace {

namespace G = VarGlobal;

// The application's folder is read at each call, so it has to point at the installation before the
// managers are loaded.
std::string EnPrograma(const std::string& p_strRelativa) {
    return rt::App().path + "\\" + p_strRelativa;
}

// Goes through the object manager, so the managers must have been loaded before a sample is built.
void Fijar(rt::CollectionPtr& p_Instancia, const char* p_strObjeto, const char* p_strPropiedad,
           const rt::Variant& p_Valor) {
    G::objGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, p_Valor, p_Instancia);
}

}  // namespace

// A manager that answers False leaves the step early with cargado still False; a raised error is
// seen through the trap. Globals set before the failure keep their new managers, so after False
// they must not be taken as a complete set.
bool booCargarGestores() {
    bool cargado = false;
    rt::Trap trap("Cargar gestores");
    trap.Step([&] {
        const std::string referencia = EnPrograma("HQ036R04.MDB");
        // The reading database comes first because the screen, object and connection managers load
        // from this open interface; the message manager gets the file path instead.
        G::objBDLectura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        if (!G::objBDLectura->booConectar(referencia, false, true)) return;
        G::objGestorMensajes = std::make_shared<gesmen::clsGestorMensajes>();
        if (!G::objGestorMensajes->booInicializar(referencia, "CON", "CON").ToBool()) return;
        G::objGestorPantallas = std::make_shared<gespan::clsGestorPantallas>();
        if (!G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura)) return;
        G::objGestorObjetos = std::make_shared<gobj::clsgestorObjetos>();
        if (!G::objGestorObjetos->booCargarGestorObjetos(*G::objBDLectura)) return;
        G::objProcesadorFicheros = std::make_shared<gfic::clsProcesadorFicheros>();
        if (!G::objProcesadorFicheros->booFormatos_Cargar(EnPrograma("MODIMP\\_prn\\F_ENT.TXT"))) return;
        // Both validators are initialised with the object manager, which therefore has to be
        // loaded by now.
        G::objGestorValidar036 = std::make_shared<gesval::clsGestorValidar036>();
        G::objGestorValidar037 = std::make_shared<gesval::clsGestorValidar037>();
        if (!G::objGestorValidar036->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION",
                                                     "REPRESENTANTE") ||
            !G::objGestorValidar037->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION"))
            return;
        G::objGestorConexSQL = std::make_shared<gescon::clsGestorConexSQL>();
        if (!G::objGestorConexSQL->booCargarConexiones(*G::objBDLectura)) return;
        G::colListas = rt::Collection::New();
        if (!HQ036_MAIN::booCargarListas()) return;
        // Each validator gets an empty collection of its own before the relation tables are
        // loaded, so the tables of 036 and 037 do not share one.
        G::objGestorValidar036->colTablas(rt::Collection::New());
        G::objGestorValidar037->colTablas(rt::Collection::New());
        if (!HQ036_MAIN::booCargarTablasRelaciones()) return;
        HQ036_MAIN::booCargarEpigrafes();
        // The summary is opened by the declaration list with these tables.
        if (!G::objGestorValidar036->booEstablecerTablas("KTI_036", "KTO_036")) return;
        G::objBDEscritura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        cargado = true;
    });
    return cargado && trap.Ok();
}

// ---- MdiSinVentana -------------------------------------------------------------------

MdiSinVentana::MdiSinVentana()
    : m_Reglas(std::make_unique<clsReglasHabilitacion>(G::objGestorValidar036, G::objGestorObjetos,
                                                       G::objGestorPantallas)) {}

MdiSinVentana::~MdiSinVentana() = default;

// Anything but "E" counts as "C": " e " gives "E", while "eus" or an empty text gives "C".
void MdiSinVentana::strIdioma(std::string_view p_strIdioma) {
    m_strIdioma = rt::UCase(rt::Trim(p_strIdioma)) == "E" ? "E" : "C";
}

// Without a callback nothing happens and the caller's record stays as it was.
void MdiSinVentana::ListaDeclarantes(rt::CollectionPtr& p_Declarante) {
    if (alAbrirDeclarantes) alAbrirDeclarantes(p_Declarante);
}

void MdiSinVentana::ListaDeclaraciones(rt::CollectionPtr& p_Declarante, rt::CollectionPtr& p_Cabecera) {
    if (alAbrirDeclaraciones) alAbrirDeclaraciones(p_Declarante, p_Cabecera);
}

void MdiSinVentana::CargarNumerosPartida(const rt::ObjectPtr& p_Form) {
    m_Reglas->CargarNumerosPartida(p_Form);
}

void MdiSinVentana::HabilitarSegunTabla(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) {
    m_Reglas->HabilitarSegunTabla(p_Form, p_Datos);
}

void MdiSinVentana::HabilitarControl(const rt::CollectionPtr& p_Col, bool p_booEnabled, const rt::ObjectPtr& p_Form,
                                     const rt::CollectionPtr& p_DatosDec) {
    m_Reglas->HabilitarControl(p_Col, p_booEnabled, p_Form, p_DatosDec);
}

void MdiSinVentana::HabilitarSegunEpigrafe(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Datos) {
    m_Reglas->HabilitarSegunEpigrafe(p_Form, p_Datos);
}

// ---- Screenshots ------------------------------------------------------------------------

rt::CollectionPtr DeclaracionMuestra() {
    rt::CollectionPtr declarante = rt::Collection::New();
    clsDeclarante().booNUEVO(declarante);
    Fijar(declarante, "DECLARANTE", "NIF", "12345678Z");
    Fijar(declarante, "DECLARANTE", "NOM", "GARCIA LOPEZ ANA");
    Fijar(declarante, "DECLARANTE", "PRO", "ARNELIA");
    rt::CollectionPtr datos = rt::Collection::New();
    // The declarant is filled before this call because it is handed in here; the declaration is
    // then found in datos under its object name.
    clsDeclaracion().booBAS_MEM(datos, declarante, "");
    rt::CollectionPtr declaracion = datos->Col("DECLARACION");
    Fijar(declaracion, "DECLARACION", "NOMBRE_DECLARACION", "ALTA 2004");
    // INI_DEC is the first check box of the causes screen, so that window shows a marked cause.
    Fijar(declaracion, "DECLARACION", "INI_DEC", "S");
    Fijar(declaracion, "DECLARACION", "EPI_COD", int32_t(165600));
    Fijar(declaracion, "DECLARACION", "EPI_PAN", "165600");
    Fijar(declaracion, "DECLARACION", "EPI_DES", "C. MENOR BIENES USADOS");
    Fijar(declaracion, "DECLARACION", "MARCA_NQV", "S");
    return datos;
}

// The language is set even without an installation. The loading sits in a static, so its result,
// good or bad, holds for all later calls. The writing interface exists once the loading has
// succeeded, which is why the connection comes second in the condition.
void PrepararPantallaSeccion(ui::Form& p_Form, const ui::ShotContext& p_Contexto) {
    p_Form.Let("strIdioma", p_Contexto.language);
    if (p_Contexto.installDir.empty()) return;
    // The screenshot tool made the installation the application's folder.
    static const bool cargado =
        booCargarGestores() && G::objBDEscritura->booConectar(EnPrograma("HQ036W04.MDB"), false, true);
    // Static because its address is registered as the main window and has to outlive this call,
    // and declared after the loading because its constructor reads the managers.
    static MdiSinVentana principal;
    if (!cargado) return;
    if (!Mdi()) EstablecerMdi(&principal);
    principal.strIdioma(p_Contexto.language);
    const rt::CollectionPtr muestra = DeclaracionMuestra();
    const rt::CollectionPtr datos = FormularioDatos::Datos(p_Form);
    // The records go in under the names by which the windows look them up, as F_CAUSA does with
    // Datos->Col.
    for (const char* objeto : {"DECLARANTE", "DECLARACION"}) datos->Add(muestra->Item(objeto), objeto);
}

}  // namespace hq::Capturas
