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
    auto instancia = rt::Collection::New();
    EXPECT_TRUE(Gestor()->booCrearObjeto(objeto, instancia)) << objeto;
    return instancia;
}

void Fijar(const rt::CollectionPtr& instancia, const std::string& objeto, const std::string& propiedad,
           const std::string& valor) {
    auto gestor = Gestor();
    const std::string tipo = gestor->strTipoMemoria(objeto, propiedad);
    rt::Variant v;
    if (tipo == "CUR")
        v = rt::Cur(valor);
    else if (tipo == "LNG")
        v = int32_t(std::stol(valor));
    else
        v = valor;
    rt::CollectionPtr i = instancia;
    EXPECT_TRUE(gestor->AsignarValor(objeto, propiedad, v, i))
        << objeto << "." << propiedad << " = " << valor;
}

void Fijar(const rt::CollectionPtr& instancia, const std::string& objeto,
           std::initializer_list<std::pair<const char*, const char*>> valores) {
    for (const auto& [propiedad, valor] : valores) Fijar(instancia, objeto, propiedad, valor);
}

std::string Valor(const rt::CollectionPtr& instancia, const std::string& objeto,
                  const std::string& propiedad) {
    (void)objeto;
    const rt::Variant& v = instancia->Item(propiedad);
    if (v.Type() == rt::VarType::Currency) return v.Cur().ToString();
    return rt::CStr(v);
}

Declaracion NuevaDeclaracion() {
    Declaracion d;
    d.declarante = Nueva("DECLARANTE");
    d.declaracion = Nueva("DECLARACION");
    d.datos->Add(d.declarante, "DECLARANTE");
    d.datos->Add(d.declaracion, "DECLARACION");
    return d;
}

Declaracion CargarDeclaracion(const std::string& fichero) {
    Declaracion d = NuevaDeclaracion();
    for (const std::string& linea : rt::ReadAllLines(dpx::test::DataPath(fichero), rt::CodePage::Utf8)) {
        if (linea.empty() || linea[0] == '#') continue;
        const auto partes = rt::Split(linea, "|");
        EXPECT_EQ(partes.size(), 3u) << linea;
        if (partes.size() != 3) continue;
        const std::string& objeto = partes[0];
        if (!d.datos->Contains(objeto)) d.datos->Add(Nueva(objeto), objeto);
        Fijar(d.datos->Col(objeto), objeto, partes[1], partes[2]);
    }
    return d;
}

std::ostream& operator<<(std::ostream& os, const Err& e) {
    return os << "{" << e.cod << ", " << e.obj << ", \"" << e.cmp1 << "\", \"" << e.cmp2 << "\"}";
}

std::vector<Err> Errores(const rt::CollectionPtr& errores) {
    std::vector<Err> lista;
    for (const rt::Variant& item : *errores) {
        const rt::CollectionPtr r = item.Col();
        EXPECT_EQ(r->Count(), 5);
        EXPECT_EQ(r->KeyAt(1), "COD");
        EXPECT_EQ(r->KeyAt(2), "OBJ");
        EXPECT_EQ(r->KeyAt(3), "CMP1");
        EXPECT_EQ(r->KeyAt(4), "CMP2");
        EXPECT_EQ(r->KeyAt(5), "TIP");
        EXPECT_EQ(r->Item("COD").Type(), rt::VarType::Long);
        EXPECT_EQ(r->Item("TIP").Str(), "Grave");
        lista.push_back(
            {r->Item("COD").Lng(), r->Item("OBJ").Str(), r->Item("CMP1").Str(), r->Item("CMP2").Str()});
    }
    return lista;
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

Hoy::Hoy(int ano, int mes, int dia) {
    rt::SetClock([=] { return rt::CivilDateTime{ano, mes, dia, 10, 0, 0}; });
}

Hoy::~Hoy() {
    rt::ResetClock();
}

}  // namespace prueba
