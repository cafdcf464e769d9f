// What the main window does apart from its window, on a started program:
// the version text, the backup and restore around the exclusive lock
// database, help, contact data, the list windows and the declarant locks of
// the windows still open.
#include <gtest/gtest.h>


#include "CopiaRed.h"
#include "ProgramaPrueba.h"
#include "common/FuncionesBasicas.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "hq/AccionesMdi.h"
#include "hq/HQ036_MAIN.h"
#include "hq/Mdi.h"
#include "hq/VarGlobal.h"
#include "hq/VentanasAbiertas.h"
#include "hq/clsGestorRed.h"

namespace {

using shelltest::Cajas;
using shelltest::Programa;
using Lista = std::vector<std::string>;
namespace fs = std::filesystem;
namespace A = hq::AccionesMdi;
using hq::VarGlobal::objBDEscritura;
using hq::VarGlobal::objGestorRed;

// The backup manager as the tests script it: what it was given and asked,
// what it found while it worked, and what it answers.
struct Copia {
    // The calls in the order they came, each with its argument; the tests compare the whole list,
    // so an extra or misplaced call fails too.
    Lista llamadas;
    bool agregado = true;
    bool resultado = true;
    bool cancelado = false;
    // The restore's files are in place (also after a False result).
    bool sustituidos = false;
    // While saving or restoring: the declarations database was closed and
    // the lock database could not be opened by anybody else.
    bool cerradaYExclusiva = false;
    std::string bloqueos;
};

// Writes to a Copia owned by the fixture, because the code under test destroys the manager before
// the test looks. The destructor's "liberado" entry shows that it was released, and at what point.
class CopiaGuionada : public hq::GestorCopiaSeguridad {
  public:
    CopiaGuionada(Copia& c) : c_(c) {}
    void strIdioma(const std::string& v) override { c_.llamadas.push_back("strIdioma " + v); }
    void strClave(const std::string& v) override { c_.llamadas.push_back("strClave " + v); }
    void strModelo(const std::string& v) override { c_.llamadas.push_back("strModelo " + v); }
    void intEjercicio(int16_t v) override { c_.llamadas.push_back("intEjercicio " + std::to_string(v)); }
    void strRuta(const std::string& v) override { c_.llamadas.push_back("strRuta " + v); }
    void strBDLectura(const std::string& v) override { c_.llamadas.push_back("strBDLectura " + v); }
    void strFIni(const std::string& v) override { c_.llamadas.push_back("strFIni " + v); }
    const rt::CollectionPtr& colConsultas() override { return consultas_; }
    bool booAgregarFichero(std::string_view sub, std::string_view archivo) override {
        c_.llamadas.push_back("booAgregarFichero '" + std::string(sub) + "' " + std::string(archivo));
        return c_.agregado;
    }
    bool booSalvar(std::string& fichero, bool& cancelado) override {
        c_.llamadas.push_back("booSalvar");
        // Checked in the middle of the work, since the exclusive access is over by the time the
        // test gets control back.
        Comprobar();
        // The success box must show this path, so the test can tell that the name set by the
        // manager reaches the user.
        fichero = c_.cancelado ? "" : "/copias/HQ036_2004.DPX";
        cancelado = c_.cancelado;
        return c_.resultado;
    }
    bool booRestaurar(bool& cancelado) override {
        c_.llamadas.push_back("booRestaurar");
        // The caller fills this collection through the reference from colConsultas, which logs
        // nothing. Its content is therefore written down here, as it stands when the restore
        // begins.
        for (const auto& q : *consultas_) c_.llamadas.push_back("colConsultas " + q.ToStr());
        Comprobar();
        cancelado = c_.cancelado;
        return c_.resultado;
    }
    bool booFicherosSustituidos() override { return c_.sustituidos; }
    ~CopiaGuionada() override { c_.llamadas.push_back("liberado"); }

