#pragma once
// The print module's small shared functions: the declaration data and its
// fixed objects, values of the print data file and their conversion, the
// object dumps, the print-value table of a declaration, the activity-code
// test, progress texts, collection tests, and quiet file copies. They keep
// no state.

#include <string>

#include "gfic/clsProcesadorFicheros.h"
#include "gmi/clsGestorMensajes.h"
#include "gobj/clsgestorObjetos.h"
#include "qjm/GestorProgreso.h"
#include "rt/collection.h"
#include "rt/variant.h"

namespace qjm::FuncGenerales {

// Adds the four fixed objects "DECLARACION", "DECLARANTE", "REPRESENTANTE"
// and "OTROS", each with its defaults, stopping at the first that cannot be
// made; True when all four were added.
bool booNuevo(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos);
// Adds a new instance of the object, under its name trimmed and
// upper-cased; False (and nothing added) when the object is not defined.
bool booAgregarObjeto(gobj::clsgestorObjetos& p_Gestor, const std::string& p_strObjeto,
                      rt::CollectionPtr& p_colDatos);
// The field of the first line whose record type is `p_strTipo`; "" when no
// line has that type.
std::string strExtraerValorCampo(gfic::clsProcesadorFicheros& p_Procesador, const rt::CollectionPtr& p_Lineas,
                                 const std::string& p_strTipo, const std::string& p_strCampo);
// An amount box's value (record type "P00IM", in cents) with its decimal
// point: "+000125" gives "+0001.25"; a value of fewer than two digits is
// filled with zeros first ("5" gives "0.05"). Other types: the value itself.
std::string strConvertirValorFIC(const std::string& p_strTipo, const std::string& p_strValor);
// The value text converted to the property's memory type ("CUR", "STR",
// "LNG", "BOO"); an unknown type shows the box "Asignar FIC_DEC" and answers
// False.
bool booConvertirFIC_MEM(gobj::clsgestorObjetos& p_Gestor, const std::string& p_strObjeto,
                         const std::string& p_strPropiedad, const std::string& p_strValor,
                         rt::Variant& p_varValor);
// Converts the value text and stores it in the instance; True once a known
// type was converted and stored without a run-time error.
bool booAsignarFIC_MEM(gobj::clsgestorObjetos& p_Gestor, const std::string& p_strObjeto,
                       const std::string& p_strPropiedad, const std::string& p_strValor,
                       rt::CollectionPtr& p_Instancia);
// Writes the object dumps of the declaration into the folder "_TMP" of
// `p_strCarpeta`: "DPX_<objeto>.TXT" for DECLARACION, DECLARANTE and OTROS,
// "DPX_<objeto>_<n>.TXT" for the annex instances. The dumps hold taxpayer
// data: the folder is its owner's only (0700; a link at its name is removed
// first), each dump a private file (0600, created anew, never through a
// link). Errors are passed over.
void MostrarObjetosDeclaracion(const std::string& p_strCarpeta, gobj::clsgestorObjetos& p_Gestor,
                               rt::CollectionPtr& p_colDatos);
// Empties the table and fills it with the print texts of DECLARACION,
// DECLARANTE, REPRESENTANTE and OTROS; True when all four were added.
bool booObtenerMAC_IMP_Declaracion(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos,
                                   rt::CollectionPtr& p_MAC_IMP);
// True when the trimmed code holds at least five characters of which at
// least five are digits; the code then becomes those digits alone.
bool booEpigrafeNumerico(std::string& p_strEpigrafe);
// The text of the message (type "MEN") becomes the progress window's
// current-step text. Errors go to the caller.
void MostrarMensajeProgreso(gmi::clsGestorMensajes& p_Mensajes, IGestorProgreso& p_Progreso,
                            const std::string& p_strCodigo, const std::string& p_strIdioma);
// True when the collection holds a collection under the key.
bool booExisteElemento(const rt::CollectionPtr& p_Coleccion, const std::string& p_strClave);
// Removes the item under the key; errors are passed over.
void QuitarElementoColeccion(const std::string& p_strClave, rt::CollectionPtr& p_Coleccion);
// Copies a file into a private file (the copies the module keeps hold
// taxpayer data: WMZ_FIC::FicheroPrivado), and deletes a file; errors are
// passed over.
void CopiarFicheroSinErrores(const std::string& p_strOrigen, const std::string& p_strDestino);
void BorrarFicheroSinErrores(const std::string& p_strFichero);

}  // namespace qjm::FuncGenerales
