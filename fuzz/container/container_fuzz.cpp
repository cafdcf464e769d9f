// Multi-file containers as read from disk: opened, every entry extracted,
// and a file appended. Whatever a container holds, nothing is written outside
// the target folder, and a container that took an append opens again with
// one entry more.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "gfic/clsFicheroMultiple.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dpx::fuzz::QuietBoxes();
    namespace fs = std::filesystem;
    const fs::path carpeta = dpx::fuzz::Scratch::Dir() / "run";
    const fs::path salida = carpeta / "salida";
    dpx::fuzz::EmptyFolder(carpeta);
    dpx::fuzz::EmptyFolder(salida);
    const std::string contenedor = (carpeta / "C.MUL").string();
    dpx::fuzz::WriteBytes(contenedor, data, size);
    const std::string nuevo = (carpeta / "NUEVO.TXT").string();
    dpx::fuzz::WriteBytes(nuevo, "contenido nuevo");

    gfic::clsFicheroMultiple multiple;
    if (!multiple.booAbrir(contenedor)) return 0;
    const int32_t entradas = multiple.lngItemNumero();
    for (int32_t i = 0; i <= entradas + 1; ++i) {
        multiple.strItemNombre(i);
        multiple.strItemDescripcion(i);
        multiple.lngItemPosicion(i);
        multiple.lngItemTamaño(i);
    }
    std::string destino = salida.string();
    multiple.booExtraerFichero(0, destino, "");
    destino = salida.string();
    multiple.booExtraerFichero(1, destino, "C.MUL");
    // Nothing but the container, the new file and the output folder.
    for (const auto& e : fs::directory_iterator(carpeta)) {
        const std::string nombre = e.path().filename().string();
        if (nombre != "C.MUL" && nombre != "NUEVO.TXT" && nombre != "salida") std::abort();
    }
    if (multiple.booAgregarFichero(nuevo, "descripcion")) {
        gfic::clsFicheroMultiple otra;
        if (!otra.booAbrir(contenedor) || otra.lngItemNumero() != entradas + 1) std::abort();
    }
    return 0;
}
