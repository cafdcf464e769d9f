// F_ERRORES: the validation errors of a declaration, grouped under headings:
// for each group that holds errors a heading line, then one line per error
// with the properties concerned and the text of its code in the window's
// language. Its captions come from the screen definition "F_ERRORES".
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gespan/InterfacesPantalla.h"
#include "gespan/clsGestorPantallas.h"
#include "hq/FormulariosShell.h"
#include "hq/VarGlobal.h"
#include "rt/app.h"
#include "rt/collection.h"
#include "rt/trap.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ui_F_ERRORES.h"

namespace hq {

namespace {

// The caller sets strIdioma and calls Inicializar before the window loads, because Form_Load reads
// the language, the groups and the texts once to fill the list. A later change of these does not
// reach lines already shown.
class F_ERRORES : public ui::qt::FormOf<Ui::F_ERRORES> {
  public:
    F_ERRORES() : FormOf("F_ERRORES") {
        Declared().Field("strIdioma", strIdioma_);
        Declared().Method("Inicializar", [this](const ui::Args& a) {
            // Two arguments are required: the groups first, then the texts by error code. Each is
            // taken in its own Quietly, so one that is not a collection leaves its member as it
            // was and does not stop the other.
            ui::Members::Need(a, 2);
            rt::Quietly([&] { grupos_ = a[0].Col(); });
            rt::Quietly([&] { textos_ = a[1].Col(); });
            return rt::Variant();
        });
        // The index is ignored: whichever button of "cmd" is clicked closes the window.
        On("cmd").Click([this](int) { Unload(); });
    }

  protected:
    void Form_Load() override {
        rt::Quietly([&] { Ctl(ui.imgEscudo).Let("Picture", rt::App().path + "\\_IMG\\EMBLEMA.svg"); });
        // Without a screen manager, or when the item found is not a screen definition, the cast
        // gives null and the captions stay as the form was designed.
        rt::Quietly([&] {
            if (!VarGlobal::objGestorPantallas) return;
            auto definicion = std::dynamic_pointer_cast<gespan::IDefinicionPantalla>(
                VarGlobal::objGestorPantallas->Definiciones()->Item("F_ERRORES").Obj());
            if (definicion) definicion->booInicializarPantalla(shared_from_this(), strIdioma_.ToStr(), false);
        });
        // Element 1 of the collection is not a group, so the loop starts at 2. With the three
        // elements of the sample below, "036" is skipped and elements 2 and 3 are shown.
        rt::Quietly([&] {
            if (!grupos_) return;
            for (int32_t i = 2; i <= grupos_->Count(); ++i) MostrarGrupo(grupos_->Item(i));
        });
    }

    // Drops the window's references to the caller's collections, so a closed form that is still
    // referenced does not keep them alive.
    void Form_Unload(int&) override {
        grupos_.reset();
        textos_.reset();
    }

  private:
    // A group is read by position: items 1 and 2 make the heading, item 3 is the collection of its
    // errors. Each error is itself a collection, read by the keys COD, CMP1 and CMP2.
    void MostrarGrupo(const rt::Variant& p_Grupo) {
        auto& lista = Ctl(ui.lstError);
        rt::Trap trap("Mostrar Linea");
        rt::CollectionPtr grupo, errores;
        trap.Step([&] {
            grupo = p_Grupo.Col();
            errores = grupo->ColAt(3);
        });
        // errores is still null if the group could not be read. The test comes before the heading
        // is added, so a group without errors leaves no heading behind.
        if (!errores || errores->Count() == 0) return;
        // Items "Declarante" and "12345678Z" give the heading " - Declarante 12345678Z - ".
        trap.Step(
            [&] { lista.AddItem(" - " + grupo->Item(1).ToStr() + " " + grupo->Item(2).ToStr() + " - "); });
        for (const rt::Variant& elemento : *errores) {
            trap.Step([&] {
                const rt::CollectionPtr error = elemento.Col();
                // Declared outside the trapped lookup, so a code without an entry in textos_
                // leaves it empty and the line still names the properties concerned.
                std::string texto;
                rt::Trapped("Mensaje de Error", [&] {
                    // COD 7 is looked up under the key "K_7". Language "E" takes DES_EUS, and any
                    // other value, the empty default included, takes DES_CAS.
                    const rt::CollectionPtr entrada = textos_->Col("K_" + error->Item("COD").ToStr());
                    texto = entrada->Item(strIdioma_.ToStr() == "E" ? "DES_EUS" : "DES_CAS").ToStr();
                });
                lista.AddItem("   " + error->Item("CMP1").ToStr() + " " + error->Item("CMP2").ToStr() +
                              texto);
            });
        }
    }

