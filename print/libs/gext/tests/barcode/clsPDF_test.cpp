// clsPDF against the encoder, with the compressor and the temporary files
// played by the test: the "compressor" copies the file as it is, so the
// images must decode to the source's own bytes. Every image is decoded with
// zxing-cpp.

#include "gext/clsPDF.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "barcode_decode.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

class PDF : public ::testing::Test {
  protected:
    enum class Compresion { Copia, Falla, SoloVerdadero, Error };

    void SetUp() override { dpx::test::Boxes()->Clear(); }

    gext::clsPDFServicios Servicios() {
        return {[this](const std::string& origen, const std::string& destino) {
                    destinos.push_back(destino);
                    switch (compresion) {
                        case Compresion::Falla:
                            return false;
                        case Compresion::SoloVerdadero:
                            return true;
                        case Compresion::Error:
                            rt::Raise(rt::err::PermissionDenied);
                        case Compresion::Copia:
                            break;
                    }
                    std::error_code ec;
                    fs::copy_file(rt::HostPath(origen), rt::HostPath(destino),
                                  fs::copy_options::overwrite_existing, ec);
                    return !ec;
                },
                [this]() -> std::string {
                    ++temporales;
                    if (temporalError) rt::Raise(rt::err::DiskFull);
                    if (temporalFalla == temporales) return {};
                    const std::string nombre = tmp.file("DPX" + std::to_string(temporales) + ".tmp");
                    dpx::test::WriteBytes(nombre, "");
                    if (!nombresWindows) return nombre;
                    // The name as the system's code writes paths: backslashes,
                    // a drive, another letter case.
                    std::string windows = "C:" + rt::UCase(nombre);
                    for (char& c : windows)
                        if (c == '/') c = '\\';
                    return windows;
                }};
    }

    // A source file of `size` bytes in its own folder.
    std::string Origen(size_t size, unsigned seed = 1) {
        std::mt19937 rng(seed);
        datos.assign(size, 0);
        for (auto& b : datos) b = static_cast<uint8_t>(rng());
        const std::string nombre = src.file("datos" + std::to_string(seed) + ".txt");
        dpx::test::WriteBytes(nombre, std::string(datos.begin(), datos.end()));
        return nombre;
    }

    // The files of the temporary folder.
    std::set<std::string> Temporales() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(tmp.path())) out.insert(e.path().string());
        return out;
    }

    // Decodes every block image of `pdf` and checks them against the data.
    void ExpectImagenes(const gext::clsPDF& pdf) {
        std::vector<uint8_t> juntos;
        std::string id;
        for (int16_t i = 1; i <= pdf.intNum_Bloques(); ++i) {
            const std::string nombre = pdf.strNF_Bloque(i).Str();
            SCOPED_TRACE(nombre);
            EXPECT_EQ(fs::path(nombre).parent_path(), tmp.path());
            EXPECT_EQ(fs::path(nombre).filename().string().substr(0, 3), "DPX");
            const auto d = bctest::DecodeFile(nombre);
            ASSERT_TRUE(d.ok) << d.error;
            EXPECT_EQ(d.index, i - 1);
            EXPECT_EQ(d.count, pdf.intNum_Bloques());
            if (i == 1) id = d.fileId;
            EXPECT_EQ(d.fileId, id);
            juntos.insert(juntos.end(), d.bytes.begin(), d.bytes.end());
        }
        EXPECT_EQ(juntos, datos);
    }

    dpx::test::TempDir tmp;  // the temporary folder
    dpx::test::TempDir src;  // where the sources are
    Compresion compresion = Compresion::Copia;
    int temporales = 0;     // names asked for
    int temporalFalla = 0;  // the name request that fails (0: none)
    bool temporalError = false;
    bool nombresWindows = false;
    std::vector<std::string> destinos;  // compressed copy of each compression
    std::vector<uint8_t> datos;
};

TEST_F(PDF, NewObject) {
    gext::clsPDF pdf(Servicios());
    EXPECT_TRUE(pdf.booBorrarBMPsCreados);
    EXPECT_EQ(pdf.intFormato(), 58);
    EXPECT_EQ(pdf.intNum_Maximo_Bloques(), 1);
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    EXPECT_EQ(pdf.intError(), 0);
    EXPECT_EQ(pdf.intContador(), 0);
    EXPECT_FALSE(pdf.booGenerado());
    EXPECT_FALSE(pdf.booIniciado());
    EXPECT_TRUE(pdf.strNF_Bloque(1).IsEmpty());
    EXPECT_EQ(pdf.TypeName(), "clsPDF");
    // no source yet: nothing to make, no code
    EXPECT_FALSE(pdf.booGenerar());
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    EXPECT_EQ(pdf.intError(), 0);
    EXPECT_TRUE(destinos.empty());
}

