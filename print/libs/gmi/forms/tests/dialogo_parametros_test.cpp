// The parameter dialog through the scenario driver: the rows it builds from
// the descriptions, their tab order, what "Aceptar" writes, cancelling, the
// close box, the file chooser, the failures; and the dialog behind the
// parameter manager, as the print module meets it.
#include <gtest/gtest.h>

#include <QApplication>

#include <dlfcn.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/FuncionesBasicas.h"
#include "frmCargarParametros.h"
#include "gmi/DialogoParametros.h"
#include "gmi/FuncModuloImpresion.h"
#include "gmi/clsGestorParametros.h"
#include "print/printer.h"
#include "print/recording.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "test_support.h"
#include "ui/testing/driver.h"

namespace {

using dpx::test::TempDir;
using ui::test::D;
using Lineas = std::vector<std::string>;

// One row of each kind, and two descriptions that give none.
const Lineas kDescripciones = {
    "S|TXT|Parametros|COPIAS|COP_INT|1|||TXT",
    "N|NUM|Otros|SINFILA|SIN_FILA|2|||",
    "S|TXT|Parametros|FICHERODATOS|F_DATOS|3|||SFC",
    "N|TXT|Parametros|MINUSCULAS|MINUSCULAS|4|||txt",
    "N|TXT|Parametros|IMPRESORA|IMPRESORA|5||$(PRINTER)|PRI",
};

rt::CollectionPtr Descripcion(const std::string& linea) {
    rt::CollectionPtr d = rt::Collection::New();
    FuncModuloImpresion::booDescomponerLinea(linea, d, "|", 9);
    return d;
}

// The printers of the tests: the PDF printer and one more.
class ConImpresoras : public ::testing::Test {
  protected:
    void SetUp() override {
        prn::InstallPrinterSystem(
            std::make_shared<prn::RecordingPrinterSystem>(std::vector<std::string>{"PDF", "Laser Planta 2"}));
    }
    void TearDown() override { prn::InstallPrinterSystem(nullptr); }

    // A dialog over `descripciones` whose INI file is `ini`, rows built.
    std::shared_ptr<gmi::frmCargarParametros> Dialogo(const std::string& ini,
                                                      const Lineas& descripciones = kDescripciones) {
        auto f = ui::qt::New<gmi::frmCargarParametros>();
        f->strFicheroINI = ini;
        for (const std::string& l : descripciones) {
            const rt::CollectionPtr d = Descripcion(l);
            f->colPlantillaForm->Add(rt::Variant(d), d->Item(5).ToStr());
        }
        EXPECT_TRUE(f->booCrearControles());
        return f;
    }

