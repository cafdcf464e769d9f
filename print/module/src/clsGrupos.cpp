/*
 * Prints the annex sheets of form 036 for the page held in strPagina. The field lines of that page
 * are loaded first and split into fixed fields, printed once on a sheet, and group fields, printed
 * for each record. Each record is then placed in the declaration for a moment, its values go into
 * colMAC_IMP, and every field with a value becomes an item of colDatosImpresion. The declaration's
 * values for the fixed fields pass through the same colMAC_IMP, so one set must be turned into
 * items before the next is loaded. Printing a sheet hands the items over and empties the list.
 */
#include "clsGrupos.h"

#include <vector>

#include "FuncGenerales.h"
#include "common/WMZ_FIC.h"
#include "gfic/clsProcesadorFicheros.h"
#include "rt/app.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace qjm {

namespace {

// Items of a field line of the print definitions, by position.
enum Item : int32_t {
    kClase = 1,
    kPagina = 2,
    // The vertical position stands before the horizontal one in a line. Items count from 1, and
    // the numbers left out are items that are not read here.
    kY = 3,
    kX = 4,
    kContador = 6,
    kAlineacion = 10,
    kMarcaAnexo = 11,
    kLongitud = 14,
};
constexpr int16_t kItemsLinea = 25;

// Rows of a page and the distance between two rows, by record collection.
struct Disposicion {
    const char* coleccion;
    const char* objeto;
    int32_t filas;
    // Added to a field's Y once for each row above it: with 6 partners at 1920 apart, the last row
    // lies 5 * 1920 = 9600 below the first.
    int32_t paso;
};
constexpr Disposicion kDisposiciones[] = {{"COLECCION_SOCIOS", "SOCIO", 6, 1920},
                                          {"COLECCION_PARTICIPES", "PARTICIPE", 3, 3480},
                                          {"COLECCION_ACTIVIDADES", "ACTIVIDAD", 4, 1440},
                                          {"COLECCION_ENTIDADES", "ENTIDAD", 2, 1460}};
constexpr int32_t kPasoObservaciones = 200;

const Disposicion& DisposicionDe(const std::string& p_strColeccion) {
    for (const Disposicion& d : kDisposiciones)
        if (p_strColeccion == d.coleccion) return d;
    // An unlisted collection raises an error, since neither the rows of its page nor their
    // distance would be known.
    rt::Raise(rt::err::InvalidCall);
}

std::string ItemDe(const rt::CollectionPtr& p_Linea, int32_t p_Item) {
    return p_Linea->Item(p_Item).ToStr();
}

int32_t NumeroDe(const rt::CollectionPtr& p_Linea, int32_t p_Item) {
    return rt::DoubleToLong(rt::Val(ItemDe(p_Linea, p_Item)));
}

// A field line of the print definitions: its page code and annex mark
// (trimmed, upper case) and its items.
struct LineaCampo {
    std::string pagina;
    std::string marca;
    // Held in line order, so item 1 of the line is at index 0; booCargarDatos adds them to a
    // collection again, where the positions of Item hold.
    std::vector<rt::Variant> items;
};

// The field lines of the print definitions file. Every annex sheet of every
// copy reads the file; splitting its lines is what costs, so the lines are
// split again only when the file holds other lines than the last time.
const std::vector<LineaCampo>& LineasDeCampos(const std::string& p_strFichero) {
    // Shared by every clsGrupos object while the program runs. The reference returned is good
    // until a later call finds other lines in the file and fills campos anew.
    static std::vector<std::string> texto;
    static std::vector<LineaCampo> campos;
    std::vector<std::string> leido;
    rt::TextFile fichero = rt::TextFile::Open(p_strFichero, rt::OpenMode::Input);
    for (std::string linea; fichero.ReadLine(linea);) leido.push_back(std::move(linea));
    fichero.Close();
    if (leido == texto) return campos;
    texto.clear();
    campos.clear();
    gfic::clsProcesadorFicheros separador;
    for (const std::string& linea : leido) {
        rt::CollectionPtr items = rt::Collection::New();
        // Lines that cannot be split, and below them lines of a class other than "C", are passed
        // over without an error.
        if (!separador.booDescomponerRegistro(linea, items, "@", kItemsLinea)) continue;
        if (rt::UCase(rt::Trim(ItemDe(items, kClase))) != "C") continue;
        LineaCampo campo{
            rt::UCase(rt::Trim(ItemDe(items, kPagina))), rt::UCase(rt::Trim(ItemDe(items, kMarcaAnexo))), {}};
        for (const rt::Variant& item : *items) campo.items.push_back(item);
        campos.push_back(std::move(campo));
    }
    // Set last: if the splitting fails halfway, texto is still empty, so the next call splits the
    // lines again instead of returning half the fields.
    texto = std::move(leido);
    return campos;
}

}  // namespace

