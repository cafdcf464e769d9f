#pragma once
// The run of the print module: the services of the whole run, loaded once
// at start-up (parameters, record formats, object definitions, error
// formats, print definitions and printer, messages), the support copies of
// the run's exchange files, and the loop over the print data file that
// groups its records into declarations and has each processed. What the
// main program learns of the run is the print error file, written at the
// end of the loop; a start-up failure writes nothing to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "qjm/GestorProgreso.h"
#include "qjm/ProcesadorImpresion.h"
#include "rt/collection.h"

namespace gext {
class clsPDF;
}
namespace gfic {
class clsProcesadorFicheros;
}
namespace gmi {
class ClsGestorErrores;
class clsGestorMensajes;
class clsGestorParametros;
class clsInterfazAlmac;
}  // namespace gmi
namespace gobj {
class clsgestorObjetos;
}

namespace qjm {

class clsMain {
  public:
    // What the program gives the run: its print processor and, for tests,
    // the barcode image object of each declaration.
    struct Fabricas {
        std::function<std::shared_ptr<IProcesadorImpresion>()> procesadorImpresion;
        std::function<std::shared_ptr<gext::clsPDF>()> imagenesPDF;
    };

    // `p_strLineaComandos`: the whole command line, the path of the print
    // parameter file (empty: the parameter dialog asks for the values).
    // Creates the run's services; a service that cannot be created stays
    // absent and the step that needs it fails.
    clsMain(std::string p_strLineaComandos, Fabricas p_Fabricas);
    ~clsMain();
    clsMain(const clsMain&) = delete;
    clsMain& operator=(const clsMain&) = delete;

    // The whole run; True when the start-up, the loop and every declaration
    // succeeded (a cancel alone leaves it True).
    bool booRealizarDeclaraciones(IGestorProgreso& p_GestorProgreso);

  private:
    bool booInicializarAplicacion(bool& p_booAceptado);
    bool booLeerFicheroDatos(IGestorProgreso& p_GestorProgreso);
    bool booTratarDeclaracion(rt::CollectionPtr& p_Grupo, rt::CollectionPtr& p_colErrores,
                              IGestorProgreso& p_GestorProgreso);
    std::string Texto(const std::string& p_strCodigo, const std::string& p_strTipo);
    // Appends an entry of the loop itself (declaration number 0).
    void Anotar(const std::string& p_strCodigo, const std::string& p_strTipo, const std::string& p_strDescripcion,
                const std::string& p_strReferencia, rt::CollectionPtr& p_colErrores);

    std::string strLineaComandos_;
    Fabricas fabricas_;
    // The eight services, in the order of their creation.
    std::shared_ptr<gmi::clsGestorParametros> clsGestorParametros_;
    std::shared_ptr<gfic::clsProcesadorFicheros> clsProcesadorFicheros_;
    std::shared_ptr<IProcesadorImpresion> clsProcesadorImpresion_;
    std::shared_ptr<gmi::clsInterfazAlmac> clsInterfazAlmac_;
    std::shared_ptr<gobj::clsgestorObjetos> clsGestorObjetos_;
    std::shared_ptr<gmi::ClsGestorErrores> clsGestorErrores_;
    std::shared_ptr<gfic::clsProcesadorFicheros> clsProcesadorPDF_036_;
    std::shared_ptr<gmi::clsGestorMensajes> clsGestorMensajes_;
    // Declarations handed to processing so far.
    int32_t lngContadorDeclaraciones_ = 0;
};

}  // namespace qjm
