// The payload records of forms 036 and 037: each a fixed-width record of
// the barcode record formats, built from the file texts of the
// declaration's objects and, for the records that list boxes, a box table.
#include "FuncGenerales.h"
#include "clsFicheroPDF.h"
#include "common/WMZ_COL.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace qjm {

namespace {

// Both ends count, so the table of options has 14 rows. These numbers lie above the 9000 at which
// BorrarPartidasPDF cuts the other box tables, so the options need the table that
// booObtenerTablaPartidasOPE makes.
constexpr int32_t kPrimeraOpcion = 10001;
constexpr int32_t kUltimaOpcion = 10014;

}  // namespace

// p_MAC_FIC is a working collection: each builder empties it and fills it with the values of its
// own record, while the finished records gather in p_colPDF. A failed builder makes the result
// false, but the records of the others stay.
bool clsFicheroPDF::booObtenerColRegsPDF_036(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    bool ok = true;
    rt::Trap trap("Obtener MAC FIC");
    trap.Step([&] {
        using Constructor = bool (clsFicheroPDF::*)(rt::CollectionPtr&, rt::CollectionPtr&);
        // R000 comes first: the values it works out stay in OTROS, which R001 and R002 merge
        // without a calculation of their own.
        const Constructor constructores[] = {
            &clsFicheroPDF::booObtenerReg000PDF, &clsFicheroPDF::booObtenerReg001PDF,
            &clsFicheroPDF::booObtenerReg002PDF, &clsFicheroPDF::booObtenerReg003PDF,
            &clsFicheroPDF::booObtenerReg004PDF, &clsFicheroPDF::booObtenerReg005PDF,
            &clsFicheroPDF::booObtenerReg006PDF, &clsFicheroPDF::booObtenerReg007PDF,
            &clsFicheroPDF::booObtenerReg008PDF, &clsFicheroPDF::booObtenerReg009PDF};
        // Every builder runs; each that succeeds moves the bar one point.
        for (Constructor constructor : constructores) {
            if (!(this->*constructor)(p_MAC_FIC, p_colPDF)) {
                ok = false;
                continue;
            }
            if (!clsGestorProgreso) rt::Raise(rt::err::ObjectNotSet);
            clsGestorProgreso->curProgreso(clsGestorProgreso->curProgreso() + rt::Currency::FromUnits(1));
        }
    });
    return ok && trap.Ok();
}

// p_booTexto is handed to the object manager, while p_booSoloTextos drops the boxes whose property
// is neither STR nor BOO. They are separate because form 037 asks for true and false and so keeps
// its numeric boxes, whereas R001 uses true for both and R002 false for both. An empty table is
// not a failure.
bool clsFicheroPDF::booTablaPartidas(bool p_booTexto, bool p_booSoloTextos, rt::CollectionPtr& p_Tabla) {
    rt::CollectionPtr declaracion = colDatos->Col("DECLARACION");
    if (!clsGestorObjetos->booObtenerTablaPartidas(declaracion, "DECLARACION", p_Tabla, p_booTexto)) return false;
    BorrarPartidasPDF(p_Tabla);
    if (p_booSoloTextos) BorrarPartidasNumericasPDF(*clsGestorObjetos, p_Tabla, colDatos);
    return true;
}

// Each Then runs only if what went before succeeded. The order matters: the calculated values go
// into OTROS, booFundirObjetos takes OTROS into p_MAC_FIC, and booTerminarRegistro works from
// that, so a value calculated later would miss the record.
bool clsFicheroPDF::booObtenerReg000PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    rt::Trap trap("booObtenerReg000PDF");
    trap.Step([&] { WMZ_COL::VaciarColeccion(p_MAC_FIC); });
    trap.Then([&] {
        if (!booObtenerValoresCalculadosR000PDF(*clsGestorObjetos, colDatos)) trap.Fail();
    });
    trap.Then([&] {
        if (!booFundirObjetos(p_MAC_FIC, {"DECLARACION", "DECLARANTE", "REPRESENTANTE", "OTROS"})) trap.Fail();
    });
    trap.Then([&] {
        if (!booTerminarRegistro("R000", p_MAC_FIC, p_colPDF)) trap.Fail();
    });
    return trap.Ok();
}