void clsGrupos::Imprimir_Anexos() {
    if (booCargarDatos()) booImprimirDocumento();
}

bool clsGrupos::booCargarDatos() {
    rt::Trap trap("Cargar datos");
    trap.Step([&] {
        // Page "04" takes the lines whose page code is "3604".
        const std::string pagina = "36" + strPagina;
        for (const LineaCampo& campo : LineasDeCampos(strFicheroDefImp)) {
            if (campo.pagina != pagina) continue;
            rt::CollectionPtr items = rt::Collection::New();
            for (const rt::Variant& item : campo.items) items->Add(item);
            // The annex mark sorts the fields: "S" and "N" are fixed, "X" belongs to the group,
            // and a line with another mark is left out. The two collections are not emptied here,
            // so they must be empty on entry.
            if (campo.marca == "S" || campo.marca == "N")
                colPartidasFijas->Add(rt::Variant(items));
            else if (campo.marca == "X")
                colPartidasGrupo->Add(rt::Variant(items));
        }
    });
    return trap.Ok();
}

bool clsGrupos::booImprimirDocumento() {
    // Stays false for a page code that is none of the four below. A page whose collections are
    // missing counts as done, with nothing printed.
    bool ok = false;
    rt::Trapped("Imprimir documento", [&] {
        if (strPagina == "04" || strPagina == "05") {
            const std::string coleccion = strPagina == "04" ? "COLECCION_SOCIOS" : "COLECCION_PARTICIPES";
            ok = true;
            if (!FuncGenerales::booExisteElemento(colDatos, coleccion)) return;
            // Records are taken off the list as they are placed, so a working list is used and the
            // declaration's own collection stays whole for the next copy of the form.
            rt::CollectionPtr trabajo = rt::Collection::New();
            LlenarColeccion(colDatos->Col(coleccion), trabajo);
            ok = booImprimirGrupoGeneral(coleccion, trabajo);
        } else if (strPagina == "07") {
            ok = true;
            if (FuncGenerales::booExisteElemento(colDatos, "COLECCION_ACTIVIDADES") ||
                FuncGenerales::booExisteElemento(colDatos, "COLECCION_ENTIDADES"))
                ok = booImprimirGrupoDoble();
        } else if (strPagina == "09") {
            ok = booImprimirObservaciones();
        }
    });
    return ok;
}

bool clsGrupos::booColocarFila(rt::CollectionPtr& p_Trabajo, const std::string& p_strObjeto,
                               int32_t p_lngFila, const std::string& p_strColeccion) {
    // The record stands in the declaration under its object's name while its
    // value table is made, and leaves it again whatever the outcome, so that
    // the next copy of the form finds the name free.
    colDatos->Add(p_Trabajo->Item(1), p_strObjeto);
    // Taken off before its values are made, so that the caller's loop always moves on to another
    // record.
    p_Trabajo->Remove(1);
    const bool ok = booObtenerMAC_IMP_Grupo(p_strObjeto);
    FuncGenerales::QuitarElementoColeccion(p_strObjeto, colDatos);
    // The values are in colMAC_IMP by now, so the coordinates no longer need the object. If the
    // values could not be made, nothing is placed.
    return ok && booObtenerCoordenadas(p_lngFila == 0, p_lngFila, p_strColeccion);
}

bool clsGrupos::booImprimirGrupoGeneral(const std::string& p_strColeccion, rt::CollectionPtr& p_Trabajo) {
    rt::Trap trap("booImprimirGrupoGeneral");
    trap.Step([&] {
        const Disposicion& disposicion = DisposicionDe(p_strColeccion);
        int32_t fila = 0;
        while (p_Trabajo->Count() > 0) {
            if (!booColocarFila(p_Trabajo, disposicion.objeto, fila, p_strColeccion)) {
                trap.Fail();
                return;
            }
            // A page is printed as soon as it is full: 8 partners at 6 to a page make one sheet
            // with rows 0 to 5 and another with rows 0 and 1.
            if (++fila < disposicion.filas) continue;
            // This loads the declaration's values into colMAC_IMP. The rows are not disturbed, as
            // their values are already items of colDatosImpresion.
            if (!booObtenerPartidasFijas()) {
                trap.Fail();
                return;
            }
            booImprimirPaginaAnexo();
            fila = 0;
        }
        // No row is waiting when the records fill their pages exactly or when there were none, so
        // no sheet comes out with fixed fields alone.
        if (fila == 0) return;
        if (!booObtenerPartidasFijas()) {
            trap.Fail();
            return;
        }
        booImprimirPaginaAnexo();
    });
    return trap.Ok();
}

