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

    // Records the form's outer size (a form that is no MDI child), or the
    // size given (an MDI child): the size the registered controls were laid
    // out for. Registrations are refused until a size is recorded.
    void InicializarFormularioNormal(const rt::ObjectPtr& p_Form);
    void InicializarFormularioMdiChild(const rt::ObjectPtr& p_Form, int32_t p_lngWidth, int32_t p_lngHeight);
    // A control that follows the form's size: it stretches in width and in
    // height and moves across and down by the form's growth divided by the
    // proportion, from the geometry it has now.
    void AsignarControlAdaptable(const rt::ObjectPtr& p_Control, bool p_booControlarAncho, bool p_booControlarAlto,
                                 bool p_booDesplazarHorizontal, bool p_booDesplazarVertical,
                                 int32_t p_lngProporcionAncho, int32_t p_lngProporcionAlto);
    // A control whose default property is remembered in the INI file under
    // the section and key, with a default for a key not there yet.
    void AsignarControlConMemoria(const rt::ObjectPtr& p_Control, std::string_view p_strSeccion,
                                  std::string_view p_strVariable, std::string_view p_strVDefecto);
    void CargarControlesConMemoria(const rt::ObjectPtr& p_Form);
    void GuardarControlesConMemoria(const rt::ObjectPtr& p_Form);
    // Every adaptable control after a change of the form's size.
    void Resize(const rt::ObjectPtr& p_Form);
    // The enabled state of every control of the form, kept in memory by name
    // and index; put back on a form (the same or another); every control
    // disabled.
    void GuardarEstadoControles(const rt::ObjectPtr& p_frmForm);
    void RecuperarEstadoControles(const rt::ObjectPtr& p_frmForm);
    void DeshabilitarControles(const rt::ObjectPtr& p_frmForm);

  private:
    bool booInicializado();
    // The control's name and its index in its array (-1 outside one).
    void ObtenerDatosControl(const rt::ObjectPtr& p_Control, const rt::CollectionPtr& p_Registro,
                             const char* p_strObjeto);
    void ResizeControl(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Registro, int32_t p_lngDesX,
                       int32_t p_lngDesY);
    void AgregarControl(const rt::ObjectPtr& p_Control);
    void RestaurarControl(const rt::ObjectPtr& p_Form, const rt::CollectionPtr& p_Estado);
    // The load and the save of the controls with memory, one walk.
    void ControlesConMemoria(const rt::ObjectPtr& p_Form, bool p_booGuardar);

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
