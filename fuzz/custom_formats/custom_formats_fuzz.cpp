// Custom format files (INI): loaded, each format's record built from values,
// read back, validated and listed, and the file saved and loaded again.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "gfic/clsFPFichero.h"
#include "rt/collection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dpx::fuzz::QuietBoxes();
    const std::string fichero = dpx::fuzz::Scratch::File("PERS.INI");
    dpx::fuzz::WriteBytes(fichero, data, size);

    gfic::clsFPFichero formatos;
    const bool cargado = formatos.booCargar(fichero);
    for (int32_t i = 1; i <= formatos.colFormatos->Count(); ++i) {
        gfic::clsFPFormatoPtr formato = formatos.FormatoEn(i);
        auto valores = rt::Collection::New();
        for (int32_t j = 1; j <= formato->colCampos->Count(); ++j) {
            const std::string nombre = formato->CampoEn(j)->strNombre;
            if (!valores->Contains(nombre)) valores->Add(rt::Variant(std::to_string(j)), nombre);
        }
        auto listado = rt::Collection::New();
        formatos.ObtenerDatosFormato(formato->strNombre, listado);
        // Every record is built, however long the file says it is: the
        // engine must refuse one longer than a record can be.
        const std::string registro = formatos.strGenerarRegistro(formato->strNombre, valores);
        std::string reconocido;
        auto leidos = rt::Collection::New();
        auto errores = rt::Collection::New();
        formatos.booRecuperarValoresRegistro(registro, leidos, reconocido, true, true, errores);
        std::string nombrado = formato->strNombre;
        formatos.booFTO_MAC(registro, leidos, nombrado, true);
    }
    if (cargado) {
        const std::string copia = dpx::fuzz::Scratch::File("COPIA.INI");
        std::remove(copia.c_str());
        if (formatos.booGuardar(copia)) {
            gfic::clsFPFichero otro;
            otro.booCargar(copia);
        }
    }
    return 0;
}
