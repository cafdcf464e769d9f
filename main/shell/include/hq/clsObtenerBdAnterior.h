#pragma once
// Finding the database of the previous exercise's program, whose persons and
// declarants the first run of a new installation copies (see
// HQ036_MAIN::RecuperarDatosEjercicioAnterior). The program is found through
// its code in "DPX.INI" of the Windows folder and its own INI file
// (WMZ_FINI::strCarpetaDatosPrograma); when it is not found and the user
// may be asked, the user is asked whether to look for the file by hand in
// the dialog F_BUSCAR_BD (hq/Ventanas.h).
//
//     hq::clsObtenerBdAnterior buscador;
//     buscador.strBaseDatosEscritura = "HQ036_BDE.MDB";
//     buscador.strFicheroIni = "HQ036.INI";
//     buscador.colCodigos.push_back("QJ03V2");
//     std::string bd;
//     if (buscador.booObtenerBdEjAnterior(bd)) ...

#include <string>
#include <string_view>
#include <vector>

#include "db/db.h"

namespace hq {

class clsObtenerBdAnterior {
  public:
    // The program's title shown by the search dialog ("Modelo 036").
    std::string strTituloAplicacion;
    // The file names of the previous program's database and INI file.
    std::string strBaseDatosEscritura;
    std::string strFicheroIni;
    // Its default installation folder, the proposal of the search dialog.
    std::string strRutaInstalacionDefecto;
    // Never ask the user.
    bool booOmitirPregunta = false;
    // The program codes to try, in order; each code tried is removed.
    std::vector<std::string> colCodigos;

    // True with the database's path in `p_strBD` when one was found (by code
    // or chosen by the user), else False with `p_strBD` empty. An error is
    // shown titled "Fichero Mdb Anterior".
    bool booObtenerBdEjAnterior(std::string& p_strBD);

  private:
    std::string strRutaBdAnterior(const std::string& p_strCodigo);
};

// Whether the file is a database of the previous exercise's program: it opens
// as a database, read-only, and has the tables PERSONAS and DECLARANTES, each
// with a column NIF.
bool booEsBDAnterior(std::string_view p_strRuta);

// The check of the "&Aceptar" button of F_BUSCAR_BD on the text typed, with
// the proposed file whose name is required and the dialog's caption as the
// title of its boxes: "No existe el fichero." for a file that is not there,
// "El fichero debe llamarse '...'" for another name (compared trimmed,
// without regard to case).
enum class ResultadoFicheroAnterior { Aceptado, NoExiste, OtroNombre };
ResultadoFicheroAnterior ComprobarFicheroAnterior(std::string_view p_strTexto, std::string_view p_strRequerido,
                                                  std::string_view p_strTitulo);

// The statement that appends to table `p_strTabla` of the database file
// `p_strDestino` the rows of the same table of `p_Origen` whose NIF the
// target does not hold yet. The columns are named, those of the target that
// the source also has, so that a source whose columns stand in another
// order fills the right ones; the target is named by its path as a quoted
// literal, each apostrophe doubled.
std::string strSentenciaImportacion(db::Database& p_Origen, std::string_view p_strTabla,
                                    std::string_view p_strDestino);

}  // namespace hq
