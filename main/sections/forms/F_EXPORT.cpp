/*
 * Keeps the amounts, their totals, the limit date and the open or closed state of the fields in
 * step. Values travel through two methods: booPanMemEn takes the screen into a collection and adds
 * up the totals, and MemPanDe adds them up again, settles the date and paints the screen. Load and
 * accept run them on Datos, while Refrescar runs both on a temporary collection. Solicitud handles
 * the request boxes and decides which fields are open.
 */
#include "F_EXPORT.h"

#include "Capturas.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/convert.h"
#include "rt/currency.h"
#include "rt/strings.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{{"F_EXPORT", "hq_sections_forms", [] { return ui::qt::New<F_EXPORT>(); },
                                      &Capturas::PrepararPantallaSeccion}};

namespace V = ServiciosVentanas;

// The first two are positions in the chk array, the third is a position in the txt array.
constexpr int kAlta = 0;
constexpr int kBaja = 1;
constexpr int kFecha = 12;

// The fields of the section, and those that stay closed but for the date.
constexpr const char* kCampos[] = {"EXP_EJ_ANT",  "EXP_EJ_ACT",  "OPER_EJ_ANT", "OPER_EJ_ACT",
                                   "PRES_EJ_ANT", "PRES_EJ_ACT", "ENT_EJ_ANT",  "ENT_EJ_ACT",
                                   "VOL_EJ_ANT",  "VOL_EJ_ACT",  "TITULAR_CTA", "NOMENT",
                                   "CODENT",      "CODSUC",      "DIGCON",      "NUMCTA"};
constexpr const char* kBloqueados[] = {"LIM_A30_FECHA", "TOT_EJ_ACT", "TOT_EJ_ANT"};
// Stems of the amounts added up by SumarImportes: EXP with the suffix _EJ_ACT names the property
// EXP_EJ_ACT.
constexpr const char* kImportes[] = {"EXP", "OPER", "PRES", "ENT", "VOL"};

}  // namespace

F_EXPORT::F_EXPORT() : ConDiseno("F_EXPORT") {
    On("chk").Click([this](int indice) { rt::Trapped("chk_Click", [&] { Solicitud(indice); }); });
}

void F_EXPORT::Cargar(rt::Trap& p_Trap) {
    p_Trap.Step([&] { PonerTitulos(); });
    p_Trap.Step([&] { PrepararControles(); });
    p_Trap.Step([&] { NumerosPartida(); });
    p_Trap.Step([&] { Cabecera(); });
    p_Trap.Step([&] { MemPanDe(Datos); });
    p_Trap.Step([&] {
        DesHabilitar("TOT_EJ_ANT");
        DesHabilitar("TOT_EJ_ACT");
    });
}

// Reads the box on the screen rather than Datos, so a click counts before anything is transferred.
bool F_EXPORT::booBaja() {
    return Control("chk", kBaja)->Get("Value").ToInt() == 1;
}

void F_EXPORT::Solicitud(int p_intIndice) {
    // Ticking one request closes the other box and clearing it opens that box again. Clicks on
    // other boxes skip this but still refresh the state of the fields.
    if (p_intIndice == kAlta || p_intIndice == kBaja) {
        const bool marcada = Control("chk", p_intIndice)->Get("Value").ToInt() == 1;
        Control("chk", p_intIndice == kAlta ? kBaja : kAlta)->SetEnabled(!marcada);
    }
    for (const char* campo : kCampos) HabilitarSegunBaja(campo);
    // The totals and the date are passed on only for a leave request. Without one
    // HabilitarSegunBaja would open them, and the totals must stay closed.
    if (booBaja())
        for (const char* campo : kBloqueados) HabilitarSegunBaja(campo);
}

