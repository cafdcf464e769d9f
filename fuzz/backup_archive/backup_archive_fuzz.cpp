// Backup archives as a user picks them for a restore: the header read, each
// stored file cut out, expanded, checked and, with the preview accepted,
// put in place. Whatever the archive holds, nothing is written outside the
// working folder, no work file stays behind, and every database in the
// working folder afterwards is either the one that was there or a sound one.
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "db/db.h"
#include "fuzz_support.h"
#include "gescs/Servicios.h"
#include "gescs/clsGestorCopiaSeguridad.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kClave = "HBA_452_718_2004";

class Elegir : public gescs::IDialogoElegir {
  public:
    explicit Elegir(std::string p_strArchivo) : archivo_(std::move(p_strArchivo)) {}
    void strIdioma(std::string_view) override {}
    void strPathDefecto(std::string_view) override {}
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
    std::string base;  // the bytes of the database in the working folder before the restore
};

const Mundo& Preparar() {
    static const Mundo mundo = [] {
        Mundo m;
        m.carpeta = dpx::fuzz::Scratch::Dir() / "run";
        m.trabajo = m.carpeta / "trabajo";
        m.temporal = m.carpeta / "tmp";
        m.archivo = m.carpeta / "copia.DPX";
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
                                     "CREATE TABLE [DECLARANTES] ([NIF] TEXT(9) NOT NULL PRIMARY KEY);"
                                     "INSERT INTO [DECLARANTES] ([NIF]) VALUES ('12345678Z');");
        m.base = dpx::fuzz::ReadBytes(plantilla);
        gescs::ServiciosCopia servicios;
        const std::string elegido = m.archivo.string();
        servicios.crearDialogoElegir = [elegido] { return std::make_unique<Elegir>(elegido); };
        servicios.crearVentanaInforme = [] { return std::make_unique<Vista>(); };
        gescs::EstablecerServiciosCopia(servicios);
        return m;
    }();
    return mundo;
}

bool BaseSana(const fs::path& p_Ruta) {
    try {
        db::OpenOptions opciones;
        opciones.untrusted = true;
        db::DatabasePtr base = db::OpenDatabase(p_Ruta.string(), true, false, opciones);
        db::RecordsetPtr comprobacion = base->OpenRecordset("SELECT * FROM pragma_integrity_check");
        const bool sana = !comprobacion->Eof() && comprobacion->Fields()[0].Text() == "ok";
        comprobacion->Close();
        base->Close();
        return sana;
    } catch (...) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dpx::fuzz::QuietBoxes();
    const Mundo& m = Preparar();
    dpx::fuzz::EmptyFolder(m.carpeta);
    dpx::fuzz::EmptyFolder(m.trabajo);
    dpx::fuzz::EmptyFolder(m.temporal);
    dpx::fuzz::WriteBytes((m.trabajo / "HQ036W04.MDB").string(), m.base);
    dpx::fuzz::WriteBytes(m.archivo.string(), data, size);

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
