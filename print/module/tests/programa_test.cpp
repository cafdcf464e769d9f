// The program QJM03604 installed at MODIMP/QJM03604 of an installation built
// from data/ and run as a separate process, as the main program starts it,
// offscreen on the PDF printer: its exit status, what it writes to the
// standard error stream, the print error file, the support copies and object
// dumps, the PDF documents (titles, pages, texts and where they stand) and
// the barcode of each administration's copy, read back from the image in
// the PDF and from the printed page.
//
// With DPX_TEST_KEEP_PDF naming a folder, the documents of the run of the
// three declarations are copied there to be looked at.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <thread>

#include "apoyo.h"
#include "barcode_decode.h"
#include "file_size_limit.h"
#include "installer.h"
#include "pdf_tools.h"
#include "rt/convert.h"
#include "rt/date.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"

extern char** environ;

namespace qjmtest {
namespace {

using Lineas = std::vector<std::string>;

// An installation of its own, with the installed print definitions and
// sheet pictures, and the programs.
const fs::path& Instalacion() {
    static dpx::test::TempDir dir;
    static const fs::path carpeta = [] {
        const fs::path c = dir.path() / "instalacion";
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", c.string());
        install::InstallPrograms(std::string(DPX_BINARY_DIR) + "/bin", c.string());
        return c;
    }();
    return carpeta;
}

fs::path Modulo(const std::string& nombre = {}) {
    return nombre.empty() ? Instalacion() / "MODIMP" : Instalacion() / "MODIMP" / nombre;
}

struct Proceso {
    int salida = -1;
    std::string errores;  // the standard error stream
    // The boxes written there, one a line: "[title] text".
    Lineas Cajas() const {
        Lineas v;
        size_t desde = 0;
        for (size_t fin; (fin = errores.find('\n', desde)) != std::string::npos; desde = fin + 1)
            v.push_back(errores.substr(desde, fin - desde));
        return v;
    }
};

// Starts the installed program with one argument, unattended, offscreen, its
// temporary files and PDF documents in folders of the test and its standard
// error stream into `salidaErrores`; its process number.
pid_t Iniciar(const std::string& argumento, const std::string& temporales, const std::string& pdf,
              const std::string& salidaErrores) {
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 2, salidaErrores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> entorno;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DPX_", 0) != 0 && std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0)
            entorno.emplace_back(*e);
    for (const char* ajuste : {"DPX_CONSOLA=1", "QT_QPA_PLATFORM=offscreen"}) entorno.emplace_back(ajuste);
    entorno.push_back("DPX_TEMP=" + temporales);
    entorno.push_back("DPX_PDF_DIR=" + pdf);
    std::vector<char*> envp;
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string programa = Modulo("QJM03604").string();
    std::vector<std::string> argumentos = {programa, argumento};
    std::vector<char*> argv = {argumentos[0].data(), argumentos[1].data(), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, programa.c_str(), &acciones, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&acciones);
    return pid;
}

// Runs the installed program as Iniciar starts it, to its end.
Proceso Lanzar(const std::string& argumento, const std::string& temporales, const std::string& pdf) {
    dpx::test::TempDir dir;
    const std::string salidaErrores = dir.file("stderr.txt");
    const pid_t pid = Iniciar(argumento, temporales, pdf, salidaErrores);
    Proceso p;
    int estado = 0;
    EXPECT_EQ(waitpid(pid, &estado, 0), pid);
    if (WIFEXITED(estado)) p.salida = WEXITSTATUS(estado);
    p.errores = dpx::test::ReadBytes(salidaErrores);
    return p;
}

// One PDF document of a run.
struct Documento {
    std::string fichero;
    std::string titulo;
    int paginas = 0;
    // The text of each page (pdftotext -layout).
    std::vector<std::string> textos;
    std::vector<pdftest::Word> palabras;
    // The images that are no sheet picture: the barcode.
    std::vector<pdftest::Image> codigos;
};

// The documents of a folder in the order they were written (the counter
// at the end of their names).
std::vector<Documento> Documentos(const fs::path& carpeta) {
    std::vector<std::pair<int, std::string>> ficheros;
    static const std::regex contador(R"(-([0-9]+)\.pdf$)");
    for (const auto& e : fs::directory_iterator(carpeta)) {
        std::smatch m;
        const std::string nombre = e.path().filename().string();
        if (std::regex_search(nombre, m, contador)) ficheros.emplace_back(std::stoi(m[1]), e.path().string());
    }
    std::sort(ficheros.begin(), ficheros.end());
    std::vector<Documento> documentos;
    for (const auto& [n, fichero] : ficheros) {
        Documento d;
        d.fichero = fichero;
        d.titulo = pdftest::InfoField(fichero, "Title");
        d.paginas = pdftest::Pages(fichero);
        for (int pagina = 1; pagina <= d.paginas; ++pagina)
            d.textos.push_back(pdftest::Run("pdftotext -layout -f " + std::to_string(pagina) + " -l " +
                                            std::to_string(pagina) + " " + pdftest::Quote(fichero) + " -"));
        d.palabras = pdftest::Words(fichero);
        // The sheet pictures are pages of 300 dots to the inch.
        for (const pdftest::Image& i : pdftest::Images(fichero))
            if (i.width < 2000) d.codigos.push_back(i);
        documentos.push_back(std::move(d));
    }
    return documentos;
}

std::vector<std::string> Titulos(const std::vector<Documento>& documentos) {
    std::vector<std::string> v;
    for (const Documento& d : documentos) v.push_back(d.titulo);
    return v;
}

std::vector<int> Paginas(const std::vector<Documento>& documentos) {
    std::vector<int> v;
    for (const Documento& d : documentos) v.push_back(d.paginas);
    return v;
}

bool Contiene(const std::string& texto, const std::string& buscado) {
    // pdftotext keeps the blanks of the fields: compare with single blanks.
    static const std::regex blancos(" +");
    return std::regex_replace(texto, blancos, " ").find(buscado) != std::string::npos;
}

// The tops (points) of the words of a page that are exactly `texto`.
std::vector<double> Alturas(const Documento& d, int pagina, const std::string& texto) {
    std::vector<double> v;
    for (const pdftest::Word& w : d.palabras)
        if (w.page == pagina && w.text == texto) v.push_back(w.yMin);
    return v;
}

// Each step between the tops.
std::vector<long> Pasos(const std::vector<double>& alturas) {
    std::vector<long> v;
    for (size_t i = 1; i < alturas.size(); ++i) v.push_back(std::lround(alturas[i] - alturas[i - 1]));
    return v;
}

QImage EnGrises(const QImage& imagen, bctest::Gray& gris) {
    const QImage g = imagen.convertToFormat(QImage::Format_Grayscale8);
    gris.width = g.width();
    gris.height = g.height();
    gris.pixels.resize(static_cast<size_t>(g.width()) * static_cast<size_t>(g.height()));
    for (int y = 0; y < g.height(); ++y)
        std::copy_n(g.constScanLine(y), g.width(), gris.pixels.begin() + static_cast<long>(y) * g.width());
    return g;
}

// The payload of the barcode image embedded in a document, and of the page
// it is printed on, rendered at 300 dots to the inch.
struct Leido {
    std::string incrustado, impreso;
};
Leido LeerCodigos(const Documento& d, const fs::path& carpeta) {
    Leido l;
    EXPECT_EQ(d.codigos.size(), 1u) << d.fichero;
    if (d.codigos.size() != 1) return l;
    const fs::path base = carpeta / ("imagen" + std::to_string(d.codigos[0].object));
    pdftest::Run("pdfimages -png -f " + std::to_string(d.codigos[0].page) + " -l " +
                 std::to_string(d.codigos[0].page) + " " + pdftest::Quote(d.fichero) + " " +
                 pdftest::Quote(base.string()));
    std::string error;
    int segmento = -1, segmentos = -1;
    for (const auto& e : fs::directory_iterator(carpeta)) {
        const QImage imagen(QString::fromStdString(e.path().string()));
        if (e.path().string().rfind(base.string(), 0) != 0 || imagen.width() != d.codigos[0].width) continue;
        bctest::Gray gris;
        EnGrises(imagen, gris);
        EXPECT_TRUE(LeerCodigoBarras(gris, l.incrustado, error, &segmento, &segmentos)) << error;
        // One Macro PDF417 block: segment 0 of 1.
        EXPECT_EQ(segmento, 0);
        EXPECT_EQ(segmentos, 1);
    }
    bctest::Gray pagina;
    EnGrises(pdftest::Render(d.fichero, d.codigos[0].page, 300, carpeta), pagina);
    EXPECT_TRUE(LeerCodigoBarras(pagina, l.impreso, error)) << error;
    return l;
}

Lineas ArchivosDe(const fs::path& carpeta) {
    Lineas v;
    if (fs::exists(carpeta))
        for (const auto& e : fs::directory_iterator(carpeta)) v.push_back(e.path().filename().string());
    return v;
}

TEST(Programa, TresDeclaracionesImpresasEnPdf) {
    Registros r;
    Trabajo t;
    t.EscribirDatos(Juntar({Completa036(r), Simple036(r), Una037(r)}));
    // Only the PDF printer, whatever printers the machine has.
    t.EscribirParametros({{"IMPRESORA", "PDF"}});
    dpx::test::TempDir temporales, pdf, imagenes;
    const std::string hoy = rt::Format(rt::Variant(rt::Today()), "yyyymmdd");
    const Proceso p = Lanzar(t.Parametros(), temporales.str(), pdf.str());
    EXPECT_EQ(p.salida, 0);
    EXPECT_EQ(p.errores, "");

    // ---- The error file ----
    const auto entradas = LeerErrores(t.Errores());
    EXPECT_EQ(Codigos(entradas), (Lineas{"094 MEN", "098 MEN", "098 MEN", "098 MEN"}));
    ASSERT_EQ(entradas.size(), 4u);
    EXPECT_EQ(entradas[0].referencia, "----------");
    EXPECT_EQ(entradas[0].correlativo, 0);
    const Lineas referencias = {"COMPLETA", "SIMPLE", "UNA037"};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(entradas[static_cast<size_t>(i)].correlativo, i);
        EXPECT_EQ(entradas[static_cast<size_t>(i)].referencia, referencias[static_cast<size_t>(i - 1)]);
    }

