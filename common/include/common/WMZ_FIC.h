#pragma once
// WMZ_FIC: general file and path functions ("Funciones generales de
// ficheros"). Paths are Windows paths with "\" as the folder separator.

#include <string>
#include <string_view>

#include "rt/text.h"

namespace WMZ_FIC {

// The folder part of a path, with its final "\"; "" when it has none.
std::string strExtraerRuta(std::string_view p_strRuta);
// The file-name part of a path: what follows its last "\" (the whole path
// when it has none, "" when it ends with "\").
std::string strExtraerNombreFichero(std::string_view p_strRuta);
// Folder and file name joined by exactly one "\" (an empty folder gives the
// name alone; one leading "\" of the name is dropped).
std::string strComponerRuta(std::string_view p_strRuta, std::string_view p_strFichero);

// ---- Copies -------------------------------------------------------------------------

// Copies the file, replacing a file of the target's name, and answers True.
// A copy that fails shows "Origen: ", "Destino: " and "Error: " lines (the
// paths as the host spells them, with its separator only) in a box titled
// "Funciones generales de ficheros:booCopiarFichero" and answers False; the
// target is then left as it was.
bool booCopiarFichero(std::string_view p_strOrigen, std::string_view p_strDestino);
// The same copy into a private file (below): a planted link at the target
// receives nothing. A copy that fails shows the same box and leaves no file
// at the target's name.
bool booCopiarFicheroPrivado(std::string_view p_strOrigen, std::string_view p_strDestino);
// That copy without a box: a failure raises the runtime's file errors (70
// when source and target are one file).
void CopiarFicheroPrivado(std::string_view p_strOrigen, std::string_view p_strDestino);

// ---- Files that hold taxpayer data ---------------------------------------------
//
// A private file is readable and writable by its owner only (mode 0600) and
// is never written through a link: whatever stands at its name (a file, or
// a link planted there) is removed first, and the file is created anew,
// exclusively, without following links, so that a link receives nothing and
// its target keeps its content and mode. Text is written as the system's
// text files are: in the code page given, each line ended by CR LF. Failures
// raise the runtime's file errors (76 a missing folder, 75 a folder at the
// name, 70 no right, 61 a full disk).
class FicheroPrivado {
  public:
    // Creates the file anew, empty.
    static FicheroPrivado Crear(std::string_view p_strRuta, rt::CodePage p_cp = rt::CodePage::Windows1252);
    // Opens the file for writing at its end. A missing file, or a link at
    // its name, is created anew as Crear does; a file that is there keeps
    // its content and is left readable by its owner only.
    static FicheroPrivado Anadir(std::string_view p_strRuta, rt::CodePage p_cp = rt::CodePage::Windows1252);
    FicheroPrivado(FicheroPrivado&& p_Otro) noexcept;
    FicheroPrivado& operator=(FicheroPrivado&& p_Otro) noexcept;
    FicheroPrivado(const FicheroPrivado&) = delete;
    FicheroPrivado& operator=(const FicheroPrivado&) = delete;
    ~FicheroPrivado();

    // The text without a line end, and with CR LF.
    void Print(std::string_view p_strTexto);
    void PrintLine(std::string_view p_strTexto = {});
    // Bytes as they are, with no code page.
    void Escribir(std::string_view p_strBytes);
    void Close();

  private:
    FicheroPrivado(int p_intDescriptor, rt::CodePage p_cp) : fd_(p_intDescriptor), cp_(p_cp) {}
    int fd_ = -1;
    rt::CodePage cp_ = rt::CodePage::Windows1252;
};
// ---- Files and folders --------------------------------------------------------
//
// Paths may be Windows paths ("\" between folders, a drive in front) or host
// paths ("/"). None of these functions raises: each answers False or an
// empty text instead.

// The description of the last failed deletion; emptied at the start of
// every deletion.
extern std::string strErrorFichero;

// The file exists (an empty one too); the path is trimmed.
bool booExisteFichero(std::string_view p_strRuta);
// The path names a folder.
bool booEsDirectorio(std::string_view p_strRuta);
// Leaves the file with the archive attribute alone (read-only cleared).
bool booQuitarAtributos(std::string_view p_strRuta);
// Deletes the file, read-only or not; on failure strErrorFichero holds the
// error's description.
bool booBorrarFichero(std::string_view p_strRuta);
// The Windows folder, spelled as the system gives it; "" when its name is
// longer than 254 characters. An error shows its description titled
// "Funciones generales de ficheros:strDirectorioWindows".
std::string strDirectorioWindows();
// Creates one folder; False when it exists, its parent is missing or no
// right allows it.
bool booCrearDirectorio(std::string_view p_strRuta);
// Creates every missing folder of the path, from the top down ("\" and "/"
// both separate; the root, a drive and "\\" are never created). False at the
// first folder that cannot be created; those created before stay. An empty
// path answers True.
bool booCrearRuta(std::string_view p_strRuta);

// ---- Backup copies: comparing files, names without extension, folders ----------

// True when both files have the same length and the same bytes (two empty
// files are equal). The files are compared in blocks of 5000 bytes, so no
// more than one block of each is held. A file that cannot be read shows the
// error's description in an information box titled "Comparar Ficheros" and
// answers False.
bool booCompararFicheros(std::string_view p_strFichero1, std::string_view p_strFichero2);
// The file-name part of the path without its last extension: "HQ036W04" for
// "C:\DATOS\HQ036W04.MDB", "COPIA.V1" for "C:\DATOS\COPIA.V1.DPX", "" for
// "C:\DATOS\.BAK" and for "C:\DATOS\".
std::string strNombreSinExtension(std::string_view p_strRuta);
// Makes the one folder the path names; every failure (it exists, its parent
// is missing, no right) is ignored.
void CrearDirectorio(std::string_view p_strRuta);

}  // namespace WMZ_FIC