  private:
    void Comprobar() {
        // Stays false when the open throws, which is the outcome wanted: the lock database is held
        // exclusively. An open that succeeds is closed at once, so that the probe itself doesn't
        // hold the file.
        bool ajena = false;
        try {
            db::OpenDatabase(hq::VarGlobal::strRutaTrabajo + "/QJ04RED.MDB")->Close();
            ajena = true;
        } catch (...) {
        }
        // Needs both conditions: the storage object still exists but has no database open, and the
        // probe was refused.
        c_.cerradaYExclusiva = objBDEscritura && !objBDEscritura->Dtb() && !ajena;
    }
    Copia& c_;
    rt::CollectionPtr consultas_ = rt::Collection::New();
};

// A contact dialog that writes down its data.
class ContactoGuionado : public hq::DialogoContacto {
  public:
    explicit ContactoGuionado(Lista& l) : l_(l) {}
    void strIdioma(const std::string& i) override { l_.push_back("strIdioma " + i); }
    void strDato(const std::string& k, const std::string& v) override { l_.push_back(k + " " + v); }
    void MostrarModal() override { l_.push_back("MostrarModal"); }

  private:
    Lista& l_;
};

// A program started on a local installation whose first run is done.
class Principal : public ::testing::Test {
  protected:
    void SetUp() override {
        // Marks the first run as done before Main starts, so the start doesn't go through the
        // first-run steps.
        p.EscribirInstalacion("PrimeraVez", "N");
        hq::FabricasVentanas f;
        // Returns at once in place of a real main window, so Main comes back and the tests work on
        // a program that is started.
        f.ventanaPrincipal = [] { return true; };
        // The factories capture the fixture and run later, when an action asks for a window. They
        // see the values that copia has at that moment, so a test can script it after SetUp.
        f.copiaSeguridad = [this] { return std::make_unique<CopiaGuionada>(copia); };
        f.contacto = [this] { return std::make_unique<ContactoGuionado>(contacto); };
        f.cerrarVentanasDatos = [this] { copia.llamadas.push_back("cerrarVentanasDatos"); };
        f.listaDeclarantes = [this](const rt::CollectionPtr& d, const std::string& i) { Abrir("F_DECLARANTE_LISTA", d, i); };
        f.listaDeclaraciones = [this](const rt::CollectionPtr& d, const std::string& i) {
            Abrir("F_DECLARACION_LISTA", d, i);
        };
        p.InstalarGuion(std::move(f));
        ASSERT_TRUE(hq::HQ036_MAIN::Main(""));
        // Drops boxes shown during the start, so that a test counts only those of its own actions.
        dpx::test::Boxes()->Clear();
    }
    void Abrir(const std::string& ventana, const rt::CollectionPtr& datos, const std::string& idioma) {
        std::string claves;
        // Keys count from 1 and each brings its own leading space. A collection with the key
        // DECLARANTE in language E is noted as "F_DECLARANTE_LISTA DECLARANTE E".
        for (int32_t i = 1; i <= datos->Count(); ++i) claves += " " + datos->KeyAt(i);
        abiertas.push_back(ventana + claves + " " + idioma);
        ultimos = datos;
    }
    Lista Bloqueos() const {
        // Opens the lock database a second time, shared and read-only, so the test reads what is
        // stored in the file and not what the manager believes.
        auto d = db::OpenDatabase(p.Ruta("QJ04RED.MDB"), false, true);
        auto rs = d->OpenRecordset("SELECT [VALOR], [USUARIO] FROM [BLOQUEOS] ORDER BY [VALOR]");
        Lista filas;
        // Each row becomes value|holder, for example 11111111H|Usuario_0001.TXT. The query sorts
        // by value, so the lists can be compared as they are.
        for (; !rs->Eof(); rs->MoveNext()) filas.push_back(rs->Fields()[0].Text() + "|" + rs->Fields()[1].Text());
        return filas;
    }
    std::string Mensaje(int codigo, const char* idioma = "C") const {
        return hq::HQ036_MAIN::strObtenerMensaje("PAN", codigo, idioma);
    }

