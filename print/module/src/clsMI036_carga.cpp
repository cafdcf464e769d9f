// The loading of a declaration's records into its objects: each record goes
// to the loader of its record type; annex records become numbered instances
// of annex collections, observation lines a list of texts, box records find
// their property through the box index, and the country records of the
// intra-community operations theirs through a box number made from the
// country code.
#include "FuncGenerales.h"
#include "clsMI036.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace qjm {

namespace {

// The first box and the number of the country groups.
constexpr int32_t kPrimerPais = 10001;
constexpr int32_t kPaises = 14;

// Case is ignored but blanks are not: "s" and "S" match, while " S" matches only if the caller
// trims it first.
bool EsS(const std::string& p_strValor) {
    return rt::UCase(p_strValor) == "S";
}

}  // namespace

// Takes the records from the front of p_Registros one at a time and picks the loader by record
// type. Loading stops after the first record that fails, which is removed as well, so on failure
// p_Registros holds just the records behind it. Annex instances and observation texts gather in
// local collections until the end, while the other loaders write into p_colDatos straight away, so
// a failed load can leave it partly filled.
bool clsMI036::booCargarDeclaracion(rt::CollectionPtr& p_Registros, rt::CollectionPtr& p_colDatos,
                                    const std::string& p_strReferencia, rt::CollectionPtr& p_colErrores) {
    rt::Trap trap("Cargar Declaración");
    rt::CollectionPtr socios = rt::Collection::New();
    rt::CollectionPtr participes = rt::Collection::New();
    rt::CollectionPtr actividades = rt::Collection::New();
    rt::CollectionPtr entidades = rt::Collection::New();
    rt::CollectionPtr observaciones = rt::Collection::New();
    // Must come before the loop: an R18 record writes the marks of its own country, and blanking
    // afterwards would wipe them.
    trap.Step([&] { BorrarGruposPaises(p_colDatos); });

    while (trap.Ok() && p_Registros->Count() > 0) {
        trap.Step([&] {
            const std::string registro = p_Registros->Item(1).ToStr();
            const std::string tipo = strTipoRegistro(registro);
            bool ok;
            if (tipo == "R12")
                ok = booCargarRegistroGrupo(registro, p_strReferencia, p_colDatos, "SOCIO", socios, p_colErrores);
            else if (tipo == "R13")
                ok = booCargarRegistroGrupo(registro, p_strReferencia, p_colDatos, "PARTICIPE", participes,
                                            p_colErrores);
            else if (tipo == "R14")
                ok = booCargarRegistroGrupo(registro, p_strReferencia, p_colDatos, "ACTIVIDAD", actividades,
                                            p_colErrores);
            else if (tipo == "R15")
                ok = booCargarRegistroGrupo(registro, p_strReferencia, p_colDatos, "ENTIDAD", entidades,
                                            p_colErrores);
            else if (tipo == "P00MR" || tipo == "P00FE" || tipo == "P00IM" || tipo == "P00P2")
                ok = booCargarRegistroPartida(registro, p_strReferencia, p_colDatos, p_colErrores);
            else if (tipo == "R18")
                ok = booCargarRegistroOperacion(registro, p_strReferencia, p_colDatos, p_colErrores);
            else if (tipo == "R19")
                ok = booCargarRegistroObservaciones(registro, observaciones);
            else {
                // These three types leave their own name in PER_DAT_CENS of OTROS and then load
                // like an ordinary record. With two of them in one declaration, the later one
                // overwrites the name left by the earlier.
                if (tipo == "R07" || tipo == "R08" || tipo == "R09") {
                    rt::CollectionPtr otros = p_colDatos->Col("OTROS");
                    clsGestorObjetos->AsignarValor("OTROS", "PER_DAT_CENS", rt::Variant(tipo), otros);
                }
                ok = booCargarRegistroNormal(registro, p_strReferencia, p_colDatos, p_colErrores);
            }
            // The loaders report failure by returning false; Fail passes that on to the trap,
            // whose state ends the loop.
            if (!ok) trap.Fail();
        });
        // The record goes, also when its loader failed.
        trap.Step([&] { p_Registros->Remove(1); });
    }

    // A collection gets its key when it holds at least one item. Without R12 records no
    // COLECCION_SOCIOS is added here, so a reader must test for the key and not expect an empty
    // collection.
    trap.Then([&] {
        const struct {
            const char* clave;
            rt::CollectionPtr& coleccion;
        } anexos[] = {{"COLECCION_SOCIOS", socios},
                      {"COLECCION_PARTICIPES", participes},
                      {"COLECCION_ACTIVIDADES", actividades},
                      {"COLECCION_ENTIDADES", entidades},
                      {"COLECCION_OBSERVACIONES", observaciones}};
        for (const auto& anexo : anexos)
            if (anexo.coleccion->Count() > 0) p_colDatos->Add(rt::Variant(anexo.coleccion), anexo.clave);
    });
    return trap.Ok();
}

