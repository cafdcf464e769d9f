/*
 * Passes the library name and its four class names to the shared class table check.
 */
#include <gtest/gtest.h>

#include "class_table.h"

TEST(GmiClassTable, CreatesItsClassesByProgIdAndClassId) {
    dpx::test::ExpectClassTable(
        "QJM03604_GMI",
        {{"clsGestorParametros"}, {"clsGestorMensajes"}, {"ClsGestorErrores"}, {"clsInterfazAlmac"}});
}
