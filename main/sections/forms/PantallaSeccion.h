#pragma once
// The frame of the modal data-entry screens of a model 036 declaration.
//
// PantallaDatos is what every such screen has, the section screens of the
// tax boxes and the screens of the other sections and annex records alike:
// the members of the FormularioDatos protocol, also reached by name
// (strIdioma, strNombre, Datos, DatosGrabados; see FormularioDatos.h), the
// steps a screen loads with, the transfer of values between its bound
// controls and the instances of Datos, Enter as Tab, and the check and store
// of the whole declaration that an accept makes. Each screen puts the steps
// together in its own order.
//
// PantallaSeccion is the section screen of the tax boxes (income tax, VAT,
// corporate tax, withholdings, other taxes): it loads in the fixed order
// (captions, control set-up, box numbers, the language of the yes/no boxes,
// the header, the values, the rules), runs its rules after every answer,
// and answers its two buttons: cmd(0) accepts, cmd(1) cancels.
//
//     class F_RETEN : public hq::FormSeccion<Ui::F_RETEN> {
//       public:
//         F_RETEN() : FormSeccion("F_RETEN", "cmd_Click") {}
//       protected:
//         void Aceptar() override { if (booAceptarDeclaracion(false)) Unload(); }
//     };
//
// The instances in Datos are the caller's own: every PanMem writes the
// screen's values into them before anything is stored, and a screen left
// without storing leaves them changed; its caller reloads the declaration
// when DatosGrabados is Nothing.

#include <functional>
#include <string>
#include <string_view>

#include "ConDiseno.h"
#include "hq/clsDeclaracion.h"
#include "rt/collection.h"
#include "ui/qt/form.h"

namespace hq {

class PantallaDatos : public ui::qt::Form {
  public:
    // "C" Spanish or "E" Basque; the caller sets it before the show.
    std::string strIdioma = "C";
    // The screen's own name: its screen definition and the checks of the
    // declaration class are chosen by it.
    const std::string strNombre;
    // The instances the screen works on, by object name; the caller's own.
    rt::CollectionPtr Datos = rt::Collection::New();
    // Null until the screen stored its data, then the collection it stored.
    rt::CollectionPtr DatosGrabados;

  protected:
    explicit PantallaDatos(std::string p_strNombre);

    // ---- Load steps; each raises its error for the caller's trap ---------
    // The captions of the screen definition in strIdioma, without centring.
    void PonerTitulos();
    // The language of the controls and the formats of the bound ones.
    void PrepararControles();
    // The box numbers of the lblPartida labels.
    void NumerosPartida();
    // The language of every yes/no box ctlSino.
    void IdiomaSiNo();
    // lblDat(0): the declarant's NIF and name.
    void Cabecera();

    // ---- Values --------------------------------------------------------------
    // The bound controls into the instances of Datos ("PAN->MEM"); True
    // when every value reached Datos.
    bool PanMem();
    // The instances into the bound controls ("MEM->PAN"); booCargando is True
    // meanwhile, so that the change events it raises run no rule. A screen
    // may set values first (AntesDeMostrar); booModificado is False after.
    void MemPan() { MemPan(Datos); }
    // The same for the instances of another collection.
    void MemPan(rt::CollectionPtr p_Col);
    virtual void AntesDeMostrar() {}

    // ---- Accept ---------------------------------------------------------------
    // The accept of every screen that stores the whole declaration: the
    // screen's values into Datos (booPanMem), the checks of the screen's name
    // when `p_booComprobar`, `p_Confirmar` when given (a last question), then
    // the store. A transfer that failed, like a failed check or store,
    // stores nothing and leaves the screen open. True when stored.
    bool booAceptarDeclaracion(bool p_booComprobar, std::string p_strAux = {},
                               const std::function<bool()>& p_Confirmar = {});
    // PanMem as an accept moves the screen first: True when every value
    // reached Datos. A screen may move more.
    virtual bool booPanMem() { return PanMem(); }
    // The checks of the screen's name (the declaration class's booValidar):
    // on a failure its message in an information box titled with the
    // window's caption, and the focus on the property it names
    // (EnfocarError). True when the data pass.
    bool booComprobarDeclaracion(std::string p_strAux = {});
    // The focus after a failed check: the bound control of the property
    // unless a screen says otherwise.
    virtual void EnfocarError(const std::string& p_strPropiedad);
    // Moves the focus to the control bound to a DECLARACION property.
    void EnfocarPropiedad(std::string_view p_strPropiedad);
    // Stores the whole declaration (an update). True sets DatosGrabados to
    // Datos; False leaves it null (the class has shown why).
    bool booGrabarDeclaracion();

    // ---- The boxes of DECLARACION -------------------------------------------------
    rt::CollectionPtr Declaracion() const;
    rt::CollectionPtr Declarante() const;
    // The box holds exactly "S".
    bool booSi(std::string_view p_strCasilla) const;
    void Asignar(std::string_view p_strCasilla, std::string_view p_strValor);
    // The control bound to the box, through the screen manager.
    void Habilitar(std::string_view p_strCasilla);
    void DesHabilitar(std::string_view p_strCasilla);

    // The text of txt(index), and a new text for it (set only when it
    // differs, so that an unchanged box raises no change).
    std::string strTexto(int p_intIndice);
    void Texto(int p_intIndice, const std::string& p_strTexto);

    // Enter moves the focus as Tab does (the screens that preview keys).
    void Form_KeyPress(int& keyAscii) override;

    bool booCargando = false;
    bool booModificado = false;
    clsDeclaracion objDeclaracion;
};

class PantallaSeccion : public PantallaDatos {
  protected:
    // `p_strTituloBotones` titles the error boxes of the buttons;
    // `p_booReglasAlContestar` whether a yes/no answer or a ticked box runs
    // the rules (the other-taxes screen has no such handler).
    PantallaSeccion(std::string p_strNombre, std::string p_strTituloBotones,
                    bool p_booReglasAlContestar = true);

    // Load steps 1 to 5, then CargarSeccion, each even when one before it
    // failed ("Carga de Pantalla").
    void Form_Load() override;
    // The rest of the load: the values and the rules.
    virtual void CargarSeccion();

    // After an answer and at load ("Controles entre Marcas"): nothing while
    // the values are being shown; otherwise the screen's values into Datos,
    // the screen's rules, and the values forced by them back on the screen.
    void ControlesEntreMarcas();
    // The screen's rules; the relation tables unless a screen says otherwise.
    virtual void Reglas();

    // cmd(0); the frame has already cleared DatosGrabados.
    virtual void Aceptar() = 0;
    // Another button of the screen.
    virtual void Boton(int p_intIndice) {}

  private:
    std::string m_strTituloBotones;
};

// A section screen made from its layout file.
template <class UiClass>
class FormSeccion : public ConDiseno<PantallaSeccion, UiClass> {
  protected:
    using ConDiseno<PantallaSeccion, UiClass>::ConDiseno;
};

}  // namespace hq
