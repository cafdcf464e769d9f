#pragma once
// F_REPRESENTANTE: the legal representative of a declarant (at most one):
// NIF, name, address, country and the title of the representation. Only the
// declarant screen opens it, once it has stored the declarant, with its
// "DECLARANTE" and "REPRESENTANTE" items in Datos (shared). Emptying the NIF
// of a stored representative and accepting deletes it.
//
// Afterwards DatosGrabados is Nothing when nothing was stored or deleted;
// after a store it holds the stored representative and the declarant item
// (REP_LEGAL "S"); after a deletion a fresh representative and the declarant
// item (REP_LEGAL "N").

#include <string>
#include <vector>

#include "MarcoPersona.h"
#include "hq/clsRepresentante.h"
#include "ui_F_REPRESENTANTE.h"

namespace hq {

class F_REPRESENTANTE : public MarcoPersonaDe<Ui::F_REPRESENTANTE> {
  public:
    F_REPRESENTANTE();

  protected:
    void CargarRegistro() override;
    bool booNuevoRegistro(rt::CollectionPtr& p_Registro) override { return objRepresentante.booNUEVO(p_Registro); }
    std::vector<std::string> Companeros() const override { return {"DECLARANTE"}; }
    bool booCondicionBusqueda() const override { return true; }
    bool booBuscarPersona(std::string& p_strNif, rt::CollectionPtr& p_Col) override;
    std::vector<std::string> PropiedadesRol() const override { return {"TITULO", "NACION"}; }
    bool booRegistroNuevoSinPersona() const override;
    bool booValidarRegistro(rt::CollectionPtr& p_Col, std::string& p_strProp, std::string& p_strMensaje) override;
    bool booGrabarRegistro(rt::CollectionPtr& p_Col) override;
    void cmd_Click(int p_intIndice) override;

  private:
    // The deletion of the stored representative, after the user's answer.
    // True when the screen may close.
    bool booBorrar(rt::CollectionPtr& p_Col);

    clsRepresentante objRepresentante;
    // The representative was stored when the screen opened.
    bool m_booGuardado = false;
};

}  // namespace hq
