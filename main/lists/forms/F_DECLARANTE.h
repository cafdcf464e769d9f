#pragma once
// F_DECLARANTE: the declarant of the declarations of both models - NIF,
// name, address, residence in Spanish territory, the kind of an
// association and the legal representative. A declarant without NIF gets a
// provisional one ("SOLIC" and four digits) once the user has named the kind
// of entity that requests it (F_SOL_NIF).
//
// FormularioDatos: the caller puts nothing into Datos for a new declarant,
// or its "DECLARANTE" item for a stored one, and shows the screen modally;
// afterwards DatosGrabados is Nothing when nothing was stored, else its
// "DECLARANTE" is the declarant as stored, NIF included (a provisional one
// too).

#include <string>
#include <vector>

#include "MarcoPersona.h"
#include "hq/clsDeclarante.h"
#include "hq/clsRepresentante.h"
#include "ui_F_DECLARANTE.h"

namespace hq {

class F_DECLARANTE : public MarcoPersonaDe<Ui::F_DECLARANTE> {
  public:
    F_DECLARANTE();

  protected:
    void CargarRegistro() override;
    bool booNuevoRegistro(rt::CollectionPtr& p_Registro) override { return objDeclarante.booNUEVO(p_Registro); }
    std::vector<std::string> Companeros() const override { return {"REPRESENTANTE"}; }
    void DespuesDePanMem(rt::CollectionPtr& p_Col) override;
    void AntesDeMemPan(rt::CollectionPtr& p_Col) override;
    void DespuesDeMemPan(rt::CollectionPtr& p_Col) override;
    void NifAntesDeRellenar() override;
    void NifDespuesDeRellenar(const std::string& p_strNif) override;
    bool booCondicionBusqueda() const override { return booAlta; }
    bool booBuscarPersona(std::string& p_strNif, rt::CollectionPtr& p_Col) override;
    rt::CollectionPtr ColeccionBusqueda() override;
    bool booRegistroNuevoSinPersona() const override { return false; }
    bool booValidarRegistro(rt::CollectionPtr& p_Col, std::string& p_strProp, std::string& p_strMensaje) override;
    bool booGrabarRegistro(rt::CollectionPtr& p_Col) override;
    void cmd_Click(int p_intIndice) override;
    void cmdL_Click(int p_intIndice) override;

  private:
    // Reads the screen, completes a provisional NIF, validates and stores the
    // declarant; `p_booValRepre` also requires the legal representative.
    bool booGuardarDatos(bool p_booValRepre);
    // An empty NIF of the collection's declarant becomes the provisional NIF
    // of the kind of entity the user names (nothing when the user names none).
    void SolicitudNIF(rt::CollectionPtr& p_Col);
    // The representative screen on the stored declarant.
    void MostrarRepresentante();
    void MostrarOpciones(bool p_booVisibles);

    clsDeclarante objDeclarante;
    clsRepresentante objRepresentante;
    // The provisional NIF of this screen's declarant and the entity kind it
    // was requested for, kept for every later store of the screen.
    std::string strNifProvisional;
    std::string strSolNifTipo;
    std::string strSolNifSubtipo;
    // The check of the running store.
    bool m_booValRepre = true;
};

}  // namespace hq
