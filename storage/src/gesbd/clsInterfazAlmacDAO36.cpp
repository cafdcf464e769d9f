/*
 * Keeps one database handle and lends it to a helper object that runs statements, reads rows and
 * checks the design. Opening replaces the handle and closing drops it, so a connection has to be
 * open before the other calls can give results. The error number of a statement is kept here, and
 * the duplicate-key and changed-rows answers read it, so ask them before running the next
 * statement. A code list goes through the general read: its rows come back as plain texts and are
 * rebuilt as keyed records, which join the caller's lists only when complete.
 */
#include "gesbd/clsInterfazAlmacDAO36.h"

#include "clsSGBD.h"
#include "common/WMZ_BAS.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gesbd {

clsInterfazAlmacDAO36::clsInterfazAlmacDAO36() : m_SGBD(std::make_unique<clsSGBD>()) {}

clsInterfazAlmacDAO36::~clsInterfazAlmacDAO36() {
    // CerrarBD swallows a failing Close, so no exception leaves the destructor.
    CerrarBD();
}

bool clsInterfazAlmacDAO36::booEjecutarSQL(std::string_view p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado) {
    const bool correcto = m_SGBD->booEjecutarSQL(m_Dtb, p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado);
    // Copied whether the statement ran or not: booClaveDuplicada and lngFilasAfectadas read this
    // copy, not the helper.
    m_lngErrorSQL = m_SGBD->lngError();
    return correcto;
}

int32_t clsInterfazAlmacDAO36::lngFilasAfectadas() const {
    if (m_lngErrorSQL != 0) return 0;
    try {
        // Dtb() shares the handle with callers, who may have closed it; a null or closed one
        // answers 0 without being asked for its count.
        return m_Dtb && m_Dtb->IsOpen() ? m_Dtb->RecordsAffected() : 0;
    } catch (...) {
        return 0;
    }
}

bool clsInterfazAlmacDAO36::booClaveDuplicada() const {
    return m_lngErrorSQL == db::err::DuplicateKey;
}

bool clsInterfazAlmacDAO36::booConectar(std::string_view p_strBD, bool p_booExclusivo,
                                        bool p_booSoloLectura) {
    try {
        // The old database goes before the new open is tried, so a failed open leaves the object
        // with no database rather than the previous one.
        if (m_Dtb) CerrarBD();
        db::DatabasePtr abierta;
        // Messages only for a shared open: an exclusive one is a question
        // whether nobody else holds the file.
        if (!m_SGBD->booAbrirBaseDatos(p_strBD, abierta, p_booExclusivo, p_booSoloLectura, p_booExclusivo))
            return false;
        m_Dtb = std::move(abierta);
        return true;
    } catch (...) {
        return false;
    }
}

void clsInterfazAlmacDAO36::CerrarBD() {
    try {
        if (m_Dtb) m_Dtb->Close();
    } catch (...) {
    }
    // Dropped even when Close threw, so a second call finds no handle and does nothing.
    m_Dtb.reset();
}

