// Backup archives as a user picks them for a restore: the header read, each
// stored file cut out, expanded, checked and, with the preview accepted,
// put in place. Whatever the archive holds, nothing is written outside the
// working folder, no work file stays behind, and every database in the
// working folder afterwards is either the one that was there or a sound one
// of the installation's schema.
//
// An input that begins with the line "SQL" carries, instead of an archive,
// statements that change a declarations database of the installation's
// schema (CREATE, DROP, ALTER, INSERT, UPDATE or DELETE, separated by lines
// holding only ";"): the database so changed is saved into an archive by
// the manager itself and then restored, so that schemas other than the
// installation's (a trigger, a changed view, a CHECK, another table) reach
// the restore whole.
#include <signal.h>
#include <sys/resource.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Esquema.h"
#include "Trabajo.h"
#include "db/db.h"
#include "fuzz_support.h"
#include "gescs/Servicios.h"
#include "gescs/clsGestorCopiaSeguridad.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kClave = "HBA_452_718_2004";

// The open and the save dialog, both answering the archive.
class Elegir : public gescs::IDialogoElegir, public gescs::IDialogoGuardar {
  public:
    explicit Elegir(std::string p_strArchivo) : archivo_(std::move(p_strArchivo)) {}
    void strIdioma(std::string_view) override {}
    void strPathDefecto(std::string_view) override {}
    void strArchivoDefecto(std::string_view) override {}
    void AddExtension(std::string_view, std::string_view, std::string_view) override {}
    void MostrarModal() override {}
    bool booAceptar() const override { return true; }
    std::string strArchivoEscogido() const override { return archivo_; }

  private:
    std::string archivo_;
};

// The preview, accepted at once.
class Vista : public gescs::IVentanaInforme {
  public:
    void strBDE(std::string_view) override {}
    void strBDL(std::string_view) override {}
    void strConfiguracion(std::string_view) override {}
    void strRutaCs(std::string_view) override {}
    void strIdioma(std::string_view) override {}
    void colConsultas(const rt::CollectionPtr&) override {}
    void MostrarYEsperar() override {}
    bool booAceptar() const override { return true; }
};

struct Mundo {
    fs::path carpeta, trabajo, temporal, archivo;
    fs::path origen;   // where the database an input's statements change is saved from
    std::string base;  // the bytes of the database in the working folder before the restore
};

const Mundo& Preparar() {
    static const Mundo mundo = [] {
        Mundo m;
        m.carpeta = dpx::fuzz::Scratch::Dir() / "run";
        m.trabajo = m.carpeta / "trabajo";
        m.temporal = m.carpeta / "tmp";
        m.archivo = m.carpeta / "copia.DPX";
        m.origen = dpx::fuzz::Scratch::Dir() / "origen";
        ::setenv("DPX_TEMP", m.temporal.c_str(), 1);
        ::setenv("DPX_CLAVE_COPIA", kClave, 1);
        // A stored file may claim to expand to almost a gigabyte: writes
        // past 64 MB fail instead of filling the scratch area.
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limite {};
        ::getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = 64u << 20;
        ::setrlimit(RLIMIT_FSIZE, &limite);
        const std::string plantilla = dpx::fuzz::Scratch::File("base.mdb");
        db::CreateDatabaseFromScript(plantilla,
                                     std::string(gescs::detail::kEsquemaDeclaraciones) +
                                         "INSERT INTO [DECLARANTES] ([NIF]) VALUES ('12345678Z');"
                                         "INSERT INTO [PERSONAS] ([NIF], [NOM]) VALUES ('12345678Z', "
                                         "'Muñoz Ibáñez, Íñigo');");
        m.base = dpx::fuzz::ReadBytes(plantilla);
        gescs::ServiciosCopia servicios;
        const std::string elegido = m.archivo.string();
        servicios.crearDialogoElegir = [elegido] { return std::make_unique<Elegir>(elegido); };
        servicios.crearDialogoGuardar = [elegido] { return std::make_unique<Elegir>(elegido); };
        servicios.crearVentanaInforme = [] { return std::make_unique<Vista>(); };
        gescs::EstablecerServiciosCopia(servicios);
        return m;
    }();
    return mundo;
}

// A sound database of the installation's schema.
bool BaseSana(const fs::path& p_Ruta) {
    try {
        const std::vector<gescs::detail::ObjetoEsquema>& esperado =
            gescs::detail::EsquemaDeclaraciones([] { return dpx::fuzz::Scratch::File("esquema.mdb"); });
        return gescs::detail::ComprobarCopia(p_Ruta.string(), esperado) == gescs::detail::Comprobacion::Sana;
    } catch (...) {
        return false;
    }
}

