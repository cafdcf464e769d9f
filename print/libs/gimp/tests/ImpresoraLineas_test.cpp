// The record engine's line collections printed on the process's printer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gfic/clsProcesadorFicheros.h"
#include "gimp/ImpresoraLineas.h"
#include "print/printer.h"
#include "print/recording.h"
#include "rt/collection.h"
#include "test_support.h"

namespace {

using Log = std::vector<std::string>;

// The log shows each line one line height below the last: the second starts at 181 twips, and the
// blanks that indent it are kept in the text.
TEST(ImpresoraLineas, TheEnginesLinesGoOneUnderAnotherOnTheCurrentPrinter) {
    auto sistema = std::make_shared<prn::RecordingPrinterSystem>();
    prn::InstallPrinterSystem(sistema);
    gfic::EstablecerImpresora(std::make_shared<gimp::ImpresoraLineas>());
    gfic::clsProcesadorFicheros motor;
    rt::CollectionPtr lineas = rt::Items({"R01  Declarante", "  sangrada"});
    EXPECT_TRUE(motor.booGenerarImpreso(lineas, true));
    EXPECT_EQ(sistema->Log(), (Log{"doc device=\"PDF\" title=\"dpx-test\" orientation=1", "page 1",
                                   "font \"Courier New\" 8 bold=0 -> \"Courier New\"", "text at 0,0 \"R01  Declarante\"",
                                   "text at 0,181 \"  sangrada\"", "enddoc pages=1"}));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);

    // Without a printer the engine reports the printer's error and answers
    // False.
    prn::InstallPrinterSystem(nullptr);
    // Only the printer system has changed. The engine still holds the same line printer, so the
    // failure arises while printing and comes back as False plus a box.
    EXPECT_FALSE(motor.booGenerarImpreso(lineas, true));
    // Checked fatally because the next line reads the first box, which would not exist if none was
    // shown.
    ASSERT_GE(dpx::test::Boxes()->Count(), 1u);
    EXPECT_EQ(dpx::test::Boxes()->Boxes()[0].title, "COL_IMP");
    gfic::EstablecerImpresora(nullptr);
}

}  // namespace
