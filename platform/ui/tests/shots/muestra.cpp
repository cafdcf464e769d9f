// A sample form for the screenshot tool's own test: the standard controls of
// a data-entry screen, captioned in the language it is shown in.
#include "rt/variant.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ui_F_MUESTRA.h"

namespace {

class F_MUESTRA : public ui::qt::FormOf<Ui::F_MUESTRA> {
  public:
    F_MUESTRA() : FormOf("F_MUESTRA") { Declared().Field("strIdioma", strIdioma); }
    rt::Variant strIdioma{std::string("C")};

  protected:
    void Form_Load() override {
        const bool eus = strIdioma.ToStr() == "E";
        SetCaptionText(eus ? " Aitortzailea" : " Declarante");
        Ctl(ui.fraDatos).SetCaption(eus ? "Identifikazioa" : "Identificación");
        Ctl(ui.fraTipo).SetCaption(eus ? "Mota" : "Tipo");
        Ctl(ui.lbl_1).SetCaption(eus ? "&Izena" : "&Nombre");
        Ctl(ui.lbl_2).SetCaption(eus ? "&Probintzia" : "&Provincia");
        Ctl(ui.lbl_3).SetCaption(eus ? "Kodea" : "Código");
        Ctl(ui.opt_0).SetCaption(eus ? "Pertsona fisikoa" : "Persona física");
        Ctl(ui.opt_1).SetCaption(eus ? "Pertsona juridikoa" : "Persona jurídica");
        Ctl(ui.chkResidente).SetCaption(eus ? "&Egoiliarra" : "&Residente");
        Ctl(ui.cmd_0).SetCaption(eus ? "&Onartu" : "&Aceptar");
        Ctl(ui.cmd_1).SetCaption(eus ? "&Utzi" : "&Cancelar");
        Ctl(ui.txt_0).SetValue("12345678Z");
        Ctl(ui.txt_1).SetValue("GARCÍA ÑÚÑEZ, MARÍA");
        auto& codigo = Ctl(ui.txt_2);
        codigo.SetEnabled(false);
        codigo.SetBackColor(0xC0FFFF);
        auto& cbo = Ctl(ui.cboProvincia);
        for (const char* p : {"Álava", "Bizkaia", "Gipuzkoa"}) cbo.AddItem(p);
        cbo.SetListIndex(1);
        Ctl(ui.opt_0).SetValue(true);
        Ctl(ui.chkResidente).SetValue(1);
        auto* g = ui.grdLista;
        g->SetColWidth(0, 1500);
        g->SetColWidth(1, 3600);
        g->SetColWidth(2, 1300);
        g->SetColAlignment(2, 7);
        g->SetTextMatrix(0, 0, "NIF");
        g->SetTextMatrix(0, 1, eus ? "Izena" : "Nombre");
        g->SetTextMatrix(0, 2, eus ? "Zenbatekoa" : "Importe");
        g->AddItem("12345678Z\tGARCÍA ÑÚÑEZ, MARÍA\t1.234,56");
        g->AddItem("B95000000\tCONSTRUCCIONES DEL NORTE, S.L.\t98.765,00");
        g->RemoveItem(1);
        g->SetRow(1);
        g->SetColSel(2);
    }
};

ui::FormRegistration reg{{"F_MUESTRA", "ui_sample_forms", [] { return ui::qt::New<F_MUESTRA>(); },
                          [](ui::Form& f, const ui::ShotContext& ctx) { f.Let("strIdioma", ctx.language); }}};

}  // namespace