bool clsGrupos::booImprimirGrupoDoble() {
    rt::Trap trap("booImprimirGrupoDoble");
    trap.Step([&] {
        struct Grupo {
            const char* coleccion;
            const char* objeto;
            bool presente;
            bool quedan;
            rt::CollectionPtr trabajo;
        };
        Grupo grupos[] = {{"COLECCION_ACTIVIDADES", "ACTIVIDAD", false, false, rt::Collection::New()},
                          {"COLECCION_ENTIDADES", "ENTIDAD", false, false, rt::Collection::New()}};
        for (Grupo& g : grupos) {
            g.presente = g.quedan = FuncGenerales::booExisteElemento(colDatos, g.coleccion);
            if (g.presente) LlenarColeccion(colDatos->Col(g.coleccion), g.trabajo);
        }
        // Every page holds the next activities and the next entities; pages
        // follow while either kind has records left.
        while (grupos[0].quedan || grupos[1].quedan) {
            bool colocada = false;
            for (Grupo& g : grupos) {
                if (!g.presente) continue;
                if (!booObtenerPartidasGrupoDoble(g.coleccion, g.objeto, g.trabajo, g.quedan)) {
                    trap.Fail();
                    return;
                }
                colocada = colocada || g.quedan;
            }
            // quedan tells that the last page took a row, not that records are left, so a last
            // turn may place nothing. With 5 activities and 1 entity the first page takes 4 and 1,
            // the second 1 and 0, and the third turn takes none and leaves here before an empty
            // sheet is printed.
            if (!colocada) return;
            if (!booObtenerPartidasFijas()) {
                trap.Fail();
                return;
            }
            booImprimirPaginaAnexo();
        }
    });
    return trap.Ok();
}

bool clsGrupos::booObtenerPartidasGrupoDoble(const std::string& p_strColeccion,
                                             const std::string& p_strObjeto, rt::CollectionPtr& p_Trabajo,
                                             bool& p_booFilaColocada) {
    rt::Trap trap("booObtenerPartidasGrupoDoble");
    p_booFilaColocada = false;
    trap.Step([&] {
        const Disposicion& disposicion = DisposicionDe(p_strColeccion);
        // Stops at the rows a page holds or at the last record, whichever comes first; what stays
        // in p_Trabajo goes on the next page.
        for (int32_t fila = 0; p_Trabajo->Count() > 0 && fila < disposicion.filas; ++fila) {
            if (!booColocarFila(p_Trabajo, p_strObjeto, fila, p_strColeccion)) {
                trap.Fail();
                return;
            }
            p_booFilaColocada = true;
        }
    });
    return trap.Ok();
}

bool clsGrupos::booImprimirObservaciones() {
    // The box of this sheet carries no title of its own.
    bool ok = true;
    bool imprimir = false;
    // Runs a step only while no earlier one has failed. An error is shown to the user and sets ok
    // to false, which also keeps the sheet from being printed.
    auto paso = [&](auto&& cuerpo) {
        if (!ok) return;
        try {
            cuerpo();
        } catch (...) {
            rt::MsgBoxNoTitle(rt::CurrentError(std::current_exception()).description, rt::vbInformation);
            ok = false;
        }
    };
    // A street in either of the two properties is reason enough to print the sheet, even without
    // observations.
    paso([&] {
        rt::CollectionPtr declaracion = colDatos->Col("DECLARACION");
        std::string via;
        clsGestorObjetos->RecuperarValor("DECLARACION", "DA_VIA_1", via, declaracion);
        if (rt::Trim(via).empty())
            clsGestorObjetos->RecuperarValor("DECLARACION", "DA_VIA_2", via, declaracion);
        imprimir = !rt::Trim(via).empty();
    });
    paso([&] {
        if (!booObtenerPartidasFijas()) ok = false;
    });
    paso([&] {
        if (!FuncGenerales::booExisteElemento(colDatos, "COLECCION_OBSERVACIONES")) return;
        imprimir = true;
        // All the lines go on one page, under the sheet's single group field.
        if (colPartidasGrupo->Count() != 1) {
            ok = false;
            return;
        }
        const rt::CollectionPtr campo = colPartidasGrupo->ColAt(1);
        const rt::CollectionPtr lineas = colDatos->Col("COLECCION_OBSERVACIONES");
        // The first line stands at the field's own Y and the third at Y + 2 * 200 = Y + 400.
        for (int32_t i = 1; i <= lineas->Count(); ++i)
            AgregarDatoImpresion(lineas->Item(i).ToStr(), NumeroDe(campo, kX),
                                 NumeroDe(campo, kY) + (i - 1) * kPasoObservaciones,
                                 ItemDe(campo, kAlineacion), NumeroDe(campo, kLongitud));
    });
    paso([&] {
        if (imprimir) booImprimirPaginaAnexo();
    });
    return ok;
}

