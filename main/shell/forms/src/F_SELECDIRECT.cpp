/*
 * Lets the user pick a folder through a drive list and a folder list. The caption of label 1
 * carries the current choice: the handlers of both lists rewrite it, and button 0 copies it to
 * strPath. The language and starting folder must be set before the form loads, and booAceptado and
 * strPath are read after it closes.
 */
#include "F_SELECDIRECT.h"

#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/registry.h"

namespace hq::forms {

F_SELECDIRECT::F_SELECDIRECT() : FormOf("F_SELECDIRECT") {
    Declared().Field("strIdioma", strIdioma);
    Declared().Field("strPath", strPath);
    Declared().Field("strArchivoDefecto", strArchivoDefecto);
    Declared().Field("booAceptado", booAceptado);
    On("Cmd").Click([this](int index) {
        rt::Trapped("Click Boton", [&] {
            // Button 0 accepts; another index closes the window without touching strPath or
            // booAceptado.
            if (index == 0) {
                booAceptado = true;
                strPath = Control("Lbl", 1)->Caption();
            }
            Unload();
        });
    });
    On("Dir").Click([this] {
        rt::Trapped("Dir List Box", [&] {
            auto dir = Control("Dir");
            // The selected entry of the list becomes the current path, and the label is then read
            // back from the control, not from the entry.
            dir->Let("Path", dir->Get("List", {dir->Get("ListIndex")}));
            Control("Lbl", 1)->SetCaption(dir->Get("Path").ToStr());
        });
    });
    On("DriveListBox").Change([this] {
        rt::Trapped("Drive Change ", [&] {
            auto dir = Control("Dir");
            dir->Let("Path", Control("DriveListBox")->Get("Drive"));
            Control("Lbl", 1)->SetCaption(dir->Get("List", {dir->Get("ListIndex")}).ToStr());
        });
    });
}

void F_SELECDIRECT::Form_Load() {
    rt::Trapped("Form Load", [&] {
        // Upper-casing lets "c" count as Spanish too.
        const bool castellano = rt::UCase(strIdioma.ToStr()) == "C";
        SetCaptionText(castellano ? "Seleccionar directorio" : "Aukeratu Direktorioa");
        Control("Lbl", 0)->SetCaption(castellano ? "Unidad o carpeta destino:" : "Destinoko unitatea edo karpeta:");
        Control("Lbl", 2)->SetCaption(castellano ? "Unidades" : "Unitateak");
        Control("Cmd", 0)->SetCaption(castellano ? "Seleccionar" : "Aukeratu");
        Control("Cmd", 1)->SetCaption(castellano ? "Cancelar" : "Utzi");
        PonerUnidad();
    });
}

void F_SELECDIRECT::PonerUnidad() {
    auto unidad = Control("DriveListBox");
    auto dir = Control("Dir");
    // A starting folder goes to both lists, the drive first and then the path. Without one, just
    // the drive is set, to "C:\". The label is written last so that it shows the path that
    // results.
    if (!strArchivoDefecto.ToStr().empty()) {
        unidad->Let("Drive", strArchivoDefecto);
        dir->Let("Path", strArchivoDefecto);
    } else {
        unidad->Let("Drive", std::string("C:\\"));
    }
    Control("Lbl", 1)->SetCaption(dir->Get("Path").ToStr());
}

namespace {

ui::FormRegistration registro{{"F_SELECDIRECT", "hq_shell_forms", [] { return ui::qt::New<F_SELECDIRECT>(); },
                               [](ui::Form& f, const ui::ShotContext& ctx) {
                                   // Set before the form loads, when the captions and the starting
                                   // folder are read.
                                   f.Let("strIdioma", ctx.language);
                                   if (!ctx.installDir.empty()) f.Let("strArchivoDefecto", ctx.installDir);
                               }}};

}  // namespace

}  // namespace hq::forms
