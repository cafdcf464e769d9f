/*
 * Shared plumbing for storing, deleting, checking and printing declaration records. A store or
 * deletion first has its statements generated into a list from the instances of a Datos
 * collection, then runs them by position through one Transaccion, which ends in a commit or an
 * undo. The global managers are looked up at each use, while a Transaccion keeps the storage it
 * found when it was built. For printing, an instance becomes a value table, and that table becomes
 * one line of the record list.
 */
#include "Comun.h"

#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval/clsGestorValidar037.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/VarGlobal.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"

namespace hq::detail {

gobj::clsgestorObjetos& Objetos() {
    return VarGlobal::Exigido(VarGlobal::objGestorObjetos);
}
gescon::clsGestorConexSQL& Conexiones() {
    return VarGlobal::Exigido(VarGlobal::objGestorConexSQL);
}
gesbd::clsInterfazAlmacDAO36& Escritura() {
    return VarGlobal::Exigido(VarGlobal::objBDEscritura);
}
gesval::clsGestorValidar036& Validador036() {
    return VarGlobal::Exigido(VarGlobal::objGestorValidar036);
}
gesval::clsGestorValidar037& Validador037() {
    return VarGlobal::Exigido(VarGlobal::objGestorValidar037);
}
gfic::clsProcesadorFicheros& Procesador() {
    return VarGlobal::Exigido(VarGlobal::objProcesadorFicheros);
}

// The new collection is only a wrapper: it holds the same instance pointers, so what a manager
// changes through it is changed in the caller's instances too.
rt::CollectionPtr DatosDe(std::initializer_list<std::pair<const char*, rt::CollectionPtr>> p_Instancias) {
    rt::CollectionPtr datos = rt::Collection::New();
    for (const auto& [objeto, instancia] : p_Instancias) datos->Add(instancia, objeto);
    return datos;
}

void NuevaInstancia(std::string_view p_strObjeto, rt::CollectionPtr& p_Instancia) {
    // A null pointer is refused before the loop below dereferences it; the raised error goes to
    // the caller's trap.
    if (!p_Instancia) rt::Raise(rt::err::ObjectNotSet);
    while (p_Instancia->Count() > 0) p_Instancia->Remove(1);
    Objetos().booCrearObjeto(p_strObjeto, p_Instancia);
}

bool booGenerar(Sentencia p_Tipo, std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                rt::CollectionPtr& p_colSQL) {
    gescon::clsGestorConexSQL& conexiones = Conexiones();
    gobj::clsgestorObjetos& objetos = Objetos();
    switch (p_Tipo) {
        case Sentencia::Insertar:
            return conexiones.booGenerarINSERT(p_strConexion, p_Datos, objetos, p_colSQL);
        case Sentencia::Actualizar:
            return conexiones.booGenerarUPDATE(p_strConexion, p_Datos, objetos, p_colSQL);
        case Sentencia::Borrar:
            return conexiones.booGenerarDELETE(p_strConexion, p_Datos, objetos, p_colSQL);
    }
    // Reached only with a value outside the three enumerators; nothing is then added to the list.
    return false;
}

bool booGenerarAltaOCambio(bool p_booAlta, std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                           rt::CollectionPtr& p_colSQL) {
    return booGenerar(p_booAlta ? Sentencia::Insertar : Sentencia::Actualizar, p_strConexion, p_Datos,
                      p_colSQL);
}

// ---- Transaction ----------------------------------------------------------------------

Transaccion::Transaccion() {
    m_BD = &Escritura();
    // Ownership is decided once, here: the transaction is its own only when none was open yet.
    // Commit and rollback both depend on this flag, so a nested store cannot end the transaction
    // of its caller.
    m_booPropia = !m_BD->booEnTransaccion();
    // When joining an open transaction the right side is not evaluated, so no second begin is
    // issued and the object counts as begun.
    m_booIniciada = !m_booPropia || m_BD->booIniciarTransaccion(true);
}

Transaccion::~Transaccion() {
    // Covers early returns and raised errors. After a commit or an explicit undo it does nothing,
    // because the transaction is already marked as finished.
    Deshacer();
}

bool Transaccion::booEjecutar(const rt::CollectionPtr& p_colSQL, int32_t p_intSentencia,
                              bool p_booMensajeError, bool p_booMensajeSiDuplicado) {
    // Once one statement has failed, the later ones are not sent, so a caller may chain its calls
    // and test only the last answer.
    if (!m_booIniciada || m_booFallo || m_booTerminada) return false;
    if (!m_BD->booEjecutarSQL(rt::CStr(p_colSQL->Item(p_intSentencia)), p_booMensajeError,
                              p_booMensajeSiDuplicado))
        m_booFallo = true;
    return !m_booFallo;
}

bool Transaccion::booEjecutar(std::string_view p_strSQL, const db::Params& p_Valores, bool p_booMensajeError,
                              bool p_booMensajeSiDuplicado) {
    if (!m_booIniciada || m_booFallo || m_booTerminada) return false;
    if (!m_BD->booEjecutarSQL(p_strSQL, p_Valores, p_booMensajeError, p_booMensajeSiDuplicado))
        m_booFallo = true;
    return !m_booFallo;
}

bool Transaccion::booEjecutarCambio(const rt::CollectionPtr& p_colSQL, int32_t p_intSentencia,
                                    bool p_booMensajeError, bool p_booMensajeSiDuplicado) {
    if (!booEjecutar(p_colSQL, p_intSentencia, p_booMensajeError, p_booMensajeSiDuplicado)) return false;
    // An UPDATE that matches no row still runs without error, so the count is read right after the
    // statement, before another one can replace it. With 0 rows the failure flag is set, which
    // makes booConfirmar refuse.
    if (m_BD->lngFilasAfectadas() > 0) return true;
    m_booFallo = true;
    m_booSinFila = true;
    return false;
}

void Transaccion::DeshacerDuplicado(int32_t p_lngMensaje, std::string_view p_strIdioma) {
    // The 0 means that an update without a row is undone silently.
    DeshacerConAviso(p_lngMensaje, 0, p_strIdioma);
}

void Transaccion::DeshacerConAviso(int32_t p_lngDuplicado, int32_t p_lngSinFila,
                                   std::string_view p_strIdioma) {
    // The message is chosen before the undo, while the storage still reports on the failed
    // statement, and shown after it. With arguments 3 and 5, an update without a row gives 5, a
    // duplicate key gives 3, and any other failure leaves 0, so no box appears. The missing row is
    // tested first because it sets the failure flag as well.
    int32_t mensaje = 0;
    if (m_booSinFila)
        mensaje = p_lngSinFila;
    else if (m_booFallo && m_BD->booClaveDuplicada())
        mensaje = p_lngDuplicado;
    Deshacer();
    if (mensaje > 0)
        rt::MsgBox(HQ036_MAIN::strObtenerMensaje("CLS", mensaje, p_strIdioma), rt::vbInformation,
                   "Arneliako Kontseilua");
}

bool Transaccion::booConfirmar() {
    if (!m_booIniciada || m_booFallo || m_booTerminada) return false;
    // Set before the commit is tried, so whatever it answers, neither a second call nor the
    // destructor acts on this transaction again.
    m_booTerminada = true;
    // A joined transaction answers True without committing; its statements stay pending until the
    // caller ends the transaction.
    return !m_booPropia || m_BD->booConfirmarTransaccion(true);
}

void Transaccion::Deshacer() {
    if (m_booTerminada) return;
    m_booTerminada = true;
    // In a joined transaction nothing is rolled back here: the caller learns of the failure from
    // the answers and must undo it.
    if (m_booIniciada && m_booPropia) m_BD->DeshacerTransaccion();
}

// ---- Messages and print records -------------------------------------------------------

void MensajeValidacion(const rt::CollectionPtr& p_colErrores, std::string_view p_strObjeto,
                       std::string_view p_strIdioma, std::string& p_strProp, std::string& p_strMensaje) {
    if (!p_colErrores || p_colErrores->Count() == 0) return;
    const rt::CollectionPtr error = p_colErrores->ColAt(1);
    const std::string campo1 = rt::CStr(error->Item("CMP1"));
    const std::string campo2 = rt::CStr(error->Item("CMP2"));
    std::string mensaje = HQ036_MAIN::strMensajeListaErrores(rt::CStr(error->Item("COD")), p_strIdioma);
    gobj::clsgestorObjetos& objetos = Objetos();
    if (!campo1.empty()) mensaje += ":\n" + objetos.strDescripcion(p_strObjeto, campo1, p_strIdioma);
    if (!campo2.empty()) mensaje += "," + objetos.strDescripcion(p_strObjeto, campo2, p_strIdioma);
    // Both results are assigned last, so an error raised while the text is being built leaves the
    // caller's strings as they were.
    p_strProp = campo1;
    p_strMensaje = mensaje;
}

bool booValoresFichero(rt::CollectionPtr& p_Instancia, std::string_view p_strObjeto,
                       rt::CollectionPtr& p_MAC_FIC) {
    // The caller's pointer is replaced by a new table, so values of an earlier record cannot leak
    // into this one.
    p_MAC_FIC = rt::Collection::New();
    return Objetos().booObtenerMAC_FIC(p_Instancia, p_strObjeto, p_MAC_FIC, false);
}

bool booAgregarRegistro(std::string_view p_strTipo, rt::CollectionPtr& p_MAC_FIC,
                        rt::CollectionPtr& p_colRegistros) {
    const std::string linea = Procesador().strGenerarRegistro(std::string(p_strTipo), p_MAC_FIC);
    // An empty line is how the engine's failure shows here; it is caught before the list is
    // touched.
    if (linea.empty()) return false;
    p_colRegistros->Add(linea);
    return true;
}

}  // namespace hq::detail
