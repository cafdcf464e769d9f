// Storing a full model 036 declaration (declarant with its person, the six
// rows of the declaration, the representative, three partners, two
// participants, an activity and an entity with their persons) through the
// declaration classes, against the same statements run with the bare
// database layer in one transaction, in one run, on copies of the installed
// declarations database.
//
//   BM_Referencia         the statements the classes make, made once before,
//                         run in one transaction with db::Database
//   BM_Clases             the classes, inside one transaction of the caller
//                         (the statements are made anew each time)
//   BM_ClasesPorRegistro  the classes as the screens call them, each store
//                         one transaction of its own (one commit per record)
//
// Target: BM_Clases at most 2x BM_Referencia. BM_ClasesPorRegistro shows
// what the commits of separate stores cost on the disk at hand.
//
// Putting the database back as it was (deleting what was stored) is not
// timed.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "banco_bench.h"
#include "db/db.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gescon/clsGestorConexSQL.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/VarGlobal.h"
#include "hq/clsAnexos.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsDeclarante.h"
#include "hq/clsRepresentante.h"
#include "installer.h"
#include "rt/app.h"
#include "rt/currency.h"
#include "rt/files.h"
#include "rt/strings.h"

namespace fs = std::filesystem;
namespace G = hq::VarGlobal;

namespace {

using banco::Silencio;

// The declaration of the fixture file: its Datos and its annex records.
struct Declaracion {
    rt::CollectionPtr datos = rt::Collection::New();
    std::vector<std::pair<std::string, rt::CollectionPtr>> anexos;

    rt::CollectionPtr De(const std::string& objeto) const { return datos->Col(objeto); }
    rt::CollectionPtr DatosAnexo(const std::string& objeto, const rt::CollectionPtr& registro) const {
        rt::CollectionPtr d = rt::Collection::New();
        d->Add(registro, objeto);
        d->Add(De("DECLARACION"), "DECLARACION");
        d->Add(De("DECLARANTE"), "DECLARANTE");
        return d;
    }
};

// Reads a fixture of sections "[OBJETO]" and lines "PROPIEDAD=valor".
Declaracion Cargar(const std::string& fichero) {
    Declaracion d;
    rt::CollectionPtr actual;
    std::string objeto;
    for (std::string linea : rt::ReadAllLines(fichero, rt::CodePage::Utf8)) {
        if (linea.empty() || linea[0] == '#') continue;
        if (linea[0] == '[') {
            objeto = linea.substr(1, linea.find(']') - 1);
            actual = rt::Collection::New();
            G::objGestorObjetos->booCrearObjeto(objeto, actual);
            if (objeto == "DECLARANTE" || objeto == "DECLARACION" || objeto == "REPRESENTANTE")
                d.datos->Add(actual, objeto);
            else
                d.anexos.emplace_back(objeto, actual);
            continue;
        }
        const size_t igual = linea.find('=');
        const std::string propiedad = linea.substr(0, igual);
        std::string valor = rt::Replace(
            rt::Replace(rt::Replace(linea.substr(igual + 1), "\\r", "\r"), "\\n", "\n"), "\\t", "\t");
        const std::string tipo = G::objGestorObjetos->strTipoMemoria(objeto, propiedad);
        const rt::Variant v = tipo == "CUR"   ? rt::Variant(rt::Cur(valor))
                              : tipo == "LNG" ? rt::Variant(int32_t(std::stol(valor)))
                                              : rt::Variant(valor);
        G::objGestorObjetos->AsignarValor(objeto, propiedad, v, actual);
    }
    return d;
}

// An installation of the data set, its managers, the fixture, and the
// statements the classes make for it, in their order.
struct Mundo {
    fs::path carpeta;
    std::string bd;
    Declaracion d;
    std::vector<std::string> sentencias;
    db::DatabasePtr referencia;

    Mundo() {
        rt::SetMessagePresenter(std::make_shared<Silencio>());
        carpeta = banco::CarpetaTemporal("dpx-bench-declaraciones-");
        install::Install(std::string(DPX_SOURCE_DIR) + "/data", carpeta.string());
        rt::SetAppPath(carpeta.string());
        bd = (carpeta / "HQ036W04.MDB").string();
        G::objBDLectura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        G::objBDLectura->booConectar((carpeta / "HQ036R04.MDB").string(), false, true);
        G::objGestorObjetos = std::make_shared<gobj::clsgestorObjetos>();
        G::objGestorObjetos->booCargarGestorObjetos(*G::objBDLectura);
        G::objGestorConexSQL = std::make_shared<gescon::clsGestorConexSQL>();
        G::objGestorConexSQL->booCargarConexiones(*G::objBDLectura);
        G::objBDEscritura = std::make_shared<gesbd::clsInterfazAlmacDAO36>();
        G::objBDEscritura->booConectar(bd, false, false);
        d = Cargar(std::string(DPX_SOURCE_DIR) + "/main/declarations/tests/data/declaracion_036.txt");
        HacerSentencias();
        referencia = db::OpenDatabase(bd);
    }
    ~Mundo() {
        referencia->Close();
        G::objBDEscritura->CerrarBD();
        G::objBDLectura->CerrarBD();
        std::error_code ec;
        fs::remove_all(carpeta, ec);
    }