    // ---- Support copies, dumps, work files ----
    EXPECT_EQ(dpx::test::ReadBytes(Modulo("DPXPAR.TXT")), dpx::test::ReadBytes(t.Parametros()));
    EXPECT_EQ(dpx::test::ReadBytes(Modulo("DPXDAT.TXT")), dpx::test::ReadBytes(t.Datos()));
    EXPECT_EQ(dpx::test::ReadBytes(Modulo("DPXERR.TXT")), dpx::test::ReadBytes(t.Errores()));
    for (int n = 1; n <= 7; ++n)
        EXPECT_TRUE(fs::exists(Modulo("_TMP/DPX_SOCIO_" + std::to_string(n) + ".TXT"))) << n;
    // Payload, compressed copy and bitmaps are gone.
    EXPECT_EQ(ArchivosDe(temporales.path()), Lineas{});

    // ---- The documents: one per 036 copy, one for the 037 ----
    const std::vector<Documento> d = Documentos(pdf.path());
    if (const char* guardar = std::getenv("DPX_TEST_KEEP_PDF"))
        for (const Documento& doc : d)
            fs::copy_file(doc.fichero, fs::path(guardar) / fs::path(doc.fichero).filename(),
                          fs::copy_options::overwrite_existing);
    ASSERT_EQ(
        Titulos(d),
        (Lineas{"Modelo 036 - Ejemplar para la Administración", "Modelo 036 - Ejemplar para el interesado",
                "Modelo 036 - Ejemplar para la Administración", "Modelo 036 - Ejemplar para el interesado",
                "Modelo 037 - Ejemplar para la Administración"}));
    // The full 036: sheets 1 to 3, two of partners (seven, six a sheet), two
    // of participants (four, three a sheet), 6, two of activities and
    // entities, 8 and 9. The bare one: sheets 1 to 3. The 037: the
    // administration's page and the taxpayer's.
    EXPECT_EQ(Paginas(d), (std::vector<int>{12, 12, 3, 3, 2}));
    for (const Documento& doc : d) {
        struct stat s {};
        ASSERT_EQ(::stat(doc.fichero.c_str(), &s), 0);
        EXPECT_EQ(s.st_mode & 0777, 0600u) << doc.fichero;
    }