    TempDir dir;
    const std::string ini = dir.file("~FicPar.ini");
};

std::string Leer(const std::string& ini, const std::string& seccion, const std::string& clave) {
    return FuncionesBasicas::INI_strLeerString(ini, seccion, clave, "<falta>");
}

TEST_F(ConImpresoras, UnaFilaPorCadaDescripcionConControl) {
    FuncionesBasicas::INI_intEscribirString(ini, "Parametros", "COPIAS", "2");
    FuncionesBasicas::INI_intEscribirString(ini, "Parametros", "FICHERODATOS", "/datos/impresion.txt");
    // A printer that is no longer installed still shows.
    FuncionesBasicas::INI_intEscribirString(ini, "Parametros", "IMPRESORA", "Laser Antigua");
    auto f = Dialogo(ini);
    f->Show();
    const struct {
        const char* control;
        int indice;
        int arriba;
        int tabulador;
        const char* texto;     // caption of a label, text of a field
        const char* etiqueta;  // tag of a field
    } filas[] = {
        {"lblEntradaTexto", 1, 250, 0, "COPIAS:", ""},
        {"txtEntradaParametro", 1, 200, 1, "2", "COP_INT"},
        {"lblEntradaTexto", 2, 750, 2, "FICHERODATOS:", ""},
        {"txtEntradaParametro", 2, 700, 3, "/datos/impresion.txt", "F_DATOS"},
        {"cmdEscogerFichero", 2, 700, 4, "...", ""},
        {"lblEntradaTexto", 3, 1250, 5, "IMPRESORA:", ""},
        {"cboLista", 3, 1200, 6, "Laser Antigua", "IMPRESORA"},
    };
    for (const auto& fila : filas) {
        SCOPED_TRACE(std::string(fila.control) + std::to_string(fila.indice));
        ui::ControlRef c = f->Control(fila.control, fila.indice);
        EXPECT_TRUE(c->Visible());
        EXPECT_EQ(c->Top(), fila.arriba);
        EXPECT_EQ(c->Get("TabIndex").ToLng(), fila.tabulador);
        EXPECT_EQ(c->TypeName() == "CommandButton" ? c->Caption() : c->GetDefault().ToStr(), fila.texto);
        if (*fila.etiqueta) {
            EXPECT_EQ(c->Tag(), fila.etiqueta);
        }
    }
    // The rows take the place and size of their templates, which are hidden.
    EXPECT_EQ(f->Control("txtEntradaParametro", 2)->Left(), f->Control("txtEntradaParametro", 0)->Left());
    EXPECT_EQ(f->Control("cboLista", 3)->Width(), f->Control("cboLista", 0)->Width());
    for (const char* plantilla : {"lblEntradaTexto", "txtEntradaParametro", "cmdEscogerFichero", "cboLista"})
        EXPECT_FALSE(f->Control(plantilla, 0)->Visible()) << plantilla;
    // No row for an empty control item or one in lower case.
    EXPECT_FALSE(f->HasControl("txtEntradaParametro", 4));
    EXPECT_FALSE(f->HasControl("lblEntradaTexto", 4));
    // The printers of the printer layer, in its order.
    ui::ControlRef lista = f->Control("cboLista", 3);
    EXPECT_EQ(lista->Get("ListCount").ToLng(), 2);
    EXPECT_EQ(lista->Get("List", {0}).ToStr(), "PDF");
    EXPECT_EQ(lista->Get("List", {1}).ToStr(), "Laser Planta 2");
    // Three rows: 2200 high, the buttons 1450 and 1000 above the bottom.
    EXPECT_EQ(f->Get("Height").ToLng(), 2200);
    EXPECT_EQ(f->Control("cmdAceptar")->Top(), 750);
    EXPECT_EQ(f->Control("cmdCancelar")->Top(), 1200);
    EXPECT_EQ(f->Control("cmdAceptar")->Left(), 8640);
    EXPECT_EQ(f->Get("Caption").ToStr(), "Cargar Parámetros");
}

TEST_F(ConImpresoras, LosBotonesQuedanDentroDeLaVentanaConPocasFilas) {
    // The buttons stand 1450 and 1000 above the bottom; with fewer than two
    // rows the window keeps the height of two, so they stay inside it.
    const struct {
        Lineas descripciones;
        int alto, aceptar, cancelar;
    } casos[] = {
        {{}, 1700, 250, 700},
        {{"N|NUM|Otros|SINFILA|SIN_FILA|2|||"}, 1700, 250, 700},
        {{kDescripciones[0]}, 1700, 250, 700},
        {{kDescripciones[0], kDescripciones[2]}, 1700, 250, 700},
        {kDescripciones, 2200, 750, 1200},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descripciones.size());
        auto f = Dialogo(ini, c.descripciones);
        f->Show();
        EXPECT_EQ(f->Get("Height").ToLng(), c.alto);
        EXPECT_EQ(f->Control("cmdAceptar")->Top(), c.aceptar);
        EXPECT_EQ(f->Control("cmdCancelar")->Top(), c.cancelar);
        const QWidget* ventana = D().Find(*f, "cmdAceptar").Widget()->window();
        for (const char* boton : {"cmdAceptar", "cmdCancelar"}) {
            const QWidget* w = D().Find(*f, boton).Widget();
            EXPECT_TRUE(ventana->rect().contains(w->geometry())) << boton;
        }
        f->Hide();
    }
}

TEST_F(ConImpresoras, ElTabuladorRecorreLasFilasEnOrden) {
    auto f = Dialogo(ini);
    f->Show();
    D().Focus(D().Find(*f, "txtEntradaParametro", 1));
    const std::pair<const char*, int> orden[] = {{"txtEntradaParametro", 2},
                                                 {"cmdEscogerFichero", 2},
                                                 {"cboLista", 3},
                                                 {"cmdAceptar", -1},
                                                 {"cmdCancelar", -1}};
    for (const auto& [nombre, indice] : orden) {
        D().Key(ui::test::Key::Tab);
        EXPECT_EQ(QApplication::focusWidget(), D().Find(*f, nombre, indice).Widget()) << nombre << indice;
    }
}

