// The filters of the box tables of the barcode records, and the test for an
// annex collection of the declaration.
#include "FuncGenerales.h"
#include "clsFicheroPDF.h"
#include "rt/convert.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace qjm {

namespace {

// The boxes above this number never go into the barcode.
constexpr double kUltimaPartidaPDF = 9000;

double NumeroDePartida(const rt::CollectionPtr& p_Fila) {
    return rt::Val(p_Fila->Item(1).ToStr());
}

// Removes the rows at the positions noted, from the last back to the first.
void QuitarFilas(rt::CollectionPtr& p_Tabla, const std::vector<int32_t>& p_Posiciones) {
    for (auto it = p_Posiciones.rbegin(); it != p_Posiciones.rend(); ++it) p_Tabla->Remove(*it);
}

}  // namespace

void clsFicheroPDF::BorrarPartidasPDF(rt::CollectionPtr& p_TablaPartidas) {
    rt::Trapped("Borrar Partidas PDF", [&] {
        std::vector<int32_t> fuera;
        for (int32_t i = 1; i <= p_TablaPartidas->Count(); ++i)
            if (NumeroDePartida(p_TablaPartidas->ColAt(i)) > kUltimaPartidaPDF) fuera.push_back(i);
        QuitarFilas(p_TablaPartidas, fuera);
    });
}

void clsFicheroPDF::BorrarPartidasNumericasPDF(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_TablaPartidas,
                                              rt::CollectionPtr&) {
    rt::Trapped("BorrarPartidasNumericasPDF", [&] {
        std::vector<int32_t> fuera;
        for (int32_t i = 1; i <= p_TablaPartidas->Count(); ++i) {
            std::string objeto, propiedad;
            p_Gestor.booObtenerObjetoyPropiedadPorPartida(rt::DoubleToLong(NumeroDePartida(p_TablaPartidas->ColAt(i))),
                                                          objeto, propiedad);
            const std::string tipo = rt::UCase(rt::Trim(p_Gestor.strTipoMemoria(objeto, propiedad)));
            if (tipo != "STR" && tipo != "BOO") fuera.push_back(i);
        }
        QuitarFilas(p_TablaPartidas, fuera);
    });
}

bool clsFicheroPDF::booExisteColeccion(rt::CollectionPtr& p_colDatos, const std::string& p_strClave) {
    return FuncGenerales::booExisteElemento(p_colDatos, p_strClave);
}

}  // namespace qjm
