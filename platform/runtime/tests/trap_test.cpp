/*
 * Checks how raised errors are contained: a Trap reports them in a message box, Quietly only
 * through its false result. Both tests count recorded boxes, so the recorder must be empty when
 * each begins.
 */
#include <gtest/gtest.h>

#include "rt/error.h"
#include "rt/trap.h"
#include "test_support.h"

TEST(Trap, ShowsTheDescriptionTitledWithTheProcedureAndGoesOn) {
    rt::Trap trap("Carga Formatos");
    int ran = 0;
    trap.Step([] { rt::Raise(53); });
    trap.Step([&] { ++ran; });      // goes on with the next step
    // A run here would make the count 11 instead of 1.
    trap.Then([&] { ran += 10; });  // but not with dependent ones
    EXPECT_FALSE(trap.Ok());
    EXPECT_EQ(ran, 1);
    const auto boxes = dpx::test::Boxes()->Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Carga Formatos");
    EXPECT_EQ(boxes[0].prompt, "No se ha encontrado el archivo");
    EXPECT_EQ(boxes[0].Icon(), rt::vbInformation);
    EXPECT_EQ(trap.LastError().number, 53);
}

TEST(Trap, AQuietStepDropsItsErrorWithoutABox) {
    int ran = 0;
    EXPECT_FALSE(rt::Quietly([&] {
        // The raise leaves the lambda, so only the second call increments the count.
        rt::Raise(53);
        ++ran;
    }));
    EXPECT_TRUE(rt::Quietly([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}
