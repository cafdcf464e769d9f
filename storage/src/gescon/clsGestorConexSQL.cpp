#include "gescon/clsGestorConexSQL.h"

#include "Conexiones.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gescon {

clsGestorConexSQL::clsGestorConexSQL()
    : m_colTablasExternas(rt::Collection::New()),
      m_Campos(rt::Items({"CONEXION", "TABLA", "CAMPO", "CLAVE", "OBJETO", "PROPIEDAD", "TIPO_BAS"})),
      m_Tablas(rt::Items({"INTERFACES_BAS"})),
      m_Orden(rt::Items({"CONEXION", "TABLA", "CAMPO"})),
      m_Opciones(rt::Collection::New()),
      m_colConexiones(rt::Collection::New()) {}

clsGestorConexSQL::~clsGestorConexSQL() = default;

bool clsGestorConexSQL::booCargarConexiones(const rt::ObjectPtr& p_InterfazAlmacenamiento) {
    std::shared_ptr<gobj::InterfazAlmacenamiento> almacen;
    rt::Trap trap("Cargar Conexiones");
    trap.Step([&] {
        if (!p_InterfazAlmacenamiento) rt::Raise(rt::err::ObjectNotSet);
        almacen = std::dynamic_pointer_cast<gobj::InterfazAlmacenamiento>(p_InterfazAlmacenamiento);
        if (!almacen) rt::Raise(rt::err::NoSuchMember);
    });
    if (!almacen) return false;
    return booCargarConexiones(*almacen);
}

bool clsGestorConexSQL::booCargarConexiones(gobj::InterfazAlmacenamiento& p_InterfazAlmacenamiento) {
    bool correcto = false;
    rt::Trap trap("Cargar Conexiones");
    trap.Step([&] {
        m_colConexiones->Clear();
        rt::CollectionPtr filas = rt::Collection::New();
        if (!p_InterfazAlmacenamiento.booRecuperarDatos(m_Campos, m_Tablas, m_Opciones, m_Orden, filas))
            return;
        correcto =
            AgruparPorPrimerValor(filas, [&](const std::string& nombre, const rt::CollectionPtr& grupo) {
                auto conexion = std::make_shared<clsConexion>();
                if (!conexion->booCargarConexion(nombre, grupo)) return false;
                m_colConexiones->Add(conexion, conexion->strNombre());
                return true;
            });
    });
    return correcto && trap.Ok();
}

std::string clsGestorConexSQL::strNombreCampoBas(std::string_view p_strConexion, std::string_view p_StrObjeto,
                                                 std::string_view p_strPropiedad) {
    try {
        return m_colConexiones->Item(p_strConexion)
            .As<clsConexion>()
            ->strNombreCampoBas(p_StrObjeto, p_strPropiedad);
    } catch (...) {
        return "";
    }
}

bool clsGestorConexSQL::booGenerarSQLConexion(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                                              gobj::clsgestorObjetos& p_GestorObjetos,
                                              rt::CollectionPtr& p_SQL, int p_intTipo) {
    std::shared_ptr<clsConexion> conexion;
    rt::Trap trap("Generar SQL");
    if (!trap.Step([&] { conexion = m_colConexiones->Item(p_strConexion).As<clsConexion>(); })) return false;
    if (!p_SQL) rt::Raise(rt::err::ObjectNotSet);
    return conexion->booGenerarSQL(p_Datos, p_GestorObjetos, p_SQL, p_intTipo);
}

bool clsGestorConexSQL::booGenerarPublico(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                                          gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_SQL,
                                          int p_intTipo, const char* p_strTitulo) {
    bool correcto = false;
    rt::Trap trap(p_strTitulo);
    trap.Step(
        [&] { correcto = booGenerarSQLConexion(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, p_intTipo); });
    return correcto;
}

