// The code/description pick list: a modal dialog that shows a code list
// (entries {"CODIGO", "DES_CAS", "DES_EUS"}) sorted by code or by
// description and hands back the row the user accepts. The screen manager
// creates it by name, sets its fields by name and reads the answer from
// them (clsGestorPantallas::booDesplegarListaDescripciones).
#include <cmath>

#include "gespan/clsManejadorControles.h"
#include "rt/collection.h"
#include "rt/convert.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"
#include "ui/qt/form.h"
#include "ui/registry.h"
#include "ui_F_LISTA.h"

namespace gespan::forms {

namespace {

// Floor for the width of the description column; Form_Load raises it when a description measures
// wider.
constexpr double kAnchoDescripcion = 3500;
constexpr int kCentradoArriba = 3;   // ColAlignment: centre, top
constexpr int kIzquierdaArriba = 0;  // ColAlignment: left, top
// With the sample codes this gives 01, 9, 20, 26, 31, 39, 48; a plain text order would put 9 last.
constexpr int kOrdenAscendente = 1;  // Sort: numbers as numbers, texts without regard to case

}  // namespace

// The caller fills the fields before the window loads, Form_Load turns them into captions and grid
// rows, and cmd_Click writes the answer back into the same fields before unloading. Sorting
// rearranges the grid alone, never Lista.
class F_LISTA : public ui::qt::FormOf<Ui::F_LISTA> {
  public:
    F_LISTA() : FormOf("F_LISTA"), objManejador(std::make_shared<clsManejadorControles>()) {
        Declared().Field("lngAlto", lngAlto);
        Declared().Field("lngAncho", lngAncho);
        Declared().Field("strTitulo", strTitulo);
        Declared().Field("strDescripcionOption1", strDescripcionOption1);
        Declared().Field("strDescripcionOption2", strDescripcionOption2);
        Declared().Field("strIdioma", strIdioma);
        Declared().Field("Lista", Lista);
        Declared().Field("booAceptar", booAceptar);
        Declared().Field("strCodigo", strCodigo);
        Declared().Field("strDescripcion", strDescripcion);
        Declared().Field("booOrdenable", booOrdenable);
        // Button 0 accepts and button 1 cancels. Quietly keeps a failure inside the handler.
        On("cmd").Click([this](int index) { rt::Quietly([&] { cmd_Click(index); }); });
        // The index of the option doubles as the grid column to sort on: 0 code, 1 description.
        On("opt").Click([this](int index) { rt::Quietly([&] { Ordenar(index); }); });
        On("grdLista").DblClick([this] { rt::Quietly([&] { cmd_Click(0); }); });
    }

    // Zero in lngAlto or lngAncho keeps the designed size in that direction.
    rt::Variant lngAlto{int32_t{0}};
    rt::Variant lngAncho{int32_t{0}};
    rt::Variant strTitulo{std::string("Arneliako Kontseilua")};
    rt::Variant strDescripcionOption1{std::string()};
    rt::Variant strDescripcionOption2{std::string()};
    rt::Variant strIdioma{std::string("C")};
    rt::Variant Lista;
    // Becomes true only in cmd_Click, once a row has been read; a new dialog closed without its
    // buttons therefore still answers false.
    rt::Variant booAceptar{false};
    rt::Variant strCodigo{std::string()};
    rt::Variant strDescripcion{std::string()};
    rt::Variant booOrdenable{true};

