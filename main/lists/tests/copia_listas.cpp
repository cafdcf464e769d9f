// A second running copy of the main program for the tests of two copies on
// one working folder: the managers of the installation, its own user file
// and the shared lock database, and the declarant list driven through its
// standard input, one command a line, one answer line each:
//
//   hq_lists_copia <program folder> <working folder>
//
//   LISTA                   the declarant list, as the main window's "Abrir" opens it
//   BOTON <i> <NIF>         the row of the NIF selected, then the list's button cmd(i)
//   GRABAR <n> <NIF> <name> section n of the declaration saved in this copy, as
//                           its declaration list and summary record a stored section
//   SALIR                   the copy ends as the program ends: its locks and user file go
//
// Each answer is "OK", a tab, the boxes the command showed ("title|text",
// separated by "~"), a tab and the modal windows it showed (separated by
// ","), which are closed at once. Anything else answers "FALLO".
#include <QApplication>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Programa.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "ui/app.h"
#include "ui/qt/application.h"
#include "ui/qt/form.h"
#include "ui/registry.h"

namespace {

std::vector<std::string> cajas;
std::vector<std::string> modales;

class Cajas : public rt::MessagePresenter {
  public:
    int Show(const rt::MessageBoxRequest& r) override {
        cajas.push_back(r.title + "|" + r.prompt);
        return r.SafeAnswer();
    }
};

std::string Unir(const std::vector<std::string>& partes, const char* separador) {
    std::string s;
    for (const std::string& p : partes) s += (s.empty() ? "" : separador) + p;
    return s;
}

// Selects the grid row whose hidden first column holds the NIF.
bool booSeleccionar(ui::Form& lista, const std::string& nif) {
    ui::ControlRef rejilla = lista.Control("grdDeclarantes");
    const int32_t filas = rejilla->Get("Rows").ToLng();
    for (int32_t f = 1; f < filas; ++f)
        if (rejilla->Get("TextMatrix", {f, 0}).ToStr() == nif) {
            rejilla->Let("Row", f);
            return true;
        }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::qt::PrepareEnvironment();
    QApplication app(argc, argv);
    ui::qt::InstallLayer(false);
    rt::SetMessagePresenter(std::make_shared<Cajas>());
    ui::SetModalRunner([](ui::Form& f) { modales.push_back(f.Name()); });
    rt::SetAppPath(argv[1]);
    if (!programa::booCargarGestores() || !programa::booAbrirTrabajo(argv[2])) {
        std::cout << "FALLO" << std::endl;
        return 1;
    }
    auto principal = std::make_unique<programa::Principal>();
    hq::EstablecerMdi(principal.get());

    std::string linea;
    while (std::getline(std::cin, linea)) {
        const std::vector<std::string> campos = rt::Split(linea, " ");
        cajas.clear();
        modales.clear();
        std::string respuesta = "OK";
        if (campos[0] == "LISTA") {
            hq::AccionesMdi::AbrirDeclarantes(*principal);
        } else if (campos[0] == "BOTON" && campos.size() == 3) {
            ui::Form* lista = nullptr;
            for (ui::Form* f : ui::Forms())
                if (f->Name() == "F_DECLARANTE_LISTA") lista = f;
            if (!lista || !booSeleccionar(*lista, campos[2]))
                respuesta = "FALLO";
            else
                lista->Control("cmd", std::stoi(campos[1]))->Let("Value", true);
        } else if (campos[0] == "GRABAR" && campos.size() >= 4) {
            // The name is the rest of the line: it may hold blanks.
            std::string::size_type nombre = 0;
            for (int i = 0; i < 3; ++i) nombre = linea.find(' ', nombre) + 1;
            int16_t seccion = static_cast<int16_t>(std::stoi(campos[1]));
            hq::HQ036_MAIN::GrabarDatos({campos[2], linea.substr(nombre)}, seccion);
        } else if (campos[0] == "SALIR") {
            hq::EstablecerMdi(nullptr);
            for (ui::Form* f : ui::Forms()) f->Unload();
            hq::HQ036_MAIN::LiberarGestores();
            std::cout << "ADIOS" << std::endl;
            return 0;
        } else {
            respuesta = "FALLO";
        }
        ui::DoEvents();
        std::cout << respuesta << "\t" << Unir(cajas, "~") << "\t" << Unir(modales, ",") << std::endl;
    }
    return 0;
}
