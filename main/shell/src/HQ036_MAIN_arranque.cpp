// HQ036_MAIN: the start-up of the main program and the loaders it alone uses.

#include <memory>

#include "common/FuncConversionYColecciones.h"
#include "common/WMZ_FIC.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gesmen/clsGestorMensajes.h"
#include "gespan/clsGestorPantallas.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval/clsGestorValidar037.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/B_Degub.h"
#include "hq/B_Utilidades_Comun.h"
#include "hq/ClsConfInstalacion.h"
#include "hq/HQ036_MAIN.h"
#include "hq/Ventanas.h"
#include "hq/VarGlobal.h"
#include "hq/clsGestorRed.h"
#include "rt/app.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq::HQ036_MAIN {

namespace {

// For what is installed with the program. Data that workstations may share is composed from
// VarGlobal::strRutaTrabajo instead, and the two folders differ in a network installation.
std::string EnPrograma(std::string_view p_strFichero) {
    return WMZ_FIC::strComponerRuta(rt::App().path, p_strFichero);
}

// The start window ignores its own failures: a window that cannot be made
// or drawn leaves the start-up as it is.
class Inicio {
  public:
    void Abrir() {
        try {
            if (!Ventanas::Fabricas().pantallaInicio) return;
            auto ventana = Ventanas::NuevaPantallaInicio();
            ventana->strAplicacion(std::string(kTituloAplicacion) + "\r\n\r\n" + kModelos + "\r\n");
            ventana->strEjercicio(kEjercicio);
            ventana->Mostrar();
            // Kept only once it has been shown: if anything above throws, the half-made window is
            // destroyed and Mensaje and Descargar find a null pointer and do nothing.
            ventana_ = std::move(ventana);
        } catch (...) {
        }
    }
    void Mensaje(const char* p_strTexto) {
        try {
            if (ventana_) ventana_->strMensaje(p_strTexto);
        } catch (...) {
        }
    }
    void Descargar() {
        try {
            if (ventana_) ventana_->Descargar();
        } catch (...) {
        }
        // Outside the try, so the window is released even when its own Descargar throws.
        ventana_.reset();
    }

  private:
    std::unique_ptr<PantallaInicio> ventana_;
};

// A result "that is not True" fails: Empty, Null and a value of no truth
// count as False.
bool booVerdadero(const rt::Variant& p_Resultado) {
    try {
        return !p_Resultado.IsEmpty() && !p_Resultado.IsNull() && p_Resultado.ToBool();
    } catch (...) {
        return false;
    }
}

struct Lista {
    const char* clave;
    const char* tabla;
    bool numerico;
    const char* orden;
};
// The key each list gets in colListas, its table, whether its codes are numeric, and the column it
// is sorted by. PAISES is the one sorted by its text, TXT_CAS, instead of by CODIGO.
constexpr Lista kListas[] = {
    {"SIGLAS", "LISTA_SIGLAS", false, "CODIGO"},  {"PROVINCIAS", "LISTA_PROVINCIAS", true, "CODIGO"},
    {"MESES", "LISTA_MESES", false, "CODIGO"},    {"PAISES", "LISTA_PAISES", true, "TXT_CAS"},
    {"EPIGRAFES", "EPIGRAFES", true, "CODIGO"},   {"ERRORES", "LISTA_ERRORES", false, "CODIGO"},
};

constexpr const char* kColumnasEpigrafes[] = {"CODIGO",      "EPI_PAN",     "TXT_CAS", "TXT_EUS",
                                              "TXT_CAS_EXT", "TXT_EUS_EXT", "IVA_SIM", "IVA_AGR",
                                              "REN_MOD",     "IVA_COM_MIN", "PROPIO",  "EXENTO_IVA"};

}  // namespace

// The name follows the executable: with exeName "HQ036" the file is HQ036.INI in the program
// folder. Renaming the executable therefore makes the program read another INI, where a missing
// PrimeraVez counts as a first run.
std::string strFicheroIniPrograma() {
    return EnPrograma(rt::App().exeName + ".INI");
}