TEST_F(ConImpresoras, AceptarEscribeCadaValorMostrado) {
    FuncionesBasicas::INI_intEscribirString(ini, "Otros", "SINFILA", "sin tocar");
    auto f = Dialogo(ini);
    f->Show();
    D().Type(D().Find(*f, "txtEntradaParametro", 1), "3");
    D().Type(D().Find(*f, "txtEntradaParametro", 2), "/datos/d.txt");
    D().Select(D().Find(*f, "cboLista", 3), "Laser Planta 2");
    D().Click(D().Find(*f, "cmdAceptar"));
    EXPECT_TRUE(f->booAceptar);
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(Leer(ini, "Parametros", "COPIAS"), "3");
    EXPECT_EQ(Leer(ini, "Parametros", "FICHERODATOS"), "/datos/d.txt");
    EXPECT_EQ(Leer(ini, "Parametros", "IMPRESORA"), "Laser Planta 2");
    // Descriptions without a row are not written.
    EXPECT_EQ(Leer(ini, "Otros", "SINFILA"), "sin tocar");
    EXPECT_EQ(Leer(ini, "Parametros", "MINUSCULAS"), "<falta>");
    ASSERT_EQ(f->colValores->Count(), 3);
    EXPECT_EQ(f->colValores->Item("F_DATOS").ToStr(), "/datos/d.txt");

    // An empty field is written as an empty entry.
    f->Show();
    f->Control("txtEntradaParametro", 1)->SetText("");
    D().Click(D().Find(*f, "cmdAceptar"));
    EXPECT_EQ(Leer(ini, "Parametros", "COPIAS"), "");
    EXPECT_EQ(D().Boxes()->Count(), 0u);
}

TEST_F(ConImpresoras, CancelarYLaCasillaDeCierreNoEscribenNada) {
    for (const bool casilla : {false, true}) {
        SCOPED_TRACE(casilla ? "casilla de cierre" : "Cancelar");
        auto f = Dialogo(ini);
        f->Show();
        D().Type(D().Find(*f, "txtEntradaParametro", 1), "9");
        if (casilla)
            D().Close(*f);
        else
            D().Click(D().Find(*f, "cmdCancelar"));
        EXPECT_FALSE(f->booAceptar);
        EXPECT_FALSE(f->Visible());
        EXPECT_EQ(f->strFicheroINI, ini);
        EXPECT_FALSE(rt::FileExists(ini));
    }
}

TEST_F(ConImpresoras, ElBotonDeFicheroEligeElDeSuFila) {
    auto f = Dialogo(ini);
    f->Show();
    ui::ControlRef texto = f->Control("txtEntradaParametro", 2);
    texto->SetText("/datos/antes.txt");
    // A cancelled choice leaves the field as it was.
    D().ExpectFileDialogCancel();
    D().Click(D().Find(*f, "cmdEscogerFichero", 2));
    EXPECT_EQ(texto->Text(), "/datos/antes.txt");
    const std::string elegido = dir.file("elegido.txt");
    dpx::test::WriteBytes(elegido, "x");
    D().ExpectModal("CommonDialog", [&](ui::qt::Form& chooser) {
        EXPECT_EQ(chooser.CaptionText(), "Seleccione un Archivo");
        static_cast<ui::qt::CommonDialogForm&>(chooser).Choose(elegido);
    });
    D().Click(D().Find(*f, "cmdEscogerFichero", 2));
    EXPECT_EQ(texto->Text(), elegido);
    EXPECT_EQ(f->Control("txtEntradaParametro", 1)->Text(), "");
}

TEST_F(ConImpresoras, UnFicheroQueNoSePuedeEscribirNoSeAcepta) {
    const std::string inalcanzable = dir.file("no/existe/~FicPar.ini");
    auto f = Dialogo(inalcanzable);
    f->Show();
    D().Type(D().Find(*f, "txtEntradaParametro", 1), "3");
    D().Click(D().Find(*f, "cmdAceptar"));
    EXPECT_FALSE(f->booAceptar);
    // The dialog stays for the user to cancel or try again.
    EXPECT_TRUE(f->Visible());
    ASSERT_EQ(D().Boxes()->Count(), 1u);
    EXPECT_EQ(D().Boxes()->Last().title, "Cargar Parámetros");
    EXPECT_NE(D().Boxes()->Last().prompt.find(inalcanzable), std::string::npos);
    D().Click(D().Find(*f, "cmdCancelar"));
}

