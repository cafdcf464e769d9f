#pragma once
// The progress window of a long process that runs in the caller's thread:
// a caption, the text of the overall process and of the current step, a bar
// with its percentage, and a cancel button that asks before it records the
// cancel. The window never stops the process: the caller reads booCancelado
// between its steps, and the window takes the user's clicks only while the
// caller lets the window system handle its events.
//
// The window is made with the manager and loads at the first member that
// touches it (all but strIdioma, strMensajeCancelacion and booCancelado), so
// the language is set before. No member shows a message or fails: a step
// that cannot be done is left out.

#include <memory>
#include <string>

#include "rt/currency.h"
#include "rt/object.h"

namespace gpro {

class frmProgreso;

class clsGestorProgreso : public rt::Object {
  public:
    clsGestorProgreso();
    // Puts the normal mouse pointer back and unloads the window.
    ~clsGestorProgreso() override;
    clsGestorProgreso(const clsGestorProgreso&) = delete;
    clsGestorProgreso& operator=(const clsGestorProgreso&) = delete;
    std::string TypeName() const override { return "clsGestorProgreso"; }

    // "C" (trimmed, any case) gives the cancel button "&Cancelar", anything
    // else "&Ezeztatu". Read when the window loads.
    void strIdioma(const std::string& p_strIdioma);
    // Shows the window without waiting for it and sets the hourglass.
    void Mostrar();
    // The text of the current step.
    void strProcesoEnCurso(const std::string& p_strProceso);
    // The window's icon from a picture file (its format known by its
    // content); a file that cannot be read leaves the icon as it was.
    void strIconoAplicacion(const std::string& p_strIcono);
    // The bar: 0 hides it, 100 or more fills it, anything else fills that
    // percentage of it, with the value and "%" as its label.
    void curProgreso(rt::Currency p_curProgreso);
    // The filled part of the bar as a whole percentage (halves to even).
    rt::Currency curProgreso();
    // The window's caption, also the title of the cancel question.
    void strTituloProceso(const std::string& p_strTituloProceso);
    // The text of the overall process.
    void strProcesoGeneral(const std::string& p_strProcesoGeneral);
    // The question asked before cancelling.
    void strMensajeCancelacion(const std::string& p_strMensaje);
    // True once the user answered Yes to the cancel question.
    bool booCancelado();

    // The window, for the scenario tests.
    frmProgreso& Ventana() { return *ventana_; }

  private:
    // The window, loaded (again, hidden, once the user closed it).
    frmProgreso& Cargada();

    std::shared_ptr<frmProgreso> ventana_;
    // The bar's full width in twips: that of the frame around it.
    rt::Currency curAnchoTotal_;
};

}  // namespace gpro
