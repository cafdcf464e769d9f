#include "gespan/clsManejadorControles.h"

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/variant.h"
#include "win/ini.h"

namespace gespan {

namespace detail {

std::string FicheroConfiguracionBiblioteca() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&FicheroConfiguracionBiblioteca), &info) == 0 || !info.dli_fname)
        return ".INI";
    std::error_code error;
    std::filesystem::path biblioteca = std::filesystem::absolute(info.dli_fname, error);
    if (error) biblioteca = info.dli_fname;
    biblioteca = biblioteca.lexically_normal();
    std::string carpeta = biblioteca.parent_path().string();
    std::string nombre = biblioteca.stem().string();
    if (nombre.rfind("lib", 0) == 0) nombre.erase(0, 3);
    if (!carpeta.empty() && carpeta.back() != '\\') carpeta += '\\';
    return carpeta + nombre + ".INI";
}

std::string StrLeerINI(std::string_view p_strFichero, std::string_view p_strSeccion,
                       std::string_view p_strClave, std::string_view p_strDefecto) {
    try {
        std::string buffer;
        const uint32_t n =
            win::GetPrivateProfileString(p_strSeccion, p_strClave, p_strDefecto, buffer, 256, p_strFichero);
        return n > 0 ? rt::Trim(rt::Left(buffer, static_cast<int32_t>(n))) : std::string();
    } catch (...) {
        return {};
    }
}

void EscribirIni(std::string_view p_strFichero, std::string_view p_strSeccion, std::string_view p_strClave,
                 std::string_view p_strValor) {
    try {
        win::WritePrivateProfileString(p_strSeccion, p_strClave, p_strValor, p_strFichero);
    } catch (...) {
        // Nothing is reported.
    }
}

int32_t lngBordeAjustado(int32_t p_lngRegistrado, int32_t p_lngDesplazamiento, int32_t p_lngProporcion) {
    if (p_lngProporcion == 0)
        rt::Raise(p_lngDesplazamiento == 0 ? rt::err::Overflow : rt::err::DivisionByZero);
    const double borde = static_cast<double>(p_lngRegistrado) -
                         static_cast<double>(p_lngDesplazamiento) / static_cast<double>(p_lngProporcion);
    return rt::DoubleToLong(borde);
}

void DefinirRegistros(clsMiniGesObj& r) {
    const std::string str = r.strTipoString(), lng = r.strTipoLong(), boo = r.strTipoBoolean();
    const std::string falso = rt::CStr(false);
    r.booAgregarObjeto("OBJ1", "Control que cuando cambia de tamaño el fomulario se adapta al nuevo tamaño.",
                       "");
    r.booAgregarPropiedad("OBJ1", "strNombre", "Propiedad Name del control", str, true, "", "", "");
    r.booAgregarPropiedad("OBJ1", "lngIndex", "Propiedad Index del control", lng, false, "-1", "", "");
    r.booAgregarPropiedad("OBJ1", "lngLeft", "Propiedad Left del control", lng, true, "0", "", "");
    r.booAgregarPropiedad("OBJ1", "lngTop", "Propiedad Top del control", lng, true, "0", "", "");
    r.booAgregarPropiedad("OBJ1", "lngWidth", "Propiedad Width del control", lng, true, "0", "", "");
    r.booAgregarPropiedad("OBJ1", "lngHeight", "Propiedad Height del control", lng, true, "0", "", "");
    r.booAgregarPropiedad("OBJ1", "booControlAncho", "Indica si vamos a controlar la anchura del control",
                          boo, false, falso, "", "");
    r.booAgregarPropiedad("OBJ1", "booControlAlto", "Indica si vamos a controlar la altura del control", boo,
                          false, falso, "", "");
    r.booAgregarPropiedad("OBJ1", "booControlHorizontal",
                          "Indica si vamos a controlar la posición horizontal del control", boo, false, falso,
                          "", "");
    r.booAgregarPropiedad("OBJ1", "booControlVertical",
                          "Indica si vamos a controlar la posición vertical del control", boo, false, falso,
                          "", "");
    r.booAgregarPropiedad("OBJ1", "lngProporcionAncho", "Indica la proporción del control de anchura.", lng,
                          false, "1", "", "");
    r.booAgregarPropiedad("OBJ1", "lngProporcionAlto", "Indica la proporción del control de altura.", lng,
                          false, "1", "", "");
    r.booAgregarObjeto("OBJ2", "Control cuyo valor se guarda/recupera automáticamente", "");
    r.booAgregarPropiedad("OBJ2", "strNombre", "Propiedad Name del Control", str, true, "", "", "");
    r.booAgregarPropiedad("OBJ2", "lngIndex", "Propiedad Index del Control", lng, true, "", "", "");
    r.booAgregarPropiedad("OBJ2", "strSECCION", "Nombre de la sección donde se guarda.", str, true, "", "",
                          "");
    r.booAgregarPropiedad("OBJ2", "strVARIABLE", "Nombre de la variable donde se guarda.", str, true, "", "",
                          "");
    r.booAgregarPropiedad("OBJ2", "strVDEFECTO", "Valor por defecto para el control.", str, true, "", "", "");
}

}  // namespace detail

clsManejadorControles::clsManejadorControles() {
    // Each step of the creation goes on whatever the one before it did.
    try {
        strFicheroConfiguracion = detail::FicheroConfiguracionBiblioteca();
    } catch (...) {
    }
    colEstadosControles = rt::Collection::New();
    colControlesAdaptables = rt::Collection::New();
    colControlesConMemoria = rt::Collection::New();
    objMiniGesObj = std::make_shared<clsMiniGesObj>();
    detail::DefinirRegistros(*objMiniGesObj);
}

}  // namespace gespan
