#pragma once
// The world of the scenario tests of the main program's screens: one
// installation built from the installation data for the whole test program
// (a program folder whose name holds a blank), the global managers loaded
// from it as the program's start-up loads them, and for each test a working
// folder of its own with an empty declarations database, the lock database
// and this copy registered with the network manager. The clock stands at
// 15/03/2004 10:30:00.
//
//     class MiPantalla : public escenario::Escenario {};
//     TEST_F(MiPantalla, ...) {
//         Ejecutar("INSERT INTO [DECLARANTES] ...");
//         ... drive the forms with ui::test::D() ...
//         EXPECT_EQ(Filas("SELECT [NIF] FROM [DECLARANTES]"), (Lista{"12345678Z"}));
//     }
//
// Header only, so that every test program of the screen folders includes it;
// what it shares with the world of the declaration windows (the boxes shown,
// reading a control's member) comes from tests/support, typing from
// Teclado.h.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Programa.h"
#include "Teclado.h"
#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gesmen/clsGestorMensajes.h"
#include "gespan/clsGestorPantallas.h"
#include "gesval/clsGestorValidar036.h"
#include "gesval/clsGestorValidar037.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/AccionesMdi.h"
#include "hq/Mdi.h"
#include "hq/VarGlobal.h"
#include "hq/Ventanas.h"
#include "hq/clsGestorRed.h"
#include "hq/clsReglasHabilitacion.h"
#include "hq/forms/Programa.h"
#include "installer.h"
#include "rt/app.h"
#include "rt/date.h"
#include "rt/msgbox.h"
#include "support/Escenario.h"
#include "test_support.h"
#include "ui/qt/usercontrol.h"
#include "ui/testing/driver.h"

namespace escenario {

namespace fs = std::filesystem;
namespace G = hq::VarGlobal;
using Lista = std::vector<std::string>;

// The installation and the managers of the whole run.
struct Mundo {
    dpx::test::TempDir raiz;
    fs::path programa = raiz.path() / "Archivos de Programa";
    bool cargado = false;

    Mundo() {
        fs::create_directories(programa);
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", programa.string());
        rt::SetAppPath(programa.string());
        cargado = programa::booCargarGestores();
    }
};

// ---- Acting on the screens as the user ----------------------------------------------

inline std::string Texto(ui::qt::Form& p_Form, const char* p_strCampo, int p_intIndice = -1) {
    return Leer(p_Form, p_strCampo, p_intIndice, "Text").ToStr();
}
inline std::string Rotulo(ui::qt::Form& p_Form, const char* p_strControl, int p_intIndice = -1) {
    return Leer(p_Form, p_strControl, p_intIndice, "Caption").ToStr();
}
// Whether the user can act on the control (for the filtered text box, whose
// Enabled can only be written: its inner text box).
inline bool Habilitado(ui::qt::Form& p_Form, const char* p_strControl, int p_intIndice = -1) {
    auto& c = ui::test::D().Find(p_Form, p_strControl, p_intIndice);
    if (auto* usuario = dynamic_cast<ui::qt::UserControlHost*>(&c); usuario && usuario->TypeName() == "ctlTextBox")
        return usuario->User()->Constituent("txt").Widget()->isEnabled();
    return ui::test::D().Read(c, "Enabled").ToBool();
}
inline void Pulsar(ui::qt::Form& p_Form, const char* p_strControl, int p_intIndice = -1) {
    ui::test::D().Click(ui::test::D().Find(p_Form, p_strControl, p_intIndice));
}
// Ticks the yes (true) or the no box of a yes/no pair.
inline void Responder(ui::qt::Form& p_Form, const char* p_strControl, int p_intIndice, bool p_booSi) {
    auto& par = dynamic_cast<ui::qt::UserControlHost&>(ui::test::D().Find(p_Form, p_strControl, p_intIndice));
    ui::test::D().Click(par.User()->Constituent("chk", p_booSi ? 0 : 1));
}

// A window open now, held so that the test can still ask it once it unloaded.
inline std::shared_ptr<ui::qt::Form> Ventana(const char* p_strNombre) {
    return std::dynamic_pointer_cast<ui::qt::Form>(ui::test::D().FindForm(p_strNombre).shared_from_this());
}
// The text of a grid's cell, and the row the grid selects.
inline std::string Celda(ui::qt::Form& p_Form, const char* p_strRejilla, int p_intFila, int p_intColumna) {
    return ui::test::D().Find(p_Form, p_strRejilla).Get("TextMatrix", {p_intFila, p_intColumna}).ToStr();
}
inline int32_t FilaSeleccionada(ui::qt::Form& p_Form, const char* p_strRejilla) {
    return ui::test::D().Read(ui::test::D().Find(p_Form, p_strRejilla), "RowSel").ToLng();
}

// The person block of a person screen filled in, field by field, with an
// address in ARNELIA (the NIF left as it is when empty); a declarant
// answers that it resides in Spanish territory.
inline void Persona(ui::qt::Form& p_Form, const std::string& p_strNif, const std::string& p_strNombre) {
    if (!p_strNif.empty()) Escribir(p_Form, "txt", 0, p_strNif);
    Escribir(p_Form, "txt", 1, p_strNombre);
    Escribir(p_Form, "txt", 2, "CL");
    Escribir(p_Form, "txt", 3, "MAYOR");
    Escribir(p_Form, "txt", 4, "1");
    Escribir(p_Form, "txt", 9, "ARNELIA");
    Escribir(p_Form, "txt", 10, "ARNELIA");
    Escribir(p_Form, "txt", 11, "01001");
    if (p_Form.HasControl("ctlSiNo", 0)) Responder(p_Form, "ctlSiNo", 0, true);
}

inline Mundo& ElMundo() {
    static Mundo mundo;
    return mundo;
}

class Escenario : public ::testing::Test {
  protected:
    void SetUp() override {
        Mundo& mundo = ElMundo();
        ASSERT_TRUE(mundo.cargado) << Cajas();
        rt::SetAppPath(mundo.programa.string());
        rt::SetClock([] { return rt::CivilDateTime{2004, 3, 15, 10, 30, 0}; });
        fs::copy_file(mundo.programa / "HQ036W04.MDB", trabajo / "HQ036W04.MDB");
        fs::copy_file(mundo.programa / "QJ04RED.MDB", trabajo / "QJ04RED.MDB");
        ASSERT_TRUE(programa::booAbrirTrabajo(trabajo.string())) << Cajas();
        principal_ = std::make_unique<programa::Principal>();
        hq::EstablecerMdi(principal_.get());
        dpx::test::Boxes()->Clear();
    }
    void TearDown() override {
        if (hq::Mdi() == principal_.get()) hq::EstablecerMdi(nullptr);
        principal_.reset();
        hq::Ventanas::Establecer({});
        G::objGestorRed.reset();
        if (G::objBDEscritura) G::objBDEscritura->CerrarBD();
        G::objBDEscritura.reset();
        rt::ResetClock();
    }

