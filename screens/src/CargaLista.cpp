/*
 * Reads a list's rows from storage into object instances and finds the row to reselect among them.
 * Conditions are keyed records that AgregarCondicion builds, ResolverCampos completes with a
 * column and booCargarLista passes to the query, so they are added, resolved and used in that
 * order. CargaSinAnidar stands apart from these and keeps one load from starting inside another.
 */
#include "CargaLista.h"

#include <optional>
#include <string>

#include "rt/error.h"
#include "rt/trap.h"

namespace gespan::detail {

void AgregarCondicion(const rt::CollectionPtr& p_Condiciones, std::string_view p_strCampoItem,
                      std::string_view p_strOperando, const rt::Variant& p_varValor,
                      std::string_view p_strCampo) {
    if (!p_Condiciones) return;
    rt::CollectionPtr condicion = rt::Collection::New();
    condicion->Add(std::string(p_strCampoItem), "PROPIEDAD");
    condicion->Add(std::string(p_strOperando), "OPERADOR");
    condicion->Add(p_varValor, "VALOR");
    // The key is left out rather than stored empty, because ResolverCampos adds "CAMPO" later and
    // a key can be added only once.
    if (!p_strCampo.empty()) condicion->Add(std::string(p_strCampo), "CAMPO");
    p_Condiciones->Add(condicion);
}

void QuitarCondicion(const rt::CollectionPtr& p_Condiciones, std::string_view p_strCampoItem) {
    if (!p_Condiciones) return;
    for (int32_t i = 1; i <= p_Condiciones->Count(); ++i) {
        try {
            if (rt::CStr(p_Condiciones->ColAt(i)->Item("PROPIEDAD")) == p_strCampoItem) {
                // Removing shifts the later positions, so the loop ends here; a second condition
                // on the same property stays.
                p_Condiciones->Remove(i);
                return;
            }
        } catch (...) {
            // A record that cannot be read is passed over.
        }
    }
}

void ResolverCampos(const rt::CollectionPtr& p_Condiciones, IConexionesGrid& p_Conexiones,
                    std::string_view p_strConexion, std::string_view p_strItem) {
    if (!p_Condiciones) return;
    for (const rt::Variant& c : *p_Condiciones) {
        rt::Trapped("Inicialización del Grid ...", [&] {
            const rt::CollectionPtr condicion = c.Col();
            const std::string propiedad = rt::CStr(condicion->Item("PROPIEDAD"));
            condicion->Add(p_Conexiones.strNombreCampoBas(p_strConexion, p_strItem, propiedad), "CAMPO");
        });
    }
}

bool booCargarLista(gobj::clsgestorObjetos& p_GestorObjetos, IConexionesGrid& p_GestorSQL,
                    IAlmacenSQL& p_GestorAlmacenamiento, std::string_view p_strObjetoItem,
                    std::string_view p_strConexion, const rt::CollectionPtr& p_Datos,
                    const rt::CollectionPtr& p_Condiciones, const rt::CollectionPtr& p_Orden,
                    const std::function<bool()>& p_Eventos) {
    const std::string item(p_strObjetoItem);
    rt::Trap trap("Carga de una lista");
    rt::CollectionPtr filas = rt::Collection::New();
    bool consulta = false;
    trap.Step([&] {
        if (!p_Datos || !p_Condiciones) rt::Raise(rt::err::ObjectNotSet);
        p_Datos->Clear();
        // This instance carries the conditions' values into the query, under the item's name and
        // next to the conditions themselves.
        rt::CollectionPtr instancia = rt::Collection::New();
        if (!p_GestorObjetos.booCrearObjeto(item, instancia)) return;
        for (const rt::Variant& c : *p_Condiciones) {
            const rt::CollectionPtr condicion = c.Col();
            p_GestorObjetos.AsignarValor(item, rt::CStr(condicion->Item("PROPIEDAD")),
                                         condicion->Item("VALOR"), instancia);
        }
        rt::CollectionPtr valores = rt::Collection::New();
        valores->Add(instancia, item);
        // Local pointers, since booGenerarCONSULTA takes these lists by non-const reference and
        // could replace them; the caller's pointers stay as they are.
        rt::CollectionPtr orden = p_Orden ? p_Orden : rt::Collection::New();
        rt::CollectionPtr condiciones = p_Condiciones;
        std::string sql;
        if (!p_GestorSQL.booGenerarCONSULTA(p_strConexion, valores, orden, condiciones, p_GestorObjetos, sql))
            return;
        consulta = p_GestorAlmacenamiento.booRecuperarDatosSQL(sql, filas);
    });
    if (!consulta) return false;

    // Every row starts as a fresh instance with the object's defaults: a copy
    // of one made for the whole load; the rows are converted as the
    // connection manager prepared for the whole load too.
    rt::CollectionPtr modelo = rt::Collection::New();
    trap.Step([&] { p_GestorObjetos.booCrearObjeto(item, modelo); });
    IConexionesGrid::ConversionFilas convertir;
    trap.Step([&] { convertir = p_GestorSQL.PrepararBAS_MEM(p_strConexion, p_GestorObjetos); });
    // The rows are walked forward and released together at the end.
    for (const rt::Variant& f : *filas) {
        trap.Step([&] {
            rt::CollectionPtr fila = f.Col();
            rt::CollectionPtr instancia = rt::Collection::New();
            for (int32_t i = 1; i <= modelo->Count(); ++i) instancia->Add(modelo->Item(i), modelo->KeyAt(i));
            rt::CollectionPtr mem = rt::Collection::New();
            mem->Add(instancia, item);
            // Empty when nothing was prepared or the preparation failed; the rows are then
            // converted one by one through booBAS_MEM.
            if (convertir)
                convertir(fila, mem);
            else
                p_GestorSQL.booBAS_MEM(p_strConexion, fila, mem, p_GestorObjetos);
            // Reached only when the conversion did not raise: of ten rows with the third raising,
            // nine are listed and the result is False.
            p_Datos->Add(instancia);
        });
        // Stays true if the handler itself raises, so only an explicit False stops the load.
        // Stopping is no failure: the result can still be True.
        bool seguir = true;
        if (p_Eventos) trap.Step([&] { seguir = p_Eventos(); });
        if (!seguir) break;
    }
    filas.reset();
    return trap.Ok();
}

int32_t lngLineaSeleccion(const rt::CollectionPtr& p_Datos, const rt::CollectionPtr& p_CamposSeleccion,
                          const rt::CollectionPtr& p_ValoresSeleccion) {
    if (!p_Datos || !p_CamposSeleccion || !p_ValoresSeleccion) return -1;
    const int32_t campos = p_CamposSeleccion->Count();
    if (campos == 0 || campos != p_ValoresSeleccion->Count()) return -1;
    for (int32_t i = 1; i <= p_Datos->Count(); ++i) {
        bool coincide = true;
        for (int32_t j = 1; j <= campos && coincide; ++j) {
            try {
                // The number makes Item look by position, not by key. With positions 1 and 3 and
                // values 7 and "A", a row matches when its first item is 7 and its third "A".
                const rt::Variant& valor = p_Datos->ColAt(i)->Item(rt::CLng(p_CamposSeleccion->Item(j)));
                const std::optional<int> orden = rt::CompareVariants(valor, p_ValoresSeleccion->Item(j));
                coincide = orden && *orden == 0;
            } catch (...) {
                coincide = false;
            }
        }
        if (coincide) return i;
    }
    return -1;
}

// If B and then C are asked for while A runs, both calls return at once, and C alone runs after A.
void CargaSinAnidar::Ejecutar(std::function<void()> p_Carga) {
    if (m_booEnCurso) {
        m_Pendiente = std::move(p_Carga);
        return;
    }
    m_booEnCurso = true;
    // The destructor clears the flag even when a load throws; otherwise later calls would only be
    // stored and not run. A request still waiting is dropped then.
    struct Fin {
        CargaSinAnidar& c;
        ~Fin() {
            c.m_booEnCurso = false;
            c.m_Pendiente = nullptr;
        }
    } fin{*this};
    // Held outside m_Pendiente, which a nested request overwrites while this load is still
    // running.
    std::function<void()> carga = std::move(p_Carga);
    while (carga) {
        carga();
        carga = std::move(m_Pendiente);
        // A moved-from std::function may still hold a target, so it is emptied; otherwise the same
        // load could run again.
        m_Pendiente = nullptr;
    }
}

}  // namespace gespan::detail
