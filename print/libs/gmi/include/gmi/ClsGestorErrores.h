#pragma once
// The print error file: the problems a print run found, each an error entry
// ("CORRELATIVO", "CODIGO", "TIPO", "DESCRIPCION", "REFERENCIA"), written as
// fixed-width records of the format "ERROR" of the error formats file. A
// description longer than its field goes on in continuation records with
// the code "000" and the type "-----".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/collection.h"
#include "rt/object.h"

namespace gfic {
class clsProcesadorFicheros;
}

namespace gmi {

class ClsGestorErrores : public rt::Object {
  public:
    ClsGestorErrores();
    ~ClsGestorErrores() override;
    std::string TypeName() const override { return "ClsGestorErrores"; }

    // The code of the entries of booGrabarErrorEjGrave.
    std::string strCodigoErroresEjecucion;
    // The print error file.
    std::string strFicheroErrores;

    // Loads the error formats file into the writer's own record engine.
    bool booInicializar(const std::string& p_strFichero);
    // Appends every entry of the list; stops at the first that fails.
    bool booGrabarListaErrores(const rt::CollectionPtr& p_Errores);
    // Appends a grave entry ("GRV", declaration 0) with the code
    // strCodigoErroresEjecucion.
    bool booGrabarErrorEjGrave(const std::string& p_strDescripcion, const std::string& p_strRef);
    // Appends the records of one entry.
    bool booGrabarError(const rt::CollectionPtr& p_Errores);
    // Appends a new entry, without key, to p_colErrores.
    bool booActualizarColeccionErrores(int16_t p_intNumeroDeclaracion, const std::string& p_strCodigo,
                                       const std::string& p_strTipo, const std::string& p_strDescripcion,
                                       const std::string& p_strReferencia, rt::CollectionPtr& p_colErrores);

    // The pieces a description is cut into for a field of `width`
    // characters: at the last blank that keeps a piece within the field, or
    // within a word that is longer than the field. No character is lost.
    static std::vector<std::string> DescomponerDescripcion(const std::string& descripcion, int32_t width);

  private:
    class Salida;
    bool EscribirEntrada(Salida& salida, const rt::CollectionPtr& entrada);
    std::unique_ptr<gfic::clsProcesadorFicheros> procesador_;
};

}  // namespace gmi
