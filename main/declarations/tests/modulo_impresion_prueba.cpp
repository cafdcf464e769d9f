// A stand-in for the print module in a test installation: started with the
// print parameter file as its one argument, it keeps what it was handed and
// answers through the real error-file writer as its script says.
//
// Settings (environment, inherited from the test):
//   DPX_PRUEBA_MODULO_CARPETA  the module's folder in the installation (its
//                              "_PRN\F_LOG.TXT" formats the error file)
//   DPX_PRUEBA_MODULO_REGISTRO a folder that receives "argumentos.txt" (one
//                              argument a line), "parametros.txt" and
//                              "datos.txt" (copies of the files named) and
//                              "modos.txt" (the octal mode of the parameter,
//                              data and error files, one a line, as found
//                              and, for the error file, once written)
//   DPX_PRUEBA_MODULO_GUION    what the run reports:
//     MEN        the start entry "094" and "098" for the declaration
//     GRV        the start entry, a grave "050" and "099"
//     NINGUNO    no error file at all (a stop after the error file was
//                deleted at start-up)
//     VACIO      the error file as it was handed (a stop before)
//     SIN094     only "098"
//     SOLO094    only the start entry (an error file the module could not
//                write whole)
//     CANCELADO  the start entry, "111" and "099"
//   DPX_PRUEBA_MODULO_ESPERA   milliseconds to run before answering

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ModoFichero.h"
#include "gmi/ClsGestorErrores.h"
#include "rt/collection.h"
#include "rt/msgbox.h"
#include "win/ini.h"

namespace fs = std::filesystem;

namespace {

std::string Ajuste(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor ? valor : "";
}

std::string Parametro(const std::string& fichero, const char* clave) {
    std::string valor;
    win::GetPrivateProfileString("Parametros", clave, "", valor, win::kNoLimit, fichero);
    return valor;
}

void Copiar(const std::string& desde, const fs::path& hacia) {
    std::error_code ec;
    fs::copy_file(desde, hacia, fs::copy_options::overwrite_existing, ec);
}

// Writes the entries {code, type, description} of the script, as the module
// writes them at the end of its run.
bool Escribir(const std::string& errores, const std::vector<std::vector<std::string>>& entradas) {
    gmi::ClsGestorErrores gestor;
    gestor.strFicheroErrores = errores;
    if (!gestor.booInicializar(
            (fs::path(Ajuste("DPX_PRUEBA_MODULO_CARPETA")) / "_PRN" / "F_LOG.TXT").string()))
        return false;
    rt::CollectionPtr lista = rt::Collection::New();
    int16_t declaracion = 0;
    for (const auto& e : entradas) {
        const std::string referencia = e[0] == "094" ? "----------" : "REF0000001";
        gestor.booActualizarColeccionErrores(declaracion, e[0], e[1], e[2], referencia, lista);
        declaracion = 1;
    }
    for (const rt::Variant& entrada : *lista) {
        rt::CollectionPtr e = entrada.Col();
        if (!gestor.booGrabarError(e)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    rt::SetMessagePresenter(std::make_shared<rt::RecordingPresenter>());
    const fs::path registro = Ajuste("DPX_PRUEBA_MODULO_REGISTRO");
    {
        std::ofstream argumentos(registro / "argumentos.txt", std::ios::binary);
        for (int i = 1; i < argc; ++i) argumentos << argv[i] << "\n";
    }
    if (argc < 2) return 0;
    const std::string parametros = argv[1];
    const std::string datos = Parametro(parametros, "FICHERODATOS");
    const std::string errores = Parametro(parametros, "FICHEROERRORES");
    std::ofstream modos(registro / "modos.txt", std::ios::binary);
    modos << prueba::ModoFichero(parametros) << "\n"
          << prueba::ModoFichero(datos) << "\n"
          << prueba::ModoFichero(errores) << "\n";
    Copiar(parametros, registro / "parametros.txt");
    Copiar(datos, registro / "datos.txt");

    if (const std::string espera = Ajuste("DPX_PRUEBA_MODULO_ESPERA"); !espera.empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(espera.c_str())));

    const std::string guion = Ajuste("DPX_PRUEBA_MODULO_GUION");
    if (guion == "VACIO") return 0;
    // The error manager of the module deletes the file it is given.
    std::error_code ec;
    fs::remove(errores, ec);
    if (guion == "NINGUNO") return 0;

    const std::vector<std::string> inicio = {
        "094", "MEN",
        "Comienzo del proceso de impresión de las declaraciones del fichero de datos 05/03/2004 10:15:00 " +
            datos};
    std::vector<std::vector<std::string>> entradas;
    if (guion == "MEN") entradas = {inicio, {"098", "MEN", "Declaración procesada"}};
    if (guion == "GRV")
        entradas = {
            inicio, {"050", "GRV", "Registro no válido"}, {"099", "MEN", "Error al procesar la declaración"}};
    if (guion == "SIN094") entradas = {{"098", "MEN", "Declaración procesada"}};
    if (guion == "SOLO094") entradas = {inicio};
    if (guion == "CANCELADO")
        entradas = {inicio,
                    {"111", "MEN", "Proceso cancelado por el usuario"},
                    {"099", "MEN", "No se ha podido procesar la declaración"}};
    if (!Escribir(errores, entradas)) return 1;
    modos << prueba::ModoFichero(errores) << "\n";
    return 0;
}
