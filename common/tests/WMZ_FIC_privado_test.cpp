// Files that hold taxpayer data: created for their owner alone whatever the
// umask, never written through a link, and the private copy; the copy boxes
// show the host's paths.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>

#include "common/WMZ_FIC.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

constexpr fs::perms kSoloPropietario = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms kDeTodos = kSoloPropietario | fs::perms::group_read | fs::perms::others_read;

fs::perms Permisos(const fs::path& p_Ruta) {
    return fs::symlink_status(p_Ruta).permissions() & fs::perms::all;
}

class FicheroPrivado : public ::testing::Test {
  protected:
    void SetUp() override { mascara_ = ::umask(022); }
    void TearDown() override { ::umask(mascara_); }

    // A file outside, readable by all, and a link to it at `p_Nombre`.
    fs::path Enlace(const fs::path& p_Nombre) {
        const fs::path objetivo = fuera.path() / p_Nombre.filename();
        dpx::test::WriteBytes(objetivo, "ajeno");
        fs::permissions(objetivo, kDeTodos);
        fs::create_symlink(objetivo, p_Nombre);
        return objetivo;
    }
    void SinTocar(const fs::path& p_Objetivo) {
        EXPECT_EQ(dpx::test::ReadBytes(p_Objetivo), "ajeno");
        EXPECT_EQ(Permisos(p_Objetivo), kDeTodos);
    }

    dpx::test::TempDir dir, fuera;

  private:
    mode_t mascara_ = 022;
};

TEST_F(FicheroPrivado, CrearYAnadirDejanUnFicheroDelPropietarioEnLugarDeUnEnlace) {
    struct Caso {
        const char* nombre;
        bool anadir;
        bool enlace;        // a link planted at the name, to a file readable by all
        const char* antes;  // a file of the name readable by all, or null
        const char* despues;
    };
    const Caso casos[] = {
        {"nuevo_crear.txt", false, false, nullptr, "línea\r\n"},
        {"nuevo_anadir.txt", true, false, nullptr, "línea\r\n"},
        {"viejo_crear.txt", false, false, "de antes\r\n", "línea\r\n"},
        {"viejo_anadir.txt", true, false, "de antes\r\n", "de antes\r\nlínea\r\n"},
        {"enlace_crear.txt", false, true, nullptr, "línea\r\n"},
        {"enlace_anadir.txt", true, true, nullptr, "línea\r\n"},
    };
    for (const Caso& c : casos) {
        const fs::path ruta = dir.path() / c.nombre;
        fs::path objetivo;
        if (c.enlace) objetivo = Enlace(ruta);
        if (c.antes) {
            dpx::test::WriteBytes(ruta, c.antes);
            fs::permissions(ruta, kDeTodos);
        }
        // Built with "\" as the system builds its paths.
        const std::string nombre = dir.str() + "\\" + c.nombre;
        WMZ_FIC::FicheroPrivado f =
            c.anadir ? WMZ_FIC::FicheroPrivado::Anadir(nombre) : WMZ_FIC::FicheroPrivado::Crear(nombre);
        f.PrintLine("línea");
        f.Close();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(ruta))) << c.nombre;
        EXPECT_EQ(Permisos(ruta), kSoloPropietario) << c.nombre;
        // Windows-1252 on disk.
        std::string esperado = c.despues;
        for (size_t i = esperado.find("í"); i != std::string::npos; i = esperado.find("í"))
            esperado.replace(i, 2, "\xED");
        EXPECT_EQ(dpx::test::ReadBytes(ruta), esperado) << c.nombre;
        if (c.enlace) SinTocar(objetivo);
    }
}

TEST_F(FicheroPrivado, UnaCarpetaOUnaCarpetaQueFaltaFallan) {
    fs::create_directories(dir.path() / "carpeta");
    for (bool anadir : {false, true}) {
        auto abrir = [&](const std::string& ruta) {
            return dpx::test::ErrorOf([&] {
                anadir ? WMZ_FIC::FicheroPrivado::Anadir(ruta) : WMZ_FIC::FicheroPrivado::Crear(ruta);
            });
        };
        EXPECT_EQ(abrir(dir.file("carpeta")), 75) << anadir;
        EXPECT_EQ(abrir(dir.file("falta/f.txt")), 76) << anadir;
    }
    EXPECT_TRUE(fs::is_directory(dir.path() / "carpeta"));
    // Appending to a FIFO fails at once instead of waiting for a reader.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    EXPECT_NE(dpx::test::ErrorOf([&] { WMZ_FIC::FicheroPrivado::Anadir(dir.file("fifo")); }), 0);
}

TEST_F(FicheroPrivado, LaCopiaPrivadaNoSigueUnEnlaceYLaQueFallaNoDejaNada) {
    const fs::path origen = dir.path() / "origen.txt";
    dpx::test::WriteBytes(origen, "datos\r\n");
    fs::permissions(origen, kDeTodos);
    const fs::path destino = dir.path() / "DPXDAT.TXT";
    const fs::path objetivo = Enlace(destino);
    EXPECT_TRUE(WMZ_FIC::booCopiarFicheroPrivado(origen.string(), dir.str() + "\\DPXDAT.TXT"));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(destino)));
    EXPECT_EQ(Permisos(destino), kSoloPropietario);
    EXPECT_EQ(dpx::test::ReadBytes(destino), "datos\r\n");
    SinTocar(objetivo);

    // Onto itself: refused, the file stays.
    EXPECT_EQ(dpx::test::ErrorOf([&] { WMZ_FIC::CopiarFicheroPrivado(destino.string(), destino.string()); }),
              70);
    EXPECT_EQ(dpx::test::ReadBytes(destino), "datos\r\n");
    // A missing source leaves the target as it was.
    EXPECT_FALSE(WMZ_FIC::booCopiarFicheroPrivado(dir.file("falta.txt"), destino.string()));
    EXPECT_EQ(dpx::test::ReadBytes(destino), "datos\r\n");
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Funciones generales de ficheros:booCopiarFichero");
}

TEST(CopiaConCaja, LaCajaMuestraLasRutasConElSeparadorDelSistema) {
    // The module builds its paths with "\": the box shows them as the host
    // spells them, with "/" only.
    dpx::test::TempDir dir;
    fs::create_directories(dir.path() / "MODIMP");
    const std::string falta = dir.str() + "\\MODIMP\\FALTA.TXT";
    const std::string destino = dir.str() + "\\MODIMP\\DPXDAT.TXT";
    for (auto copia : {&WMZ_FIC::booCopiarFichero, &WMZ_FIC::booCopiarFicheroPrivado}) {
        dpx::test::Boxes()->Clear();
        EXPECT_FALSE(copia(falta, destino));
        ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
        const std::string caja = dpx::test::Boxes()->Last().prompt;
        EXPECT_EQ(caja.find('\\'), std::string::npos) << caja;
        EXPECT_EQ(caja.rfind("Origen: " + dir.str() + "/MODIMP/FALTA.TXT\r\nDestino: " + dir.str() +
                                 "/MODIMP/DPXDAT.TXT\r\nError: ",
                             0),
                  0u)
            << caja;
    }
}

}  // namespace