    Programa p;
    Copia copia;
    Lista contacto;
    Lista abiertas;
    rt::CollectionPtr ultimos;
};

TEST_F(Principal, TextoDeLaVersion) {
    const struct {
        FuncionesBasicas::VersionPrograma version;
        const char* idioma;
        const char* texto;
    } casos[] = {
        {{1, 0, 0}, "C", "Versión 1.0"},
        {{1, 0, 0}, "E", "1.0 bertsioa"},
        {{1, 0, 3}, "C", "Versión 1.0.3"},
        {{2, 11, 3}, "E", "2.11.3 bertsioa"},
    };
    // The version is global to the process, so it is put back after the loop for the tests that
    // follow.
    const FuncionesBasicas::VersionPrograma antes = FuncionesBasicas::versionPrograma();
    for (const auto& c : casos) {
        FuncionesBasicas::EstablecerVersionPrograma(c.version);
        EXPECT_EQ(A::strPanelVersion(c.idioma), c.texto);
    }
    FuncionesBasicas::EstablecerVersionPrograma(antes);
    // Case and outer spaces are ignored, so " e " counts as E; an unknown or empty language falls
    // back to C.
    for (const auto& [dado, guardado] : {std::pair{"E", "E"}, {" e ", "E"}, {"C", "C"}, {"x", "C"}, {"", "C"}})
        EXPECT_EQ(A::strIdiomaValido(dado), guardado) << dado;
}

// Runs backup and restore through the same steps with different scripted answers. Each case checks
// the calls made, the box shown and that the program is back in its normal state afterwards.
TEST_F(Principal, CopiaYRecuperacion) {
    const std::string ruta = p.programa.string();
    // Settings that backup and restore share, expected first and in this order; the calls of each
    // case follow them.
    const Lista comunes{"strIdioma E", "strClave HBA_452_718_2004", "strRuta " + ruta};
    const std::string titulo = "Arneliako Kontseilua - Modelo 037";
    struct Caso {
        const char* nombre;
        bool restaurar;
        bool agregado, resultado, cancelado;
        // Separate from resultado because a restore can replace the files and still report
        // failure. This flag, not the result, decides whether the data windows are closed.
        bool sustituidos;
        Lista llamadas;  // after the common settings
        std::string caja;  // "" for none
    } casos[] = {
        {"copia hecha",
         false,
         true,
         true,
         false,
         false,
         {"strModelo 036", "intEjercicio 2004", "booAgregarFichero '' HQ036W04.MDB", "booSalvar", "liberado"},
         Mensaje(7, "E") + " /copias/HQ036_2004.DPX"},
        {"copia cancelada",
         false,
         true,
         true,
         true,
         false,
         {"strModelo 036", "intEjercicio 2004", "booAgregarFichero '' HQ036W04.MDB", "booSalvar", "liberado"},
         ""},
        {"copia fallida",
         false,
         true,
         false,
         false,
         false,
         {"strModelo 036", "intEjercicio 2004", "booAgregarFichero '' HQ036W04.MDB", "booSalvar", "liberado"},
         Mensaje(9, "E")},
        {"el fichero no se añade",
         false,
         false,
         true,
         false,
         false,
         {"strModelo 036", "intEjercicio 2004", "booAgregarFichero '' HQ036W04.MDB", "liberado"},
         ""},
        // Only a restore that replaced the database closes the windows.
        {"recuperación hecha",
         true,
         true,
         true,
         false,
         true,
         {"strBDLectura " + ruta + "\\HQ036R04.MDB", "strFIni " + ruta + "\\HQ03604.INI",
          "booAgregarFichero '' HQ036W04.MDB", "booRestaurar", "colConsultas RESUMEN_DECLARANTES",
          "cerrarVentanasDatos", "liberado"},
         Mensaje(8, "E")},
        {"recuperación cancelada",
         true,
         true,
         true,
         true,
         false,
         {"strBDLectura " + ruta + "\\HQ036R04.MDB", "strFIni " + ruta + "\\HQ03604.INI",
          "booAgregarFichero '' HQ036W04.MDB", "booRestaurar", "colConsultas RESUMEN_DECLARANTES",
          "liberado"},
         ""},
        {"la recuperación sin el fichero añadido",
         true,
         false,
         true,
         false,
         false,
         {"strBDLectura " + ruta + "\\HQ036R04.MDB", "strFIni " + ruta + "\\HQ03604.INI",
          "booAgregarFichero '' HQ036W04.MDB", "liberado"},
         ""},
        {"recuperación fallida",
         true,
         true,
         false,
         false,
         false,
         {"strBDLectura " + ruta + "\\HQ036R04.MDB", "strFIni " + ruta + "\\HQ03604.INI",
          "booAgregarFichero '' HQ036W04.MDB", "booRestaurar", "colConsultas RESUMEN_DECLARANTES",
          "liberado"},
         Mensaje(10, "E")},
        // The restored database in place, though the disk did not confirm
        // its writing: the windows close, and the manager's box is the
        // only one.
        {"recuperación sin confirmar",
         true,
         true,
         false,
         false,
         true,
         {"strBDLectura " + ruta + "\\HQ036R04.MDB", "strFIni " + ruta + "\\HQ03604.INI",
          "booAgregarFichero '' HQ036W04.MDB", "booRestaurar", "colConsultas RESUMEN_DECLARANTES",
          "cerrarVentanasDatos", "liberado"},
         ""},
    };
    // A declarant whose window is open keeps its lock across the exclusive
    // access, which empties the lock table.
    ASSERT_TRUE(objGestorRed->booBloquear("DECLARANTE", "11111111H"));
    // The handle must live through the whole loop: the register then names this declarant as open,
    // and its lock is written again after each exclusive access. The lower-case h checks that the
    // register and the lock table agree on the normalised NIF.
    auto ventana = hq::VentanasAbiertas::Registrar(hq::TipoVentana::ListaDeclaraciones, "11111111h", "", {});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Assigns in place, so the factory's reference stays valid while the log and flags of the
        // previous case disappear.
        copia = Copia{};
        copia.agregado = c.agregado;
        copia.resultado = c.resultado;
        copia.cancelado = c.cancelado;
        copia.sustituidos = c.sustituidos;
        dpx::test::Boxes()->Clear();
        if (c.restaurar)
            A::RecuperarCopia("E", titulo);
        else
            A::HacerCopia("E", titulo);
        Lista llamadas = comunes;
        llamadas.insert(llamadas.end(), c.llamadas.begin(), c.llamadas.end());
        EXPECT_EQ(copia.llamadas, llamadas);
        // A case without text expects no box at all; the others expect exactly one, under the
        // title passed in.
        EXPECT_EQ(Cajas(), c.caja.empty() ? Lista{} : Lista{"[" + titulo + "] " + c.caja});
        // When the file is refused, neither booSalvar nor booRestaurar runs, so the probe is never
        // made and the flag says nothing.
        if (c.agregado) {
            EXPECT_TRUE(copia.cerradaYExclusiva);
        }
        // Back to normal work.
        EXPECT_NE(objBDEscritura->Dtb(), nullptr);
        EXPECT_TRUE(objGestorRed->booConectado());
        // A shared open would throw here if the exclusive access had not been given up.
        db::OpenDatabase(p.Ruta("QJ04RED.MDB"))->Close();
        // Taking exclusive access deletes every row of BLOQUEOS, so finding this one shows that it
        // was written again, under this copy's user id.
        EXPECT_EQ(Bloqueos(), Lista{"11111111H|" + objGestorRed->strUsuario()});
    }
    // Another key where the setting names one.
    dpx::test::ScopedEnv clave("DPX_CLAVE_COPIA", "OTRA_CLAVE");
    copia = Copia{};
    A::HacerCopia("C", titulo);
    // Entry 0 is strIdioma, so entry 1 holds the key, now taken from the environment variable.
    EXPECT_EQ(copia.llamadas.at(1), "strClave OTRA_CLAVE");
}

