// File functions of the backup copies: the byte-for-byte comparison of the
// verification, and the name and folder of a safety copy.

#include <algorithm>
#include <string>

#include "common/WMZ_FIC.h"
#include "common/WMZ_STR.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace WMZ_FIC {

bool booCompararFicheros(std::string_view p_strFichero1, std::string_view p_strFichero2) {
    constexpr int64_t kBloque = 5000;
    bool iguales = false;
    rt::Trap trap("Comparar Ficheros");
    trap.Step([&] {
        const int64_t longitud = rt::FileLen(p_strFichero1);
        // Different lengths settle the answer as false before either file is opened.
        if (longitud != rt::FileLen(p_strFichero2)) return;
        rt::BinaryFile primero = rt::BinaryFile::Open(p_strFichero1, rt::Access::Read);
        rt::BinaryFile segundo = rt::BinaryFile::Open(p_strFichero2, rt::Access::Read);
        iguales = true;
        // Positions count from 1 and the last block is shorter: 12000 bytes are read at 1, 5001
        // and 10001, the last with 2000. Two empty files skip the loop and count as equal.
        for (int64_t desde = 1; desde <= longitud && iguales; desde += kBloque) {
            const size_t tamano = static_cast<size_t>(std::min(kBloque, longitud - desde + 1));
            iguales = primero.Get(desde, tamano) == segundo.Get(desde, tamano);
        }
    });
    // An error midway can leave iguales true, so the trap has to agree as well.
    return trap.Ok() && iguales;
}

std::string strNombreSinExtension(std::string_view p_strRuta) {
    std::string nombre;
    rt::Trap trap("Funciones generales de ficheros:strNombreSinExtension");
    trap.Step([&] {
        const std::string fichero = strExtraerNombreFichero(rt::Trim(p_strRuta));
        const int32_t punto = WMZ_STR::lngBuscarCaracterDesdeElFinal(fichero, ".");
        if (punto == 0)
            nombre = fichero;
        else if (punto > 1)
            nombre = rt::Trim(rt::Left(fichero, punto - 1));
    });
    return nombre;
}

void CrearDirectorio(std::string_view p_strRuta) {
    // The result is dropped, so callers that need to know whether it worked must call
    // booCrearDirectorio themselves.
    booCrearDirectorio(p_strRuta);
}

}  // namespace WMZ_FIC
