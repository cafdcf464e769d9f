#pragma once
// The installation of a workstation: on the first run it asks whether this
// is a network installation; for one, it asks for the shared folder, creates
// it and copies the declarations database and the lock database into it
// unless they are there already (a later workstation joining the
// installation). It records the choice in section "Instalacion" of the
// program INI file ("TipoInstalacion" "LOCAL" or "RED", "CarpetaRed") and
// answers, on every run, the working folder: the program folder on a local
// installation, the shared folder on a network one. The folder keeps the
// spelling the user typed; a closing separator is dropped.
//
//     hq::ClsConfInstalacion instalacion;
//     instalacion.AgregarArchivosRed(App().path + "\\HQ036W04.MDB");
//     instalacion.AgregarArchivosRed(App().path + "\\QJ04RED.MDB");
//     instalacion.strFicheroIni(HQ036_MAIN::strFicheroIniPrograma());
//     if (!instalacion.booCompletarInstalacion()) ...   // start-up fails
//     strRutaTrabajo = instalacion.strCarpetaTrabajo();
//
// The dialogs are F_RED and F_RUTA_BD of hq/Ventanas.h.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hq {

// Receiver of the working folder once an installation was recorded.
class RecuperadorInstalacion {
  public:
    virtual ~RecuperadorInstalacion() = default;
    virtual void RecuperarDatos(const std::string& p_strCarpetaTrabajo) = 0;
};

class ClsConfInstalacion {
  public:
    // Optional; nothing sets it in this program.
    std::shared_ptr<RecuperadorInstalacion> objRecuperador;

    const std::string& strFicheroIni() const { return m_strFicheroIni; }
    void strFicheroIni(std::string p_strFicheroIni) { m_strFicheroIni = std::move(p_strFicheroIni); }
    // False once a network installation found the network files already in
    // the shared folder: this workstation joined an installation made
    // earlier.
    bool booPrimerPuesto() const { return m_booPrimerPuesto; }
    // "PrimeraVez" of the program INI file reads "S" (also when missing).
    bool booPrimeraVez() const;
    // "TipoInstalacion", trimmed and upper-cased ("LOCAL" when missing).
    std::string strTipoInstalacion() const;
    // The program folder for "LOCAL", else "CarpetaRed" (the program folder
    // when missing), trimmed, as written, without a closing separator.
    std::string strCarpetaTrabajo() const;

    // A file that a network installation copies into the shared folder
    // (ignored when empty). A run-time error is shown titled "Agregar
    // Archivo Red".
    void AgregarArchivosRed(std::string_view p_strArchivo);
    // Nothing to do when the first run is done; else the dialogs until the
    // user chooses a local installation or a network folder that was
    // accepted and filled, then the choice recorded. False after an error,
    // among them an INI file that cannot be written ("Completar
    // Instalacion").
    bool booCompletarInstalacion();

  private:
    bool booInstalarArchivosRed(const std::string& p_strCarpeta);
    bool booCopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino);
    std::string strLeer(std::string_view p_strClave, std::string_view p_strDefecto) const;
    // How many of the network files the folder holds.
    size_t ArchivosRedEn(const std::string& p_strCarpeta) const;

    std::string m_strFicheroIni;
    std::vector<std::string> m_colArchivosRed;
    bool m_booPrimerPuesto = true;
};

// The check of the "&Aceptar" button of F_RUTA_BD on the text typed: an
// empty text shows "Debe especificar la ruta."; a closing "\" or "/" is
// dropped; every missing folder of the path is created, and a folder that
// cannot be shows "No se ha podido crear la carpeta ..." titled "Buscar Base
// de Datos". On Aceptada `p_strRuta` holds the folder.
enum class ResultadoCarpetaRed { Aceptada, Vacia, NoCreada };
ResultadoCarpetaRed ComprobarCarpetaRed(std::string_view p_strTexto, std::string& p_strRuta);

// The folder without one closing "\" or "/" (a root stays as it is).
std::string strSinSeparadorFinal(std::string_view p_strCarpeta);

}  // namespace hq
