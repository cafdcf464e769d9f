#pragma once
// The print module's own rules for a declaration before it is printed: the
// declarant's mandatory data, NIF and main activity epigraph, then the
// declaration's mandatory data, amounts and exercise. Every broken rule is
// a grave ("GRV") entry of the run's error entries.

#include <cstdint>
#include <memory>
#include <string>

#include "gmi/ClsGestorErrores.h"
#include "gmi/clsGestorMensajes.h"
#include "gmi/clsGestorParametros.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"

namespace qjm {

class clsValidaciones {
  public:
    std::shared_ptr<gmi::ClsGestorErrores> clsGestorErrores;
    std::shared_ptr<gmi::clsGestorMensajes> clsGestorMensajes;
    std::shared_ptr<gmi::clsGestorParametros> clsGestorParametros;
    std::shared_ptr<gobj::clsgestorObjetos> clsGestorObjetos;

    // The declaration number of the entries.
    void intNumeroDeclaracionProceso(int32_t p_intNumero) { intNumeroDeclaracionProceso_ = p_intNumero; }

    // True when no rule was broken. The main activity epigraph of a
    // declaration that passes its numeric test is left as its digits alone.
    bool booValidar(gobj::clsgestorObjetos& p_GestorObjetos, rt::CollectionPtr& p_Declaracion,
                    rt::CollectionPtr& p_Errores);

  private:
    bool booValidarDatosObligatorios(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Instancia,
                                     rt::CollectionPtr& p_Errores, const std::string& p_strObjeto,
                                     const std::string& p_strReferencia);
    bool booValidarCantidadesNoNegativas(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Instancia,
                                         rt::CollectionPtr& p_Errores, const std::string& p_strObjeto,
                                         const std::string& p_strReferencia);
    bool booValidarDeclarante(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Declaracion,
                              rt::CollectionPtr& p_Errores);
    bool booValidarDeclaracion(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Declaracion,
                               rt::CollectionPtr& p_Errores);
    bool booValidarEjercicio(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Declaracion,
                             rt::CollectionPtr& p_Errores);
    bool booValidarNIF(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Declaracion,
                       rt::CollectionPtr& p_Errores);
    bool booValidarActividadPrincipal(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Declaracion,
                                      rt::CollectionPtr& p_Errores);
    bool booValidarCuentaBancaria(const std::string& p_strEntidad, const std::string& p_strSucursal,
                                  const std::string& p_strDC, const std::string& p_strCuenta);

    // Appends a grave entry: the message text followed directly by `p_strValor`.
    void Anotar(const std::string& p_strCodigo, const std::string& p_strValor, const std::string& p_strReferencia,
                rt::CollectionPtr& p_Errores);
    std::string Idioma();
    // REF_DECL of DECLARACION, the reference of the entries.
    std::string Referencia(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_Declaracion);

    int32_t intNumeroDeclaracionProceso_ = 0;
};

}  // namespace qjm
