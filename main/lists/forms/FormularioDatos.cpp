/*
 * Passes declaration instances to a data-entry screen by member name and reads back what it
 * stored, with Mostrar joining both halves around the modal call.
 */
#include "FormularioDatos.h"

#include "rt/error.h"

namespace hq::FormularioDatos {

namespace {

// The collection a member holds; null for Nothing (or anything else).
rt::CollectionPtr Coleccion(const rt::Variant& p_Valor) {
    // Both a value that is no object and an object of another class give null here, not an error.
    const auto* objeto = std::get_if<rt::ObjectPtr>(&p_Valor.raw());
    return objeto ? std::dynamic_pointer_cast<rt::Collection>(*objeto) : nullptr;
}

}  // namespace

rt::CollectionPtr Datos(ui::Form& p_Pantalla) {
    rt::CollectionPtr datos = Coleccion(p_Pantalla.Get("Datos"));
    // A screen without a collection to fill cannot be used, so this raises, whereas a null
    // DatosGrabados is a normal answer.
    if (!datos) rt::Raise(rt::err::ObjectNotSet);
    return datos;
}

rt::CollectionPtr DatosGrabados(ui::Form& p_Pantalla) {
    return Coleccion(p_Pantalla.Get("DatosGrabados"));
}

rt::CollectionPtr Mostrar(ui::Form& p_Pantalla, std::initializer_list<Instancia> p_Instancias,
                          std::string_view p_strIdioma) {
    rt::CollectionPtr datos = Datos(p_Pantalla);
    for (const auto& [clave, instancia] : p_Instancias) datos->Add(instancia, clave);
    p_Pantalla.Let("strIdioma", std::string(p_strIdioma));
    p_Pantalla.Show(ui::vbModal);
    // Read only after the modal call returns, when the screen has closed.
    return DatosGrabados(p_Pantalla);
}

rt::Variant Valor(const rt::CollectionPtr& p_Coleccion) {
    return rt::Variant(rt::ObjectPtr(p_Coleccion));
}

}  // namespace hq::FormularioDatos
