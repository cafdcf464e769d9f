#pragma once
// What the tests of the declaration rules and of the installed data share:
// object instances and whole declarations built from typed texts with a
// loaded object manager, error records in a comparable form, and the checks
// the main program runs on a declaration of form 036, screen by screen and
// then as a whole.

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gesval/gesval.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"

namespace gesval::testing {

// A new instance of the object with its defaults.
rt::CollectionPtr Nueva(gobj::clsgestorObjetos& gestor, const std::string& objeto);
// Stores a value given as text in the property's memory type ("60202.42"
// for an amount, "501100" for a whole number); the store must succeed.
void Fijar(gobj::clsgestorObjetos& gestor, const rt::CollectionPtr& instancia, const std::string& objeto,
           const std::string& propiedad, const std::string& valor);
// The value of a property as text.
std::string Valor(const rt::CollectionPtr& instancia, const std::string& propiedad);

// A declaration's Datos: DECLARANTE and DECLARACION (and whatever else was
// loaded into it) keyed by object name.
struct Declaracion {
    rt::CollectionPtr datos = rt::Collection::New();
    rt::CollectionPtr declarante;
    rt::CollectionPtr declaracion;
    rt::CollectionPtr De(const std::string& objeto) const { return datos->Col(objeto); }
};
Declaracion NuevaDeclaracion(gobj::clsgestorObjetos& gestor);
// A declaration from a file (UTF-8) of lines "OBJETO|PROPIEDAD|VALOR"; empty
// lines and lines beginning "#" are skipped; every object the file names
// gets an instance.
Declaracion CargarDeclaracion(gobj::clsgestorObjetos& gestor, const std::string& fichero);

// One error record in a comparable form.
struct Err {
    int32_t cod = 0;
    std::string obj, cmp1, cmp2;
    friend bool operator==(const Err&, const Err&) = default;
};
std::ostream& operator<<(std::ostream& os, const Err& e);
// The records of an error collection; each must have the five keys in order
// and the severity "Grave".
std::vector<Err> Errores(const rt::CollectionPtr& errores);

// The final check of a declaration (booValidarDeclaracionDefinitiva).
struct Final {
    bool ok = false;
    int16_t codigo = -1;
    int16_t cancelado = -1;
    bool listaErr = false;
};
Final Definitiva(clsGestorValidar036& v, const Declaracion& d, const rt::CollectionPtr& socios,
                 const rt::CollectionPtr& participes);

// The checks the program runs on a declaration, screen by screen; then,
// when none found an error, the completion and the final check.
struct Resultado {
    std::vector<Err> errores;  // of every section check, in order
    Final final;
};
Resultado Comprobar(clsGestorValidar036& v, const Declaracion& d);

// Fixes today's date for the life of the object.
class Hoy {
  public:
    Hoy(int ano, int mes, int dia);
    ~Hoy();
    Hoy(const Hoy&) = delete;
    Hoy& operator=(const Hoy&) = delete;
};

}  // namespace gesval::testing