// Finds the property of a box through the same index as booCargarRegistroOperacion, so both reach
// the same fields. A box missing from the index, an object missing from p_colDatos or a suffixed
// property missing from the instance is passed over without an entry.
void clsMI036::BorrarGruposPaises(rt::CollectionPtr& p_colDatos) {
    for (int32_t partida = kPrimerPais; partida < kPrimerPais + kPaises; ++partida) {
        std::string objeto, propiedad;
        if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad)) continue;
        if (!p_colDatos->Contains(objeto)) continue;
        rt::CollectionPtr instancia = p_colDatos->Col(objeto);
        for (const char* sufijo : {"", "_SI", "_NO", "_DES", "_REV"})
            if (instancia->Contains(propiedad + sufijo))
                clsGestorObjetos->AsignarValor(objeto, propiedad + sufijo, rt::Variant(std::string()), instancia);
    }
}

// Writes each mapped value into the object that the value itself names, so one record may fill
// several objects. The first value that cannot be stored adds entry 184 and ends the record; the
// values stored before it remain.
bool clsMI036::booCargarRegistroNormal(const std::string& p_strRegistro, const std::string& p_strReferencia,
                                       rt::CollectionPtr& p_colDatos, rt::CollectionPtr& p_colErrores) {
    bool ok = false;
    rt::Trap trap("booCargarRegistroNormal");
    trap.Step([&] {
        rt::CollectionPtr valores = rt::Collection::New();
        clsProcesadorFicheros->booFTO_MAP(p_strRegistro, valores);
        for (const rt::Variant& v : *valores) {
            const rt::CollectionPtr item = v.Col();
            const std::string objeto = item->Item("OBJETO").ToStr();
            const std::string propiedad = item->Item("PROPIEDAD").ToStr();
            if (!booAsignarValorFIC_MEM(objeto, propiedad, item->Item("VALOR").ToStr(), p_colDatos)) {
                Anotar("184", "GRV", Texto("184", "GRV") + objeto + " - " + propiedad, p_strReferencia,
                       p_colErrores);
                return;
            }
        }
        ok = true;
    });
    return ok && trap.Ok();
}

// Turns one record into a new instance of p_strObjeto, numbered in record order. The values go
// straight into that instance with booAsignarFIC_MEM, because booAsignarValorFIC_MEM would look
// for the object by its name in p_colDatos, and the annex instances are kept in p_Coleccion. A
// value that names another object refuses the record with entry 185.
bool clsMI036::booCargarRegistroGrupo(const std::string& p_strRegistro, const std::string& p_strReferencia,
                                      rt::CollectionPtr& p_colDatos, const std::string& p_strObjeto,
                                      rt::CollectionPtr& p_Coleccion, rt::CollectionPtr& p_colErrores) {
    bool ok = false;
    rt::Trap trap("booCargarRegistroGrupo");
    trap.Step([&] {
        // The number follows from the instances already held: with two SOCIO instances present,
        // the next one is 3 and its key is "SOCIO_3".
        const int16_t numero = rt::Variant(p_Coleccion->Count() + 1).ToInt();
        rt::CollectionPtr instancia = rt::Collection::New();
        clsGestorObjetos->booCrearObjeto(p_strObjeto, instancia);
        // Added before the values are read, so a record that fails further on leaves its
        // unfinished instance in the collection; the false result then ends the load.
        p_Coleccion->Add(rt::Variant(instancia), p_strObjeto + "_" + std::to_string(numero));

        rt::CollectionPtr valores = rt::Collection::New();
        if (!clsProcesadorFicheros->booFTO_MAP(p_strRegistro, valores)) return;
        for (const rt::Variant& v : *valores) {
            const rt::CollectionPtr item = v.Col();
            if (item->Item("OBJETO").ToStr() != p_strObjeto) {
                Anotar("185", "GRV", Texto("185", "GRV"), p_strReferencia, p_colErrores);
                return;
            }
            if (!FuncGenerales::booAsignarFIC_MEM(*clsGestorObjetos, p_strObjeto, item->Item("PROPIEDAD").ToStr(),
                                                  item->Item("VALOR").ToStr(), instancia)) {
                Anotar("184", "GRV", Texto("184", "GRV"), p_strReferencia, p_colErrores);
                return;
            }
        }
        ok = true;
    });
    return ok && trap.Ok();
}

