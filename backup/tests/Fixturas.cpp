/*
 * Builds what the backup tests work on and turns the results into text they can compare. Escenario
 * supplies temporary folders, CrearBaseDeclaraciones fills a database, and ComoSalvar and
 * ComoRestaurar set up the manager for each direction. An archive comes either from Salvar, which
 * runs the manager itself, or from ArchivoDe, which lays out the bytes without it. Instantanea
 * with Cambios, Volcado and Filas show what a run did to folders and databases. The checks inside
 * the helpers are EXPECT ones, so a failure is recorded and the helper goes on.
 */
#include "Fixturas.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <filesystem>

#include "common/Ajustes.h"
#include "compress/dcl.h"
#include "db/db.h"
#include "installer.h"
#include "pklib_oracle.h"

namespace gescstest {

namespace fs = std::filesystem;

// Maps relative paths to file contents. Folders end in "/" and hold an empty string, so an empty
// folder still shows up: "a/" and "a/b.txt" are two entries.
std::map<std::string, std::string> Instantanea(const std::string& p_strCarpeta) {
    std::map<std::string, std::string> todo;
    // The iterator would throw on a missing folder; here it counts as an empty one.
    if (!fs::exists(p_strCarpeta)) return todo;
    for (const auto& e : fs::recursive_directory_iterator(p_strCarpeta)) {
        const std::string relativa = fs::relative(e.path(), p_strCarpeta).string();
        if (e.is_directory())
            todo[relativa + "/"] = "";
        else
            todo[relativa] = dpx::test::ReadBytes(e.path());
    }
    return todo;
}

// Equal snapshots give an empty string. A folder can be removed or added but not changed, since
// its value is empty in both maps.
std::string Cambios(const std::map<std::string, std::string>& p_Antes,
                    const std::map<std::string, std::string>& p_Despues) {
    std::string texto;
    for (const auto& [ruta, bytes] : p_Antes) {
        const auto otro = p_Despues.find(ruta);
        if (otro == p_Despues.end())
            texto += "removed " + ruta + "\n";
        else if (otro->second != bytes)
            texto += "changed " + ruta + "\n";
    }
    // Paths found in both maps were compared in the first pass, so only the new ones are left to
    // report.
    for (const auto& [ruta, bytes] : p_Despues)
        if (!p_Antes.count(ruta)) texto += "added " + ruta + "\n";
    return texto;
}

Escenario::Escenario()
    : temp_("DPX_TEMP", dir_.file("tmp")), clave_("DPX_CLAVE_COPIA", nullptr) {
    fs::create_directories(dir_.path() / "raiz" / "trabajo");
    // DPX_TEMP already names this folder, so it has to exist before the tested code writes there.
    fs::create_directories(dir_.path() / "tmp");
}

std::string Escenario::Trabajo(const std::string& p_strNombre) const {
    const std::string carpeta = dir_.file("raiz/trabajo");
    return p_strNombre.empty() ? carpeta : carpeta + "/" + p_strNombre;
}

// The prefixes keep a file in the work tree apart from one with the same relative path in the
// temporary folder.
std::map<std::string, std::string> Escenario::Todo() const {
    std::map<std::string, std::string> todo;
    for (const auto& [ruta, bytes] : Instantanea(Raiz())) todo["raiz/" + ruta] = bytes;
    for (const auto& [ruta, bytes] : Instantanea(Temporal())) todo["tmp/" + ruta] = bytes;
    return todo;
}

namespace {

// Makes an SQL text literal, doubling inner quotes so that they do not end it: O'Neil becomes
// 'O''Neil'.
std::string Comillas(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
    return r + "'";
}

}  // namespace

// Appends the rows to the schema script and runs it all as one, so the tables exist before the
// inserts. A Declarante with declaraciones 2 gets 'Declaración 1' and 'Declaración 2'; with 0 it
// gets no CABECERA row.
void CrearBaseDeclaraciones(const std::string& p_strRuta, const std::vector<Declarante>& p_Declarantes) {
    std::string script = install::BuildScript(std::string(DPX_SOURCE_DIR) + "/data/declarations");
    for (const Declarante& d : p_Declarantes) {
        script += "INSERT INTO [DECLARANTES] ([NIF], [COD_PRO]) VALUES (" + Comillas(d.nif) + ", 48);";
        script += "INSERT INTO [PERSONAS] ([NIF], [NOM]) VALUES (" + Comillas(d.nif) + ", " + Comillas(d.nombre) + ");";
        for (int i = 1; i <= d.declaraciones; ++i)
            script += "INSERT INTO [CABECERA] ([NIF], [NOMBRE_DECLARACION], [MODELO], [EJERCICIO]) VALUES (" +
                      Comillas(d.nif) + ", 'Declaración " + std::to_string(i) + "', '036', 2004);";
    }
    db::CreateDatabaseFromScript(p_strRuta, script);
}

namespace {

// Ends each field with "|" and each row with a line break, so a row of 7 and Ana reads "7|Ana|".
// An empty result gives an empty string.
std::string FilasDe(const db::DatabasePtr& base, const std::string& sql) {
    std::string texto;
    db::RecordsetPtr filas = base->OpenRecordset(sql);
    while (!filas->Eof()) {
        for (const db::Field& campo : filas->Fields()) texto += campo.Text() + "|";
        texto += "\n";
        filas->MoveNext();
    }
    filas->Close();
    return texto;
}

}  // namespace

// Each table's name is written even when it has no rows, so a table that appears or disappears
// changes the text.
std::string Volcado(const std::string& p_strRuta) {
    db::DatabasePtr base = db::OpenDatabase(p_strRuta, false, true);
    std::string texto;
    // Held in a local so that the collection outlives the loop over its names.
    const db::TableDefCollection tablas = base->TableDefs();
    for (const std::string& tabla : tablas.Names()) texto += "[" + tabla + "]\n" + FilasDe(base, "SELECT * FROM [" + tabla + "]");
    base->Close();
    return texto;
}

std::string Filas(const std::string& p_strRuta, const std::string& p_strSQL) {
    db::DatabasePtr base = db::OpenDatabase(p_strRuta, false, true);
    const std::string texto = FilasDe(base, p_strSQL);
    base->Close();
    return texto;
}

std::string Cajas() {
    return dpx::test::BoxesText();
}

namespace {

// Cuts or pads to exactly ancho bytes: "036" in 5 becomes "036" and two spaces. It counts bytes,
// so an accented letter in UTF-8 takes two places.
std::string Campo(const std::string& s, size_t ancho) {
    std::string r = s.substr(0, std::min(s.size(), ancho));
    return r + std::string(ancho - r.size(), ' ');
}

}  // namespace

// Lays out a fixed header, one line for each entry and then the compressed data, in entry order.
// p_booConCrc adds a checksum to the comment field.
std::string ArchivoDe(const std::vector<EntradaArchivo>& p_Entradas, const std::string& p_strClave,
                      bool p_booConCrc) {
    std::string lineas;
    std::string datos;
    for (const EntradaArchivo& e : p_Entradas) {
        std::vector<uint8_t> comprimido;
        const std::string& d = e.datos;
        EXPECT_EQ(dcl::Implode(std::span(reinterpret_cast<const uint8_t*>(d.data()), d.size()), comprimido,
                               dcl::Mode::Ascii, dcl::kDictionary4K),
                  dcl::Status::Ok);
        // The compressed size comes before the original one. The data blocks have no separator, so
        // these sizes and the entry order are what locate each block.
        lineas += Campo(e.subRuta, 30) + Campo(e.nombre, 15) + Campo(std::to_string(comprimido.size()), 9) +
                  Campo(std::to_string(d.size()), 9) + "\r\n";
        datos.append(comprimido.begin(), comprimido.end());
    }
    const size_t longitud = 120 + 65 * p_Entradas.size();
    std::string comentario = "Comentario";
    if (p_booConCrc) {
        // The checksum leaves out the header because it is stored there itself.
        const std::string cuerpo = lineas + datos;
        char crc[9];
        std::snprintf(
            crc, sizeof crc, "%08lX",
            crc32(0, reinterpret_cast<const Bytef*>(cuerpo.data()), static_cast<uInt>(cuerpo.size())));
        // The text comes to 10+7+8 = 25 characters, which fits the 40 of the comment field; a
        // longer one would be cut by Campo and lose digits.
        comentario += std::string(" CRC32=") + crc;
    }
    return Campo(std::to_string(longitud), 10) + Campo(p_strClave, 40) + Campo("01/02/2004", 12) +
           Campo("10:11:12", 10) + Campo(comentario, 40) + Campo(std::to_string(p_Entradas.size()), 6) +
           "\r\n" + lineas + datos;
}

void ComoSalvar(gescs::clsGestorCopiaSeguridad& p_Gestor, const std::string& p_strTrabajo) {
    p_Gestor.strIdioma = "C";
    p_Gestor.strClave = Ajustes::strClaveCopiaSeguridad();
    p_Gestor.strModelo = "036";
    p_Gestor.intEjercicio = 2004;
    p_Gestor.strRuta = p_strTrabajo;
    EXPECT_TRUE(p_Gestor.booAgregarFichero("", "HQ036W04.MDB"));
}

// Two folders are involved: p_strTrabajo is the manager's strRuta, while the read database and the
// INI file are taken from p_strPrograma.
void ComoRestaurar(gescs::clsGestorCopiaSeguridad& p_Gestor, const std::string& p_strTrabajo,
                   const std::string& p_strPrograma) {
    p_Gestor.strIdioma = "C";
    p_Gestor.strClave = Ajustes::strClaveCopiaSeguridad();
    p_Gestor.strRuta = p_strTrabajo;
    p_Gestor.strBDLectura = p_strPrograma + "/HQ036R04.MDB";
    p_Gestor.strFIni = p_strPrograma + "/HQ03604.INI";
    p_Gestor.colConsultas->Add("RESUMEN_DECLARANTES");
    EXPECT_TRUE(p_Gestor.booAgregarFichero("", "HQ036W04.MDB"));
}

std::string Salvar(Escenario& p_Esc, const std::string& p_strArchivo) {
    Guion guion;
    // The script supplies the path for the save, so no dialog has to be answered. The services are
    // created before the manager and, as locals, are destroyed after it.
    guion.guardarComo = p_strArchivo;
    ServiciosGuionados servicios(guion);
    gescs::clsGestorCopiaSeguridad gestor;
    ComoSalvar(gestor, p_Esc.Trabajo());
    std::string fichero;
    // Starts as true so that the check below passes only if booSalvar really clears it.
    bool cancelado = true;
    EXPECT_TRUE(gestor.booSalvar(fichero, cancelado));
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(fichero, p_strArchivo);
    return dpx::test::ReadBytes(p_strArchivo);
}

// Expands with a second implementation, so data packed by dcl is not checked only by its own
// counterpart. If the status is not 0, whatever was produced is still returned.
std::string ExplotarConStormLib(const std::string& p_strComprimido) {
    std::vector<uint8_t> salida;
    EXPECT_EQ(pklib::Explode(std::span(reinterpret_cast<const uint8_t*>(p_strComprimido.data()), p_strComprimido.size()),
                             salida),
              0u);
    return std::string(salida.begin(), salida.end());
}

}  // namespace gescstest