TEST_F(PDF, SourceOfBlanksChangesNothing) {
    gext::clsPDF pdf(Servicios());
    pdf.strNF_Origen("   ");
    EXPECT_EQ(pdf.strNF_Origen(), "");
    EXPECT_FALSE(pdf.booIniciado());
    EXPECT_TRUE(Temporales().empty());

    const std::string origen = Origen(100);
    pdf.strNF_Origen("  " + origen + " ");
    EXPECT_EQ(pdf.strNF_Origen(), origen);
    EXPECT_TRUE(pdf.booIniciado());
    const auto copia = Temporales();
    EXPECT_EQ(copia.size(), 1u);  // the compressed copy, made empty

    pdf.strNF_Origen(" ");
    EXPECT_EQ(pdf.strNF_Origen(), "");
    EXPECT_TRUE(pdf.booIniciado());
    EXPECT_EQ(Temporales(), copia);
}

// The print module's calling order: one block at most, 24 rows.
TEST_F(PDF, OneBlockAsThePrintModuleAsks) {
    std::string imagen;
    {
        gext::clsPDF pdf(Servicios());
        pdf.intNum_Maximo_Bloques(1);
        pdf.intFormato(24);
        pdf.strNF_Origen(Origen(600));
        ASSERT_TRUE(pdf.booGenerar());
        EXPECT_TRUE(pdf.booGenerado());
        EXPECT_EQ(pdf.intError(), 0);
        ASSERT_EQ(pdf.intNum_Bloques(), 1);
        EXPECT_TRUE(pdf.strNF_Bloque(0).IsEmpty());
        EXPECT_TRUE(pdf.strNF_Bloque(2).IsEmpty());
        imagen = pdf.strNF_Bloque(1).Str();
        ExpectImagenes(pdf);
        // 24 rows of three pixels and two blank modules above and below
        const auto g = bctest::ReadBmp1(bctest::FileBytes(imagen));
        ASSERT_TRUE(g);
        EXPECT_EQ(g->height, 24 * 3 + 4);
        // the compressed copy is gone; only the image is left
        ASSERT_EQ(destinos.size(), 1u);
        EXPECT_FALSE(fs::exists(destinos[0]));
        EXPECT_EQ(Temporales(), std::set<std::string>{imagen});
    }
    EXPECT_TRUE(Temporales().empty());
}

TEST_F(PDF, TemporaryNamesInTheWindowsFormAreTheHostsFiles) {
    nombresWindows = true;
    {
        gext::clsPDF pdf(Servicios());
        pdf.intNum_Maximo_Bloques(3);
        pdf.intFormato(24);
        pdf.strNF_Origen(Origen(2000));
        ASSERT_TRUE(pdf.booGenerar());
        ASSERT_EQ(pdf.intNum_Bloques(), 3);
        for (int16_t i = 1; i <= 3; ++i) {
            const bctest::Decoded d = bctest::DecodeFile(rt::HostPath(pdf.strNF_Bloque(i).Str()));
            EXPECT_TRUE(d.ok) << d.error;
        }
        // Only the images are left: the compressed copy went.
        EXPECT_EQ(Temporales().size(), 3u);
    }
    EXPECT_TRUE(Temporales().empty());
}

TEST_F(PDF, SeveralBlocks) {
    gext::clsPDF pdf(Servicios());
    pdf.intNum_Maximo_Bloques(3);
    pdf.intFormato(24);
    pdf.strNF_Origen(Origen(2000));
    ASSERT_TRUE(pdf.booGenerar());
    EXPECT_EQ(pdf.intNum_Bloques(), 3);
    ExpectImagenes(pdf);
}

TEST_F(PDF, MoreBlocksThanAllowed) {
    gext::clsPDF pdf(Servicios());
    pdf.intFormato(24);
    pdf.strNF_Origen(Origen(2000));
    EXPECT_FALSE(pdf.booGenerar());
    EXPECT_EQ(pdf.intError(), 30);
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    EXPECT_TRUE(Temporales().empty());  // no image, and the compressed copy deleted

    // A failed compression sets no code of its own, and the code stays
    // through a later successful run.
    compresion = Compresion::Falla;
    EXPECT_FALSE(pdf.booGenerar());
    EXPECT_EQ(pdf.intError(), 30);
    compresion = Compresion::Copia;
    pdf.intNum_Maximo_Bloques(5);
    EXPECT_TRUE(pdf.booGenerar());
    EXPECT_EQ(pdf.intError(), 30);
    ExpectImagenes(pdf);
}

TEST_F(PDF, ImagesKeptWhenAsked) {
    std::set<std::string> imagenes;
    {
        gext::clsPDF pdf(Servicios());
        pdf.booBorrarBMPsCreados = false;
        pdf.intNum_Maximo_Bloques(2);
        pdf.strNF_Origen(Origen(1500));
        ASSERT_TRUE(pdf.booGenerar());
        for (int16_t i = 1; i <= pdf.intNum_Bloques(); ++i) imagenes.insert(pdf.strNF_Bloque(i).Str());
        EXPECT_EQ(imagenes.size(), 2u);
    }
    EXPECT_EQ(Temporales(), imagenes);
}