bool clsFicheroPDF::booRegistroDePartidas(const std::string& p_strTipo, const std::string& p_strTabla,
                                          bool p_booTexto, rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    rt::Trap trap("booObtenerReg" + rt::Mid(p_strTipo, 2) + "PDF");
    trap.Step([&] { WMZ_COL::VaciarColeccion(p_MAC_FIC); });
    trap.Then([&] {
        if (!booFundirObjetos(p_MAC_FIC, {"DECLARACION", "DECLARANTE", "OTROS"})) trap.Fail();
    });
    // A declaration without such boxes has no such record.
    trap.Then([&] {
        rt::CollectionPtr tabla = rt::Collection::New();
        if (!booTablaPartidas(p_booTexto, p_booTexto, tabla)) {
            trap.Fail();
            return;
        }
        if (tabla->Count() == 0) return;
        p_MAC_FIC->Add(rt::Variant(tabla), p_strTabla);
        if (!booTerminarRegistro(p_strTipo, p_MAC_FIC, p_colPDF)) trap.Fail();
    });
    return trap.Ok();
}

bool clsFicheroPDF::booObtenerReg001PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    return booRegistroDePartidas("R001", "TABLA_PARTIDAS_STR", true, p_MAC_FIC, p_colPDF);
}

bool clsFicheroPDF::booObtenerReg002PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    return booRegistroDePartidas("R002", "TABLA_PARTIDAS_NUM", false, p_MAC_FIC, p_colPDF);
}

// p_Calculados works out the OTROS values for one instance and reads that instance from colDatos,
// so p_strObjeto must be the very name the method looks up, as "SOCIO" is for R004. A declaration
// without the collection gives true and no record.
bool clsFicheroPDF::booRegistrosAnexo(const std::string& p_strColeccion, const std::string& p_strObjeto,
                                      const std::string& p_strTipo,
                                      bool (clsFicheroPDF::*p_Calculados)(gobj::clsgestorObjetos&,
                                                                          rt::CollectionPtr&),
                                      rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    rt::Trap trap("booObtenerReg" + rt::Mid(p_strTipo, 2) + "PDF");
    if (!booExisteColeccion(colDatos, p_strColeccion)) return true;
    rt::CollectionPtr coleccion;
    trap.Step([&] { coleccion = colDatos->Col(p_strColeccion); });
    // The test of coleccion covers the case where the step above failed and left it null.
    // Positions count from 1.
    for (int32_t i = 1; coleccion && i <= coleccion->Count(); ++i) {
        trap.Step([&] { WMZ_COL::VaciarColeccion(p_MAC_FIC); });
        // The instance stands in the declaration as its object while its
        // record is made.
        trap.Step([&] { colDatos->Add(coleccion->Item(i), p_strObjeto); });
        // Needs the instance in place and must come before the merge, which takes the new OTROS
        // values along; they replace those of the instance before.
        trap.Step([&] {
            if (!(this->*p_Calculados)(*clsGestorObjetos, colDatos)) trap.Fail();
        });
        trap.Then([&] {
            if (!booFundirObjetos(p_MAC_FIC, {"DECLARACION", "DECLARANTE", p_strObjeto.c_str(), "OTROS"}) ||
                !booTerminarRegistro(p_strTipo, p_MAC_FIC, p_colPDF))
                trap.Fail();
        });
        // Stands outside the conditional steps so that it runs after a failure too. Otherwise the
        // next instance would be added under a name still in use, and a stray object would stay in
        // colDatos for the annex sheets, which use the same names.
        FuncGenerales::QuitarElementoColeccion(p_strObjeto, colDatos);
    }
    return trap.Ok();
}

bool clsFicheroPDF::booObtenerReg003PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    return booRegistrosAnexo("COLECCION_PARTICIPES", "PARTICIPE", "R003",
                             &clsFicheroPDF::booObtenerValoresCalculadosR003PDF, p_MAC_FIC, p_colPDF);
}

