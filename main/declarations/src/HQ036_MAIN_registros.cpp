// HQ036_MAIN: record loading through a named connection, the person-use
// test and the person look-ups.

#include "hq/HQ036_MAIN_registros.h"

#include "Comun.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/clsAnexos.h"
#include "hq/clsDeclarante.h"
#include "hq/clsRepresentante.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq::HQ036_MAIN {

// Generates the SELECT of the connection from what p_Datos already holds, runs it and lets the
// connection manager's booBAS_MEM put the row found into p_Datos. The key properties must
// therefore be assigned before the call. False covers a failed generation, a failed read, a failed
// fill and a row that does not exist alike, so the result alone does not tell a missing record
// from an error.
bool booRecuperarDatosConexion(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                               gescon::clsGestorConexSQL& p_GestorConexSQL,
                               gobj::clsgestorObjetos& p_GestorObjetos,
                               gesbd::clsInterfazAlmacDAO36* p_Interfaz) {
    bool cargado = false;
    rt::Trap trap("Recuperar datos conexion");
    trap.Step([&] {
        rt::CollectionPtr sentencias = rt::Collection::New();
        if (!p_GestorConexSQL.booGenerarSELECT(p_strConexion, p_Datos, p_GestorObjetos, sentencias)) return;
        // A null p_Interfaz means the storage that detail::Escritura gives; a caller passes its
        // own to read from another one.
        gesbd::clsInterfazAlmacDAO36& almacen = p_Interfaz ? *p_Interfaz : detail::Escritura();
        // The connections loaded this way have one table: its statement is
        // the first.
        rt::CollectionPtr filas = rt::Collection::New();
        if (!almacen.booRecuperarDatosSQL(rt::CStr(sentencias->Item(1)), filas, false)) return;
        // Without this exit ColAt(1) would ask an empty result for its first row. Rows after the
        // first are ignored.
        if (filas->Count() == 0) return;
        rt::CollectionPtr fila = filas->ColAt(1);
        cargado = p_GestorConexSQL.booBAS_MEM(p_strConexion, fila, p_Datos, p_GestorObjetos).ToBool();
    });
    return cargado && trap.Ok();
}

// Asks each table of kTablasRol whether its person column holds the NIF. Doubt counts as use,
// because booELIMINAR of the annex records deletes the person row on a false answer: false needs
// every table read and none with a row. A hit does not end the loop, so the remaining tables are
// still queried.
bool booPersonaUtilizada(std::string_view p_strNif) {
    bool utilizada = false;
    rt::Trap trap("booPersonaUtilizada");
    for (const detail::TablaRol& rol : detail::kTablasRol) {
        const bool leida = trap.Step([&] {
            // Table and column names cannot be parameters, so they are joined into the text from
            // kTablasRol; the NIF goes in as the value of the "?".
            const std::string sql = std::string("SELECT [") + rol.columnaPersona + "] FROM [" + rol.tabla +
                                    "] WHERE [" + rol.columnaPersona + "] = ?";
            rt::CollectionPtr filas = rt::Collection::New();
            // The storage shows why a table could not be read.
            const bool consultada =
                detail::Escritura().booRecuperarDatosSQL(sql, {rt::Variant(std::string(p_strNif))}, filas);
            if (!consultada || filas->Count() > 0) utilizada = true;
        });
        // A step that did not complete never reached the assignment above, so the table counts as
        // holding the person. Each table has its own step, which lets the loop go on to the next
        // one.
        if (!leida) utilizada = true;
    }
    return utilizada;
}

// ---- Person look-ups ----------------------------------------------------------------------

