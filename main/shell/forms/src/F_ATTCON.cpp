// F_ATTCON: where to turn with questions, about the tax and about the
// program: opening hours, telephone and e-mail of each. The fixed texts are
// the dialog's own, in Spanish and Basque; the contact data are handed in by
// the caller with strDato. A new dialog speaks Basque until strIdioma is set
// and shows the compact layout (one opening-hours row for Monday to Friday).
#include <string>

#include "gesmen/clsGestorMensajes.h"
#include "hq/FormulariosShell.h"
#include "rt/collection.h"
#include "rt/msgbox.h"
#include "rt/trap.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ui_F_ATTCON.h"

namespace hq {

namespace {

struct TextoFijo {
    const char* clave;
    const char* castellano;
    const char* euskera;
};

const TextoFijo kTextos[] = {
    {"INFORMACION",
     "Si desea realizar alguna consulta sobre temas fiscales relacionados con el impuesto, o específicos "
     "sobre el "
     "funcionamiento del programa, le rogamos utilice cualquiera de las opciones abajo indicadas.",
     "Zergarekin zerikusia duten gaiei edo programaren funtzionamendu zehatzari buruzko kontsultaren bat "
     "egin nahi "
     "baduzu, jarraian adierazten diren bideetarik edozein erabiltzea erregutzen dizugu"},
    {"IMPUESTO", "Relacionadas con el impuesto", "Zergari buruzkoak"},
    {"PROGRAMA", "Relacionadas con el funcionamiento del programa",
     "Programaren funtzionamenduari buruzkoak"},
    {"LUNES", "De Lunes a Jueves", "Astelehenetik ostegunera"},
    {"VIERNES", "Viernes", "Ostiraletan"},
    {"TELEFONO", "Teléfono", "Telefonoa"},
    {"EMAIL", "e-mail", "e-mail"},
    {"COSTO", "(*) Costo de la llamada compartido.", "(*) Deiaren kostua banatua."},
    {"LUN_VIE", "De Lunes a Viernes", "Astelehenetik ostiralera"},
};

// The keys of the contact data, in the order of their message codes 1 to 8.
const char* const kClavesDatos[] = {"DPX_HOR_LJ",    "DPX_HOR_V",    "DPX_TEL",    "DPX_EMAIL",
                                    "ORVEDA_HOR_LJ", "ORVEDA_HOR_V", "ORVEDA_TEL", "ORVEDA_EMAIL"};

class F_ATTCON : public ui::qt::FormOf<Ui::F_ATTCON> {
  public:
    F_ATTCON() : FormOf("F_ATTCON") {
        Declared().Simple("strIdioma", {}, [this](const rt::Variant& v) { Idioma(v.ToStr()); });
        Declared().Indexed("strDato", 1, {}, [this](const ui::Args& clave, const rt::Variant& dato) {
            rt::Quietly([&] { datos_->Add(rt::Variant(dato.ToStr()), clave[0].ToStr()); });
        });
        Declared().Field("booModoLV", booModoLV_);
        Idioma("E");
    }

  protected:
    void Form_Load() override {
        rt::Quietly([&] { CenterOnScreen(); });
        if (booModoLV_.ToBool()) rt::Quietly([&] { Compactar(); });
        for (ui::qt::Label* etiqueta :
             {&Ctl(ui.LblDat_0), &Ctl(ui.LblDat_1), &Ctl(ui.LblDat_2), &Ctl(ui.LblDat_3), &Ctl(ui.LblDat_4),
              &Ctl(ui.LblDat_5), &Ctl(ui.LblDat_6), &Ctl(ui.LblDat_7)})
            rt::Quietly([&] { etiqueta->SetCaption(datos_->Item(etiqueta->Tag()).ToStr()); });
        for (ui::qt::Label* etiqueta : {&Ctl(ui.Lbl_0), &Ctl(ui.Lbl_1), &Ctl(ui.Lbl_2), &Ctl(ui.Lbl_3),
                                        &Ctl(ui.Lbl_4), &Ctl(ui.Lbl_5), &Ctl(ui.Lbl_6), &Ctl(ui.Lbl_7),
                                        &Ctl(ui.Lbl_8), &Ctl(ui.Lbl_9), &Ctl(ui.Lbl_10), &Ctl(ui.Lbl_11)})
            rt::Quietly([&] { etiqueta->SetCaption(textos_->Item(etiqueta->Tag()).ToStr()); });
        SetCaptionText(idioma_ == "E" ? "Kontsultarako bideak" : "Atención a consultas");
    }