// Needs the reading database open and colListas already created, and raises an error if either is
// missing. It stops at the first list that fails, and the lists added before it stay in the
// collection.
bool booCargarListas() {
    using VarGlobal::colListas;
    if (!VarGlobal::objBDLectura || !colListas) rt::Raise(rt::err::ObjectNotSet);
    for (const Lista& l : kListas) {
        const rt::Variant r = VarGlobal::objBDLectura->booAgregarLista(l.clave, "CODIGO", l.numerico, "TXT_CAS",
                                                                      "TXT_EUS", l.orden, l.tabla, colListas);
        if (!booVerdadero(r)) return false;
    }
    return true;
}

bool booCargarTablasRelaciones() {
    using VarGlobal::objGestorValidar036;
    using VarGlobal::objGestorValidar037;
    if (!objGestorValidar036 || !objGestorValidar037) rt::Raise(rt::err::ObjectNotSet);
    const struct {
        const char* fichero;
        const char* clave;
        const rt::CollectionPtr& tablas;
    } tablas[] = {
        {"\\_TAB\\INC_036.TAB", "KTI_036", objGestorValidar036->colTablas()},
        {"\\_TAB\\INC_037.TAB", "KTI_037", objGestorValidar037->colTablas()},
        {"\\_TAB\\OBL_036.TAB", "KTO_036", objGestorValidar036->colTablas()},
        {"\\_TAB\\OBL_037.TAB", "KTO_037", objGestorValidar037->colTablas()},
        {"\\_TAB\\PAN_036.TAB", "KTP_036", objGestorValidar036->colTablas()},
    };
    // Three tables go to the 036 validator and two to the 037 one. Each is added to the collection
    // the validator holds at this moment, so assigning another colTablas afterwards would lose
    // them.
    for (const auto& t : tablas)
        if (!FuncConversionYColecciones::booAgregarTablaRelaciones(EnPrograma(t.fichero), t.clave, t.tablas))
            return false;
    return true;
}

// Always answers true: failures stay in its own trap, so a problem with the catalogue does not
// mark Main as failed and the start-up goes on.
bool booCargarEpigrafes() {
    rt::Trap trap("Cargar epígrafes");
    rt::CollectionPtr filas = rt::Collection::New();
    trap.Step([&] {
        rt::CollectionPtr campos = rt::Collection::New();
        for (const char* c : kColumnasEpigrafes) campos->Add(std::string(c));
        rt::CollectionPtr tablas = rt::Collection::New();
        tablas->Add(std::string("LISTA_EPIGRAFES"));
        rt::CollectionPtr opciones = rt::Collection::New();
        rt::CollectionPtr orden = rt::Collection::New();
        orden->Add(std::string("CODIGO"));
        VarGlobal::Exigido(VarGlobal::objBDLectura).booRecuperarDatos(campos, tablas, opciones, orden, filas);
    });
    bool almacenados036 = false;
    // A Step runs even if the query above failed, so the validator then receives the rows as they
    // stand, possibly none.
    trap.Step([&] {
        almacenados036 = VarGlobal::Exigido(VarGlobal::objGestorValidar036).booAlmacenarEpigrafes(filas);
    });
    // The catalogue the 036 validator built without a failure is the one the
    // same rows give the 037 validator: it is shared rather than built again.
    // After a failure the 037 validator builds its own, with its own boxes.
    trap.Step([&] {
        auto& validador037 = VarGlobal::Exigido(VarGlobal::objGestorValidar037);
        if (almacenados036)
            validador037.booAlmacenarCatalogoEpigrafes(
                VarGlobal::Exigido(VarGlobal::objGestorValidar036).colTablas()->Col("EPIGRAFES"));
        else
            validador037.booAlmacenarEpigrafes(filas);
    });
    return true;
}

