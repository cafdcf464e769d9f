#pragma once
// The printing of one declaration on its official pages: form 036 as nine
// sheets (the annex sheets through clsGrupos), form 037 as one page, each in
// the copies for the administration and for the taxpayer; and, before that,
// the print values of the declaration: the values only the printed form
// shows, written back into the declaration's objects.

#include <cstdint>
#include <memory>
#include <string>

#include "gext/clsPDF.h"
#include "gmi/clsGestorMensajes.h"
#include "gmi/clsGestorParametros.h"
#include "gobj/clsgestorObjetos.h"
#include "qjm/GestorProgreso.h"
#include "qjm/ProcesadorImpresion.h"
#include "rt/collection.h"

namespace qjm {

class clsImprimir {
  public:
    std::shared_ptr<gobj::clsgestorObjetos> clsGestorObjetos;
    std::shared_ptr<gmi::clsGestorParametros> clsGestorParametros;
    std::shared_ptr<gmi::clsGestorMensajes> clsGestorMensajes;
    std::shared_ptr<IProcesadorImpresion> clsProcesadorImpresion;
    // The run's progress window (advanced by form 036 only).
    IGestorProgreso* clsGestorProgreso = nullptr;
    // The declaration.
    rt::CollectionPtr colDatos = rt::Collection::New();
    // The declaration's barcode images, when it has any: they hold the
    // taxpayer's data and only the administration's copies show them, so
    // they are deleted as soon as the last of those copies is drawn.
    std::shared_ptr<gext::clsPDF> clsPDF;

    // Every copy of form 037 (one print document) or of form 036 (one
    // document a copy); True when no step failed. A copy count that is not a
    // whole number from 0 up prints nothing and answers False.
    bool booImprimirDeclaracion037();
    bool booImprimirDeclaracion036();
    // One sheet (1 to 9) of one copy of form 036.
    bool booImprimirHojasModelo036(int16_t p_intNumHoja, bool p_booAdministracion);
    // The print values of the declaration; True when no run-time error
    // occurred.
    bool booObtenerValoresImpresion();

  private:
    // Rewrites a date property from YYYYMMDD to DD/MM/YYYY, in the instance
    // given or in the declaration's object of that name.
    void FormatearFecha(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                        rt::CollectionPtr p_Instancia = nullptr);

    std::string Texto(const std::string& p_strCodigo);
    // A copy count of the parameters.
    int16_t Copias(const std::string& p_strParametro);
    // The copy marks of OTROS: the copy's name and, for a taxpayer copy, no
    // barcode and the text that says so.
    void MarcarEjemplar(bool p_booAdministracion);
    // Deletes the barcode images (nothing when there are none).
    void BorrarCodigoBarras();
    void Avanzar(int64_t p_lngPuntos);
    std::string LeerTexto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                          rt::CollectionPtr p_Instancia = nullptr);
    void Escribir(const std::string& p_strObjeto, const std::string& p_strPropiedad, const rt::Variant& p_Valor,
                  rt::CollectionPtr p_Instancia = nullptr);
};

}  // namespace qjm
