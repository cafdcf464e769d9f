#pragma once
// Helpers of the print module's tests: an installation built from data/
// with small print definitions of the tests, print data files written with
// the record formats of the installation, parameter files, the entries of
// the print error file, runs of the module in this process against the
// recording print processor and progress window, and the barcode read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "declaraciones.h"
#include "gext/clsPDF.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gmi/ClsGestorErrores.h"
#include "gmi/clsGestorMensajes.h"
#include "gmi/clsGestorParametros.h"
#include "gobj/clsgestorObjetos.h"
#include "qjm/Registro.h"
#include "qjm/clsMain.h"
#include "rt/strings.h"
#include "test_support.h"

namespace bctest {
struct Gray;
}

namespace qjmtest {

namespace fs = std::filesystem;

// The installation of the test program, built once: its folder, and the
// print module's folder (its MODIMP), which becomes the program's folder.
// Temporary files go to a folder of its own.
struct Instalacion {
    fs::path carpeta;
    fs::path modulo;
    fs::path temporales;
    std::string Modulo(const std::string& nombre) const { return (modulo / nombre).string(); }
};
const Instalacion& LaInstalacion();

// Records built with the installation's formats.
class Registros : public qjmdatos::Registros {
  public:
    Registros();
};
using qjmdatos::Campos;
using qjmdatos::Completa036;
using qjmdatos::Simple036;
using qjmdatos::Una037;

// The lines of several declarations, one after the other.
std::vector<std::string> Juntar(std::initializer_list<std::vector<std::string>> p_Partes);

// One entry of the print error file (continuation records joined).
struct Entrada {
    int correlativo = 0;
    std::string referencia, codigo, tipo, descripcion;
};
std::vector<Entrada> LeerErrores(const std::string& p_strFichero);
// The codes of the entries, in order, as "CODE TYPE" (for example "098 MEN").
std::vector<std::string> Codigos(const std::vector<Entrada>& p_Entradas);

// The files of one run: data, parameters and errors in a folder of its own.
class Trabajo {
  public:
    Trabajo();
    std::string Datos() const { return dir_.file("datos.txt"); }
    std::string Parametros() const { return dir_.file("parametros.ini"); }
    std::string Errores() const { return dir_.file("errores.txt"); }
    const dpx::test::TempDir& dir() const { return dir_; }
    // Writes the data file (Windows-1252, or CP850 when `oem`).
    void EscribirDatos(const std::vector<std::string>& p_Lineas, bool p_booOem = false);
    // Writes the parameter file: the usual keys, replaced or added by
    // `p_Cambios` (a value "\x01" leaves the key out).
    void EscribirParametros(const std::map<std::string, std::string>& p_Cambios = {});

  private:
    dpx::test::TempDir dir_;
};

// A run of the module in this process.
struct Ejecucion {
    std::shared_ptr<qjm::clsProcesadorImpresionRegistro> impresora =
        std::make_shared<qjm::clsProcesadorImpresionRegistro>();
    qjm::clsGestorProgresoRegistro progreso;
    bool resultado = false;
    std::vector<Entrada> errores;
    // The boxes shown during the run, as "[title] prompt".
    std::vector<std::string> cajas;
};
// Runs the module with the parameter file of `p_Trabajo` as command line;
// `p_Preparar` may set up the recording stand-ins (for example a hook on the
// printing calls) before the run.
void Ejecutar(const Trabajo& p_Trabajo, Ejecucion& p_Ejecucion, qjm::clsMain::Fabricas p_Fabricas = {});
// The run as one call: data file and parameters written, run made.
Ejecucion Imprimir(const std::vector<std::string>& p_Lineas,
                   const std::map<std::string, std::string>& p_Parametros = {});

// The barcode of a bitmap file: the Macro PDF417 block read by an
// independent reader, its bytes expanded by our explode and decoded from
// CP850; `p_strError` tells why when it answers false.
bool LeerCodigoBarras(const std::string& p_strBitmap, std::string& p_strDatos, std::string& p_strError,
                      int* p_intSegmento = nullptr, int* p_intSegmentos = nullptr);
// The same of a picture in grey levels (a page of a PDF, an image taken out
// of one).
bool LeerCodigoBarras(const bctest::Gray& p_Imagen, std::string& p_strDatos, std::string& p_strError,
                      int* p_intSegmento = nullptr, int* p_intSegmentos = nullptr);

struct Servicios;
// The services of a run with the usual parameters in that language, made
// once per test program.
Servicios& ServiciosEn(const std::string& p_strIdioma);

// One declaration processed on its own.
struct Procesado {
    bool resultado = false;
    std::vector<Entrada> entradas;
    qjm::clsGestorProgresoRegistro progreso;
    // The record lines the processing left.
    rt::CollectionPtr grupo;
};

// The run's services loaded from the program's folder (the installation's
// or a copy's) as the start-up loads them, with the parameters of
// `p_Trabajo`, for the tests of one part of the processing.
struct Servicios {
    explicit Servicios(const Trabajo& p_Trabajo);
    std::shared_ptr<gmi::clsGestorParametros> parametros = std::make_shared<gmi::clsGestorParametros>();
    std::shared_ptr<gobj::clsgestorObjetos> objetos = std::make_shared<gobj::clsgestorObjetos>();
    std::shared_ptr<gfic::clsProcesadorFicheros> datos = std::make_shared<gfic::clsProcesadorFicheros>();
    std::shared_ptr<gfic::clsProcesadorFicheros> pdf = std::make_shared<gfic::clsProcesadorFicheros>();
    std::shared_ptr<gmi::ClsGestorErrores> errores = std::make_shared<gmi::ClsGestorErrores>();
    std::shared_ptr<gmi::clsGestorMensajes> mensajes = std::make_shared<gmi::clsGestorMensajes>();
    std::shared_ptr<qjm::clsProcesadorImpresionRegistro> impresora =
        std::make_shared<qjm::clsProcesadorImpresionRegistro>();
    std::function<std::shared_ptr<gext::clsPDF>()> fabricaPDF;

