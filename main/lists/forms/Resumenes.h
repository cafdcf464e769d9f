#pragma once
// What the summary windows of a declaration share: the frame that holds the
// window's controls kept in the middle, the declarant screen opened over the
// declarant they show, and what they do when they unload.

#include <QFrame>

#include <memory>
#include <string>

#include "rt/collection.h"
#include "ui/qt/form.h"

namespace hq {

class VentanaAbierta;

namespace Resumenes {

// The frame centred across the window and placed at half the free height
// less the height of cmd(0), never left of or above the window's corner
// (errors trapped under "Carga...").
void CentrarMarco(ui::qt::Form& p_Form, const QFrame* p_Marco);

// The declarant screen over the declarant of `p_Datos`, in the language.
// True when it stored: the declarant instance the window and the
// declaration share then holds the stored values.
bool booModificarDeclarante(const rt::CollectionPtr& p_Datos, const std::string& p_strIdioma);

// At unload: this copy forgets which sections of the declaration were saved
// and the window is no longer registered as open; errors are passed over.
void Cerrar(const rt::CollectionPtr& p_Datos, std::unique_ptr<VentanaAbierta>& p_Registro);

}  // namespace Resumenes

}  // namespace hq
