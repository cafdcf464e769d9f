#include "uqgen/clsColeccion.h"

#include "common/FuncionesBasicas.h"
#include "rt/text.h"

namespace uqgen {

clsColeccion::~clsColeccion() {
    Clear();
}

rt::CollectionPtr& clsColeccion::Elementos() {
    if (!colElementos) colElementos = rt::Collection::New();
    return colElementos;
}

void clsColeccion::Add(const rt::Variant& p_varItem) {
    try {
        Elementos()->Add(p_varItem);
        colClaves.emplace_back();
    } catch (...) {
    }
}

void clsColeccion::Add(const rt::Variant& p_varItem, std::string_view p_strClave) {
    if (FuncionesBasicas::booStrVacio(p_strClave)) {
        Add(p_varItem);
        return;
    }
    try {
        Elementos()->Add(p_varItem, p_strClave);
    } catch (...) {
        return;  // the key is present already: nothing is added
    }
    try {
        colClaves.emplace_back(p_strClave);
    } catch (...) {
    }
}

std::vector<rt::Variant> clsColeccion::NewEnum() const {
    std::vector<rt::Variant> items;
    if (colElementos)
        for (const rt::Variant& v : *colElementos) items.push_back(v);
    return items;
}

rt::Collection::const_iterator clsColeccion::begin() const {
    return colElementos ? colElementos->begin() : rt::Collection::const_iterator();
}

rt::Collection::const_iterator clsColeccion::end() const {
    return colElementos ? colElementos->end() : rt::Collection::const_iterator();
}

void clsColeccion::Remove(const rt::Variant& p_varClave) {
    try {
        if (!colElementos) return;
        int32_t pos = 0;
        if (p_varClave.IsString())
            pos = lngIndice(p_varClave.Str());
        else if (p_varClave.IsNumericType())
            pos = p_varClave.ToLng();
        if (pos < 1 || pos > colElementos->Count()) return;
        // The item, its key and with them every later position move together,
        // so keys and positions stay current after the removal.
        colElementos->Remove(pos);
        colClaves.erase(colClaves.begin() + (pos - 1));
    } catch (...) {
    }
}

rt::Variant clsColeccion::Item(const rt::Variant& p_varClave) const {
    try {
        if (!colElementos) return rt::Variant();
        return colElementos->Item(p_varClave);
    } catch (...) {
        return rt::Variant();
    }
}

std::string clsColeccion::strClave(int32_t p_lngIndice) const {
    if (p_lngIndice < 1 || static_cast<size_t>(p_lngIndice) > colClaves.size()) return {};
    return colClaves[static_cast<size_t>(p_lngIndice - 1)];
}

int32_t clsColeccion::lngIndice(std::string_view p_strClave) const {
    if (p_strClave.empty()) return 0;
    for (size_t i = 0; i < colClaves.size(); ++i)
        if (!colClaves[i].empty() && rt::EqualsNoCase(colClaves[i], p_strClave))
            return static_cast<int32_t>(i) + 1;
    return 0;
}

int32_t clsColeccion::lngCount() const {
    return colElementos ? colElementos->Count() : 0;
}

void clsColeccion::Clear() {
    FuncionesBasicas::lngBorrarColeccion(colElementos);
    colClaves.clear();
}

}  // namespace uqgen
