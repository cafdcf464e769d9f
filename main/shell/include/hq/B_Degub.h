#pragma once
// B_Degub: the debug switch and its displays. In debug mode (the word
// "DEBUG" on the command line) the declaration classes show every list of
// SQL statements before they run it, and the declarant screen the values it
// stores, each in the modal debug window "Ventana de depuración" that the
// user closes before the program goes on. Outside debug mode every display
// does nothing. Errors are ignored throughout.
//
//     hq::B_Degub::DepurarValores("SQL", "SQL para grabar el Declarante", colSQL, strIdioma);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "rt/collection.h"

namespace hq::B_Degub {

// What is shown: texts (one after another) or the values of an object (a
// grid of property, description and value).
inline constexpr int16_t kTextos = 1;
inline constexpr int16_t kValoresObjeto = 2;

// The debug window F_DEBUG as the displays drive it.
class VentanaDepuracion {
  public:
    virtual ~VentanaDepuracion() = default;
    virtual void ModoGrid() = 0;
    virtual void ModoTextBox() = 0;
    virtual void strTitulo(const std::string& p_strTitulo) = 0;
    virtual void strMensaje(const std::string& p_strMensaje) = 0;
    // The items to show, created with the window: texts in text mode,
    // entries {property, description, value} in grid mode.
    virtual const rt::CollectionPtr& Valores() = 0;
    // Shows the window and returns when the user has closed it.
    virtual void MostrarModal() = 0;
};

// Installs the maker of debug windows (the program installs its form; until
// then nothing is shown).
void EstablecerVentana(std::function<std::unique_ptr<VentanaDepuracion>()> p_Fabrica);

// Sets debug mode (VarGlobal::booModoDepuracion).
void ActivarDepuracion(bool p_booActivar);
// Shows the texts, in order.
void DepurarValores(std::string_view p_strTitulo, std::string_view p_strMensaje, const rt::CollectionPtr& p_colValores,
                    std::string_view p_strIdioma);
// Shows the values of the object instance, titled with the object's name,
// with the descriptions of the language.
void DepurarObjeto(std::string_view p_strMensaje, std::string_view p_strObjeto, const rt::CollectionPtr& p_colObjeto,
                   std::string_view p_strIdioma);
// Shows the values in a new debug window of the kind (kTextos or
// kValoresObjeto) and releases it when it is closed.
void MostrarDepuracion(std::string_view p_strTitulo, std::string_view p_strMensaje,
                       const rt::CollectionPtr& p_colValores, std::string_view p_strIdioma, int16_t p_intTipo);

// ---- What the window shows --------------------------------------------------------------

// Its caption: "Ventana de depuración", and " [title]" when the title is not
// blank.
std::string strTituloVentana(std::string_view p_strTitulo);
// The text of text mode: the texts in order, separated by a line of 99 "-"
// between CR LF pairs (none after the last).
std::string strTextoDepuracion(const rt::CollectionPtr& p_colTextos);

}  // namespace hq::B_Degub
