// The backup journey through the windows: the save dialog names the
// archive; after the database changed, the open dialog picks it, the preview
// lists the archived declarants and is accepted, and the saved database is
// back with the replaced one in "_bak".
#include <gtest/gtest.h>

#include <filesystem>

#include "Fixturas.h"
#include "Formularios.h"
#include "gescs/clsGestorCopiaSeguridad.h"
#include "installer.h"
#include "ui/testing/driver.h"

namespace {

namespace fs = std::filesystem;
using namespace gescstest;
using ui::test::D;

// Each ExpectModal comes before the call that opens its window, because booSalvar and booRestaurar
// return only after their dialogs are answered. The restore opens two windows, so both handlers
// are set up first.
TEST(RecorridoVentanas, SalvarYRestaurarConLosDialogos) {
    // The services of the library's own windows (a test before may have
    // replaced them).
    gescs::EstablecerServiciosCopia(gescs::formularios::ServiciosVentanas());
    Escenario esc;
    install::Install(std::string(DPX_SOURCE_DIR) + "/data", esc.Trabajo());
    const std::string base = esc.Trabajo("HQ036W04.MDB");
    {
        db::DatabasePtr d = db::OpenDatabase(base);
        d->Execute("INSERT INTO DECLARANTES (NIF, COD_PRO) VALUES ('12345678Z', 48)");
        // The name goes in PERSONAS under the same NIF; the preview's second column must show it.
        d->Execute("INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'Muñoz Ibáñez, Íñigo')");
        d->Close();
    }
    // Read after Close, since the restored file is later compared with these bytes one for one.
    const std::string guardada = dpx::test::ReadBytes(base);

    D().ExpectModal("F_GUARDAR", [&](ui::qt::Form& v) {
        EXPECT_EQ(D().Read(D().Find(v, "txtArchivo"), "Text").ToStr(), "Copia Seguridad 036 2004");
        // The proposed name is accepted as it stands; the path checked after the save shows the
        // working folder and ".DPX" added to it.
        D().Click(D().Find(v, "cmd", 0));
    });
    {
        gescs::clsGestorCopiaSeguridad gestor;
        ComoSalvar(gestor, esc.Trabajo());
        std::string fichero;
        bool cancelado = true;
        ASSERT_TRUE(gestor.booSalvar(fichero, cancelado)) << Cajas();
        EXPECT_EQ(fichero, esc.Trabajo("Copia Seguridad 036 2004.DPX"));
    }

    {
        db::DatabasePtr d = db::OpenDatabase(base);
        // Leaves the current database without declarants, so the one the preview lists can only
        // come from the archive, and the saved and replaced files differ in the final comparisons.
        d->Execute("DELETE FROM DECLARANTES");
        d->Close();
    }
    const std::string cambiada = dpx::test::ReadBytes(base);

    D().ExpectModal("F_ELEGIR", [&](ui::qt::Form& v) {
        auto& archivo = D().Find(v, "Archivo");
        ASSERT_EQ(D().Read(archivo, "ListCount").ToLng(), 1);
        EXPECT_EQ(archivo.Get("List", {0}).ToStr(), "Copia Seguridad 036 2004.DPX");
        D().Click(archivo, 0, 0);
        // The answer is set before the click because Accept asks its yes/no question while the
        // click is being handled; a No would leave the dialog unaccepted.
        D().AnswerBox(rt::vbYes);
        D().Click(D().Find(v, "cmd", 0));
    });
    D().ExpectModal("F_INFORME_CS", [&](ui::qt::Form& v) {
        EXPECT_EQ(v.CaptionText(), "Recuperar copia de seguridad");
        EXPECT_EQ(D().Read(D().Find(v, "LblDato", 0), "Caption").ToStr(),
                  esc.Trabajo("Copia Seguridad 036 2004.DPX"));
        EXPECT_EQ(D().Read(D().Find(v, "Lbl", 4), "Caption").ToStr(), "Número de declarantes: 1");
        auto& lista = D().Find(v, "LtCS");
        ASSERT_EQ(D().Read(lista, "ItemCount").ToLng(), 1);
        EXPECT_EQ(lista.Get("ItemText", {1}).ToStr(), "12345678Z");
        // Rows count from 1, and sub-item 1 is the second column, the first being the item text.
        EXPECT_EQ(lista.Get("SubItem", {1, 1}).ToStr(), "Muñoz Ibáñez, Íñigo");
        EXPECT_EQ(lista.Get("ColumnText", {1}).ToStr(), "NIF");
        EXPECT_FALSE(D().Read(D().Find(v, "Lbl", 3), "Visible").ToBool());
        D().Click(D().Find(v, "Cmd", 0));
    });
    gescs::clsGestorCopiaSeguridad gestor;
    ComoRestaurar(gestor, esc.Trabajo(), esc.Trabajo());
    // Starts as true so that the check below passes only if booRestaurar itself clears it.
    bool cancelado = true;
    ASSERT_TRUE(gestor.booRestaurar(cancelado)) << Cajas();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(dpx::test::ReadBytes(base), guardada);
    // The replaced database must be kept byte for byte, as it was after the delete.
    EXPECT_EQ(dpx::test::ReadBytes(esc.Trabajo("_bak/HQ036W041.BAK")), cambiada);
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
}

}  // namespace
