#pragma once
// The print module's texts: the message file "MENSAJES.TXT" (code, type,
// Spanish text, Basque text, "|"-separated) loaded into a table and answered
// by code, type and language. Not the main program's message manager, which
// reads the reference database.

#include <string>

#include "rt/collection.h"
#include "rt/object.h"

namespace gmi {

// The message table: entries keyed "K_" + code + "_" + type (both trimmed
// and upper-cased), each a collection with "CODIGO", "TIPO", "DES_CAS" and
// "DES_EUS" as they stand in the file.
class clsTablaMensajes {
  public:
    clsTablaMensajes();
    // Removes every entry; errors are passed over.
    void Inicializar();
    // Stores the entry under its key; a key already present shows the box
    // "Agregar Mensaje" and answers false.
    bool booAgregarMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                           const rt::CollectionPtr& p_Mensaje);
    // The text of the language ("C" Spanish, "E" Basque); a missing entry
    // shows the warning box "Mensaje" and answers "".
    std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                           const std::string& p_strIdioma);

  private:
    rt::CollectionPtr colMensajes_;
};

class clsGestorMensajes : public rt::Object {
  public:
    std::string TypeName() const override { return "clsGestorMensajes"; }

    // The path of the message file.
    void strFicheroMensajes(const std::string& p_strFicheroMensajes) {
        strFicheroMensajes_ = p_strFicheroMensajes;
    }
    // Loads the file into the table (which is not emptied first).
    bool booCargarTabla();
    // The text, trimmed; a language other than "E" answers Spanish.
    std::string strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                           const std::string& p_strIdioma);

  private:
    std::string strFicheroMensajes_;
    clsTablaMensajes tabla_;
};

}  // namespace gmi
