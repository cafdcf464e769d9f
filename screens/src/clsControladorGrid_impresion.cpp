// The grid controller's listing: a grid's rows printed as fixed-width text
// lines in a monospaced font, so that the columns line up.
#include <algorithm>
#include <vector>

#include "common/FuncConversionYColecciones.h"
#include "common/WMZ_IMP.h"
#include "common/WMZ_STR.h"
#include "gespan/clsControladorGrid.h"
#include "gespan/clsGestorPantallas.h"
#include "gespan/clsInterfazPantalla.h"
#include "gobj/clsDefinicionObjeto.h"
#include "print/printer.h"
#include "rt/currency.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "ui/app.h"
#include "ui/control.h"

namespace gespan {

namespace {

// Each call to strAjustar here passes 31 as its second argument and one of the three codes below
// as its third.
constexpr int16_t kTexto = 31;
constexpr int16_t kDerecha = 10;
constexpr int16_t kIzquierda = 11;
constexpr int16_t kCentro = 12;

// The fitting code of a grid column alignment.
int16_t Ajuste(int32_t p_lngAlineacionGrid) {
    // Values outside 3 to 8 fall through to the left code: 4 gives 12 and 7 gives 10, while 1, 9
    // and negative numbers give 11.
    if (p_lngAlineacionGrid >= 3 && p_lngAlineacionGrid <= 5) return kCentro;
    if (p_lngAlineacionGrid >= 6 && p_lngAlineacionGrid <= 8) return kDerecha;
    return kIzquierda;
}

// An amount of the listing read from its screen text. The screen writes a
// negative grouped number with its minus after the digits ("1.234-"); that
// sign counts as well.
rt::Currency Importe(std::string_view p_strTexto) {
    std::string texto = rt::Trim(p_strTexto);
    // The sign moves only when the front has none: "1.234-" becomes "-1.234", while "-5-" stays as
    // it is. The empty test comes first because back() and front() need at least one character.
    if (!texto.empty() && texto.back() == '-' && texto.front() != '-' && texto.front() != '+') {
        texto.pop_back();
        texto.insert(texto.begin(), '-');
    }
    return FuncConversionYColecciones::curPAN_MEM(texto, 2);
}

// A column of the listing. Its index in the vector is also the grid's column number and, plus one,
// its place in the row lists. The width counts characters and only grows; by default a column is
// not visible, so it stays out of the listing if its grid settings cannot be read.
struct Columna {
    std::string propiedad;
    bool visible = false;
    int16_t ajuste = kIzquierda;
    int32_t ancho = 0;
    rt::Currency total;
};

}  // namespace

// Works in two passes, because a column's width is known only once the row texts have been
// measured: the texts gather in `entradas`, captions at index 0, and are printed afterwards. The
// stages run in separate trap steps, so that a failed one does not keep the later ones from
// running.
void clsControladorGrid::ImprimirFlexGrid(std::string_view p_strTitulo, std::string_view p_strTitulo2,
                                          const rt::ObjectPtr& p_Grid, const rt::CollectionPtr& p_Datos,
                                          gobj::clsgestorObjetos& p_GestorObjetos, std::string_view p_strObjeto,
                                          std::string_view p_strIdioma, const rt::CollectionPtr& p_colTotales,
                                          bool p_booHorizontal, int32_t p_lngTama) {
    rt::Trap trap("Cargar Grid");
    // The hourglass goes back whatever happens below.
    const ui::BusyCursor ocupado;
    // The parameters are references to the caller's pointers. These copies keep the grid and the
    // rows alive until the listing ends, even if a called method changes those pointers.
    const rt::ObjectPtr gridRef = p_Grid;
    const rt::CollectionPtr datos = p_Datos;
    auto* grid = dynamic_cast<ui::Control*>(gridRef.get());

    trap.Step([&] { prn::CurrentPrinter().Orientation(p_booHorizontal ? prn::kLandscape : prn::kPortrait); });
    rt::CollectionPtr propiedades = rt::Collection::New();
    trap.Step([&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });

    std::vector<Columna> columnas;
    trap.Step([&] {
        for (const rt::Variant& p : *propiedades) {
            Columna c;
            c.propiedad = rt::CStr(p);
            // A starting width; a longer row text widens it below.
            c.ancho = p_GestorObjetos.lngNumero(p_strObjeto, c.propiedad);
            columnas.push_back(c);
        }
    });
    for (size_t n = 0; n < columnas.size(); ++n) {
        trap.Step([&] {
            if (!grid) rt::Raise(rt::err::ObjectRequired);
            const int32_t columna = static_cast<int32_t>(n);
            // A column with no width in the grid is left out of the lines but stays in the vector,
            // so that the indexes keep matching the grid and the row lists.
            columnas[n].visible = grid->Get("ColWidth", {columna}).ToDbl() > 0;
            columnas[n].ajuste = Ajuste(grid->Get("ColAlignment", {columna}).ToLng());
        });
    }

    // The entries: the captions, then one per row with the texts the screen
    // shows.
    std::vector<std::vector<std::string>> entradas;
    trap.Step([&] {
        const auto definicion = p_GestorObjetos.Objetos()->Item(p_strObjeto).As<gobj::clsDefinicionObjeto>();
        if (!definicion) rt::Raise(rt::err::NoSuchMember);
        std::vector<std::string> rotulos;
        for (const Columna& c : columnas) rotulos.push_back(definicion->strDescripcion(c.propiedad, p_strIdioma));
        entradas.push_back(std::move(rotulos));
    });
    // When the captions could not be read, a blank entry takes index 0. Otherwise the first row
    // would be printed as the heading and the row numbers would be one short.
    if (entradas.empty()) entradas.emplace_back(columnas.size());
    std::shared_ptr<clsInterfazPantalla> interfaz;
    trap.Step([&] { interfaz = Interfaz(); });
    const int32_t filas = datos ? datos->Count() : 0;
    for (int32_t i = 1; i <= filas && interfaz; ++i) {
        trap.Step([&] {
            rt::CollectionPtr valores = rt::Collection::New();
            // MEM_LIST receives the row inside a collection, under the key m_strItem, and leaves
            // the texts in `lista`, which counts from 1 while `columnas` counts from 0.
            valores->Add(datos->Item(i), m_strItem);
            rt::CollectionPtr lista = rt::Collection::New();
            interfaz->MEM_LIST(valores, p_GestorObjetos, m_GestorPantallas.get(), p_strIdioma, lista);
            std::vector<std::string> textos(columnas.size());
            // A list shorter than the columns leaves the remaining texts empty; extra entries are
            // ignored.
            for (size_t n = 0; n < columnas.size() && n < static_cast<size_t>(lista->Count()); ++n) {
                textos[n] = rt::CStr(lista->Item(static_cast<int32_t>(n) + 1));
                const int32_t largo = rt::Len(textos[n]);
                // A column that starts at 5 and meets "12.345,67" grows to 9. Captions are not
                // measured, so they never widen a column.
                if (largo > columnas[n].ancho) columnas[n].ancho = largo;
                if (!p_colTotales) continue;
                // Names are compared without outer blanks or case. The amount is added once per
                // match, so a column must appear just once in p_colTotales. The sum is taken from
                // the shown texts, with the precision they have on screen.
                const std::string nombre = rt::UCase(rt::Trim(columnas[n].propiedad));
                for (const rt::Variant& t : *p_colTotales)
                    if (rt::UCase(rt::Trim(rt::CStr(t))) == nombre) columnas[n].total += Importe(textos[n]);
            }
            entradas.push_back(std::move(textos));
        });
    }

    // Builds a line from the visible columns, each after one blank: widths 4 and 9 take 1 + 4 + 1
    // + 9 = 15 characters. It must not run before the rows are read, as it uses the final widths.
    // Totals are right-aligned whatever the column's own alignment.
    auto lineaDe = [&](const std::vector<std::string>& p_Textos, bool p_booTotales) {
        std::string linea;
        for (size_t n = 0; n < columnas.size(); ++n) {
            if (!columnas[n].visible) continue;
            const std::string& texto = n < p_Textos.size() ? p_Textos[n] : std::string();
            linea += " " + WMZ_STR::strAjustar(texto, kTexto, p_booTotales ? kDerecha : columnas[n].ajuste,
                                               columnas[n].ancho);
        }
        return linea;
    };
    std::string regla;
    for (size_t k = 0; k < entradas.size(); ++k) {
        trap.Step([&] {
            const std::string linea = lineaDe(entradas[k], false);
            if (k == 0) {
                // The rule covers the five-character margin before the columns and five more after
                // them: a line of 15 gets 25 dashes. It is kept outside the loop because the
                // totals block prints it again, and its length is the width in which the titles
                // are centred.
                regla = std::string(static_cast<size_t>(rt::Len(linea)) + 10, '-');
                const int32_t largo = rt::Len(regla);
                WMZ_IMP::ImprimirCadena(true, regla, p_lngTama);
                // The second title is printed only below a first one; alone it is ignored.
                if (!p_strTitulo.empty()) {
                    WMZ_IMP::ImprimirCadena(true, "", p_lngTama);
                    WMZ_IMP::ImprimirCadena(
                        true, WMZ_STR::strAjustar(rt::UCase(rt::Trim(p_strTitulo)), kTexto, kCentro, largo),
                        p_lngTama);
                    if (!p_strTitulo2.empty()) {
                        WMZ_IMP::ImprimirCadena(true, "", p_lngTama);
                        WMZ_IMP::ImprimirCadena(
                            true, WMZ_STR::strAjustar(rt::UCase(rt::Trim(p_strTitulo2)), kTexto, kCentro, largo),
                            p_lngTama);
                    }
                    WMZ_IMP::ImprimirCadena(true, "", p_lngTama);
                }
                // Five blanks match the number and point before each row, four characters plus
                // one, so that captions stand over their columns.
                WMZ_IMP::ImprimirCadena(true, "     " + linea, p_lngTama);
                WMZ_IMP::ImprimirCadena(true, regla, p_lngTama);
                WMZ_IMP::ImprimirCadena(true, "", p_lngTama);
            } else {
                // The row number right-aligned in four characters, all its
                // digits when it has more.
                const std::string numero = std::to_string(k);
                const int32_t ancho = std::max<int32_t>(4, rt::Len(numero));
                WMZ_IMP::ImprimirCadena(false, WMZ_STR::strAjustar(numero, kTexto, kDerecha, ancho) + "." + linea,
                                        p_lngTama);
            }
        });
    }
    if (filas > 0 && p_colTotales && p_colTotales->Count() > 0) {
        trap.Step([&] {
            std::vector<std::string> totales;
            // A zero total prints as blank, which also covers the columns that were not asked to
            // be totalled.
            for (const Columna& c : columnas)
                totales.push_back(c.total.IsZero() ? std::string()
                                                       : FuncConversionYColecciones::str_currencyMEM_PAN(
                                                             c.total, true, 2, false));
            WMZ_IMP::ImprimirCadena(true, "", p_lngTama);
            WMZ_IMP::ImprimirCadena(true, regla, p_lngTama);
            WMZ_IMP::ImprimirCadena(true, "     " + lineaDe(totales, true), p_lngTama);
            WMZ_IMP::ImprimirCadena(true, regla, p_lngTama);
        });
    }
    // A step of its own, so the print job is closed even when a line before it failed.
    trap.Step([&] { prn::CurrentPrinter().EndDoc(); });
}

}  // namespace gespan
