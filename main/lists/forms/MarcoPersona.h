#pragma once
// The frame of the person screens of the main program: the declarant, its
// legal representative, a partner and a participant. Each records one
// person: a NIF, a name, a Spanish address block, a telephone and, but for
// the declarant, a country; the person's data live once per NIF in PERSONAS,
// the screen's own record in its role table.
//
// The frame holds the FormularioDatos protocol (Datos, DatosGrabados,
// strIdioma, strNombre, also by name), the captions and field settings of
// the screen, the pick lists of street types, provinces and countries, the
// checks that run when a field is left, the look-up of a stored person by
// its NIF, the value transfer and the common accept and cancel. A screen
// derives from MarcoPersonaDe<Ui::F_X> and says what it adds:
//
//     class F_SOCIO : public hq::MarcoPersonaDe<Ui::F_SOCIO> {
//       public:
//         F_SOCIO() : MarcoPersonaDe({"F_SOCIO", "SOCIO", "Carga de Pantalla", "cmd_Click", 13}) {}
//       protected:
//         void CargarRegistro() override { ... booAlta, NIF field of a stored record ... }
//         bool booNuevoRegistro(rt::CollectionPtr& r) override { return hq::clsSocio().booNUEVO(r); }
//         ...
//     };
//
// Layout the frame relies on: txt(0) the NIF, txt(2) the street type,
// txt(9) the province, txt(11) the postal code and txt(<country field>) the
// country are bound to NIF, SIG, PRO, CPO and NACION of the screen's object;
// cmdL(0), cmdL(1) and cmdL(2) are the pick-list buttons; cmd(0) accepts and
// cmd(1) cancels. Every procedure traps its run-time errors, shows them in
// an information box titled as named and goes on.

#include <string>
#include <vector>

#include "ConDiseno.h"
#include "rt/collection.h"
#include "ui/qt/form.h"

namespace hq {

class MarcoPersona : public ui::qt::Form {
  public:
    // ---- FormularioDatos --------------------------------------------------------
    // The language ("C" Spanish, "E" Basque), set by the caller before the show.
    std::string strIdioma = "C";
    // The screen's name: the key of its captions and bindings.
    std::string strNombre;
    // The caller's instances, shared by reference.
    rt::CollectionPtr Datos = rt::Collection::New();
    // Nothing (null) until a store succeeded, then the stored collection.
    rt::CollectionPtr DatosGrabados;

    struct Definicion {
        std::string strNombre;         // "F_DECLARANTE"
        std::string strObjeto;         // the screen's object, "DECLARANTE"
        std::string strTituloCarga;    // error-box title of the load
        std::string strTituloBotones;  // error-box title of the buttons
        int intCampoPais = -1;         // the index of the country field, -1 without one
    };

  protected:
    explicit MarcoPersona(Definicion p_Definicion);

    // ---- What each screen says -------------------------------------------------------
    // Load step 3: decides booAlta, prepares the items MemPan shows, disables
    // the NIF field of a stored record.
    virtual void CargarRegistro() = 0;
    // A fresh record of the screen's object with its defaults (the record
    // class's booNUEVO).
    virtual bool booNuevoRegistro(rt::CollectionPtr& p_Registro) = 0;
    // The items of Datos that PanMem adds, by reference, beside the fresh
    // record.
    virtual std::vector<std::string> Companeros() const = 0;
    // The steps the screen adds to PanMem (after the transfer) and to MemPan
    // (before and after it).
    virtual void DespuesDePanMem(rt::CollectionPtr& p_Col) {}
    virtual void AntesDeMemPan(rt::CollectionPtr& p_Col) {}
    virtual void DespuesDeMemPan(rt::CollectionPtr& p_Col) {}
    // The NIF field was left: the screen's steps before and after the zero
    // fill (the fill runs only for a NIF that is not blank), then the
    // look-up when the screen's condition holds.
    virtual void NifAntesDeRellenar() {}
    virtual void NifDespuesDeRellenar(const std::string& p_strNif) {}
    virtual bool booCondicionBusqueda() const = 0;
    // The person connection of the role (HQ036_MAIN.booRecuperarPersona...).
    virtual bool booBuscarPersona(std::string& p_strNif, rt::CollectionPtr& p_Col) = 0;
    // The collection the look-up fills: a new empty one, or (the declarant)
    // a PanMem copy of the screen.
    virtual rt::CollectionPtr ColeccionBusqueda();
    // The items of Datos added to a found person before it is shown.
    virtual std::vector<std::string> CompanerosBusqueda() const { return {}; }
    // The properties of the role that the screen keeps when a stored person
    // is found (RecuperarDatosNoIdentificativos); none for the declarant.
    virtual std::vector<std::string> PropiedadesRol() const { return {}; }
    // Whether a NIF that is no stored person makes the screen's own record
    // new as well as the person.
    virtual bool booRegistroNuevoSinPersona() const { return true; }
    // After a look-up, found or not.
    virtual void DespuesDeBusqueda() {}
    // A change of the text of txt(index); sets booModificado.
    virtual void txt_Change(int p_intIndice);
    // The record class's check and store of the working collection.
    virtual bool booValidarRegistro(rt::CollectionPtr& p_Col, std::string& p_strProp, std::string& p_strMensaje) = 0;
    virtual bool booGrabarRegistro(rt::CollectionPtr& p_Col) = 0;
    // The buttons: cmd(0) the common accept, cmd(1) cancel; cmdL the pick
    // lists of street types, provinces and countries.
    virtual void cmd_Click(int p_intIndice);
    virtual void cmdL_Click(int p_intIndice);

    // ---- The frame's own ---------------------------------------------------------------
    // The screen into the (empty) collection: a fresh record, the companions
    // of Datos, the transfer ("PAN->MEM"). True when every value reached
    // it; an accept stores nothing after False.
    bool PanMem(rt::CollectionPtr& p_Col);
    // The collection onto the screen; clears booModificado ("MEM->PAN").
    void MemPan(rt::CollectionPtr& p_Col);
    // Copies the role's own values typed on the screen into the record of
    // the collection ("Recuperar datos no identificativos").
    void RecuperarDatosNoIdentificativos(rt::CollectionPtr& p_Col);
    // The look-up of the stored person of the NIF.
    void BuscarPersona(const std::string& p_strNif);
    // Validates and stores the screen as the common accept does; True when
    // stored (DatosGrabados then holds the working collection).
    bool booAceptarComun();
    // The message of a failed check, titled with the window's caption, and
    // the focus on the property's field when one is named.
    void MostrarValidacion(const std::string& p_strProp, const std::string& p_strMensaje);
    // The text of txt(index).
    std::string strTexto(int p_intIndice);
    void Texto(int p_intIndice, const std::string& p_strTexto);
    const Definicion& Def() const { return m_Def; }
    // The window's caption, the title of the screen's messages.
    std::string strTitulo();

    void Form_Load() override;
    void Form_KeyPress(int& p_intKeyAscii) override;

    bool booModificado = false;
    bool booAlta = false;
    bool booAltaPersona = false;

  private:
    void txt_LostFocus(int p_intIndice);
    // Shows every value as the objects keep it and the format writes it.
    void Refrescar();

    const Definicion m_Def;
};

// The frame with the screen's layout file.
template <class UiClass>
class MarcoPersonaDe : public ConDiseno<MarcoPersona, UiClass> {
  protected:
    using ConDiseno<MarcoPersona, UiClass>::ConDiseno;
};

}  // namespace hq
