// The installed screen rows of the lists, the new-declaration dialog, the
// causes, the person screens, the entity-type dialog, the model 036
// summary, the activity-code picker and the tax-section screens against the
// forms themselves: every caption row and every binding names a control the form
// has (a row that names none is passed over without a word, and its caption
// or value silently never shows), and every caption has both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../lists/tests/Escenario.h"
#include "db/db.h"
#include "ui/qt/form.h"
#include "ui/registry.h"

namespace {

class FilasPantallas : public escenario::Escenario {
  protected:
    // The rows of the screen in the installed screen tables, fields joined by "|".
    static std::vector<std::vector<std::string>> Leer(const std::string& sql) {
        std::vector<std::vector<std::string>> filas;
        auto bd = db::OpenDatabase((escenario::ElMundo().programa / "HQ036R04.MDB").string(), false, true);
        for (auto rs = bd->OpenRecordset(sql); !rs->Eof(); rs->MoveNext()) {
            std::vector<std::string> fila;
            for (int i = 0; i < rs->Fields().Count(); ++i) fila.push_back(rs->Fields()[i].Text());
            filas.push_back(fila);
        }
        bd->Close();
        return filas;
    }
};

TEST_F(FilasPantallas, EveryRowNamesAControlOfItsFormInBothLanguages) {
    for (const char* pantalla : {"F_DECLARANTE_LISTA",
                                 "F_DECLARACION_LISTA",
                                 "F_NEW_DEC",
                                 "F_CAUSA",
                                 "F_DECLARANTE",
                                 "F_REPRESENTANTE",
                                 "F_SOL_NIF",
                                 "F_RES_036",
                                 "F_EPIGRAFES",
                                 "F_IRPF",
                                 "F_IVA1",
                                 "F_IVA2",
                                 "F_SOC",
                                 "F_RETEN",
                                 "F_OTR_IMP",
                                 "F_OBS",
                                 "F_OP_INTR",
                                 "F_OTR_DAT_CEN",
                                 "F_EXPORT",
                                 "F_CAMBIO_DOM",
                                 "F_ACT_ECON",
                                 "F_ATR_REN",
                                 "F_SOCIOS_LISTA",
                                 "F_PARTICIPES_LISTA",
                                 "F_ACT_FUERA_LISTA"}) {
        SCOPED_TRACE(pantalla);
        ui::FormRef form = ui::CreateForm(pantalla);
        form->Load();
        ASSERT_TRUE(form->Loaded());
        const std::string donde = "] WHERE [PANTALLA] = '" + std::string(pantalla) + "'";
        const auto rotulos = Leer(
            "SELECT [CONTROL], [INDICE], [DES_CAS], [DES_EUS], [TIPOCONTROL] FROM "
            "[DEFINICIONES_PAN" +
            donde);
        EXPECT_FALSE(rotulos.empty());
        for (const auto& r : rotulos) {
            EXPECT_FALSE(r[2].empty() || r[3].empty()) << r[0] << "(" << r[1] << ")";
            if (r[4] == "FORM" || r[4] == "MENU") continue;
            EXPECT_TRUE(form->HasControl(r[0], std::stoi(r[1])))
                << "caption of " << r[0] << "(" << r[1] << ")";
        }
        for (const auto& r : Leer("SELECT [CONTROL], [INDICE], [PROPIEDAD] FROM [INTERFACES_PAN" + donde))
            EXPECT_TRUE(form->HasControl(r[0], std::stoi(r[1])))
                << "binding of " << r[2] << " to " << r[0] << "(" << r[1] << ")";
        ui::qt::ForceUnload(dynamic_cast<ui::qt::Form&>(*form));
    }
}

}  // namespace
