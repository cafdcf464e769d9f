/*
 * Puts together one sheet: the pre-printed picture goes down first, the draft watermark over it if
 * one is set, and the fields on top. An ordinary page or a listing is printed if the page is vital
 * or one of its vital fields has a value; an ordinary page can also be forced. Listings and
 * annexes use up the collection they are given, so what is left over can go on a further sheet.
 * The parts of a sheet run as separate trapped steps, which lets the rest print when one of them
 * fails.
 */
#include "gimp/clsPagina.h"

#include <algorithm>

#include "B_Impresion.h"
#include "gimp/ClsProcesadorImpresion.h"
#include "print/printer.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"

namespace gimp {

namespace {

// The four places of the watermark on a sheet, in twips.
constexpr int32_t kBorrador[4][2] = {{0, 0}, {4000, 2000}, {4000, 7000}, {4000, 12000}};
const char* const kTextoBorrador = "Ejemplar no válido para su presentación.";

// Positions in the collection run from 1 to Count().
clsCampoImpresionPtr CampoEn(const rt::CollectionPtr& campos, int32_t i) {
    return campos->Item(i).As<clsCampoImpresion>();
}

}  // namespace

// As in the fields, a step per column. In "P@3601@Uno@@S@" the code is item 2, the picture file is
// item 4 (empty here) and the vital mark is item 5.
void clsPagina::AsignarPropiedades(rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Asignar Propiedades");
    trap.Step([&] { strCodigo = rt::UCase(rt::Trim(p_Datos->Item(2).ToStr())); });
    trap.Step([&] { strDescripcion = rt::Trim(p_Datos->Item(3).ToStr()); });
    trap.Step([&] { strFichero = rt::UCase(rt::Trim(p_Datos->Item(4).ToStr())); });
    trap.Step([&] { strTag = rt::UCase(rt::Trim(p_Datos->Item(6).ToStr())); });
    trap.Step([&] { booVital = rt::UCase(rt::Trim(p_Datos->Item(5).ToStr())) == "S"; });
}

void clsPagina::AgregarCampo(clsCampoImpresionPtr& p_Campo) {
    rt::Trapped("Agregar Campo", [&] {
        // The page must already be owned by a shared_ptr, or shared_from_this throws and the field
        // is not added. The link back is weak, so page and fields do not keep one another alive.
        p_Campo->Pagina = std::static_pointer_cast<clsPagina>(shared_from_this());
        Campos->Add(rt::Variant(p_Campo));
    });
}

// A page that is neither forced nor vital needs one vital field with a value. If it has no vital
// fields, it is not printed.
bool clsPagina::booSeImprime(rt::CollectionPtr& p_Datos, bool p_booImprimirSiempre) {
    if (p_booImprimirSiempre || booVital) return true;
    for (int32_t i = 1; i <= Campos->Count(); ++i) {
        clsCampoImpresionPtr campo = CampoEn(Campos, i);
        // strValor pads to the width, so an empty value may come back as blanks; without the Trim
        // it would count as data.
        if (campo->booVital && !rt::Trim(campo->strValor(p_Datos)).empty()) return true;
    }
    return false;
}

void clsPagina::ImprimirPag(rt::CollectionPtr& p_Datos, bool& p_booImprimirSiempre) {
    rt::Trap trap("Imprimir Pagina");
    // Stays false if the decision itself fails, and then nothing is printed.
    bool imprimir = false;
    trap.Step([&] { imprimir = booSeImprime(p_Datos, p_booImprimirSiempre); });
    if (imprimir) trap.Step([&] { ImprimirHoja(p_Datos); });
}

// The picture is copied over whatever lies beneath it, so it has to come before the fields. The
// page change is a step of its own and is still reached when the fields fail.
void clsPagina::ImprimirHoja(rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Imprimir Página");
    trap.Step([&] { ImprimirPreImpreso(); });
    trap.Step([&] {
        for (int32_t i = 1; i <= Campos->Count(); ++i) CampoEn(Campos, i)->ImprimirCampo(p_Datos);
    });
    trap.Step([&] { B_Impresion::NuevaPagina(); });
}

// The result tells whether the sheet was due, not whether its rows came out well. If it is false,
// p_DatosList has not been touched.
bool clsPagina::ImprimirListado(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_DatosList, int32_t p_lngMax) {
    rt::Trap trap("Imprimir listado");
    bool imprimir = false;
    trap.Step([&] { imprimir = booSeImprime(p_Datos, false); });
    if (imprimir) trap.Step([&] { ImprimirHojaListado(p_Datos, p_DatosList, p_lngMax); });
    return imprimir;
}

// Prints the single fields from p_Datos and the table fields from the rows of p_DatosList. Unlike
// ImprimirHoja, it does not start a new page.
void clsPagina::ImprimirHojaListado(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_DatosList, int32_t p_lngMax) {
    rt::Trap trap("Imprimir Página Listado");
    trap.Step([&] { ImprimirPreImpreso(); });
    trap.Step([&] {
        for (int32_t i = 1; i <= Campos->Count(); ++i) {
            clsCampoImpresionPtr campo = CampoEn(Campos, i);
            if (!campo->booTabla) campo->ImprimirCampo(p_Datos);
        }
    });
    trap.Step([&] {
        // Worked out before the loop because Count() shrinks as rows are removed. With 30 rows and
        // a maximum of 25, 25 are printed and 5 stay in the list for the next sheet.
        const int32_t filas = std::min(p_lngMax, p_DatosList->Count());
        for (int32_t fila = 1; fila <= filas; ++fila) {
            rt::CollectionPtr valores = p_DatosList->ColAt(1);
            for (int32_t i = 1; i <= Campos->Count(); ++i) {
                clsCampoImpresionPtr campo = CampoEn(Campos, i);
                if (campo->booTabla) campo->ImprimirCampoListado(valores, fila);
            }
            // The next row moves up to position 1, which is why the loop reads from there and uses
            // fila just for the height on the sheet.
            p_DatosList->Remove(1);
        }
    });
}

// Takes items from the front until the collection is empty, so the caller's collection is spent
// afterwards. No new page is started here.
void clsPagina::ImprimirAnexo(rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Imprimir Anexo");
    trap.Step([&] { ImprimirPreImpreso(); });
    while (p_Datos && p_Datos->Count() > 0) {
        trap.Step([&] {
            // A new field per item: ImprimirAnexo writes into the field, and an item with a bad
            // position would otherwise inherit the previous one's.
            auto campo = std::make_shared<clsCampoImpresion>();
            campo->Pagina = std::static_pointer_cast<clsPagina>(shared_from_this());
            rt::CollectionPtr item = p_Datos->ColAt(1);
            campo->ImprimirAnexo(item);
        });
        // The item goes whatever became of it, so that the sheet ends.
        if (!trap.Step([&] { p_Datos->Remove(1); })) break;
    }
}

// With the folder "/x/_WMF" and the file H3601.SVG this gives "/x/_WMF\H3601.SVG". With no
// processor, the path begins at the backslash.
std::string clsPagina::strRutaPreImpreso() {
    return (Procesador ? Procesador->strRutaArchivo() : std::string()) + "\\" + strFichero;
}

// The watermark has its own step, so it is still drawn when the picture cannot be painted.
void clsPagina::ImprimirPreImpreso() {
    rt::Trap trap("Imprimir Preimpreso");
    trap.Step([&] { prn::CurrentPrinter().PaintPicture(strRutaPreImpreso(), 0, 0, prn::kSrcCopy); });
    trap.Step([&] { ImprimirBorrador(); });
}

void clsPagina::ImprimirBorrador() {
    // A blank strBorradorWMF means a final copy, with neither pictures nor the notice.
    if (!Procesador || rt::Trim(Procesador->strBorradorWMF).empty()) return;
    const std::string imagen = Procesador->strBorradorWMF;
    // kSrcAnd combines the image with what is already on the sheet instead of covering it, so the
    // form stays visible under the watermark.
    for (const auto& punto : kBorrador)
        rt::Quietly([&] { prn::CurrentPrinter().PaintPicture(imagen, punto[0], punto[1], prn::kSrcAnd); });
    // Back to the top left corner, since PrintLine writes at the current position; the font is
    // whatever the printer has at that moment.
    rt::Quietly([&] {
        prn::Printer& p = prn::CurrentPrinter();
        p.CurrentX(0);
        p.CurrentY(0);
        p.PrintLine(kTextoBorrador);
    });
}

// Draws the form with made-up data in the fields. It does not look at the vital marks and does not
// change the page.
void clsPagina::ImprimirPaginaPrueba() {
    rt::Quietly([&] { ImprimirPreImpreso(); });
    for (int32_t i = 1; i <= Campos->Count(); ++i)
        rt::Quietly([&] { CampoEn(Campos, i)->ImprimirCampoPrueba(); });
}

std::string clsPagina::strPropiedadesGrid() {
    try {
        return strCodigo + "\t" + strDescripcion + "\t" + strFichero + "\t" + (booVital ? "S" : "N") + "\t" +
               strTag;
    } catch (...) {
        return {};
    }
}

std::string clsPagina::strPropiedadesCampos(int32_t p_lngNum) {
    try {
        // A position outside the range gives an empty text before the collection is asked for it.
        if (p_lngNum < 1 || p_lngNum > Campos->Count()) return {};
        return Campos->Item(p_lngNum).As<clsCampoImpresion>()->strPropiedadesGrid();
    } catch (...) {
        return {};
    }
}

}  // namespace gimp