    std::string strBD() const { return (trabajo / "HQ036W04.MDB").string(); }
    // The rows of a query on the declarations database, fields joined by "|".
    Lista Filas(const std::string& sql) const { return prueba::Filas(strBD(), sql); }
    // The rows of a query on the lock database.
    Lista Bloqueos() const {
        return prueba::Filas(
            (trabajo / "QJ04RED.MDB").string(),
            "SELECT [OBJETO], [VALOR], [USUARIO] FROM [BLOQUEOS] ORDER BY [OBJETO], [VALOR]");
    }
    int Contar(const std::string& tabla) const {
        return std::stoi(Filas("SELECT COUNT(*) FROM [" + tabla + "]").at(0));
    }
    // Runs statements on the declarations database outside the program.
    void Ejecutar(const std::string& sql) const {
        auto bd = db::OpenDatabase(strBD());
        bd->ExecuteScript(sql);
        bd->Close();
    }

    // A declarant stored outside the program: its person and declarant
    // rows (NIF, name, province and its code, residence "S", no
    // representative).
    void Declarante(const std::string& nif, const std::string& nombre, const std::string& provincia = "ARNELIA",
                    int codigo = 53) const {
        auto bd = db::OpenDatabase(strBD());
        bd->BeginTrans();
        bd->Execute("INSERT INTO [PERSONAS] ([NIF], [NOM], [SIG], [VIA], [NUM], [MUN], [PRO], [CPO]) "
                    "VALUES (?, ?, 'CL', 'MAYOR', '1', ?, ?, '01001')",
                    {nif, nombre, provincia, provincia}, db::dbFailOnError);
        bd->Execute("INSERT INTO [DECLARANTES] ([NIF], [COD_PRO], [RES_ESP], [REP_LEGAL]) VALUES (?, ?, 'S', 'N')",
                    {nif, int32_t(codigo)}, db::dbFailOnError);
        bd->CommitTrans();
        bd->Close();
    }

    // The main window the screens call.
    static hq::IMdi* Mdi() { return hq::Mdi(); }

    dpx::test::TempDir carpeta;
    fs::path trabajo = carpeta.path();

  private:
    std::unique_ptr<programa::Principal> principal_;
};

}  // namespace escenario
