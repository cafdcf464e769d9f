// The windows of this running copy that show a declarant or a declaration
// (declaration lists, summaries, annex lists) on the real forms: the lists
// do not delete what one of them shows, and a restore that replaced the
// declarations database closes every list and summary, so that none of
// them shows or stores the data that were replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../lists/tests/Escenario.h"
#include "hq/VentanasAbiertas.h"
#include "hq/clsAnexos.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace {

using escenario::Celda;
using escenario::Lista;
using escenario::Pulsar;
using ui::test::D;
namespace fs = std::filesystem;

constexpr const char* kNif = "12345678Z";
constexpr const char* kPreguntaDeclarante =
    "[Borrar declarante] ¿Desea borrar el declarante seleccionado y todas sus declaraciones?\n";
constexpr const char* kPreguntaDeclaracion =
    "[Borrar declaración] ¿Desea borrar la declaración seleccionada?\n";
constexpr const char* kDeclaranteAbierto =
    "[Lista de Declarantes] El declarante está abierto en otra ventana del programa. Cierre sus ventanas "
    "antes de borrarlo.\n";
constexpr const char* kDeclaracionAbierta =
    "[Lista de declaraciones] La declaración está abierta en otra ventana del programa. Cierre sus ventanas "
    "antes de borrarla.\n";

// The loaded windows of that name, the last loaded first.
std::vector<std::shared_ptr<ui::qt::Form>> Ventanas(const std::string& nombre) {
    std::vector<std::shared_ptr<ui::qt::Form>> ventanas;
    const std::vector<ui::Form*> cargadas = ui::Forms();
    for (auto f = cargadas.rbegin(); f != cargadas.rend(); ++f)
        if ((*f)->Name() == nombre)
            ventanas.push_back(std::dynamic_pointer_cast<ui::qt::Form>((*f)->shared_from_this()));
    return ventanas;
}
std::shared_ptr<ui::qt::Form> Ultima(const std::string& nombre) {
    const auto ventanas = Ventanas(nombre);
    if (ventanas.empty()) D().Fail("no form " + nombre + " is loaded");
    return ventanas.front();
}
// The names of the loaded windows, in load order.
Lista Cargadas() {
    Lista nombres;
    for (ui::Form* f : ui::Forms()) nombres.push_back(f->Name());
    return nombres;
}

class Abiertas : public escenario::Escenario {
  protected:
    void SetUp() override {
        Escenario::SetUp();
        Declarante(kNif, "GARCIA LOPEZ ANA");
        for (const char* nombre : {"ALTA 2004", "OTRA 2004"}) Declaracion(kNif, nombre);
    }
    void Declaracion(const std::string& nif, const std::string& nombre) const {
        Ejecutar("INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [EJERCICIO]) VALUES ('" +
                 nif + "', '" + nombre + "', '036', 2004)");
        for (const char* t : {"DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM"})
            Ejecutar(std::string("INSERT INTO [") + t + "] ([NIF], [NOMBRE_DECLARACION]) VALUES ('" + nif +
                     "', '" + nombre + "')");
    }
    // The declarant and the declaration as the declaration list loads them.
    static rt::CollectionPtr Datos(const std::string& nombre) {
        rt::CollectionPtr declarante = rt::Collection::New();
        EXPECT_TRUE(hq::clsDeclarante().booBAS_MEM(declarante, kNif)) << escenario::Cajas();
        rt::CollectionPtr datos = rt::Collection::New();
        EXPECT_TRUE(hq::clsDeclaracion().booBAS_MEM(datos, declarante, nombre)) << escenario::Cajas();
        return datos;
    }
    // The declaration list of the declarant, positioned on the declaration.
    static std::shared_ptr<ui::qt::Form> ListaDeclaraciones(const std::string& nombre) {
        rt::CollectionPtr datos = Datos(nombre);
        rt::CollectionPtr declarante = datos->Col("DECLARANTE");
        rt::CollectionPtr declaracion = datos->Col("DECLARACION");
        Mdi()->ListaDeclaraciones(declarante, declaracion);
        return Ultima("F_DECLARACION_LISTA");
    }
    // The summary of the declaration, opened from its declaration list.
    static std::shared_ptr<ui::qt::Form> Resumen(const std::string& nombre) {
        auto lista = ListaDeclaraciones(nombre);
        EXPECT_EQ(
            Celda(*lista, "grdDeclaraciones", escenario::FilaSeleccionada(*lista, "grdDeclaraciones"), 1),
            nombre);
        Pulsar(*lista, "cmd", 1);
        return Ultima("F_RES_036");
    }
    // An annex list of the declaration as its summary opens it, without
    // the summary.
    static std::shared_ptr<ui::qt::Form> ListaAnexo(const std::string& lista, const std::string& nombre) {
        rt::CollectionPtr datos = Datos(nombre);
        ui::FormRef ventana = ui::CreateForm(lista);
        rt::CollectionPtr suyos = ventana->Get("Datos").Col();
        suyos->Add(datos->Item("DECLARANTE"), "DECLARANTE");
        suyos->Add(datos->Item("DECLARACION"), "DECLARACION");
        rt::CollectionPtr registro = rt::Collection::New();
        if (lista == "F_SOCIOS_LISTA") {
            hq::clsSocio().booNUEVO(registro);
            suyos->Add(registro, "SOCIO");
        } else {
            hq::clsActividadFuera().booNUEVO(registro);
            suyos->Add(registro, "ACTIVIDAD");
            rt::CollectionPtr entidad = rt::Collection::New();
            hq::clsEntidad().booNUEVO(entidad);
            suyos->Add(entidad, "ENTIDAD");
        }
        ventana->Let("strIdioma", std::string("C"));
        ventana->Let("strTitCabecera", std::string("12345678Z  GARCIA LOPEZ ANA"));
        ventana->Show(ui::vbModeless);
        return std::dynamic_pointer_cast<ui::qt::Form>(ventana);
    }
    // What Borrar of a list did: its boxes, the question answered No.
    static std::string Borrar(ui::qt::Form& lista) {
        dpx::test::Boxes()->Clear();
        D().AnswerBox(rt::vbNo);
        Pulsar(lista, "cmd", 2);
        std::string cajas = escenario::Cajas();
        // An answer the list did not ask for.
        dpx::test::Boxes()->Clear();
        return cajas;
    }
};

