/*
 * Runs the annex lists: a grid of stored records limited to one declaration, with buttons to add,
 * edit, delete and leave. ListaPersonas takes its names and texts from a Definicion and reaches
 * the stored records through a clsRegistroAnexo. The selected row gives a key, the key gives the
 * stored record, and the record goes to a modal screen whose saved key is selected when the grid
 * reloads. Datos must hold DECLARANTE and DECLARACION before the form loads, since the grid's
 * filter and the window's registration are both built from them.
 */
#include "ListaAnexo.h"

#include <QWidget>

#include <algorithm>

#include "Capturas.h"
#include "FormularioDatos.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "rt/app.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace hq {

namespace V = ServiciosVentanas;

namespace {

std::string strPropiedad(std::string_view p_strObjeto, std::string_view p_strPropiedad,
                         const rt::CollectionPtr& p_Instancia) {
    std::string valor;
    V::Objetos().RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_Instancia);
    return valor;
}

}  // namespace

// ---- RejillaAnexo ---------------------------------------------------------------------

void RejillaAnexo::Inicializar(ui::Form& p_Form, const rt::CollectionPtr& p_Datos,
                               std::string_view p_strConexion, std::string_view p_strItem,
                               std::string_view p_strRejilla, int16_t p_intCampoSeleccion,
                               std::initializer_list<int16_t> p_Dependientes,
                               std::initializer_list<Columna> p_Columnas, std::string_view p_strIdioma) {
    m_strItem = std::string(p_strItem);
    m_Grid->AddCampoSeleccion(p_intCampoSeleccion);
    for (int16_t i : p_Dependientes) m_Grid->AddControlDependiente("Cmd", i);
    // Grid columns count from 1, so the counter is raised before each use.
    int32_t columna = 0;
    for (const Columna& c : p_Columnas) m_Grid->AddColumna(++columna, c.ancho, c.alineacion);
    // The declarant's NIF and the declaration's name together limit the query to this declaration.
    // Both values are read here once, so a later change in p_Datos does not move the filter.
    m_Grid->AddCondicionConsulta("NIF_DEC", "=",
                                 rt::Variant(strPropiedad("DECLARANTE", "NIF", p_Datos->Col("DECLARANTE"))));
    m_Grid->AddCondicionConsulta(
        "NOMBRE_DEC", "=",
        rt::Variant(strPropiedad("DECLARACION", "NOMBRE_DECLARACION", p_Datos->Col("DECLARACION"))));
    Pantallas::InicializarGrid(*m_Grid, p_Form, p_strConexion, p_strItem, p_strIdioma, p_strRejilla);
}

// Reloads the grid and asks it to select one key, trimmed and in capitals: " 12a " is looked for
// as "12A". An empty key adds no selection value.
void RejillaAnexo::Cargar(std::string p_strClave, std::string_view p_strIdioma) {
    rt::Trapped("CargarGrid", [&] {
        p_strClave = rt::Trim(rt::UCase(p_strClave));
        // Without this reset the key of the previous load would remain beside the new one.
        m_Grid->ValoresSeleccion_RESET();
        m_Grid->strIdioma = std::string(p_strIdioma);
        if (!p_strClave.empty()) m_Grid->ValoresSeleccion_ADD(p_strClave);
        rt::CollectionPtr orden = rt::Collection::New();
        m_Grid->CargarGrid(orden, false);
        ui::DoEvents();
    });
}

// Reads one property of the selected row from the grid's own data. An empty result means that no
// usable row is selected, and the buttons then do nothing.
std::string RejillaAnexo::strClave(std::string_view p_strPropiedad) {
    std::string clave;
    rt::Trapped("RecogerDatosFilaSeleccionada", [&] {
        const int32_t filas = m_Grid->lngFilas();
        if (filas <= 0) return;
        const int32_t fila = m_Grid->lngFilaSeleccionada();
        // Rows count from 1: with 3 rows, 1 to 3 are accepted, while 0 and 4 give an empty key.
        if (fila <= 0 || fila > filas) return;
        clave = strPropiedad(m_strItem, p_strPropiedad, m_Grid->Datos()->ColAt(fila));
    });
    return clave;
}

// The caller owns the registration returned; ListaPersonas holds it from load to unload.
std::unique_ptr<VentanaAbierta> RegistrarLista(const rt::CollectionPtr& p_Datos) {
    return VentanasAbiertas::Registrar(
        TipoVentana::ListaAnexos, strPropiedad("DECLARANTE", "NIF", p_Datos->Col("DECLARANTE")),
        strPropiedad("DECLARACION", "NOMBRE_DECLARACION", p_Datos->Col("DECLARACION")), [] {});
}

