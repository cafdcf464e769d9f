/*
 * Shows debugging windows holding either plain texts or the values of an object, and only while
 * debug mode is on. The mode flag lives in VarGlobal and the window comes from a factory
 * registered through EstablecerVentana, so both must be set before anything appears.
 * DepurarValores and DepurarObjeto end in MostrarDepuracion, which fills a new window and shows it
 * modally. Failures on that path are swallowed, so a debugging aid cannot stop the program.
 */
#include "hq/B_Degub.h"

#include "gobj/clsgestorObjetos.h"
#include "hq/VarGlobal.h"
#include "rt/strings.h"

namespace hq::B_Degub {

namespace {

// The static inside the function is built on first use, so a window can be registered at any point
// of the start-up. It stays empty until then, and MostrarDepuracion returns without showing
// anything.
std::function<std::unique_ptr<VentanaDepuracion>()>& Fabrica() {
    static std::function<std::unique_ptr<VentanaDepuracion>()> fabrica;
    return fabrica;
}

}  // namespace

void EstablecerVentana(std::function<std::unique_ptr<VentanaDepuracion>()> p_Fabrica) {
    Fabrica() = std::move(p_Fabrica);
}

void ActivarDepuracion(bool p_booActivar) {
    VarGlobal::booModoDepuracion = p_booActivar;
}

void DepurarValores(std::string_view p_strTitulo, std::string_view p_strMensaje, const rt::CollectionPtr& p_colValores,
                    std::string_view p_strIdioma) {
    MostrarDepuracion(p_strTitulo, p_strMensaje, p_colValores, p_strIdioma, kTextos);
}

void DepurarObjeto(std::string_view p_strMensaje, std::string_view p_strObjeto, const rt::CollectionPtr& p_colObjeto,
                   std::string_view p_strIdioma) {
    // MostrarDepuracion tests the flag again, but stopping here saves listing the object's values
    // when nobody will see them.
    if (!VarGlobal::booModoDepuracion) return;
    try {
        rt::CollectionPtr instancia = p_colObjeto;
        rt::CollectionPtr lista = rt::Collection::New();
        if (VarGlobal::objGestorObjetos)
            VarGlobal::objGestorObjetos->ListaValores(p_strObjeto, instancia, lista, p_strIdioma);
        MostrarDepuracion(p_strObjeto, p_strMensaje, lista, p_strIdioma, kValoresObjeto);
    } catch (...) {
    }
}

void MostrarDepuracion(std::string_view p_strTitulo, std::string_view p_strMensaje,
                       const rt::CollectionPtr& p_colValores, std::string_view p_strIdioma, int16_t p_intTipo) {
    if (!VarGlobal::booModoDepuracion) return;
    try {
        if (!Fabrica()) return;
        std::unique_ptr<VentanaDepuracion> ventana = Fabrica()();
        if (!ventana) return;
        ventana->strTitulo(std::string(p_strTitulo));
        ventana->strMensaje(std::string(p_strMensaje));
        if (p_intTipo == kTextos) {
            ventana->ModoTextBox();
        } else if (p_intTipo == kValoresObjeto) {
            ventana->ModoGrid();
        }
        if (p_colValores) {
            for (const rt::Variant& valor : *p_colValores) {
                // One try per value: a value that cannot be converted or added is dropped and the
                // rest still appear.
                try {
                    ventana->Valores()->Add(p_intTipo == kTextos ? rt::Variant(rt::CStr(valor)) : valor);
                } catch (...) {
                }
            }
        }
        ventana->MostrarModal();
    } catch (...) {
    }
}

std::string strTituloVentana(std::string_view p_strTitulo) {
    std::string titulo = "Ventana de depuración";
    // A title "X" gives "Ventana de depuración [X]"; a blank one adds no empty brackets.
    if (!rt::Trim(p_strTitulo).empty()) titulo += " [" + std::string(p_strTitulo) + "]";
    return titulo;
}

std::string strTextoDepuracion(const rt::CollectionPtr& p_colTextos) {
    std::string texto;
    if (!p_colTextos) return texto;
    const std::string separador = "\r\n" + std::string(99, '-') + "\r\n";
    bool primero = true;
    for (const rt::Variant& valor : *p_colTextos) {
        try {
            if (!primero) texto += separador;
            texto += rt::CStr(valor);
            primero = false;
        } catch (...) {
        }
    }
    return texto;
}

}  // namespace hq::B_Degub
