/*
 * Answers load requests from two text files, choosing the file by the number of fields asked for
 * and turning each line into a row. Both paths are set beforehand through the setters;
 * booRecuperarDatos then opens, reads and closes the chosen file within one call.
 */
#include "gmi/clsInterfazAlmac.h"

#include <optional>

#include "gmi/FuncModuloImpresion.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace gmi {

void clsInterfazAlmac::strFicheroObjetos(std::string_view p_strFicheroObjetos) {
    rt::Trap trap("Fichero Objetos");
    trap.Step([&] { m_strFicheroObjetos = std::string(p_strFicheroObjetos); });
}

void clsInterfazAlmac::strFicheroPropiedades(std::string_view p_strFicheroPropiedades) {
    rt::Trap trap("Fichero Propiedades");
    trap.Step([&] { m_strFicheroPropiedades = std::string(p_strFicheroPropiedades); });
}

bool clsInterfazAlmac::booRecuperarDatos(rt::CollectionPtr& p_colCamposRecuperar, rt::CollectionPtr&,
                                         rt::CollectionPtr&, rt::CollectionPtr&,
                                         rt::CollectionPtr& x_colValores) {
    bool correcto = true;
    rt::Trap trap("Recuperar Datos");
    trap.Step([&] {
        if (!p_colCamposRecuperar || !x_colValores) rt::Raise(rt::err::ObjectNotSet);
        const int32_t campos = p_colCamposRecuperar->Count();
        // The splitter takes the number of items as a 16-bit value, so a larger count is refused
        // before the conversion.
        if (campos > 32767) rt::Raise(rt::err::Overflow);
        const int16_t n = static_cast<int16_t>(campos);
        const std::string fichero =
            n == 1 ? m_strFicheroObjetos : (n >= 2 ? m_strFicheroPropiedades : std::string());
        // Catches both a request of no field and a path that was never set.
        if (fichero.empty()) rt::Raise(rt::err::BadFileName);

        rt::TextFile entrada = rt::TextFile::Open(fichero, rt::OpenMode::Input);
        std::string linea;
        while (correcto && entrada.ReadLine(linea)) {
            rt::CollectionPtr fila = rt::Collection::New();
            // A failed split ends the loop after this row is added; the rows already appended stay
            // in x_colValores although the answer is false.
            if (!FuncModuloImpresion::booDescomponerLinea(linea, fila, "|", n)) correcto = false;
            x_colValores->Add(fila);
        }
        entrada.Close();
    });
    return correcto && trap.Ok();
}

}  // namespace gmi