TEST_F(ConImpresoras, UnErrorAlAceptarDejaElDialogoSinAceptar) {
    auto f = Dialogo(ini);
    f->Show();
    // A field whose description is gone: the values before it are written,
    // nothing is shown and the dialog stays.
    f->colPlantillaForm->Remove("F_DATOS");
    D().Type(D().Find(*f, "txtEntradaParametro", 1), "4");
    D().Click(D().Find(*f, "cmdAceptar"));
    EXPECT_FALSE(f->booAceptar);
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(Leer(ini, "Parametros", "COPIAS"), "4");
    EXPECT_EQ(Leer(ini, "Parametros", "IMPRESORA"), "<falta>");
    EXPECT_EQ(D().Boxes()->Count(), 0u);
    D().Click(D().Find(*f, "cmdCancelar"));
}

TEST_F(ConImpresoras, UnaDescripcionQueNoLoEsDetieneLasFilas) {
    auto f = ui::qt::New<gmi::frmCargarParametros>();
    f->strFicheroINI = ini;
    f->colPlantillaForm->Add(rt::Variant(Descripcion(kDescripciones[0])), "COP_INT");
    f->colPlantillaForm->Add(rt::Variant(std::string("no es una descripción")), "OTRA");
    EXPECT_FALSE(f->booCrearControles());
    ASSERT_EQ(D().Boxes()->Count(), 1u);
    EXPECT_EQ(D().Boxes()->Last().title, "booCrearControles");
    EXPECT_EQ(D().Boxes()->Last().Buttons(), rt::vbOKCancel);
    // The row built before stays.
    EXPECT_TRUE(f->HasControl("txtEntradaParametro", 1));
}

TEST_F(ConImpresoras, SuFicheroEstaEnLaCarpetaDeLaBiblioteca) {
    auto f = ui::qt::New<gmi::frmCargarParametros>();
    const std::filesystem::path fichero = rt::HostPath(f->strFicheroINI);
    EXPECT_EQ(fichero.filename(), "~FicPar.ini");
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&gmi::CrearDialogoParametros), &info), 0);
    EXPECT_EQ(fichero.parent_path(), std::filesystem::absolute(info.dli_fname).parent_path());
}

// The dialog as the parameter manager shows it when the command line is
// empty: the values accepted are the run's; a cancelled dialog is not.
TEST_F(ConImpresoras, DetrasDelGestorDeParametros) {
    const std::string descripciones = dir.file("PAR_ENTRADA.TXT");
    rt::WriteAllLines(descripciones, kDescripciones);
    gmi::ServiciosParametros servicios;
    servicios.crearDialogo = gmi::CrearDialogoParametros;
    servicios.impresoraPredeterminada = prn::DefaultPrinterName;
    gmi::EstablecerServiciosParametros(servicios);
    for (const bool aceptar : {true, false}) {
        SCOPED_TRACE(aceptar ? "aceptado" : "cancelado");
        gmi::clsGestorParametros parametros;
        ASSERT_TRUE(parametros.booCargar_FicConfiguracion(descripciones));
        D().ExpectModal("frmCargarParametros", [&](ui::qt::Form& form) {
            auto& dialogo = dynamic_cast<gmi::frmCargarParametros&>(form);
            // Not the file of the library's folder, for the test.
            dialogo.strFicheroINI = ini;
            D().Type(D().Find(dialogo, "txtEntradaParametro", 2),
                     aceptar ? "/datos/aceptado.txt" : "/datos/no.txt");
            D().Click(D().Find(dialogo, aceptar ? "cmdAceptar" : "cmdCancelar"));
        });
        bool aceptado = !aceptar;
        EXPECT_TRUE(parametros.booCargar_FicParametros("", aceptado));
        EXPECT_EQ(aceptado, aceptar);
        EXPECT_EQ(parametros.strFicheroParametros, ini);
        // The file holds what the accepted dialog wrote; an empty printer
        // takes the default printer.
        EXPECT_EQ(parametros.strParametro("F_DATOS"), "/datos/aceptado.txt");
        EXPECT_EQ(parametros.strParametro("IMPRESORA"), "PDF");
    }
    gmi::EstablecerServiciosParametros({});
}

}  // namespace
