// The restore: the open dialog, the key and the structure of the archive,
// the preview of the stored database, its replacement of the database with
// the replaced file kept in "_bak", and every refusal, which leaves the
// working folder, its parent and the temporary folder as they were.
#include <gtest/gtest.h>

#include <filesystem>

#include "Fixturas.h"
#include "Trabajo.h"
#include "ProcesoHijo.h"
#include "db/db.h"
#include "gescs/clsGestorCopiaSeguridad.h"

namespace {

namespace fs = std::filesystem;
using namespace gescstest;

const std::vector<Declarante> kGuardados = {{"12345678Z", "Muñoz Ibáñez, Íñigo", 2},
                                            {"B95000001", "Txokolate Peña SL", 1}};
const std::vector<Declarante> kActuales = {{"99999999R", "Otro Declarante", 4}};

class Restauracion : public ::testing::Test {
  protected:
    void SetUp() override {
        CrearBaseDeclaraciones(esc_.Trabajo("HQ036W04.MDB"), kGuardados);
        guardada_ = dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB"));
        archivo_ = esc_.Raiz() + "/copia.DPX";
        Salvar(esc_, archivo_);
        volcado_ = Volcado(esc_.Trabajo("HQ036W04.MDB"));
        fs::remove(esc_.Trabajo("HQ036W04.MDB"));
        CrearBaseDeclaraciones(esc_.Trabajo("HQ036W04.MDB"), kActuales);
        actual_ = dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB"));
        dpx::test::Boxes()->Clear();
    }
    // A restore as the main program's restore menu starts it.
    bool Restaurar(Guion& guion, bool& cancelado, const std::string& archivo) {
        if (!guion.elegir) guion.elegir = archivo;
        ServiciosGuionados servicios(guion);
        gescs::clsGestorCopiaSeguridad gestor;
        ComoRestaurar(gestor, esc_.Trabajo(), esc_.Raiz());
        return gestor.booRestaurar(cancelado);
    }
    bool Restaurar(Guion& guion, bool& cancelado) { return Restaurar(guion, cancelado, archivo_); }

    Escenario esc_;
    std::string archivo_, guardada_, actual_, volcado_;
};

TEST_F(Restauracion, SustituyeLaBaseYGuardaLaSustituida) {
    // A journal left by an interrupted writer of the replaced database never
    // stays beside the restored one, where it would be rolled into it.
    dpx::test::WriteBytes(esc_.Trabajo("HQ036W04.MDB-journal"), std::string(512, '\x7F'));
    Guion guion;
    std::string vistos;
    guion.alMostrarInforme = [&](const InformeMostrado& m) { vistos = Filas(m.strBDE, "SELECT * FROM RESUMEN_DECLARANTES"); };
    bool cancelado = true;
    ASSERT_TRUE(Restaurar(guion, cancelado)) << Cajas();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();

    EXPECT_EQ(guion.idiomaElegir, "C");
    EXPECT_EQ(guion.pathElegir, esc_.Trabajo());
    EXPECT_EQ(guion.extensiones, (std::vector<std::string>{"*.DPX|Copia de seguridad|Segurtasun  kopia"}));
    ASSERT_EQ(guion.informes.size(), 1u);
    const InformeMostrado& informe = guion.informes.front();
    EXPECT_EQ(informe.strRutaCs, archivo_);
    EXPECT_EQ(informe.strBDL, esc_.Raiz() + "/HQ036R04.MDB");
    EXPECT_EQ(informe.strConfiguracion, esc_.Raiz() + "/HQ03604.INI");
    EXPECT_EQ(informe.strIdioma, "C");
    EXPECT_EQ(informe.consultas, (std::vector<std::string>{"RESUMEN_DECLARANTES"}));
    // The preview showed the archived declarants, not the current ones.
    EXPECT_EQ(vistos, "12345678Z|Muñoz Ibáñez, Íñigo|2|\nB95000001|Txokolate Peña SL|1|\n");
    EXPECT_EQ(guion.punteros,
              (std::vector<int32_t>{gescs::vbHourglass, gescs::vbDefault, gescs::vbHourglass, gescs::vbDefault}));

    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);
    EXPECT_EQ(Volcado(esc_.Trabajo("HQ036W04.MDB")), volcado_);
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("_bak/HQ036W041.BAK")), actual_);
    auto trabajo = Instantanea(esc_.Trabajo());
    EXPECT_EQ(trabajo.count("HQ036W04.MDB-journal"), 0u);
    trabajo.erase("_bak/HQ036W041.BAK-journal");
    EXPECT_EQ(trabajo.size(), 3u) << Cambios({}, trabajo);  // the database, _bak/ and the copy
    EXPECT_TRUE(Instantanea(esc_.Temporal()).empty());
}

