// The library's class table: its public classes by ProgID and by class
// identifier.
#include <gtest/gtest.h>

#include "gescs/ClsLLamarInforme.h"
#include "gescs/clsGesMSG.h"
#include "gescs/clsGestorCopiaSeguridad.h"
#include "rt/object.h"

namespace {

// Looks up a class by ProgID to compare its identifiers, then creates an object by CLSID, so both
// keys must lead to the same class.
TEST(QJ03604_GESCS, TablaDeClases) {
    const struct {
        const char* progId;
        const char* clsid;
        const char* iid;
        const char* clase;
    } clases[] = {
        {"QJ03604_GESCS.clsGestorCopiaSeguridad", "{CD581212-A83E-40F8-A311-797ED6AB7964}",
         "{D8E097BF-8060-4AB2-82F2-9E632EDEA137}", "clsGestorCopiaSeguridad"},
        {"QJ03604_GESCS.ClsLLamarInforme", "{E3118008-B105-42F2-A4C2-3189B10581A9}",
         "{A5C39AB0-521B-4288-88AC-1983D5315193}", "ClsLLamarInforme"},
        {"QJ03604_GESCS.clsGesMSG", "{9714D1A2-C4E1-4DCC-B6A4-15A4D4CF9138}", "{93B54C2F-E03D-490A-BF24-8FEA7053B081}",
         "clsGesMSG"},
    };
    for (const auto& c : clases) {
        const rt::ClassEntry* entrada = rt::ClassRegistry::Instance().Find(c.progId);
        // Stops the test here, since the next lines dereference the entry.
        ASSERT_NE(entrada, nullptr) << c.progId;
        EXPECT_EQ(entrada->clsid, c.clsid);
        EXPECT_EQ(entrada->iid, c.iid);
        EXPECT_EQ(rt::CreateObject(c.clsid)->TypeName(), c.clase);
    }
    // With the three rows found above, a count of 3 means that the library registers nothing else.
    // A new public class needs a row here and a higher count.
    EXPECT_EQ(rt::ClassRegistry::Instance().OfLibrary("QJ03604_GESCS").size(), 3u);
}

}  // namespace