// Whatever window of this copy shows the declarant keeps it from the
// declarant list's Borrar, and a summary or an annex list of the
// declaration keeps that from the declaration list's: a box says so, no
// question is asked, nothing is deleted. A declaration no window shows is
// still offered for deletion.
TEST_F(Abiertas, WhatAWindowOfThisCopyShowsIsNotDeleted) {
    using Apertura = std::function<std::vector<std::shared_ptr<ui::qt::Form>>()>;
    const struct {
        const char* caso;
        Apertura abrir;
        std::string declarante;   // Borrar of the declarant list
        std::string declaracion;  // Borrar of "ALTA 2004" in its declaration list
    } casos[] = {
        {"no window", [] { return std::vector<std::shared_ptr<ui::qt::Form>>{}; }, kPreguntaDeclarante,
         kPreguntaDeclaracion},
        {"the declaration's summary", [] { return std::vector{Resumen("ALTA 2004")}; }, kDeclaranteAbierto,
         kDeclaracionAbierta},
        {"another declaration's summary", [] { return std::vector{Resumen("OTRA 2004")}; },
         kDeclaranteAbierto, kPreguntaDeclaracion},
        {"the partners of the declaration, without its summary",
         [] { return std::vector{ListaAnexo("F_SOCIOS_LISTA", "ALTA 2004")}; }, kDeclaranteAbierto,
         kDeclaracionAbierta},
        {"the activities outside of the declaration, without its summary",
         [] { return std::vector{ListaAnexo("F_ACT_FUERA_LISTA", "ALTA 2004")}; }, kDeclaranteAbierto,
         kDeclaracionAbierta},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto ventanas = c.abrir();
        hq::AccionesMdi::AbrirDeclarantes(*Mdi());
        auto declarantes = Ultima("F_DECLARANTE_LISTA");
        EXPECT_EQ(Borrar(*declarantes), c.declarante);
        Pulsar(*declarantes, "cmd", 4);
        // The declaration list of the declarant is a window on it too.
        auto declaraciones = ListaDeclaraciones("ALTA 2004");
        EXPECT_EQ(Borrar(*declaraciones), c.declaracion);
        hq::AccionesMdi::AbrirDeclarantes(*Mdi());
        EXPECT_EQ(Borrar(*Ultima("F_DECLARANTE_LISTA")), kDeclaranteAbierto);

        EXPECT_EQ(Contar("DECLARANTES"), 1);
        EXPECT_EQ(Filas("SELECT [NOMBRE_DECLARACION] FROM [CABECERA] ORDER BY [NOMBRE_DECLARACION]"),
                  (Lista{"ALTA 2004", "OTRA 2004"}));
        for (const auto& f : Ventanas("F_DECLARANTE_LISTA")) f->Unload();
        for (const auto& f : Ventanas("F_DECLARACION_LISTA")) f->Unload();
        for (const auto& f : ventanas)
            if (f->Loaded()) f->Unload();
        EXPECT_EQ(Cargadas(), Lista{});
    }
    // With every window closed the declarant goes.
    hq::AccionesMdi::AbrirDeclarantes(*Mdi());
    D().AnswerBox(rt::vbYes);
    Pulsar(*Ultima("F_DECLARANTE_LISTA"), "cmd", 2);
    EXPECT_EQ(Contar("DECLARANTES"), 0);
    EXPECT_EQ(Contar("CABECERA"), 0);
}