// The statements an input carries after its first line "SQL", or nothing
// when it carries an archive.
std::optional<std::vector<std::string>> Sentencias(std::string_view p_Entrada) {
    constexpr std::string_view kMarca = "SQL\n";
    if (p_Entrada.substr(0, kMarca.size()) != kMarca) return std::nullopt;
    std::vector<std::string> sentencias;
    std::string_view resto = p_Entrada.substr(kMarca.size());
    while (!resto.empty()) {
        const size_t fin = resto.find("\n;\n");
        sentencias.emplace_back(resto.substr(0, fin));
        resto = fin == std::string_view::npos ? std::string_view() : resto.substr(fin + 3);
    }
    return sentencias;
}

// Only statements that change the schema or the rows: nothing that reaches
// other files (ATTACH, VACUUM INTO) or the engine's settings.
bool booCambio(const std::string& p_strSentencia) {
    size_t inicio = 0;
    while (inicio < p_strSentencia.size() && std::isspace(static_cast<unsigned char>(p_strSentencia[inicio])))
        ++inicio;
    std::string palabra;
    while (inicio < p_strSentencia.size() && std::isalpha(static_cast<unsigned char>(p_strSentencia[inicio])))
        palabra += static_cast<char>(std::toupper(static_cast<unsigned char>(p_strSentencia[inicio++])));
    for (const char* permitida : {"CREATE", "DROP", "ALTER", "INSERT", "UPDATE", "DELETE"})
        if (palabra == permitida) return true;
    return false;
}

// Saves into the archive, through the manager, the declarations database
// changed by the statements. False when the save failed.
bool GuardarCambiada(const Mundo& m, const std::vector<std::string>& p_Sentencias) {
    dpx::fuzz::EmptyFolder(m.origen);
    const std::string base = (m.origen / "HQ036W04.MDB").string();
    dpx::fuzz::WriteBytes(base, m.base);
    {
        db::OpenOptions opciones;
        opciones.untrusted = true;
        opciones.stepBudget = 1'000'000;
        opciones.byteBudget = 1 << 20;
        db::DatabasePtr bd = db::OpenDatabase(base, true, false, opciones);
        for (const std::string& sentencia : p_Sentencias) {
            if (!booCambio(sentencia)) continue;
            try {
                bd->Execute(sentencia, db::dbFailOnError);
            } catch (const rt::RuntimeError&) {
            }
        }
        bd->Close();
    }
    gescs::clsGestorCopiaSeguridad gestor;
    gestor.strClave = kClave;
    gestor.strRuta = m.origen.string();
    std::string fichero;
    bool cancelado = false;
    return gestor.booAgregarFichero("", "HQ036W04.MDB") && gestor.booSalvar(fichero, cancelado) && !cancelado;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dpx::fuzz::QuietBoxes();
    const Mundo& m = Preparar();
    dpx::fuzz::EmptyFolder(m.carpeta);
    dpx::fuzz::EmptyFolder(m.trabajo);
    dpx::fuzz::EmptyFolder(m.temporal);
    dpx::fuzz::WriteBytes((m.trabajo / "HQ036W04.MDB").string(), m.base);
    const std::optional<std::vector<std::string>> sentencias =
        Sentencias(std::string_view(reinterpret_cast<const char*>(data), size));
    if (sentencias) {
        if (!GuardarCambiada(m, *sentencias)) return 0;
        dpx::fuzz::EmptyFolder(m.temporal);
    } else {
        dpx::fuzz::WriteBytes(m.archivo.string(), data, size);
    }

    {
        gescs::clsGestorCopiaSeguridad gestor;
        gestor.strClave = kClave;
        gestor.strRuta = m.trabajo.string();
        gestor.colConsultas->Add("RESUMEN_DECLARANTES");
        gestor.booAgregarFichero("", "HQ036W04.MDB");
        bool cancelado = false;
        gestor.booRestaurar(cancelado);
    }

    // Nothing beside the working folder, nothing left in the temporary one.
    for (const auto& e : fs::directory_iterator(m.carpeta)) {
        const fs::path nombre = e.path().filename();
        if (nombre != "trabajo" && nombre != "tmp" && nombre != "copia.DPX") std::abort();
    }
    if (!fs::is_empty(m.temporal)) std::abort();
    // In the working folder: no intermediate file, and sound databases only
    // (the safety copies of "_bak" are what was there before).
    for (const auto& e : fs::recursive_directory_iterator(m.trabajo)) {
        const std::string nombre = e.path().filename().string();
        if (nombre.find(".~DPX") != std::string::npos) std::abort();
        if (!e.is_regular_file() || e.path().parent_path().filename() == "_bak") continue;
        if (nombre.size() > 8 && nombre.substr(nombre.size() - 8) == "-journal") continue;
        if (nombre == "HQ036W04.MDB" && dpx::fuzz::ReadBytes(e.path().string()) == m.base) continue;
        if (!BaseSana(e.path())) std::abort();
    }
    return 0;
}
