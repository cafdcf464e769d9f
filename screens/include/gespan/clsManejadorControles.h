#pragma once
// The control manager a form creates for itself: keeps registered controls in
// place when the form is resized, remembers control values in the INI file
// of the library that carries it (its folder, its name, ".INI"), and saves
// and restores the enabled states of a form's controls. Its registrations
// are records of its own small object registry: "OBJ1" for a control that
// follows the form's size, "OBJ2" for a control whose value is remembered.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gespan/clsMiniGesObj.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace gespan {

class clsManejadorControles : public rt::Object {
  public:
    clsManejadorControles();
    std::string TypeName() const override { return "clsManejadorControles"; }

    // Full path of the INI file of the controls with memory.
    std::string strFicheroConfiguracion;

  private:
    int32_t lngAnchoFormulario = -1;
    int32_t lngAltoFormulario = -1;
    std::shared_ptr<clsMiniGesObj> objMiniGesObj;
    rt::CollectionPtr colEstadosControles;
    rt::CollectionPtr colControlesAdaptables;
    rt::CollectionPtr colControlesConMemoria;
};

namespace detail {

// Defines the two record kinds of the manager in a registry: "OBJ1" and its
// twelve properties, then "OBJ2" and its five.
void DefinirRegistros(clsMiniGesObj& p_Registro);

// The INI file beside the library that holds this code: its folder, a "\"
// unless the folder is empty or ends in one, its file name without "lib" and
// extension, and ".INI".
std::string FicheroConfiguracionBiblioteca();
// A value of the INI file: at most 255 characters, trimmed; the default
// (trimmed) when the key is missing; "" when nothing can be read.
std::string StrLeerINI(std::string_view p_strFichero, std::string_view p_strSeccion,
                       std::string_view p_strClave, std::string_view p_strDefecto);
// Writes a value; a failure is ignored.
void EscribirIni(std::string_view p_strFichero, std::string_view p_strSeccion, std::string_view p_strClave,
                 std::string_view p_strValor);
// One edge of an adaptable control: its registered value plus the form's
// growth divided by the proportion (`p_lngDesplazamiento` is the recorded
// size minus the current one), rounded half to even. A proportion of 0
// raises the division error (overflow for 0 / 0), and a result beyond 32
// bits the overflow error, so that the edge keeps its value.
int32_t lngBordeAjustado(int32_t p_lngRegistrado, int32_t p_lngDesplazamiento, int32_t p_lngProporcion);

}  // namespace detail

}  // namespace gespan