void F_EXPORT::HabilitarSegunBaja(const char* p_strPropiedad) {
    rt::Trapped("Campo sin datos", [&] {
        if (!booBaja()) {
            Habilitar(p_strPropiedad);
            return;
        }
        // The control is looked up first because its text has to be emptied before it is closed; a
        // property with no control on this screen is passed over.
        ui::ControlRef control = Pantallas::Control(*this, strNombre, "DECLARACION", p_strPropiedad);
        if (!control) return;
        control->SetText("");
        DesHabilitar(p_strPropiedad);
    });
}

void F_EXPORT::SumarImportes(rt::CollectionPtr& p_Col, bool p_booAnterior) {
    rt::Trapped("Sumar Importes", [&] {
        const std::string sufijo = p_booAnterior ? "_EJ_ANT" : "_EJ_ACT";
        rt::CollectionPtr declaracion = p_Col->Col("DECLARACION");
        rt::Currency total;
        for (const char* importe : kImportes) {
            // Starts afresh for each amount, so one that is not found does not add the previous
            // one again. Amounts of 100 and 50.25 with the rest at zero give a total of 150.25.
            rt::Currency valor;
            V::Objetos().RecuperarValor("DECLARACION", importe + sufijo, valor, declaracion);
            total += valor;
        }
        V::Objetos().AsignarValor("DECLARACION", "TOT" + sufijo, rt::Variant(total), declaracion);
    });
}

void F_EXPORT::MemPanDe(rt::CollectionPtr& p_Col) {
    booCargando = true;
    rt::Trap trap("MEM->PAN");
    trap.Step([&] {
        // Both totals are computed before TOT_EJ_ACT is read, because the state of the date
        // depends on it.
        SumarImportes(p_Col, true);
        SumarImportes(p_Col, false);
        rt::CollectionPtr declaracion = p_Col->Col("DECLARACION");
        rt::Currency actual;
        V::Objetos().RecuperarValor("DECLARACION", "TOT_EJ_ACT", actual, declaracion);
        if (actual == rt::Currency()) {
            // The date is emptied in the collection, not on the screen; the painting step below
            // then shows it blank.
            V::Objetos().AsignarValor("DECLARACION", "LIM_A30_FECHA", rt::Variant(std::string()),
                                      declaracion);
            DesHabilitar("LIM_A30_FECHA");
        } else {
            Habilitar("LIM_A30_FECHA");
        }
    });
    trap.Step([&] { V::booMEM_PAN(*this, strNombre, p_Col, strIdioma); });
    booModificado = false;
    booCargando = false;
}

bool F_EXPORT::booPanMemEn(rt::CollectionPtr& p_Col) {
    bool movido = false;
    rt::Trap trap("PAN->MEM");
    trap.Step([&] {
        // The name of the declaration comes from Datos because the working collection holds
        // nothing yet.
        if (p_Col->Count() == 0) {
            rt::CollectionPtr declarante = Declarante();
            objDeclaracion.booBAS_MEM(p_Col, declarante,
                                      Pantallas::strDeclaracion(Datos, "NOMBRE_DECLARACION"));
        }
        movido = V::booPAN_MEM(*this, strNombre, p_Col, strIdioma);
    });
    // Leaves before the totals, so they are not computed from a transfer that broke off halfway.
    if (!trap.Ok()) return false;
    SumarImportes(p_Col, true);
    SumarImportes(p_Col, false);
    return movido;
}

void F_EXPORT::Refrescar() {
    // The date is checked whichever field was left.
    const std::string fecha = strTexto(kFecha);
    // Drops texts too short for a date: "12/3" and "1/3/04" are emptied, while "010304" and
    // anything longer than six characters stay.
    const int32_t largo = rt::Len(fecha);
    if (largo < 6 || (largo == 6 && !rt::IsNumericText(fecha))) Texto(kFecha, "");
    // Starts empty so that booPanMemEn loads the stored declaration before the screen values go
    // over it.
    rt::CollectionPtr trabajo = rt::Collection::New();
    booPanMemEn(trabajo);
    MemPanDe(trabajo);
}

}  // namespace hq
