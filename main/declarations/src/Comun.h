#pragma once
// What the declaration classes share: the global managers they work with,
// the generation of their statements, the transaction every store and
// deletion runs in, the message of a failed validation and the building of
// a print record line.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "db/db.h"
#include "rt/collection.h"

namespace gobj {
class clsgestorObjetos;
}
namespace gescon {
class clsGestorConexSQL;
}
namespace gesbd {
class clsInterfazAlmacDAO36;
}
namespace gesval {
class clsGestorValidar036;
class clsGestorValidar037;
}  // namespace gesval
namespace gfic {
class clsProcesadorFicheros;
}

namespace hq::detail {

// The tables in which a person holds a role: the column of the person's
// NIF and, for the roles taken through a declarant, the column of the
// declarant's NIF (whose deletion cascades to those rows).
struct TablaRol {
    const char* tabla;
    const char* columnaPersona;
    const char* columnaDeclarante;  // nullptr: the declarants themselves
};
inline constexpr TablaRol kTablasRol[] = {{"DECLARANTES", "NIF", nullptr},
                                          {"REPRESENTANTES", "NIF", "NIF_DEC"},
                                          {"PARTICIPES", "NIF", "NIF_DEC"},
                                          {"SOCIOS", "NIF", "NIF_DEC"},
                                          {"ENT_REG_AT_REN", "ENT_NIF", "DEC_NIF"}};

// The global managers of VarGlobal; a manager that is not set raises error
// 91, so that the caller's trap reports it.
gobj::clsgestorObjetos& Objetos();
gescon::clsGestorConexSQL& Conexiones();
gesbd::clsInterfazAlmacDAO36& Escritura();
gesval::clsGestorValidar036& Validador036();
gesval::clsGestorValidar037& Validador037();
gfic::clsProcesadorFicheros& Procesador();

// A working Datos holding the given instances (the caller's collections
// themselves) under their object names, in the order given.
rt::CollectionPtr DatosDe(std::initializer_list<std::pair<const char*, rt::CollectionPtr>> p_Instancias);

// A new instance of the object with its defaults: `p_Instancia` is emptied
// and refilled, the collection object stays the same.
void NuevaInstancia(std::string_view p_strObjeto, rt::CollectionPtr& p_Instancia);

// Appends the statement of the connection, made from the instances of
// `p_Datos`, to `p_colSQL`. False when the connection manager could not make
// it (it has shown why).
enum class Sentencia { Insertar, Actualizar, Borrar };
bool booGenerar(Sentencia p_Tipo, std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                rt::CollectionPtr& p_colSQL);
// INSERT when `p_booAlta`, UPDATE otherwise.
bool booGenerarAltaOCambio(bool p_booAlta, std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                           rt::CollectionPtr& p_colSQL);

// The statements of one store or deletion, run in one transaction on the
// declarations database: either all of them stay or none. The transaction
// begins with the object (its failure has been shown by the storage) and is
// undone when the object goes without Confirmar; a failed statement should
// be followed by Deshacer before any message of the caller is shown, so that
// no other workstation waits on a box. Inside a transaction of the caller
// the statements join it and the caller commits or undoes it.
class Transaccion {
  public:
    Transaccion();
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;

    bool booIniciada() const { return m_booIniciada; }
    // Runs statement `p_intSentencia` (from 1) of the list; the flags are
    // those of clsInterfazAlmacDAO36::booEjecutarSQL. False after a failure
    // of this or an earlier statement.
    bool booEjecutar(const rt::CollectionPtr& p_colSQL, int32_t p_intSentencia, bool p_booMensajeError,
                     bool p_booMensajeSiDuplicado);
    // The same for a statement written by hand, its values bound to its "?".
    bool booEjecutar(std::string_view p_strSQL, const db::Params& p_Valores, bool p_booMensajeError,
                     bool p_booMensajeSiDuplicado);
    // Statement `p_intSentencia` as the UPDATE of a stored row that the
    // store means to change: one that changes no row (the row is no longer
    // in the database, so the store would be lost) fails as well.
    bool booEjecutarCambio(const rt::CollectionPtr& p_colSQL, int32_t p_intSentencia, bool p_booMensajeError,
                           bool p_booMensajeSiDuplicado);
    // Commits; False when nothing may be committed or the commit failed.
    bool booConfirmar();
    void Deshacer();
    // Undoes it after a failed statement and then, when that statement met a
    // duplicate key, shows the text of message "CLS" `p_lngMensaje` in an
    // information box titled "Arneliako Kontseilua".
    void DeshacerDuplicado(int32_t p_lngMensaje, std::string_view p_strIdioma);
    // The same, with message "CLS" `p_lngSinFila` in that box when the
    // statement was an update that found no row to change (0: no message of
    // that kind).
    void DeshacerConAviso(int32_t p_lngDuplicado, int32_t p_lngSinFila, std::string_view p_strIdioma);

  private:
    gesbd::clsInterfazAlmacDAO36* m_BD = nullptr;
    bool m_booPropia = false;
    bool m_booIniciada = false;
    bool m_booFallo = false;
    bool m_booSinFila = false;
    bool m_booTerminada = false;
};

// The message of a failed check: the text of the first error's code in the
// code list "ERRORES", then ":", a line feed and the caption of its first
// property, and "," and the caption of its second, the captions those of
// `p_strObjeto`. `p_strProp` gets the first property. Nothing is touched
// when the list holds no error.
void MensajeValidacion(const rt::CollectionPtr& p_colErrores, std::string_view p_strObjeto,
                       std::string_view p_strIdioma, std::string& p_strProp, std::string& p_strMensaje);

// The file value table of an instance (its ordinary counters). False when it
// cannot be made.
bool booValoresFichero(rt::CollectionPtr& p_Instancia, std::string_view p_strObjeto,
                       rt::CollectionPtr& p_MAC_FIC);
// Builds the record of the type from a value table keyed by counter and
// appends it to the record list. A record the engine cannot build (no
// format, no values, a length other than the format's) is not appended and
// answers False, so that no print goes out without it.
bool booAgregarRegistro(std::string_view p_strTipo, rt::CollectionPtr& p_MAC_FIC,
                        rt::CollectionPtr& p_colRegistros);

}  // namespace hq::detail