// Another copy has the lock database open, so the exclusive open is refused and neither action may
// begin its work.
TEST_F(Principal, ConOtraCopiaEnMarchaNoHayCopiaDeSeguridad) {
    ASSERT_TRUE(objGestorRed->booBloquear("DECLARANTE", "11111111H"));
    // Stays alive for both rounds of the loop; once it were gone, the exclusive open could
    // succeed.
    redtest::Copia otra(p.programa.string(), p.Ruta("QJ04RED.MDB"), p.Ruta("_Usuarios"), true);
    for (bool restaurar : {false, true}) {
        SCOPED_TRACE(restaurar ? "recuperar" : "copiar");
        copia = Copia{};
        dpx::test::Boxes()->Clear();
        if (restaurar)
            A::RecuperarCopia("C", "Título");
        else
            A::HacerCopia("C", "Título");
        EXPECT_EQ(Cajas(), Lista{"[Título] " + Mensaje(6)});
        // An empty list means more than no work done: a manager that had been created would have
        // left at least "liberado".
        EXPECT_EQ(copia.llamadas, Lista{});
        EXPECT_NE(objBDEscritura->Dtb(), nullptr);
        EXPECT_TRUE(objGestorRed->booConectado());
        // The lock survives the refusal because booConectarAccesoExclusivo closes the database
        // without deleting this copy's rows and then reopens it shared. Going through Desconectar
        // would have removed them.
        EXPECT_EQ(Bloqueos(), Lista{"11111111H|" + objGestorRed->strUsuario()});
    }
}

