// The provisional NIF of a declarant who requests one: the first number no
// declarant holds, one query whatever the number of declarants, and the
// number already chosen kept while it is still free.
#include "NifProvisional.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "installer.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

class NifProvisional : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        instalacion_ = std::make_unique<dpx::test::TempDir>();
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", instalacion_->str());
    }
    static void TearDownTestSuite() { instalacion_.reset(); }

    void SetUp() override {
        bd_ = carpeta_.file("HQ036W04.MDB");
        fs::copy_file(instalacion_->file("HQ036W04.MDB"), bd_);
        ASSERT_TRUE(almacen_.booConectar(bd_, false, false));
    }

    // Declarants holding the NIFs, written outside the classes.
    void Declarantes(const std::vector<std::string>& nifs) {
        auto bd = db::OpenDatabase(bd_);
        bd->BeginTrans();
        for (const std::string& nif : nifs)
            bd->Execute("INSERT INTO [DECLARANTES] ([NIF]) VALUES (?)", {nif}, db::dbFailOnError);
        bd->CommitTrans();
        bd->Close();
    }

    static std::unique_ptr<dpx::test::TempDir> instalacion_;
    dpx::test::TempDir carpeta_;
    std::string bd_;
    gesbd::clsInterfazAlmacDAO36 almacen_;
};

std::unique_ptr<dpx::test::TempDir> NifProvisional::instalacion_;

TEST_F(NifProvisional, TheFirstNumberNoDeclarantHolds) {
    struct Caso {
        std::vector<std::string> ocupados;
        std::string preferido;
        std::string esperado;
    };
    const std::vector<Caso> casos = {
        {{}, "", "SOLIC0001"},
        {{"SOLIC0001", "SOLIC0002"}, "", "SOLIC0003"},
        {{"SOLIC0001", "SOLIC0003"}, "", "SOLIC0002"},
        // NIFs that only look alike take no number.
        {{"SOLIC01", "SOLICABCD", "12345678Z", "XSOLIC001"}, "", "SOLIC0001"},
        // The number chosen before is kept while nobody took it ...
        {{"SOLIC0001"}, "SOLIC0005", "SOLIC0005"},
        // ... and given up for the first free one when another copy took it.
        {{"SOLIC0001", "SOLIC0002"}, "SOLIC0002", "SOLIC0003"},
        {{}, "12345678Z", "SOLIC0001"},
    };
    for (const Caso& caso : casos) {
        std::string ocupados;
        for (const std::string& nif : caso.ocupados) ocupados += nif + " ";
        SCOPED_TRACE("taken: " + ocupados + "preferred: " + caso.preferido);
        Declarantes(caso.ocupados);
        EXPECT_EQ(hq::NifProvisional::strLibre(almacen_, caso.preferido), caso.esperado);
        auto bd = db::OpenDatabase(bd_);
        bd->Execute("DELETE FROM [DECLARANTES]", db::dbFailOnError);
        bd->Close();
    }
}

TEST_F(NifProvisional, NoneWhenEveryNumberIsTaken) {
    std::vector<std::string> todos;
    for (int i = 1; i <= 9999; ++i) todos.push_back(hq::NifProvisional::strNif(i));
    Declarantes(todos);
    EXPECT_EQ(hq::NifProvisional::strLibre(almacen_), "");
    EXPECT_EQ(hq::NifProvisional::strLibre(almacen_, "SOLIC0007"), "");
}

TEST_F(NifProvisional, NoneWhenTheDeclarantsCannotBeRead) {
    almacen_.CerrarBD();
    EXPECT_EQ(hq::NifProvisional::strLibre(almacen_), "");
}

}  // namespace
