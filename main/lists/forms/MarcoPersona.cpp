#include "MarcoPersona.h"

#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/VarGlobal.h"
#include "rt/convert.h"
#include "rt/currency.h"
#include "rt/error.h"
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
gesval::clsGestorValidar036& Validador() {
    return V::Validador036();
}
rt::CollectionPtr Lista(const char* p_strNombre) {
    if (!VarGlobal::colListas) rt::Raise(rt::err::ObjectNotSet);
    return VarGlobal::colListas->Col(p_strNombre);
}

// An empty holder of the property's memory type, as RecuperarValor asks.
rt::Variant Contenedor(std::string_view p_strObjeto, std::string_view p_strPropiedad) {
    const std::string tipo = Objetos().strTipoMemoria(p_strObjeto, p_strPropiedad);
    if (tipo == "LNG") return int32_t(0);
    if (tipo == "CUR") return rt::Currency();
    if (tipo == "BOO") return false;
    return std::string();
}

}  // namespace

MarcoPersona::MarcoPersona(Definicion p_Definicion) : Form(p_Definicion.strNombre), m_Def(std::move(p_Definicion)) {
    strNombre = m_Def.strNombre;
    Pantallas::Texto(Declared(), "strIdioma", strIdioma);
    Declared().Simple("strNombre", [this] { return rt::Variant(strNombre); });
    Pantallas::Coleccion(Declared(), "Datos", Datos);
    Pantallas::Coleccion(Declared(), "DatosGrabados", DatosGrabados);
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

void MarcoPersona::PanMem(rt::CollectionPtr& p_Col) {
    rt::Trap trap("PAN->MEM");
    trap.Step([&] {
        rt::CollectionPtr registro = rt::Collection::New();
        booNuevoRegistro(registro);
        p_Col->Add(registro, m_Def.strObjeto);
        for (const std::string& companero : Companeros())
            if (Datos->Contains(companero)) p_Col->Add(Datos->Item(companero), companero);
        V::booPAN_MEM(*this, strNombre, p_Col, strIdioma);
    });
    trap.Step([&] { DespuesDePanMem(p_Col); });
}

void MarcoPersona::MemPan(rt::CollectionPtr& p_Col) {
    rt::Trap trap("MEM->PAN");
    trap.Step([&] { AntesDeMemPan(p_Col); });
    trap.Step([&] { V::booMEM_PAN(*this, strNombre, p_Col, strIdioma); });
    trap.Step([&] { DespuesDeMemPan(p_Col); });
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
            rt::Variant valor = Contenedor(m_Def.strObjeto, propiedad);
            objetos.RecuperarValor(m_Def.strObjeto, propiedad, valor, escrito);
            objetos.AsignarValor(m_Def.strObjeto, propiedad, valor, destino);
        }
    });
}

void MarcoPersona::Refrescar() {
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
        std::string nif;
        trap.Step([&] {
            nif = rt::Trim(strTexto(kNif));
            if (nif.empty()) return;
            while (rt::Len(nif) < 9) nif = "0" + nif;
            if (nif != rt::Trim(strTexto(kNif))) Texto(kNif, nif);
        });
        trap.Step([&] {
            if (!nif.empty()) NifDespuesDeRellenar(nif);
        });
        trap.Step([&] {
            if (!nif.empty() && booCondicionBusqueda()) BuscarPersona(nif);
        });
    } else if (p_intIndice == kSiglas) {
        trap.Step([&] {
            if (!Validador().booValidarSiglas(Lista("SIGLAS"), strTexto(kSiglas))) Texto(kSiglas, "");
        });
    } else if (p_intIndice == kProvincia) {
        trap.Step([&] {
            std::string provincia = strTexto(kProvincia);
            HQ036_MAIN::booBuscarCampo(provincia, "PROVINCIAS", strIdioma);
            if (rt::UCase(rt::Trim(provincia)) == "ARNELA") provincia = "ARNELIA";
            if (provincia != strTexto(kProvincia)) Texto(kProvincia, provincia);
            bool encontrada = false;
            int32_t codigo = 0;
            if (!Validador().booValidarProvincia(Lista("PROVINCIAS"), provincia, encontrada, strIdioma, codigo) ||
                !encontrada)
                Texto(kProvincia, "");
        });
    } else if (p_intIndice == kCodigoPostal) {
        trap.Step([&] {
            const std::string codigo = strTexto(kCodigoPostal);
            if (rt::Val(codigo) == 0)
                Texto(kCodigoPostal, "");
            else if (rt::Len(codigo) == 4)
                Texto(kCodigoPostal, "0" + codigo);
        });
    } else if (p_intIndice == m_Def.intCampoPais) {
        trap.Step([&] {
            std::string pais = strTexto(p_intIndice);
            HQ036_MAIN::booBuscarCampo(pais, "PAISES", strIdioma);
            if (pais != strTexto(p_intIndice)) Texto(p_intIndice, pais);
            bool encontrado = false;
            int32_t codigo = 0;
            if (!Validador().booValidarPais(Lista("PAISES"), pais, encontrado, strIdioma, codigo) || !encontrado)
                Texto(p_intIndice, "");
        });
    }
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
        for (const std::string& companero : CompanerosBusqueda())
            if (Datos->Contains(companero) && !col->Contains(companero)) col->Add(Datos->Item(companero), companero);
        if (!PropiedadesRol().empty()) RecuperarDatosNoIdentificativos(col);
        MemPan(col);
        booAltaPersona = false;
    } else {
        booAltaPersona = true;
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
    PanMem(col);
    std::string propiedad, mensaje;
    if (!booValidarRegistro(col, propiedad, mensaje)) {
        MostrarValidacion(propiedad, mensaje);
        return false;
    }
    if (!booGrabarRegistro(col)) return false;
    DatosGrabados = col;
    return true;
}

void MarcoPersona::cmd_Click(int p_intIndice) {
    rt::Trap trap(m_Def.strTituloBotones);
    if (p_intIndice == 0) {
        bool grabado = false;
        trap.Step([&] { grabado = booAceptarComun(); });
        if (grabado && trap.Ok()) trap.Step([&] { Unload(); });
    } else if (p_intIndice == 1) {
        trap.Step([&] { Unload(); });
    }
}

void MarcoPersona::cmdL_Click(int p_intIndice) {
    struct Lista {
        const char* lista;
        const char* tituloCas;
        const char* tituloEus;
        const char* propiedad;
        bool texto_codigo;
    };
    static const Lista kListas[] = {{"SIGLAS", "Siglas", "Siglak", "SIG", true},
                                    {"PROVINCIAS", "Provincias", "Probintziak", "PRO", false},
                                    {"PAISES", "Países", "Herrialdeak", "NACION", false}};
    if (p_intIndice < 0 || p_intIndice > 2) return;
    const Lista& l = kListas[p_intIndice];
    rt::Trapped("cmdL_Click", [&] {
        std::string codigo, descripcion;
        if (!Pantallas::booDesplegarLista(hq::VarGlobal::colListas->Col(l.lista), strIdioma, codigo, descripcion,
                                          strIdioma == "E" ? l.tituloEus : l.tituloCas))
            return;
        ui::ControlRef control = Pantallas::Control(*this, strNombre, m_Def.strObjeto, l.propiedad);
        if (!control) return;
        control->Let("Text", l.texto_codigo ? codigo : descripcion);
        control->Let("strCodigo", codigo);
        control->SetFocus();
    });
}

}  // namespace hq
