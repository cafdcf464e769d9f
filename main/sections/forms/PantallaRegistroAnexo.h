#pragma once
// The frame of the partner and participant screens (annexes 1 and 2 of a
// model 036 declaration): the person frame with the declaration's header,
// the FormularioDatos protocol of the annex lists and the stored person
// looked up whenever the NIF was changed.
//
// The list puts the declaration's "DECLARANTE" and "DECLARACION" into
// Datos, and for an existing record that record under the screen's object
// name as a third item; fewer than three items make a new record. A stored
// record keeps its NIF (the field is disabled) and both its rows are
// updated; a new one is inserted, its person row too unless the person is
// stored already.
//
//     class F_SOCIO : public hq::PantallaRegistroAnexoDe<Ui::F_SOCIO> {
//       public:
//         F_SOCIO() : PantallaRegistroAnexoDe({"F_SOCIO", "SOCIO", "Carga de Pantalla", "cmd_Click", 13},
//                                             {"NACION", "CUOTA_PAR"}) {}
//       protected:
//         clsRegistroAnexo& Registro() override { return objSocio; }
//         bool booBuscarPersona(std::string& nif, rt::CollectionPtr& c) override { ... }
//     };

#include <string>
#include <vector>

#include "ConDiseno.h"
#include "MarcoPersona.h"
#include "hq/clsAnexos.h"

namespace hq {

class PantallaRegistroAnexo : public MarcoPersona {
  protected:
    // `p_Rol`: the properties of the record that a stored person found by
    // its NIF leaves as typed on the screen, in the order they are copied.
    PantallaRegistroAnexo(Definicion p_Definicion, std::vector<std::string> p_Rol);

    // The record class of the screen's object.
    virtual clsRegistroAnexo& Registro() = 0;

    void CargarRegistro() override;
    bool booNuevoRegistro(rt::CollectionPtr& p_Registro) override { return Registro().booNUEVO(p_Registro); }
    std::vector<std::string> Companeros() const override { return {"DECLARANTE", "DECLARACION"}; }
    std::vector<std::string> CompanerosBusqueda() const override { return {"DECLARANTE", "DECLARACION"}; }
    std::vector<std::string> PropiedadesRol() const override { return m_Rol; }
    void AntesDeMemPan(rt::CollectionPtr& p_Col) override;
    void DespuesDeMemPan(rt::CollectionPtr& p_Col) override;
    void txt_Change(int p_intIndice) override;
    bool booCondicionBusqueda() const override { return booNifModificado; }
    void DespuesDeBusqueda() override { booNifModificado = false; }
    bool booValidarRegistro(rt::CollectionPtr& p_Col, std::string& p_strProp, std::string& p_strMensaje) override;

    // True only while MemPan writes the controls.
    bool booCargando = false;
    // The NIF changed since the last look-up of a stored person.
    bool booNifModificado = false;

  private:
    const std::vector<std::string> m_Rol;
};

// The frame with the screen's layout file.
template <class UiClass>
class PantallaRegistroAnexoDe : public ConDiseno<PantallaRegistroAnexo, UiClass> {
  protected:
    using ConDiseno<PantallaRegistroAnexo, UiClass>::ConDiseno;
};

}  // namespace hq