    // ---- Texts: the copy marks on every sheet, the values of the form ----
    for (size_t i = 0; i < 4; ++i) {
        const bool administracion = i % 2 == 0;
        for (size_t pagina = 0; pagina < d[i].textos.size(); ++pagina) {
            SCOPED_TRACE(std::to_string(i) + "/" + std::to_string(pagina + 1));
            const std::string& texto = d[i].textos[pagina];
            EXPECT_TRUE(Contiene(
                texto, administracion ? "Ejemplar para la Administración" : "Ejemplar para el interesado"));
            EXPECT_EQ(Contiene(texto, "Ejemplar sin código de barras"), !administracion);
        }
    }
    const std::string& hoja1 = d[0].textos[0];
    for (const char* valor : {"E12345674", "Comunidad Peña Ibáñez y Müller, CB", "Bilbao 5 mayo 2004",
                              "31-12-2004", "Zubizarreta Úriz, Iñaki", "V1.0 2-2002"})
        EXPECT_TRUE(Contiene(hoja1, valor)) << valor;
    // The partners: six on the first sheet 4, the seventh on the second,
    // rows 1920 twips (96 points) apart.
    EXPECT_TRUE(Contiene(d[0].textos[3], "Socio 6 Núñez"));
    EXPECT_FALSE(Contiene(d[0].textos[3], "Socio 7 Núñez"));
    EXPECT_TRUE(Contiene(d[0].textos[4], "Socio 7 Núñez"));
    EXPECT_EQ(Pasos(Alturas(d[0], 4, "Socio")), (std::vector<long>{96, 96, 96, 96, 96}));
    // The participants, 3480 twips (174 points) apart.
    EXPECT_EQ(Pasos(Alturas(d[0], 6, "Partícipe")), (std::vector<long>{174, 174}));
    // The observation lines, 200 twips (10 points) apart, on the last sheet.
    std::vector<double> observaciones;
    for (const char* palabra : {"Primera", "Segunda:", "Tercera"})
        for (double y : Alturas(d[0], 12, palabra)) observaciones.push_back(y);
    EXPECT_EQ(Pasos(observaciones), (std::vector<long>{10, 10}));
    // The taxpayer's copy shows every record again.
    EXPECT_TRUE(Contiene(d[1].textos[4], "Socio 7 Núñez"));
    EXPECT_TRUE(Contiene(d[4].textos[0], "Garmendia Etxeberria, Ane"));

