#include "hq/clsGestorRed.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/WMZ_FIC.h"
#include "common/WMZ_FINI.h"
#include "rt/app.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace hq {

namespace {

constexpr int kMaximoUsuarios = 9999;
constexpr const char* kSeccionRed = "Configuracion Red";

std::string NombreUsuario(int numero) {
    std::string cifras = std::to_string(numero);
    return "Usuario_" + std::string(4 - cifras.size(), '0') + cifras + ".TXT";
}

std::string Normalizado(std::string_view texto) {
    return rt::UCase(rt::Trim(texto));
}

// The open file still has its name: a prober did not delete it between this
// copy's open and its lock. (User files are never renamed nor linked twice,
// so a file with a name has the name it was opened by.)
bool TieneNombre(int fd) {
    struct stat abierto {};
    return ::fstat(fd, &abierto) == 0 && abierto.st_nlink > 0;
}

// Opens a user file (creating it when missing) locked against every other
// opener: the lock the runtime's files take for "Lock Read Write" (flock),
// so that the runtime's Kill of a held file fails and a live copy is told
// from a dead one. -1 when another opener holds it or it cannot be opened.
// Done here on the host path, without the runtime's path mapping and its
// error for each refusal, because a registration may try 9,999 names.
int AbrirBloqueado(const std::string& ruta) {
    int fd;
    do {
        fd = ::open(ruta.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool booEsNombreUsuario(std::string_view p_strNombre) {
    const std::string nombre = Normalizado(p_strNombre);
    if (nombre.size() != 16 || nombre.compare(0, 8, "USUARIO_") != 0 || nombre.compare(12, 4, ".TXT") != 0)
        return false;
    for (size_t n = 8; n < 12; ++n)
        if (nombre[n] < '0' || nombre[n] > '9') return false;
    return true;
}

clsGestorRed::clsGestorRed() : m_strCarpetaUsuarios(WMZ_FIC::strComponerRuta(rt::App().path, "_Usuarios")) {
    LeerConfiguracionRed();
}

clsGestorRed::~clsGestorRed() {
    try {
        Desconectar();
    } catch (...) {
    }
    try {
        BorrarFicheroUsuario();
    } catch (...) {
    }
}

bool clsGestorRed::booConectado() const {
    return !m_booRedHabilitada || (m_dbRed && m_dbRed->IsOpen());
}

bool clsGestorRed::booActivo() const {
    return !m_booRedHabilitada || m_intFicheroUsuario >= 0;
}

// ---- Configuration and registration ----------------------------------------------------

void clsGestorRed::LeerConfiguracionRed() {
    try {
        for (const std::string& nombre : rt::Dir(WMZ_FIC::strComponerRuta(rt::App().path, "*.INI"))) {
            const std::string fichero = WMZ_FIC::strComponerRuta(rt::App().path, nombre);
            const std::string habilitado = Normalizado(WMZ_FINI::strLeerValorIni(fichero, kSeccionRed, "Habilitado", ""));
            const std::string carpeta = WMZ_FINI::strLeerValorIni(fichero, kSeccionRed, "Carpeta Usuarios", "");
            if (habilitado != "SI" && habilitado != "NO") continue;
            m_booRedHabilitada = habilitado == "SI";
            if (!carpeta.empty()) m_strCarpetaUsuarios = carpeta;
            m_strFicheroIniRed = fichero;
            return;
        }
    } catch (...) {
    }
}

bool clsGestorRed::booInicializar(std::string& p_strCarpetaUsuarios) {
    p_strCarpetaUsuarios = rt::Trim(p_strCarpetaUsuarios);
    if (!p_strCarpetaUsuarios.empty()) m_strCarpetaUsuarios = p_strCarpetaUsuarios;
    // The folder is mapped to the host's once: the user files are opened
    // there by their names, which are this system's own and always spelled
    // alike. A folder that exists as written (its "\" read as "/") is that
    // folder, as the runtime's mapping would find it, without looking at
    // each of its parents.
    struct stat carpeta {};
    m_strCarpetaHost = m_strCarpetaUsuarios;
    std::replace(m_strCarpetaHost.begin(), m_strCarpetaHost.end(), '\\', '/');
    if (::stat(m_strCarpetaHost.c_str(), &carpeta) != 0 || !S_ISDIR(carpeta.st_mode)) {
        try {
            rt::MkDir(m_strCarpetaUsuarios);
        } catch (...) {
            // Its parent is missing, or no right: registration tells.
        }
        m_strCarpetaHost = rt::HostPathString(m_strCarpetaUsuarios);
    }
    if (!booRegistrarUsuario()) return false;
    return booActivo();
}

bool clsGestorRed::booRegistrarUsuario() {
    try {
        if (!m_booRedHabilitada) {
            rt::MsgBox("La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\n"
                       "Comprobar configuración en: '" +
                           m_strFicheroIniRed + "'.",
                       rt::vbExclamation, "Arneliako Kontseilua");
            return true;
        }
        for (int numero = 1; numero <= kMaximoUsuarios; ++numero) {
            const std::string nombre = NombreUsuario(numero);
            if (booAbrirFicheroUsuario(nombre)) {
                m_strUsuario = nombre;
                return true;
            }
        }
        return false;
    } catch (...) {
        rt::ShowErrorBox("Crear Usuario");
        return false;
    }
}

bool clsGestorRed::booAbrirFicheroUsuario(const std::string& p_strNombre) {
    const std::string ruta = m_strCarpetaHost.empty() ? p_strNombre : m_strCarpetaHost + "/" + p_strNombre;
    // A prober may delete a dead copy's file between this copy's open and
    // its lock; the file then locked has no name any more, and this copy
    // would pass for dead. The name is opened again until the file locked is
    // the one it names.
    for (int intento = 0; intento < 8; ++intento) {
        const int fd = AbrirBloqueado(ruta);
        if (fd < 0) return false;
        if (TieneNombre(fd)) {
            m_intFicheroUsuario = fd;
            return true;
        }
        ::close(fd);
    }
    return false;
}

void clsGestorRed::BorrarFicheroUsuario() {
    if (m_intFicheroUsuario >= 0) {
        ::close(m_intFicheroUsuario);
        m_intFicheroUsuario = -1;
    }
    if (!m_strUsuario.empty()) {
        try {
            // Refused when another copy has meanwhile taken the number over.
            rt::Kill(WMZ_FIC::strComponerRuta(m_strCarpetaUsuarios, m_strUsuario));
        } catch (...) {
        }
    }
    m_strUsuario.clear();
}

// ---- Connection ---------------------------------------------------------------------

bool clsGestorRed::booAbrirBD(bool p_booExclusivo) {
    try {
        m_dbRed = db::OpenDatabase(m_strBD_RED, p_booExclusivo, false);
        return true;
    } catch (...) {
        m_dbRed.reset();
        return false;
    }
}

void clsGestorRed::Cerrar() {
    if (!m_dbRed) return;
    try {
        m_dbRed->Close();
    } catch (...) {
    }
    m_dbRed.reset();
}

void clsGestorRed::Desconectar() {
    if (m_dbRed) BorrarBloqueos(m_strUsuario);
    Cerrar();
}

bool clsGestorRed::booConectar(bool p_booExclusivo) {
    if (!m_booRedHabilitada) return true;
    if (!booActivo()) {
        rt::MsgBox("No se puede conectar si el usuario no está dado de alta.", rt::vbInformation);
        return false;
    }
    Desconectar();
    if (m_strBD_RED.empty()) {
        rt::MsgBox("Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar");
        return false;
    }
    // A refused open leaves no database behind.
    if (!booAbrirBD(p_booExclusivo)) return false;
    if (p_booExclusivo) {
        BorrarTodosLosBloqueos();
    } else {
        BorrarBloqueos(m_strUsuario);
    }
    return true;
}

bool clsGestorRed::booConectarAccesoCompartido() {
    return booConectar(false);
}

bool clsGestorRed::booConectarAccesoExclusivo() {
    if (!m_booRedHabilitada) return true;
    if (!booActivo() || m_strBD_RED.empty()) return booConectar(true);
    // This copy's locks stand for windows it has open: they must outlive a
    // refusal. The database is closed without removing them (an exclusive
    // open is refused while any open, this copy's too, holds the file).
    const bool conectada = m_dbRed != nullptr;
    Cerrar();
    if (booAbrirBD(true)) {
        BorrarTodosLosBloqueos();
        return true;
    }
    // Back to shared. Rows of this user id found by a copy that was not
    // connected are an earlier run's, and go.
    if (booAbrirBD(false) && !conectada) BorrarBloqueos(m_strUsuario);
    return false;
}

// ---- Locks ------------------------------------------------------------------------------

void clsGestorRed::Ejecutar(std::string_view p_strSQL, const db::Params& p_Valores) {
    if (!m_dbRed) rt::Raise(rt::err::ObjectNotSet);
    if (m_dbRed->InTransaction()) {
        m_dbRed->Execute(p_strSQL, p_Valores, db::dbFailOnError);
        return;
    }
    // A statement of its own takes the file's write lock first, waiting out
    // the busy timeout while another copy writes: a statement that met a
    // writer half-way would fail at once.
    db::Transaction escritura(*m_dbRed);
    m_dbRed->Execute(p_strSQL, p_Valores, db::dbFailOnError);
    escritura.Commit();
    // Other copies see the change at once.
    db::Engine().Idle();
}

void clsGestorRed::BorrarBloqueos(const std::string& p_strUsuario) {
    try {
        Ejecutar("DELETE FROM [BLOQUEOS] WHERE [USUARIO] = ?", {rt::Variant(p_strUsuario)});
    } catch (...) {
    }
}

void clsGestorRed::BorrarTodosLosBloqueos() {
    try {
        Ejecutar("DELETE FROM [BLOQUEOS]", {});
    } catch (...) {
    }
}

bool clsGestorRed::booInsertarBloqueo(const std::string& p_strObjeto, const std::string& p_strValor) {
    try {
        Ejecutar("INSERT INTO [BLOQUEOS] ([OBJETO], [VALOR], [USUARIO]) VALUES (?, ?, ?)",
                 {rt::Variant(p_strObjeto), rt::Variant(p_strValor), rt::Variant(m_strUsuario)});
        return true;
    } catch (...) {
        return false;
    }
}

std::string clsGestorRed::strUsuarioBloqueo(const std::string& p_strObjeto, const std::string& p_strValor) {
    try {
        if (!m_dbRed) return {};
        const db::RecordsetPtr filas =
            m_dbRed->OpenRecordset("SELECT [USUARIO] FROM [BLOQUEOS] WHERE [OBJETO] = ? AND [VALOR] = ?",
                                   {rt::Variant(p_strObjeto), rt::Variant(p_strValor)}, db::dbOpenSnapshot,
                                   db::dbForwardOnly + db::dbReadOnly);
        return filas->Eof() ? std::string() : rt::CStr(filas->Fields()[0].Value());
    } catch (...) {
        return {};
    }
}

bool clsGestorRed::booUsuarioEnLinea(const std::string& p_strUsuario) {
    m_strUsuarioenLinea.clear();
    // A holder id that is no user-file name belongs to no running copy and
    // is never used as a file name.
    if (booEsNombreUsuario(p_strUsuario)) {
        try {
            rt::Kill(WMZ_FIC::strComponerRuta(m_strCarpetaUsuarios, rt::Trim(p_strUsuario)));
        } catch (const rt::RuntimeError& e) {
            if (e.number() != rt::err::FileNotFound) {
                // Held open by its copy; any other failure counts as alive
                // too.
                m_strUsuarioenLinea = p_strUsuario;
                return true;
            }
        } catch (...) {
            m_strUsuarioenLinea = p_strUsuario;
            return true;
        }
    }
    BorrarBloqueos(p_strUsuario);
    return false;
}

bool clsGestorRed::booBloquear(std::string_view p_strObjeto, std::string_view p_strValor) {
    if (!m_booRedHabilitada) return true;
    const std::string objeto = Normalizado(p_strObjeto);
    std::string valor = Normalizado(p_strValor);
    if (objeto.empty()) {
        rt::MsgBox("Debe especificar el Objeto que desea bloquear.", rt::vbExclamation, "Red");
        return true;
    }
    if (valor.empty()) valor = "-";
    try {
        if (booInsertarBloqueo(objeto, valor)) return true;
        if (!m_dbRed) return false;
        // The holder is looked up, tested and, when dead, replaced while this
        // copy holds the lock table: a new copy that takes a dead holder's
        // number meanwhile writes its own locks only afterwards, so that
        // removing the dead holder's rows never removes the new copy's.
        db::Transaction prueba(*m_dbRed);
        const std::string titular = strUsuarioBloqueo(objeto, valor);
        // No holder found (no table to read, or no row): nothing is held,
        // not even by a copy that has no user id.
        if (titular.empty()) return false;
        if (Normalizado(titular) == Normalizado(m_strUsuario)) return true;
        if (booUsuarioEnLinea(titular)) return false;
        const bool tomado = booInsertarBloqueo(objeto, valor);
        prueba.Commit();
        db::Engine().Idle();
        return tomado;
    } catch (...) {
        return false;
    }
}

void clsGestorRed::Desbloquear(std::string_view p_strObjeto, std::string_view p_strValor) {
    if (!m_booRedHabilitada) return;
    const std::string objeto = Normalizado(p_strObjeto);
    const std::string valor = Normalizado(p_strValor);
    try {
        if (objeto.empty() && valor.empty()) {
            BorrarBloqueos(m_strUsuario);
        } else if (!valor.empty()) {
            // Only this copy's lock: another copy's lock of the same record
            // stands for a window of that copy.
            Ejecutar("DELETE FROM [BLOQUEOS] WHERE [OBJETO] = ? AND [VALOR] = ? AND [USUARIO] = ?",
                     {rt::Variant(objeto), rt::Variant(valor), rt::Variant(m_strUsuario)});
        } else {
            Ejecutar("DELETE FROM [BLOQUEOS] WHERE [OBJETO] = ? AND [USUARIO] = ?",
                     {rt::Variant(objeto), rt::Variant(m_strUsuario)});
        }
    } catch (...) {
    }
}

void clsGestorRed::DesbloquearSalvo(std::string_view p_strObjeto, const std::vector<std::string>& p_Conservar) {
    if (!m_booRedHabilitada) return;
    const std::string objeto = Normalizado(p_strObjeto);
    if (objeto.empty()) return;
    try {
        std::string sql = "DELETE FROM [BLOQUEOS] WHERE [OBJETO] = ? AND [USUARIO] = ?";
        db::Params valores{rt::Variant(objeto), rt::Variant(m_strUsuario)};
        for (const std::string& v : p_Conservar) {
            sql += " AND [VALOR] <> ?";
            valores.emplace_back(Normalizado(v));
        }
        Ejecutar(sql, valores);
    } catch (...) {
    }
}

}  // namespace hq