// ---- Record screens and deletion ------------------------------------------------------------

std::string strEditarRegistro(std::string_view p_strPantalla, const rt::CollectionPtr& p_Datos,
                              std::string_view p_strObjeto, const rt::CollectionPtr& p_Registro,
                              std::string_view p_strPropiedadClave, std::string_view p_strIdioma,
                              bool p_booPrimera) {
    ui::FormRef pantalla = ui::CreateForm(p_strPantalla);
    pantalla->Let("strIdioma", std::string(p_strIdioma));
    rt::CollectionPtr datos = FormularioDatos::Datos(*pantalla);
    datos->Add(p_Datos->Item("DECLARANTE"), "DECLARANTE");
    datos->Add(p_Datos->Item("DECLARACION"), "DECLARACION");
    // An addition comes without a record, and the object is then left out of the screen's data.
    if (p_Registro) datos->Add(rt::Variant(p_Registro), std::string(p_strObjeto));
    if (p_booPrimera) pantalla->Let("booPrimera", true);
    pantalla->Show(ui::vbModal);
    ui::DoEvents();
    // This can be read only after the modal Show returns. Without a saved record the key comes
    // back empty, which lets the list keep its earlier selection.
    const rt::CollectionPtr grabados = FormularioDatos::DatosGrabados(*pantalla);
    if (!grabados) return {};
    return strPropiedad(p_strObjeto, p_strPropiedadClave, grabados->Col(std::string(p_strObjeto)));
}

// Fills a new collection with the stored record of the key, so that an edit hands the screen a
// record where an addition hands it none.
rt::CollectionPtr RegistroGuardado(clsRegistroAnexo& p_Clase, const rt::CollectionPtr& p_Datos,
                                   const std::string& p_strClave) {
    rt::CollectionPtr registro = rt::Collection::New();
    rt::CollectionPtr declaracion = p_Datos->Col("DECLARACION");
    rt::CollectionPtr declarante = p_Datos->Col("DECLARANTE");
    p_Clase.booBAS_MEM(registro, declaracion, declarante, p_strClave);
    return registro;
}

// Any answer but yes leaves the record alone. The record is read before it is deleted because
// booELIMINAR works from the collection that booBAS_MEM fills.
void BorrarRegistro(clsRegistroAnexo& p_Clase, const rt::CollectionPtr& p_Datos,
                    const std::string& p_strClave, int32_t p_lngMensaje, const std::string& p_strTitulo,
                    std::string_view p_strIdioma) {
    if (rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", p_lngMensaje, p_strIdioma),
                   rt::vbQuestion | rt::vbYesNo, p_strTitulo) != rt::vbYes)
        return;
    rt::CollectionPtr registro = rt::Collection::New();
    rt::CollectionPtr declaracion = p_Datos->Col("DECLARACION");
    rt::CollectionPtr declarante = p_Datos->Col("DECLARANTE");
    // A record that cannot be read is not there to delete: deleting from
    // its defaults would act on whatever they name.
    if (!p_Clase.booBAS_MEM(registro, declaracion, declarante, p_strClave)) return;
    // The outcome is not passed on: the list reloads after this call in any case and shows what is
    // still stored.
    p_Clase.booELIMINAR(registro, declaracion, declarante, p_strIdioma);
}

// Centres the frame across the window and sets it one button height above the middle.
void CentrarMarco(ui::qt::Form& p_Form) {
    ui::Control& marco = p_Form.Element("Fra", 0);
    const double ancho = p_Form.Get("Width").ToDbl(), alto = p_Form.Get("Height").ToDbl();
    // A window smaller than its frame keeps the frame's top left corner in
    // sight.
    marco.Let("Left", std::max(0.0, (ancho - marco.Width()) / 2));
    // In a window 6000 high, a frame of 4000 and a button of 400 give 1000 - 400 = 600. At a
    // height of 4400 the sum is 200 - 400, and the limit turns it into 0.
    marco.Let("Top", std::max(0.0, (alto - marco.Height()) / 2 - p_Form.Element("cmd", 0).Height()));
}

// The title is built from the form's data, so it is set after the shared preparation has run.
void PrepararLista(ui::Form& p_Form, const ui::ShotContext& p_Contexto) {
    Capturas::PrepararPantallaSeccion(p_Form, p_Contexto);
    rt::Quietly([&] {
        p_Form.Let("strTitCabecera", HQ036_MAIN::strObtenerCabecera(FormularioDatos::Datos(p_Form)));
    });
}

