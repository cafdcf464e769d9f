/*
 * Lets the user choose a catalogue activity by section and entry, and hands the choice back
 * through the members declared by name. Choosing a section fills the entries list through a
 * filter, and a row is turned back into an activity by its position in that same filtered list, so
 * filling, preselecting and accepting must all use the same section and filter. Form_Load
 * therefore fixes the model and the filter before any list is filled. Accepting checks the choice;
 * for model 036 it also writes it into the caller's Datos and stores it, while for other models
 * the caller takes the values.
 */
#include "F_EPIGRAFES.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QListWidget>
#include <QStyle>

#include "Capturas.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gesval/clsEpigrafes.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval/clsGestorValidar037.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/registry.h"

namespace hq {

namespace {

// The registered name is what ui::CreateForm uses, as the activity button of F_DEC_037 does.
const ui::FormRegistration kRegistro{{"F_EPIGRAFES", "hq_lists_forms", [] { return ui::qt::New<F_EPIGRAFES>(); },
                                      &Capturas::PrepararPantallaSeccion}};

// The activity whose description the user types. F_DEC_037.cpp keeps the same number in
// kEpigrafeLibre, and the two must agree.
constexpr int32_t kOtrasActividades = 490000;
// The sections list's place of the professional activities, and of the
// fourth section (which holds other activities).
constexpr int kSeccionProfesionales = 1;
constexpr int kSeccionOtras = 3;
// Both widths shape the rows of the entries list and the headings above it, so a change here moves
// the two together.
constexpr int kAnchoDescripcion = 70;
constexpr int kAnchoMarca = 5;

// Messages of the screen (object "PAN").
constexpr int32_t kSoloPersonasFisicas = 43;
constexpr int32_t kSinSeleccion = 11;
constexpr int32_t kSinDescripcion = 29;
constexpr int32_t kSinTerritorio = 17;

// A column: the value trimmed, then cut or padded to the width.
std::string Columna(const rt::Variant& p_Valor, int p_intAncho) {
    // With a width of 5, "AB" becomes "AB" and three spaces, and "ABCDEFG" becomes "ABCDE"; the
    // next column thus starts at a fixed character.
    const std::string v = rt::Left(rt::Trim(rt::CStr(p_Valor)), p_intAncho);
    return v + rt::Space(p_intAncho - rt::Len(v));
}

using ServiciosVentanas::Objetos;
using ServiciosVentanas::Validador036;

// The text of the description box after a change from `p_strAntes` to
// `p_strAhora`: what the change put in (typed or pasted, between the part
// kept at the start and the part kept at the end) is filtered as if it had
// been typed; the rest stays as it was.
std::string strFiltrarAnadido(const std::string& p_strAntes, const std::string& p_strAhora) {
    // Compared as whole characters, not UTF-8 bytes, so that an ñ is never split. From "ABC" to
    // "ABxC" the kept start is 2 and the kept end 1; only "x" is filtered and the result is
    // "ABXC".
    const std::u32string antes = rt::ToU32(p_strAntes);
    const std::u32string ahora = rt::ToU32(p_strAhora);
    size_t inicio = 0;
    while (inicio < antes.size() && inicio < ahora.size() && antes[inicio] == ahora[inicio]) ++inicio;
    size_t final = 0;
    // The end may not reach into the start already matched: from "AA" to "AAA" the start takes 2
    // and the end 0, so the third A is seen as added.
    while (final < antes.size() - inicio && final < ahora.size() - inicio &&
           antes[antes.size() - 1 - final] == ahora[ahora.size() - 1 - final])
        ++final;
    std::string texto;
    for (size_t i = 0; i < ahora.size(); ++i) {
        if (i < inicio || i >= ahora.size() - final) {
            rt::Utf8Append(texto, ahora[i]);
            continue;
        }
        // The filter works on Windows code page numbers, hence the conversion there and back; a
        // result of 0 drops the character.
        const int tecla = intTeclaDescripcion(rt::AnsiCode(ahora[i]));
        if (tecla > 0) rt::Utf8Append(texto, rt::AnsiChar(tecla));
    }
    return texto;
}

}  // namespace

// Returns the key to put into the text, or 0 to refuse it. 'a' (97) comes back as 'A' (65), '<' as
// 0, and ñ (241) as Ñ (209); other codes from 127 up, such as é (233), are refused.
int intTeclaDescripcion(int p_intTecla) {
    constexpr int kRetroceso = 8, kTabulador = 9;
    // Let through first so that correcting and leaving the box keep working.
    if (p_intTecla == kRetroceso || p_intTecla == kTabulador) return p_intTecla;
    if (p_intTecla < 127) {
        static const std::string kRechazadas = "<>[]'\"|\n\r";
        if (kRechazadas.find(static_cast<char>(p_intTecla)) != std::string::npos) return 0;
        return (p_intTecla >= 'a' && p_intTecla <= 'z') ? p_intTecla - 'a' + 'A' : p_intTecla;
    }
    // ñ and Ñ of the Windows code page.
    constexpr int kEnye = 241, kEnyeMayuscula = 209;
    return p_intTecla == kEnye || p_intTecla == kEnyeMayuscula ? kEnyeMayuscula : 0;
}

F_EPIGRAFES::F_EPIGRAFES() : FormOf("F_EPIGRAFES") {
    ui::Members& m = Declared();
    // Datos and strIdioma can be set by the opener; the members after them that carry the result
    // have a getter only.
    m.Simple(
        "Datos", [this] { return rt::Variant(rt::ObjectPtr(Datos)); },
        [this](const rt::Variant& v) { Datos = v.Col(); });
    m.Simple("DatosGrabados", [this] { return rt::Variant(rt::ObjectPtr(DatosGrabados)); });
    m.Simple(
        "strIdioma", [this] { return rt::Variant(strIdioma); },
        [this](const rt::Variant& v) { strIdioma = v.ToStr(); });
    m.Simple("booAceptar", [this] { return rt::Variant(booAceptar); });
    m.Simple("lngEpigrafe", [this] { return rt::Variant(lngEpigrafe); });
    m.Simple("strEpigrafe", [this] { return rt::Variant(strEpigrafe); });
    m.Simple("strEpiPan", [this] { return rt::Variant(strEpiPan); });

    On("cmd").Click([this](int indice) {
        rt::Trap trap("cmd_Click");
        trap.Step([&] {
            // A result left by an earlier attempt is dropped before either button acts, so closing
            // the screen never reports a store.
            DatosGrabados = nullptr;
            if (indice == 0) Aceptar();
            if (indice == 1) Unload();
        });
    });
    On("lstSecciones").Click([this] { rt::Trapped("Seleccionar sección", [&] { SeleccionarSeccion(); }); });
    On("lstEpigrafes").Click([this] {
        try {
            SeleccionarEpigrafe();
        } catch (...) {
        }
    });
    On("lstEpigrafes").DblClick([this] { rt::Trapped("cmd_Click", [&] { Aceptar(); }); });
    // The key is replaced in place, so typed text is already upper-case when the change handler
    // compares it.
    On("txt").KeyPress([](int, int& tecla) { tecla = intTeclaDescripcion(tecla); });
    // What the user pastes is filtered as if it had been typed; the text the
    // screen shows itself (the stored description) stays as it is.
    On("txt").Change([this](int) {
        try {
            ui::qt::TextBox& caja = Ctl(ui.txt_0);
            const std::string texto = caja.Value();
            const std::string filtrado =
                booMostrandoDescripcion ? texto : strFiltrarAnadido(strDescripcionMostrada, texto);
            // Remembered before SetValue: if that call raises Change again, the text equals the
            // remembered one, nothing counts as added and the handler ends.
            strDescripcionMostrada = filtrado;
            if (filtrado != texto) caja.SetValue(filtrado);
        } catch (...) {
        }
    });
    // White on blue marks the box while it has the focus; LostFocus puts back black on white.
    On("txt").GotFocus([this](int) {
        try {
            ui::qt::TextBox& caja = Ctl(ui.txt_0);
            caja.SelectAll();
            caja.Let("BackColor", ui::RGB(0, 0, 255));
            caja.Let("ForeColor", ui::RGB(255, 255, 255));
        } catch (...) {
        }
    });
    On("txt").LostFocus([this](int) {
        try {
            ui::qt::TextBox& caja = Ctl(ui.txt_0);
            caja.Let("SelLength", int32_t(0));
            caja.Let("BackColor", ui::RGB(255, 255, 255));
            caja.Let("ForeColor", ui::RGB(0, 0, 0));
        } catch (...) {
        }
    });
}

rt::CollectionPtr F_EPIGRAFES::Catalogo() const {
    // Depends on strModelo, so it gives the right catalogue only after Form_Load has read the
    // model; any value but "037" gets the 036 one.
    if (strModelo == "037") return ServiciosVentanas::Validador037().colTablas()->Col("EPIGRAFES");
    return Validador036().colTablas()->Col("EPIGRAFES");
}

bool F_EPIGRAFES::booCasilla(const char* p_strCasilla) const {
    // Asks the 036 validator whatever the model, so the callers test for model 036 first.
    return Validador036().booCasillaAfirmativa(p_strCasilla, Datos->Col("DECLARACION"));
}

void F_EPIGRAFES::Form_Load() {
    rt::Trap trap("Carga Formulario");
    trap.Step([&] {
        ServiciosVentanas::InicializarPantalla(*this, "F_EPIGRAFES", strIdioma);
        Control("ctlSino", 0)->Let("strIdioma", strIdioma);
    });
    trap.Step([&] { AlinearCabeceras(); });
    // Read ahead of the steps below: the catalogue, the filter and the territory question all
    // depend on the model.
    trap.Step([&] {
        strModelo = rt::Trim(Pantallas::strDeclaracion(Datos, "MODELO"));
    });
    trap.Step([&] {
        // Entries marked as own are shown for model 037, and for 036 when at least one of these
        // causes is marked. This must be settled before the first section is listed, because a
        // section already loaded is not filtered again.
        booMostrarPropios = strModelo == "037";
        if (strModelo == "036")
            for (const char* causa :
                 {"SOL_NIF", "SOL_EXTR_NUE_TARJ", "MOD_DOM_FISCAL", "MOD_OTROS_DATOS", "SOL_MOD_RZ_FJ_DS", "SOL_OTROS_MOT"})
                booMostrarPropios = booMostrarPropios || booCasilla(causa);
    });
    trap.Step([&] {
        // Selects the first section as a starting point; MemPan then moves to the section of the
        // stored activity, if there is one.
        if (booCargarListaSecciones()) Ctl(ui.lstSecciones).SetListIndex(0);
    });
    trap.Step([&] { MemPan(); });
    trap.Step([&] {
        // The question appears only for model 036 with one of these two causes, and Aceptar
        // demands an answer only while it is visible.
        const bool pregunta = strModelo == "036" && (booCasilla("INI_DEC") || booCasilla("MOD_DATOS"));
        Ctl(ui.lbl_0).SetVisible(pregunta);
        Control("ctlSino", 0)->SetVisible(pregunta);
    });
}

void F_EPIGRAFES::AlinearCabeceras() {
    QListWidget* lista = ui.lstEpigrafes;
    // The width of one character, measured over many so that no rounding
    // adds up along the line.
    const double ancho = QFontMetricsF(lista->font()).horizontalAdvance(QString(100, QLatin1Char('0'))) / 100;
    // Starts where the text of a row starts: inside the frame, past the focus margin.
    const int x = lista->x() + lista->frameWidth() +
                  lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
    const int y = ui.lblCabecera_0->y();
    const int alto = ui.lblCabecera_0->height();
    // Turns character positions into pixels, rounded to the nearest. With characters 7 pixels
    // wide, the description starts 56 pixels along (8 characters) and the marks 560 (80
    // characters). This holds only while the list uses a fixed-width font.
    auto columna = [&](QLabel* cabecera, int desde, int caracteres) {
        cabecera->setGeometry(x + static_cast<int>(desde * ancho + 0.5), y, static_cast<int>(caracteres * ancho + 0.5),
                              alto);
    };
    columna(ui.lblCabecera_0, 0, 8);
    columna(ui.lblCabecera_1, 8, kAnchoDescripcion);
    columna(ui.lblCabecera_2, 8 + kAnchoDescripcion + 2, 2 * kAnchoMarca + 3);
}

bool F_EPIGRAFES::booCargarListaSecciones() {
    return rt::Trapped("Error al cargar el listado de secciones", [&] {
        ui::qt::ListBox& lista = Ctl(ui.lstSecciones);
        const rt::CollectionPtr catalogo = Catalogo();
        for (const rt::Variant& s : *catalogo) {
            const rt::CollectionPtr seccion = s.Col();
            // Sections are added in catalogue order and none is left out, so list index i is
            // section i + 1; SeleccionarSeccion counts on it.
            lista.AddItem(" " + rt::CStr(seccion->Item("NUM")) + "  " +
                          rt::CStr(seccion->Item(strIdioma == "E" ? "DESE" : "DESC")));
        }
    });
}

void F_EPIGRAFES::SeleccionarSeccion() {
    ui::qt::ListBox& secciones = Ctl(ui.lstSecciones);
    // List positions start at 0 and catalogue sections at 1.
    booCargarListaEpigrafes(secciones.ListIndex() + 1);
    // Other activities are described freely by whoever requests a NIF.
    const bool libre = strModelo == "036" && secciones.ListIndex() == kSeccionOtras && booCasilla("SOL_NIF");
    Ctl(ui.lbl_1).SetVisible(libre);
    Ctl(ui.txt_0).SetVisible(libre);
    // Disabled on each section click even when visible; SeleccionarEpigrafe opens it once the
    // entry that takes a description is chosen.
    Ctl(ui.txt_0).SetEnabled(false);
}

bool F_EPIGRAFES::booCargarListaEpigrafes(int32_t p_intSeccion) {
    // A second click on the loaded section keeps the list and its selected row.
    if (p_intSeccion == intSeccionCargada) return true;
    ui::BusyCursor reloj;
    const bool cargada = rt::Trapped("Error al cargar el listado de epígrafes", [&] {
        ui::qt::ListBox& lista = Ctl(ui.lstEpigrafes);
        lista.Clear();
        const char* larga = strIdioma == "E" ? "EDES_LARGA" : "CDES_LARGA";
        const rt::CollectionPtr entradas = ListadoEpigrafesFiltrado(p_intSeccion);
        for (const rt::Variant& e : *entradas) {
            const rt::CollectionPtr entrada = e.Col();
            // The layout must match AlinearCabeceras: number and two spaces, 70 characters of
            // description, two spaces, then two marks of 5 characters each. The headings take the
            // number with its spaces as 8 characters.
            lista.AddItem(rt::CStr(entrada->Item("NUM_PAN")) + "  " + Columna(entrada->Item(larga), kAnchoDescripcion) +
                          "  " + Columna(entrada->Item("REN_MOD"), kAnchoMarca) +
                          Columna(entrada->Item("IVA_SIM"), kAnchoMarca));
        }
    });
    // Recorded only after a complete load, so a failed one is tried again at the next click;
    // Aceptar later uses it to find the row's entry.
    if (cargada) intSeccionCargada = p_intSeccion;
    return cargada;
}

rt::CollectionPtr F_EPIGRAFES::ListadoEpigrafesFiltrado(int32_t p_intSeccion) {
    rt::CollectionPtr filtrado = rt::Collection::New();
    rt::Trapped("ListadoEpigrafesFiltrado", [&] {
        const rt::CollectionPtr lista = Catalogo()->ColAt(p_intSeccion)->Col("LISTA");
        for (const rt::Variant& e : *lista) {
            // An entry whose "PROPIO" cannot be read counts as own, so it is hidden unless own
            // entries are shown.
            bool propio = true;
            try {
                propio = rt::CStr(e.Col()->Item("PROPIO")) == "X";
            } catch (...) {
            }
            if (booMostrarPropios || !propio) filtrado->Add(e);
        }
    });
    return filtrado;
}

void F_EPIGRAFES::SeleccionarEpigrafe() {
    ui::qt::ListBox& lista = Ctl(ui.lstEpigrafes);
    ui::qt::TextBox& libre = Ctl(ui.txt_0);
    // The entry with a free description is recognised by its place, last but one, and not by its
    // code: with 12 rows it is index 10. Aceptar uses the same test, so the order of the catalogue
    // matters to both.
    if (lista.ListIndex() == lista.ListCount() - 2) {
        libre.SetEnabled(true);
    } else {
        MostrarDescripcion("");
        libre.SetEnabled(false);
    }
}

void F_EPIGRAFES::MostrarDescripcion(const std::string& p_strTexto) {
    // While this is up, the change handler takes the text as it is, so a stored description with
    // lower-case letters or accents is not altered. It is lowered on an error too, or later typing
    // would go unfiltered.
    booMostrandoDescripcion = true;
    try {
        Ctl(ui.txt_0).SetValue(p_strTexto);
    } catch (...) {
        booMostrandoDescripcion = false;
        throw;
    }
    booMostrandoDescripcion = false;
}

void F_EPIGRAFES::MemPan() {
    rt::Trap trap("MEM->PAN");
    rt::CollectionPtr declaracion = Datos->Col("DECLARACION");
    int32_t codigo = 0;
    std::string descripcion;
    trap.Step([&] {
        Objetos().RecuperarValor("DECLARACION", "EPI_COD", codigo, declaracion);
        Objetos().RecuperarValor("DECLARACION", "EPI_DES", descripcion, declaracion);
    });
    trap.Step([&] {
        // A declaration without an activity keeps the starting section and no entry is chosen
        // here.
        if (codigo <= 0) return;
        // The first digit of the code is the section: 490000 gives 4, which is list index 3.
        const int32_t seccion = static_cast<int32_t>(rt::Val(rt::Left(std::to_string(codigo), 1)));
        // The entries list is filled only by the section's click handler, so this selection has to
        // pass through it before a row is chosen below.
        Ctl(ui.lstSecciones).SetListIndex(seccion - 1);
        int posicion = 0;
        const rt::CollectionPtr entradas = ListadoEpigrafesFiltrado(seccion);
        for (const rt::Variant& e : *entradas) {
            // The loop counts through the same filtered list that fills the rows, so posicion is
            // the row; an activity the filter hides is left unselected.
            if (rt::CLng(e.Col()->Item("NUM")) == codigo) {
                Ctl(ui.lstEpigrafes).SetListIndex(posicion);
                // Written after the row is selected, because the selection handler may empty the
                // box.
                if (codigo == kOtrasActividades) MostrarDescripcion(descripcion);
                break;
            }
            ++posicion;
        }
    });
    trap.Step([&] {
        if (strModelo != "036") return;
        const std::string territorio = Pantallas::strDeclaracion(Datos, "MARCA_NQV");
        ui::ControlRef respuesta = Control("ctlSino", 0);
        // With a stored "S" the answer is S, and locked when the declarant is domiciled outside; a
        // stored "N" is shown and stays open to change; with neither, a declarant outside gets a
        // locked S and one inside must answer.
        const bool fuera = !Validador036().booDomFiscalArnelia(Datos->Col("DECLARANTE"));
        if (territorio == "S") {
            respuesta->SetText("S");
            if (fuera) respuesta->SetEnabled(false);
        } else if (territorio == "N") {
            respuesta->SetText("N");
        } else if (fuera) {
            // Domiciled outside the province, the activity is carried on
            // here or the declaration would not be filed here.
            respuesta->SetText("S");
            respuesta->SetEnabled(false);
        }
    });
}

void F_EPIGRAFES::PanMem() {
    rt::Trap trap("PAN->MEM");
    // This is the caller's own declaration, so the caller sees the new activity in it. Aceptar
    // must have set the result members first.
    rt::CollectionPtr declaracion = Datos->Col("DECLARACION");
    // The typed text counts only for 490000; any other code takes the catalogue's description.
    const std::string descripcion =
        lngEpigrafe == kOtrasActividades ? rt::Trim(Ctl(ui.txt_0).Value()) : strEpigrafe;
    trap.Step([&] { Objetos().AsignarValor("DECLARACION", "EPI_COD", lngEpigrafe, declaracion); });
    trap.Step([&] { Objetos().AsignarValor("DECLARACION", "EPI_PAN", strEpiPan, declaracion); });
    trap.Step([&] { Objetos().AsignarValor("DECLARACION", "EPI_DES", descripcion, declaracion); });
    trap.Step([&] {
        Objetos().AsignarValor("DECLARACION", "MARCA_NQV", std::string(booEjerceTerritorio ? "S" : "N"), declaracion);
    });
}

void F_EPIGRAFES::Aceptar() {
    DatosGrabados = nullptr;
    ui::qt::ListBox& secciones = Ctl(ui.lstSecciones);
    ui::qt::ListBox& epigrafes = Ctl(ui.lstEpigrafes);
    auto mensaje = [&](int32_t codigo, const std::string& titulo) {
        rt::MsgBox(HQ036_MAIN::strObtenerMensaje("PAN", codigo, strIdioma), rt::vbInformation, titulo);
    };
    const std::string titulo = Ctl(ui.lblTitulo_0).Caption();

    // For model 036 the professional section is reserved for natural persons, so this comes before
    // looking at the chosen entry.
    if (strModelo == "036" && secciones.ListIndex() == kSeccionProfesionales &&
        !Validador036().booDeclarantePF(Datos)) {
        mensaje(kSoloPersonasFisicas, Ctl(ui.lblDat_0).Caption());
        secciones.SetFocus();
        return;
    }
    // An index of -1 means that nothing is selected in that list.
    if (secciones.ListIndex() < 0 || epigrafes.ListIndex() < 0) {
        mensaje(kSinSeleccion, titulo);
        return;
    }
    ui::qt::TextBox& libre = Ctl(ui.txt_0);
    // The description is required only when its box is visible, that is, for model 036 in the
    // fourth section with "SOL_NIF" marked.
    if (epigrafes.ListIndex() == epigrafes.ListCount() - 2 && libre.Visible() && rt::Trim(libre.Value()).empty()) {
        mensaje(kSinDescripcion, titulo);
        libre.SetFocus();
        return;
    }
    ui::ControlRef respuesta = Control("ctlSino", 0);
    if (respuesta->Visible()) {
        const std::string texto = respuesta->Text();
        // The answer has three states, and a blank one is refused here so that it is not taken for
        // a no.
        if (texto != "S" && texto != "N") {
            mensaje(kSinTerritorio, titulo);
            respuesta->SetFocus();
            return;
        }
        booEjerceTerritorio = texto == "S";
    }

    booAceptar = true;
    // The row is looked up in the section last loaded, through the same filter: row 0 is element 1
    // of that list.
    lngEpigrafe = rt::CLng(ListadoEpigrafesFiltrado(intSeccionCargada)->ColAt(epigrafes.ListIndex() + 1)->Item("NUM"));
    gesval::clsEpigrafes epigrafe;
    epigrafe.strIdioma(strIdioma);
    epigrafe.colEpigrafes(Catalogo());
    // An activity not found leaves strEpigrafe and strEpiPan as they were.
    if (epigrafe.booPropiedadesEpigrafe(lngEpigrafe)) {
        strEpigrafe = epigrafe.strDescripcion();
        strEpiPan = epigrafe.strEpiPan();
    }
    if (strModelo == "036") {
        PanMem();
        // The false has the place of booAlta in F_DEC_037: an existing declaration is updated. If
        // the store fails the screen stays open and DatosGrabados remains Nothing.
        if (!objDeclaracion.booMEM_BAS(Datos, false, strIdioma)) return;
        DatosGrabados = Datos;
    }
    Unload();
}

}  // namespace hq
