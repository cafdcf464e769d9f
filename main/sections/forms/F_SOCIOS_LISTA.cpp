/*
 * Binds the shared list of persons to the partners: the definition names the grid, the record
 * screen and the delete titles, while clsSocio reads and deletes the records.
 */
#include "F_SOCIOS_LISTA.h"

#include "ui/registry.h"

namespace hq {

namespace {

const ListaPersonas::Definicion kDefinicion{"F_SOCIOS_LISTA",  "SOCIO",          "F_SOCIO", "grdSocios",
                                            "LISTA_SOCIOS",    "LST06_ITEM",     13,        "Borrar socio",
                                            "Bazkide ezabatu", "Lista de socios"};

const ui::FormRegistration kRegistro{
    {"F_SOCIOS_LISTA", "hq_sections_forms", [] { return ui::qt::New<F_SOCIOS_LISTA>(); }, &PrepararLista}};

}  // namespace

F_SOCIOS_LISTA::F_SOCIOS_LISTA() : ConDiseno(kDefinicion, std::make_unique<clsSocio>()) {}

}  // namespace hq
