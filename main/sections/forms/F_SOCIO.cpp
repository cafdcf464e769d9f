/*
 * Edits one partner of the annex: the shared record screen drives loading and accepting, while
 * this class supplies the lookup of a person by NIF and stores the record through objSocio, its
 * own record class.
 */
#include "F_SOCIO.h"

#include "Capturas.h"
#include "hq/HQ036_MAIN_registros.h"
#include "ui/registry.h"

namespace hq {

namespace {

const ui::FormRegistration kRegistro{{"F_SOCIO", "hq_sections_forms", [] { return ui::qt::New<F_SOCIO>(); },
                                      &Capturas::PrepararPantallaSeccion}};

}  // namespace

F_SOCIO::F_SOCIO()
    : PantallaRegistroAnexoDe({"F_SOCIO", "SOCIO", "Carga de Pantalla", "cmd_Click", 13}, {"NACION", "CUOTA_PAR"}) {}

bool F_SOCIO::booBuscarPersona(std::string& p_strNif, rt::CollectionPtr& p_Col) {
    return HQ036_MAIN::booRecuperarPersonaSocio(p_strNif, p_Col);
}

bool F_SOCIO::booGrabarRegistro(rt::CollectionPtr& p_Col) {
    return objSocio.booMEM_BAS(p_Col, booAlta, booAltaPersona, strIdioma);
}

}  // namespace hq
