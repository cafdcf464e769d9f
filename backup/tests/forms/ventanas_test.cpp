// The backup windows on the screen, driven as a user would: the dialogs'
// texts, the chosen path, the pattern list, the enabled Accept button and
// the warning before the current data are replaced; the preview's close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>

#include <iterator>
#include <vector>

#include "Fixturas.h"
#include "Formularios.h"
#include "common/WMZ_FINI.h"
#include "gescs/ClsLLamarInforme.h"
#include "installer.h"
#include "test_support.h"
#include "ui/testing/driver.h"

namespace {

using gescs::formularios::F_ELEGIR;
using gescs::formularios::F_GUARDAR;
using ui::test::D;

struct Carpeta {
    dpx::test::TempDir dir;
    Carpeta() {
        for (const char* n : {"copia.DPX", "vieja.dpx", "notas.txt"}) dpx::test::WriteBytes(dir.file(n), "x");
    }
};

TEST(F_GUARDAR, NombrePropuestoYExtensionForzada) {
    Carpeta c;
    auto f = ui::qt::New<F_GUARDAR>();
    f->strPathDefecto = c.dir.str();
    f->strArchivoDefecto = "Copia Seguridad 036 2004";
    D().ExpectModal("F_GUARDAR", [&](ui::qt::Form& v) {
        EXPECT_EQ(v.CaptionText(), "Indicar el nombre del fichero donde crear la copia de seguridad");
        EXPECT_EQ(D().Read(D().Find(v, "cmd", 0), "Caption").ToStr(), "&Aceptar");
        EXPECT_EQ(D().Read(D().Find(v, "Carpeta"), "Path").ToStr(), c.dir.str());
        EXPECT_EQ(D().Read(D().Find(v, "txtArchivo"), "Text").ToStr(), "Copia Seguridad 036 2004");
        auto& aceptar = D().Find(v, "cmd", 0);
        EXPECT_TRUE(aceptar.Enabled());
        // An empty name disables Accept; a typed one enables it again.
        D().Find(v, "txtArchivo").SetText("");
        EXPECT_FALSE(aceptar.Enabled());
        D().Type(D().Find(v, "txtArchivo"), "copia.vieja.bak");
        EXPECT_TRUE(aceptar.Enabled());
        D().Click(aceptar);
    });
    f->Show(ui::vbModal);
    EXPECT_TRUE(f->booAceptar);
    EXPECT_EQ(f->strArchivoEscogido(), c.dir.str() + "/copia.DPX");
}

TEST(F_GUARDAR, CancelarOCerrarNoAceptan) {
    for (const bool cerrar : {false, true}) {
        auto f = ui::qt::New<F_GUARDAR>();
        f->strIdioma = "E";
        f->strArchivoDefecto = "copia";
        D().ExpectModal("F_GUARDAR", [&](ui::qt::Form& v) {
            EXPECT_EQ(v.CaptionText(), "Adierazi segurtasun kopia gordeko den fitxategiaren izena");
            EXPECT_EQ(D().Read(D().Find(v, "cmd", 1), "Caption").ToStr(), "&Ezeztatu");
            if (cerrar)
                D().Close(v);
            else
                D().Click(D().Find(v, "cmd", 1));
        });
        f->Show(ui::vbModal);
        EXPECT_FALSE(f->booAceptar) << cerrar;
        EXPECT_EQ(f->strArchivoEscogido(), "") << cerrar;
    }
}

TEST(F_ELEGIR, PatronesYAvisoAntesDeSustituir) {
    Carpeta c;
    for (const int respuesta : {rt::vbYes, rt::vbNo}) {
        SCOPED_TRACE(respuesta);
        D().Boxes()->Clear();
        auto f = ui::qt::New<F_ELEGIR>();
        f->strPathDefecto = c.dir.str();
        f->AddExtension("*.DPX", "Copia de seguridad", "Segurtasun  kopia");
        D().ExpectModal("F_ELEGIR", [&](ui::qt::Form& v) {
            auto& patrones = D().Find(v, "cboExtension");
            EXPECT_EQ(D().Read(patrones, "ListCount").ToLng(), 2);
            EXPECT_EQ(patrones.Get("List", {0}).ToStr(), "Copia de seguridad (*.DPX)");
            EXPECT_EQ(patrones.Get("List", {1}).ToStr(), "Todos los archivos (*.*)");
            EXPECT_EQ(D().Read(patrones, "ListIndex").ToLng(), 0);
            auto& archivo = D().Find(v, "Archivo");
            EXPECT_EQ(D().Read(archivo, "ListCount").ToLng(), 2);  // copia.DPX and vieja.dpx
            D().Select(patrones, 1);
            EXPECT_EQ(D().Read(archivo, "ListCount").ToLng(), 3);
            D().Select(patrones, 0);
            auto& aceptar = D().Find(v, "cmd", 0);
            EXPECT_FALSE(aceptar.Enabled());
            D().Click(archivo, 1, 0);
            EXPECT_TRUE(aceptar.Enabled());
            D().AnswerBox(respuesta);
            D().Click(aceptar);
        });
        f->Show(ui::vbModal);
        ASSERT_EQ(D().Boxes()->Count(), 1u);
        const rt::MessageBoxRequest aviso = D().Boxes()->Last();
        EXPECT_EQ(aviso.title, "Seleccionar el fichero de copia de seguridad para restaurar");
        EXPECT_EQ(aviso.Buttons(), rt::vbYesNo);
        EXPECT_EQ(aviso.prompt.rfind("Al restaurar la copia de seguridad perderá todos los datos ", 0), 0u);
        EXPECT_EQ(f->booAceptar, respuesta == rt::vbYes);
        EXPECT_EQ(f->strArchivoEscogido(), respuesta == rt::vbYes ? c.dir.str() + "/vieja.dpx" : "");
    }
}

}  // namespace


