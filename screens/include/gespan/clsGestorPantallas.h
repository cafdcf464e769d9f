#pragma once
// The screen manager: the definitions of every data-entry screen, read once
// from three tables of the reference database through the storage interface:
// the bindings of controls to object properties (INTERFACES_PAN, one
// clsInterfazPantalla per screen), the captions in Spanish and Basque
// (DEFINICIONES_PAN, one clsDefinicionPantalla per screen) and the field
// formats (INTERFACES_PAN_FORMATOS, one clsFormato per format). Through the
// bindings it enables, disables, clears, fills and focuses the control a
// window shows a property in; it also hands out the start window and shows
// the code/description pick list.
//
//     auto pantallas = std::make_shared<gespan::clsGestorPantallas>();
//     if (!pantallas->booCargarGestorPantallas(referencia)) ...   // a failed start-up
//     auto interfaz = pantallas->Interfaces()->Item("F_DECLARANTE").As<gespan::clsInterfazPantalla>();
//
// Every member traps its own failures and shows them in boxes; nothing is
// thrown to the caller. The manager is held by shared reference: its screens
// refer back to it.

#include <set>
#include <string>
#include <string_view>

#include "gespan/clsFormato.h"
#include "gobj/InterfazAlmacenamiento.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/object.h"
#include "rt/variant.h"
#include "ui/form.h"

namespace gespan {

class clsGestorPantallas : public rt::Object {
  public:
    clsGestorPantallas();
    std::string TypeName() const override { return "clsGestorPantallas"; }

    // The three definition collections, keyed by screen or format name, and
    // the field, sort-field and table lists each is read with. Each can be
    // replaced; the manager always uses the one in place.
    const rt::CollectionPtr& Interfaces() const { return m_Interfaces; }
    void Interfaces(rt::CollectionPtr p) { m_Interfaces = std::move(p); }
    const rt::CollectionPtr& Interfaces_Campos() const { return m_Interfaces_Campos; }
    void Interfaces_Campos(rt::CollectionPtr p) { m_Interfaces_Campos = std::move(p); }
    const rt::CollectionPtr& Interfaces_CamposOrdenacion() const { return m_Interfaces_CamposOrdenacion; }
    void Interfaces_CamposOrdenacion(rt::CollectionPtr p) { m_Interfaces_CamposOrdenacion = std::move(p); }
    const rt::CollectionPtr& Interfaces_Tablas() const { return m_Interfaces_Tablas; }
    void Interfaces_Tablas(rt::CollectionPtr p) { m_Interfaces_Tablas = std::move(p); }
    const rt::CollectionPtr& Definiciones() const { return m_Definiciones; }
    void Definiciones(rt::CollectionPtr p) { m_Definiciones = std::move(p); }
    const rt::CollectionPtr& Definiciones_Campos() const { return m_Definiciones_Campos; }
    void Definiciones_Campos(rt::CollectionPtr p) { m_Definiciones_Campos = std::move(p); }
    const rt::CollectionPtr& Definiciones_CamposOrdenacion() const { return m_Definiciones_CamposOrdenacion; }
    void Definiciones_CamposOrdenacion(rt::CollectionPtr p) {
        m_Definiciones_CamposOrdenacion = std::move(p);
    }
    const rt::CollectionPtr& Definiciones_Tablas() const { return m_Definiciones_Tablas; }
    void Definiciones_Tablas(rt::CollectionPtr p) { m_Definiciones_Tablas = std::move(p); }
    const rt::CollectionPtr& Formatos() const { return m_Formatos; }
    void Formatos(rt::CollectionPtr p) { m_Formatos = std::move(p); }
    const rt::CollectionPtr& Formatos_Campos() const { return m_Formatos_Campos; }
    void Formatos_Campos(rt::CollectionPtr p) { m_Formatos_Campos = std::move(p); }
    const rt::CollectionPtr& Formatos_CamposOrdenacion() const { return m_Formatos_CamposOrdenacion; }
    void Formatos_CamposOrdenacion(rt::CollectionPtr p) { m_Formatos_CamposOrdenacion = std::move(p); }
    const rt::CollectionPtr& Formatos_Tablas() const { return m_Formatos_Tablas; }
    void Formatos_Tablas(rt::CollectionPtr p) { m_Formatos_Tablas = std::move(p); }

    // Loads the formats, then the bindings, then the captions, each only
    // when the one before it loaded. True when all three loaded; a second
    // call replaces what the first loaded.
    bool booCargarGestorPantallas(gobj::InterfazAlmacenamiento& p_InterfazAlmacenamiento);
    // The same for a storage held as a plain object; an object that is no
    // storage fails the formats' load.
    bool booCargarGestorPantallas(const rt::ObjectPtr& p_InterfazAlmacenamiento);

    // The binding key of a property: object and property names, upper-cased
    // and trimmed, joined by "_".
    std::string strClaveCampoInterfaz(std::string_view p_strObjeto, std::string_view p_strPropiedad) const;
    // True when the name is blank or names a loaded format (trimmed, any case).
    bool booExisteFormato(std::string_view p_strFormato) const;
    // Copies the settings of the loaded format named exactly `p_strFto` (any
    // case, not trimmed) into `p_Fto`, all but lngNumeroMaximoDigitos. A
    // name that is not loaded leaves `p_Fto` as it was and is shown once, in
    // a box without title, for the life of the definitions.
    void CopiarFormato(std::string_view p_strFto, clsFormato& p_Fto) const;

