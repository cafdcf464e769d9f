// The print definitions file ("DEF_IMP.TXT"): loaded into pages and fields,
// listed as the grid texts, and every page printed on a recording printer:
// as a test page, from a value table, as a listing and as an annex sheet.
// The input is the file.
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "gimp/ClsProcesadorImpresion.h"
#include "print/printer.h"
#include "print/recording.h"
#include "rt/collection.h"

namespace {

// The sheet picture the definitions of the seeds name, in the pictures'
// folder.
const char* const kHoja = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\" height=\"10mm\"/>";

std::shared_ptr<prn::RecordingPrinterSystem> Impresoras() {
    static const auto sistema = [] {
        auto s = std::make_shared<prn::RecordingPrinterSystem>();
        prn::InstallPrinterSystem(s);
        dpx::fuzz::WriteBytes(dpx::fuzz::Scratch::File("HOJA.SVG"), kHoja);
        return s;
    }();
    return sistema;
}

// A value for every counter a page's fields may name: its number.
rt::CollectionPtr Valores(gimp::ClsProcesadorImpresion& p_Procesador, const std::string& p_strPagina) {
    rt::CollectionPtr valores = rt::Collection::New();
    const gimp::clsPaginaPtr pagina = p_Procesador.colPaginas()->Item(p_strPagina).As<gimp::clsPagina>();
    for (const rt::Variant& v : *pagina->Campos) {
        const auto campo = v.As<gimp::clsCampoImpresion>();
        const std::string clave = "K_" + std::to_string(campo->lngContador);
        if (!valores->Contains(clave)) valores->Add(rt::Variant(std::to_string(campo->lngContador)), clave);
    }
    return valores;
}

rt::CollectionPtr Anexo() {
    rt::CollectionPtr item = rt::Collection::New();
    item->Add(rt::Variant("anexo"), "K_VALOR");
    item->Add(rt::Variant(int32_t{300}), "K_PX");
    item->Add(rt::Variant(int32_t{400}), "K_PY");
    item->Add(rt::Variant("D"), "K_ALIN");
    item->Add(rt::Variant(int32_t{10}), "K_LON");
    rt::CollectionPtr datos = rt::Collection::New();
    datos->Add(rt::Variant(item));
    return datos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dpx::fuzz::QuietBoxes();
    const auto impresoras = Impresoras();
    impresoras->ClearLog();
    const std::string fichero = dpx::fuzz::Scratch::File("DEF_IMP.TXT");
    dpx::fuzz::WriteBytes(fichero, data, size);

    gimp::ClsProcesadorImpresion procesador;
    procesador.strRutaArchivo(dpx::fuzz::Scratch::Dir().string());
    procesador.booCargar(fichero);
    procesador.booInicializarImpresora();
    const int32_t paginas = procesador.lngNumPaginas();
    for (int16_t i = 0; i <= paginas + 1 && i < INT16_MAX; ++i) {
        procesador.strPaginaGrid(i);
        const std::string codigo = procesador.strCodigoPagina(i);
        if (codigo.empty() || !procesador.colPaginas()->Contains(codigo)) continue;
        const int32_t campos = procesador.lngNumCampos(codigo);
        for (int32_t j = 0; j <= campos + 1; ++j) procesador.strCamposGrid(codigo, j);

        procesador.ImprimirDePrueba(codigo);
        rt::CollectionPtr valores = Valores(procesador, codigo);
        bool siempre = true;
        procesador.ImprimirPagina(valores, codigo, "Fuzz", siempre);
        rt::CollectionPtr filas = rt::Collection::New();
        for (int n = 0; n < 3; ++n) filas->Add(rt::Variant(Valores(procesador, codigo)));
        procesador.MAC_ImprimirListado(valores, filas, codigo, 2, "Fuzz");
        rt::CollectionPtr anexo = Anexo();
        procesador.COL_ImprimirAnexo(anexo, codigo);
        procesador.FinalizarDocumento();
    }
    impresoras->ClearLog();
    return 0;
}
