/*
 * Shows the progress of a long process and lets the user ask to cancel it. The caller sets the
 * texts and language, loads the window, and then reports percentages through MostrarProgreso,
 * which resizes the bar, places the label and repaints. Cancelling, by the button or the close
 * box, only sets booCancelado after a Yes; the caller has to read that flag.
 */
#include "frmProgreso.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <cmath>

#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"
#include "ui/app.h"

namespace gpro {

namespace {

constexpr int32_t kAzul = ui::RGB(0, 0, 255);
// A file that is no picture (the runtime's "Invalid picture").
constexpr int kErrImagenNoValida = 481;
// The system colour of menu bars.
constexpr int32_t kColorMenu = static_cast<int32_t>(0x80000004u);

}  // namespace

frmProgreso::frmProgreso() : FormOf("frmProgreso") {
    // The window stays open after a Yes, and a No leaves an earlier cancel in force.
    On("cmdCancelar").Click([this] {
        if (booConfirmarCancelacion()) booCancelado = true;
    });
}

void frmProgreso::Form_Load() {
    // The language must be set before the window loads, since it is not looked at again. " c "
    // counts as Spanish; everything else, the empty text included, gives the Basque caption.
    Ctl(ui.cmdCancelar).SetCaption(rt::UCase(rt::Trim(strIdioma)) == "C" ? "&Cancelar" : "&Ezeztatu");
    CenterOnScreen();
    SetCaptionText("");
    Ctl(ui.lblProceso).SetCaption("");
    Ctl(ui.lblProgreso).SetWidthTwips(0);
    Repintar();
}

void frmProgreso::Form_QueryUnload(int& cancel, int unloadMode) {
    // Only the user's close box asks; the manager and the system close the
    // window without a question.
    if (unloadMode != ui::vbFormControlMenu) return;
    // A Yes lets the window close and records the cancel. A No sets cancel, which keeps the window
    // open.
    if (booConfirmarCancelacion())
        booCancelado = true;
    else
        cancel = 1;
}

bool frmProgreso::booConfirmarCancelacion() {
    return rt::MsgBox(strMensajeCancelacion, rt::vbQuestion | rt::vbYesNo, CaptionText()) == rt::vbYes;
}

// For example, 25 per cent of 4000 twips gives 25 * 4000 / 100 = 1000 twips of bar, and the middle
// of the label goes 500 twips from the bar's left edge.
void frmProgreso::MostrarProgreso(rt::Currency p_curProgreso, rt::Currency p_curAnchoTotal) {
    rt::Trap pasos("");
    auto& barra = Ctl(ui.lblProgreso);
    auto& etiqueta = Ctl(ui.lblPorcentajeProgreso);
    const double total = p_curAnchoTotal.ToDouble();
    // The product is exact; the control takes a single-precision width.
    const float ancho = static_cast<float>((p_curProgreso * p_curAnchoTotal).ToDouble() / 100);
    auto texto = [&](const std::string& t) {
        pasos.Quiet([&] { etiqueta.SetCaption(t); });
        // The label sizes itself to its new text.
        pasos.Quiet([&] { etiqueta.Let("AutoSize", true); });
    };
    // The order matters: the text is set before the position, because AutoSize changes the label's
    // width and the centring subtracts half of it.
    auto mostrar = [&](double anchoBarra, const std::string& t, int32_t fondo, bool centrada) {
        pasos.Quiet([&] { barra.SetVisible(true); });
        pasos.Quiet([&] { barra.SetWidthTwips(anchoBarra); });
        texto(t);
        pasos.Quiet([&] { etiqueta.SetBackColor(fondo); });
        pasos.Quiet([&] {
            const double izquierda = barra.LeftTwips();
            etiqueta.SetLeftTwips(centrada ? izquierda + anchoBarra / 2 - etiqueta.WidthTwips() / 2
                                           : izquierda);
        });
        pasos.Quiet([&] { etiqueta.SetVisible(true); });
    };
    const std::string porcentaje = rt::Variant(p_curProgreso).ToStr() + "%";
    // Values over 100 are caught first, so the bar never exceeds its full width. Zero must be
    // tested before the last branch, which would otherwise show a "0%" label.
    if (p_curProgreso >= rt::Currency::FromUnits(100)) {
        mostrar(total, "100%", kAzul, true);
    } else if (p_curProgreso == rt::Currency()) {
        pasos.Quiet([&] { barra.SetVisible(false); });
        pasos.Quiet([&] { etiqueta.SetVisible(false); });
        pasos.Quiet([&] { etiqueta.SetLeftTwips(barra.LeftTwips()); });
        pasos.Quiet([&] { barra.SetWidthTwips(0); });
    } else if (p_curProgreso >= rt::Currency::FromUnits(6)) {
        mostrar(ancho, porcentaje, kAzul, true);
    } else {
        mostrar(ancho, porcentaje, kColorMenu, false);
    }
    Repintar();
}

rt::Currency frmProgreso::ProgresoMostrado(rt::Currency p_curAnchoTotal) {
    const double ancho = Ctl(ui.lblProgreso).WidthTwips();
    // Halves go to the even number.
    return rt::Currency::FromUnits(
        static_cast<int64_t>(std::nearbyint(ancho * 100 / p_curAnchoTotal.ToDouble())));
}

void frmProgreso::CargarIcono(const std::string& p_strFichero) {
    QImageReader lector(QString::fromStdString(rt::HostPathString(p_strFichero)));
    lector.setDecideFormatFromContent(true);
    const QImage imagen = lector.read();
    // Raised before the icon is touched, so the window keeps its old one.
    if (imagen.isNull()) rt::Raise(kErrImagenNoValida);
    Window()->setWindowIcon(QIcon(QPixmap::fromImage(imagen)));
    Repintar();
}

void frmProgreso::Repintar() {
    // Does nothing while there is no window. repaint() draws immediately, whereas update() would
    // wait for the event loop.
    if (QWidget* w = Window()) w->repaint();
}

}  // namespace gpro