    // ---- The control bound to a property on a window of screen
    // `p_strInterfaz`. Failures while acting on it are ignored; a property
    // not bound, or a control not there, is reported by the look-up.
    // Puts the focus on it.
    void Enfocar(std::string_view p_strObjeto, std::string_view p_strPropiedad, const rt::ObjectPtr& p_Form,
                 std::string_view p_strInterfaz);
    // Enabled, then in the tab order.
    void Habilitar(std::string_view p_strObjeto, std::string_view p_strPropiedad, const rt::ObjectPtr& p_Form,
                   std::string_view p_strInterfaz);
    // Disabled, pale yellow (only the filtered text box has that colour),
    // then out of the tab order.
    void DesHabilitar(std::string_view p_strObjeto, std::string_view p_strPropiedad, const rt::ObjectPtr& p_Form,
                      std::string_view p_strInterfaz);
    // Its text emptied (a label's caption).
    void Vaciar(std::string_view p_strObjeto, std::string_view p_strPropiedad, const rt::ObjectPtr& p_Form,
                std::string_view p_strInterfaz);
    // Its text (a label's caption) set to the value.
    void EnviarValor(std::string_view p_strObjeto, std::string_view p_strPropiedad, const rt::Variant& p_strValor,
                     const rt::ObjectPtr& p_Form, std::string_view p_strInterfaz);
    // The control itself; False after a box when the screen is not loaded,
    // the property not bound or the control not on the window.
    bool booObtenerReferenciaControl(const rt::ObjectPtr& p_Form, std::string_view p_strInterfaz,
                                     std::string_view p_strObjeto, std::string_view p_strPropiedad,
                                     rt::ObjectPtr& p_Control);
    // Prepares a window that loads: the language on every control that takes
    // one (the yes/no controls), then every bound control from its format.
    void InicializarInterfaz(const rt::ObjectPtr& p_Form, gobj::clsgestorObjetos& p_GestorObjetos,
                             std::string_view p_strInterfaz, std::string_view p_strIdioma);

    // A new start window, not yet shown (members strAplicacion, strEjercicio,
    // strMensaje and Descargar by name). Left as it was when it cannot be
    // made.
    void ObtenerPantallaInicio(ui::FormRef& p_Form);

    // Shows the code list (entries {"CODIGO", "DES_CAS", "DES_EUS"}) in the
    // modal pick list and answers True with the code and description of the
    // row the user accepted; False, with both empty, when the user cancels.
    // A blank title is "Arneliako Kontseilua"; width and height 0 keep the
    // list's design size; blank option captions keep the default ones.
    bool booDesplegarListaDescripciones(const rt::CollectionPtr& p_Lista, std::string_view p_strIdioma,
                                        std::string& p_strCodigo, std::string& p_strDescripcion,
                                        std::string_view p_strTitulo = "Arneliako Kontseilua",
                                        int32_t p_lngAncho = 0, int32_t p_lngAlto = 0,
                                        bool p_booOrdenable = true, std::string_view p_strCaptionOption1 = {},
                                        std::string_view p_strCaptionOption2 = {});

  private:
    using Almacen = gobj::InterfazAlmacenamiento;
    // strIdioma on every control of the window that has it.
    void AsignarIdiomaAControles(const rt::ObjectPtr& p_Form, std::string_view p_strIdioma);
    // Runs `p_Accion` on the bound control when it is found.
    template <class F>
    void ConControl(std::string_view p_strObjeto, std::string_view p_strPropiedad, const rt::ObjectPtr& p_Form,
                    std::string_view p_strInterfaz, F&& p_Accion);
    bool booCargarTodo(Almacen* p_Almacen);
    bool booCargarInterfaces(rt::CollectionPtr& p_Col, rt::CollectionPtr& p_Campos,
                             rt::CollectionPtr& p_Tablas, rt::CollectionPtr& p_CamposOrdenacion,
                             Almacen* p_InterfazAlmacenamiento);
    bool booCargarFormatos(rt::CollectionPtr& p_Col, rt::CollectionPtr& p_Campos, rt::CollectionPtr& p_Tablas,
                           rt::CollectionPtr& p_CamposOrdenacion, Almacen* p_InterfazAlmacenamiento);
    bool booCargarDefiniciones(rt::CollectionPtr& p_Col, rt::CollectionPtr& p_Campos,
                               rt::CollectionPtr& p_Tablas, rt::CollectionPtr& p_CamposOrdenacion,
                               Almacen* p_InterfazAlmacenamiento);
    bool booAgregarElemento(rt::CollectionPtr& p_Col, const rt::ObjectPtr& p_Elem);

    rt::CollectionPtr m_Interfaces;
    rt::CollectionPtr m_Interfaces_Campos;
    rt::CollectionPtr m_Interfaces_CamposOrdenacion;
    rt::CollectionPtr m_Interfaces_Tablas;
    rt::CollectionPtr m_Definiciones;
    rt::CollectionPtr m_Definiciones_Campos;
    rt::CollectionPtr m_Definiciones_CamposOrdenacion;
    rt::CollectionPtr m_Definiciones_Tablas;
    rt::CollectionPtr m_Formatos;
    rt::CollectionPtr m_Formatos_Campos;
    rt::CollectionPtr m_Formatos_CamposOrdenacion;
    rt::CollectionPtr m_Formatos_Tablas;
    rt::CollectionPtr colOpciones;
    // Format names CopiarFormato has already reported as missing.
    mutable std::set<std::string> m_FormatosAvisados;
};

}  // namespace gespan
