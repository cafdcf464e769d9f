#pragma once
// A storage for the screen manager's tests: the rows of each table held in
// memory, in the order of the fields the loader asks for, answered as the
// database storage answers them (for a request of one field, as the object
// manager makes, the distinct values of the first column), with a record of
// the tables asked for.

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gobj/InterfazAlmacenamiento.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace prueba {

using Fila = std::vector<std::string>;

inline std::vector<std::string> Textos(const rt::CollectionPtr& c) {
    std::vector<std::string> out;
    for (const auto& v : *c) out.push_back(rt::CStr(v));
    return out;
}

class AlmacenFijo : public rt::Object, public gobj::InterfazAlmacenamiento {
  public:
    std::map<std::string, std::vector<Fila>> tablas;
    std::set<std::string> fallan;  // tables whose read answers False
    std::vector<std::string> leidas;

    bool booRecuperarDatos(rt::CollectionPtr& p_Campos, rt::CollectionPtr& p_Tablas, rt::CollectionPtr&,
                           rt::CollectionPtr&, rt::CollectionPtr& p_Datos) override {
        const std::string tabla = rt::CStr(p_Tablas->Item(1));
        leidas.push_back(tabla);
        p_Datos->Clear();
        if (fallan.count(tabla)) return false;
        std::vector<std::string> vistos;
        for (const Fila& f : tablas[tabla]) {
            if (p_Campos->Count() == 1) {
                if (std::find(vistos.begin(), vistos.end(), f[0]) != vistos.end()) continue;
                vistos.push_back(f[0]);
                p_Datos->Add(rt::Items({f[0]}));
                continue;
            }
            rt::CollectionPtr fila = rt::Collection::New();
            for (const auto& v : f) fila->Add(v);
            p_Datos->Add(fila);
        }
        return true;
    }
};

// A format row: name, generic kind, then the other fifteen columns in the
// order of INTERFACES_PAN_FORMATOS (blank when not given).
inline Fila Formato(const std::string& nombre, const std::string& generico, Fila resto = {}) {
    Fila fila = {nombre, generico};
    resto.resize(15);
    fila.insert(fila.end(), resto.begin(), resto.end());
    return fila;
}

// A property row of OBJETOS: object, order, name, captions, memory type,
// length and decimals; the other columns blank.
inline Fila Propiedad(const std::string& objeto, int orden, const std::string& campo, const std::string& tipo,
                      int num, int decimales, const std::string& desCas = "",
                      const std::string& desEus = "") {
    Fila fila(22);
    fila[0] = objeto;
    fila[1] = std::to_string(orden);
    fila[2] = campo;
    fila[3] = desCas.empty() ? campo : desCas;
    fila[4] = desEus.empty() ? campo : desEus;
    fila[5] = tipo;
    fila[6] = "N";
    fila[8] = std::to_string(num);
    fila[10] = "0";
    fila[13] = "TEXTO";
    fila[14] = std::to_string(decimales);
    fila[19] = "N";
    fila[20] = "0";
    return fila;
}

}  // namespace prueba