  protected:
    // Each step is trapped separately, so one that fails does not take the later ones with it. The
    // order matters: texts are measured before the column is sized, and the rows must be in the
    // grid before the final sort.
    void Form_Load() override {
        rt::Trap trap("Load");
        auto& grid = Ctl(ui.grdLista);
        auto& medida = Ctl(ui.picImagen);
        trap.Step([&] {
            // The picture box only measures text; it needs the grid's font for its TextWidth to
            // match what the grid will draw.
            medida.Let("FontName", grid.Get("FontName"));
            medida.Let("FontSize", grid.Get("FontSize"));
        });
        trap.Step([&] { SetCaptionText(" " + strTitulo.ToStr()); });
        const bool eus = strIdioma.ToStr() == "E";
        trap.Step([&] {
            Ctl(ui.cmd_0).SetCaption(eus ? "&Onartu" : "&Aceptar");
            Ctl(ui.cmd_1).SetCaption(eus ? "&Utzi" : "&Cancelar");
            const std::string porCodigo = eus ? "Ordenatu kodearen arabera" : "Ordenar por código";
            const std::string porDescripcion =
                eus ? "Ordenatu deskripzioaren arabera" : "Ordenar por descripción";
            const std::string propio1 = strDescripcionOption1.ToStr(), propio2 = strDescripcionOption2.ToStr();
            // A caller's text made only of blanks counts as not given, and the default caption is
            // used.
            Ctl(ui.opt_0).SetCaption(rt::Trim(propio1).empty() ? porCodigo : propio1);
            Ctl(ui.opt_1).SetCaption(rt::Trim(propio2).empty() ? porDescripcion : propio2);
            strDescripcionItem = eus ? "DES_EUS" : "DES_CAS";
        });

        rt::CollectionPtr lista;
        // If Lista holds no collection, lista stays null and the dialog opens as for an empty
        // list.
        trap.Step([&] { lista = Lista.Col(); });
        const int32_t entradas = lista ? lista->Count() : 0;
        // The description column is as wide as its widest description in
        // capitals, and at least 3500.
        double ancho = kAnchoDescripcion;
        auto ensanchar = [&](const std::string& p_strDescripcion) {
            // Measured in capitals and without outer blanks, though the cell receives the text as
            // it came.
            const double w = medida.Call("TextWidth", {rt::UCase(rt::Trim(p_strDescripcion))}).ToDbl();
            // A measure of 4210.6 widens the column to 4211; one of 2900 leaves it at 3500.
            if (w > ancho) ancho = std::round(w);
        };
        std::vector<std::pair<std::string, std::string>> filas;
        for (int32_t i = 1; i <= entradas; ++i) {
            // An entry without one of its items shows an empty cell there.
            std::string codigo, descripcion;
            // Code and description are read in separate steps so that a missing code does not also
            // lose the description.
            trap.Step([&] { codigo = lista->ColAt(i)->Item("CODIGO").ToStr(); });
            trap.Step([&] { descripcion = lista->ColAt(i)->Item(strDescripcionItem).ToStr(); });
            trap.Step([&] { ensanchar(descripcion); });
            // Added even when a read failed, so filas has exactly one element per entry of the
            // list.
            filas.emplace_back(std::move(codigo), std::move(descripcion));
        }
        trap.Step([&] {
            grid.Let("ColWidth", 1000, {0});
            grid.Let("ColAlignment", kCentradoArriba, {0});
            grid.Let("ColWidth", ancho, {1});
            grid.Let("ColAlignment", kIzquierdaArriba, {1});
            grid.Let("WordWrap", true);
        });
        trap.Step([&] {
            // Inserting at position k keeps the list's order and pushes the design row down: three
            // entries take rows 0 to 2, and the design row, now row 3, is the one removed. With no
            // entries it stays.
            for (size_t k = 0; k < filas.size(); ++k)
                grid.Call("AddItem", {filas[k].first + "\t" + filas[k].second, static_cast<int32_t>(k)});
            // The design row, pushed below the entries, goes.
            if (!filas.empty()) grid.Call("RemoveItem", {static_cast<int32_t>(filas.size())});
        });
        if (entradas == 0) {
            // Nothing to pick: only cancelling is left.
            trap.Step([&] {
                // The design row is still in the empty grid, and cmd_Click would accept it as row
                // 0; disabling both controls prevents that.
                Ctl(ui.cmd_0).SetEnabled(false);
                grid.SetEnabled(false);
            });
        }
        trap.Step([&] {
            grid.Call("Refresh");
            // When booOrdenable is false only the options disappear; the list is still sorted by
            // code at the end of the load.
            const bool ordenable = booOrdenable.ToBool();
            Ctl(ui.opt_0).SetVisible(ordenable);
            Ctl(ui.opt_1).SetVisible(ordenable);
            Ctl(ui.opt_0).SetValue(true);
        });
        trap.Step([&] {
            const rt::ObjectPtr yo = shared_from_this();
            // The form is handed to the manager first, then its adaptable controls one by one.
            objManejador->InicializarFormularioNormal(yo);
            objManejador->AsignarControlAdaptable(Elemento("grdLista"), true, true, false, false, 1, 1);
            for (int i = 0; i < 2; ++i)
                objManejador->AsignarControlAdaptable(Elemento("opt", i), false, false, false, true, 1, 1);
            for (int i = 0; i < 2; ++i)
                objManejador->AsignarControlAdaptable(Elemento("cmd", i), false, false, true, true, 1, 1);
        });
        trap.Step([&] {
            // Sized after the controls are registered, so that a Form_Resize raised here finds
            // them known to the manager.
            if (lngAncho.ToLng() != 0) Let("Width", lngAncho.ToLng());
            if (lngAlto.ToLng() != 0) Let("Height", lngAlto.ToLng());
        });
        // Also runs without the options showing, and leaves the first row selected, ready to
        // accept.
        trap.Step([&] { Ordenar(0); });
    }

