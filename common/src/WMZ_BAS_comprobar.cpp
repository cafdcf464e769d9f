// Whether a database file holds a table or a stored query of a given name.

#include "common/WMZ_BAS.h"
#include "rt/trap.h"

namespace WMZ_BAS {

bool booExisteTabla(const db::DatabasePtr& p_Dtb, std::string_view p_strNombre) {
    try {
        // A null database or an exception also gives false, so "not there" and "could not look"
        // are the same answer.
        return p_Dtb && p_Dtb->TableDefs().Contains(p_strNombre);
    } catch (...) {
        return false;
    }
}

bool booExisteConsulta(const db::DatabasePtr& p_Dtb, std::string_view p_strNombre) {
    try {
        return p_Dtb && p_Dtb->QueryDefs().Contains(p_strNombre);
    } catch (...) {
        return false;
    }
}

bool booComprobarBaseDatos(std::string_view p_strBaseDatos, int32_t& p_lngTipo, std::string_view p_strNombre) {
    db::DatabasePtr base;
    // Without an open database there is nothing to ask or close, so a failed opening ends here.
    if (!rt::Trapped("Comprobar Base de Datos", [&] { base = db::OpenDatabase(p_strBaseDatos, true, true); }))
        return false;
    // Stays false for a type other than kTabla or kConsulta.
    bool existe = false;
    if (p_lngTipo == kTabla)
        existe = booExisteTabla(base, p_strNombre);
    else if (p_lngTipo == kConsulta)
        existe = booExisteConsulta(base, p_strNombre);
    // Trapped apart, so a failed close does not change the answer.
    rt::Trapped("Comprobar Base de Datos", [&] { base->Close(); });
    return existe;
}

}  // namespace WMZ_BAS
