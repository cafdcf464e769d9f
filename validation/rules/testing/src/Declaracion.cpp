#include "gesval_testing/Declaracion.h"

#include <gtest/gtest.h>

#include "rt/date.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"

namespace gesval::testing {

rt::CollectionPtr Nueva(gobj::clsgestorObjetos& gestor, const std::string& objeto) {
    auto instancia = rt::Collection::New();
    EXPECT_TRUE(gestor.booCrearObjeto(objeto, instancia)) << objeto;
    return instancia;
}

void Fijar(gobj::clsgestorObjetos& gestor, const rt::CollectionPtr& instancia, const std::string& objeto,
           const std::string& propiedad, const std::string& valor) {
    const std::string tipo = gestor.strTipoMemoria(objeto, propiedad);
    rt::Variant v;
    if (tipo == "CUR")
        v = rt::Cur(valor);
    else if (tipo == "LNG")
        v = int32_t(std::stol(valor));
    else
        v = valor;
    rt::CollectionPtr i = instancia;
    EXPECT_TRUE(gestor.AsignarValor(objeto, propiedad, v, i)) << objeto << "." << propiedad << " = " << valor;
}

std::string Valor(const rt::CollectionPtr& instancia, const std::string& propiedad) {
    const rt::Variant& v = instancia->Item(propiedad);
    if (v.Type() == rt::VarType::Currency) return v.Cur().ToString();
    return rt::CStr(v);
}

Declaracion NuevaDeclaracion(gobj::clsgestorObjetos& gestor) {
    Declaracion d;
    d.declarante = Nueva(gestor, "DECLARANTE");
    d.declaracion = Nueva(gestor, "DECLARACION");
    d.datos->Add(d.declarante, "DECLARANTE");
    d.datos->Add(d.declaracion, "DECLARACION");
    return d;
}

Declaracion CargarDeclaracion(gobj::clsgestorObjetos& gestor, const std::string& fichero) {
    Declaracion d = NuevaDeclaracion(gestor);
    for (const std::string& linea : rt::ReadAllLines(fichero, rt::CodePage::Utf8)) {
        if (linea.empty() || linea[0] == '#') continue;
        const auto partes = rt::Split(linea, "|");
        EXPECT_EQ(partes.size(), 3u) << linea;
        if (partes.size() != 3) continue;
        const std::string& objeto = partes[0];
        if (!d.datos->Contains(objeto)) d.datos->Add(Nueva(gestor, objeto), objeto);
        Fijar(gestor, d.datos->Col(objeto), objeto, partes[1], partes[2]);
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

Final Definitiva(clsGestorValidar036& v, const Declaracion& d, const rt::CollectionPtr& socios,
                 const rt::CollectionPtr& participes) {
    Final f;
    f.listaErr = true;
    f.ok = v.booValidarDeclaracionDefinitiva(d.datos, f.codigo, socios, participes, f.listaErr, f.cancelado);
    return f;
}

Resultado Comprobar(clsGestorValidar036& v, const Declaracion& d) {
    Resultado r;
    auto errores = rt::Collection::New();
    auto juntar = [&] {
        for (const Err& e : Errores(errores)) r.errores.push_back(e);
        errores = rt::Collection::New();
    };
    v.booValidarDeclarante(d.declarante, errores, true);
    juntar();
    if (d.datos->Contains("REPRESENTANTE")) v.booValidarRepresentante(d.De("REPRESENTANTE"), errores);
    juntar();
    v.booValidarCausas(d.declaracion, d.datos, errores);
    juntar();
    v.booValidarOtrosDatos(d.datos, Valor(d.declarante, "NIF"), errores, v.strTipoABC(d.declarante));
    juntar();
    std::string modSocial;
    v.booValidarCambioDomicilio(d.datos, errores, modSocial);
    juntar();
    if (v.booRellenarIRPF(d.datos)) v.booSituacionIRPF(d.datos, errores);
    juntar();
    if (v.booRellenarIVA(d.datos)) v.booSituacionIVA(d.datos, errores);
    juntar();
    if (v.booCasillaAfirmativa("MOD_SOL_ALT_BAJ", d.declaracion)) v.booValidarExportador(d.datos, errores);
    juntar();
    v.booValidarOpIntra(d.datos, errores);
    juntar();
    if (v.booRellenarSociedades(d.datos)) v.booSituacionSociedades(d.datos, errores);
    juntar();
    if (d.datos->Contains("ACTIVIDAD")) v.booActividadFuera(d.declaracion, d.De("ACTIVIDAD"), errores);
    juntar();
    if (d.datos->Contains("ENTIDAD")) v.booEntidad(d.declaracion, d.De("ENTIDAD"), errores);
    juntar();
    if (r.errores.empty()) {
        v.CompletarDeclaracion(d.datos);
        r.final = Definitiva(v, d, rt::Collection::New(), rt::Collection::New());
    }
    return r;
}

Hoy::Hoy(int ano, int mes, int dia) {
    rt::SetClock([=] { return rt::CivilDateTime{ano, mes, dia, 10, 0, 0}; });
}

Hoy::~Hoy() {
    rt::ResetClock();
}

}  // namespace gesval::testing
