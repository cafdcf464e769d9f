/*
 * Drives a one-person data screen from load to store and leaves what differs between screens to
 * virtual methods. Values travel in collections keyed by object name: PanMem fills a new one from
 * the controls, MemPan shows one, and Refrescar chains the two so the fields show what the
 * transfer made of the typed text. Leaving the NIF field can start BuscarPersona, which shows a
 * stored person through MemPan or marks the person as new. Accepting runs PanMem, validation and
 * store in that order and stops at the first failure. The steps share booModificado, which
 * txt_Change sets and MemPan clears.
 */
#include "MarcoPersona.h"

#include "Domicilio.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/currency.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq {

namespace {

namespace V = ServiciosVentanas;

constexpr int kNif = 0;
constexpr int kSiglas = 2;
constexpr int kProvincia = 9;
constexpr int kCodigoPostal = 11;

using V::Objetos;

// An empty holder of the property's memory type, as RecuperarValor asks.
rt::Variant Contenedor(std::string_view p_strObjeto, std::string_view p_strPropiedad) {
    const std::string tipo = Objetos().strTipoMemoria(p_strObjeto, p_strPropiedad);
    if (tipo == "LNG") return int32_t(0);
    if (tipo == "CUR") return rt::Currency();
    if (tipo == "BOO") return false;
    // A memory type other than the three above gets a text holder.
    return std::string();
}

}  // namespace

// The base Form is initialised before m_Def, so it reads strNombre before p_Definicion is moved
// from; the body must use m_Def only.
MarcoPersona::MarcoPersona(Definicion p_Definicion) : Form(p_Definicion.strNombre), m_Def(std::move(p_Definicion)) {
    strNombre = m_Def.strNombre;
    Pantallas::Texto(Declared(), "strIdioma", strIdioma);
    // Has a getter only, while strIdioma, Datos and DatosGrabados can also be written by name.
    Declared().Simple("strNombre", [this] { return rt::Variant(strNombre); });
    Pantallas::Coleccion(Declared(), "Datos", Datos);
    Pantallas::Coleccion(Declared(), "DatosGrabados", DatosGrabados);
    // txt_Change has no trap of its own, so an error in it or in an override is dropped here
    // instead of leaving the event handler.
    On("txt").Change([this](int indice) {
        try {
            txt_Change(indice);
        } catch (...) {
        }
    });
    On("txt").LostFocus([this](int indice) { txt_LostFocus(indice); });
    On("cmd").Click([this](int indice) { cmd_Click(indice); });
    On("cmdL").Click([this](int indice) { cmdL_Click(indice); });
}

void MarcoPersona::Form_Load() {
    rt::Trap trap(m_Def.strTituloCarga);
    trap.Step([&] { V::InicializarPantalla(*this, strNombre, strIdioma); });
    trap.Step([&] { V::InicializarInterfaz(*this, strNombre, strIdioma); });
    // Must come before MemPan, which shows the items of Datos that this step prepares.
    trap.Step([&] { CargarRegistro(); });
    trap.Step([&] { MemPan(Datos); });
}

void MarcoPersona::Form_KeyPress(int& p_intKeyAscii) {
    Pantallas::IntroComoTab(p_intKeyAscii);
}

std::string MarcoPersona::strTitulo() {
    return Get("Caption").ToStr();
}

std::string MarcoPersona::strTexto(int p_intIndice) {
    return Element("txt", p_intIndice).Get("Text").ToStr();
}

void MarcoPersona::Texto(int p_intIndice, const std::string& p_strTexto) {
    Element("txt", p_intIndice).Let("Text", p_strTexto);
}

// ---- Value transfer ---------------------------------------------------------------