// Stores the value of one box, whose number leads through the box index to an object and a
// property. Each kind of failure has its own entry, with the box text as it stood in the record:
// 159 for a box without a property, 184 for a value that could not be stored, 183 for a yes/no
// mark that could not be set.
bool clsMI036::booCargarRegistroPartida(const std::string& p_strRegistro, const std::string& p_strReferencia,
                                        rt::CollectionPtr& p_colDatos, rt::CollectionPtr& p_colErrores) {
    bool ok = false;
    rt::Trap trap("booCargarRegistroPartida");
    trap.Step([&] {
        // The record type, the box number and the value (the third field and
        // all that follow it).
        rt::CollectionPtr campos = rt::Collection::New();
        clsProcesadorFicheros->booFTO_COL(p_strRegistro, campos);
        const std::string tipo = campos->Item(1).ToStr();
        const std::string textoPartida = campos->Item(2).ToStr();
        std::string valor;
        // The parts are joined with nothing between them: "AB" and "CD" become "ABCD". A record of
        // two fields gives an empty value.
        for (int32_t i = 3; i <= campos->Count(); ++i) valor += campos->Item(i).ToStr();

        const int16_t partida = rt::DoubleToInteger(rt::Val(textoPartida));
        // The first of two conversions: this one is given the record type, and
        // booAsignarValorFIC_MEM later converts the result for the target property.
        valor = FuncGenerales::strConvertirValorFIC(tipo, valor);
        std::string objeto, propiedad;
        if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad)) {
            Anotar("159", "GRV", Texto("159", "GRV") + textoPartida, p_strReferencia, p_colErrores);
            return;
        }
        if (!booAsignarValorFIC_MEM(objeto, propiedad, valor, p_colDatos)) {
            Anotar("184", "GRV", Texto("184", "GRV") + textoPartida, p_strReferencia, p_colErrores);
            return;
        }
        // Has to follow the assignment, since booAsignarPartida_SI_NO reads the stored value back
        // from the object.
        if (rt::Trim(clsGestorObjetos->strTag(objeto, propiedad)) == "SI_NO" &&
            !booAsignarPartida_SI_NO(objeto, propiedad, p_colDatos)) {
            Anotar("183", "GRV", Texto("183", "GRV") + textoPartida, p_strReferencia, p_colErrores);
            return;
        }
        ok = true;
    });
    return ok && trap.Ok();
}

// Puts an "X" in the mark property that matches the stored answer: for a property TOTAL, "s" or
// "S" marks TOTAL_SI and "n" or "N" marks TOTAL_NO. The opposite mark is left as it was.
bool clsMI036::booAsignarPartida_SI_NO(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                       rt::CollectionPtr& p_colDatos) {
    bool ok = false;
    rt::Trapped("booAsignarPartida_SI_NO", [&] {
        std::string valor;
        rt::CollectionPtr instancia = p_colDatos->Col(p_strObjeto);
        clsGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia);
        valor = rt::UCase(valor);
        std::string espejo;
        if (valor == "S")
            espejo = p_strPropiedad + "_SI";
        else if (valor == "N")
            espejo = p_strPropiedad + "_NO";
        ok = booAsignarValorFIC_MEM(p_strObjeto, espejo, "X", p_colDatos);
    });
    return ok;
}

