/*
 * Holds the steps that the summary windows of a declaration go through, from dressing the window
 * to unloading it. Registrar returns the handle of the registration, which the window keeps while
 * it is open and gives to Cerrar at the end. Editing the declarant writes back into the collection
 * already in use through CopiarInstancia, so whoever shares that instance sees the new values.
 */
#include "Resumenes.h"

#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <filesystem>

#include "FormularioDatos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/VentanasAbiertas.h"
#include "rt/app.h"
#include "rt/files.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace hq::Resumenes {

void IconoImprimir(QAbstractButton* p_Boton) {
    rt::Quietly([&] {
        const std::string impresora = rt::HostPathString(rt::App().path + "\\_IMG\\IMPRIMIR.svg");
        if (!std::filesystem::exists(impresora)) return;
        p_Boton->setIcon(QIcon(QString::fromStdString(impresora)));
        // Takes the size the button has now, so the layout must be done: a 32 by 32 button gets a
        // 24 by 24 icon.
        p_Boton->setIconSize(p_Boton->size() - QSize(8, 8));
    });
}

std::unique_ptr<VentanaAbierta> Registrar(ui::qt::Form& p_Form, std::string_view p_strNif,
                                          std::string_view p_strDeclaracion) {
    // The closure holds the form by reference, so the registration must not outlive the form.
    return VentanasAbiertas::Registrar(TipoVentana::Resumen, p_strNif, p_strDeclaracion, [&p_Form] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p_Form.OuterWindow()); sub && p_Form.MdiArea())
            p_Form.MdiArea()->setActiveSubWindow(sub);
    });
}

void CentrarMarco(ui::qt::Form& p_Form, const QFrame* p_Marco) {
    rt::Trapped("Carga...", [&] {
        ui::qt::Frame& marco = p_Form.Ctl(p_Marco);
        const double izquierda = (p_Form.WidthTwips() - marco.WidthTwips()) / 2;
        const double arriba =
            (p_Form.HeightTwips() - marco.HeightTwips()) / 2 - p_Form.Control("cmd", 0)->Height();
        marco.Move(std::max(0.0, izquierda), std::max(0.0, arriba), marco.WidthTwips(), marco.HeightTwips());
    });
}

bool booModificarDeclarante(const rt::CollectionPtr& p_Datos, const std::string& p_strIdioma) {
    ui::FormRef pantalla = ui::CreateForm("F_DECLARANTE");
    const rt::CollectionPtr grabados =
        FormularioDatos::Mostrar(*pantalla, {{"DECLARANTE", p_Datos->Col("DECLARANTE")}}, p_strIdioma);
    ui::DoEvents();
    // A null result means that the screen closed without storing, and p_Datos is left untouched.
    if (!grabados) return false;
    CopiarInstancia(grabados->Col("DECLARANTE"), p_Datos->Col("DECLARANTE"));
    return true;
}

void CopiarInstancia(const rt::CollectionPtr& p_Origen, const rt::CollectionPtr& p_Destino) {
    // Without this, copying a collection onto itself would clear it before its items were read.
    if (p_Origen == p_Destino) return;
    p_Destino->Clear();
    for (int32_t i = 1; i <= p_Origen->Count(); ++i) p_Destino->Add(p_Origen->Item(i), p_Origen->KeyAt(i));
}

void Cerrar(const rt::CollectionPtr& p_Datos, std::unique_ptr<VentanaAbierta>& p_Registro) {
    try {
        int16_t todas = -1;
        HQ036_MAIN::GrabarDatos(HQ036_MAIN::ClaveDe(p_Datos), todas);
        p_Registro.reset();
    } catch (...) {
    }
}

}  // namespace hq::Resumenes
