// File and folder functions: existence, deletion, the Windows folder and
// the creation of a path from host and Windows paths.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/WMZ_FIC.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "test_support.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// The tests set up files and folders in a temporary folder, call the path functions and then look
// at the disk, the returned flag and the shared text strErrorFichero. Paths are trimmed, matched
// without regard to case and accepted in host or Windows form. Failures come back as false or as
// an empty text, without a box.
TEST(WMZ_FIC_Ficheros, ExistenceOfAFile) {
    dpx::test::TempDir dir;
    dpx::test::WriteBytes(dir.file("VACIO.TXT"), "");
    fs::create_directory(dir.path() / "CARPETA");
    const std::pair<std::string, bool> casos[] = {
        {"   ", false},
        {dir.file("NO_HAY.TXT"), false},
        {dir.file("VACIO.TXT"), true},
        {"  " + dir.file("vacio.txt") + " ", true},
        {dir.file("CARPETA"), false},
    };
    // The name " vacio.txt " in lower case finds VACIO.TXT, and its zero length does not matter. A
    // folder is not a file, so CARPETA gives false here and true in booEsDirectorio.
    for (const auto& [ruta, existe] : casos) EXPECT_EQ(WMZ_FIC::booExisteFichero(ruta), existe) << ruta;
    EXPECT_TRUE(WMZ_FIC::booEsDirectorio(dir.file("CARPETA")));
    EXPECT_FALSE(WMZ_FIC::booEsDirectorio(dir.file("VACIO.TXT")));
    EXPECT_FALSE(WMZ_FIC::booEsDirectorio(dir.file("NO_HAY")));
}

TEST(WMZ_FIC_Ficheros, DeletionTellsWhyItFailed) {
    dpx::test::TempDir dir;
    const std::string protegido = dir.file("PROTEGIDO.TXT");
    dpx::test::WriteBytes(protegido, "x");
    ::chmod(protegido.c_str(), 0444);
    // A read-only mode does not prevent the deletion, and a success leaves strErrorFichero empty.
    EXPECT_TRUE(WMZ_FIC::booBorrarFichero(protegido));
    EXPECT_FALSE(fs::exists(protegido));
    EXPECT_EQ(WMZ_FIC::strErrorFichero, "");

    // The file is gone by now, so the same call fails. The reason has to be read before the next
    // deletion, which sets the text again.
    EXPECT_FALSE(WMZ_FIC::booBorrarFichero(protegido));
    EXPECT_EQ(WMZ_FIC::strErrorFichero, rt::ErrorDescription(rt::err::FileNotFound));
    fs::create_directory(dir.path() / "CARPETA");
    EXPECT_FALSE(WMZ_FIC::booBorrarFichero(dir.file("CARPETA")));
    EXPECT_EQ(WMZ_FIC::strErrorFichero, rt::ErrorDescription(rt::err::PathFileAccess));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(WMZ_FIC_Ficheros, TheWindowsFolderKeepsItsSpelling) {
    dpx::test::TempDir dir;
    const std::string carpeta = dir.file("Windows Mixto");
    {
        // The inner block ends this setting before the next one is made for the same variable.
        dpx::test::ScopedEnv windir("DPX_WINDIR", carpeta);
        EXPECT_EQ(WMZ_FIC::strDirectorioWindows(), carpeta);
    }
    // A folder name that does not fit the 255 characters of the buffer.
    dpx::test::ScopedEnv windir("DPX_WINDIR", dir.file(std::string(200, 'w') + "/" + std::string(60, 'x')));
    // The two names alone take 200 + 1 + 60 = 261 characters, so the answer is empty and not a
    // path cut at 255.
    EXPECT_EQ(WMZ_FIC::strDirectorioWindows(), "");
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(WMZ_FIC_Rutas, EveryMissingFolderIsCreatedFromTheTopDown) {
    dpx::test::TempDir dir;
    fs::create_directory(dir.path() / "Existe");
    // Host paths, Windows paths with a drive in front, with and without the
    // final separator: the folders keep their spelling.
    const std::string windows = "C:" + rt::Replace(dir.str(), "/", "\\");
    const std::pair<std::string, fs::path> casos[] = {
        {dir.file("Existe/Nueva/Otra"), dir.path() / "Existe/Nueva/Otra"},
        {dir.file("Existe/Nueva/Otra/"), dir.path() / "Existe/Nueva/Otra"},
        {windows + "\\existe\\Red Compartida\\Año 2004\\", dir.path() / "Existe/Red Compartida/Año 2004"},
        {dir.str() + "//Doble\\\\Barra", dir.path() / "Doble/Barra"},
    };
    // The rows share one folder and build on each other: the second asks for what the first
    // created, and the third enters Existe although it writes "existe".
    for (const auto& [ruta, creada] : casos) {
        EXPECT_TRUE(WMZ_FIC::booCrearRuta(ruta)) << ruta;
        EXPECT_TRUE(fs::is_directory(creada)) << ruta;
        // Asked again, nothing is left to create.
        EXPECT_TRUE(WMZ_FIC::booCrearRuta(ruta)) << ruta;
    }
    // On a host that tells case apart, a second folder spelled "existe" would mean that the walk
    // had missed the existing one.
    EXPECT_FALSE(fs::exists(dir.path() / "existe"));
    EXPECT_TRUE(WMZ_FIC::booCrearRuta(""));
}

TEST(WMZ_FIC_Rutas, TheFirstFolderThatCannotBeMadeStopsTheWalk) {
    dpx::test::TempDir dir;
    dpx::test::WriteBytes(dir.file("FICHERO"), "x");
    const std::string largo(300, 'n');  // longer than any file name may be
    // Primera is made before the long name fails and is not removed afterwards; Tercera is not
    // tried.
    EXPECT_FALSE(WMZ_FIC::booCrearRuta(dir.file("Primera/" + largo + "/Tercera")));
    EXPECT_TRUE(fs::is_directory(dir.path() / "Primera"));
    EXPECT_FALSE(WMZ_FIC::booCrearRuta(dir.file("FICHERO/Debajo")));
    EXPECT_FALSE(fs::exists(dir.path() / "Tercera"));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

}  // namespace
