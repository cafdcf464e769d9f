/*
 * Enables and disables the boxes of a declaration form and keeps the stored answers in step with
 * them. One path follows tables of incompatible and required boxes, the other follows the activity
 * code and the kind of declarant. Both sort box names into a list to enable and a list to disable,
 * and HabilitarControl applies each list to the controls of the given screen. Answers are written
 * through Escribir into the DECLARACION collection of the caller's data. Work is split into
 * trapped steps, so one failing box does not stop the rest.
 */
#include "hq/clsReglasHabilitacion.h"

#include <array>
#include <string>
#include <vector>

#include "gespan/InterfacesPantalla.h"
#include "gespan/clsGestorPantallas.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"
#include "ui/form.h"

namespace hq {

namespace {

constexpr const char* kDeclaracion = "DECLARACION";

// Raises ObjectRequired for a null pointer as well as for an object that is not a form, so callers
// use it inside a trapped step.
std::shared_ptr<ui::Form> Formulario(const rt::ObjectPtr& p_Form) {
    auto form = std::dynamic_pointer_cast<ui::Form>(p_Form);
    if (!form) rt::Raise(rt::err::ObjectRequired);
    return form;
}

std::string strNombrePantalla(const rt::ObjectPtr& p_Form) {
    return Formulario(p_Form)->Get("strNombre").ToStr();
}

// The leading digits of the code, read as a number.
int32_t lngPrimeros(const std::string& p_strCodigo, int32_t p_lngDigitos) {
    // Code 16156 reads as 161, 1615 and 16156 for 3, 4 and 5 digits. A shorter code is read whole,
    // so 1656 asked for 5 digits stays 1656 and matches no five-digit rule.
    return static_cast<int32_t>(rt::Val(rt::Left(p_strCodigo, p_lngDigitos)));
}

bool booEntre(int32_t p_lngValor, std::initializer_list<int32_t> p_Valores) {
    for (int32_t v : p_Valores)
        if (v == p_lngValor) return true;
    return false;
}

}  // namespace

// The order must match the Casilla enumeration in HabilitarSegunEpigrafe, where the same index
// picks the name here and the flag there.
const char* const clsReglasHabilitacion::kCasillasEpigrafe[13] = {
    "IVA_RMBG_OPC", "IVA_RMBG_REN", "IVA_RAV_GEN", "IVA_RAV_ESP", "IVA_MR_27_A", "IVA_MR_27_C", "IVA_REQ",
    "IVA_AGP",      "IVA_RS",       "OI_ALCBD",    "OI_IC",       "OI_OTRO",     "OI_PRIM_SEG"};

clsReglasHabilitacion::clsReglasHabilitacion(std::shared_ptr<gesval::clsGestorValidar036> p_Validador036,
                                             std::shared_ptr<gobj::clsgestorObjetos> p_GestorObjetos,
                                             std::shared_ptr<gespan::clsGestorPantallas> p_GestorPantallas)
    : m_Validador036(std::move(p_Validador036)),
      m_GestorObjetos(std::move(p_GestorObjetos)),
      m_GestorPantallas(std::move(p_GestorPantallas)) {}

// Turns a manager that was not supplied into a raised error, which the trapped steps can handle,
// instead of a null dereference.
gesval::clsGestorValidar036& clsReglasHabilitacion::Validador() const {
    if (!m_Validador036) rt::Raise(rt::err::ObjectNotSet);
    return *m_Validador036;
}

gobj::clsgestorObjetos& clsReglasHabilitacion::Objetos() const {
    if (!m_GestorObjetos) rt::Raise(rt::err::ObjectNotSet);
    return *m_GestorObjetos;
}

rt::CollectionPtr clsReglasHabilitacion::Tabla(std::string_view p_strClave) const {
    const rt::CollectionPtr& tablas = Validador().colTablas();
    if (!tablas) rt::Raise(rt::err::ObjectNotSet);
    return tablas->Col(p_strClave);
}

std::string clsReglasHabilitacion::strPantallaCasilla(std::string_view p_strCasilla) const {
    // The first item of a box's entry in KTP_036 is the name of the screen that shows it.
    return Tabla("KTP_036")->Col(p_strCasilla)->Item(1).ToStr();
}

void clsReglasHabilitacion::Escribir(std::string_view p_strCasilla, std::string_view p_strValor,
                                     const rt::CollectionPtr& p_Declaracion) {
    // This copies the pointer, not the collection, so what is written through it reaches the
    // caller's declaration.
    rt::CollectionPtr declaracion = p_Declaracion;
    Objetos().AsignarValor(kDeclaracion, p_strCasilla, rt::Variant(std::string(p_strValor)), declaracion);
}

// ---- Box numbers ---------------------------------------------------------------------------

void clsReglasHabilitacion::CargarNumerosPartida(const rt::ObjectPtr& p_Form) {
    rt::Trap trap("Cargar números partida");
    std::shared_ptr<ui::Form> form;
    if (!trap.Step([&] { form = Formulario(p_Form); })) return;
    std::vector<ui::ControlRef> controles;
    trap.Step([&] { controles = form->Controls(); });
    for (const ui::ControlRef& etiqueta : controles) {
        // One step for each label, so a label whose property cannot be resolved leaves the others
        // to get their numbers.
        trap.Step([&] {
            if (rt::FoldKey(etiqueta->Name()) != rt::FoldKey("lblPartida") || !etiqueta->IsArrayElement())
                return;
            // The label's Tag holds the property whose box number it shows; a label without one
            // keeps its caption.
            const std::string propiedad = rt::UCase(rt::Trim(etiqueta->Tag()));
            if (propiedad.empty()) return;
            int32_t partida = Objetos().lngPartida(kDeclaracion, propiedad);
            // Numbers above 9000 are shown without that offset: 9012 becomes 12, while 9000 itself
            // is left alone.
            if (partida > 9000) partida -= 9000;
            etiqueta->SetCaption(std::to_string(partida));
        });
    }
}

// ---- Incompatibilities and obligations --------------------------------------------------------

bool clsReglasHabilitacion::booFormularioHabilitado(std::string_view p_strCasilla,
                                                    const rt::CollectionPtr& p_Datos) {
    // Boxes on a screen not named below count as in use.
    bool enUso = true;
    rt::Trap trap("Formulario habilitado");
    trap.Step([&] {
        const std::string pantalla = strPantallaCasilla(p_strCasilla);
        gesval::clsGestorValidar036& validador = Validador();
        if (pantalla == "F_IRPF")
            enUso = validador.booRellenarIRPF(p_Datos);
        else if (pantalla == "F_IVA1" || pantalla == "F_IVA2")
            enUso = validador.booRellenarIVA(p_Datos);
        else if (pantalla == "F_SOC")
            enUso = validador.booRellenarSociedades(p_Datos);
        else if (pantalla == "F_OTR_IMP")
            enUso = validador.booRellenarOtrosImpuestos(p_Datos);
    });
    // A failed check also answers true, so the incompatibility is still applied when the state of
    // the form cannot be determined.
    return trap.Ok() ? enUso : true;
}

// Starts with every box of RELACION in the list to enable. For each box answered yes, its
// incompatible boxes move to the list to disable and are set to "N", and the boxes it requires are
// set to "S". The answers change while the loop runs, so order matters: if A and B exclude each
// other and both say yes, the one that comes first in RELACION turns the other to "N" before its
// turn.
void clsReglasHabilitacion::HabilitarSegunTabla(const rt::ObjectPtr& p_Form,
                                                const rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Habilitar según tabla");
    rt::CollectionPtr incompatibles, obligaciones, relacion, declaracion;
    const rt::CollectionPtr habilitar = rt::Collection::New();
    const rt::CollectionPtr deshabilitar = rt::Collection::New();
    const rt::CollectionPtr obligadas = rt::Collection::New();
    trap.Step([&] {
        incompatibles = Tabla("KTI_036");
        relacion = incompatibles->Col("RELACION");
        // The name is also the key, which is what lets Contains and Remove find a box by name
        // below.
        for (const rt::Variant& casilla : *relacion) habilitar->Add(casilla, casilla.ToStr());
    });
    trap.Step([&] { obligaciones = Tabla("KTO_036"); });
    trap.Step([&] { declaracion = p_Datos->Col(kDeclaracion); });
    // Without the table both lists stay empty, and the calls at the end change no control.
    if (relacion) {
        for (const rt::Variant& elemento : *relacion) {
            const std::string casilla = elemento.ToStr();
            trap.Step([&] {
                if (!Validador().booCasillaAfirmativa(casilla, declaracion)) return;
                // The required boxes are looked up at the first incompatible
                // box, so a box without incompatibilities asks for none.
                bool buscadas = false;
                rt::CollectionPtr exigidas;
                for (const rt::Variant& incompatible : *incompatibles->Col(casilla)) {
                    const std::string i = incompatible.ToStr();
                    const bool enUso = booFormularioHabilitado(i, p_Datos);
                    if (enUso && habilitar->Contains(i)) habilitar->Remove(i);
                    // A box excluded by several answers is written and listed once; a second Add
                    // with the same key would fail.
                    if (enUso && !deshabilitar->Contains(i)) {
                        trap.Step([&] { Escribir(i, "N", declaracion); });
                        deshabilitar->Add(rt::Variant(i), i);
                    }
                    if (!buscadas) {
                        buscadas = true;
                        trap.Step([&] { exigidas = obligaciones->Col(casilla); });
                    }
                    // No requirements were found for this box, but its remaining incompatible
                    // boxes must still be handled.
                    if (!exigidas) continue;
                    for (const rt::Variant& exigida : *exigidas) {
                        const std::string o = exigida.ToStr();
                        // obligadas lasts for the whole run, so a box required by several answers
                        // gets its "S" once.
                        if (!booFormularioHabilitado(o, p_Datos) || obligadas->Contains(o)) continue;
                        obligadas->Add(rt::Variant(o), o);
                        trap.Step([&] { Escribir(o, "S", declaracion); });
                    }
                }
            });
        }
    }
    // No box is in both lists, because one added to deshabilitar has just been taken out of
    // habilitar. Each call empties the list it is given.
    HabilitarControl(deshabilitar, false, p_Form, declaracion);
    HabilitarControl(habilitar, true, p_Form, declaracion);
}

// Consumes p_Col: boxes are taken from the front until none is left, including those of other
// screens, which are dropped without any change. A caller that needs the list afterwards must keep
// its own copy.
void clsReglasHabilitacion::HabilitarControl(const rt::CollectionPtr& p_Col, bool p_booEnabled,
                                             const rt::ObjectPtr& p_Form,
                                             const rt::CollectionPtr& p_DatosDec) {
    rt::Trap trap("Habilitar");
    if (!p_Col) return;
    std::string pantalla;
    trap.Step([&] { pantalla = strNombrePantalla(p_Form); });
    // The bindings of this screen, looked up when a box of it comes.
    std::shared_ptr<gespan::IInterfazPantalla> interfaz;
    while (p_Col->Count() > 0) {
        std::string casilla;
        // A failure here has to end the method, since the count might not go down and the loop
        // would never finish.
        if (!trap.Step([&] {
                casilla = p_Col->Item(1).ToStr();
                p_Col->Remove(1);
            }))
            return;
        trap.Step([&] {
            if (strPantallaCasilla(casilla) != pantalla) return;
            // Kept for the rest of the loop once found. After a failed lookup it is still null, so
            // the next box of this screen tries again.
            if (!interfaz) {
                if (!m_GestorPantallas) rt::Raise(rt::err::ObjectNotSet);
                interfaz = std::dynamic_pointer_cast<gespan::IInterfazPantalla>(
                    m_GestorPantallas->Interfaces()->Item(pantalla).Obj());
                if (!interfaz) rt::Raise(rt::err::TypeMismatch);
            }
            rt::ObjectPtr encontrado;
            if (!interfaz->booObtenerControl(p_Form, kDeclaracion, casilla, encontrado)) return;
            auto control = std::dynamic_pointer_cast<ui::Control>(encontrado);
            if (!control) rt::Raise(rt::err::ObjectRequired);
            control->Let("Enabled", p_booEnabled);
            // A disabled box must not keep an earlier yes, so its stored answer is reset together
            // with the control.
            if (!p_booEnabled) Escribir(casilla, "N", p_DatosDec);
        });
    }
}

// ---- The activity code ------------------------------------------------------------------------

void clsReglasHabilitacion::AgregarCampoHabilitar(std::string_view p_strCasilla, bool p_booActivo,
                                                  const rt::CollectionPtr& p_colHabilitar,
                                                  const rt::CollectionPtr& p_colDeshabilitar) {
    // Added without a key, which is enough because HabilitarControl reads and removes by position.
    rt::Trapped("Añadir campo habilitar", [&] {
        (p_booActivo ? p_colHabilitar : p_colDeshabilitar)->Add(rt::Variant(std::string(p_strCasilla)));
    });
}

// Builds one flag for each of the thirteen boxes from the first 3, 4 and 5 digits of the activity
// code, then from the kind of declarant, and applies them all at the end. The rules add to each
// other, so several can turn on boxes for the same code. A box that no rule turns on is disabled.
void clsReglasHabilitacion::HabilitarSegunEpigrafe(const rt::ObjectPtr& p_Form,
                                                   const rt::CollectionPtr& p_Datos) {
    rt::Trap trap("HabilitarSegunEpigrafe");
    // Used as indexes into activa and kCasillasEpigrafe, so a new box needs the same position in
    // both and a larger array size.
    enum Casilla {
        RMBG_OPC,
        RMBG_REN,
        RAV_GEN,
        RAV_ESP,
        MR_27_A,
        MR_27_C,
        REQ,
        AGP,
        RS,
        ALCBD,
        IC,
        OTRO,
        PRIM_SEG
    };
    std::array<bool, 13> activa{};
    rt::CollectionPtr declaracion;
    // If the code cannot be read, this value remains and matches none of the digit rules, so the
    // boxes that depend on them end up disabled.
    std::string codigo = "0";
    trap.Step([&] {
        declaracion = p_Datos->Col(kDeclaracion);
        int32_t epigrafe = 0;
        Objetos().RecuperarValor(kDeclaracion, "EPI_COD", epigrafe, declaracion);
        codigo = std::to_string(epigrafe);
    });
    // A pair: both on, then the second off when the first is answered yes,
    // else the first off when the second is.
    auto pareja = [&](Casilla primera, Casilla segunda) {
        // Both go on before the answers are checked, so with no yes the user can choose either. If
        // both say yes, the first wins and the second is turned off.
        activa[primera] = activa[segunda] = true;
        if (Validador().booCasillaAfirmativa(kCasillasEpigrafe[primera], declaracion))
            activa[segunda] = false;
        else if (Validador().booCasillaAfirmativa(kCasillasEpigrafe[segunda], declaracion))
            activa[primera] = false;
    };
    trap.Step([&] {
        const int32_t tres = lngPrimeros(codigo, 3);
        if (booEntre(tres, {112, 113, 115})) activa[OTRO] = true;
    });
    trap.Step([&] {
        const int32_t cuatro = lngPrimeros(codigo, 4);
        if (booEntre(cuatro, {1621, 1622, 1623})) activa[MR_27_A] = activa[MR_27_C] = true;
        if (cuatro == 1656) pareja(RMBG_OPC, RMBG_REN);
        if (cuatro == 1755) pareja(RAV_GEN, RAV_ESP);
        if (booEntre(cuatro, {1424, 1425, 1426})) activa[ALCBD] = true;
        if (cuatro == 1427) activa[IC] = true;
        // Separate tests rather than a chain: 1645 turns on ALCBD and IC together.
        if (booEntre(cuatro, {1645, 1647, 1661, 1662})) activa[ALCBD] = activa[IC] = true;
        if (booEntre(cuatro, {1429, 1646, 1655})) activa[OTRO] = true;
        if (booEntre(cuatro, {1821, 1822})) activa[PRIM_SEG] = true;
    });
    trap.Step([&] {
        const int32_t cinco = lngPrimeros(codigo, 5);
        // Code 16155 reaches the pair here, since its shorter forms 161 and 1615 are in none of
        // the lists above.
        if (booEntre(cinco, {16155, 16156, 16591})) pareja(RMBG_OPC, RMBG_REN);
        if (booEntre(cinco, {16121, 16126})) activa[ALCBD] = activa[IC] = activa[OTRO] = true;
        if (cinco == 16127) activa[ALCBD] = true;
        if (cinco == 16165) activa[OTRO] = true;
    });
    trap.Step([&] {
        bool simplificado = false, agricultura = false, modulos = false, minorista = false, exento = false;
        gesval::clsGestorValidar036& validador = Validador();
        // The flags are filled in by this call. When it answers false, REQ, AGP and RS stay off.
        if (!validador.booDefinirTipo(declaracion, simplificado, agricultura, modulos, minorista, exento))
            return;
        // The three boxes below need one of these kinds of declarant; for the others they remain
        // off and are set to "N".
        if (!validador.booDeclarantePF(p_Datos) && !validador.booDeclaranteComBienes(p_Datos) &&
            !validador.booDeclaranteSocCivil(p_Datos))
            return;
        if (minorista) activa[REQ] = true;
        if (agricultura) activa[AGP] = true;
        if (simplificado) activa[RS] = true;
    });
    const rt::CollectionPtr habilitar = rt::Collection::New();
    const rt::CollectionPtr deshabilitar = rt::Collection::New();
    for (size_t i = 0; i < activa.size(); ++i)
        AgregarCampoHabilitar(kCasillasEpigrafe[i], activa[i], habilitar, deshabilitar);
    HabilitarControl(habilitar, true, p_Form, declaracion);
    HabilitarControl(deshabilitar, false, p_Form, declaracion);
    // HabilitarControl writes "N" just for boxes on the current screen, so these three are written
    // here as well, whichever screen shows them.
    for (Casilla casilla : {REQ, AGP, RS})
        if (!activa[casilla]) trap.Step([&] { Escribir(kCasillasEpigrafe[casilla], "N", declaracion); });
}

}  // namespace hq
