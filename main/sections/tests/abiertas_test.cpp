// The windows of this running copy that show a declarant or a declaration
// (declaration lists, summaries, annex lists) on the real forms: the lists
// do not delete what one of them shows.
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
constexpr const char* kPreguntaDeclaracion = "[Borrar declaración] ¿Desea borrar la declaración seleccionada?\n";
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
        Ejecutar("INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [EJERCICIO]) VALUES ('" + nif +
                 "', '" + nombre + "', '036', 2004)");
        for (const char* t : {"DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM"})
            Ejecutar(std::string("INSERT INTO [") + t + "] ([NIF], [NOMBRE_DECLARACION]) VALUES ('" + nif + "', '" +
                     nombre + "')");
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
        EXPECT_EQ(Celda(*lista, "grdDeclaraciones", escenario::FilaSeleccionada(*lista, "grdDeclaraciones"), 1),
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
        {"another declaration's summary", [] { return std::vector{Resumen("OTRA 2004")}; }, kDeclaranteAbierto,
         kPreguntaDeclaracion},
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

}  // namespace