// The backup manager's restore as the test scripts it: the declarations
// database of the working folder replaced by the copy given, or nothing
// replaced when it fails or the user cancels.
class Restauracion : public hq::GestorCopiaSeguridad {
  public:
    Restauracion(fs::path copia, fs::path destino, bool resultado, bool cancelado)
        : copia_(std::move(copia)),
          destino_(std::move(destino)),
          resultado_(resultado),
          cancelado_(cancelado) {}
    void strIdioma(const std::string&) override {}
    void strClave(const std::string&) override {}
    void strModelo(const std::string&) override {}
    void intEjercicio(int16_t) override {}
    void strRuta(const std::string&) override {}
    void strBDLectura(const std::string&) override {}
    void strFIni(const std::string&) override {}
    const rt::CollectionPtr& colConsultas() override { return consultas_; }
    bool booAgregarFichero(std::string_view, std::string_view) override { return true; }
    bool booSalvar(std::string&, bool&) override { return false; }
    bool booRestaurar(bool& p_booCancelado) override {
        p_booCancelado = cancelado_;
        if (resultado_ && !cancelado_) fs::copy_file(copia_, destino_, fs::copy_options::overwrite_existing);
        return resultado_;
    }
    bool booFicherosSustituidos() override { return resultado_ && !cancelado_; }

  private:
    fs::path copia_, destino_;
    bool resultado_, cancelado_;
    rt::CollectionPtr consultas_ = rt::Collection::New();
};

// A restore that replaced the database closes the lists, the summaries and
// the annex lists, which showed the replaced data (and whose next store
// would write those over the restored ones), and leaves no declarant of
// theirs locked; the lists opened afterwards show the restored rows. A
// restore that failed or was cancelled replaced nothing and closes nothing.
TEST_F(Abiertas, ARestoreClosesEveryWindowOfTheReplacedDatabase) {
    // The copy holds the declarant alone; a second one was added since.
    const fs::path copia = carpeta.path() / "copia.MDB";
    fs::copy_file(strBD(), copia);
    Declarante("11111111H", "LOPEZ GIL EVA");
    const std::string usuario = hq::VarGlobal::objGestorRed->strUsuario();
    const Lista bloqueado{"DECLARANTE|12345678Z|" + usuario};

    const struct {
        const char* caso;
        bool resultado;
        bool cancelado;
        bool cerradas;
        std::string caja;
    } casos[] = {
        {"cancelled", true, true, false, ""},
        {"failed", false, false, false, "[Título] No se ha podido recuperar la copia de seguridad.\n"},
        {"restored", true, false, true, "[Título] La copia de seguridad se ha recuperado correctamente.\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        hq::FabricasVentanas fabricas = hq::Ventanas::Fabricas();
        fabricas.copiaSeguridad = [&, destino = fs::path(strBD())] {
            return std::make_unique<Restauracion>(copia, destino, c.resultado, c.cancelado);
        };
        hq::Ventanas::Establecer(std::move(fabricas));
        if (Ventanas("F_RES_036").empty()) {
            // From the declarant list to the declarant's declarations (which
            // locks it) and the first one's summary; one of its annex lists,
            // another declaration list, the declarant list again.
            hq::AccionesMdi::AbrirDeclarantes(*Mdi());
            Pulsar(*Ultima("F_DECLARANTE_LISTA"), "cmd", 3);
            Pulsar(*Ultima("F_DECLARACION_LISTA"), "cmd", 1);
            ListaAnexo("F_SOCIOS_LISTA", "ALTA 2004");
            ListaDeclaraciones("OTRA 2004");
            hq::AccionesMdi::AbrirDeclarantes(*Mdi());
        }
        const Lista abiertas = Cargadas();
        ASSERT_EQ(abiertas,
                  (Lista{"F_RES_036", "F_SOCIOS_LISTA", "F_DECLARACION_LISTA", "F_DECLARANTE_LISTA"}));
        EXPECT_EQ(Celda(*Ultima("F_DECLARANTE_LISTA"), "grdDeclarantes", 2, 1), "11111111H");
        EXPECT_EQ(Bloqueos(), bloqueado);

        dpx::test::Boxes()->Clear();
        hq::AccionesMdi::RecuperarCopia("C", "Título");
        EXPECT_EQ(escenario::Cajas(), c.caja);
        EXPECT_EQ(Cargadas(), c.cerradas ? Lista{} : abiertas);
        EXPECT_EQ(hq::VentanasAbiertas::booDeclaranteAbierto(kNif), !c.cerradas);
        EXPECT_EQ(Bloqueos(), c.cerradas ? Lista{} : bloqueado);
        EXPECT_EQ(Contar("DECLARANTES"), c.cerradas ? 1 : 2);
    }
    // The declarant list opened afterwards shows the restored declarant
    // alone.
    dpx::test::Boxes()->Clear();
    hq::AccionesMdi::AbrirDeclarantes(*Mdi());
    auto declarantes = Ultima("F_DECLARANTE_LISTA");
    EXPECT_EQ(Celda(*declarantes, "grdDeclarantes", 1, 1), kNif);
    EXPECT_EQ(D().Read(D().Find(*declarantes, "grdDeclarantes"), "Rows").ToLng(), 2);
    EXPECT_EQ(escenario::Cajas(), "");
}

}  // namespace
