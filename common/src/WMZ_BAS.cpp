/*
 * Loads the rows of a query into a collection, each row being a collection of texts keyed by
 * column name in upper case, with nulls as empty texts.
 */
#include "common/WMZ_BAS.h"

#include "common/WMZ_COL.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace WMZ_BAS {

bool booBAS_CargarColeccion(const db::DatabasePtr& p_Dtb, rt::CollectionPtr& p_Col, std::string_view p_strSQL,
                            int32_t p_lngMaximo) {
    // Comes before the checks, so a failed load leaves no rows of an earlier one.
    WMZ_COL::VaciarColeccion(p_Col);
    db::RecordsetPtr registros;
    rt::Trap trap("booBAS_CargarColeccion");
    trap.Step([&] {
        if (!p_Dtb || !p_Col) rt::Raise(rt::err::ObjectNotSet);
        registros = p_Dtb->OpenRecordset(p_strSQL, db::dbOpenSnapshot, db::dbForwardOnly + db::dbReadOnly);
        int32_t leidos = 0;
        while (!registros->Eof()) {
            ++leidos;
            rt::CollectionPtr fila = rt::Collection::New();
            for (const db::Field& campo : registros->Fields())
                fila->Add(campo.IsNull() ? std::string() : campo.Text(), rt::UCase(rt::Trim(campo.Name())));
            p_Col->Add(fila);
            // A maximum of zero or less means no limit.
            if (p_lngMaximo > 0 && leidos >= p_lngMaximo) break;
            registros->MoveNext();
        }
    });
    // Stands outside the step so that a read failing midway still closes the recordset.
    if (registros) {
        try {
            registros->Close();
        } catch (...) {
        }
    }
    return trap.Ok();
}

}  // namespace WMZ_BAS
