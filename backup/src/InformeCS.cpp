/*
 * Fills the window that previews a backup's database and takes the user's answer. Cargar first
 * reads messages and column definitions from strBDL and sets up the list's columns, then opens
 * strBDE and fills captions and rows through the queries that colConsultas names by key. Columns
 * have to be in place before rows are added. Cmd_Click and Descargar end the preview by clearing
 * BooActivo, and button 0 also sets booAceptar.
 */
#include "gescs/InformeCS.h"

#include "Trabajo.h"
#include "common/WMZ_BAS.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gescs {

InformeCS::InformeCS() : colConsultas(rt::Collection::New()), colCampos(rt::Collection::New()) {
    objGestorMensajes.strIdioma = "C";
    objListView.strNombre = "LtCS";
}

// A missing collection, an unknown key and a failure give the same empty string. Callers take a
// blank name as "no such query": booCargarPresentador then hides its line, while
// booCargarDeclaraciones shows a box.
std::string InformeCS::strNombreConsulta(std::string_view p_strClave) const {
    try {
        return colConsultas && colConsultas->Contains(p_strClave) ? colConsultas->Item(p_strClave).ToStr()
                                                                   : std::string();
    } catch (...) {
        return {};
    }
}

void InformeCS::Cargar(IVentanaInformeCS& p_Ventana) {
    rt::Trap trap("Load");
    BooActivo = true;
    // The gap between the declarant caption and the list has to be measured before anything moves,
    // because booCargarPresentador places the list with it. Without this measure the data is not
    // loaded.
    const bool medida =
        trap.Step([&] { lngSeparacion_ = p_Ventana.Top("LtCS", -1) - p_Ventana.Top("Lbl", 2); });
    trap.Step([&] { booInicializarInforme(p_Ventana); });
    trap.Step([&] { objGestorMensajes.CargarMensajes(p_Ventana, "M_CAPTION"); });
    // The database shown came out of an archive: it is read as untrusted and
    // within the preview's budget.
    db::DatabasePtr extraida;
    const bool abierta =
        trap.Step([&] { extraida = db::OpenDatabase(strBDE, false, true, detail::OpcionesCopia()); });
    if (medida && abierta) {
        trap.Step([&] { booCargarPresentador(p_Ventana, extraida); });
        trap.Step([&] { booCargarDeclaraciones(p_Ventana, extraida); });
    }
    // This runs whether or not the two loads succeeded, so the database is closed in either case;
    // the pointer is null when the opening failed.
    trap.Step([&] {
        if (extraida) extraida->Close();
    });
}

void InformeCS::Cmd_Click(int32_t p_lngIndice) {
    BooActivo = false;
    if (p_lngIndice == 0) booAceptar = true;
}

void InformeCS::Descargar() {
    try {
        // A failure to save the list's configuration is swallowed, so that BooActivo is still
        // cleared below.
        objListView.GuardarConfiguracion(strConfiguracion);
    } catch (...) {
    }
    BooActivo = false;
}

bool InformeCS::booInicializarInforme(IVentanaInformeCS& p_Ventana) {
    rt::Trap trap("Inicializar");
    db::DatabasePtr referencia;
    // Messages and columns both come from this database, so nothing else here is tried without it.
    if (!trap.Step([&] { referencia = db::OpenDatabase(strBDL, false, true); })) return false;
    trap.Step([&] {
        objGestorMensajes.strTabla = strNombre + "_MENSAJES";
        objGestorMensajes.strIdioma = strIdioma;
        objGestorMensajes.strCampoCas = "DES_CAS";
        objGestorMensajes.strCampoEus = "DES_EUS";
        if (objGestorMensajes.booCargar(referencia) && !booCargarCampos(referencia)) trap.Fail();
    });
    trap.Step([&] { objListView.strFicheroConfiguracion = strConfiguracion; });
    trap.Step([&] { objListView.Conectar(&p_Ventana.LtCS(), true, false); });
    trap.Step([&] {
        // Columns are added in the order of colCampos, which is the row order of the "_CAMPOS"
        // table. Fields that are not visible get a column too, with their flag passed on.
        for (const rt::Variant& item : *colCampos) {
            const auto campo = item.As<clsCampoConsulta>();
            objListView.booAgregarColumna(campo->strTitulo, -1, campo->lngColAlignment(), campo->booVisible);
        }
    });
    trap.Step([&] { referencia->Close(); });
    trap.Step([&] {
        std::string propio;
        objListView.CargarConfiguracion(propio);
    });
    return trap.Ok();
}

