/*
 * Sets up the surroundings of the print tests and turns what a run leaves behind into values they
 * can compare. One temporary installation is built on first use and shared by the whole process,
 * and the program path, which is global state, points to it except while a CopiaDelModulo
 * redirects it. A test either runs the whole program through Trabajo and Ejecutar, or loads the
 * managers one by one through Servicios and processes a single declaration. The error file,
 * message boxes, dumps and barcodes are read back into plain strings and maps. The last function
 * checks the decoded contents of three declarations field by field.
 */
#include "apoyo.h"

#include "barcode_decode.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "FuncGenerales.h"
#include "clsMI036.h"
#include "common/FuncionesBasicas.h"
#include "compress/dcl.h"
#include "gfic/ClsFormato.h"
#include "gmi/clsInterfazAlmac.h"
#include "installer.h"
#include "qjm/Principal.h"
#include "rt/app.h"
#include "rt/convert.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"

namespace qjmtest {

// The function-local statics run the installation once, at the first call, and later calls return
// the same object. `dir` is declared before `instalacion` because the initialiser builds its paths
// from it, and it keeps the folder until the process ends.
const Instalacion& LaInstalacion() {
    static dpx::test::TempDir dir;
    static Instalacion instalacion = [] {
        Instalacion i;
        i.carpeta = dir.path() / "instalacion";
        // The installation comes first, since the next step replaces the DEF_IMP.TXT inside the
        // installed module with the tests' own.
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", i.carpeta.string());
        i.modulo = i.carpeta / "MODIMP";
        // The print definitions of the tests: a few field lines of known
        // positions on every annex page.
        rt::WriteAllLines((i.modulo / "_prn" / "DEF_IMP.TXT").string(),
                          rt::ReadAllLines(dpx::test::DataPath("DEF_IMP.TXT"), rt::CodePage::Utf8));
        i.temporales = dir.path() / "temporales";
        fs::create_directories(i.temporales);
        // From here the program path and DPX_TEMP point into the temporary folder for the whole
        // process. The final 1 of setenv replaces a value inherited from the environment.
        rt::SetAppPath(i.modulo.string());
        ::setenv("DPX_TEMP", i.temporales.string().c_str(), 1);
        return i;
    }();
    return instalacion;
}

// Asking LaInstalacion for the path makes sure the format file is installed before the base class
// receives its name.
Registros::Registros() : qjmdatos::Registros(LaInstalacion().Modulo("_prn/F_ENT.TXT")) {}

std::vector<std::string> Juntar(std::initializer_list<std::vector<std::string>> p_Partes) {
    std::vector<std::string> v;
    for (const auto& parte : p_Partes) v.insert(v.end(), parte.begin(), parte.end());
    return v;
}

// ---- The error file ------------------------------------------------------------------------

std::vector<Entrada> LeerErrores(const std::string& p_strFichero) {
    std::vector<Entrada> entradas;
    // A missing file gives an empty list, the same result as a file without entries; a test that
    // must tell them apart has to look for the file itself.
    if (!rt::FileExists(p_strFichero)) return entradas;
    gfic::clsProcesadorFicheros formatos;
    formatos.booFormatos_Cargar(LaInstalacion().Modulo("_prn/F_LOG.TXT"));
    for (const std::string& linea : rt::ReadAllLines(p_strFichero)) {
        auto campo = [&](const char* nombre) { return formatos.strFTO_ExtraerCampo(linea, nombre, "", 0); };
        const std::string tipo = rt::Trim(campo("TIPO_ERROR"));
        // The description as written: a continuation begins with the blank at
        // which the text was cut.
        const std::string descripcion = rt::RTrim(rt::Mid(linea, 28));
        // A "-----" line extends the entry before it. When there is none, the line is kept as an
        // entry of its own, so a stray continuation shows up in the comparison instead of
        // vanishing.
        if (tipo == "-----" && !entradas.empty()) {
            // The writer cuts a description at a blank, which the record
            // does not keep.
            entradas.back().descripcion += " " + rt::Trim(descripcion);
            continue;
        }
        Entrada e;
        e.correlativo = static_cast<int>(rt::Val(campo("CORRELATIVO")));
        e.referencia = rt::Trim(campo("REFERENCIA"));
        e.codigo = rt::Trim(campo("CODIGO"));
        e.tipo = tipo;
        e.descripcion = descripcion;
        entradas.push_back(e);
    }
    return entradas;
}

// Reduces entries to code and type in file order, such as "095 GRV", for tests that care about
// which rules fired and not about the texts.
std::vector<std::string> Codigos(const std::vector<Entrada>& p_Entradas) {
    std::vector<std::string> v;
    for (const Entrada& e : p_Entradas) v.push_back(e.codigo + " " + e.tipo);
    return v;
}

// ---- Runs ---------------------------------------------------------------------------------

Trabajo::Trabajo() {
    // Called for its effect: the installation, the program path and DPX_TEMP have to be in place
    // before a job is used.
    LaInstalacion();
}

// The code page matters for accented text: "ñ" is byte A4 in code page 850 and F1 in Windows-1252,
// so the flag has to agree with what the run expects to read.
void Trabajo::EscribirDatos(const std::vector<std::string>& p_Lineas, bool p_booOem) {
    rt::WriteAllLines(Datos(), p_Lineas, p_booOem ? rt::CodePage::Cp850 : rt::CodePage::Windows1252);
}

// Lays the test's changes over a working set of defaults, so a test names only the keys it cares
// about. A value of "\x01" leaves the key out of the file, which differs from an empty value:
// IMPRESORA is still written as "IMPRESORA=".
void Trabajo::EscribirParametros(const std::map<std::string, std::string>& p_Cambios) {
    std::map<std::string, std::string> claves = {{"FICHERODATOS", Datos()},
                                                 {"FICHEROERRORES", Errores()},
                                                 {"COPIASINTERESADO", "1"},
                                                 {"COPIASADMINISTRACION", "1"},
                                                 {"IMPRESORA", ""},
                                                 {"ProgramaAyuda", "S"},
                                                 {"IDIOMA", "C"}};
    for (const auto& [k, v] : p_Cambios) claves[k] = v;
    std::vector<std::string> lineas = {"[Parametros]"};
    for (const auto& [k, v] : claves)
        if (v != "\x01") lineas.push_back(k + "=" + v);
    rt::WriteAllLines(Parametros(), lineas);
}

void Ejecutar(const Trabajo& p_Trabajo, Ejecucion& p_Ejecucion, qjm::clsMain::Fabricas p_Fabricas) {
    LaInstalacion();
    // The box recorder is shared by the process, so it is emptied first; otherwise the boxes
    // collected below would include those of earlier tests.
    dpx::test::Boxes()->Clear();
    // The recording printer is put in only when the test has brought no factory of its own, in
    // which case `p_Ejecucion.impresora` is not handed to the run.
    if (!p_Fabricas.procesadorImpresion) {
        auto impresora = p_Ejecucion.impresora;
        p_Fabricas.procesadorImpresion = [impresora] { return impresora; };
    }
    {
        // The inner block destroys `run` before the error file is read, so whatever its destructor
        // does has already happened. `p_Fabricas` is moved from here and must not be used
        // afterwards.
        qjm::clsMain run(p_Trabajo.Parametros(), std::move(p_Fabricas));
        p_Ejecucion.resultado = run.booRealizarDeclaraciones(p_Ejecucion.progreso);
    }
    p_Ejecucion.errores = LeerErrores(p_Trabajo.Errores());
    p_Ejecucion.cajas = Cajas();
}

// The job goes out of scope on return, so the test gets what Ejecutar has already gathered in the
// Ejecucion: result, progress, errors and boxes.
Ejecucion Imprimir(const std::vector<std::string>& p_Lineas,
                   const std::map<std::string, std::string>& p_Parametros) {
    Trabajo trabajo;
    trabajo.EscribirDatos(p_Lineas);
    trabajo.EscribirParametros(p_Parametros);
    Ejecucion e;
    Ejecutar(trabajo, e);
    return e;
}

// ---- Services ------------------------------------------------------------------------------

Servicios::Servicios(const Trabajo& p_Trabajo) {
    // The files of the program's folder: the installation's, or those of a
    // copy of it.
    auto modulo = [](const std::string& nombre) { return (fs::path(rt::App().path) / nombre).string(); };
    bool aceptado = false;
    // The parameter file of the job is read here, so EscribirParametros has to be called before a
    // Servicios is built. `aceptado` only receives the call's answer and is not checked.
    parametros->booCargar_FicConfiguracion(modulo("_prn/PAR_ENTRADA.TXT"));
    parametros->booCargar_FicParametros(p_Trabajo.Parametros(), aceptado);
    auto almacen = std::make_shared<gmi::clsInterfazAlmac>();
    // The order holds for each manager below: its file names are given first and its load or
    // initialise call follows, as that call has no other way to learn them.
    almacen->strFicheroObjetos(modulo("_OBJ/OBJ_OBJ.TXT"));
    almacen->strFicheroPropiedades(modulo("_OBJ/OBJ_PRO.TXT"));
    objetos->booCargarGestorObjetos(*almacen);
    datos->booFormatos_Cargar(modulo("_prn/F_ENT.TXT"));
    pdf->booFormatos_Cargar(modulo("_prn/F_PDF_036.TXT"));
    errores->strFicheroErrores = p_Trabajo.Errores();
    errores->booInicializar(modulo("_prn/F_LOG.TXT"));
    mensajes->strFicheroMensajes(modulo("_prn/MENSAJES.TXT"));
    mensajes->booCargarTabla();
}

// Uses a new clsMI036 for each call but the same managers, so whatever they accumulate carries
// over from one call to the next. The reference is always "REF0000001"; tests vary the lines and
// the number.
Procesado Servicios::Procesar(const std::vector<std::string>& p_Lineas, int p_intNumero) {
    Procesado p;
    qjm::clsMI036 declaracion;
    declaracion.clsGestorObjetos = objetos;
    declaracion.clsProcesadorFicheros = datos;
    declaracion.clsProcesadorImpresion = impresora;
    declaracion.clsProcesadorPDF_036 = pdf;
    declaracion.clsGestorParametros = parametros;
    declaracion.clsGestorErrores = errores;
    declaracion.clsGestorMensajes = mensajes;
    declaracion.fabricaPDF = fabricaPDF;
    declaracion.intNumeroDeclaracionProceso(p_intNumero);
    p.grupo = rt::Collection::New();
    for (const std::string& l : p_Lineas) p.grupo->Add(rt::Variant(l));
    rt::CollectionPtr entradas = rt::Collection::New();
    p.resultado = declaracion.booProcesarDeclaracion(p.grupo, entradas, "REF0000001", p.progreso);
    // Each entry is itself a collection with named fields. The braced list fills the result by
    // position, so its order has to follow that of the fields it initialises.
    for (const rt::Variant& v : *entradas) {
        const rt::CollectionPtr c = v.Col();
        p.entradas.push_back({c->Item("CORRELATIVO").ToInt(), c->Item("REFERENCIA").ToStr(),
                              c->Item("CODIGO").ToStr(), c->Item("TIPO").ToStr(),
                              c->Item("DESCRIPCION").ToStr()});
    }
    return p;
}

rt::CollectionPtr Servicios::NuevaDeclaracion() {
    rt::CollectionPtr colDatos = rt::Collection::New();
    qjm::FuncGenerales::booNuevo(*objetos, colDatos);
    return colDatos;
}

// The object has to exist in the declaration under its own name, as the instance is looked up by
// it and not created.
void Servicios::Asignar(rt::CollectionPtr& p_colDatos, const std::string& p_strObjeto,
                        const std::string& p_strPropiedad, const rt::Variant& p_Valor) {
    rt::CollectionPtr instancia = p_colDatos->Col(p_strObjeto);
    objetos->AsignarValor(p_strObjeto, p_strPropiedad, p_Valor, instancia);
}

rt::CollectionPtr Servicios::Anexo(rt::CollectionPtr& p_colDatos, const std::string& p_strColeccion,
                                   const std::string& p_strObjeto,
                                   const std::map<std::string, rt::Variant>& p_Valores) {
    // The annex collection is created with its first instance, so a declaration without annexes
    // does not contain the key at all.
    if (!p_colDatos->Contains(p_strColeccion))
        p_colDatos->Add(rt::Variant(rt::Collection::New()), p_strColeccion);
    rt::CollectionPtr coleccion = p_colDatos->Col(p_strColeccion);
    rt::CollectionPtr instancia = rt::Collection::New();
    objetos->booCrearObjeto(p_strObjeto, instancia);
    for (const auto& [propiedad, valor] : p_Valores)
        objetos->AsignarValor(p_strObjeto, propiedad, valor, instancia);
    // The key takes the count before the addition plus one: the first instance ends in "_1", and
    // with two already present the next ends in "_3". `p_Valores` has been assigned by then.
    coleccion->Add(rt::Variant(instancia), p_strObjeto + "_" + std::to_string(coleccion->Count() + 1));
    return instancia;
}

// Always asks for the "C" text, whatever IDIOMA the services were loaded with.
std::string Servicios::Texto(const std::string& p_strCodigo, const std::string& p_strTipo) {
    return mensajes->strMensaje(p_strCodigo, p_strTipo, "C");
}

// Keeps one job and one set of services per language, since loading the tables for each test would
// repeat the same work. The tables come from the program path in force at the first call for that
// language, and later calls reuse them.
Servicios& ServiciosEn(const std::string& p_strIdioma) {
    static std::map<std::string, std::pair<std::unique_ptr<Trabajo>, std::unique_ptr<Servicios>>> servicios;
    auto& [trabajo, s] = servicios[p_strIdioma];
    // Indexing the map has just inserted a pair of null pointers if the language is new, so a null
    // `s` means first use. The job is created first because the services read its parameter file.
    if (!s) {
        trabajo = std::make_unique<Trabajo>();
        trabajo->EscribirParametros({{"IDIOMA", p_strIdioma}});
        s = std::make_unique<Servicios>(*trabajo);
    }
    // Only the printer is emptied between uses; the other managers keep the state the previous
    // test left.
    s->impresora->Limpiar();
    return *s;
}

// Gives a test its own module folder to alter, leaving the shared installation intact. The path is
// switched after the copy is complete, and services built from then on load the copied files.
CopiaDelModulo::CopiaDelModulo() {
    fs::copy(LaInstalacion().modulo, dir_.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    rt::SetAppPath(dir_.str());
}

CopiaDelModulo::~CopiaDelModulo() {
    // Returns to the shared installation and not to whatever path was in force before, so copies
    // are meant to be used one at a time.
    rt::SetAppPath(LaInstalacion().modulo.string());
}

// The callback receives all the lines at once and may add, remove or reorder them; what it leaves
// is written over the same file.
void CopiaDelModulo::CambiarLineas(const std::string& nombre,
                                   const std::function<void(std::vector<std::string>&)>& cambio) {
    std::vector<std::string> lineas = rt::ReadAllLines(Ruta(nombre));
    cambio(lineas);
    rt::WriteAllLines(Ruta(nombre), lineas);
}

// Calling rfind with position 0 can match only at the start of the line, so this is a prefix test.
// If no line begins with `inicio` the content stays as it was and nothing is reported; an empty
// `inicio` selects all lines.
void CopiaDelModulo::Reemplazar(const std::string& nombre, const std::string& inicio,
                                const std::string& viejo, const std::string& nuevo) {
    CambiarLineas(nombre, [&](std::vector<std::string>& lineas) {
        for (std::string& l : lineas)
            if (l.rfind(inicio, 0) == 0) l = rt::Replace(l, viejo, nuevo);
    });
}

// Reads a dump from _TMP under the current program path, or gives an empty map if there is none.
// Lines are cut at the first "=", so "A=B=C" gives "B=C" under "A". Lines without "=" are skipped,
// and a repeated name keeps its last value.
std::map<std::string, std::string> Volcado(const std::string& p_strNombre) {
    std::map<std::string, std::string> valores;
    const std::string fichero =
        (fs::path(rt::App().path) / "_TMP" / ("DPX_" + p_strNombre + ".TXT")).string();
    if (!rt::FileExists(fichero)) return valores;
    for (const std::string& linea : rt::ReadAllLines(fichero)) {
        const size_t igual = linea.find('=');
        if (igual != std::string::npos) valores[linea.substr(0, igual)] = linea.substr(igual + 1);
    }
    return valores;
}

// Describes each entry below the folder in one string, so comparing two maps shows what was added,
// removed or changed between them. The content hash comes from std::hash, which is only dependable
// within one run of the program, so a snapshot must not be stored for later.
std::map<std::string, std::string> Instantanea(const fs::path& p_Carpeta) {
    std::map<std::string, std::string> entradas;
    for (const auto& e : fs::recursive_directory_iterator(p_Carpeta)) {
        // symlink_status looks at the link itself. With status, a link would appear as its target
        // and the branch below would never be taken.
        const fs::file_status estado = e.symlink_status();
        std::string descripcion = std::to_string(static_cast<int>(estado.type())) + " " +
                                  std::to_string(static_cast<unsigned>(estado.permissions()));
        if (fs::is_symlink(estado)) {
            descripcion += " -> " + fs::read_symlink(e.path()).string();
        } else {
            descripcion += " " + std::to_string(fs::last_write_time(e.path()).time_since_epoch().count());
            if (fs::is_regular_file(estado)) {
                const std::string bytes = dpx::test::ReadBytes(e.path());
                descripcion += " " + std::to_string(bytes.size()) + " bytes #" +
                               std::to_string(std::hash<std::string>{}(bytes));
            }
        }
        entradas[fs::relative(e.path(), p_Carpeta).string()] = descripcion;
    }
    return entradas;
}

std::vector<std::string> Cajas() {
    std::vector<std::string> v;
    for (const auto& b : dpx::test::Boxes()->Boxes()) v.push_back("[" + b.title + "] " + b.prompt);
    return v;
}

// ---- The barcode ------------------------------------------------------------------------------

bool LeerCodigoBarras(const std::string& p_strBitmap, std::string& p_strDatos, std::string& p_strError,
                      int* p_intSegmento, int* p_intSegmentos) {
    // Only loads the image and leaves decoding to the other overload. An unreadable bitmap sets
    // `p_strError` and leaves the data and the segment numbers untouched.
    const auto imagen = bctest::ReadBmp1(bctest::FileBytes(rt::HostPath(p_strBitmap)));
    if (!imagen) {
        p_strError = "no es un mapa de bits de 1 bit";
        return false;
    }
    return LeerCodigoBarras(*imagen, p_strDatos, p_strError, p_intSegmento, p_intSegmentos);
}

// Goes from image to text in three steps: decode the symbol, expand its compressed bytes, convert
// them from code page 850. `p_strDatos` is written only if all succeed; otherwise `p_strError`
// tells which step failed.
bool LeerCodigoBarras(const bctest::Gray& p_Imagen, std::string& p_strDatos, std::string& p_strError,
                      int* p_intSegmento, int* p_intSegmentos) {
    const bctest::Decoded leido = bctest::Decode(p_Imagen);
    if (!leido.ok) {
        p_strError = leido.error;
        return false;
    }
    // The segment pointers may be null. They are filled before the expansion, so a caller still
    // learns the segment and the count when the data cannot be expanded.
    if (p_intSegmento) *p_intSegmento = leido.index;
    if (p_intSegmentos) *p_intSegmentos = leido.count;
    std::vector<uint8_t> expandido;
    const dcl::Status estado = dcl::Explode(leido.bytes, expandido);
    if (estado != dcl::Status::Ok) {
        p_strError = std::string(dcl::StatusText(estado));
        return false;
    }
    p_strDatos = rt::DecodeBytes(std::string(expandido.begin(), expandido.end()), rt::CodePage::Cp850);
    return true;
}

// Splits at CR LF without inventing a last empty line: "a\r\nb\r\n" and "a\r\nb" both give "a" and
// "b". Empty lines inside the text are kept, which lets the caller check that there are none, and
// an empty text gives an empty list.
std::vector<std::string> LineasDe(const std::string& p_strTexto) {
    std::vector<std::string> lineas;
    size_t pos = 0;
    while (pos < p_strTexto.size()) {
        const size_t fin = p_strTexto.find("\r\n", pos);
        if (fin == std::string::npos) {
            lineas.push_back(p_strTexto.substr(pos));
            break;
        }
        lineas.push_back(p_strTexto.substr(pos, fin - pos));
        pos = fin + 2;
    }
    return lineas;
}

// ---- The payloads of the three declarations -------------------------------------------------

void CompararLasTresCargas(const std::vector<std::string>& cargas, const std::string& hoy) {
    // ASSERT_EQ leaves this function on a mismatch, which protects the indexing of `cargas` up to
    // 2 below.
    ASSERT_EQ(cargas.size(), 3u);
    // ---- The full 036 ----
    for (const std::string& linea : LineasDe(cargas[0])) EXPECT_FALSE(linea.empty());
    Carga completa(LineasDe(cargas[0]));
    // Fixes the order as well as the number of records: four R003, seven R004 and five R005, the
    // counts the loops further down rely on.
    EXPECT_EQ(completa.Tipos(),
              (std::vector<std::string>{"R000", "R001", "R002", "R003", "R003", "R003", "R003", "R004",
                                        "R004", "R004", "R004", "R004", "R004", "R004", "R005", "R005",
                                        "R005", "R005", "R005", "R006", "R007", "R008", "R009"}));
    completa.Comparar("R000", 0,
                      {{"MODELO", "036"},
                       {"EJERCICIO", "2004"},
                       {"FECHA_PRESENTACION", hoy},
                       {"NIF_DECLARANTE", "E12345674"},
                       {"NOMBRE_DECLARANTE", "Comunidad Peña Ibáñez y Müller, CB"},
                       {"SIG_DECLARANTE", "CL"},
                       {"VIA_DECLARANTE", "Élite"},
                       {"MUN_DECLARANTE", "Bilbao"},
                       {"CPO_DECLARANTE", "48001"},
                       {"TEL_DECLARANTE", "944000000"},
                       {"TIPO_ENTIDAD", "C"},
                       {"NIF_REPRESENTANTE", "87654321X"},
                       {"NOMBRE_REPRESENTANTE", "Zubizarreta Úriz, Iñaki"},
                       {"TITULO_REPRESENTACION", "Administrador"},
                       {"FECHA_INICIO", "31122004"},
                       {"FECHA_MODIFICACION", ""},
                       {"FECHA_CESE", ""},
                       {"EPI_SECCION", "1"},
                       {"EPI_RESTO", "23456"},
                       {"EPI_DES", "Comercio al por menor"},
                       {"IVA_FECHA_INI_ES", "01032004"},
                       {"PORC_PROV_DED", "01250"},
                       {"FIRMA_LOC", "Bilbao"},
                       {"FIRMA_DIA", "5"},
                       {"FIRMA_MES", "05"},
                       {"FIRMA_ANO", "2004"},
                       {"FIRMA_CAL", "Administradora"}});
    // The text and tick boxes up to 9000: the tick of box 13 is there, the
    // amount box and the country boxes (above 9000) are not.
    {
        // The rows are gathered in a map by box number, so the checks do not depend on the row a
        // box lands in. Passing the number through Val and int drops leading zeros, and rows whose
        // number is 0 are taken as unused.
        const std::string r001 = completa.De("R001")[0];
        std::map<std::string, std::string> filas;
        for (int fila = 1; fila <= 91; ++fila) {
            const std::string partida = completa.Campo(r001, "PARTIDA", "TABLA_PARTIDAS_STR", fila);
            if (rt::Val(partida) != 0)
                filas[std::to_string(static_cast<int>(rt::Val(partida)))] =
                    completa.Campo(r001, "VALOR", "TABLA_PARTIDAS_STR", fila);
        }
        EXPECT_EQ(filas.at("10"), "S");
        EXPECT_EQ(filas.at("13"), "X");
        // Absence is tested with count, because `at` throws when the key is missing.
        EXPECT_EQ(filas.count("110"), 0u);
        EXPECT_EQ(filas.count("10001"), 0u);
    }
    // The numeric boxes: exercise, activity code, percentage, amount.
    {
        const std::string r002 = completa.De("R002")[0];
        // A list and not a map this time: the comparison also fails if the order changes or a
        // further row is filled.
        std::vector<std::string> filas;
        for (int fila = 1; fila <= 13; ++fila) {
            const double partida = rt::Val(completa.Campo(r002, "PARTIDA", "TABLA_PARTIDAS_NUM", fila));
            if (partida == 0) continue;
            filas.push_back(
                std::to_string(static_cast<int>(partida)) + "=" +
                rt::DoubleToString(rt::Val(completa.Campo(r002, "VALOR", "TABLA_PARTIDAS_NUM", fila))));
        }
        EXPECT_EQ(filas, (std::vector<std::string>{"67=1250", "110=125050"}));
    }
    // The four shares of 2500 add up to 10000. Only the first partner has "O" for direct
    // estimation, so a record repeated or out of place would be noticed.
    for (size_t n = 0; n < 4; ++n)
        completa.Comparar("R003", n,
                          {{"NIF_DECLARANTE", "E12345674"},
                           {"NOMBRE_PARTICIPE", "Partícipe " + std::to_string(n + 1) + " Güemes"},
                           {"NACIONALIDAD", "España"},
                           {"CLASE_ENTIDAD", "B"},
                           {"CUOTA_PARTICIPACION", "2500"},
                           {"EJERCICIO_EFECTIVO", "S"},
                           {"ESTIMACION_DIRECTA", n == 0 ? "O" : "V"},
                           {"ESTIMACION_MODULOS", ""},
                           {"PAGO_FRACCIONADO", "N"}});
    // Six shares of 1600 and a last one of 400 also make 10000, so the seventh record can be told
    // from the rest by its share as well as by its name.
    for (size_t n = 0; n < 7; ++n)
        completa.Comparar("R004", n,
                          {{"NOMBRE_SOCIO", "Socio " + std::to_string(n + 1) + " Núñez"},
                           {"NACIONALIDAD", "España"},
                           {"CUOTA_PARTICIPACION", n == 6 ? "400" : "1600"}});
    // The fifth activity has no epigraph, which checks that its section and remainder come out
    // empty and are not carried over from the fourth. The dates run from 01012004 to 05012004.
    for (size_t n = 0; n < 5; ++n)
        completa.Comparar("R005", n,
                          {{"EPI_SECCION", n == 4 ? "" : "1"},
                           {"EPI_RESTO", n == 4 ? "" : "23"},
                           {"DESCRIPCION", "Actividad " + std::to_string(n + 1)},
                           {"FECHA_INICIO", "0" + std::to_string(n + 1) + "012004"},
                           {"VIA", "Calle de la Fábrica"},
                           {"NUM", "00007"},
                           {"MUN", "Logroño"}});
    completa.Comparar("R006", 0,
                      {{"NIF_ENTIDAD", "E87654325"},
                       {"NOMBRE_ENTIDAD", "Entidad Ébano"},
                       {"EPI_SECCION", "4"},
                       {"EPI_RESTO", "56"}});
    completa.Comparar("R007", 0, {{"OPCION_REGIMEN_GENERAL", "O"}});
    {
        const std::string r007 = completa.De("R007")[0];
        // Each mark gets a blank added and is cut to one character, so an empty field still takes
        // its place and the three always make three characters. Row 1 reads "SD ", row 5 "N V",
        // and the other twelve rows are blank.
        for (int fila = 1; fila <= 14; ++fila) {
            SCOPED_TRACE(fila);
            const std::string marcas =
                rt::Left(completa.Campo(r007, "OPE_SLIM", "TABLA_PARTIDAS_OPE", fila) + " ", 1) +
                rt::Left(completa.Campo(r007, "OPE_DESTINO", "TABLA_PARTIDAS_OPE", fila) + " ", 1) +
                rt::Left(completa.Campo(r007, "OPE_REVOCACION", "TABLA_PARTIDAS_OPE", fila) + " ", 1);
            EXPECT_EQ(marcas, fila == 1 ? "SD " : fila == 5 ? "N V" : "   ");
        }
    }
    completa.Comparar("R008", 0,
                      {{"CODENT", "3035"},
                       {"CODSUC", "0001"},
                       {"DIGCON", "00"},
                       {"NUMCTA", "0012345678"},
                       {"TITULAR_CTA", "Comunidad Peña Ibáñez y Müller, CB"},
                       {"NOMENT", "Caja Laboral"}});
    completa.Comparar("R009", 0,
                      {{"TIPO_PER", "J"},
                       {"SIGLAS", "AV"},
                       {"VIA", "Avenida Ñervión"},
                       {"NUM", "12"},
                       {"MUN", "Bilbao"},
                       {"CPO", "48002"},
                       {"PRO", "Bizkaia"},
                       {"TIPO_ENT", "Comunidad de bienes"},
                       {"FECHA_CIERRE", "31122004"},
                       {"PAIS", ""}});

    // ---- The bare 036: the boxes of its ticks, nothing else ----
    Carga simple(LineasDe(cargas[1]));
    EXPECT_EQ(simple.Tipos(), (std::vector<std::string>{"R000", "R001"}));
    // An unset percentage is expected as "00000" while an unset date is expected empty, so the two
    // kinds of field must not be compared alike.
    simple.Comparar("R000", 0,
                    {{"NIF_DECLARANTE", "12345678Z"},
                     {"NOMBRE_DECLARANTE", "Garmendia Etxeberria, Ane"},
                     {"FECHA_INICIO", ""},
                     {"PORC_PROV_DED", "00000"}});

    // ---- The 037: two records ----
    Carga c037(LineasDe(cargas[2]));
    EXPECT_EQ(c037.Tipos(), (std::vector<std::string>{"R000", "R001"}));
    // The presentation date is expected empty here, unlike in the full 036, where it has to equal
    // `hoy`.
    c037.Comparar("R000", 0,
                  {{"MODELO", "037"},
                   {"NIF_DECLARANTE", "12345678Z"},
                   {"FECHA_INICIO", ""},
                   {"EPI_SECCION", ""},
                   {"FECHA_PRESENTACION", ""}});
}

}  // namespace qjmtest
