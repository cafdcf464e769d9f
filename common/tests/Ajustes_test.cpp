// Settings that replace built-in values keep the former value as default.
#include "common/Ajustes.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// Covers the variable given as nullptr, empty and filled: the first two fall back to the built-in
// value, the third replaces it. The blocks end each ScopedEnv before the next one starts.
TEST(Ajustes, TheBackupKeyIsASettingWithTheFormerValueAsDefault) {
    {
        dpx::test::ScopedEnv clave("DPX_CLAVE_COPIA", nullptr);
        EXPECT_EQ(Ajustes::strClaveCopiaSeguridad(), "HBA_452_718_2004");
    }
    {
        dpx::test::ScopedEnv clave("DPX_CLAVE_COPIA", "");
        EXPECT_EQ(Ajustes::strClaveCopiaSeguridad(), "HBA_452_718_2004");
    }
    dpx::test::ScopedEnv clave("DPX_CLAVE_COPIA", "Otra clave 2004");
    EXPECT_EQ(Ajustes::strClaveCopiaSeguridad(), "Otra clave 2004");
}

}  // namespace
