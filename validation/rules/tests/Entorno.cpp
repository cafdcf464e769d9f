#include "Entorno.h"

#include <gtest/gtest.h>

#include "gmi/clsInterfazAlmac.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "test_support.h"

namespace prueba {

namespace {

// The fixture lists are kept as UTF-8 text; the installation holds them in
// Windows-1252, so they are converted into a scratch folder first.
std::string Instalar(const dpx::test::TempDir& carpeta, const std::string& nombre) {
    const auto lineas = rt::ReadAllLines(dpx::test::DataPath(nombre), rt::CodePage::Utf8);
    const std::string destino = carpeta.file(nombre);
    rt::WriteAllLines(destino, lineas, rt::CodePage::Windows1252);
    return destino;
}

std::shared_ptr<gobj::clsgestorObjetos> CargarGestor() {
    static dpx::test::TempDir carpeta;
    gmi::clsInterfazAlmac almacen;
    almacen.strFicheroObjetos(Instalar(carpeta, "OBJ_OBJ.TXT"));
    almacen.strFicheroPropiedades(Instalar(carpeta, "OBJ_PRO.TXT"));
    auto gestor = std::make_shared<gobj::clsgestorObjetos>();
    if (!gestor->booCargarGestorObjetos(almacen)) ADD_FAILURE() << "the fixture definitions do not load";
    return gestor;
}

}  // namespace

std::shared_ptr<gobj::clsgestorObjetos> Gestor() {
    static std::shared_ptr<gobj::clsgestorObjetos> gestor = CargarGestor();
    return gestor;
}

rt::CollectionPtr FilasEpigrafes() {
    auto filas = rt::Collection::New();
    for (const std::string& linea :
         rt::ReadAllLines(dpx::test::DataPath("EPIGRAFES.TXT"), rt::CodePage::Utf8)) {
        if (linea.empty()) continue;
        auto fila = rt::Collection::New();
        for (const std::string& valor : rt::Split(linea, "|")) fila->Add(valor);
        filas->Add(fila);
    }
    return filas;
}

std::shared_ptr<gesval::clsGestorValidar036> Validador036() {
    auto v = std::make_shared<gesval::clsGestorValidar036>();
    EXPECT_TRUE(v->booInicializar(Gestor(), "DECLARANTE", "DECLARACION", "REPRESENTANTE"));
    v->colTablas(rt::Collection::New());
    EXPECT_TRUE(v->booAlmacenarEpigrafes(FilasEpigrafes()));
    return v;
}

std::shared_ptr<gesval::clsGestorValidar037> Validador037() {
    auto v = std::make_shared<gesval::clsGestorValidar037>();
    EXPECT_TRUE(v->booInicializar(Gestor(), "DECLARANTE", "DECLARACION"));
    v->colTablas(rt::Collection::New());
    EXPECT_TRUE(v->booAlmacenarEpigrafes(FilasEpigrafes()));
    return v;
}

rt::CollectionPtr Nueva(const std::string& objeto) {
    return gesval::testing::Nueva(*Gestor(), objeto);
}

void Fijar(const rt::CollectionPtr& instancia, const std::string& objeto, const std::string& propiedad,
           const std::string& valor) {
    gesval::testing::Fijar(*Gestor(), instancia, objeto, propiedad, valor);
}

void Fijar(const rt::CollectionPtr& instancia, const std::string& objeto,
           std::initializer_list<std::pair<const char*, const char*>> valores) {
    for (const auto& [propiedad, valor] : valores) Fijar(instancia, objeto, propiedad, valor);
}

std::string Valor(const rt::CollectionPtr& instancia, const std::string& objeto,
                  const std::string& propiedad) {
    (void)objeto;
    return gesval::testing::Valor(instancia, propiedad);
}

Declaracion NuevaDeclaracion() {
    return gesval::testing::NuevaDeclaracion(*Gestor());
}

Declaracion CargarDeclaracion(const std::string& fichero) {
    return gesval::testing::CargarDeclaracion(*Gestor(), dpx::test::DataPath(fichero));
}

rt::CollectionPtr TablaRelacion(
    std::initializer_list<std::pair<const char*, std::vector<const char*>>> filas) {
    auto tabla = rt::Collection::New();
    auto relacion = rt::Collection::New();
    tabla->Add(relacion, "RELACION");
    for (const auto& [casilla, relacionadas] : filas) {
        if (!relacion->Contains(casilla)) relacion->Add(std::string(casilla), casilla);
        auto lista = rt::Collection::New();
        for (const char* r : relacionadas) lista->Add(std::string(r), r);
        tabla->Add(lista, casilla);
    }
    return tabla;
}

}  // namespace prueba
