// The print module's general functions where they decide something on
// their own: the amounts of the box records, the field of the first record
// of a type, and the declaration data of object definitions that lack one
// of the fixed objects.
#include <gtest/gtest.h>

#include "FuncGenerales.h"
#include "apoyo.h"
#include "rt/strings.h"

namespace qjmtest {
namespace {

TEST(FuncGenerales, ImportesDeLasCasillasEnCentimos) {
    const struct {
        const char* tipo;
        const char* valor;
        const char* convertido;
    } casos[] = {
        {"P00IM", "125", "1.25"},
        {" p00im ", "+000000000000125", "+0000000000001.25"},
        {"P00IM", "-750", "-7.50"},
        // Fewer than two digits: cents all the same.
        {"P00IM", "5", "0.05"},
        {"P00IM", "+5", "+0.05"},
        {"P00IM", "", "0.00"},
        {"P00MR", "5", "5"},
        {"P00P2", "012.50", "012.50"},
    };
    for (const auto& c : casos) EXPECT_EQ(qjm::FuncGenerales::strConvertirValorFIC(c.tipo, c.valor), c.convertido) << c.valor;
    EXPECT_TRUE(Cajas().empty());
}

TEST(FuncGenerales, CampoDelPrimerRegistroDeUnTipo) {
    Registros r;
    Servicios& s = ServiciosEn("C");
    rt::CollectionPtr lineas = rt::Collection::New();
    for (const char* referencia : {"PRIMERA", "SEGUNDA"})
        lineas->Add(rt::Variant(r.Linea("R04", {{"REFERENCIA", referencia}})));
    EXPECT_EQ(rt::Trim(qjm::FuncGenerales::strExtraerValorCampo(*s.datos, lineas, "R04", "REFERENCIA")), "PRIMERA");
    EXPECT_EQ(qjm::FuncGenerales::strExtraerValorCampo(*s.datos, lineas, "R05", "NIF"), "");
}

TEST(FuncGenerales, UnObjetoFijoSinDefinicion) {
    // Definitions without REPRESENTANTE: the declaration cannot be made.
    Trabajo t;
    t.EscribirParametros();
    CopiaDelModulo copia;
    for (const char* fichero : {"_OBJ/OBJ_OBJ.TXT", "_OBJ/OBJ_PRO.TXT"})
        copia.CambiarLineas(fichero, [](std::vector<std::string>& lineas) {
            lineas.erase(std::remove_if(lineas.begin(), lineas.end(),
                                        [](const std::string& l) { return l.rfind("REPRESENTANTE", 0) == 0; }),
                         lineas.end());
        });
    Servicios s(t);
    rt::CollectionPtr d = rt::Collection::New();
    EXPECT_FALSE(qjm::FuncGenerales::booNuevo(*s.objetos, d));
    EXPECT_TRUE(d->Contains("DECLARACION"));
    EXPECT_TRUE(d->Contains("DECLARANTE"));
    EXPECT_FALSE(d->Contains("OTROS"));

    Registros r;
    const Procesado p = s.Procesar(Simple036(r));
    EXPECT_FALSE(p.resultado);
    EXPECT_EQ(Codigos(p.entradas), (std::vector<std::string>{"233 GRV", "099 MEN"}));
    EXPECT_EQ(p.entradas[0].descripcion, "No se han podido crear los datos de la declaración.");
}

}  // namespace
}  // namespace qjmtest
