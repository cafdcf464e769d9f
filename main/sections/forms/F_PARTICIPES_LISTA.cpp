/*
 * Binds the shared list of persons to the participants: the definition names the grid, the record
 * screen and the delete titles, while clsParticipe reads and deletes the records.
 */
#include "F_PARTICIPES_LISTA.h"

#include "ui/registry.h"

namespace hq {

namespace {

const ListaPersonas::Definicion kDefinicion{
    "F_PARTICIPES_LISTA", "PARTICIPE", "F_PARTICIPE",      "grdParticipes",     "LISTA_PARTICIPES",
    "LST05_ITEM",         14,          "Borrar partícipe", "Partaidea ezabatu", "Lista de partícipes"};

const ui::FormRegistration kRegistro{{"F_PARTICIPES_LISTA", "hq_sections_forms",
                                      [] { return ui::qt::New<F_PARTICIPES_LISTA>(); }, &PrepararLista}};

}  // namespace

F_PARTICIPES_LISTA::F_PARTICIPES_LISTA() : ConDiseno(kDefinicion, std::make_unique<clsParticipe>()) {}

}  // namespace hq
