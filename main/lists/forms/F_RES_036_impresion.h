#pragma once
// The print button of the model 036 summary: the annex marks of the
// declaration, its completion, the final check and the print request. No
// window of its own; the summary hands it its Datos (the DECLARANTE and
// DECLARACION instances it shows), its language and the caption of its
// title, which titles every box.
//
//     std::string idioma = strIdioma;
//     hq::F_RES_036_impresion::ImprimirDeclaracion(Datos, idioma, lblTitulo.Caption());
//
// What it stores is stored for good before the print module is reached: the
// annex marks, the answers the completion gives, a section emptied on the
// user's OK. A store that fails, and an annex record or key list that cannot
// be read, end the request; nothing is printed then.

#include <string>
#include <string_view>

#include "rt/collection.h"

namespace hq::F_RES_036_impresion {

// Sets ANEXO_1 to ANEXO_6 of the declaration from the data present and fills
// the two collections (empty on entry) with the partner and participant
// records, loaded in the order of their rows. False when a key list or a
// record cannot be read; the marks are then unreliable and the request must
// end. Errors are shown titled "Marcar Anexos".
bool booMarcarAnexos(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colSocios,
                     rt::CollectionPtr& p_colParticipes);

// The whole request of the print button. Errors are shown titled "Imprimir
// declaración".
void ImprimirDeclaracion(rt::CollectionPtr& p_Datos, std::string& p_strIdioma, std::string_view p_strTitulo);

}  // namespace hq::F_RES_036_impresion