TEST_F(Restauracion, LaCopiaDeSeguridadTomaElPrimerNumeroLibre) {
    const struct {
        std::vector<std::string> ocupados;
        const char* copia;
    } casos[] = {
        {{}, "HQ036W041.BAK"},
        {{"HQ036W041.BAK", "HQ036W043.BAK"}, "HQ036W042.BAK"},
        {{"HQ036W042.BAK/"}, "HQ036W041.BAK"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.copia);
        fs::remove_all(esc_.Trabajo("_bak"));
        fs::create_directory(esc_.Trabajo("_bak"));
        for (const std::string& ocupado : c.ocupados) {
            if (ocupado.back() == '/')
                fs::create_directory(esc_.Trabajo("_bak/" + ocupado));
            else
                dpx::test::WriteBytes(esc_.Trabajo("_bak/" + ocupado), "ocupado");
        }
        const std::string antes = dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB"));
        Guion guion;
        bool cancelado = true;
        ASSERT_TRUE(Restaurar(guion, cancelado)) << Cajas();
        EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("_bak/" + std::string(c.copia))), antes);
        EXPECT_EQ(Instantanea(esc_.Trabajo("_bak")).size(), c.ocupados.size() + 1);
    }
}

TEST_F(Restauracion, SinBaseAnteriorNoHayCopiaDeSeguridad) {
    fs::remove(esc_.Trabajo("HQ036W04.MDB"));
    Guion guion;
    bool cancelado = true;
    ASSERT_TRUE(Restaurar(guion, cancelado)) << Cajas();
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);
    EXPECT_FALSE(fs::exists(esc_.Trabajo("_bak")));
}

// A stored database without the declarant query, or a caller that names no
// query, restores without a preview.
TEST_F(Restauracion, SinConsultaNoHayVistaPrevia) {
    const std::string sinConsulta = esc_.Raiz() + "/sin_consulta.DPX";
    {
        dpx::test::TempDir otra;
        db::CreateDatabaseFromScript(otra.file("B.MDB"), "CREATE TABLE DECLARANTES (NIF TEXT(9))");
        dpx::test::WriteBytes(sinConsulta,
                              ArchivoDe({{"", "HQ036W04.MDB", dpx::test::ReadBytes(otra.file("B.MDB"))}}));
    }
    Guion guion;
    bool cancelado = true;
    ASSERT_TRUE(Restaurar(guion, cancelado, sinConsulta)) << Cajas();
    EXPECT_FALSE(cancelado);
    EXPECT_TRUE(guion.informes.empty());
    EXPECT_EQ(Volcado(esc_.Trabajo("HQ036W04.MDB")), "[DECLARANTES]\n");

    Guion otro;
    otro.elegir = archivo_;
    ServiciosGuionados servicios(otro);
    gescs::clsGestorCopiaSeguridad gestor;
    gestor.strRuta = esc_.Trabajo();
    ASSERT_TRUE(gestor.booRestaurar(cancelado)) << Cajas();
    EXPECT_TRUE(otro.informes.empty());
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);
}

TEST_F(Restauracion, UnaClaveQueSoloDifiereEnMayusculasSeAcepta) {
    const std::string otra = esc_.Raiz() + "/minusculas.DPX";
    dpx::test::WriteBytes(otra, ArchivoDe({{"", "HQ036W04.MDB", guardada_}}, "hba_452_718_2004"));
    Guion guion;
    bool cancelado = true;
    ASSERT_TRUE(Restaurar(guion, cancelado, otra)) << Cajas();
    EXPECT_EQ(dpx::test::ReadBytes(esc_.Trabajo("HQ036W04.MDB")), guardada_);
}

