/*
 * Finds the database of an earlier installation and prepares the import of its rows.
 * booObtenerBdEjAnterior first follows the program codes in colCodigos and then, unless told not
 * to ask, lets the user choose a file. Either way booEsBDAnterior must accept the file before its
 * path is returned. ComprobarFicheroAnterior checks a path by existence and name only, and
 * strSentenciaImportacion builds the SQL that copies the rows missing from the destination.
 */
#include "hq/clsObtenerBdAnterior.h"

#include "common/WMZ_BAS.h"
#include "common/WMZ_FIC.h"
#include "common/WMZ_FINI.h"
#include "hq/Ventanas.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace hq {

namespace {

// Doubles each inner quote so that a path cannot end the SQL literal early: C:\l'any becomes
// 'C:\l''any'.
std::string Literal(std::string_view p_strTexto) {
    std::string literal = "'";
    for (char c : p_strTexto) {
        literal += c;
        if (c == '\'') literal += '\'';
    }
    return literal + "'";
}

std::vector<std::string> Columnas(db::Database& p_Bd, const std::string& p_strFrom) {
    std::vector<std::string> columnas;
    // The condition is false for every row, so the query yields the column names without reading
    // data.
    auto rs = p_Bd.OpenRecordset("SELECT * FROM " + p_strFrom + " WHERE 1 = 0");
    for (const db::Field& f : rs->Fields()) columnas.push_back(f.Name());
    rs->Close();
    return columnas;
}

}  // namespace

std::string clsObtenerBdAnterior::strRutaBdAnterior(const std::string& p_strCodigo) {
    std::string ruta;
    rt::Trapped("Ruta Aplicacion", [&] {
        const std::string carpeta = WMZ_FINI::strCarpetaDatosPrograma(p_strCodigo, strFicheroIni);
        if (!rt::Trim(carpeta).empty()) ruta = WMZ_FIC::strComponerRuta(carpeta, strBaseDatosEscritura);
    });
    return ruta;
}

bool clsObtenerBdAnterior::booObtenerBdEjAnterior(std::string& p_strBD) {
    p_strBD.clear();
    std::string encontrada;
    rt::Trapped("Fichero Mdb Anterior", [&] {
        // Codes are used up: each one tried is removed, so a later call goes on with the next. A
        // code without a folder is skipped, but the first with a folder ends the search, whether
        // its file fits or not. With A (no folder), B (folder, no file) and C, this call stops at
        // B and leaves C for the next.
        while (!colCodigos.empty()) {
            const std::string codigo = colCodigos.front();
            colCodigos.erase(colCodigos.begin());
            const std::string ruta = strRutaBdAnterior(codigo);
            if (ruta.empty()) continue;
            if (WMZ_FIC::booExisteFichero(ruta) && booEsBDAnterior(ruta)) encontrada = ruta;
            break;
        }
        // Leaves only the lambda; the result is decided by the check on encontrada after it.
        if (booOmitirPregunta || !rt::Trim(encontrada).empty()) return;
        if (!WMZ_BAS::booPreguntarRecuperacion()) return;
        std::string propuesta = WMZ_FIC::strComponerRuta(strRutaInstalacionDefecto, strBaseDatosEscritura);
        // Repeats until the user cancels or picks a file that fits. A refused choice becomes the
        // next proposal, so the user can correct it.
        for (;;) {
            auto dialogo = Ventanas::NuevoDialogoBuscarBD();
            dialogo->strAplicacion(strTituloAplicacion);
            dialogo->strBDE(propuesta);
            dialogo->MostrarModal();
            if (!dialogo->booAceptado()) return;
            const std::string elegida = dialogo->strBDE();
            if (booEsBDAnterior(elegida)) {
                encontrada = elegida;
                return;
            }
            WMZ_BAS::MensajeBDNoCorresponde();
            propuesta = elegida;
        }
    });
    if (rt::Trim(encontrada).empty()) return false;
    p_strBD = encontrada;
    return true;
}

bool booEsBDAnterior(std::string_view p_strRuta) {
    try {
        auto bd = db::OpenDatabase(p_strRuta, false, true);
        bool correcta = true;
        for (const char* tabla : {"PERSONAS", "DECLARANTES"}) {
            // A missing table or NIF column raises an error when the query opens. It is caught
            // here so that the database is still closed below.
            try {
                bd->OpenRecordset(std::string("SELECT [NIF] FROM [") + tabla + "] WHERE 1 = 0")->Close();
            } catch (...) {
                correcta = false;
            }
        }
        bd->Close();
        return correcta;
    } catch (...) {
        return false;
    }
}

ResultadoFicheroAnterior ComprobarFicheroAnterior(std::string_view p_strTexto, std::string_view p_strRequerido,
                                                  std::string_view p_strTitulo) {
    if (!WMZ_FIC::booExisteFichero(p_strTexto)) {
        rt::MsgBox("No existe el fichero.", rt::vbInformation, p_strTitulo);
        return ResultadoFicheroAnterior::NoExiste;
    }
    // Chosen files are host paths, proposals Windows paths: the name follows
    // the last separator of either kind.
    const std::string requerido = rt::UCase(rt::Trim(rt::FileNameOf(rt::Trim(p_strRequerido))));
    // Only the name counts, without folder, case or outer spaces: D:\old\hq036w04.mdb passes for
    // HQ036W04.MDB.
    if (rt::UCase(rt::Trim(rt::FileNameOf(rt::Trim(p_strTexto)))) != requerido) {
        rt::MsgBox("El fichero debe llamarse '" + requerido + "'", rt::vbInformation, p_strTitulo);
        return ResultadoFicheroAnterior::OtroNombre;
    }
    return ResultadoFicheroAnterior::Aceptado;
}

std::string strSentenciaImportacion(db::Database& p_Origen, std::string_view p_strTabla,
                                    std::string_view p_strDestino) {
    const std::string tabla = "[" + std::string(p_strTabla) + "]";
    const std::string destino = tabla + " IN " + Literal(p_strDestino);
    const std::vector<std::string> enOrigen = Columnas(p_Origen, tabla);
    std::string lista;
    // Keeps the destination's columns that the source has too, in the destination's order and
    // spelling. With NIF, NOMBRE, FAX in the source and nif, NOMBRE, EMAIL in the destination the
    // list is [nif], [NOMBRE].
    for (const std::string& columna : Columnas(p_Origen, destino)) {
        bool comun = false;
        for (const std::string& c : enOrigen) comun = comun || rt::FoldKey(c) == rt::FoldKey(columna);
        if (comun) lista += (lista.empty() ? "[" : ", [") + columna + "]";
    }
    // Must run on the source database: the bare table name is the source's, and IN names the
    // destination file. The same list serves INSERT and SELECT, so the values line up with their
    // columns. A NIF already in the destination keeps its row there.
    return "INSERT INTO " + destino + " (" + lista + ") SELECT " + lista + " FROM " + tabla +
           " WHERE [NIF] NOT IN (SELECT [NIF] FROM " + destino + ")";
}

}  // namespace hq
