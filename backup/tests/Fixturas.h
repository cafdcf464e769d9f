#pragma once
// Fixtures of the backup tests: a folder layout with its own temporary
// folder, small declarations databases, archives built byte by byte, and
// snapshots of folders to tell that nothing changed.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ServiciosGuionados.h"
#include "gescs/clsGestorCopiaSeguridad.h"
#include "test_support.h"

namespace gescstest {

// Every file under a folder, by its path relative to the folder, with its
// bytes (folders as "<path>/").
std::map<std::string, std::string> Instantanea(const std::string& p_strCarpeta);

// The paths that differ between two snapshots, one a line ("" when none).
std::string Cambios(const std::map<std::string, std::string>& p_Antes,
                    const std::map<std::string, std::string>& p_Despues);

// A test's folders: "raiz/trabajo" the working folder (its parent "raiz"),
// "tmp" the temporary folder (DPX_TEMP) and the key of the installation.
class Escenario {
  public:
    Escenario();
    std::string Trabajo(const std::string& p_strNombre = {}) const;
    std::string Raiz() const { return dir_.file("raiz"); }
    std::string Temporal() const { return dir_.file("tmp"); }
    // Snapshot of the working folder's parent (the working folder within
    // it) and of the temporary folder.
    std::map<std::string, std::string> Todo() const;

  private:
    dpx::test::TempDir dir_;
    dpx::test::ScopedEnv temp_;
    dpx::test::ScopedEnv clave_;
};

inline constexpr const char* kClave = "HBA_452_718_2004";

struct Declarante {
    std::string nif, nombre;
    int declaraciones;
};

// A declarations database as the install step builds it from the
// installation data, holding the declarants given (and their declarations).
void CrearBaseDeclaraciones(const std::string& p_strRuta, const std::vector<Declarante>& p_Declarantes);
// Every row of every table of a database, as text.
std::string Volcado(const std::string& p_strRuta);
// The rows of a statement, a line each, every field followed by "|".
std::string Filas(const std::string& p_strRuta, const std::string& p_strSQL);

// The boxes shown so far, "[title] prompt" a line.
std::string Cajas();

// An archive built by hand: entries of sub-folder, name and the bytes to
// store (compressed here), under a key; in the older form (the comment
// without a CRC) or, with `p_booConCrc`, in the form the manager writes.
struct EntradaArchivo {
    std::string subRuta, nombre, datos;
};
std::string ArchivoDe(const std::vector<EntradaArchivo>& p_Entradas, const std::string& p_strClave = kClave,
                      bool p_booConCrc = false);

// A manager set up as the main program's backup menu sets it up for the
// working folder: language, key, model, exercise, the declarations database
// listed.
void ComoSalvar(gescs::clsGestorCopiaSeguridad& p_Gestor, const std::string& p_strTrabajo);
// ... and as its restore menu does, with the program folder that holds the
// reference database and the program's INI file, the declarations database
// listed.
void ComoRestaurar(gescs::clsGestorCopiaSeguridad& p_Gestor, const std::string& p_strTrabajo,
                   const std::string& p_strPrograma);

// A saved archive of the working folder's HQ036W04.MDB, made by the manager.
std::string Salvar(Escenario& p_Esc, const std::string& p_strArchivo);

// The bytes of the DCL stream expanded by StormLib.
std::string ExplotarConStormLib(const std::string& p_strComprimido);

}  // namespace gescstest
