#pragma once
// FormularioDatos: how a window of the declarations hands one of its
// instances to a modal data-entry screen and learns whether the screen
// stored them. The screens are reached by their names and by the members
// they declare (Datos, strIdioma, DatosGrabados), so that a window opens a
// screen of another library, or a stand-in registered under the same name,
// without knowing its class:
//
//     ui::FormRef pantalla = ui::CreateForm("F_IRPF");
//     rt::CollectionPtr grabados = hq::FormularioDatos::Mostrar(
//         *pantalla, {{"DECLARANTE", declarante}, {"DECLARACION", declaracion}}, strIdioma);
//     if (!grabados) ... nothing was stored: the screen may have changed the instances in memory
//
// The instances are the caller's own, shared, not copied. A screen's
// `DatosGrabados` is Nothing until it stored its data, then the collection
// it stored.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "rt/collection.h"
#include "ui/form.h"

namespace hq::FormularioDatos {

using Instancia = std::pair<std::string, rt::CollectionPtr>;

// The screen's `Datos` collection.
rt::CollectionPtr Datos(ui::Form& p_Pantalla);
// The screen's `DatosGrabados`: null while it holds Nothing.
rt::CollectionPtr DatosGrabados(ui::Form& p_Pantalla);
// Adds the instances to the screen's `Datos` under their keys, sets its
// language and shows it modally; answers its `DatosGrabados` once it closed.
rt::CollectionPtr Mostrar(ui::Form& p_Pantalla, std::initializer_list<Instancia> p_Instancias,
                          std::string_view p_strIdioma);

// The member values a screen offers by name: a collection, or Nothing for a
// null one.
rt::Variant Valor(const rt::CollectionPtr& p_Coleccion);

}  // namespace hq::FormularioDatos