bool InformeCS::booCargarCampos(const db::DatabasePtr& p_Dtb) {
    rt::Trap trap("Cargar Campos");
    rt::CollectionPtr filas = rt::Collection::New();
    if (!WMZ_BAS::booBAS_CargarColeccion(p_Dtb, filas, "SELECT * FROM " + strNombre + "_CAMPOS ", 0)) return false;
    for (const rt::Variant& item : *filas) {
        trap.Step([&] {
            auto campo = std::make_shared<clsCampoConsulta>();
            campo->strIdioma = strIdioma;
            // A field that cannot be loaded marks the whole load as failed and is left out, but
            // the loop goes on, so the remaining fields still become columns.
            if (!campo->booCargar(item.Col())) {
                trap.Fail();
                return;
            }
            colCampos->Add(campo, campo->strNombre);
        });
    }
    return trap.Ok();
}

bool InformeCS::booCargarPresentador(IVentanaInformeCS& p_Ventana, const db::DatabasePtr& p_Dtb) {
    rt::Trap trap("Cargar Presentador");
    bool presente = false;
    trap.Step([&] {
        const std::string consulta = rt::Trim(strNombreConsulta("RESUMEN_PRESENTADOR"));
        if (consulta.empty()) return;
        rt::CollectionPtr filas = rt::Collection::New();
        if (!WMZ_BAS::booBAS_CargarColeccion(p_Dtb, filas, "SELECT * FROM " + consulta, 0)) return;
        for (const rt::Variant& item : *filas) {
            const rt::CollectionPtr fila = item.Col();
            // Each row overwrites the same caption, so with several rows the last one stays.
            // Values "A" and "B" are shown as "A  B".
            p_Ventana.CaptionDe("LblDato", 2, fila->Item(1).ToStr() + "  " + fila->Item(2).ToStr());
        }
        // Set once the query has run, even when it gave no rows; the line is hidden only when the
        // query is absent or fails.
        presente = true;
    });
    if (presente) return true;
    // Without a presenter its line goes, and the declarant caption and the
    // list move up into its place.
    trap.Step([&] {
        p_Ventana.Visible("LblDato", 2, false);
        p_Ventana.Visible("Lbl", 3, false);
        // With Lbl 3 at 900, Lbl 2 at 1200 and the list at 1500, the gap is 300: the caption goes
        // to 900, the list to 1200, and the list grows by 300, which keeps its bottom edge in
        // place.
        const int32_t arriba = p_Ventana.Top("Lbl", 3);
        p_Ventana.Top("Lbl", 2, arriba);
        p_Ventana.Top("LtCS", -1, arriba + lngSeparacion_);
        p_Ventana.Height("LtCS", -1, p_Ventana.Height("LtCS", -1) + lngSeparacion_);
    });
    return false;
}

bool InformeCS::booCargarDeclaraciones(IVentanaInformeCS& p_Ventana, const db::DatabasePtr& p_Dtb) {
    rt::Trap trap("Cargar Declaraciones");
    const std::string consulta = rt::Trim(strNombreConsulta("RESUMEN_DECLARANTES"));
    if (consulta.empty()) {
        rt::MsgBox("Falta la Consulta RESUMEN_DECLARANTES en la base de Datos", rt::vbOKOnly);
        return false;
    }
    rt::CollectionPtr filas = rt::Collection::New();
    if (!WMZ_BAS::booBAS_CargarColeccion(p_Dtb, filas, "SELECT * FROM " + consulta, 0)) return false;
    trap.Step([&] {
        p_Ventana.CaptionDe("LblDato", 0, strRutaCs);
        // The date is that of the file whose path the line above put in the caption, strRutaCs,
        // and not that of the database being read, strBDE. The two lines must keep this order.
        p_Ventana.CaptionDe("LblDato", 1, rt::Format(rt::FileDateTime(p_Ventana.CaptionDe("LblDato", 0)), "General Date"));
    });
    trap.Step([&] {
        // The row count is appended to whatever the caption holds: "Total" with 3 rows becomes
        // "Total 3".
        p_Ventana.CaptionDe("Lbl", 4, p_Ventana.CaptionDe("Lbl", 4) + " " + std::to_string(filas->Count()));
    });
    trap.Step([&] {
        for (const rt::Variant& item : *filas)
            if (!objListView.booAgregarFila(item.Col(), "", -1)) trap.Fail();
    });
    return trap.Ok();
}

bool InformeCS::booBAS_MEN() {
    // Opens strBDE with the same options as Cargar and closes it at once, so it tests only the
    // opening and runs no query.
    return rt::Trapped("BAS_MEN",
                       [&] { db::OpenDatabase(strBDE, false, true, detail::OpcionesCopia())->Close(); });
}

}  // namespace gescs