    // Processes the declaration of these record lines as declaration 1,
    // with the reference "REF0000001".
    Procesado Procesar(const std::vector<std::string>& p_Lineas, int p_intNumero = 1);

    // A declaration with its four fixed objects and their defaults.
    rt::CollectionPtr NuevaDeclaracion();
    // Stores a value in one of the declaration's objects.
    void Asignar(rt::CollectionPtr& p_colDatos, const std::string& p_strObjeto,
                 const std::string& p_strPropiedad, const rt::Variant& p_Valor);
    // Adds an instance of an annex object, with the values given, to the
    // declaration's collection of that name (made when missing).
    rt::CollectionPtr Anexo(rt::CollectionPtr& p_colDatos, const std::string& p_strColeccion,
                            const std::string& p_strObjeto,
                            const std::map<std::string, rt::Variant>& p_Valores = {});
    // The text of a message in Spanish.
    std::string Texto(const std::string& p_strCodigo, const std::string& p_strTipo = "MEN");
};

// A copy of the installed print module's folder, which becomes the
// program's folder while the object lives (for the tests that remove or
// change installed files).
class CopiaDelModulo {
  public:
    CopiaDelModulo();
    ~CopiaDelModulo();
    std::string Ruta(const std::string& nombre) const { return (dir_.path() / nombre).string(); }
    // Rewrites the lines of one of its text files (Windows-1252).
    void CambiarLineas(const std::string& nombre,
                       const std::function<void(std::vector<std::string>&)>& cambio);
    // In the lines of the file that begin with `inicio`, `viejo` becomes
    // `nuevo`.
    void Reemplazar(const std::string& nombre, const std::string& inicio, const std::string& viejo,
                    const std::string& nuevo);

  private:
    dpx::test::TempDir dir_;
};

// An object dump of the program's folder ("_TMP/DPX_<name>.TXT") as
// property -> value; empty when there is none.
std::map<std::string, std::string> Volcado(const std::string& p_strNombre);

// The boxes shown so far, as "[title] prompt".
std::vector<std::string> Cajas();

// Everything under a folder, to tell that a run touched nothing there: each
// entry's path (from the folder), kind, permissions and modification time,
// and a file's size and a digest of its bytes, or a link's target.
std::map<std::string, std::string> Instantanea(const fs::path& p_Carpeta);

// The record lines of a payload ("\r\n" after each).
std::vector<std::string> LineasDe(const std::string& p_strTexto);

// The payload records read with the barcode record formats.
class Carga {
  public:
    explicit Carga(const std::vector<std::string>& lineas) : lineas_(lineas) {
        formatos_.booFormatos_Cargar(LaInstalacion().Modulo("_prn/F_PDF_036.TXT"));
    }
    std::vector<std::string> Tipos() {
        std::vector<std::string> v;
        for (const auto& l : lineas_) v.push_back(formatos_.strFTO_ExtraerCampo(l, "TIPO_REG", "", 0));
        return v;
    }
    // The lines of one record type, in order.
    std::vector<std::string> De(const std::string& tipo) {
        std::vector<std::string> v;
        for (const auto& l : lineas_)
            if (formatos_.strFTO_ExtraerCampo(l, "TIPO_REG", "", 0) == tipo) v.push_back(l);
        return v;
    }
    std::string Campo(const std::string& linea, const std::string& campo, const std::string& tabla = "",
                      int fila = 0) {
        return rt::Trim(formatos_.strFTO_ExtraerCampo(linea, campo, tabla, static_cast<int16_t>(fila)));
    }
    // Every field of the table of expected values, by record and instance.
    void Comparar(const std::string& tipo, size_t instancia,
                  const std::map<std::string, std::string>& esperados) {
        const std::vector<std::string> lineas = De(tipo);
        ASSERT_LT(instancia, lineas.size()) << tipo;
        for (const auto& [campo, valor] : esperados)
            EXPECT_EQ(Campo(lineas[instancia], campo), valor) << tipo << " " << instancia + 1 << " " << campo;
    }

  private:
    std::vector<std::string> lineas_;
    gfic::clsProcesadorFicheros formatos_;
};

// The payloads of the full 036, the bare 036 and the 037 of the tests, in
// that order, compared field by field with the values their records must
// hold; `p_strHoy` is the date of the run (YYYYMMDD).
void CompararLasTresCargas(const std::vector<std::string>& p_Cargas, const std::string& p_strHoy);

}  // namespace qjmtest