// The key to select when the list opens comes from a record the opener left in the data under the
// object's name; without one it is empty and the grid loads with no key.
std::string strClaveInicial(const rt::CollectionPtr& p_Datos, std::string_view p_strObjeto,
                            std::string_view p_strPropiedad) {
    const std::string objeto(p_strObjeto);
    if (!p_Datos->Contains(objeto)) return {};
    return strPropiedad(p_strObjeto, p_strPropiedad, p_Datos->Col(objeto));
}

// ---- ListaPersonas -------------------------------------------------------------------------

ListaPersonas::ListaPersonas(const Definicion& p_Def, std::unique_ptr<clsRegistroAnexo> p_Clase)
    : Form(p_Def.nombre), m_Def(p_Def), m_Clase(std::move(p_Clase)) {
    Pantallas::Texto(Declared(), "strIdioma", strIdioma);
    Pantallas::Coleccion(Declared(), "Datos", Datos);
    Pantallas::Texto(Declared(), "strTitCabecera", strTitCabecera);
    On("cmd").Click([this](int indice) { rt::Trapped(m_Def.tituloBotones, [&] { cmd_Click(indice); }); });
    // A double click does the work of the edit button, index 1, unless the grid's current text is
    // blank, as there is then nothing to open.
    On(m_Def.rejilla).DblClick([this] {
        rt::Quietly([&] {
            if (rt::Trim(Element(m_Def.rejilla).Get("Text").ToStr()).empty()) return;
            rt::Trapped(m_Def.tituloBotones, [&] { cmd_Click(1); });
        });
    });
}

void ListaPersonas::Form_Load() {
    rt::Trap trap("Carga Formulario");
    trap.Step([&] { ServiciosVentanas::InicializarPantalla(*this, m_Def.nombre, strIdioma); });
    Pantallas::MostrarEscudo(*this);
    trap.Step([&] {
        // Column 1 is the selection field, and buttons 1 and 2, which need a selected row, are
        // tied to the grid. The last two columns have width 0, so they take up no room on the
        // screen.
        m_Rejilla.Inicializar(*this, Datos, m_Def.conexion, m_Def.item, m_Def.rejilla, 1, {1, 2},
                              {{1400, 1}, {5050, 1}, {700, 7}, {0, 0}, {0, 0}}, strIdioma);
    });
    trap.Step([&] { Element("lblDat", 0).SetCaption(strTitCabecera); });
    trap.Step([&] { m_Registro = RegistrarLista(Datos); });
    // Loading comes after Inicializar because the query needs the declaration filter and the
    // columns set there.
    trap.Step([&] { CargarGrid(strClaveInicial(Datos, m_Def.objeto, "NIF")); });
}

// The registration is dropped at unload, without waiting for the form object itself to be
// destroyed.
void ListaPersonas::Form_Unload(int&) {
    m_Registro.reset();
}

void ListaPersonas::Form_Resize() {
    rt::Trapped("Carga...", [&] { CentrarMarco(*this); });
}

void ListaPersonas::CargarGrid(const std::string& p_strClave) {
    m_Rejilla.Cargar(p_strClave, strIdioma);
}

// Button 0 adds, 1 edits, 2 deletes and 4 leaves; any other index does nothing. Adding and editing
// share a branch, but only editing needs a selected row and reads its record, so adding passes a
// null one.
void ListaPersonas::cmd_Click(int p_intIndice) {
    switch (p_intIndice) {
        case 4:
            Unload();
            return;
        case 0:
        case 1: {
            rt::CollectionPtr registro;
            std::string clave;
            if (p_intIndice == 1) {
                clave = m_Rejilla.strClave("NIF");
                if (clave.empty()) return;
                registro = RegistroGuardado(*m_Clase, Datos, clave);
            }
            const std::string grabada =
                strEditarRegistro(m_Def.pantalla, Datos, m_Def.objeto, registro, "NIF", strIdioma);
            // A saved record is selected by its own key, which may be new. After an edit of "12A"
            // closed without saving, "12A" is selected again; an addition closed that way reloads
            // with no key.
            CargarGrid(grabada.empty() ? clave : grabada);
            return;
        }
        case 2: {
            const std::string clave = m_Rejilla.strClave("NIF");
            if (clave.empty()) return;
            BorrarRegistro(*m_Clase, Datos, clave, m_Def.mensajeBorrar,
                           strIdioma == "E" ? m_Def.tituloBorrarEus : m_Def.tituloBorrarCas, strIdioma);
            // The same key serves both outcomes: if the user answered no, the row is still there
            // and is selected again; if it was deleted, the key finds no row.
            CargarGrid(clave);
            return;
        }
        default:
            return;
    }
}

}  // namespace hq