TEST_F(Restauracion, CancelarElDialogoNoLeeNada) {
    Guion guion;
    guion.elegir.reset();
    ServiciosGuionados servicios(guion);
    gescs::clsGestorCopiaSeguridad gestor;
    gestor.strRuta = esc_.Trabajo();
    const auto antes = esc_.Todo();
    bool cancelado = false;
    EXPECT_TRUE(gestor.booRestaurar(cancelado));
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// Every refusal: its answer, its message, and the working folder, its
// parent and the temporary folder byte for byte as before.
TEST_F(Restauracion, RechazosQueNoCambianNada) {
    const std::string danada = "El fichero elegido no es una copia de seguridad o está dañado.";
    const std::string nombres =
        "La copia de seguridad contiene nombres de fichero que no se pueden restaurar en la carpeta de trabajo.";
    const std::string copia = dpx::test::ReadBytes(archivo_);
    std::string girada = copia;
    girada[185 + (copia.size() - 185) / 2] ^= 0x01;
    // An older archive (without CRC) of a database with a damaged page.
    std::string danadaBase = guardada_;
    for (size_t i = 4096 + 8; i < 4096 + 200; ++i) danadaBase[i] = '\xA5';
    std::string dosEntradas = copia;
    dosEntradas.replace(112, 6, "2     ");
    const struct {
        const char* caso;
        std::string archivo;
        bool aceptar;
        bool resultado;
        std::string titulo;
        std::string mensaje;
    } casos[] = {
        {"preview cancelled", copia, false, true, "", ""},
        {"truncated archive", copia.substr(0, copia.size() - 100), true, false, "Restaurar copia de seguridad",
         danada},
        {"wrong key", ArchivoDe({{"", "HQ036W04.MDB", guardada_}}, "HBA_452_718_2003"), true, false,
         "Restaurar copia de seguridad",
         "La clave no coincide con la de ésta copia de seguridad (HBA_452_718_2004)"},
        {"name with ..", ArchivoDe({{"", "..\\HQ036W04.MDB", guardada_}}), true, false,
         "Restaurar copia de seguridad", nombres},
        {"sub-folder with ..", ArchivoDe({{"..\\..\\x", "HQ036W04.MDB", guardada_}}), true, false,
         "Restaurar copia de seguridad", nombres},
        {"absolute sub-folder", ArchivoDe({{"/tmp", "HQ036W04.MDB", guardada_}}), true, false,
         "Restaurar copia de seguridad", nombres},
        {"sub-folder from the root", ArchivoDe({{"\\x", "HQ036W04.MDB", guardada_}}), true, false,
         "Restaurar copia de seguridad", nombres},
        {"drive", ArchivoDe({{"C:\\x", "HQ036W04.MDB", guardada_}}), true, false, "Restaurar copia de seguridad",
         nombres},
        {"drive in the name", ArchivoDe({{"", "C:HQ036W04.MDB", guardada_}}), true, false,
         "Restaurar copia de seguridad", nombres},
        {"text under the database's name", ArchivoDe({{"", "HQ036W04.MDB", "Esto no es una base de datos\r\n"}}),
         true, false, "Restaurar copia de seguridad",
         "El fichero guardado en la copia de seguridad no es una base de datos válida."},
        {"one flipped byte", girada, true, false, "Restaurar copia de seguridad", danada},
        {"a damaged database in an older archive", ArchivoDe({{"", "HQ036W04.MDB", danadaBase}}), true, false,
         "Restaurar copia de seguridad",
         "El fichero guardado en la copia de seguridad no es una base de datos válida."},
        {"count larger than the entries", dosEntradas, true, false, "Restaurar copia de seguridad", danada},
        {"no archive", "Esto no es una copia de seguridad.\r\n", true, false, "Restaurar copia de seguridad",
         danada},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        dpx::test::Boxes()->Clear();
        const std::string archivo = esc_.Raiz() + "/caso.DPX";
        dpx::test::WriteBytes(archivo, c.archivo);
        const auto antes = esc_.Todo();
        Guion guion;
        guion.aceptarInforme = c.aceptar;
        bool cancelado = false;
        EXPECT_EQ(Restaurar(guion, cancelado, archivo), c.resultado);
        EXPECT_EQ(cancelado, c.resultado);
        if (c.mensaje.empty()) {
            EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
        } else {
            ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
            EXPECT_EQ(dpx::test::Boxes()->Last().title, c.titulo);
            EXPECT_EQ(dpx::test::Boxes()->Last().prompt, c.mensaje);
        }
        EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
    }
}

TEST_F(Restauracion, UnaBaseAbiertaPorOtroProcesoNoSeSustituye) {
    ProcesoHijo otro({GESCS_PROCESO_COPIA, "retener", esc_.Trabajo("HQ036W04.MDB")});
    ASSERT_EQ(otro.Linea(), "OPEN");
    const auto antes = esc_.Todo();
    Guion guion;
    bool cancelado = true;
    EXPECT_FALSE(Restaurar(guion, cancelado));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u) << Cajas();
    EXPECT_EQ(dpx::test::Boxes()->Last().prompt,
              "La base de datos está abierta en otro programa. Ciérrelo y vuelva a intentarlo.");
    EXPECT_TRUE(guion.informes.empty());
    EXPECT_EQ(Cambios(antes, esc_.Todo()), "");
}

TEST(CopiaSeguridad, ElPrimerNumeroLibreONinguno) {
    dpx::test::TempDir dir;
    fs::create_directory(dir.path() / "_bak");
    const std::string destino = dir.str() + "\\HQ036W04.MDB";
    const struct {
        const char* ocupado;
        std::optional<std::string> libre;
    } pasos[] = {
        {nullptr, dir.str() + "\\_bak\\HQ036W041.BAK"},
        {"HQ036W041.BAK", dir.str() + "\\_bak\\HQ036W042.BAK"},
        {"HQ036W043.BAK", dir.str() + "\\_bak\\HQ036W042.BAK"},
        {"HQ036W042.BAK", std::nullopt},
    };
    for (const auto& p : pasos) {
        if (p.ocupado) dpx::test::WriteBytes(dir.path() / "_bak" / p.ocupado, "");
        EXPECT_EQ(gescs::detail::strCopiaSeguridadLibre(destino, 3), p.libre) << (p.ocupado ? p.ocupado : "");
    }
}

}  // namespace
