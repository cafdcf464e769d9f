/*
 * Supplies the wording and path strings for choosing a backup file to save or restore. The
 * functions share no state and can be called in any order. Both path builders pass the folder
 * through one helper that ends it with a separator, then add the name: saving forces the
 * extension, choosing keeps the name as given.
 */
#include "gescs/Dialogos.h"

#include "rt/strings.h"
#include "rt/trap.h"

namespace gescs::dialogos {

namespace {

// A folder gets the separator of its own kind: "/" after a host path,
// "\" after any other.
std::string ConSeparador(std::string carpeta) {
    // An empty folder stays empty, so the name alone becomes a relative path; the emptiness test
    // must also come first because back() and front() need a character. Only a leading "/" selects
    // "/": "/datos" gives "/datos/", "C:\datos" gives "C:\datos\".
    if (!carpeta.empty() && carpeta.back() != '\\' && carpeta.back() != '/')
        carpeta += carpeta.front() == '/' ? '/' : '\\';
    return carpeta;
}

}  // namespace

Textos TextosDe(std::string_view p_strIdioma) {
    // Any code other than exactly "C" gets the Basque texts, whereas strLinea falls back to
    // Spanish for anything but "E".
    if (p_strIdioma == "C")
        return {"Indicar el nombre del fichero donde crear la copia de seguridad",
                "Seleccionar el fichero de copia de seguridad para restaurar", "&Aceptar", "&Cancelar",
                "Al restaurar la copia de seguridad perderá todos los datos "
                "que tiene en el programa en este momento , siendo sustituidos por los de la "
                "copia de seguridad. ¿Desea continuar?"};
    return {"Adierazi segurtasun kopia gordeko den fitxategiaren izena",
            "Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia", "&Onartu", "&Ezeztatu",
            "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak "
            "galduko dituzu eta haien ordez kopiakoak sartuko dituzu. Jarraitu nahi duzu?"};
}

std::string strNombreFicheroGuardar(std::string_view p_strCarpeta, std::string_view p_strNombre) {
    std::string carpeta(p_strCarpeta);
    std::string nombre(p_strNombre);
    rt::Trap trap("Nombre fichero");
    trap.Step([&] {
        carpeta = ConSeparador(carpeta);
        // Without a name the result is the folder alone, not a bare ".DPX".
        if (nombre.empty()) return;
        // The cut is at the first dot, not the last: "copia.01.bak" becomes "copia.DPX".
        const size_t punto = nombre.find('.');
        if (punto != std::string::npos) nombre.erase(punto);
        nombre += ".DPX";
    });
    return carpeta + nombre;
}

std::string strNombreFicheroElegir(std::string_view p_strCarpeta, std::string_view p_strNombre) {
    std::string ruta;
    rt::Trap trap("Nombre fichero");
    // Both parts are trimmed before joining, so that blanks after the folder do not end up in
    // front of its separator.
    trap.Step([&] { ruta = rt::Trim(ConSeparador(rt::Trim(p_strCarpeta)) + rt::Trim(p_strNombre)); });
    return ruta;
}

std::vector<Extension> ConTodos(std::vector<Extension> p_Extensiones) {
    // Added at the end, so the caller's own entries keep their positions.
    p_Extensiones.push_back({"*.*", "Todos los archivos", "Artxivo Guztiak"});
    return p_Extensiones;
}

std::string strLinea(const Extension& p_Extension, std::string_view p_strIdioma) {
    return (p_strIdioma == "E" ? p_Extension.eus : p_Extension.cas) + " (" + p_Extension.ext + ")";
}

}  // namespace gescs::dialogos
