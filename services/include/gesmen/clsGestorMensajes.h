#pragma once
// The message manager (QJ03604_GESMEN): the texts of the message table of
// the reference database by message object ("CON", "PAN", "CLS", "VAL"),
// code and language ("E" Basque, anything else Spanish).
//
//     gesmen::clsGestorMensajes mensajes;
//     if (!mensajes.booInicializar(App().path + "\\HQ036R04.MDB", "CON", "CON").ToBool()) ...
//     std::string texto = mensajes.strMensaje("PAN", 23, "E");
//
// The manager opens the database itself, shared and read-only, and keeps it
// open for its whole life. It holds every message of two objects in memory
// (a global and a local table) and looks any other up in the database one at
// a time, remembering the last 500 texts it found: the oldest remembered
// text is forgotten first, whether or not it was asked for again, and an
// empty text is never remembered. The object and the code are bound to the
// queries as values; the table and column names must be plain names.
//
// Every member traps its errors and shows them in an information box; none
// raises.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "db/db.h"
#include "rt/collection.h"
#include "rt/object.h"
#include "rt/variant.h"

namespace gesmen {

// The messages of one message object held in memory: the Spanish and the
// Basque text of each code.
class clsTablaMensajes : public rt::Object {
  public:
    clsTablaMensajes();
    std::string TypeName() const override { return "clsTablaMensajes"; }

    // The object it holds; empty while the table is empty.
    const std::string& strNombre() const { return m_strNombre; }
    void strNombre(std::string p_strNombre) { m_strNombre = std::move(p_strNombre); }

    // Empties the table and its name. Always an Empty variant.
    rt::Variant Inicializar();
    // Stores both texts of a code as given (not trimmed). A text whose key
    // is taken shows the error titled "Agregar Mensaje"; True only when both
    // were stored.
    bool booAgregarMensaje(int32_t p_lngIndice, std::string_view p_strMensaje_CAS,
                           std::string_view p_strMensaje_EUS);
    // The text of the code in the language ("E" Basque, anything else
    // Spanish). A code that is not there shows "No se encuentra el mensaje
    // número '<code>':'<language as given>' en la tabla '<name>'" with the
    // exclamation icon, titled "Mensaje", and gives "".
    std::string strMensaje(int32_t p_lngIndice, std::string_view p_strIdioma);

  private:
    std::string m_strNombre;
    rt::CollectionPtr m_colMensajes;
};

class clsGestorMensajes : public rt::Object {
  public:
    // The number of texts remembered from database look-ups.
    static constexpr size_t kTamanoCache = 500;

    clsGestorMensajes();
    ~clsGestorMensajes() override;
    clsGestorMensajes(const clsGestorMensajes&) = delete;
    clsGestorMensajes& operator=(const clsGestorMensajes&) = delete;
    std::string TypeName() const override { return "clsGestorMensajes"; }

    // The columns and the table of every query (defaults "TXT_CAS",
    // "TXT_EUS", "OBJETO", "CODIGO", "MENSAJES").
    const std::string& strCampoCas() const { return m_strCampoCas; }
    void strCampoCas(std::string p) { m_strCampoCas = std::move(p); }
    const std::string& strCampoEus() const { return m_strCampoEus; }
    void strCampoEus(std::string p) { m_strCampoEus = std::move(p); }
    const std::string& strCampoObjeto() const { return m_strCampoObjeto; }
    void strCampoObjeto(std::string p) { m_strCampoObjeto = std::move(p); }
    const std::string& strCampoCodigo() const { return m_strCampoCodigo; }
    void strCampoCodigo(std::string p) { m_strCampoCodigo = std::move(p); }
    const std::string& strTabla() const { return m_strTabla; }
    void strTabla(std::string p) { m_strTabla = std::move(p); }

    // Opens the database (closing the one held) and loads the global and the
    // local table. A Boolean variant: True when all of it succeeded, which
    // also empties the remembered texts. A database that cannot be opened
    // shows its error titled "Conectar Servidor de Mensajes"; a row that
    // cannot be read titled "Cargar Tabla".
    rt::Variant booInicializar(std::string_view p_strBaseDatos, std::string_view p_strTablaGlobal,
                               std::string_view p_strTablaLocal);
    // Loads another object into the local table (nothing is read when it
    // holds that object already). False for an empty name.
    bool booCargarTablaMensajes(std::string_view p_strNombre);
    // The text, trimmed: from the global table when the object is its, else
    // from the local table when it is its, else from the database. "" when
    // there is none.
    std::string strMensaje(std::string_view p_strObjeto, int32_t p_lngCodigo, std::string_view p_strIdioma);
    // The text from the remembered ones or from the database, trimmed; ""
    // without a box when the database has none. The language code is only
    // trimmed and upper-cased: "E" reads the Basque column, any other the
    // Spanish one, and each code is remembered apart.
    std::string strMensajeInmediato(std::string_view p_strObjeto, int32_t p_lngCodigo,
                                    std::string_view p_strIdioma);

  private:
    bool booCargarTabla(clsTablaMensajes& p_Tabla, std::string_view p_strNombre);
    // The start of every query: SELECT * FROM [table] WHERE [object] = ?.
    std::string strConsulta() const;

    // Texts found in the database, forgotten in the order they were found.
    class Cache {
      public:
        const std::string* Buscar(const std::string& clave) const;
        void Guardar(const std::string& clave, std::string texto);
        void Vaciar();
        size_t Tamano() const { return textos_.size(); }

      private:
        std::unordered_map<std::string, std::string> textos_;
        std::deque<std::string> orden_;
    };

    std::string m_strCampoCas = "TXT_CAS";
    std::string m_strCampoEus = "TXT_EUS";
    std::string m_strCampoObjeto = "OBJETO";
    std::string m_strCampoCodigo = "CODIGO";
    std::string m_strTabla = "MENSAJES";
    db::DatabasePtr m_Dtb;
    std::shared_ptr<clsTablaMensajes> m_TablaGlobal;
    std::shared_ptr<clsTablaMensajes> m_TablaLocal;
    Cache m_Cache;
};

}  // namespace gesmen