// Starts the program: debug mode, installation, databases, network access, managers, lists and
// validation tables, the first-run import and finally the main window. Answers true only when that
// window was shown. Otherwise the user has been told and LiberarGestores has been called, so the
// caller must not go on using the managers.
bool Main(std::string_view p_strLineaComandos) {
    using namespace VarGlobal;
    // Every statement traps its run-time errors ("Main"); a step that
    // answers False marks the failure the same way. From the start window on
    // each step runs only while nothing failed.
    rt::Trap trap("Main");
    auto fallaSi = [&](bool p_booFallo) {
        if (p_booFallo) trap.Fail();
    };
    Inicio inicio;
    bool booPrimeraVez = false;
    bool booPrimerPuesto = false;

    // Done first, so that debugging windows can already appear during the steps below. The text
    // may stand anywhere and in any case: "/debug" switches the mode on.
    trap.Step([&] { B_Degub::ActivarDepuracion(rt::UCase(rt::Trim(p_strLineaComandos)).find("DEBUG") != std::string::npos); });

    {
        ClsConfInstalacion instalacion;
        trap.Step([&] {
            // These two files, the declarations and the lock database, are the ones a network
            // installation copies to the shared folder. Both are opened from strRutaTrabajo
            // further down, so a name changed here must change there too.
            instalacion.AgregarArchivosRed(EnPrograma("HQ036W04.MDB"));
            instalacion.AgregarArchivosRed(EnPrograma("QJ04RED.MDB"));
            instalacion.strFicheroIni(strFicheroIniPrograma());
            fallaSi(!instalacion.booCompletarInstalacion());
        });
        // Read into variables that outlive the block, and after the installation is complete,
        // since the working folder depends on what it wrote. PrimeraVez is still "S" here on a
        // first run because Main clears it only near its end.
        trap.Step([&] {
            booPrimeraVez = instalacion.booPrimeraVez();
            booPrimerPuesto = instalacion.booPrimerPuesto();
            strRutaTrabajo = instalacion.strCarpetaTrabajo();
        });
    }
    trap.Step([&] { objGestorPantallas = std::make_shared<gespan::clsGestorPantallas>(); });

    trap.Then([&] { inicio.Abrir(); });
    trap.Then([&] {
        inicio.Mensaje("Abriendo base de datos de lectura");
        objBDLectura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        fallaSi(!objBDLectura->booConectar(EnPrograma("HQ036R04.MDB"), false, true));
    });
    trap.Then([&] {
        inicio.Mensaje("Abriendo base de datos de escritura");
        objBDEscritura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        fallaSi(!objBDEscritura->booConectar(WMZ_FIC::strComponerRuta(strRutaTrabajo, "HQ036W04.MDB"), false,
                                             false));
    });
    trap.Then([&] {
        inicio.Mensaje("Abriendo el Interfaz de Red ...");
        objGestorRed = std::make_shared<clsGestorRed>();
        std::string usuarios = WMZ_FIC::strComponerRuta(strRutaTrabajo, "_Usuarios");
        if (!objGestorRed->booInicializar(usuarios)) {
            trap.Fail();
            return;
        }
        // The lock database must be named before the connection is asked for. The shared access is
        // then held while the program runs, except when ConAccesoExclusivo swaps it for an
        // exclusive one during a backup or a restore.
        objGestorRed->strBD_RED(WMZ_FIC::strComponerRuta(strRutaTrabajo, "QJ04RED.MDB"));
        if (!objGestorRed->booConectarAccesoCompartido()) {
            rt::MsgBox("El programa está bloqueado por otro usuario.", rt::vbInformation, kTituloCajas);
            trap.Fail();
        }
    });
    trap.Then([&] {
        inicio.Mensaje("Cargando el gestor de mensajes");
        objGestorMensajes = std::make_shared<gesmen::clsGestorMensajes>();
        const rt::Variant r = objGestorMensajes->booInicializar(EnPrograma("HQ036R04.MDB"), "CON", "CON");
        fallaSi(!booVerdadero(r));
    });
    trap.Then([&] {
        inicio.Mensaje("Cargando el gestor de pantallas");
        fallaSi(!objGestorPantallas->booCargarGestorPantallas(*objBDLectura));
    });
    trap.Then([&] {
        inicio.Mensaje("Cargando el gestor de objetos");
        objGestorObjetos = std::make_shared<gobj::clsgestorObjetos>();
        fallaSi(!objGestorObjetos->booCargarGestorObjetos(*objBDLectura));
    });
    trap.Then([&] {
        inicio.Mensaje("Cargando el gestor de ficheros");
        objProcesadorFicheros = std::make_shared<gfic::clsProcesadorFicheros>();
        fallaSi(!objProcesadorFicheros->booFormatos_Cargar(EnPrograma("MODIMP\\_prn\\F_ENT.TXT")));
    });
    trap.Then([&] {
        inicio.Mensaje("Cargando el gestor de validaciones");
        objGestorValidar036 = std::make_shared<gesval::clsGestorValidar036>();
        // Both validators receive the object manager, so they can be set up only after it has been
        // loaded. The early return keeps the 037 validator from being made when the 036 one fails.
        if (!objGestorValidar036->booInicializar(objGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE")) {
            trap.Fail();
            return;
        }
        objGestorValidar037 = std::make_shared<gesval::clsGestorValidar037>();
        fallaSi(!objGestorValidar037->booInicializar(objGestorObjetos, "DECLARANTE", "DECLARACION"));
    });
    trap.Then([&] {
        inicio.Mensaje("Cargando el gestor de conexiones SQL");
        objGestorConexSQL = std::make_shared<gescon::clsGestorConexSQL>();
        fallaSi(!objGestorConexSQL->booCargarConexiones(*objBDLectura));
    });
    trap.Then([&] {
        colListas = rt::Collection::New();
        fallaSi(!booCargarListas());
    });
    trap.Then([&] {
        // Fresh collections come before both the relation tables and the headings:
        // booCargarEpigrafes takes the shared catalogue from the 036 validator's colTablas under
        // "EPIGRAFES", so it has to find the final collection in place.
        objGestorValidar036->colTablas(rt::Collection::New());
        objGestorValidar037->colTablas(rt::Collection::New());
        fallaSi(!booCargarTablasRelaciones());
    });
    trap.Then([&] { booCargarEpigrafes(); });
    // Compares the declarations database with the design given by the SQL connection manager,
    // loaded above. It comes before the import, so no rows are appended to a database whose design
    // was not accepted.
    trap.Then([&] {
        rt::CollectionPtr diseño = rt::Collection::New();
        objGestorConexSQL->DiseñoBaseDatos(diseño);
        const rt::Variant r = objBDEscritura->booValidarDiseñoBaseDatos(diseño);
        fallaSi(!booVerdadero(r));
    });
    // An import that failed leaves the first run open, so that it is
    // offered again at the next start.
    bool booImportacionFallida = false;
    trap.Then([&] {
        // Only the first workstation of a first run imports. One that joins a folder already set
        // up works on the declarants stored there.
        if (!booPrimeraVez || !booPrimerPuesto) return;
        bool booImportado = false;
        booImportacionFallida = !RecuperarDatosEjercicioAnterior("C:\\DPX\\MOD_036\\2003", "QJ03V2",
                                                                 "Modelo 036", true, booImportado);
        // A database found that could not be copied is no reason to ask for
        // one by hand: the second pass asks only when the first found none.
        bool booSinPregunta = booImportado || booImportacionFallida;
        // booSinPregunta enters as p_booImportado, which makes the second pass skip its question.
        // It is false only when the first pass ended well with nothing imported, for example
        // because it found no database; then the user may be asked.
        if (!RecuperarDatosEjercicioAnterior("C:\\DPX\\MOD_037\\2003", "QJ03", "Modelo 037", false,
                                             booSinPregunta))
            booImportacionFallida = true;
    });
    // Being a Then, this is skipped when any earlier step failed, so PrimeraVez stays "S" and the
    // next start shows the installation dialogs again. Workstations that had nothing to import
    // write "N" as well.
    trap.Then([&] {
        if (booPrimeraVez && !booImportacionFallida)
            B_Utilidades_Comun::EscribirIniFichero(strFicheroIniPrograma(), "Instalacion", "PrimeraVez", "N");
    });
    // Outside the trap, so the start window goes away after a failure too and does not stay over
    // the main window or the error box.
    inicio.Descargar();

    trap.Then([&] {
        // A factory that was never registered and one that answers false are treated alike: both
        // raise an error, which fails the start-up.
        if (!Ventanas::Fabricas().ventanaPrincipal || !Ventanas::Fabricas().ventanaPrincipal())
            rt::Raise(rt::err::CannotCreateObject, "No se puede mostrar la ventana principal");
    });
    if (trap.Ok()) return true;
    rt::MsgBox(std::string("No se pudo iniciar correctamente la carga de la aplicación '") + kTituloAplicacion + "-" +
                   kEjercicio + "'.",
               rt::vbCritical, kTituloCajas);
    LiberarGestores();
    return false;
}

}  // namespace hq::HQ036_MAIN
