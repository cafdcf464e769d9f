#include "gimp/ClsProcesadorImpresion.h"

#include <optional>

#include "gfic/clsProcesadorFicheros.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "rt/variant.h"

namespace gimp {

ClsProcesadorImpresion::ClsProcesadorImpresion() : separador_(std::make_unique<gfic::clsProcesadorFicheros>()) {}

ClsProcesadorImpresion::~ClsProcesadorImpresion() {
    VaciarPaginas();
}

void ClsProcesadorImpresion::VaciarPaginas() {
    // A page somebody still holds must not point at a processor that let it go.
    while (colPaginas_->Count() > 0) {
        if (auto pagina = std::dynamic_pointer_cast<clsPagina>(colPaginas_->Item(1).Obj()))
            pagina->Procesador = nullptr;
        colPaginas_->Remove(1);
    }
}

clsPaginaPtr ClsProcesadorImpresion::PaginaEn(int32_t posicion) const {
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
            const std::string tipo = rt::UCase(rt::Trim(items->Item(1).ToStr()));
            if (tipo == "P") {
                auto pagina = std::make_shared<clsPagina>();
                pagina->AsignarPropiedades(items);
                pagina->Procesador = this;
                colPaginas_->Add(rt::Variant(pagina), pagina->strCodigo);
            } else if (tipo == "C") {
                clsPaginaPtr pagina = PaginaEn(colPaginas_->Count());
                auto campo = std::make_shared<clsCampoImpresion>();
                campo->AsignarPropiedades(items);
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
    if (fichero) rt::Trapped(trap.Title(), [&] { fichero->Close(); });
    return trap.Ok();
}

void ClsProcesadorImpresion::strImpresora(const std::string& p_strValor) {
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
        if (!pagina) rt::Raise(rt::err::ObjectNotSet);
        texto = pagina->strPropiedadesCampos(p_lngNumCampo);
    });
    return texto;
}

std::string ClsProcesadorImpresion::strCodigoPagina(int16_t p_intPagina) {
    try {
        if (p_intPagina < 1 || p_intPagina > colPaginas_->Count()) return {};
        return PaginaEn(p_intPagina)->strCodigo;
    } catch (...) {
        return {};
    }
}

}  // namespace gimp
