#pragma once
// What the summary windows of a declaration share: the printer picture of
// the print button, the window registered as the declaration's summary, the
// frame that holds the window's controls kept in the middle, the declarant
// screen opened over the declarant they show, and what they do when they
// unload.

#include <QAbstractButton>
#include <QFrame>

#include <memory>
#include <string>
#include <string_view>

#include "rt/collection.h"
#include "ui/qt/form.h"

namespace hq {

class VentanaAbierta;

namespace Resumenes {

// The printer picture of the installation on the print button, a little
// inside its border; a missing picture leaves the button as it is.
void IconoImprimir(QAbstractButton* p_Boton);

// The window registered in this running copy as the summary of the
// declarant's declaration; bringing it to the front activates its child
// window of the main window.
std::unique_ptr<VentanaAbierta> Registrar(ui::qt::Form& p_Form, std::string_view p_strNif,
                                          std::string_view p_strDeclaracion);

// The frame centred across the window and placed at half the free height
// less the height of cmd(0), never left of or above the window's corner
// (errors trapped under "Carga...").
void CentrarMarco(ui::qt::Form& p_Form, const QFrame* p_Marco);

// The declarant screen over the declarant of `p_Datos`, in the language.
// True when it stored: the declarant instance the window and the
// declaration share then holds the stored values.
bool booModificarDeclarante(const rt::CollectionPtr& p_Datos, const std::string& p_strIdioma);

// Copies the values of `p_Origen` into `p_Destino`, keeping the collection
// object: every item of the destination is replaced by those of the origin,
// under the same keys.
void CopiarInstancia(const rt::CollectionPtr& p_Origen, const rt::CollectionPtr& p_Destino);

// At unload: this copy forgets which sections of the declaration were saved
// and the window is no longer registered as open; errors are passed over.
void Cerrar(const rt::CollectionPtr& p_Datos, std::unique_ptr<VentanaAbierta>& p_Registro);

}  // namespace Resumenes

}  // namespace hq