// A second run compresses the source again into the same compressed copy and
// makes new images; the first run's images go too when the object does.
TEST_F(PDF, SecondRun) {
    {
        gext::clsPDF pdf(Servicios());
        pdf.strNF_Origen(Origen(300));
        ASSERT_TRUE(pdf.booGenerar());
        const std::string primera = pdf.strNF_Bloque(1).Str();
        ASSERT_TRUE(pdf.booGenerar());
        const std::string segunda = pdf.strNF_Bloque(1).Str();
        EXPECT_NE(primera, segunda);
        ASSERT_EQ(destinos.size(), 2u);
        EXPECT_EQ(destinos[0], destinos[1]);
        EXPECT_TRUE(fs::exists(primera));
        ExpectImagenes(pdf);
    }
    EXPECT_TRUE(Temporales().empty());
}

TEST_F(PDF, NewSourceDeletesThePreviousResults) {
    gext::clsPDF pdf(Servicios());
    pdf.strNF_Origen(Origen(300, 1));
    ASSERT_TRUE(pdf.booGenerar());
    const std::string antes = pdf.strNF_Bloque(1).Str();
    pdf.strNF_Origen(Origen(400, 2));
    EXPECT_FALSE(fs::exists(antes));
    EXPECT_FALSE(pdf.booGenerado());
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    EXPECT_EQ(Temporales().size(), 1u);  // the new compressed copy
    ASSERT_TRUE(pdf.booGenerar());
    ExpectImagenes(pdf);
}

TEST_F(PDF, Failures) {
    constexpr int16_t kSinCodigo = 0;
    struct Case {
        const char* name;
        Compresion compresion;
        int16_t formato;
        int temporalFalla;  // which name request fails
        int16_t error;
        bool box;
    } cases[] = {
        {"compression fails", Compresion::Falla, 58, 0, kSinCodigo, false},
        {"rows the encoder refuses", Compresion::Copia, 2, 0, 20, false},
        {"too many rows", Compresion::Copia, 91, 0, 20, false},
        {"no name for the compressed copy", Compresion::SoloVerdadero, 58, 1, 40, false},
        {"no name for the image", Compresion::Copia, 58, 2, kSinCodigo, false},
        {"run-time error while compressing", Compresion::Error, 58, 0, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dpx::test::Boxes()->Clear();
        temporales = 0;
        temporalFalla = c.temporalFalla;
        compresion = c.compresion;
        {
            gext::clsPDF pdf(Servicios());
            pdf.intFormato(c.formato);
            pdf.strNF_Origen(Origen(200));
            EXPECT_FALSE(pdf.booGenerar());
            EXPECT_FALSE(pdf.booGenerado());
            EXPECT_EQ(pdf.intError(), c.error);
            EXPECT_EQ(pdf.intContador(), 0);
            if (c.box) {
                ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
                const auto box = dpx::test::Boxes()->Last();
                EXPECT_EQ(box.title, "Generar PDF");
                EXPECT_EQ(box.Icon(), rt::vbInformation);
                EXPECT_EQ(box.prompt, rt::ErrorDescription(rt::err::PermissionDenied));
            } else {
                EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
            }
        }
        // whatever the failure, nothing is left behind once the object goes
        EXPECT_TRUE(Temporales().empty());
    }
}

// A run whose data need more blocks than an Integer counts is a run-time
// error of the block making: code 200, no box.
TEST_F(PDF, BlockCountBeyondAnInteger) {
    gext::clsPDF pdf(Servicios());
    pdf.intNum_Maximo_Bloques(32767);
    pdf.intFormato(3);  // fewer than 84 bytes a block
    pdf.strNF_Origen(Origen(32768 * 84));
    EXPECT_FALSE(pdf.booGenerar());
    EXPECT_EQ(pdf.intError(), 200);
    EXPECT_EQ(pdf.intNum_Bloques(), 0);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

// Success needs the image of every block, not only of the last one; the
// images a failed run made still go with the object.
TEST_F(PDF, EveryBlockMustBeWritten) {
    {
        gext::clsPDF pdf(Servicios());
        pdf.intNum_Maximo_Bloques(3);
        pdf.intFormato(24);
        pdf.strNF_Origen(Origen(2000));
        temporalFalla = 3;  // the second block's image gets no name
        EXPECT_FALSE(pdf.booGenerar());
        EXPECT_EQ(pdf.intNum_Bloques(), 3);
        EXPECT_EQ(pdf.strNF_Bloque(2).Str(), "");
        EXPECT_TRUE(fs::exists(pdf.strNF_Bloque(3).Str()));
        EXPECT_EQ(pdf.intError(), 0);
    }
    EXPECT_TRUE(Temporales().empty());
}

TEST_F(PDF, RunTimeErrorWhileGivingTheSource) {
    temporalError = true;
    gext::clsPDF pdf(Servicios());
    pdf.strNF_Origen(Origen(10));
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    const auto box = dpx::test::Boxes()->Last();
    EXPECT_EQ(box.title, "NF_ORIGEN");
    EXPECT_EQ(box.Icon(), rt::vbInformation);
    EXPECT_EQ(box.prompt, rt::ErrorDescription(rt::err::DiskFull));
    EXPECT_TRUE(pdf.booIniciado());
}

}  // namespace