TEST_F(Principal, AyudaYConsultas) {
    // Takes the place of the program that opens documents and records the path, so nothing is
    // really shown.
    shelltest::AbridorGrabado abridor(p.Raiz());
    A::Ayuda("E");
    EXPECT_EQ(fs::path(abridor.Abierto()), p.programa / "_html" / "Normativa_E.HTML");
    EXPECT_EQ(Cajas(), Lista{});

    A::AtencionConsultas("E");
    Lista esperado{"strIdioma E"};
    // The order matters: the first key goes with CON message 1 and the eighth with message 8.
    const char* claves[] = {"DPX_HOR_LJ",    "DPX_HOR_V",    "DPX_TEL",    "DPX_EMAIL",
                            "ORVEDA_HOR_LJ", "ORVEDA_HOR_V", "ORVEDA_TEL", "ORVEDA_EMAIL"};
    for (int i = 1; i <= 8; ++i)
        esperado.push_back(std::string(claves[i - 1]) + " " + hq::HQ036_MAIN::strObtenerMensaje("CON", i, "E"));
    esperado.push_back("MostrarModal");
    EXPECT_EQ(contacto, esperado);
    // Entry 0 is the language, so entry 3 is DPX_TEL. strObtenerMensaje returns an empty text on
    // failure, and the comparison above would then hold with empty texts on both sides. The length
    // shows that a real text arrived.
    EXPECT_NE(contacto[3].size(), std::string("DPX_TEL ").size());
}

