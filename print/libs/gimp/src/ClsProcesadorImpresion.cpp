/*
 * Loads page and field definitions, prints pages from value tables and answers the grid's
 * questions about what is loaded. booCargar splits each line and builds the pages in colPaginas_,
 * which the printing methods then search by code through PaginaPedida; the drawing itself is left
 * to the page, which holds a pointer back to this object. Load first, print next and call
 * FinalizarDocumento last, since only the test print ends its own document. Loading and printing
 * failures are shown in boxes rather than thrown; those of FinalizarDocumento reach the caller.
 */
#include "gimp/ClsProcesadorImpresion.h"

#include <optional>
#include <vector>

#include "B_Impresion.h"
#include "gfic/clsProcesadorFicheros.h"
#include "print/printer.h"
#include "rt/app.h"
#include "rt/msgbox.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"

namespace gimp {

// Constructor and destructor are defined here because the header only declares
// clsProcesadorFicheros, and unique_ptr needs the whole type to delete it.
ClsProcesadorImpresion::ClsProcesadorImpresion() : separador_(std::make_unique<gfic::clsProcesadorFicheros>()) {}

ClsProcesadorImpresion::~ClsProcesadorImpresion() {
    VaciarPaginas();
}

void ClsProcesadorImpresion::VaciarPaginas() {
    // A page somebody still holds must not point at a processor that let it go.
    while (colPaginas_->Count() > 0) {
        // The pointer is cleared while the collection still holds the page; after Remove, an
        // outside holder could keep a dangling one.
        if (auto pagina = std::dynamic_pointer_cast<clsPagina>(colPaginas_->Item(1).Obj()))
            pagina->Procesador = nullptr;
        colPaginas_->Remove(1);
    }
}

clsPaginaPtr ClsProcesadorImpresion::PaginaEn(int32_t posicion) const {
    // Positions start at 1; one outside the collection raises, so callers run this inside a trap
    // or a try.
    return colPaginas_->Item(posicion).As<clsPagina>();
}

bool ClsProcesadorImpresion::booCargar(const std::string& p_strFichero) {
    rt::Trap trap("Carga del procesador de impresión");
    trap.Step([&] { VaciarPaginas(); });
    std::optional<rt::TextFile> fichero;
    trap.Then([&] { fichero.emplace(rt::TextFile::Open(p_strFichero, rt::OpenMode::Input)); });
    std::string linea;
    while (trap.Ok() && fichero && !fichero->AtEnd()) {
        trap.Step([&] {
            linea = fichero->LineInput();
            rt::CollectionPtr items = rt::Collection::New();
            // The splitter shows its own box; a line it could not split was
            // not read, so the load has failed.
            if (!separador_->booDescomponerRegistro(linea, items, strSeparadorFicheroCarga, 25)) {
                trap.Fail();
                return;
            }
            // Lines of a kind other than P or C are passed over without failing the load.
            const std::string tipo = rt::UCase(rt::Trim(items->Item(1).ToStr()));
            if (tipo == "P") {
                auto pagina = std::make_shared<clsPagina>();
                pagina->AsignarPropiedades(items);
                pagina->Procesador = this;
                // Add refuses a code already used as a key, which fails this step and so ends the
                // load.
                colPaginas_->Add(rt::Variant(pagina), pagina->strCodigo);
            } else if (tipo == "C") {
                // The last page loaded is the one above the field. Before any page line the count
                // is 0, which is no position, so a field line there fails the load.
                clsPaginaPtr pagina = PaginaEn(colPaginas_->Count());
                auto campo = std::make_shared<clsCampoImpresion>();
                campo->AsignarPropiedades(items);
                // This comparison heeds letter case, though lookups in colPaginas_ do not: a field
                // of page a1 is refused under page A1.
                if (campo->strPagina == pagina->strCodigo) {
                    pagina->AgregarCampo(campo);
                } else {
                    rt::MsgBox("El Campo tiene codigo del tipo no coincidente '" + campo->strDescripcion +
                               " a la Pagina'");
                    trap.Fail();
                }
            }
        });
    }
    // Trapped apart from trap: a failure to close shows a box but does not change the answer.
    if (fichero) rt::Trapped(trap.Title(), [&] { fichero->Close(); });
    return trap.Ok();
}

bool ClsProcesadorImpresion::booSeleccionarImpresora() {
    bool ok = false;
    rt::Trapped("Error Impresora", [&] {
        const std::vector<std::string> impresoras = prn::PrinterNames();
        if (impresoras.empty()) return;
        // Set before the search, so an unmatched name, or an error while selecting, still answers
        // true.
        ok = true;
        if (strImpresora_.empty()) return;
        const std::string buscada = rt::UCase(rt::Trim(strImpresora_));
        for (const std::string& nombre : impresoras) {
            if (rt::UCase(rt::Trim(nombre)) == buscada) {
                prn::SelectPrinter(nombre);
                break;
            }
        }
    });
    return ok;
}

bool ClsProcesadorImpresion::booInicializarImpresora() {
    if (!booSeleccionarImpresora()) return false;
    rt::Trap trap("Inicializar Impresora");
    trap.Step([&] { B_Impresion::InicializarValoresImpresora(); });
    trap.Step([&] { prn::CurrentPrinter().Orientation(rt::CInt(rt::Variant(lngOrientacion_))); });
    return true;
}

clsPaginaPtr ClsProcesadorImpresion::PaginaPedida(const std::string& p_strPagina, const std::string& titulo) {
    clsPaginaPtr pagina;
    if (rt::Trapped(titulo, [&] { pagina = colPaginas_->Item(p_strPagina).As<clsPagina>(); })) return pagina;
    rt::MsgBoxNoTitle("No se encuentra la página cuyo código es '" + p_strPagina + "'", rt::vbInformation);
    return nullptr;
}

void ClsProcesadorImpresion::ImprimirDePrueba(const std::string& p_strPagina) {
    rt::Trap trap("Impresion de prueba");
    clsPaginaPtr pagina = PaginaPedida(p_strPagina, trap.Title());
    if (!pagina || !booInicializarImpresora()) return;
    trap.Step([&] { pagina->ImprimirPaginaPrueba(); });
    // Runs even when the page failed to draw, so a document already begun is still ended.
    trap.Step([&] { FinalizarDocumento(); });
}

void ClsProcesadorImpresion::COL_ImprimirAnexo(rt::CollectionPtr& p_Datos, const std::string& p_strPagina) {
    rt::Trap trap("Imprimir Documento");
    clsPaginaPtr pagina = PaginaPedida(p_strPagina, trap.Title());
    if (!pagina) return;
    trap.Step([&] { pagina->ImprimirAnexo(p_Datos); });
    // Stands outside the step, so the new page is asked for even after the annex failed to draw.
    B_Impresion::NuevaPagina();
}

// The title of the print job a page begins is the application's title.
class TituloTrabajo {
  public:
    // The initializer reads the old title before the body replaces it.
    explicit TituloTrabajo(const std::string& titulo) : anterior_(rt::App().title) { rt::SetAppTitle(titulo); }
    ~TituloTrabajo() {
        // A destructor that lets an exception out ends the program, so a failed restore is
        // ignored.
        try {
            rt::SetAppTitle(anterior_);
        } catch (...) {
        }
    }
    TituloTrabajo(const TituloTrabajo&) = delete;
    TituloTrabajo& operator=(const TituloTrabajo&) = delete;

