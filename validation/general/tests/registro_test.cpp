// The class table of the build this program links: every class is created
// through its ProgID and its class identifier.
#include <gtest/gtest.h>

#include <string>

#include "class_table.h"
#include "rt/error.h"
#include "rt/object.h"
#include "uqgen/uqgen.h"

#ifndef UQGEN_LIBRARY
#error "UQGEN_LIBRARY names the build under test"
#endif

namespace {

const std::string kLib = UQGEN_LIBRARY;

TEST(Registro, TheLinkedBuildIsTheOneUnderTest) {
    EXPECT_EQ(std::string(uqgen::NombreBiblioteca()), kLib);
}

TEST(Registro, EveryClassIsCreatedByProgIdAndClassId) {
    dpx::test::ExpectClassTable(kLib, {{"clsValNIF"},
                                       {"ClsValNifIntra"},
                                       {"clsValFecha"},
                                       {"clsValNumero"},
                                       {"clsValNumFijo"},
                                       {"clsValBanco"},
                                       {"clsColeccion"},
                                       {"clsTextoIdioma"},
                                       {"clsColPropiedades"},
                                       {"iObserver"},
                                       {"iObservable"},
                                       {"clsFicheroTemporal"},
                                       {"clsFicheroUnico"},
                                       {"General"}});
}

TEST(Registro, AValidatorMadeThroughTheTableWorks) {
    auto nif = rt::CreateObjectAs<uqgen::clsValNIF>(kLib + ".clsValNIF");
    ASSERT_TRUE(nif);
    nif->strValor("12345678Z");
    EXPECT_TRUE(nif->booVal_Correcto());
    auto banco = rt::CreateObjectAs<uqgen::clsValBanco>(kLib + ".clsValBanco");
    ASSERT_TRUE(banco);
    EXPECT_EQ(banco->strCuenta(), "0000000000");
}

TEST(Registro, TheOtherBuildIsNotHere) {
    const std::string otra = kLib == "QJM03604_uqGen40" ? "QJ03604_UQGEN40" : "QJM03604_uqGen40";
    EXPECT_TRUE(rt::ClassRegistry::Instance().OfLibrary(otra).empty());
    try {
        rt::CreateObject(otra + ".clsValNIF");
        FAIL();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::err::CannotCreateObject);
    }
}

}  // namespace
