#pragma once
// B_Utilidades_Comun: INI values of the main program's files, starting a
// program and waiting for it, and the Enter key that moves to the next field.
//
// An INI file is named by a folder and a file name. The folder is a path,
// the token "($WINDIR)" (the Windows folder, home of "DPX.INI") or empty
// (the current folder).
//
//     strLeerIni("($WINDIR)", "DPX.INI", "OPCIONES IMPRESION", "Impresora", "");
//     booLanzarProceso({App().path + "\\MODIMP\\QJM03604", strFicheroParametros}, true);

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hq::B_Utilidades_Comun {

// The path of an INI file: the folder (the Windows folder for "($WINDIR)",
// any case, blanks around it; the current folder when empty), one "\" and
// the file name, trimmed.
std::string strRutaFicheroIni(std::string_view p_strCarpeta, std::string_view p_strFichero);

// The value of the key, at most 1023 characters; the default when the
// file, the section or the key is missing. A run-time error shows its
// description titled "Leer INI" and answers "".
std::string strLeerIni(std::string_view p_strCarpeta, std::string_view p_strFichero, std::string_view p_strSeccion,
                       std::string_view p_strClave, std::string_view p_strDefecto);
// Writes the value, creating the file, section and key as needed; the
// answer of the profile function is not looked at.
void EscribirIni(std::string_view p_strCarpeta, std::string_view p_strFichero, std::string_view p_strSeccion,
                 std::string_view p_strClave, std::string_view p_strValor);
void EscribirIniFichero(std::string_view p_strRuta, std::string_view p_strSeccion, std::string_view p_strClave,
                        std::string_view p_strValor);

// Starts the program p_Argumentos[0] with the arguments that follow, each
// handed over exactly as given (no shell reads them, so blanks, quotes and
// "$" need no quoting), and, when asked, waits without a time limit until it
// ends; its exit code is not read. While it waits, `p_Mientras` (when given)
// is called about every 50 ms, so that the caller's windows can repaint.
// Nothing to start (no program, or a blank name) answers True. A program
// that cannot be started shows the error titled "booLanzarProceso" and
// answers False.
bool booLanzarProceso(const std::vector<std::string>& p_Argumentos, bool p_booEsperar,
                      const std::function<void()>& p_Mientras = {});

// Sends a Tab key press in place of the pressed key, which is dropped: the
// character code becomes 0.
void EnviarTecla_Tab(int16_t& x_intKeyAscii);

}  // namespace hq::B_Utilidades_Comun
