/*
 * Edits one activity record, which Form_Load takes from the caller or creates, sometimes prefilled
 * from the declaration, before MemPan shows it. The activity code lives in strCodigoEpigrafe
 * rather than in its box: loading, typing and the code list set it, and DespuesDePanMem writes it
 * into the record. Storing compares it with m_strCodigoGrabado to choose between a plain store and
 * a move to another key. Whatever changes the box must therefore leave strCodigoEpigrafe right as
 * well.
 */
#include "F_ACT_ECON.h"

#include "Capturas.h"
#include "Pantallas.h"
#include "ServiciosVentanas.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/VarGlobal.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{{"F_ACT_ECON", "hq_sections_forms",
                                      [] { return ui::qt::New<F_ACT_ECON>(); },
                                      &Capturas::PrepararPantallaSeccion}};

namespace V = ServiciosVentanas;

}  // namespace

F_ACT_ECON::F_ACT_ECON() : ConDiseno("F_ACT_ECON", "ACTIVIDAD") {
    Pantallas::Marca(Declared(), "booPrimera", booPrimera);
    // The code box's text is the kept code. The screen shows some codes as
    // "000000" and keeps them apart; a box the user empties or makes zero
    // holds no code.
    On("txt").Change([this](int indice) {
        // Only box 0 touches the kept code. A text such as "612000" replaces it; "000000" or an
        // empty text clears it when the user causes the change, but leaves it alone while
        // booCargando is set, because then the zeros are only how the code is displayed.
        rt::Quietly([&] {
            booModificado = true;
            if (indice != 0) return;
            const std::string codigo = strTexto(0);
            if (rt::Val(codigo) != 0)
                strCodigoEpigrafe = codigo;
            else if (!booCargando)
                strCodigoEpigrafe.clear();
        });
    });
}

// The order matters: the record must be in place before CopiarPrimeraActividad fills it, and
// MemPan comes last so that it shows the finished record.
void F_ACT_ECON::Form_Load() {
    rt::Trap trap("Carga de Pantalla");
    trap.Step([&] { PonerTitulos(); });
    trap.Step([&] { PrepararControles(); });
    trap.Step([&] { V::DesHabilitar(*this, strNombre, m_strObjeto, "AE_DES"); });
    trap.Step([&] { Cabecera(); });
    trap.Step([&] {
        if (booRegistroEntregado()) {
            strCodigoEpigrafe = strValor(Registro(), "AE_EPI");
            // Both codes start equal, so a later difference means that the user chose another code
            // and the stored row has to move.
            m_strCodigoGrabado = strCodigoEpigrafe;
            V::DesHabilitar(*this, strNombre, m_strObjeto, "AE_EPI_PAN");
        } else {
            rt::CollectionPtr registro = rt::Collection::New();
            objActividad.booNUEVO(registro);
            Datos->Add(rt::Variant(registro), m_strObjeto);
            // With booAlta set, booGrabarRegistro stores directly and never compares codes, as
            // there is no earlier row to move.
            booAlta = true;
        }
    });
    trap.Step([&] {
        if (booPrimera && V::Validador036().booCasillaAfirmativa("INI_DEC", Declaracion()))
            CopiarPrimeraActividad();
    });
    trap.Step([&] { MemPan(Datos); });
}

// Copies panel text, code, description and start date from DECLARACION into the new record. The
// code is read as a number and written back as plain decimal text, so 612000 becomes "612000" and
// a value left at 0 becomes "0". The panel text is copied separately because it can differ from
// the code.
void F_ACT_ECON::CopiarPrimeraActividad() {
    gobj::clsgestorObjetos& objetos = V::Objetos();
    rt::CollectionPtr registro = Registro();
    const std::string panel = Pantallas::strDeclaracion(Datos, "EPI_PAN");
    int32_t codigo = 0;
    objetos.RecuperarValor("DECLARACION", "EPI_COD", codigo, Declaracion());
    const std::string descripcion = Pantallas::strDeclaracion(Datos, "EPI_DES");
    const std::string inicio = Pantallas::strDeclaracion(Datos, "INI_FECHA");
    objetos.AsignarValor(m_strObjeto, "AE_EPI_PAN", rt::Variant(panel), registro);
    objetos.AsignarValor(m_strObjeto, "AE_EPI", rt::Variant(std::to_string(codigo)), registro);
    objetos.AsignarValor(m_strObjeto, "AE_DES", rt::Variant(descripcion), registro);
    objetos.AsignarValor(m_strObjeto, "AE_INIACT_FECHA", rt::Variant(inicio), registro);
    strCodigoEpigrafe = std::to_string(codigo);
}

