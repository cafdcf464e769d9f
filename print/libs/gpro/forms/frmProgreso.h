#pragma once
// The progress window: a caption, the current step, a bar with its
// percentage, the overall process and a cancel button that asks before it
// records the cancel. Driven by clsGestorProgreso; the window never stops
// the process itself.

#include <string>

#include "rt/currency.h"
#include "ui/qt/form.h"
#include "ui_frmProgreso.h"

namespace gpro {

class frmProgreso : public ui::qt::FormOf<Ui::frmProgreso> {
  public:
    frmProgreso();

    // True once the user answered Yes to the cancel question; never reset.
    bool booCancelado = false;
    // The Yes/No question asked before cancelling.
    std::string strMensajeCancelacion;
    // The language code, read when the window loads ("C" Spanish).
    std::string strIdioma;

    using FormOf::ui;

    // What the manager shows; the window must be loaded. A step that fails
    // is left out and the next one runs.
    // The bar at `p_curProgreso` per cent of `p_curAnchoTotal` twips, and its
    // label: 0 hides both; from 100 the bar is full and the label reads
    // "100%"; from 6 the label stands, white on blue, over the middle of the
    // filled part; below 6 it stands at the bar's left edge on the colour of
    // menu bars.
    void MostrarProgreso(rt::Currency p_curProgreso, rt::Currency p_curAnchoTotal);
    // The filled part as a whole percentage of the full width.
    rt::Currency ProgresoMostrado(rt::Currency p_curAnchoTotal);
    // The icon from a picture file whose format is told by its content;
    // raises when the file is no picture.
    void CargarIcono(const std::string& p_strFichero);
    // Paints the window at once (the caller's thread lets no events run
    // while it works).
    void Repintar();

  protected:
    void Form_Load() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

  private:
    // The cancel question; True when answered Yes.
    bool booConfirmarCancelacion();
};

}  // namespace gpro
