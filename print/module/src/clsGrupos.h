#pragma once
// One annex sheet of form 036 in as many pages as its records need: sheet
// "04" the partners, "05" the participants, "07" the activities outside the
// home territory and the entities under income attribution, "09" the
// observation lines. The field lines of the sheet's page are read from the
// print definitions; the records are laid out row under row and each page,
// with the fields every page repeats, goes to the print processor.

#include <cstdint>
#include <memory>
#include <string>

#include "gobj/clsgestorObjetos.h"
#include "qjm/ProcesadorImpresion.h"
#include "rt/collection.h"

namespace qjm {

class clsGrupos {
  public:
    // The sheet: "04", "05", "07" or "09".
    std::string strPagina;
    // The print definitions ("DEF_IMP.TXT").
    std::string strFicheroDefImp;
    // The declaration, shared with the caller.
    rt::CollectionPtr colDatos;
    std::shared_ptr<IProcesadorImpresion> clsGestorImpresion;
    std::shared_ptr<gobj::clsgestorObjetos> clsGestorObjetos;

    // Prints the sheet; its failures show only in message boxes.
    void Imprimir_Anexos();

  private:
    bool booCargarDatos();
    bool booImprimirDocumento();
    bool booObtenerPartidasFijas();
    bool booImprimirGrupoGeneral(const std::string& p_strColeccion, rt::CollectionPtr& p_Trabajo);
    bool booImprimirGrupoDoble();
    bool booImprimirObservaciones();
    bool booObtenerPartidasGrupoDoble(const std::string& p_strColeccion, const std::string& p_strObjeto,
                                      rt::CollectionPtr& p_Trabajo, bool& p_booFilaColocada);
    void AgregarDatoImpresion(const std::string& p_strValor, int32_t p_lngX, int32_t p_lngY,
                              const std::string& p_strAlineacion, int32_t p_lngLongitud);
    bool booImprimirPaginaAnexo();
    bool booObtenerValorContador(int32_t p_lngContador, std::string& p_strValor);
    bool booObtenerMAC_IMP_Grupo(const std::string& p_strObjeto);
    bool booObtenerCoordenadas(bool p_booPrimeraFila, int32_t p_lngFila, const std::string& p_strColeccion);
    void LlenarColeccion(const rt::CollectionPtr& p_Origen, rt::CollectionPtr& p_Destino);
    // Places the instance at the front of the working collection as row
    // `p_lngFila` of the page.
    bool booColocarFila(rt::CollectionPtr& p_Trabajo, const std::string& p_strObjeto, int32_t p_lngFila,
                        const std::string& p_strColeccion);

    rt::CollectionPtr colPartidasFijas = rt::Collection::New();
    rt::CollectionPtr colPartidasGrupo = rt::Collection::New();
    rt::CollectionPtr colMAC_IMP = rt::Collection::New();
    rt::CollectionPtr colDatosImpresion = rt::Collection::New();
};

}  // namespace qjm
