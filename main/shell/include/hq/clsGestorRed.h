#pragma once
// The network manager: the registry of the running copies of the program
// that share one working folder, and their record locks.
//
// A running copy registers by holding open, locked against every other
// opener, the first free user file "Usuario_0001.TXT" ... "Usuario_9999.TXT"
// of the users folder; the file's name is the copy's user id. A file that
// nobody holds belongs to a copy that ended or crashed (the operating system
// releases a crashed copy's lock) and is taken over. Record locks are rows
// (OBJETO, VALOR, USUARIO) of the table BLOQUEOS of the lock database
// "QJ04RED.MDB", whose pair OBJETO, VALOR is unique, so that inserting a lock
// is an atomic test-and-set across copies. A lock whose holder no longer
// holds its user file is stale and is taken over.
//
//     hq::clsGestorRed red;
//     std::string usuarios = strRutaTrabajo + "\\_Usuarios";
//     if (!red.booInicializar(usuarios)) ...            // start-up fails
//     red.strBD_RED(strRutaTrabajo + "\\QJ04RED.MDB");
//     if (!red.booConectarAccesoCompartido()) ...       // "bloqueado por otro usuario"
//     if (!red.booBloquear("DECLARANTE", nif)) ... red.strUsuarioenLinea() holds it
//
// The section "Configuracion Red" of the first INI file of the program
// folder (in name order) whose key "Habilitado" is "SI" or "NO" decides
// whether the mechanism is on; its key "Carpeta Usuarios" may name the users
// folder. Switched off, every operation succeeds without a user file or the
// lock database.
//
// Values are bound to the statements on the lock table. Only names of the
// form of a user file are ever used as file names: a holder id read from the
// table that is no such name is no running copy. Nothing raises; failures
// are answers, and boxes only where named.

#include <string>
#include <string_view>
#include <vector>

#include "db/db.h"
#include "rt/object.h"

namespace hq {

class clsGestorRed : public rt::Object {
  public:
    // Sets the defaults (users folder: the program folder's "_Usuarios") and
    // reads the network configuration.
    clsGestorRed();
    // Removes this copy's locks, closes the lock database, closes and
    // deletes this copy's user file.
    ~clsGestorRed() override;
    clsGestorRed(const clsGestorRed&) = delete;
    clsGestorRed& operator=(const clsGestorRed&) = delete;
    std::string TypeName() const override { return "clsGestorRed"; }

    // The full path of the lock database; empty until it is set.
    const std::string& strBD_RED() const { return m_strBD_RED; }
    void strBD_RED(std::string p_strRuta) { m_strBD_RED = std::move(p_strRuta); }
    // The user id of the live holder that refused the last lock; empty when
    // the holder tested was not alive.
    const std::string& strUsuarioenLinea() const { return m_strUsuarioenLinea; }
    void strUsuarioenLinea(std::string p_strUsuario) { m_strUsuarioenLinea = std::move(p_strUsuario); }
    // Switched off, or the lock database is open.
    bool booConectado() const;
    // Switched off, or this copy holds its user file.
    bool booActivo() const;
    // This copy's user id (the name of its user file); empty while not
    // registered.
    const std::string& strUsuario() const { return m_strUsuario; }

    // Trims the folder (also in the caller's variable); a folder that is not
    // empty becomes the users folder. Creates that folder (one level) and
    // registers this copy. Switched off, shows the warning naming the INI file
    // that switched it off and answers True.
    bool booInicializar(std::string& p_strCarpetaUsuarios);
    // Connects the lock database shared and removes the rows an earlier run
    // with this user id left behind. False, silently, when the database is
    // missing, damaged or held exclusively by another copy.
    bool booConectarAccesoCompartido();
    // Connects the lock database exclusively and empties BLOQUEOS. While
    // another copy has it open the answer is False and this copy stays
    // connected shared with its locks.
    bool booConectarAccesoExclusivo();
    // Takes the lock of an object and value (both trimmed and upper-cased; an
    // empty value is "-"). True when this copy holds it afterwards; False
    // when a live copy does (named by strUsuarioenLinea) or the lock table
    // cannot be written. An empty object shows a warning titled "Red" and
    // answers True without a lock.
    bool booBloquear(std::string_view p_strObjeto, std::string_view p_strValor);
    // Releases this copy's locks: all of them (both empty), those of the
    // object (value empty), or the one of the object and value.
    void Desbloquear(std::string_view p_strObjeto, std::string_view p_strValor);
    // Releases this copy's locks of the object but those of the values
    // given (trimmed and upper-cased): the records that still have a window
    // open in this copy keep their locks.
    void DesbloquearSalvo(std::string_view p_strObjeto, const std::vector<std::string>& p_Conservar);

  private:
    void LeerConfiguracionRed();
    bool booRegistrarUsuario();
    bool booAbrirFicheroUsuario(const std::string& p_strNombre);
    // Opens the lock database; closes nothing and removes nothing.
    bool booAbrirBD(bool p_booExclusivo);
    bool booConectar(bool p_booExclusivo);
    void Desconectar();
    void Cerrar();
    bool booInsertarBloqueo(const std::string& p_strObjeto, const std::string& p_strValor);
    std::string strUsuarioBloqueo(const std::string& p_strObjeto, const std::string& p_strValor);
    bool booUsuarioEnLinea(const std::string& p_strUsuario);
    void BorrarBloqueos(const std::string& p_strUsuario);
    void BorrarTodosLosBloqueos();
    void Ejecutar(std::string_view p_strSQL, const db::Params& p_Valores);
    void BorrarFicheroUsuario();

    std::string m_strBD_RED;
    std::string m_strUsuarioenLinea;
    std::string m_strUsuario;
    // The descriptor of the open user file, -1 when none is open.
    int m_intFicheroUsuario = -1;
    db::DatabasePtr m_dbRed;
    std::string m_strCarpetaUsuarios;
    // The users folder as a host path, mapped when the copy registers.
    std::string m_strCarpetaHost;
    bool m_booRedHabilitada = true;
    std::string m_strFicheroIniRed;
};

// True for a name of a user file: "Usuario_" followed by four digits and
// ".TXT" (in any case).
bool booEsNombreUsuario(std::string_view p_strNombre);

}  // namespace hq
