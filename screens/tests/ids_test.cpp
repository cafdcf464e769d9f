/*
 * Looks up three screen classes by ProgID in the class registry and checks that each entry names
 * its library and creates an object of the expected type.
 */
#include <gtest/gtest.h>

#include <string>

#include "rt/object.h"

TEST(GespanClassTable, CreatesItsPublicClassesByProgId) {
    for (const char* name : {"clsGestorPantallas", "clsControladorGrid", "clsFormato"}) {
        SCOPED_TRACE(name);
        const rt::ClassEntry* e = rt::ClassRegistry::Instance().Find(std::string("QJ03604_GESPAN.") + name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->library, "QJ03604_GESPAN");
        EXPECT_EQ(rt::CreateObject(e->progId)->TypeName(), name);
    }
}