// Replaces the code in the record with the kept one, since the box may hold only "000000".
void F_ACT_ECON::DespuesDePanMem(rt::CollectionPtr& p_Col) {
    rt::CollectionPtr registro = p_Col->Col(m_strObjeto);
    V::Objetos().AsignarValor(m_strObjeto, "AE_EPI", rt::Variant(strCodigoEpigrafe), registro);
}

// Refreshes the description from the code; a code that fails the check leaves the description
// blank.
void F_ACT_ECON::Corregir(int p_intIndice) {
    if (p_intIndice != 0) return;
    std::string descripcion;
    // The kept code, not the box's text, is what is looked up.
    if (!V::Validador036().booValidarEpigrafe(strCodigoEpigrafe, descripcion)) descripcion.clear();
    Texto(1, descripcion);
}

void F_ACT_ECON::OtraLista(int p_intIndice) {
    if (p_intIndice != 2) return;
    std::string codigo, descripcion;
    if (!Domicilio::booDesplegar(Domicilio::kEpigrafes, strIdioma, codigo, descripcion)) return;
    if (ui::ControlRef des = Pantallas::Control(*this, strNombre, m_strObjeto, "AE_DES"))
        des->SetText(descripcion);
    ui::ControlRef caja = Pantallas::Control(*this, strNombre, m_strObjeto, "AE_EPI_PAN");
    if (!caja) return;
    // The box first: its zeros hold no code of their own.
    caja->SetText(rt::Left(codigo, 1) == "4" ? "000000" : codigo);
    // Must follow SetText. For a code such as "412000" the box receives "000000", whose Change
    // event clears the kept code outside loading; this assignment then sets it to "412000".
    strCodigoEpigrafe = codigo;
}

bool F_ACT_ECON::booValidarRegistro(rt::CollectionPtr& p_Col, std::string& p_strProp,
                                    std::string& p_strMensaje) {
    return objActividad.booValidar(p_Col, p_strProp, strIdioma, p_strMensaje);
}

bool F_ACT_ECON::booGrabarRegistro(rt::CollectionPtr& p_Col) {
    // Both sides are trimmed, so padding alone does not count as a change of code.
    if (booAlta || rt::Trim(strCodigoEpigrafe) == rt::Trim(m_strCodigoGrabado))
        return objActividad.booMEM_BAS(p_Col, booAlta, strIdioma);
    // The code is the row's key: the stored activity moves to the new code
    // in one transaction, or stays as it was (a code another activity has
    // is refused with the class's message).
    gesbd::clsInterfazAlmacDAO36* bd = VarGlobal::objBDEscritura.get();
    if (!bd) rt::Raise(rt::err::ObjectNotSet);
    if (!bd->booIniciarTransaccion(true)) return false;
    bool movida = false;
    // An error inside leaves movida false, which leads to the rollback below.
    rt::Trapped("cmd_Click", [&] {
        rt::CollectionPtr anterior = rt::Collection::New();
        rt::CollectionPtr declaracion = Declaracion();
        rt::CollectionPtr declarante = Declarante();
        // The && chain fixes the order: read the old row, delete it, then insert the edited record
        // as new. A step that returns false stops the ones after it.
        movida = objActividad.booBAS_MEM(anterior, declaracion, declarante, m_strCodigoGrabado) &&
                 objActividad.booELIMINAR(anterior, declaracion, declarante, strIdioma) &&
                 objActividad.booMEM_BAS(p_Col, true, strIdioma);
    });
    if (movida && bd->booConfirmarTransaccion(true)) {
        // Updated only after the commit, so another save from the same screen compares against the
        // code now stored.
        m_strCodigoGrabado = strCodigoEpigrafe;
        return true;
    }
    // Reached when a step or the commit failed; the check avoids undoing a transaction that is no
    // longer open.
    if (bd->booEnTransaccion()) bd->DeshacerTransaccion();
    return false;
}

}  // namespace hq