    // ---- The barcode: one 1-bit image in each administration's copy ----
    for (size_t i : {1u, 3u}) EXPECT_TRUE(d[i].codigos.empty()) << i;
    std::vector<std::string> cargas;
    for (size_t i : {0u, 2u, 4u}) {
        SCOPED_TRACE(d[i].fichero);
        ASSERT_EQ(d[i].codigos.size(), 1u);
        EXPECT_EQ(d[i].codigos[0].page, 1);
        EXPECT_EQ(d[i].codigos[0].bpc, 1);
        EXPECT_EQ(d[i].codigos[0].encoding, "image");
        const Leido leido = LeerCodigos(d[i], imagenes.path());
        // The printed symbol reads as the embedded one.
        EXPECT_EQ(leido.impreso, leido.incrustado);
        cargas.push_back(leido.incrustado);
    }
    CompararLasTresCargas(cargas, hoy);
    EXPECT_EQ(rt::ReadAllText(Modulo("DPXPDF.TXT").string(), rt::CodePage::Cp850), cargas[2]);
}

// A document that the disk cannot hold whole is not printed: the run says so
// for its declaration ("099" after the grave entry of the printing), stops
// there as after any declaration that fails, keeps nothing of the document,
// and ends with a failure; the declarations printed before stay printed.
TEST(Programa, UnDocumentoQueNoCabeEnElDiscoNoSeDaPorImpreso) {
    Registros r;
    // The full 036 takes about 560 KB a copy, the bare one 230 KB, the 037 70 KB.
    // The 037 ends its one document itself.
    const struct {
        const char* nombre;
        Lineas datos;
        size_t limite;
        const char* titulo;
        Lineas entradas;
        std::vector<int> paginas;
    } casos[] = {
        {"la primera no cabe",
         Juntar({Completa036(r), Simple036(r), Una037(r)}),
         300 * 1024,
         "Imprimir Declaración",
         {"094 MEN", "239 GRV", "099 MEN"},
         {}},
        {"la segunda no cabe",
         Juntar({Simple036(r), Completa036(r), Una037(r)}),
         300 * 1024,
         "Imprimir Declaración",
         {"094 MEN", "098 MEN", "239 GRV", "099 MEN"},
         {3, 3}},
        {"la 037 no cabe",
         Juntar({Una037(r), Simple036(r)}),
         40 * 1024,
         "Imprimir Declaración 037",
         {"094 MEN", "239 GRV", "099 MEN"},
         {}},
    };
    Instalacion();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Trabajo t;
        t.EscribirDatos(c.datos);
        t.EscribirParametros({{"IMPRESORA", "PDF"}});
        dpx::test::TempDir temporales, pdf;
        Proceso p;
        {
            const dpx::test::FileSizeLimit limite(c.limite);
            ASSERT_TRUE(limite.ok());
            p = Lanzar(t.Parametros(), temporales.str(), pdf.str());
        }
        EXPECT_EQ(p.salida, 1);
        EXPECT_EQ(p.Cajas(),
                  Lineas{"[" + std::string(c.titulo) + "] " + rt::ErrorDescription(rt::err::DiskFull)});
        EXPECT_EQ(Codigos(LeerErrores(t.Errores())), c.entradas);
        // Only whole documents, and no work file of a document that failed.
        const std::vector<Documento> d = Documentos(pdf.path());
        EXPECT_EQ(Paginas(d), c.paginas);
        EXPECT_EQ(ArchivosDe(pdf.path()).size(), d.size());
    }
}

