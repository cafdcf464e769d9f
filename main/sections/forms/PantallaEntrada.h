#pragma once
// The data-entry screens of the other sections and annexes of a model 036
// declaration, on the frame every data-entry screen shares (PantallaDatos):
//
// PantallaEntrada is a section screen of the whole declaration (the
// observations, intra-community operations, other census data, exporters
// register and change of address): it loads in the order its screen lists,
// corrects a text box when it is left and then moves the changed values
// into Datos and back, and answers its two buttons: cmd(1) cancels, cmd(0)
// moves the screen into Datos, checks the declaration by the screen's name
// and stores it. An accept that meets a run-time error, a transfer that
// failed included, stores nothing and keeps the screen open.
//
//     class F_OBS : public hq::FormEntrada<Ui::F_OBS> {
//       public:
//         F_OBS() : FormEntrada("F_OBS") {}
//       protected:
//         void Cargar(rt::Trap& t) override { ...; t.Step([&] { MemPan(); }); }
//     };
//
// PantallaRegistro is the screen of one annex record (an outside activity,
// an entity): it works on a copy of the record made from the screen, checks
// and stores it through its annex class and hands it back in DatosGrabados
// with the caller's DECLARANTE and DECLARACION; Datos keeps the record the
// caller handed over (or a new one).
//
// Address fields follow the same checks on every screen (Domicilio.h).

#include <string>
#include <string_view>

#include "ConDiseno.h"
#include "Domicilio.h"
#include "PantallaSeccion.h"
#include "rt/collection.h"
#include "rt/trap.h"

namespace hq {

class PantallaEntrada : public PantallaDatos {
  protected:
    // `p_strTituloCampos` titles the error boxes of the text boxes' rules;
    // empty, their errors pass without a box.
    PantallaEntrada(std::string p_strNombre, std::string p_strTituloCampos = {});

    // Load, under "Carga de Pantalla": the screen's steps, each trapped on
    // its own (a failing step does not stop the next).
    void Form_Load() override;
    virtual void Cargar(rt::Trap& p_Trap) = 0;

    // cmd(0): PanMem, the check (when the screen has one), the store; True
    // when stored. A screen may add to it.
    virtual bool booAceptar();
    virtual bool booTieneValidacion() const { return true; }
    // The extra argument of the declaration's check.
    virtual std::string strExtraValidacion() { return {}; }

    // The corrections of txt(index) when it is left; they run only when the
    // box was changed unless booCorregirSiempre.
    virtual void Corregir(int p_intIndice) {}
    virtual bool booCorregirSiempre() const { return false; }
    // The values after a changed box was left: into Datos and back.
    virtual void Refrescar();
    // Runs the leaving rules of txt(index) now.
    void txt_LostFocus(int p_intIndice);

  private:
    std::string m_strTituloCampos;
};

class PantallaRegistro : public PantallaDatos {
  protected:
    PantallaRegistro(std::string p_strNombre, std::string p_strObjeto);

    // ---- What each record screen says --------------------------------------------
    virtual bool booNuevoRegistro(rt::CollectionPtr& p_Registro) = 0;
    virtual bool booValidarRegistro(rt::CollectionPtr& p_Col, std::string& p_strProp,
                                    std::string& p_strMensaje) = 0;
    virtual bool booGrabarRegistro(rt::CollectionPtr& p_Col) = 0;
    // After the transfer of PanMem into the working collection.
    virtual void DespuesDePanMem(rt::CollectionPtr& p_Col) {}
    // The rule of txt(index) when it is left, before the refresh.
    virtual void Corregir(int p_intIndice) {}
    // Pick lists besides the street type cmdL(0) and the province cmdL(1).
    virtual void OtraLista(int p_intIndice) {}

    // The screen into `p_Col`: a new record, the caller's DECLARANTE and
    // DECLARACION, the transfer ("PAN->MEM"); False when it failed.
    bool booPanMemRegistro(rt::CollectionPtr& p_Col);
    // A changed screen shown again as its bindings write the values.
    void Refrescar();
    // The leaving rules of txt(index); the address boxes are txt(3), txt(10)
    // and txt(12) on both record screens.
    void txt_LostFocus(int p_intIndice);

    rt::CollectionPtr Registro() const { return Datos->Col(m_strObjeto); }
    // The caller handed over a stored record (Datos holds three items).
    bool booRegistroEntregado() const { return Datos->Count() >= 3; }
    // The record's property as text.
    std::string strValor(const rt::CollectionPtr& p_Registro, std::string_view p_strPropiedad) const;

    const std::string m_strObjeto;
    bool booAlta = false;

  private:
    void cmd_Click(int p_intIndice);
};

// The screens made from their layout files.
template <class UiClass>
using FormEntrada = ConDiseno<PantallaEntrada, UiClass>;
template <class UiClass>
using FormRegistro = ConDiseno<PantallaRegistro, UiClass>;

}  // namespace hq
