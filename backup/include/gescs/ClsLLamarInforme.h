#pragma once
// The launcher of the restore preview report: takes the report's parameters
// and the names of the queries it may read, shows the report window and
// waits until it has closed, then offers the user's answer.

#include <string>
#include <string_view>

#include "rt/collection.h"
#include "rt/object.h"

namespace gescs {

class ClsLLamarInforme : public rt::Object {
  public:
    ClsLLamarInforme();
    ~ClsLLamarInforme() override;
    std::string TypeName() const override { return "ClsLLamarInforme"; }

    // Language: "C" Spanish, "E" Basque.
    std::string strIdioma;
    // True once a report the user accepted has closed.
    bool booAceptar = false;
    // The database extracted from the archive (the report's data), the
    // reference database (its definitions), the INI file of the column
    // widths and the archive's path.
    std::string strBDE;
    std::string strBDL;
    std::string strConfiguracion;
    std::string strRutaCs;

    // Adds a query name the report may read, keyed by itself. A name already
    // there shows the failure in a box titled "Agregar Consultas" and
    // answers False.
    bool booAgregarConsultas(std::string_view p_strNombreConsultas);
    // Shows the report window and returns once it has closed; booAceptar
    // then holds the answer.
    void MostrarFormularioInforme();

  private:
    rt::CollectionPtr colConsultas_;
};

}  // namespace gescs