    void Form_Unload(int&) override {
        rt::Quietly([&] { datos_->Clear(); });
        rt::Quietly([&] { textos_->Clear(); });
    }

  private:
    void Idioma(const std::string& p_strIdioma) {
        rt::Trap trap("Idioma");
        trap.Step([&] {
            idioma_ = p_strIdioma == "E" ? "E" : "C";
            textos_->Clear();
        });
        for (const TextoFijo& t : kTextos)
            rt::Trapped("Añadir texto", [&] {
                textos_->Add(rt::Variant(std::string(idioma_ == "E" ? t.euskera : t.castellano)), t.clave);
            });
    }

    // One row of opening hours, Monday to Friday: the Friday rows go and the
    // rows below close up, each moved to the top the row above it has now.
    void Compactar() {
        Ctl(ui.Lbl_5).SetTag("LUN_VIE");
        Ctl(ui.Lbl_9).SetTag("LUN_VIE");
        for (ui::Control* viernes :
             {static_cast<ui::Control*>(&Ctl(ui.Lbl_6)), static_cast<ui::Control*>(&Ctl(ui.Lbl_8)),
              static_cast<ui::Control*>(&Ctl(ui.LblDat_1)), static_cast<ui::Control*>(&Ctl(ui.LblDat_5))})
            viernes->SetVisible(false);
        auto subir = [](ui::qt::Label& etiqueta, ui::qt::Label& dato, ui::qt::Label& arriba) {
            const double top = arriba.TopTwips();
            etiqueta.SetTopTwips(top);
            dato.SetTopTwips(top);
        };
        subir(Ctl(ui.Lbl_3), Ctl(ui.LblDat_3), Ctl(ui.Lbl_2));
        subir(Ctl(ui.Lbl_2), Ctl(ui.LblDat_2), Ctl(ui.Lbl_6));
        subir(Ctl(ui.Lbl_6), Ctl(ui.LblDat_1), Ctl(ui.Lbl_5));
        subir(Ctl(ui.Lbl_10), Ctl(ui.LblDat_7), Ctl(ui.Lbl_11));
        subir(Ctl(ui.Lbl_11), Ctl(ui.LblDat_6), Ctl(ui.Lbl_8));
        subir(Ctl(ui.Lbl_8), Ctl(ui.LblDat_5), Ctl(ui.Lbl_9));
    }

    std::string idioma_ = "E";
    rt::CollectionPtr datos_ = rt::Collection::New();
    rt::CollectionPtr textos_ = rt::Collection::New();
    rt::Variant booModoLV_{true};
};

// The screenshot: the contact data of the installation's message table.
void PrepararMuestra(ui::Form& form, const ui::ShotContext& contexto) {
    form.Let("strIdioma", contexto.language);
    if (contexto.installDir.empty()) return;
    gesmen::clsGestorMensajes mensajes;
    if (!mensajes.booInicializar(contexto.installDir + "/HQ036R04.MDB", "CON", "CON").ToBool()) return;
    for (int32_t codigo = 1; codigo <= 8; ++codigo)
        form.Let("strDato", mensajes.strMensaje("CON", codigo, contexto.language),
                 {std::string(kClavesDatos[codigo - 1])});
}

ui::FormRegistration registro{
    {"F_ATTCON", "hq_shell_forms", [] { return ui::qt::New<F_ATTCON>(); }, PrepararMuestra}};

}  // namespace

}  // namespace hq