namespace {

// A preview of an archive holding one declarant with two declarations, or
// the declarants given.
struct Vista {
    dpx::test::TempDir dir;
    gescs::ClsLLamarInforme informe;
    explicit Vista(const std::vector<gescstest::Declarante>& p_Declarantes = {
                       {"12345678Z", "Muñoz Ibáñez, Íñigo", 2}}) {
        gescs::EstablecerServiciosCopia(gescs::formularios::ServiciosVentanas());
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", dir.str());
        gescstest::CrearBaseDeclaraciones(dir.file("EXTRAIDA.MDB"), p_Declarantes);
        informe.strBDL = dir.file("HQ036R04.MDB");
        informe.strBDE = dir.file("EXTRAIDA.MDB");
        informe.strRutaCs = dir.file("EXTRAIDA.MDB");
        informe.strConfiguracion = dir.file("HQ03604.INI");
        informe.strIdioma = "C";
        informe.booAgregarConsultas("RESUMEN_DECLARANTES");
    }
};

// The preview closed by its close box answers as Cancel does, and keeps its
// column widths all the same.
TEST(F_INFORME_CS, CerrarLaVentanaEsCancelar) {
    // Listed by name; by their declarations they would come the other way.
    Vista vista({{"22222222J", "Alba Etxeberria, Ane", 2}, {"11111111H", "Zubiri Lasa, Jon", 1}});
    D().ExpectModal("F_INFORME_CS", [&](ui::qt::Form& v) {
        auto& lista = D().Find(v, "LtCS");
        EXPECT_EQ(lista.Get("SubItem", {1, 2}).ToStr(), "2");
        // The window has an icon of its own, not the application's.
        const QIcon icono = v.Window()->windowIcon();
        ASSERT_FALSE(icono.isNull());
        EXPECT_EQ(icono.availableSizes().value(0).width(), 32);
        EXPECT_NE(icono.cacheKey(), QApplication::windowIcon().cacheKey());
        // A click on a column title neither sorts the list nor marks the
        // title: the list keeps the query's order, with sorting off.
        D().Click(lista, 0, 3);
        EXPECT_FALSE(D().Read(lista, "Sorted").ToBool());
        EXPECT_EQ(D().Read(lista, "SortKey").ToLng(), 0);
        EXPECT_EQ(lista.Get("ItemText", {1}).ToStr(), "22222222J");
        EXPECT_EQ(lista.Get("ItemText", {2}).ToStr(), "11111111H");
        EXPECT_EQ(lista.Get("ColumnText", {2}).ToStr(), "Apellidos y nombre o razón social");
        EXPECT_EQ(lista.Get("ColumnText", {3}).ToStr(), "Declaraciones");
        D().Close(v);
    });
    vista.informe.MostrarFormularioInforme();
    EXPECT_FALSE(vista.informe.booAceptar);
    EXPECT_EQ(WMZ_FINI::strLeerValorIni(vista.dir.file("HQ03604.INI"), "LtCS - Configuracion", "Columnas", ""), "3");
    EXPECT_EQ(D().Boxes()->Count(), 0u) << gescstest::Cajas();
}

// Made larger, the preview gives the room to its list: the frame and the
// list grow, the buttons and the count stay under them, the captions above
// the list keep their place; made small again, everything is back.
TEST(F_INFORME_CS, LaListaSigueAlTamañoDeLaVentana) {
    Vista vista;
    D().ExpectModal("F_INFORME_CS", [&](ui::qt::Form& v) {
        struct Medida {
            const char* control;
            int indice;
            const char* miembro;
            int crece;  // twips it changes by when the window grows 1500 x 900
        };
        const Medida medidas[] = {
            {"Fra", 0, "Width", 1500}, {"Fra", 0, "Height", 900}, {"LtCS", -1, "Width", 1500},
            {"LtCS", -1, "Height", 900}, {"Cmd", 0, "Top", 900},  {"Cmd", 1, "Top", 900},
            {"Cmd", 1, "Left", 0},       {"Lbl", 4, "Top", 900},  {"Lbl", 0, "Top", 0},
            {"Lbl", 2, "Top", 0},        {"LtCS", -1, "Top", 0},
        };
        auto valor = [&](const Medida& m) {
            return D().Read(m.indice < 0 ? D().Find(v, m.control) : D().Find(v, m.control, m.indice), m.miembro)
                .ToLng();
        };
        std::vector<int32_t> antes;
        for (const Medida& m : medidas) antes.push_back(valor(m));
        const int32_t ancho = v.Get("Width").ToLng(), alto = v.Get("Height").ToLng();
        v.Let("Width", ancho + 1500);
        v.Let("Height", alto + 900);
        for (size_t i = 0; i < std::size(medidas); ++i)
            EXPECT_NEAR(valor(medidas[i]), antes[i] + medidas[i].crece, 15)
                << medidas[i].control << " " << medidas[i].indice << " " << medidas[i].miembro;
        v.Let("Width", ancho);
        v.Let("Height", alto);
        for (size_t i = 0; i < std::size(medidas); ++i)
            EXPECT_NEAR(valor(medidas[i]), antes[i], 15)
                << medidas[i].control << " " << medidas[i].indice << " " << medidas[i].miembro;
        D().Close(v);
    });
    vista.informe.MostrarFormularioInforme();
    EXPECT_EQ(D().Boxes()->Count(), 0u) << gescstest::Cajas();
}

}  // namespace
