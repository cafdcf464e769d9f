#include <gtest/gtest.h>

#include "class_table.h"
#include "rt/object.h"

// The second deliverable on its own (one process never loads both): the same
// classes under its own name.
TEST(GesDllExtClassTable, RegistersItsProgIds) {
    dpx::test::ExpectClassTable("QJ03604_GESDLLEXT", {{"clsCompresorPkware"},
                                                      {"clsFicTemporal"},
                                                      {"clsCompresorZip"},
                                                      {"clsMD5"},
                                                      {"clsDpxMD5"},
                                                      {"clsPDF"}});
    EXPECT_EQ(rt::ClassRegistry::Instance().Find("QJM03604_GEXT.clsMD5"), nullptr);
}