    void Generar(const char* conexion, rt::CollectionPtr datos) {
        rt::CollectionPtr sql = rt::Collection::New();
        G::objGestorConexSQL->booGenerarINSERT(conexion, datos, *G::objGestorObjetos, sql);
        for (const rt::Variant& s : *sql) sentencias.push_back(rt::CStr(s));
    }
    // The statements of the stores below, in their order (the
    // representative updates the declarant; a person shared by two roles is
    // updated the second time).
    void HacerSentencias() {
        Generar("DEC_DATOS_PERSONA", d.datos);
        Generar("DEC_DATOS_DECLARANTE", d.datos);
        for (const char* c :
             {"CABECERA", "DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM"})
            Generar(c, d.datos);
        rt::CollectionPtr sql = rt::Collection::New();
        G::objGestorConexSQL->booGenerarUPDATE("DEC_DATOS_DECLARANTE", d.datos, *G::objGestorObjetos, sql);
        G::objGestorConexSQL->booGenerarINSERT("DEC_DATOS_REPPER", d.datos, *G::objGestorObjetos, sql);
        G::objGestorConexSQL->booGenerarINSERT("DEC_DATOS_REPRESENTANTE", d.datos, *G::objGestorObjetos, sql);
        bool primerSocio = true;
        for (const auto& [objeto, registro] : d.anexos) {
            rt::CollectionPtr datos = d.DatosAnexo(objeto, registro);
            if (objeto == "SOCIO") {
                // The first partner is the representative's person.
                if (primerSocio)
                    G::objGestorConexSQL->booGenerarUPDATE("DEC_DATOS_SOCPER", datos, *G::objGestorObjetos,
                                                           sql);
                else
                    G::objGestorConexSQL->booGenerarINSERT("DEC_DATOS_SOCPER", datos, *G::objGestorObjetos,
                                                           sql);
                primerSocio = false;
                G::objGestorConexSQL->booGenerarINSERT("DEC_DATOS_SOCIO", datos, *G::objGestorObjetos, sql);
            } else if (objeto == "PARTICIPE") {
                G::objGestorConexSQL->booGenerarINSERT("DEC_DATOS_PARPER", datos, *G::objGestorObjetos, sql);
                G::objGestorConexSQL->booGenerarINSERT("DEC_DATOS_PARTICIPE", datos, *G::objGestorObjetos,
                                                       sql);
            } else if (objeto == "ACTIVIDAD") {
                G::objGestorConexSQL->booGenerarINSERT("DEC_DATOS_ACT", datos, *G::objGestorObjetos, sql);
            } else if (objeto == "ENTIDAD") {
                G::objGestorConexSQL->booGenerarINSERT("DEC_DATOS_ENTPER", datos, *G::objGestorObjetos, sql);
                G::objGestorConexSQL->booGenerarINSERT("DEC_DATOS_ENT", datos, *G::objGestorObjetos, sql);
            }
        }
        for (const rt::Variant& s : *sql) sentencias.push_back(rt::CStr(s));
    }

    // The stores of the screens, through the classes.
    bool Grabar() {
        rt::CollectionPtr datos = d.datos;
        bool ok = hq::clsDeclarante().booMEM_BAS(datos, true, true, "C");
        ok = hq::clsDeclaracion().booMEM_BAS(datos, true, "C") && ok;
        ok = hq::clsRepresentante().booMEM_BAS(datos, true, true, "C") && ok;
        bool primerSocio = true;
        for (const auto& [objeto, registro] : d.anexos) {
            rt::CollectionPtr anexo = d.DatosAnexo(objeto, registro);
            if (objeto == "SOCIO") {
                ok = hq::clsSocio().booMEM_BAS(anexo, true, !primerSocio, "C") && ok;
                primerSocio = false;
            } else if (objeto == "PARTICIPE") {
                ok = hq::clsParticipe().booMEM_BAS(anexo, true, true, "C") && ok;
            } else if (objeto == "ACTIVIDAD") {
                ok = hq::clsActividadFuera().booMEM_BAS(anexo, true, "C") && ok;
            } else if (objeto == "ENTIDAD") {
                ok = hq::clsEntidad().booMEM_BAS(anexo, true, true, "C") && ok;
            }
        }
        return ok;
    }

    // Puts the database back as it was installed.
    void Vaciar() {
        referencia->BeginTrans();
        referencia->Execute("DELETE FROM [DECLARANTES]", db::dbFailOnError);
        referencia->Execute("DELETE FROM [PERSONAS]", db::dbFailOnError);
        referencia->CommitTrans();
    }
};

Mundo& ElMundo() {
    static Mundo mundo;
    return mundo;
}

void BM_Referencia(benchmark::State& state) {
    Mundo& m = ElMundo();
    for (auto _ : state) {
        m.referencia->BeginTrans();
        for (const std::string& sql : m.sentencias) m.referencia->Execute(sql, db::dbFailOnError);
        m.referencia->CommitTrans();
        state.PauseTiming();
        m.Vaciar();
        state.ResumeTiming();
    }
    state.counters["sentencias"] = static_cast<double>(m.sentencias.size());
}

void BM_Clases(benchmark::State& state) {
    Mundo& m = ElMundo();
    for (auto _ : state) {
        G::objBDEscritura->booIniciarTransaccion();
        if (!m.Grabar()) state.SkipWithError("a store failed");
        G::objBDEscritura->booConfirmarTransaccion();
        state.PauseTiming();
        m.Vaciar();
        state.ResumeTiming();
    }
}

void BM_ClasesPorRegistro(benchmark::State& state) {
    Mundo& m = ElMundo();
    for (auto _ : state) {
        if (!m.Grabar()) state.SkipWithError("a store failed");
        state.PauseTiming();
        m.Vaciar();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Referencia)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Clases)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ClasesPorRegistro)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