    void Form_Resize() override {
        rt::Quietly([&] { objManejador->Resize(shared_from_this()); });
    }

    // Accepting and cancelling both end in Unload, so the remembered controls are saved either
    // way. The argument is left untouched.
    void Form_Unload(int&) override {
        rt::Quietly([&] { objManejador->GuardarControlesConMemoria(shared_from_this()); });
    }

  private:
    // A negative index asks for a single control by name; 0 or more asks for that element of a
    // control array.
    ui::ControlRef Elemento(std::string_view p_strNombre, int32_t p_lngIndice = -1) {
        return p_lngIndice < 0 ? Control(p_strNombre) : Control(p_strNombre, p_lngIndice);
    }

    // Sorts on the code (0) or the description (1), every row taking part,
    // then selects the first row across both columns.
    void Ordenar(int p_intColumna) {
        auto& grid = Ctl(ui.grdLista);
        // Row and RowSel are made equal because a flex grid sorts all its rows when no range of
        // them is selected; Col and ColSel then name the key column.
        grid.Let("Row", 0);
        grid.Let("RowSel", 0);
        grid.Let("Col", p_intColumna);
        grid.Let("ColSel", p_intColumna);
        // Assigning Sort carries out the sort at once, so the key column has to be set before.
        grid.Let("Sort", kOrdenAscendente);
        // Row and Col go before RowSel and ColSel, since setting them in a flex grid collapses the
        // selection. The row chosen before the sort is not kept.
        grid.Let("Row", 0);
        grid.Let("Col", 0);
        grid.Let("RowSel", 0);
        grid.Let("ColSel", grid.Get("Cols").ToLng() - 1);
        grid.Call("Refresh");
    }

    void cmd_Click(int p_intBoton) {
        // Cleared first, so that cancelling, or accepting with no valid row, hands back false and
        // empty texts.
        booAceptar = false;
        strCodigo = std::string();
        strDescripcion = std::string();
        if (p_intBoton == 0) {
            auto& grid = Ctl(ui.grdLista);
            const int32_t fila = grid.Get("Row").ToLng();
            if (fila >= 0 && fila < grid.Get("Rows").ToLng()) {
                // Read from the grid and not from Lista, whose order no longer matches once the
                // grid is sorted.
                strCodigo = grid.Get("TextMatrix", {fila, 0}).ToStr();
                strDescripcion = grid.Get("TextMatrix", {fila, 1}).ToStr();
                // Set last: if reading a cell fails, the answer is not marked accepted and Unload
                // is not reached, so the dialog stays open.
                booAceptar = true;
            }
        }
        Unload();
    }

    // Item name of the description in each entry; Form_Load switches it to DES_EUS for Basque.
    std::string strDescripcionItem = "DES_CAS";
    std::shared_ptr<clsManejadorControles> objManejador;
};

namespace {

// A short list of provinces, for the screenshots.
rt::CollectionPtr ListaDeMuestra() {
    rt::CollectionPtr lista = rt::Collection::New();
    // Left out of order, with a one-digit code among them, so the sort has work to do.
    const char* const filas[][3] = {{"01", "ARABA/ÁLAVA", "ARABA"},
                                    {"48", "BIZKAIA", "BIZKAIA"},
                                    {"20", "GIPUZKOA", "GIPUZKOA"},
                                    {"31", "NAVARRA", "NAFARROA"},
                                    {"9", "BURGOS", "BURGOS"},
                                    {"39", "CANTABRIA", "KANTABRIA"},
                                    {"26", "LA RIOJA", "ERRIOXA"}};
    for (const auto& f : filas) {
        rt::CollectionPtr e = rt::Collection::New();
        e->Add(std::string(f[0]), "CODIGO");
        e->Add(std::string(f[1]), "DES_CAS");
        e->Add(std::string(f[2]), "DES_EUS");
        lista->Add(e, std::string("K_") + f[0]);
    }
    return lista;
}

const ui::FormRegistration registro{{"F_LISTA", "QJ03604_GESPAN", [] { return ui::qt::New<F_LISTA>(); },
                                     [](ui::Form& f, const ui::ShotContext& ctx) {
                                         // Sets the fields by name, as a real caller would; the
                                         // language also decides which description column of the
                                         // sample is shown.
                                         f.Let("strIdioma", ctx.language);
                                         f.Let("strTitulo", std::string(ctx.language == "E" ? "Probintziak"
                                                                                            : "Provincias"));
                                         f.Let("Lista", rt::Variant(ListaDeMuestra()));
                                     }}};

}  // namespace

}  // namespace gespan::forms
