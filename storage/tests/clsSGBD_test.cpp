// Opening a database through the inner class: the Retry/Cancel box of a
// shared open never loops without a person to end it.
#include "clsSGBD.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

class AperturaFallida : public ::testing::Test {
  protected:
    dpx::test::TempDir dir;
    std::string noEsBase = dir.file("NOBASE.MDB");
    gesbd::clsSGBD sgbd;
    db::DatabasePtr base;
    void SetUp() override { dpx::test::WriteBytes(noEsBase, "esto no es una base de datos\r\n"); }
};

TEST_F(AperturaFallida, SinRespuestaPreparadaSeCancelaALaPrimera) {
    EXPECT_FALSE(sgbd.booAbrirBaseDatos(noEsBase, base, false, false, false));
    EXPECT_FALSE(base);
    ASSERT_EQ(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Last().title, "Base de Datos");
    EXPECT_EQ(dpx::test::Boxes()->Last().Buttons(), rt::vbRetryCancel);
}

TEST_F(AperturaFallida, UnPresentadorQueSiempreReintentaAcabaTambien) {
    class SiempreReintentar : public rt::MessagePresenter {
      public:
        int veces = 0;
        int Show(const rt::MessageBoxRequest&) override {
            ++veces;
            return rt::vbRetry;
        }
    };
    auto presentador = std::make_shared<SiempreReintentar>();
    rt::SetMessagePresenter(presentador);
    const bool abierta = sgbd.booAbrirBaseDatos(noEsBase, base, false, false, false);
    rt::SetMessagePresenter(dpx::test::Boxes());
    EXPECT_FALSE(abierta);
    EXPECT_FALSE(base);
    EXPECT_EQ(presentador->veces, gesbd::kMaxIntentosApertura);
}

}  // namespace