bool clsMI036::booCargarRegistroOperacion(const std::string& p_strRegistro, const std::string& p_strReferencia,
                                          rt::CollectionPtr& p_colDatos, rt::CollectionPtr& p_colErrores) {
    bool ok = false;
    rt::Trap trap("booCargarRegistroOperacion");
    trap.Step([&] {
        auto campo = [&](const char* nombre) {
            return clsProcesadorFicheros->strFTO_ExtraerCampo(p_strRegistro, nombre, "", 0);
        };
        // Country "3" gives 3 + 10000 = 10003, which lies in the range that BorrarGruposPaises has
        // blanked.
        const int32_t partida = rt::DoubleToLong(rt::Val(campo("PAIS")) + 10000);
        std::string objeto, propiedad;
        if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad)) {
            Anotar("159", "GRV", Texto("159", "GRV") + " " + std::to_string(partida), p_strReferencia,
                   p_colErrores);
            return;
        }
        const std::string superadoSi = campo("SUP_LIM_SI");
        const std::string superadoNo = campo("SUP_LIM_NO");
        const std::string destino = campo("DESTINO");
        const std::string revocacion = campo("REVOCACION");
        const bool marcaSi = EsS(rt::Trim(superadoSi));
        // A failed write does not stop the writes behind it; this flag remembers it, and a single
        // entry 184 covers the whole country group.
        bool guardados = true;
        auto guardar = [&](const std::string& nombre, const std::string& valor) {
            if (!booAsignarValorFIC_MEM(objeto, nombre, valor, p_colDatos)) guardados = false;
        };
        guardar(propiedad + "_SI", EsS(superadoSi) ? "X" : "");
        guardar(propiedad, marcaSi ? "S" : "");
        guardar(propiedad + "_NO", EsS(superadoNo) ? "X" : "");
        // With "S" in SUP_LIM_SI the property keeps the "S" written above, even if SUP_LIM_NO
        // holds "S" too. Otherwise SUP_LIM_NO decides: "S" there gives "N", anything else leaves
        // the property blank.
        if (!marcaSi) guardar(propiedad, EsS(rt::Trim(superadoNo)) ? "N" : "");
        guardar(propiedad + "_DES", EsS(destino) ? "X" : "");
        guardar(propiedad + "_REV", EsS(revocacion) ? "X" : "");
        if (!guardados) {
            Anotar("184", "GRV", Texto("184", "GRV") + " " + objeto + " - " + propiedad, p_strReferencia,
                   p_colErrores);
            return;
        }
        ok = true;
    });
    return ok && trap.Ok();
}

// Appends the record's single value, so the texts keep the order of the R19 records. A record that
// maps to more than one value is refused; no entry is added here, as the method does not receive
// the entry collection.
bool clsMI036::booCargarRegistroObservaciones(const std::string& p_strRegistro,
                                              rt::CollectionPtr& p_Observaciones) {
    bool ok = false;
    rt::Trapped("booCargarRegistroObservaciones", [&] {
        rt::CollectionPtr valores = rt::Collection::New();
        clsProcesadorFicheros->booFTO_MAP(p_strRegistro, valores);
        if (valores->Count() > 1) return;
        p_Observaciones->Add(valores->ColAt(1)->Item("VALOR"));
        ok = true;
    });
    return ok;
}

// The common way into the declaration's objects for ordinary, box and country records. The value
// is converted first and the object is then found by its name in p_colDatos, so a value that does
// not convert leaves the object untouched. No entry is added here: the callers turn the false
// result into one that names the record's data.
bool clsMI036::booAsignarValorFIC_MEM(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                      const std::string& p_strValor, rt::CollectionPtr& p_colDatos) {
    bool ok = false;
    rt::Trapped("Asignar FIC_MEM", [&] {
        rt::Variant valor;
        if (!FuncGenerales::booConvertirFIC_MEM(*clsGestorObjetos, p_strObjeto, p_strPropiedad, p_strValor, valor))
            return;
        rt::CollectionPtr instancia = p_colDatos->Col(p_strObjeto);
        clsGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, valor, instancia);
        ok = true;
    });
    return ok;
}

}  // namespace qjm