bool clsFicheroPDF::booObtenerReg004PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    return booRegistrosAnexo("COLECCION_SOCIOS", "SOCIO", "R004", &clsFicheroPDF::booObtenerValoresCalculadosR004PDF,
                             p_MAC_FIC, p_colPDF);
}

bool clsFicheroPDF::booObtenerReg005PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    return booRegistrosAnexo("COLECCION_ACTIVIDADES", "ACTIVIDAD", "R005",
                             &clsFicheroPDF::booObtenerValoresCalculadosR005PDF, p_MAC_FIC, p_colPDF);
}

bool clsFicheroPDF::booObtenerReg006PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    return booRegistrosAnexo("COLECCION_ENTIDADES", "ENTIDAD", "R006",
                             &clsFicheroPDF::booObtenerValoresCalculadosR006PDF, p_MAC_FIC, p_colPDF);
}

bool clsFicheroPDF::booObtenerReg007PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    rt::Trap trap("booObtenerReg007PDF");
    trap.Step([&] { WMZ_COL::VaciarColeccion(p_MAC_FIC); });
    trap.Then([&] {
        if (!booFundirObjetos(p_MAC_FIC, {"DECLARACION", "DECLARANTE", "OTROS"})) trap.Fail();
    });
    // The general-regime option is carried as "O" when taken, whatever came
    // before.
    trap.Step([&] {
        const std::string opcion = Leer("DECLARACION", "RG_IVA_OPC_SUJ");
        const std::string clave =
            "K_" + std::to_string(clsGestorObjetos->lngContador("DECLARACION", "RG_IVA_OPC_SUJ"));
        // The merged values are keyed by the property's counter. The item is taken out and added
        // again because a key cannot be held twice; "S" becomes "O" and anything else the empty
        // text.
        p_MAC_FIC->Remove(clave);
        p_MAC_FIC->Add(rt::Variant(std::string(opcion == "S" ? "O" : "")), clave);
    });
    trap.Then([&] {
        rt::CollectionPtr tabla = rt::Collection::New();
        rt::CollectionPtr declaracion = colDatos->Col("DECLARACION");
        // The number of rows cannot tell whether an option is set, since a complete table has its
        // 14 rows in any case; this flag tells it.
        bool conValores = false;
        if (!booObtenerTablaPartidasOPE(declaracion, tabla, conValores)) {
            trap.Fail();
            return;
        }
        if (!conValores) return;
        p_MAC_FIC->Add(rt::Variant(tabla), "TABLA_PARTIDAS_OPE");
        if (!booTerminarRegistro("R007", p_MAC_FIC, p_colPDF)) trap.Fail();
    });
    return trap.Ok();
}

bool clsFicheroPDF::booObtenerReg008PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    rt::Trap trap("booObtenerReg008PDF");
    trap.Step([&] { WMZ_COL::VaciarColeccion(p_MAC_FIC); });
    // Val gives 0 for an empty text, so a declaration without an account number ends here with no
    // record and no failure.
    trap.Then([&] {
        // Only a declaration with a bank account number.
        if (rt::Val(Leer("DECLARACION", "NUMCTA")) <= 0) return;
        if (!booFundirObjetos(p_MAC_FIC, {"DECLARACION"}) || !booTerminarRegistro("R008", p_MAC_FIC, p_colPDF))
            trap.Fail();
    });
    return trap.Ok();
}

