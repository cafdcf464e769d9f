// Each build of the record file engine registers its own class table.
#include <gtest/gtest.h>

#include "class_table.h"
#include "gfic/gfic.h"
#include "rt/object.h"

namespace {

TEST(ClassTable, EveryPublicClassIsCreatableByProgIdAndClassId) {
    const std::string lib = DPX_GFIC_LIBRARY;
    dpx::test::ExpectClassTable(
        lib, {{"clsProcesadorFicheros"}, {"clsFPFichero"}, {"clsFPFormato"}, {"clsFPCampo"}});
    auto motor = rt::CreateObjectAs<gfic::clsProcesadorFicheros>(lib + ".clsProcesadorFicheros");
    ASSERT_TRUE(motor);
    EXPECT_EQ(motor->strSeparador(), "|");
}

}  // namespace