    rt::Variant strIdioma_{std::string()};
    // Starting with empty collections instead of null lets the window load with an empty list when
    // Inicializar was not called.
    rt::CollectionPtr grupos_ = rt::Collection::New();
    rt::CollectionPtr textos_ = rt::Collection::New();
};

// The screenshot: two groups of a declaration that does not pass, captioned
// by the screen manager loaded from the installation.
void PrepararMuestra(ui::Form& form, const ui::ShotContext& contexto) {
    // A manager already in place is kept. A new one is published in VarGlobal after both the
    // connection and the load succeed, so a half-loaded manager is never seen by Form_Load.
    if (!contexto.installDir.empty() && !VarGlobal::objGestorPantallas) {
        gesbd::clsInterfazAlmacDAO36 referencia;
        auto pantallas = std::make_shared<gespan::clsGestorPantallas>();
        if (referencia.booConectar(contexto.installDir + "/HQ036R04.MDB", false, true) &&
            pantallas->booCargarGestorPantallas(referencia))
            VarGlobal::objGestorPantallas = pantallas;
    }
    const bool euskera = contexto.language == "E";
    // Uses the keys that MostrarGrupo reads; OBJ and TIP are filled in but not shown by this
    // window.
    auto error = [](int32_t cod, const char* cmp1, const char* cmp2) {
        auto e = rt::Collection::New();
        e->Add(rt::Variant(cod), "COD");
        e->Add(rt::Variant(std::string("DECLARANTE")), "OBJ");
        e->Add(rt::Variant(std::string(cmp1)), "CMP1");
        e->Add(rt::Variant(std::string(cmp2)), "CMP2");
        e->Add(rt::Variant(std::string("Grave")), "TIP");
        return e;
    };
    // Adds its three items without keys, since MostrarGrupo reads them by position; the order must
    // stay heading, heading, errors.
    auto grupo = [](const char* a, const char* b, std::initializer_list<rt::CollectionPtr> errores) {
        auto g = rt::Collection::New();
        g->Add(rt::Variant(std::string(a)));
        g->Add(rt::Variant(std::string(b)));
        auto lista = rt::Collection::New();
        for (const auto& e : errores) lista->Add(rt::Variant(rt::ObjectPtr(e)));
        g->Add(rt::Variant(rt::ObjectPtr(lista)));
        return g;
    };
    auto grupos = rt::Collection::New();
    // Takes the first position, which Form_Load skips; without it the first group would be lost
    // from the list.
    grupos->Add(rt::Variant(std::string("036")));
    grupos->Add(rt::Variant(rt::ObjectPtr(grupo(euskera ? "Aitortzailea" : "Declarante", "12345678Z",
                                                {error(7, "NIF", ""), error(9, "NOMBRE", "")}))));
    grupos->Add(rt::Variant(rt::ObjectPtr(grupo(euskera ? "PFEZ" : "IRPF", euskera ? "Egoera" : "Situación",
                                                {error(10, "IRPF_EDMS_OPC", "IRPF_EOBJ_OPC")}))));
    auto textos = rt::Collection::New();
    for (const auto& [cod, cas, eus] : std::vector<std::tuple<int, const char*, const char*>>{
             {7, "El NIF no es correcto", "IFZ ez da zuzena"},
             {9, "Los apellidos y el nombre, o la razón social, no están completos",
              "Abizenak eta izena, edo sozietate-izena, ez daude osorik"},
             {10, "Las casillas siguientes son incompatibles entre sí",
              "Lauki hauek bateraezinak dira elkarren artean"}}) {
        auto t = rt::Collection::New();
        t->Add(rt::Variant(std::string(cas)), "DES_CAS");
        t->Add(rt::Variant(std::string(eus)), "DES_EUS");
        // The key must be built as MostrarGrupo builds it, "K_" and the code in decimal.
        textos->Add(rt::Variant(rt::ObjectPtr(t)), "K_" + std::to_string(cod));
    }
    form.Let("strIdioma", contexto.language);
    form.Call("Inicializar", {rt::Variant(rt::ObjectPtr(grupos)), rt::Variant(rt::ObjectPtr(textos))});
}

ui::FormRegistration registro{
    {"F_ERRORES", "hq_shell_forms", [] { return ui::qt::New<F_ERRORES>(); }, PrepararMuestra}};

}  // namespace

}  // namespace hq
