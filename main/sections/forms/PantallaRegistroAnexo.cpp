/*
 * Fills in the person frame for annex records: it tells a new record from a stored one at load,
 * and tracks edits so that a stored person is looked up only after the NIF changed. The two MemPan
 * hooks raise and lower booCargando around the display, and txt_Change relies on that.
 */
#include "PantallaRegistroAnexo.h"

#include "ServiciosVentanas.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "rt/trap.h"

namespace hq {

namespace V = ServiciosVentanas;

PantallaRegistroAnexo::PantallaRegistroAnexo(Definicion p_Definicion, std::vector<std::string> p_Rol)
    : MarcoPersona(std::move(p_Definicion)), m_Rol(std::move(p_Rol)) {}

void PantallaRegistroAnexo::CargarRegistro() {
    rt::Trap trap(Def().strTituloCarga);
    trap.Step([&] { Control("lblDat", 0)->SetCaption(HQ036_MAIN::strObtenerCabecera(Datos)); });
    bool nuevo = true;
    // Two items, the declaration's own, mean a new record; a third is the stored one.
    trap.Step([&] { nuevo = Datos->Count() < 3; });
    if (!nuevo) {
        // The NIF of a stored record is its key: it is not changed.
        trap.Step([&] { V::DesHabilitar(*this, strNombre, Def().strObjeto, "NIF"); });
        return;
    }
    trap.Step([&] {
        rt::CollectionPtr registro = rt::Collection::New();
        booNuevoRegistro(registro);
        Datos->Add(registro, Def().strObjeto);
    });
    booAlta = true;
}

void PantallaRegistroAnexo::AntesDeMemPan(rt::CollectionPtr&) {
    booCargando = true;
}

void PantallaRegistroAnexo::DespuesDeMemPan(rt::CollectionPtr&) {
    booCargando = false;
}

void PantallaRegistroAnexo::txt_Change(int p_intIndice) {
    // Without this guard, showing a record would mark its NIF as changed and set off a look-up.
    if (booCargando) return;
    booModificado = true;
    if (p_intIndice == 0) booNifModificado = true;
}

bool PantallaRegistroAnexo::booValidarRegistro(rt::CollectionPtr& p_Col, std::string& p_strProp,
                                               std::string& p_strMensaje) {
    return Registro().booValidar(p_Col, p_strProp, strIdioma, p_strMensaje);
}

}  // namespace hq