// Opening a list releases the declarant locks that no open window needs. Three declarants are
// locked, but only two get a window.
TEST_F(Principal, LasListasSueltanLosBloqueosDeLoQueNoEstaAbierto) {
    for (const char* nif : {"11111111H", "22222222J", "33333333P"}) ASSERT_TRUE(objGestorRed->booBloquear("DECLARANTE", nif));
    // A lock on another object, to show that the release is limited to DECLARANTE; it must still
    // be there at the end.
    ASSERT_TRUE(objGestorRed->booBloquear("OTRO", "X"));
    const std::string yo = objGestorRed->strUsuario();
    rt::CollectionPtr declarante = rt::Collection::New();
    {
        // Space and lower case are deliberate: the entry must still protect the lock on 22222222J.
        auto lista = hq::VentanasAbiertas::Registrar(hq::TipoVentana::ListaDeclaraciones, " 22222222j", "", {});
        auto resumen = hq::VentanasAbiertas::Registrar(hq::TipoVentana::Resumen, "33333333P", "Alta 2004", {});
        A::ListaDeclarantes(declarante, "E");
        // 11111111H has no window and is gone. The other two are kept by their windows, and X
        // sorts after the digits.
        EXPECT_EQ(Bloqueos(), (Lista{"22222222J|" + yo, "33333333P|" + yo, "X|" + yo}));
        EXPECT_EQ(abiertas, Lista{"F_DECLARANTE_LISTA DECLARANTE E"});
        EXPECT_EQ(ultimos->Col("DECLARANTE"), declarante);
    }
    // Both handles ended with the block, so no declarant is open any more and the two remaining
    // declarant locks go.
    A::ListaDeclarantes(declarante, "C");
    EXPECT_EQ(Bloqueos(), Lista{"X|" + yo});

    rt::CollectionPtr cabecera = rt::Collection::New();
    A::ListaDeclaraciones(declarante, cabecera, "C");
    // The list of declarations gets both keys, the declarant first; back() picks this call from
    // the ones noted earlier.
    EXPECT_EQ(abiertas.back(), "F_DECLARACION_LISTA DECLARANTE DECLARACION C");
    EXPECT_EQ(ultimos->Col("DECLARACION"), cabecera);
    EXPECT_EQ(Cajas(), Lista{});

    // Without the list windows of the program the error is told.
    p.InstalarGuion();
    // With no factory for the lists, neither call may throw: each error ends in a box titled after
    // its own action.
    A::ListaDeclarantes(declarante, "C");
    A::ListaDeclaraciones(declarante, cabecera, "C");
    Lista titulos;
    for (const auto& b : dpx::test::Boxes()->Boxes()) titulos.push_back(b.title);
    EXPECT_EQ(titulos, (Lista{"Lista declarantes", "Lista Declaraciones"}));
}

// Needs no started program, because the register depends on nothing but its own map.
TEST(VentanasAbiertas, UnResumenAbiertoSeTraeAlFrente) {
    // The summary adds 1 and the annex list 100, so a value of 1 proves that the summary alone was
    // called, and once.
    int alFrente = 0;
    {
        auto resumen = hq::VentanasAbiertas::Registrar(hq::TipoVentana::Resumen, "12345678Z", " Alta de 2004 ",
                                                       [&] { ++alFrente; });
        auto anexos = hq::VentanasAbiertas::Registrar(hq::TipoVentana::ListaAnexos, "12345678Z", "Otra", [&] {
            alFrente += 100;
        });
        const struct {
            const char* nif;
            const char* declaracion;
            bool abierta;
        } casos[] = {{"12345678z", "alta de 2004", true}, {"12345678Z", "Alta de 2005", false},
                     {"87654321X", "Alta de 2004", false}, {"12345678Z", "Otra", false}};
        // The first case matches despite case and the spaces given at registration. The next two
        // differ in declaration or NIF. The last names a declaration that is open, but in a list
        // of annexes, which is no summary.
        for (const auto& c : casos) {
            alFrente = 0;
            EXPECT_EQ(hq::VentanasAbiertas::booTraerResumenAlFrente(c.nif, c.declaracion), c.abierta)
                << c.nif << " " << c.declaracion;
            EXPECT_EQ(alFrente, c.abierta ? 1 : 0);
        }
        EXPECT_TRUE(hq::VentanasAbiertas::booDeclaranteAbierto(" 12345678z"));
        // Two windows belong to this declarant, yet the NIF is listed once.
        EXPECT_EQ(hq::VentanasAbiertas::DeclarantesAbiertos(), Lista{"12345678Z"});
    }
    // The handles were destroyed at the end of the block and took their entries with them, so the
    // register is empty again.
    EXPECT_FALSE(hq::VentanasAbiertas::booDeclaranteAbierto("12345678Z"));
    EXPECT_FALSE(hq::VentanasAbiertas::booTraerResumenAlFrente("12345678Z", "Alta de 2004"));
    EXPECT_EQ(hq::VentanasAbiertas::DeclarantesAbiertos(), Lista{});
}

}  // namespace