bool clsGrupos::booObtenerPartidasFijas() {
    rt::Trap trap("booObtenerPartidasFijas");
    trap.Step([&] {
        if (!FuncGenerales::booObtenerMAC_IMP_Declaracion(*clsGestorObjetos, colDatos, colMAC_IMP)) {
            trap.Fail();
            return;
        }
        for (const rt::Variant& v : *colPartidasFijas) {
            const rt::CollectionPtr campo = v.Col();
            std::string valor;
            if (booObtenerValorContador(NumeroDe(campo, kContador), valor))
                AgregarDatoImpresion(valor, NumeroDe(campo, kX), NumeroDe(campo, kY),
                                     ItemDe(campo, kAlineacion), NumeroDe(campo, kLongitud));
        }
    });
    return trap.Ok();
}

// Only notes the text with its place, alignment and length; nothing is printed until
// booImprimirPaginaAnexo hands over the whole list.
void clsGrupos::AgregarDatoImpresion(const std::string& p_strValor, int32_t p_lngX, int32_t p_lngY,
                                     const std::string& p_strAlineacion, int32_t p_lngLongitud) {
    rt::Trapped("Agregar dato impresion", [&] {
        rt::CollectionPtr item = rt::Collection::New();
        item->Add(rt::Variant(p_strValor), "K_VALOR");
        item->Add(rt::Variant(p_lngX), "K_PX");
        item->Add(rt::Variant(p_lngY), "K_PY");
        item->Add(rt::Variant(p_strAlineacion), "K_ALIN");
        item->Add(rt::Variant(p_lngLongitud), "K_LON");
        colDatosImpresion->Add(rt::Variant(item));
    });
}

bool clsGrupos::booImprimirPaginaAnexo() {
    rt::Trapped("Imprimir pagina anexo", [&] {
        clsGestorImpresion->strRutaArchivo(WMZ_FIC::strComponerRuta(rt::App().path, "\\_WMF"));
        clsGestorImpresion->COL_ImprimirAnexo(colDatosImpresion,
                                              "36" + rt::Format(rt::Variant(strPagina), "00"));
    });
    // In a trap of its own, so that the list is emptied even if the printing failed; otherwise
    // these items would appear again on the next sheet.
    rt::Trapped("Imprimir pagina anexo", [&] { colDatosImpresion->Clear(); });
    return true;
}

bool clsGrupos::booObtenerValorContador(int32_t p_lngContador, std::string& p_strValor) {
    // An error counts as no value and is not shown, so the callers simply leave the field out of
    // the sheet.
    try {
        const std::string clave = "K_" + std::to_string(p_lngContador);
        if (!colMAC_IMP->Contains(clave)) return false;
        p_strValor = colMAC_IMP->Item(clave).ToStr();
        return true;
    } catch (...) {
        return false;
    }
}

bool clsGrupos::booObtenerMAC_IMP_Grupo(const std::string& p_strObjeto) {
    bool ok = false;
    rt::Trapped("Obtener MAC IMP", [&] {
        // Emptied first, because a value left from the record before would be printed in this
        // one's row wherever its own is missing.
        colMAC_IMP->Clear();
        rt::CollectionPtr instancia = colDatos->Col(p_strObjeto);
        ok = clsGestorObjetos->booObtenerMAC_IMP(instancia, p_strObjeto, colMAC_IMP, false);
    });
    return ok;
}

// The first parameter has no name because the row number is enough: row 0 adds nothing to Y, and
// row 2 of the partners adds 2 * 1920 = 3840.
bool clsGrupos::booObtenerCoordenadas(bool, int32_t p_lngFila, const std::string& p_strColeccion) {
    return rt::Trapped("booObtenerCoordenadas", [&] {
        const int32_t paso = DisposicionDe(p_strColeccion).paso;
        for (const rt::Variant& v : *colPartidasGrupo) {
            const rt::CollectionPtr campo = v.Col();
            std::string valor;
            if (booObtenerValorContador(NumeroDe(campo, kContador), valor))
                AgregarDatoImpresion(valor, NumeroDe(campo, kX), NumeroDe(campo, kY) + p_lngFila * paso,
                                     ItemDe(campo, kAlineacion), NumeroDe(campo, kLongitud));
        }
    });
}

void clsGrupos::LlenarColeccion(const rt::CollectionPtr& p_Origen, rt::CollectionPtr& p_Destino) {
    rt::Trapped("LlenarColeccion", [&] {
        // Only the items are added, in their order and without keys, so the working list has to be
        // read by position.
        for (const rt::Variant& item : *p_Origen) p_Destino->Add(item);
    });
}

}  // namespace qjm