// A run killed while it prints may leave the work files of the declaration
// in hand (its barcode payload and image hold the taxpayer's records): files
// for their owner alone that name the process that made them, which the next
// start of the module removes.
TEST(Programa, LoQueDejaUnaImpresionMatadaLoQuitaElSiguienteArranque) {
    Registros r;
    Trabajo largo, corto;
    largo.EscribirDatos(
        Juntar({Completa036(r, "MATADA1"), Completa036(r, "MATADA2"), Completa036(r, "MATADA3")}));
    largo.EscribirParametros({{"IMPRESORA", "PDF"}});
    corto.EscribirDatos(Simple036(r));
    corto.EscribirParametros({{"IMPRESORA", "PDF"}});
    Instalacion();
    // Milliseconds from the first work file seen to the kill.
    for (const int ms : {0, 2, 10, 40}) {
        SCOPED_TRACE(ms);
        dpx::test::TempDir temporales, pdf, dir;
        const pid_t pid = Iniciar(largo.Parametros(), temporales.str(), pdf.str(), dir.file("stderr.txt"));
        bool visto = false, terminado = false;
        for (int i = 0; i < 60000 && !visto && !terminado; ++i) {
            visto = !fs::is_empty(temporales.path());
            terminado = !visto && ::waitpid(pid, nullptr, WNOHANG) == pid;
            if (!visto && !terminado) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        if (!terminado) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ASSERT_TRUE(visto) << dpx::test::ReadBytes(dir.file("stderr.txt"));
        for (const std::string& nombre : ArchivosDe(temporales.path())) {
            EXPECT_EQ(fs::symlink_status(temporales.path() / nombre).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write)
                << nombre;
            EXPECT_EQ(rt::WorkFileOwner(nombre), std::optional<long>(pid)) << nombre;
        }
        const Proceso p = Lanzar(corto.Parametros(), temporales.str(), pdf.str());
        EXPECT_EQ(p.salida, 0);
        EXPECT_EQ(ArchivosDe(temporales.path()), Lineas{});
    }
}

// An installed file changed for one run, put back afterwards.
class Cambio {
  public:
    Cambio(fs::path fichero, const std::function<void(Lineas&)>& cambio)
        : fichero_(std::move(fichero)), original_(dpx::test::ReadBytes(fichero_)) {
        Lineas lineas = rt::ReadAllLines(fichero_.string());
        cambio(lineas);
        if (lineas.empty())
            fs::remove(fichero_);
        else
            rt::WriteAllLines(fichero_.string(), lineas);
    }
    ~Cambio() { dpx::test::WriteBytes(fichero_, original_); }
    Cambio(const Cambio&) = delete;
    Cambio& operator=(const Cambio&) = delete;

  private:
    fs::path fichero_;
    std::string original_;
};

TEST(Programa, EntradasQueVeElProcesadorDeImpresion) {
    Registros r;
    auto sinLineas = [](Lineas& l) { l.clear(); };
    const struct {
        const char* nombre;
        std::function<std::unique_ptr<Cambio>()> cambiar;
        Lineas datos;
        std::map<std::string, std::string> parametros;
        int salida;
        Lineas cajas;
        // The entries of the error file; none when the start-up failed.
        Lineas entradas;
        std::vector<int> paginas;
    } casos[] = {
        {"faltan las definiciones de impresión",
         [&] { return std::make_unique<Cambio>(Modulo("_prn/DEF_IMP.TXT"), sinLineas); },
         Simple036(r),
         {},
         1,
         {"[Carga del procesador de impresión] " + rt::ErrorDescription(rt::err::FileNotFound),
          "[Inicializar Objetos] Error en la inicialización de objetos"},
         {},
         {}},
        {"un campo antes de la primera página",
         [&] {
             return std::make_unique<Cambio>(Modulo("_prn/DEF_IMP.TXT"), [](Lineas& l) {
                 l.insert(l.begin(), "C@3601@100@100@@1@@@T@I@N@DECLARACION@X@5@Campo suelto@N");
             });
         },
         Simple036(r),
         {},
         1,
         {"[Carga del procesador de impresión] " + rt::ErrorDescription(rt::err::SubscriptOutOfRange),
          "[Inicializar Objetos] Error en la inicialización de objetos"},
         {},
         {}},
        {"falta un parámetro obligatorio",
         nullptr,
         Simple036(r),
         {{"FICHERODATOS", "\x01"}},
         1,
         {"[Fichero INI] Error en Fichero de Parámetros. Se espera un valor en la entrada 'FICHERODATOS' de "
          "la "
          "sección 'Parametros'",
          "[Inicializar Objetos] Error en la inicialización de objetos"},
         {},
         {}},
        {"falta el dibujo de la hoja 2",
         [&] { return std::make_unique<Cambio>(Modulo("_WMF/H3602.SVG"), sinLineas); },
         Simple036(r),
         {},
         0,
         // Each copy prints the sheet without its picture.
         {"[Imprimir Preimpreso] " + rt::ErrorDescription(rt::err::FileNotFound),
          "[Imprimir Preimpreso] " + rt::ErrorDescription(rt::err::FileNotFound)},
         {"094 MEN", "098 MEN"},
         {3, 3}},
        {"las definiciones no tienen la hoja 3",
         [&] {
             return std::make_unique<Cambio>(Modulo("_prn/DEF_IMP.TXT"), [](Lineas& l) {
                 l.erase(std::remove_if(l.begin(), l.end(),
                                        [](const std::string& x) {
                                            return x.rfind("P@3603@", 0) == 0 || x.rfind("C@3603@", 0) == 0;
                                        }),
                         l.end());
             });
         },
         Simple036(r),
         {},
         0,
         // Each copy goes on without the sheet.
         {"[Imprimir Documento] " + rt::ErrorDescription(5),
          "[] No se encuentra la página cuyo código es '3603'",
          "[Imprimir Documento] " + rt::ErrorDescription(5),
          "[] No se encuentra la página cuyo código es '3603'"},
         {"094 MEN", "098 MEN"},
         {2, 2}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Trabajo t;
        t.EscribirDatos(c.datos);
        auto parametros = c.parametros;
        parametros["IMPRESORA"] = "PDF";
        t.EscribirParametros(parametros);
        // An error file of an earlier run, which a start-up either leaves
        // alone or removes.
        dpx::test::WriteBytes(t.Errores(), "previo\r\n");
        dpx::test::TempDir temporales, pdf;
        std::unique_ptr<Cambio> cambio = c.cambiar ? c.cambiar() : nullptr;
        const Proceso p = Lanzar(t.Parametros(), temporales.str(), pdf.str());
        cambio.reset();
        EXPECT_EQ(p.salida, c.salida);
        EXPECT_EQ(p.Cajas(), c.cajas);
        if (c.entradas.empty()) {
            // No error file is written by a start-up that fails: the one of an
            // earlier run stays when the error formats were not reached.
            if (c.cajas.front().rfind("[Fichero INI]", 0) == 0)
                EXPECT_EQ(dpx::test::ReadBytes(t.Errores()), "previo\r\n");
            else
                EXPECT_FALSE(fs::exists(t.Errores()));
        } else {
            const auto entradas = LeerErrores(t.Errores());
            EXPECT_EQ(Codigos(entradas), c.entradas);
        }
        EXPECT_EQ(Paginas(Documentos(pdf.path())), c.paginas);
    }
}

TEST(Programa, SinLineaDeComandosTerminaSinHacerNada) {
    // Unattended, the parameter dialog counts as cancelled: nothing is read,
    // copied, deleted or written (the installation stays as it was, byte for
    // byte and time for time), and no box is shown. The support copies and
    // the dumps of an earlier run stay too.
    dpx::test::TempDir temporales, pdf;
    for (const char* nombre : {"DPXPAR.TXT", "DPXDAT.TXT", "DPXERR.TXT", "_TMP/DPX_DECLARANTE.TXT"}) {
        fs::create_directories((Modulo() / nombre).parent_path());
        dpx::test::WriteBytes(Modulo() / nombre, "de antes\r\n");
    }
    const auto antes = Instantanea(Instalacion());
    const Proceso p = Lanzar("", temporales.str(), pdf.str());
    EXPECT_EQ(p.salida, 0);
    EXPECT_EQ(p.errores, "");
    EXPECT_EQ(Instantanea(Instalacion()), antes);
    EXPECT_TRUE(fs::is_empty(temporales.path()));
    EXPECT_EQ(ArchivosDe(pdf.path()), Lineas{});
}

}  // namespace
}  // namespace qjmtest
