#pragma once
// A storage for the object manager's tests: property rows held in memory,
// answered the way the database storage answers (the distinct object names
// for a request of one field, every row for a request of more), and a record
// of the requests it received.

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gobj/InterfazAlmacenamiento.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"

namespace prueba {

inline const std::vector<std::string>& Columnas() {
    static const std::vector<std::string> columnas = {
        "OBJETO",     "ORDEN",     "CAMPO",     "DES_CAS",  "DES_EUS", "TIPO",     "OBLIGATORIO", "VAL_DEF",
        "NUM",        "TAG",       "CONTADOR",  "PARTIDA",  "SUBPARTIDA", "TIPO_DATO", "DECIMALES", "TIPO_EXT",
        "LON_EXT",    "TIPO_SAL",  "LON_SAL",   "ADMITE_NEG", "CONTADOR_ALTERNATIVO", "MODALIDAD"};
    return columnas;
}

using Fila = std::vector<std::string>;

// A property row from the columns given by name; the others are empty.
inline Fila Propiedad(std::initializer_list<std::pair<const char*, const char*>> columnas) {
    Fila fila(Columnas().size());
    for (const auto& [nombre, valor] : columnas) {
        for (size_t i = 0; i < Columnas().size(); ++i)
            if (Columnas()[i] == nombre) fila[i] = valor;
    }
    return fila;
}

inline std::vector<std::string> Textos(const rt::CollectionPtr& c) {
    std::vector<std::string> out;
    for (const auto& v : *c) out.push_back(rt::CStr(v));
    return out;
}

class AlmacenPrueba : public gobj::InterfazAlmacenamiento {
  public:
    std::vector<Fila> filas;
    // Object names answered by the first request; by default those of the rows.
    std::vector<std::string> objetos;
    int fallarPeticion = 0;  // request number (1 or 2) that answers False, 0 none

    struct Peticion {
        std::vector<std::string> campos, tablas, orden;
        int opciones = 0;
    };
    std::vector<Peticion> peticiones;

    bool booRecuperarDatos(rt::CollectionPtr& p_Campos, rt::CollectionPtr& p_Tablas, rt::CollectionPtr& p_Opciones,
                           rt::CollectionPtr& p_CamposOrdenacion, rt::CollectionPtr& p_Datos) override {
        peticiones.push_back({Textos(p_Campos), Textos(p_Tablas), Textos(p_CamposOrdenacion), p_Opciones->Count()});
        if (fallarPeticion == static_cast<int>(peticiones.size())) return false;
        if (p_Campos->Count() == 1) {
            std::vector<std::string> nombres = objetos;
            if (nombres.empty()) {
                for (const auto& f : filas)
                    if (std::find(nombres.begin(), nombres.end(), f[0]) == nombres.end()) nombres.push_back(f[0]);
            }
            for (const auto& n : nombres) p_Datos->Add(rt::Items({n}));
            return true;
        }
        for (const auto& f : filas) {
            auto fila = rt::Collection::New();
            for (const auto& v : f) fila->Add(v);
            p_Datos->Add(fila);
        }
        return true;
    }
};

// A manager loaded from the rows; the load must succeed.
inline std::shared_ptr<gobj::clsgestorObjetos> Cargar(std::vector<Fila> filas) {
    auto gestor = std::make_shared<gobj::clsgestorObjetos>();
    AlmacenPrueba almacen;
    almacen.filas = std::move(filas);
    if (!gestor->booCargarGestorObjetos(almacen)) return nullptr;
    return gestor;
}

}  // namespace prueba
