// The print module's build of the object manager, loaded from its object
// lists through the text-file storage, answers every question about the
// definitions as a manager loaded from the reference database does.
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gmi/clsInterfazAlmac.h"
#include "gobj/clsgestorObjetos.h"
#include "rt/object.h"

using fixture::Textos;

namespace {

struct Gestores {
    fixture::BasesDeDatos bases;
    gobj::clsgestorObjetos desdeBase;
    std::shared_ptr<gobj::clsgestorObjetos> desdeFicheros =
        rt::CreateObjectAs<gobj::clsgestorObjetos>("QJM03604_GOBJ.clsgestorObjetos");

    bool Cargar() {
        gesbd::clsInterfazAlmacDAO36 referencia;
        if (!referencia.booConectar(bases.referencia, false, true)) return false;
        if (!desdeBase.booCargarGestorObjetos(referencia)) return false;
        // As the print module does it: the storage created by its ProgID.
        auto almacen = rt::CreateObjectAs<gmi::clsInterfazAlmac>("QJM03604_GMI.clsInterfazAlmac");
        almacen->strFicheroObjetos(dpx::test::DataPath("OBJ_OBJ.TXT"));
        almacen->strFicheroPropiedades(dpx::test::DataPath("OBJ_PRO.TXT"));
        return desdeFicheros && desdeFicheros->booCargarGestorObjetos(rt::ObjectPtr(almacen));
    }
};

std::vector<std::string> Nombres(const rt::CollectionPtr& objetos) {
    std::vector<std::string> out;
    for (const auto& v : *objetos) out.push_back(v.As<gobj::clsDefinicionObjeto>()->strNombre());
    return out;
}

TEST(ModuloImpresion, AnswersAsTheManagerLoadedFromTheDatabase) {
    Gestores g;
    ASSERT_TRUE(g.Cargar());
    auto& a = g.desdeBase;
    auto& b = *g.desdeFicheros;
    ASSERT_EQ(Nombres(a.Objetos()), (std::vector<std::string>{"DECLARANTE", "REPRESENTANTE"}));
    ASSERT_EQ(Nombres(a.Objetos()), Nombres(b.Objetos()));

    int preguntas = 0;
    for (const std::string& objeto : Nombres(a.Objetos())) {
        auto la = rt::Collection::New(), lb = rt::Collection::New();
        a.ObtenerListaPropiedades(objeto, la);
        b.ObtenerListaPropiedades(objeto, lb);
        ASSERT_EQ(Textos(la), Textos(lb)) << objeto;
        const auto da = a.Objetos()->Item(objeto).As<gobj::clsDefinicionObjeto>();
        const auto db = b.Objetos()->Item(objeto).As<gobj::clsDefinicionObjeto>();
        for (int16_t i = 1; i <= la->Count(); ++i) EXPECT_EQ(da->strPropiedad(i), db->strPropiedad(i));
        for (const std::string& p : Textos(la)) {
            const std::string caso = objeto + "." + p;
            EXPECT_EQ(a.strTipoMemoria(objeto, p), b.strTipoMemoria(objeto, p)) << caso;
            EXPECT_EQ(a.strTipoExterno(objeto, p), b.strTipoExterno(objeto, p)) << caso;
            EXPECT_EQ(a.strTipoSalida(objeto, p), b.strTipoSalida(objeto, p)) << caso;
            EXPECT_EQ(a.strModalidad(objeto, p), b.strModalidad(objeto, p)) << caso;
            EXPECT_EQ(a.strTag(objeto, p), b.strTag(objeto, p)) << caso;
            EXPECT_EQ(a.strTipoDato(objeto, p), b.strTipoDato(objeto, p)) << caso;
            EXPECT_EQ(a.booSubPartida(objeto, p), b.booSubPartida(objeto, p)) << caso;
            EXPECT_EQ(a.booAdmiteNegativo(objeto, p), b.booAdmiteNegativo(objeto, p)) << caso;
            EXPECT_EQ(da->booObligatorio(p), db->booObligatorio(p)) << caso;
            EXPECT_EQ(a.lngContador(objeto, p), b.lngContador(objeto, p)) << caso;
            EXPECT_EQ(a.lngContadorAlternativo(objeto, p), b.lngContadorAlternativo(objeto, p)) << caso;
            EXPECT_EQ(a.lngPartida(objeto, p), b.lngPartida(objeto, p)) << caso;
            EXPECT_EQ(a.intDecimales(objeto, p), b.intDecimales(objeto, p)) << caso;
            EXPECT_EQ(a.lngNumero(objeto, p), b.lngNumero(objeto, p)) << caso;
            EXPECT_EQ(a.lngLongitudExterna(objeto, p), b.lngLongitudExterna(objeto, p)) << caso;
            EXPECT_EQ(a.lngLongitudSalida(objeto, p), b.lngLongitudSalida(objeto, p)) << caso;
            EXPECT_EQ(a.strDescripcion(objeto, p, "C"), b.strDescripcion(objeto, p, "C")) << caso;
            EXPECT_EQ(a.strDescripcion(objeto, p, "E"), b.strDescripcion(objeto, p, "E")) << caso;
            EXPECT_TRUE(a.varValorDefecto(objeto, p).SameAs(b.varValorDefecto(objeto, p))) << caso;
            std::string ka = "-", kb = "-";
            EXPECT_EQ(a.booContador(objeto, p, nullptr, ka), b.booContador(objeto, p, nullptr, kb)) << caso;
            EXPECT_EQ(ka, kb) << caso;
            ++preguntas;
        }

        // Instances, and the tables made from them.
        auto ia = rt::Collection::New(), ib = rt::Collection::New();
        ASSERT_TRUE(a.booCrearObjeto(objeto, ia));
        ASSERT_TRUE(b.booCrearObjeto(objeto, ib));
        ASSERT_EQ(ia->Count(), ib->Count());
        for (int32_t i = 1; i <= ia->Count(); ++i) {
            EXPECT_EQ(ia->KeyAt(i), ib->KeyAt(i));
            EXPECT_TRUE(ia->Item(i).SameAs(ib->Item(i))) << objeto << " " << ia->KeyAt(i);
        }
        for (int tabla = 0; tabla < 3; ++tabla) {
            auto ta = rt::Collection::New(), tb = rt::Collection::New();
            if (tabla == 0) {
                EXPECT_TRUE(a.booObtenerMAC_IMP(ia, objeto, ta));
                EXPECT_TRUE(b.booObtenerMAC_IMP(ib, objeto, tb));
            } else if (tabla == 1) {
                EXPECT_TRUE(a.booObtenerMAC_FIC(ia, objeto, ta, false));
                EXPECT_TRUE(b.booObtenerMAC_FIC(ib, objeto, tb, false));
            } else {
                EXPECT_TRUE(a.booObtenerTablaPartidas(ia, objeto, ta, true));
                EXPECT_TRUE(b.booObtenerTablaPartidas(ib, objeto, tb, true));
            }
            ASSERT_EQ(ta->Count(), tb->Count());
            for (int32_t i = 1; i <= ta->Count(); ++i) EXPECT_EQ(ta->KeyAt(i), tb->KeyAt(i));
        }
    }
    EXPECT_EQ(preguntas, 10);

    // The box index.
    for (int32_t partida = -1; partida <= 300; ++partida) {
        std::string oa, pa, ob, pb;
        EXPECT_EQ(a.booObtenerObjetoyPropiedadPorPartida(partida, oa, pa),
                  b.booObtenerObjetoyPropiedadPorPartida(partida, ob, pb));
        EXPECT_EQ(oa, ob);
        EXPECT_EQ(pa, pb);
        EXPECT_EQ(a.booExisteNumeroPartida(partida), b.booExisteNumeroPartida(partida));
    }
    EXPECT_TRUE(b.booExisteNumeroPartida(203));
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u);
}

TEST(ModuloImpresion, VersionAndClassTableOfThePrintModulesBuild) {
    gobj::clsgestorObjetos g;
    EXPECT_EQ(g.VersionMajor(), 2003);
    EXPECT_EQ(g.VersionMinor(), 1);
    EXPECT_EQ(g.VersionRevision(), 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(g.VersionPath()) / "libQJM03604_GOBJ.so"));
    const rt::ClassEntry* e = rt::ClassRegistry::Instance().Find("QJM03604_GOBJ.clsgestorObjetos");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->clsid, "{8801AEB6-470A-49CD-B1EB-B170FCE219DA}");
    EXPECT_EQ(e->iid, "{5E3C287B-8755-4E55-BCDF-6F69C2BAF595}");
    EXPECT_EQ(rt::ClassRegistry::Instance().Find("QJ03604_GESOBJ.clsgestorObjetos"), nullptr);
}

}  // namespace
