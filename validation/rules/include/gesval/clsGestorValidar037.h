#pragma once
// The rules of form 037, entered on one screen with the activity code, the
// start date and the income-tax and VAT boxes: the whole-declaration check
// (mandatory properties, the modification cause, the start date, the
// incompatibility and obligation tables "KTI_037" and "KTO_037", reduced
// income-tax and VAT rules), a declarant check and the activity-code
// catalogue. Error records as MotorValidacion.h tells.
//
//     auto validador = std::make_shared<gesval::clsGestorValidar037>();
//     validador->booInicializar(gestorObjetos, "DECLARANTE", "DECLARACION");
//     validador->colTablas(tablas);             // "KTI_037", "KTO_037"
//     validador->booAlmacenarEpigrafes(filas);
//     validador->booEstablecerTablas("KTI_037", "KTO_037");
//     rt::CollectionPtr errores = rt::Collection::New();
//     bool ok = validador->booValidarDeclaracion037(declaracion, errores);

#include <memory>
#include <string>
#include <string_view>

#include "gesval/MotorValidacion.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace gesval {

class clsGestorValidar037 : public rt::Object, protected detail::MotorValidacion {
  public:
    clsGestorValidar037();
    ~clsGestorValidar037() override;
    std::string TypeName() const override { return "clsGestorValidar037"; }

    using detail::MotorValidacion::colTablas;
    using detail::MotorValidacion::goGestorObjetos;
    using detail::MotorValidacion::strOBJ_DECLARACION;
    using detail::MotorValidacion::strOBJ_DECLARANTE;

    // Takes the object manager (shared, not copied) and the object names of
    // declarant and declaration.
    bool booInicializar(std::shared_ptr<gobj::clsgestorObjetos> p_GesObj, std::string_view p_strDecl,
                        std::string_view p_strCab);
    using detail::MotorValidacion::booEstablecerTablas;
    // p_colDatos: the DECLARANTE instance; a valid NIF must be a natural
    // person's (error 8).
    bool booValidarDeclarante(const rt::CollectionPtr& p_colDatos, const rt::CollectionPtr& p_colErrores);
    // p_colDatos: the DECLARACION instance.
    bool booValidarDeclaracion037(const rt::CollectionPtr& p_colDatos, const rt::CollectionPtr& p_colErrores);
    using detail::MotorValidacion::booValidarProvincia;
    using detail::MotorValidacion::booValidarSiglas;
    // Errors 12 and 15; p_booModulos: the activity allows modules.
    bool booSituacionIRPF(const rt::CollectionPtr& p_colAct, const rt::CollectionPtr& p_colErrores,
                          bool p_booModulos);
    // Errors 13, 14 and 16 to 21 for every declarant, with the activity's
    // flags.
    bool booSituacionIVA(const rt::CollectionPtr& p_colAct, const rt::CollectionPtr& p_colErrores,
                         bool p_booSimplif, bool p_booAgric, bool p_booComer);
    using detail::MotorValidacion::booNIFCorrecto;
    // The four flags of the activity code EPI_COD of the DECLARACION instance.
    bool booDefinirTipo(const rt::CollectionPtr& p_colDatos, bool& p_booSim, bool& p_booAgr, bool& p_booMod,
                        bool& p_booCom);
    using detail::MotorValidacion::booAlmacenarCatalogoEpigrafes;
    using detail::MotorValidacion::booAlmacenarEpigrafes;
    using detail::MotorValidacion::booExistenErrores;
    using detail::MotorValidacion::booMostrarErrores;
};

}  // namespace gesval