bool MarcoPersona::PanMem(rt::CollectionPtr& p_Col) {
    rt::Trap trap("PAN->MEM");
    bool movido = false;
    trap.Step([&] {
        // The record starts from its defaults and not from the one in Datos, so a property the
        // transfer does not write keeps its default.
        rt::CollectionPtr registro = rt::Collection::New();
        booNuevoRegistro(registro);
        p_Col->Add(registro, m_Def.strObjeto);
        for (const std::string& companero : Companeros())
            if (Datos->Contains(companero)) p_Col->Add(Datos->Item(companero), companero);
        movido = V::booPAN_MEM(*this, strNombre, p_Col, strIdioma);
    });
    trap.Step([&] { DespuesDePanMem(p_Col); });
    // movido stays false when the transfer step breaks off early; trap.Ok() also turns an error in
    // DespuesDePanMem into a failed result.
    return movido && trap.Ok();
}

void MarcoPersona::MemPan(rt::CollectionPtr& p_Col) {
    rt::Trap trap("MEM->PAN");
    trap.Step([&] { AntesDeMemPan(p_Col); });
    trap.Step([&] { V::booMEM_PAN(*this, strNombre, p_Col, strIdioma); });
    trap.Step([&] { DespuesDeMemPan(p_Col); });
    // Cleared last, so that any txt_Change raised while the fields are being filled does not leave
    // the screen marked as modified.
    booModificado = false;
}

void MarcoPersona::RecuperarDatosNoIdentificativos(rt::CollectionPtr& p_Col) {
    rt::Trap trap("Recuperar datos no identificativos");
    trap.Step([&] {
        rt::CollectionPtr pantalla = rt::Collection::New();
        PanMem(pantalla);
        rt::CollectionPtr escrito = pantalla->Col(m_Def.strObjeto);
        rt::CollectionPtr destino = p_Col->Col(m_Def.strObjeto);
        gobj::clsgestorObjetos& objetos = Objetos();
        for (const std::string& propiedad : PropiedadesRol()) {
            // Made anew for each property, so a value cannot carry over from the one before.
            rt::Variant valor = Contenedor(m_Def.strObjeto, propiedad);
            objetos.RecuperarValor(m_Def.strObjeto, propiedad, valor, escrito);
            objetos.AsignarValor(m_Def.strObjeto, propiedad, valor, destino);
        }
    });
}

void MarcoPersona::Refrescar() {
    // Uses a working collection, so the screen's own record in Datos is not replaced by the round
    // trip.
    rt::CollectionPtr col = rt::Collection::New();
    PanMem(col);
    MemPan(col);
}

// ---- Fields ---------------------------------------------------------------------------

void MarcoPersona::txt_Change(int) {
    booModificado = true;
}

void MarcoPersona::txt_LostFocus(int p_intIndice) {
    rt::Trap trap("txt_LostFocus");
    if (p_intIndice == kNif) {
        trap.Step([&] { NifAntesDeRellenar(); });
        // Shared by the steps below; it stays empty for a blank field, which turns the fill, the
        // later hook and the look-up into no-ops.
        std::string nif;
        trap.Step([&] {
            // A NIF of 8 characters such as "1234567L" becomes "01234567L"; one of nine or more is
            // left at its length.
            nif = rt::Trim(strTexto(kNif));
            if (nif.empty()) return;
            while (rt::Len(nif) < 9) nif = "0" + nif;
            // Written back only when the fill changed something, so a complete NIF is not
            // rewritten and surrounding blanks alone do not count.
            if (nif != rt::Trim(strTexto(kNif))) Texto(kNif, nif);
        });
        trap.Step([&] {
            if (!nif.empty()) NifDespuesDeRellenar(nif);
        });
        trap.Step([&] {
            // The condition is asked after NifDespuesDeRellenar, so it sees whatever that hook has
            // changed.
            if (!nif.empty() && booCondicionBusqueda()) BuscarPersona(nif);
        });
    } else {
        trap.Step([&] {
            using Domicilio::Campo;
            Domicilio::Corregir(*this,
                                {{kSiglas, Campo::Siglas},
                                 {kProvincia, Campo::Provincia},
                                 {kCodigoPostal, Campo::CodigoPostal},
                                 {m_Def.intCampoPais, Campo::Pais}},
                                p_intIndice, strIdioma);
        });
    }
    // Runs last, so the round trip includes the corrections above. After a look-up that found a
    // person, MemPan has already cleared booModificado, and this does nothing unless a later hook
    // changed a field.
    trap.Step([&] {
        if (booModificado) Refrescar();
    });
}