namespace {

// What differs between the person look-ups, so that booRecuperarPersona can serve them all. The
// object name is used both as the key in the data collection and as the name given to the object
// manager.
struct BusquedaPersona {
    const char* objeto;
    const char* propiedadNif;
    const char* conexion;
    const char* titulo;
    // Builds an empty instance of the object; booNuevo below supplies it for each class.
    bool (*nuevo)(rt::CollectionPtr&);
};

// Loads the person with this NIF and tells whether one was found. A blank NIF gives false before
// anything is created or read. With a null p_Datos the row lands in a local collection that is
// dropped on return, so the call then only answers whether the person can be loaded.
bool booRecuperarPersona(const BusquedaPersona& p_Busqueda, std::string& p_strNif,
                         rt::CollectionPtr p_Datos) {
    bool encontrada = false;
    rt::Trap trap(p_Busqueda.titulo);
    trap.Step([&] {
        rt::CollectionPtr datos = p_Datos ? p_Datos : rt::Collection::New();
        if (rt::Trim(p_strNif).empty()) return;
        // Only an empty collection receives a new instance. One that already has content must hold
        // the object under its name, because Col asks for it right after.
        if (datos->Count() == 0) {
            rt::CollectionPtr instancia = rt::Collection::New();
            p_Busqueda.nuevo(instancia);
            datos->Add(instancia, p_Busqueda.objeto);
        }
        rt::CollectionPtr instancia = datos->Col(p_Busqueda.objeto);
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        // The NIF has to be in the instance before the load, since the SELECT is generated from
        // the values in datos.
        objetos.AsignarValor(p_Busqueda.objeto, p_Busqueda.propiedadNif, rt::Variant(p_strNif), instancia);
        encontrada = booRecuperarDatosConexion(p_Busqueda.conexion, datos, detail::Conexiones(), objetos);
    });
    return encontrada && trap.Ok();
}

// Turns the member booNUEVO into a plain function that fits BusquedaPersona::nuevo. A temporary
// object is enough, because the result leaves through p_Instancia.
template <class Clase>
bool booNuevo(rt::CollectionPtr& p_Instancia) {
    Clase clase;
    return clase.booNUEVO(p_Instancia);
}

}  // namespace

bool booRecuperarPersonaDeclarante(std::string& p_strNif, rt::CollectionPtr p_Datos) {
    static constexpr BusquedaPersona kBusqueda{"DECLARANTE", "NIF", "DEC_DATOS_PERSONA",
                                               "booRecuperarPersonaDeclarante", &booNuevo<clsDeclarante>};
    return booRecuperarPersona(kBusqueda, p_strNif, std::move(p_Datos));
}

bool booRecuperarPersonaRepresentante(std::string& p_strNif, rt::CollectionPtr p_Datos) {
    static constexpr BusquedaPersona kBusqueda{"REPRESENTANTE", "NIF", "DEC_DATOS_REPPER",
                                               "booRecuperarPersonaRepresentante",
                                               &booNuevo<clsRepresentante>};
    return booRecuperarPersona(kBusqueda, p_strNif, std::move(p_Datos));
}

bool booRecuperarPersonaSocio(std::string& p_strNif, rt::CollectionPtr p_Datos) {
    static constexpr BusquedaPersona kBusqueda{"SOCIO", "NIF", "DEC_DATOS_SOCPER", "booRecuperarPersonaSocio",
                                               &booNuevo<clsSocio>};
    return booRecuperarPersona(kBusqueda, p_strNif, std::move(p_Datos));
}

bool booRecuperarPersonaParticipe(std::string& p_strNif, rt::CollectionPtr p_Datos) {
    static constexpr BusquedaPersona kBusqueda{"PARTICIPE", "NIF", "DEC_DATOS_PARPER",
                                               "booRecuperarPersonaParticipe", &booNuevo<clsParticipe>};
    return booRecuperarPersona(kBusqueda, p_strNif, std::move(p_Datos));
}

// The entity keeps its NIF in ENT_NIF, while the look-ups above use NIF.
bool booRecuperarPersonaEntidad(std::string& p_strNif, rt::CollectionPtr p_Datos) {
    static constexpr BusquedaPersona kBusqueda{"ENTIDAD", "ENT_NIF", "DEC_DATOS_ENTPER",
                                               "booRecuperarPersonaEntidad", &booNuevo<clsEntidad>};
    return booRecuperarPersona(kBusqueda, p_strNif, std::move(p_Datos));
}

}  // namespace hq::HQ036_MAIN