bool clsFicheroPDF::booObtenerReg009PDF(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    rt::Trap trap("booObtenerReg009PDF");
    trap.Step([&] { WMZ_COL::VaciarColeccion(p_MAC_FIC); });
    // Comes before the test of VIA, because the calculation is what copies the street into OTROS.
    trap.Step([&] {
        if (!booObtenerValoresCalculadosR009PDF(*clsGestorObjetos, colDatos)) trap.Fail();
    });
    // Only a declaration whose census-data address has a street.
    bool conVia = false;
    // If the read fails, conVia stays false and no record is made, but the failure still shows in
    // the result.
    trap.Step([&] { conVia = !rt::Trim(Leer("OTROS", "VIA")).empty(); });
    if (!conVia) return trap.Ok();
    trap.Then([&] {
        if (!booFundirObjetos(p_MAC_FIC, {"DECLARACION", "OTROS"}) || !booTerminarRegistro("R009", p_MAC_FIC, p_colPDF))
            trap.Fail();
    });
    return trap.Ok();
}

// p_booConValores is only set to true here and not to false, so the caller must pass it as false.
// The table gets a row for each option, whether it is set or not.
bool clsFicheroPDF::booObtenerTablaPartidasOPE(rt::CollectionPtr& p_ValoresObjeto, rt::CollectionPtr& p_TablaPartidas,
                                               bool& p_booConValores) {
    bool ok = false;
    rt::Trapped("Obtener Tabla de Partidas", [&] {
        auto leer = [&](const std::string& objeto, const std::string& propiedad) {
            std::string valor;
            clsGestorObjetos->RecuperarValor(objeto, propiedad, valor, p_ValoresObjeto);
            return valor;
        };
        for (int32_t partida = kPrimeraOpcion; partida <= kUltimaOpcion; ++partida) {
            std::string objeto, propiedad;
            // A box number without a property ends the loop with ok still false. The rows already
            // added stay in the table, so it is of use only when the result is true.
            if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad)) return;
            const std::string limite = leer(objeto, propiedad);
            // The limit is held in the property itself and the two marks in properties of the same
            // name with _DES and _REV added.
            const bool destino = !rt::Trim(leer(objeto, propiedad + "_DES")).empty();
            const bool revocacion = !rt::Trim(leer(objeto, propiedad + "_REV")).empty();
            const bool conLimite = !rt::Trim(limite).empty();
            if (conLimite || destino || revocacion) p_booConValores = true;
            rt::CollectionPtr fila = rt::Collection::New();
            // A missing value is held as one blank and not as the empty text. A limit of "300"
            // with no _DES mark and a _REV mark set gives the row "300", " ", "V".
            fila->Add(rt::Variant(conLimite ? limite : std::string(" ")), "OPE_SLIM");
            fila->Add(rt::Variant(std::string(destino ? "D" : " ")), "OPE_DESTINO");
            fila->Add(rt::Variant(std::string(revocacion ? "V" : " ")), "OPE_REVOCACION");
            p_TablaPartidas->Add(rt::Variant(fila), "K_" + std::to_string(partida));
        }
        ok = true;
    });
    return ok;
}

// Unlike R000 of form 036, there is no step here that works out values; OTROS is merged as it
// stands.
bool clsFicheroPDF::booObtenerColRegsPDF_037(rt::CollectionPtr& p_MAC_FIC, rt::CollectionPtr& p_colPDF) {
    rt::Trap trap("Obtener ColRegs PDF 037");
    trap.Step([&] { WMZ_COL::VaciarColeccion(p_MAC_FIC); });
    trap.Then([&] {
        if (!booFundirObjetos(p_MAC_FIC, {"DECLARACION", "DECLARANTE", "REPRESENTANTE", "OTROS"})) trap.Fail();
    });
    // One box table for both records, numeric boxes included, kept even
    // when it has no row.
    trap.Then([&] {
        rt::CollectionPtr tabla = rt::Collection::New();
        if (!booTablaPartidas(true, false, tabla)) {
            trap.Fail();
            return;
        }
        p_MAC_FIC->Add(rt::Variant(tabla), "TABLA_PARTIDAS_STR");
    });
    // Both records are made from the one merged collection, which is not emptied in between. If
    // R000 fails, R001 is still tried.
    trap.Then([&] {
        for (const char* tipo : {"R000", "R001"})
            if (!booTerminarRegistro(tipo, p_MAC_FIC, p_colPDF)) trap.Fail();
    });
    return trap.Ok();
}

}  // namespace qjm
