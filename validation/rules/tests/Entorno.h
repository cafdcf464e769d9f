#pragma once
// The environment of the rule tests: the object manager loaded from the
// fixture object lists (the way the print module loads its own, through the
// text-file storage), validators set up as the main program sets them up,
// instances built from typed texts, and error records in a comparable form.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gesval/gesval.h"
#include "gesval_testing/Declaracion.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/date.h"

namespace prueba {

// The manager loaded once per test program from tests/data/OBJ_*.TXT.
std::shared_ptr<gobj::clsgestorObjetos> Gestor();
// The activity-code rows of tests/data/EPIGRAFES.TXT, as a storage delivers
// them (texts, flags "S"/"N").
rt::CollectionPtr FilasEpigrafes();

// Validators after the start-up sequence: initialised, colTablas set, the
// catalogue stored.
std::shared_ptr<gesval::clsGestorValidar036> Validador036();
std::shared_ptr<gesval::clsGestorValidar037> Validador037();

// The shared builders with the fixture manager.
using gesval::testing::Declaracion;
using gesval::testing::Err;
using gesval::testing::Errores;
// A new instance of the object with its defaults.
rt::CollectionPtr Nueva(const std::string& objeto);
// Stores a value given as text in the property's memory type; the store
// must succeed.
void Fijar(const rt::CollectionPtr& instancia, const std::string& objeto, const std::string& propiedad,
           const std::string& valor);
void Fijar(const rt::CollectionPtr& instancia, const std::string& objeto,
           std::initializer_list<std::pair<const char*, const char*>> valores);
// The value of a property as text.
std::string Valor(const rt::CollectionPtr& instancia, const std::string& objeto,
                  const std::string& propiedad);
Declaracion NuevaDeclaracion();
// A declaration from a fixture of tests/data of lines "OBJETO|PROPIEDAD|VALOR".
Declaracion CargarDeclaracion(const std::string& fichero);

// A relation table as the loader builds it: the item "RELACION" and one list
// per box (each related box added under its own name).
rt::CollectionPtr TablaRelacion(
    std::initializer_list<std::pair<const char*, std::vector<const char*>>> filas);

using gesval::testing::Hoy;

}  // namespace prueba
