// Every member of the engine that takes a collection, handed an unset one:
// the failure stays inside the engine and comes back as False, 0 or the
// empty text.
#include <gtest/gtest.h>

#include <functional>

#include "apoyo.h"
#include "gfic/clsFPFichero.h"

namespace gfic::prueba {
namespace {

using dpx::test::TempDir;

class SinColeccion : public ::testing::Test {
  protected:
    void SetUp() override {
        motor = Motor(dir, {Linea("R1", "1", "TIPO", "TXT", "2", "R1", "S"),
                            Linea("R1", "2", "A", "TXT", "3", "", "", "", "", "OBJ", "A")});
        SinCajas();
    }
    TempDir dir;
    std::shared_ptr<clsProcesadorFicheros> motor;
    rt::CollectionPtr nada;  // never set
    const std::string registro = "R1abc";
};

struct Caso {
    const char* miembro;
    // Calls the member with an unset collection and answers whether the
    // answer is the member's failure value.
    std::function<bool()> fallo;
};

TEST_F(SinColeccion, CadaMiembroContestaElFalloSinSalirDelMotor) {
    auto& m = *motor;
    std::string formato;
    const std::string fichero = dir.file("SALIDA.TXT");
    const Caso casos[] = {
        {"strMAC_FTO", [&] { return m.strMAC_FTO("R1", nada).empty(); }},
        {"strCOL_FTO", [&] { return m.strCOL_FTO("R1", nada).empty(); }},
        {"strMAO_FTO", [&] { return m.strMAO_FTO("R1", nada).empty(); }},
        {"strGenerarRegistro", [&] { return m.strGenerarRegistro("R1", nada).empty(); }},
        {"booFTO_MAP", [&] { return !m.booFTO_MAP(registro, nada); }},
        {"booFTO_MAO", [&] { return !m.booFTO_MAO(registro, nada, formato); }},
        {"booFTO_MAC", [&] { return !m.booFTO_MAC(registro, nada, formato); }},
        {"booFTO_COL", [&] { return !m.booFTO_COL(registro, nada); }},
        {"booDescomponerRegistroDatos", [&] { return !m.booDescomponerRegistroDatos(registro, nada); }},
        {"booFTO_CamposValoresCOL", [&] { return !m.booFTO_CamposValoresCOL(registro, nada); }},
        {"booFTO_Validar", [&] { return !m.booFTO_Validar("XX", nada); }},
        {"booFTO_Validar_Extendida", [&] { return !m.booFTO_Validar_Extendida("XX", nada, formato); }},
        {"booVerificarRegistro", [&] { return !m.booVerificarRegistro("XX", nada); }},
        {"booVerificarRegistro_Extendida",
         [&] { return !m.booVerificarRegistro_Extendida("XX", nada, formato); }},
        {"booFTO_VerificarRegistro", [&] { return !m.booFTO_VerificarRegistro("XX", nada, "R1"); }},
        {"booValidarCampo, datos", [&] { return !m.booValidarCampo(nada, nada, "A"); }},
        {"booValidarCampo, errores",
         [&] {
             auto datos = Claves({{"FOR_NOM", "R1"}, {"CPO_LON", "-1"}});
             return !m.booValidarCampo(datos, nada, "A");
         }},
        {"booLstbox_Maestro_For, maestro", [&] { return !m.booLstbox_Maestro_For("R1", nada, nada); }},
        {"booLstbox_Maestro_For, lista",
         [&] {
             auto maestro = rt::Collection::New();
             return !m.booLstbox_Maestro_For("R1", maestro, nada);
         }},
        {"booFSP_COL", [&] { return !m.booFSP_COL("a|b", nada, "|", 3); }},
        {"booDescomponerRegistro", [&] { return !m.booDescomponerRegistro("a|b", nada, "|", 3); }},
        {"booABM_Campo", [&] { return !m.booABM_Campo("R1", "A", nada, false); }},
        {"booFormat_Con_Sin_Tabla", [&] { return !m.booFormat_Con_Sin_Tabla(nada); }},
        {"booGridCampos_Formato", [&] { return !m.booGridCampos_Formato("R1", nada); }},
        {"ObtenerDatosFormato", [&] { return m.ObtenerDatosFormato("R1", nada).IsEmpty(); }},
        {"booGenerarImpreso", [&] { return !m.booGenerarImpreso(nada, true); }},
        {"booCOL_IMP", [&] { return !m.booCOL_IMP(nada, true); }},
        {"booGenerarFichero", [&] { return !m.booGenerarFichero(fichero, nada); }},
        {"booCOL_FTX", [&] { return !m.booCOL_FTX(fichero, nada); }},
        {"ListaTiposDeCampo",
         [&] {
             m.ListaTiposDeCampo(nada);
             return true;
         }},
        {"ColeccionFormato",
         [&] {
             m.ColeccionFormato(nada);
             return true;
         }},
        {"ResumenFormatos",
         [&] {
             m.ResumenFormatos(nada);
             return true;
         }},
        {"TratarFicheroDatos",
         [&] {
             rt::WriteAllLines(fichero, {registro});
             m.TratarFicheroDatos(fichero, nada);
             return true;
         }},
    };
    for (const auto& c : casos) {
        SinCajas();
        EXPECT_TRUE(c.fallo()) << c.miembro;
    }
    // The engine is still whole.
    auto valores = Claves({{"K_2", "xyz"}});
    EXPECT_EQ(m.strMAC_FTO("R1", valores), "R1xyz");
}

TEST_F(SinColeccion, LosFormatosPersonalizadosTampocoSalen) {
    auto campo = std::make_shared<clsFPCampo>();
    campo->strNombre = "A";
    campo->lngPosicionInicial = 1;
    campo->lnglongitud = 2;
    campo->booClave = true;
    campo->strValorDefecto = "R1";
    auto f = std::make_shared<clsFPFormato>();
    f->strNombre = "R1";
    f->colCampos->Add(rt::Variant(campo), "A");
    f->GenerarDatosCalculados();
    clsFPFichero fp;
    fp.colFormatos->Add(rt::Variant(f), "R1");

    std::string formato;
    EXPECT_FALSE(fp.booRecuperarValoresRegistro(registro, nada, formato, true));
    EXPECT_EQ(fp.strGenerarRegistro("R1", nada), "");
    fp.ObtenerDatosFormato("R1", nada);
    EXPECT_FALSE(f->booValidar(nada, nada));
    f->ObtenerValores(registro, nada);
    f->ObtenerDatosFormato(nada);
    EXPECT_EQ(campo->strObtenerValorSalida(nada), "");
    campo->ObtenerDatosCampo(nada);
    auto valores = Claves({{"A", "R1"}});
    EXPECT_EQ(fp.strGenerarRegistro("R1", valores), "R1");
}

}  // namespace
}  // namespace gfic::prueba
