// The print module's object lists, "OBJ_OBJ.TXT" and "OBJ_PRO.TXT", loaded
// through its text-file storage into the object manager, and every object
// then made, filled with its defaults and asked about. The input is the
// object list, a NUL byte, and the property list.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "gmi/clsInterfazAlmac.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/collection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dpx::fuzz::QuietBoxes();
    std::string_view entrada(reinterpret_cast<const char*>(data), size);
    std::string_view objetos = entrada, propiedades;
    if (const size_t nul = entrada.find('\0'); nul != std::string_view::npos) {
        objetos = entrada.substr(0, nul);
        propiedades = entrada.substr(nul + 1);
    }
    const std::string ficheroObjetos = dpx::fuzz::Scratch::File("OBJ_OBJ.TXT");
    const std::string ficheroPropiedades = dpx::fuzz::Scratch::File("OBJ_PRO.TXT");
    dpx::fuzz::WriteBytes(ficheroObjetos, objetos);
    dpx::fuzz::WriteBytes(ficheroPropiedades, propiedades);

    gmi::clsInterfazAlmac almacen;
    almacen.strFicheroObjetos(ficheroObjetos);
    almacen.strFicheroPropiedades(ficheroPropiedades);
    gobj::clsgestorObjetos gestor;
    if (!gestor.booCargarGestorObjetos(almacen)) return 0;
    for (int32_t i = 1; i <= gestor.Objetos()->Count(); ++i) {
        const std::string objeto = gestor.Objetos()->KeyAt(i);
        auto instancia = rt::Collection::New();
        gestor.booCrearObjeto(objeto, instancia);
        auto lista = rt::Collection::New();
        gestor.ObtenerListaPropiedades(objeto, lista);
        for (const rt::Variant& p : *lista) {
            const std::string propiedad = p.ToStr();
            gestor.booVacio(objeto, propiedad, instancia);
            gestor.booErrorDatoObligatorio(objeto, propiedad, instancia);
            gestor.lngPartida(objeto, propiedad);
            gestor.strTipoDato(objeto, propiedad);
            gestor.varValorDefecto(objeto, propiedad);
        }
        auto mac = rt::Collection::New();
        gestor.booObtenerMAC_FIC(instancia, objeto, mac);
        auto copia = rt::Collection::New();
        gestor.booCopiarObjeto(objeto, instancia, copia);
    }
    return 0;
}
