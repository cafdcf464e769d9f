#pragma once
// What the print module asks of its progress window: its language and
// texts, the percentage of the bar, and whether the user confirmed the
// cancel question. The window is not modal; it takes a click on its cancel
// button only while the module lets the window system handle its events
// (DoEvents).

#include <functional>
#include <string>

#include "rt/currency.h"

namespace qjm {

class IGestorProgreso {
  public:
    virtual ~IGestorProgreso() = default;

    // "C" gives the cancel button's Spanish caption, anything else Basque.
    virtual void strIdioma(const std::string& p_strIdioma) = 0;
    // The window's caption, its overall-process text and its current-step text.
    virtual void strTituloProceso(const std::string& p_strTexto) = 0;
    virtual void strProcesoGeneral(const std::string& p_strTexto) = 0;
    virtual void strProcesoEnCurso(const std::string& p_strTexto) = 0;
    // The question asked, with Yes and No, when the user presses the cancel
    // button or closes the window.
    virtual void strMensajeCancelacion(const std::string& p_strTexto) = 0;
    // The picture file of the window's icon.
    virtual void strIconoAplicacion(const std::string& p_strFichero) = 0;
    // Shows the window without waiting for it.
    virtual void Mostrar() = 0;
    // The bar as a percentage: 0 hides it, 100 or more fills it. Reading
    // answers the filled part as a whole percentage.
    virtual rt::Currency curProgreso() = 0;
    virtual void curProgreso(rt::Currency p_curProgreso) = 0;
    // True once the user answered Yes to the cancel question.
    virtual bool booCancelado() = 0;
};

// Lets the window system handle pending events, so that the progress window
// repaints and takes a click on its cancel button. The program installs the
// window system's handler; without one nothing happens.
void DoEvents();
void EstablecerAtencionEventos(std::function<void()> p_Atender);

}  // namespace qjm