  private:
    std::string anterior_;
};

void ClsProcesadorImpresion::ImprimirPagina(rt::CollectionPtr& p_Datos, const std::string& p_strPagina,
                                            const std::string& p_strTitulo) {
    bool siempre = false;
    ImprimirPagina(p_Datos, p_strPagina, p_strTitulo, siempre);
}

void ClsProcesadorImpresion::ImprimirPagina(rt::CollectionPtr& p_Datos, const std::string& p_strPagina,
                                            const std::string& p_strTitulo, bool& p_booImprimirSiempre) {
    try {
        TituloTrabajo titulo(p_strTitulo);
        MAC_ImprimirPagina(p_Datos, p_strPagina, p_booImprimirSiempre);
    } catch (...) {
    }
}

void ClsProcesadorImpresion::MAC_ImprimirPagina(rt::CollectionPtr& p_Datos, const std::string& p_strPagina) {
    bool siempre = false;
    MAC_ImprimirPagina(p_Datos, p_strPagina, siempre);
}

void ClsProcesadorImpresion::MAC_ImprimirPagina(rt::CollectionPtr& p_Datos, const std::string& p_strPagina,
                                                bool& p_booImprimirSiempre) {
    rt::Trap trap("Imprimir Documento");
    clsPaginaPtr pagina = PaginaPedida(p_strPagina, trap.Title());
    if (pagina) trap.Step([&] { pagina->ImprimirPag(p_Datos, p_booImprimirSiempre); });
}

void ClsProcesadorImpresion::MAC_ImprimirListado(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_DatosLista,
                                                 const std::string& p_strPagina, int32_t p_lngMax,
                                                 const std::string& p_strTitulo) {
    rt::Trap trap("Imprimir Documento");
    TituloTrabajo titulo(p_strTitulo);
    clsPaginaPtr pagina = PaginaPedida(p_strPagina, trap.Title());
    if (!pagina) return;
    int32_t hojas = 0;
    // As many sheets as the rows fill, the last one perhaps partly: no sheet
    // of the page's own fields alone after a row count that is a multiple
    // of the rows a sheet holds.
    if (!trap.Step([&] {
            // Raised by hand because an integer division by zero in C++ is undefined and throws
            // nothing the step could catch.
            if (p_lngMax <= 0) rt::Raise(rt::err::DivisionByZero);
            // Rounds up: with 10 rows a sheet, 25 rows give (25 + 9) / 10 = 3 sheets, 20 give 2
            // and none give 0. It is worked out once, before the loop, because each printed sheet
            // takes rows off the list.
            hojas = (p_DatosLista->Count() + p_lngMax - 1) / p_lngMax;
        }))
        return;
    for (int32_t hoja = 1; hoja <= hojas; ++hoja) {
        // Stays false when the step fails too, so an error also ends the listing.
        bool impresa = false;
        trap.Step([&] { impresa = pagina->ImprimirListado(p_Datos, p_DatosLista, p_lngMax); });
        // A page that does not print leaves the rows where they are: the
        // following sheets would not print either, and no blank page is
        // asked for.
        if (!impresa) break;
        B_Impresion::NuevaPagina();
    }
}

void ClsProcesadorImpresion::FinalizarDocumento() {
    // Without a printer there is no document to end. A document that could
    // not be sent whole is the caller's to report: it was not printed.
    if (prn::HasCurrentPrinter()) prn::CurrentPrinter().EndDoc();
}

void ClsProcesadorImpresion::strImpresora(const std::string& p_strValor) {
    // A name of blanks only becomes empty, which booSeleccionarImpresora takes as keeping the
    // current printer.
    strImpresora_ = rt::Trim(p_strValor);
}

void ClsProcesadorImpresion::TipoLetra(const std::string& p_strValor) {
    strTipoLetra_ = rt::Trim(p_strValor);
}

std::string ClsProcesadorImpresion::strTipoLetra() const {
    return strTipoLetra_.empty() ? "COURIER" : strTipoLetra_;
}

void ClsProcesadorImpresion::TamañoLetra(const std::string& p_strValor) {
    if (p_strValor.empty()) {
        dblTamañoLetra_ = 0;
    } else if (auto numero = rt::ParseDouble(p_strValor)) {
        dblTamañoLetra_ = *numero;
    }
}

void ClsProcesadorImpresion::Copias(const std::string& p_strValor) {
    try {
        if (p_strValor.empty()) {
            lngCopias_ = 0;
        } else if (auto numero = rt::ParseDouble(p_strValor)) {
            // Rounds a half to the even number: 2.5 gives 2, 3.5 gives 4.
            lngCopias_ = rt::DoubleToLong(*numero);
        }
    } catch (...) {
        // A count out of range leaves the number of copies as it was.
    }
}

void ClsProcesadorImpresion::strRutaArchivo(const std::string& p_strValor) {
    strRutaArchivo_ = rt::Trim(p_strValor);
}

int32_t ClsProcesadorImpresion::lngNumPaginas() {
    return colPaginas_->Count();
}

int32_t ClsProcesadorImpresion::lngNumCampos(const std::string& p_strCodigo) {
    try {
        if (!colPaginas_->Contains(p_strCodigo)) return 0;
        return colPaginas_->Item(p_strCodigo).As<clsPagina>()->Campos->Count();
    } catch (...) {
        return 0;
    }
}

std::string ClsProcesadorImpresion::strPaginaGrid(int16_t p_intPagina) {
    std::string texto;
    rt::Trapped("Grid Página", [&] { texto = PaginaEn(p_intPagina)->strPropiedadesGrid(); });
    return texto;
}

std::string ClsProcesadorImpresion::strCamposGrid(const std::string& p_strPagina, int32_t p_lngNumCampo) {
    std::string texto;
    clsPaginaPtr pagina;
    rt::Trap trap("Grid Campos");
    trap.Step([&] { pagina = colPaginas_->Item(p_strPagina).As<clsPagina>(); });
    trap.Step([&] {
        // This step runs even after the lookup failed. Without the raise it would go through a
        // null pointer, which the trap cannot catch; with it the second box appears.
        if (!pagina) rt::Raise(rt::err::ObjectNotSet);
        texto = pagina->strPropiedadesCampos(p_lngNumCampo);
    });
    return texto;
}

std::string ClsProcesadorImpresion::strCodigoPagina(int16_t p_intPagina) {
    try {
        // Checked first, so unlike strPaginaGrid a bad position shows no box: with 3 pages, 0 and
        // 4 give an empty text.
        if (p_intPagina < 1 || p_intPagina > colPaginas_->Count()) return {};
        return PaginaEn(p_intPagina)->strCodigo;
    } catch (...) {
        return {};
    }
}

}  // namespace gimp