bool clsInterfazAlmacDAO36::booRecuperarDatos(rt::CollectionPtr& p_Campos, rt::CollectionPtr& p_Tablas,
                                              rt::CollectionPtr& p_Opciones,
                                              rt::CollectionPtr& p_CamposOrdenacion,
                                              rt::CollectionPtr& p_Datos) {
    // Stays False when an error cuts the step short, since the assignment is the last thing the
    // step does.
    bool correcto = false;
    rt::Trap trap("Recuperar Datos");
    trap.Step([&] {
        const std::string where = strConstruirWhere(p_Opciones);
        correcto = m_SGBD->booRecuperarDatos(m_Dtb, p_Campos, p_Tablas, where, p_CamposOrdenacion, p_Datos);
    });
    return correcto;
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(std::string_view p_strSQL, rt::CollectionPtr& p_Datos,
                                                 bool p_booIndexar) {
    try {
        // These three stay empty because the statement text passed with them already holds the
        // whole query.
        rt::CollectionPtr campos = rt::Collection::New();
        rt::CollectionPtr tablas = rt::Collection::New();
        rt::CollectionPtr orden = rt::Collection::New();
        if (p_strSQL.empty()) {
            // Nothing to run; the list is still emptied as by any read.
            if (p_Datos) p_Datos->Clear();
            // False keeps the caller from taking the emptied list for a query that matched no
            // rows.
            return false;
        }
        return m_SGBD->booRecuperarDatos_Extendida(m_Dtb, campos, tablas, "", orden, p_Datos, p_strSQL,
                                                   p_booIndexar);
    } catch (...) {
        return false;
    }
}

rt::Variant clsInterfazAlmacDAO36::booValidarDiseñoBaseDatos(rt::CollectionPtr& p_Diseño) {
    return m_SGBD->booValidarDiseñoBaseDatos(m_Dtb, p_Diseño);
}

bool clsInterfazAlmacDAO36::booObtenerDatosQuery(std::string& p_strNombreQuery,
                                                 rt::CollectionPtr& p_colParametrosQuery,
                                                 rt::CollectionPtr& p_colResultado) {
    try {
        return m_SGBD->booObtenerDatosQuery(m_Dtb, p_strNombreQuery, p_colParametrosQuery, p_colResultado)
            .ToBool();
    } catch (...) {
        return false;
    }
}

bool clsInterfazAlmacDAO36::booCargarColeccion(rt::CollectionPtr& p_Col, std::string& p_strSQL,
                                               int32_t p_lngMaximo) {
    return WMZ_BAS::booBAS_CargarColeccion(m_Dtb, p_Col, p_strSQL, p_lngMaximo);
}

// ---- Code lists -----------------------------------------------------------------

rt::Variant clsInterfazAlmacDAO36::booAgregarLista(
    std::string_view p_strNombre, std::string_view p_strCampoCodigo, bool p_booCodigoNumerico,
    std::string_view p_strCampoDesCas, std::string_view p_strCampoDesEus, std::string_view p_strCampoOrden,
    std::string_view p_strTabla, rt::CollectionPtr& p_Listas) {
    bool agregada = false;
    rt::Trap trap("Agregar Lista");
    trap.Step([&] {
        // booCrearLista reads these by position: 1 code, 2 and 3 the two descriptions, 4 order
        // field, 5 table. Keep both in step.
        const rt::CollectionPtr ajustes =
            rt::Items({std::string(p_strCampoCodigo), std::string(p_strCampoDesCas),
                       std::string(p_strCampoDesEus), std::string(p_strCampoOrden), std::string(p_strTabla)});
        rt::CollectionPtr lista = rt::Collection::New();
        if (!booCrearLista(ajustes, p_booCodigoNumerico, lista)) return;
        // Raised inside the step, so a null target list ends in the trap and the answer stays
        // False.
        if (!p_Listas) rt::Raise(rt::err::ObjectNotSet);
        p_Listas->Add(lista, rt::UCase(rt::Trim(p_strNombre)));
        agregada = true;
    });
    return rt::Variant(agregada);
}

bool clsInterfazAlmacDAO36::booCrearLista(const rt::CollectionPtr& p_Ajustes, bool p_booCodigoNumerico,
                                          rt::CollectionPtr& p_Lista) {
    bool correcto = false;
    rt::Trap trap("Crear Lista");
    trap.Step([&] {
        p_Lista->Clear();
        rt::CollectionPtr campos = rt::Items({p_Ajustes->Item(1), p_Ajustes->Item(2), p_Ajustes->Item(3)});
        rt::CollectionPtr orden = rt::Items({p_Ajustes->Item(4)});
        rt::CollectionPtr tablas = rt::Items({p_Ajustes->Item(5)});
        rt::CollectionPtr opciones = rt::Collection::New();
        rt::CollectionPtr filas = rt::Collection::New();
        if (!booRecuperarDatos(campos, tablas, opciones, orden, filas)) return;
        while (filas->Count() > 0) {
            // The row is held by its own pointer, so it outlives its removal from the front of the
            // list.
            const rt::CollectionPtr fila = filas->ColAt(1);
            filas->Remove(1);
            std::string codigo = rt::UCase(rt::Trim(rt::CStr(fila->Item(1))));
            // Numeric codes lose their padding: "007" becomes 7 and then "7", giving the key
            // "K_7". An empty code becomes "0".
            if (p_booCodigoNumerico) codigo = rt::Trim(rt::DoubleToInvariantString(rt::Val(codigo)));
            rt::CollectionPtr registro = rt::Collection::New();
            registro->Add(codigo, "CODIGO");
            registro->Add(fila->Item(2), "DES_CAS");
            registro->Add(fila->Item(3), "DES_EUS");
            p_Lista->Add(registro, "K_" + codigo);
        }
        correcto = true;
    });
    return correcto;
}

}  // namespace gesbd