bool clsGestorConexSQL::booGenerarINSERT(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                                         gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_SQL) {
    return booGenerarPublico(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, kINSERT, "Generar INSERT");
}
bool clsGestorConexSQL::booGenerarUPDATE(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                                         gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_SQL) {
    return booGenerarPublico(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, kUPDATE, "Generar UPDATE");
}
bool clsGestorConexSQL::booGenerarDELETE(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                                         gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_SQL) {
    return booGenerarPublico(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, kDELETE, "Generar DELETE");
}
bool clsGestorConexSQL::booGenerarSELECT(std::string_view p_strConexion, rt::CollectionPtr& p_Datos,
                                         gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_SQL) {
    return booGenerarPublico(p_strConexion, p_Datos, p_GestorObjetos, p_SQL, kSELECT, "Generar SELECT");
}

bool clsGestorConexSQL::booGenerarCONSULTA(std::string_view p_strConexion, const rt::CollectionPtr& p_Valores,
                                           const rt::CollectionPtr& p_CamposOrden,
                                           const rt::CollectionPtr& p_CamposWhere,
                                           gobj::clsgestorObjetos& p_GestorObjetos, std::string& p_strSQL) {
    bool correcto = false;
    rt::Trap trap("Generar CONSULTA");
    trap.Step([&] {
        p_strSQL.clear();
        const auto conexion = m_colConexiones->Item(p_strConexion).As<clsConexion>();
        std::string texto;
        correcto =
            conexion->booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere, p_GestorObjetos, texto);
        if (correcto) p_strSQL = texto;
    });
    return correcto;
}

rt::Variant clsGestorConexSQL::booBAS_MEM(std::string_view p_strConexion, const rt::CollectionPtr& p_BAS,
                                          const rt::CollectionPtr& p_MEM,
                                          gobj::clsgestorObjetos& p_GestorObjetos) {
    rt::Variant resultado;
    rt::Trap trap("BAS->MEM");
    trap.Step([&] {
        const auto conexion = m_colConexiones->Item(rt::UCase(rt::Trim(p_strConexion))).As<clsConexion>();
        if (conexion->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos).ToBool()) resultado = true;
    });
    return resultado;
}

clsGestorConexSQL::ConversionBAS_MEM clsGestorConexSQL::PrepararBAS_MEM(
    std::string_view p_strConexion, gobj::clsgestorObjetos& p_GestorObjetos) {
    // Only a known connection of one table has its columns read ahead; any
    // other goes through booBAS_MEM row by row, with its boxes.
    std::shared_ptr<const clsConexionTabla> tabla;
    try {
        const std::string clave = rt::UCase(rt::Trim(p_strConexion));
        if (m_colConexiones && m_colConexiones->Contains(clave)) {
            const auto conexion = m_colConexiones->Item(clave).As<clsConexion>();
            if (conexion && conexion->colTablasConexion()->Count() == 1)
                tabla = conexion->colTablasConexion()->Item(1).As<clsConexionTabla>();
        }
    } catch (...) {
        tabla.reset();
    }
    if (!tabla) {
        return [this, conexion = std::string(p_strConexion), &p_GestorObjetos](
                   const rt::CollectionPtr& p_BAS, const rt::CollectionPtr& p_MEM) {
            return booBAS_MEM(conexion, p_BAS, p_MEM, p_GestorObjetos);
        };
    }
    auto columnas =
        std::make_shared<const std::vector<ColumnaBAS_MEM>>(tabla->ColumnasBAS_MEM(p_GestorObjetos));
    return
        [tabla, columnas, &p_GestorObjetos](const rt::CollectionPtr& p_BAS, const rt::CollectionPtr& p_MEM) {
            return tabla->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos, columnas.get()) ? rt::Variant(true)
                                                                                    : rt::Variant();
        };
}

void clsGestorConexSQL::DiseñoBaseDatos(rt::CollectionPtr& p_Lista) {
    rt::Trap trap("Diseño Base Datos");
    trap.Step([&] {
        if (!p_Lista) rt::Raise(rt::err::ObjectNotSet);
        p_Lista->Clear();
        for (const rt::Variant& v : *m_colConexiones)
            v.As<clsConexion>()->DiseñoBaseDatos(p_Lista, m_colTablasExternas);
    });
}

}  // namespace gescon