// ---- Look-up of a stored person -----------------------------------------------------

rt::CollectionPtr MarcoPersona::ColeccionBusqueda() {
    return rt::Collection::New();
}

void MarcoPersona::BuscarPersona(const std::string& p_strNif) {
    rt::CollectionPtr col = ColeccionBusqueda();
    std::string nif = p_strNif;
    if (booBuscarPersona(nif, col)) {
        // An item the search itself put in the collection wins over the one in Datos.
        for (const std::string& companero : CompanerosBusqueda())
            if (Datos->Contains(companero) && !col->Contains(companero)) col->Add(Datos->Item(companero), companero);
        // Must precede MemPan: it reads the role's values off the screen, and MemPan then
        // overwrites those fields from col.
        if (!PropiedadesRol().empty()) RecuperarDatosNoIdentificativos(col);
        MemPan(col);
        booAltaPersona = false;
    } else {
        booAltaPersona = true;
        // booAlta is only raised here; finding a person leaves it as it was, since a stored person
        // may still lack a record in this role.
        if (booRegistroNuevoSinPersona()) booAlta = true;
    }
    DespuesDeBusqueda();
}

// ---- Buttons --------------------------------------------------------------------------

void MarcoPersona::MostrarValidacion(const std::string& p_strProp, const std::string& p_strMensaje) {
    rt::MsgBox(p_strMensaje, rt::vbInformation, strTitulo());
    if (!rt::Trim(p_strProp).empty()) V::Enfocar(*this, strNombre, m_Def.strObjeto, p_strProp);
}

bool MarcoPersona::booAceptarComun() {
    rt::CollectionPtr col = rt::Collection::New();
    if (!PanMem(col)) return false;
    std::string propiedad, mensaje;
    if (!booValidarRegistro(col, propiedad, mensaje)) {
        MostrarValidacion(propiedad, mensaje);
        return false;
    }
    if (!booGrabarRegistro(col)) return false;
    // Assigned only after the store succeeded, because a null DatosGrabados means that nothing was
    // stored.
    DatosGrabados = col;
    return true;
}

void MarcoPersona::cmd_Click(int p_intIndice) {
    rt::Trap trap(m_Def.strTituloBotones);
    if (p_intIndice == 0) {
        bool grabado = false;
        trap.Step([&] { grabado = booAceptarComun(); });
        // After a failed check, a failed store or a trapped error the window stays open with the
        // typed values.
        if (grabado && trap.Ok()) trap.Step([&] { Unload(); });
    } else if (p_intIndice == 1) {
        trap.Step([&] { Unload(); });
    }
}

void MarcoPersona::cmdL_Click(int p_intIndice) {
    struct Boton {
        const Domicilio::Lista* lista;
        const char* propiedad;
    };
    // The position in the table is the cmdL index: cmdL(1) offers the provinces and fills PRO. A
    // new row also needs the upper limit in the check below raised.
    static const Boton kBotones[] = {
        {&Domicilio::kSiglas, "SIG"}, {&Domicilio::kProvincias, "PRO"}, {&Domicilio::kPaises, "NACION"}};
    if (p_intIndice < 0 || p_intIndice > 2) return;
    const Boton& b = kBotones[p_intIndice];
    rt::Trapped("cmdL_Click", [&] {
        Domicilio::booElegir(*this, strNombre, *b.lista, strIdioma, m_Def.strObjeto, b.propiedad);
    });
}

}  // namespace hq
