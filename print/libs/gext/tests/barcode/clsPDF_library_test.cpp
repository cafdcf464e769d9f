// clsPDF as the library builds it, with its own compressor and temporary
// files: the image carries the imploded data file, and exploding the bytes a
// reader gets from it gives the data file back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "barcode_decode.h"
#include "compress/dcl.h"
#include "gext/clsPDF.h"
#include "rt/object.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(PDFLibrary, ImageOfTheImplodedDataFile) {
    dpx::test::TempDir tmp, src;
    dpx::test::ScopedEnv temp("DPX_TEMP", tmp.str());
    std::string text;
    for (int i = 0; i < 40; ++i) text += "R000036" + std::to_string(1000 + i) + "  ARNELIA  B12345678\r\n";
    const std::string origen = src.file("datos.txt");
    dpx::test::WriteBytes(origen, text);
    std::string imagen;
    {
        const auto pdf = rt::CreateObjectAs<gext::clsPDF>("QJM03604_GEXT.clsPDF");
        ASSERT_TRUE(pdf);
        pdf->intNum_Maximo_Bloques(1);
        pdf->intFormato(24);
        pdf->strNF_Origen(origen);
        ASSERT_TRUE(pdf->booGenerar());
        ASSERT_EQ(pdf->intNum_Bloques(), 1);
        imagen = pdf->strNF_Bloque(1).Str();
        EXPECT_EQ(fs::path(imagen).parent_path(), tmp.path());
        EXPECT_EQ(fs::path(imagen).filename().string().substr(0, 3), "DPX");
        const auto d = bctest::DecodeFile(imagen);
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.index, 0);
        EXPECT_EQ(d.count, 1);
        std::vector<uint8_t> explotado;
        ASSERT_EQ(dcl::Explode(d.bytes, explotado), dcl::Status::Ok);
        EXPECT_EQ(std::string(explotado.begin(), explotado.end()), text);
        // the compressed copy is gone, the image stays while the object lives
        EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
    }
    EXPECT_FALSE(fs::exists(imagen));
}

}  // namespace
