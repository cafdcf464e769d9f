// The record check and the record conditions of one declaration: every
// record passes the format verification of the record file engine, the first
// record is an "R01" and the declaration holds exactly one "R05". Each
// problem is an entry "050" of type "GRV"; no check stops at its first
// problem.
#include "clsMI036.h"

#include "rt/strings.h"
#include "rt/trap.h"

namespace qjm {

// The result comes from the trap and not from the number of entries: a refused record that yields
// two texts adds two entries, and one that yields none still makes the result false.
bool clsMI036::booComprobarFormatoRegistros(rt::CollectionPtr& p_Registros, rt::CollectionPtr& p_colErrores,
                                            const std::string& p_strReferencia) {
    rt::Trap trap("Comprobar formato registros");
    for (int32_t i = 1; i <= p_Registros->Count(); ++i) {
        trap.Step([&] {
            rt::CollectionPtr textos = rt::Collection::New();
            if (clsProcesadorFicheros->booVerificarRegistro(p_Registros->Item(i).ToStr(), textos)) return;
            // Set before the entries are added, so the record counts as failed even if adding one
            // of them raises an error.
            trap.Fail();
            for (const rt::Variant& texto : *textos) Anotar("050", "GRV", texto.ToStr(), p_strReferencia, p_colErrores);
        });
    }
    return trap.Ok();
}

// Builds both conditions and then checks them together. The check runs even when a condition could
// not be built, so those that were built still produce their entries.
bool clsMI036::booComprobarCondicionesRegistros(rt::CollectionPtr& p_Registros, rt::CollectionPtr& p_colErrores,
                                                const std::string& p_strReferencia) {
    rt::Trap trap("Comprobar condiciones registros");
    bool construida = false;
    bool cumplidas = false;
    trap.Step([&] {
        rt::CollectionPtr condiciones = rt::Collection::New();
        construida = booAgregarCondicion("R01", 1, 1, Texto("051", "GRV"), condiciones);
        // Position 0 asks for a count over the whole declaration instead of a look at one place.
        if (construida) construida = booAgregarCondicion("R05", 0, 1, Texto("124", "GRV"), condiciones);
        cumplidas = booVerificarCondiciones(p_Registros, condiciones, p_strReferencia, p_colErrores);
    });
    return construida && cumplidas && trap.Ok();
}

// The order type, position, number, message is a contract with booVerificarCondiciones, which
// reads these items back as 1 to 4.
bool clsMI036::booAgregarCondicion(const std::string& p_strTipo, int16_t p_intPosicion, int16_t p_intNumero,
                                   const std::string& p_strMensaje, rt::CollectionPtr& p_Condiciones) {
    return rt::Trapped("Añadir Condición", [&] {
        p_Condiciones->Add(rt::Variant(rt::Items({rt::Variant(p_strTipo), rt::Variant(p_intPosicion),
                                                  rt::Variant(p_intNumero), rt::Variant(p_strMensaje)})));
    });
}

// A position above 0 tests the type of the record at that place, counted from 1, and ignores the
// number. Position 0 compares the number of records of the type with the number asked for.
bool clsMI036::booVerificarCondiciones(rt::CollectionPtr& p_Registros, rt::CollectionPtr& p_Condiciones,
                                       const std::string& p_strReferencia, rt::CollectionPtr& p_colErrores) {
    rt::Trap trap("Verificar Condiciones");
    for (const rt::Variant& c : *p_Condiciones) {
        trap.Step([&] {
            const rt::CollectionPtr condicion = c.Col();
            const std::string tipo = condicion->Item(1).ToStr();
            const int16_t posicion = condicion->Item(2).ToInt();
            const int16_t numero = condicion->Item(3).ToInt();
            bool cumple;
            if (posicion > 0) {
                cumple = strTipoRegistro(p_Registros->Item(int32_t{posicion}).ToStr()) == tipo;
            } else {
                int32_t cuenta = 0;
                for (const rt::Variant& linea : *p_Registros)
                    if (strTipoRegistro(linea.ToStr()) == tipo) ++cuenta;
                // The count must match exactly: with 1 asked for, both 0 and 2 records of the type
                // fail.
                cumple = cuenta == numero;
            }
            if (cumple) return;
            trap.Fail();
            Anotar("050", "GRV", Texto("050", "GRV") + condicion->Item(4).ToStr(), p_strReferencia, p_colErrores);
        });
    }
    return trap.Ok();
}

}  // namespace qjm
