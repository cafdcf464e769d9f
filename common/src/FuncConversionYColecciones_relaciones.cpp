// Relation tables: the loader of the "_TAB" files and its small collection
// routines.

#include <optional>

#include "common/FuncConversionYColecciones.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace FuncConversionYColecciones {

namespace {

// Heads the boxes about the contents of a file, while the next title names the trap of the loading
// itself.
constexpr const char* kTituloCompilacion = "Compilación";
constexpr const char* kTituloCarga = "Carga Tabla Relaciones";
// The key of the list of boxes in a loaded table.
constexpr const char* kClaveLista = "RELACION";

// booDescomponerCadena turns these control characters into spaces before it looks for the
// separator, so none of them can serve as one.
bool EsBlanco(char32_t c) {
    return c == 0 || c == 9 || c == 10 || c == 13 || c == 27;
}

// A count as the files write it: the number at the start of the text (0
// without one), to the nearest 16-bit integer; too large raises 6.
int16_t Cuenta(std::string_view texto) {
    return rt::DoubleToInteger(rt::Val(texto));
}

// n counts from 1. Upper-casing and trimming let the result be compared directly with the keywords
// and the names of the list.
std::string Campo(const rt::CollectionPtr& campos, int32_t n) {
    return rt::UCase(rt::Trim(rt::CStr(campos->Item(n))));
}

// One file being loaded into one table.
class CargaRelaciones {
  public:
    // The trap is the caller's own, held by reference, so it must outlive this object. Sharing it
    // lets a step that fails in here end the reading loop of booCargarTablaRelaciones.
    CargaRelaciones(std::string_view fichero, const rt::CollectionPtr& tabla, rt::Trap& trap)
        : fichero_(fichero), tabla_(tabla), trap_(trap) {}

    // Handles one line, already upper-cased and trimmed and not a comment.
    void Linea(const std::string& linea) {
        prefijo_ = "Error en la carga del fichero '" + fichero_ + "'\r\n\r\n" + linea + "\r\n\r\n";
        rt::CollectionPtr campos = rt::Collection::New();
        // Empty sections are dropped and not counted: "A||B" has two fields.
        booDescomponerCadena(linea, campos, "|", false, false);
        if (campos->Count() == 0) return;
        // An empty table means the variables are still being read. LISTA puts the first entries
        // into it, and from the next line on the lines are relations. PARTIDAS and CARGA must
        // therefore stand before LISTA.
        if (tabla_->Count() == 0) {
            Variable(campos);
        } else {
            Registro(campos);
        }
    }

    // One box is enough to stop the loading after the current line and to make its answer false.
    bool HuboMensaje() const { return mensajes_ > 0; }

  private:
    void Mensaje(const std::string& texto) {
        rt::MsgBox(prefijo_ + texto, rt::vbOKOnly + rt::vbExclamation, kTituloCompilacion);
        ++mensajes_;
    }

    // A box of the list. The key of the list itself names no box.
    bool EsPartida(const std::string& nombre) const {
        // The key of the list exists in the table like the names do. Without the first test a
        // relation line could name it and add entries to the list itself.
        return !rt::EqualsNoCase(nombre, kClaveLista) && booExisteClave(tabla_, nombre);
    }

    void Variable(const rt::CollectionPtr& campos) {
        if (campos->Count() != 2) {
            Mensaje("Número de secciones incorrecto en la sección [VARIABLES]");
            return;
        }
        std::string nombre, valor;
        trap_.Step([&] {
            nombre = Campo(campos, 1);
            valor = Campo(campos, 2);
        });
        // These variables are accepted but not stored, though they still need exactly two
        // sections.
        if (nombre == "MODELO" || nombre == "TITULO" || nombre == "DESCRIPCION") {
            return;
        }
        if (nombre == "CARGA") {
            if (valor == "NORMAL" || valor == "SIMETRICA") {
                simetrica_ = valor == "SIMETRICA";
            } else {
                Mensaje("Valor incorrecto para la variable CARGA, debe NORMAL ó SIMETRICA");
            }
            return;
        }
        if (nombre == "PARTIDAS") {
            // partidas_ starts at 0, so a count that cannot be converted on its first reading also
            // ends in the box below.
            trap_.Step([&] { partidas_ = Cuenta(valor); });
            if (partidas_ <= 1) Mensaje("Valor incorrecto para la variable PARTIDAS, debe un valor mayor que 1");
            return;
        }
        if (nombre == "LISTA") {
            rt::CollectionPtr nombres = rt::Collection::New();
            // The names are indexed by themselves, so a repeated one is refused and joins the
            // next. With PARTIDAS 3, "A,A,B" gives "A" and "AB", and the count of 2 brings up the
            // box.
            booDescomponerCadena(valor, nombres, ",", false, true);
            if (nombres->Count() != partidas_) {
                Mensaje(
                    "No coincide el número de partidas declarado en la variable PARTIDAS, con el número de "
                    "partidas declaradas en la lista.");
                return;
            }
            rt::CollectionPtr lista = rt::Collection::New();
            // Adding the list ends the variables section. Each name then gets an empty collection
            // under its own key, so a list of "A,B" leaves three entries in the table.
            trap_.Step([&] { tabla_->Add(lista, kClaveLista); });
            for (const rt::Variant& partida : *nombres) {
                trap_.Step([&] { lista->Add(partida); });
                trap_.Step([&] { tabla_->Add(rt::Collection::New(), rt::CStr(partida)); });
            }
            return;
        }
        Mensaje("Variable no tratable en la sección VARIABLES: '" + nombre + "'.");
    }

    void Registro(const rt::CollectionPtr& campos) {
        if (campos->Count() < 2) {
            Mensaje("Número de secciones incorrecto en la sección [TABLA]");
            return;
        }
        std::string partida;
        int16_t relacionadas = 0;
        trap_.Step([&] { partida = Campo(campos, 1); });
        trap_.Step([&] { relacionadas = Cuenta(rt::CStr(campos->Item(2))); });
        if (!EsPartida(partida)) {
            Mensaje("No existe la partida '" + partida + "' en la lista de partidas declaradas.");
            return;
        }
        // The two extra fields are the name and the count: "A|2|B|C" has four fields, which
        // matches 2 + 2.
        if (campos->Count() != relacionadas + 2) {
            Mensaje("El número de partidas declarado en la linea de la tabla no coincide con el declarado.");
            return;
        }
        for (int32_t n = 3; n <= relacionadas + 2; ++n) {
            const std::string relacionada = Campo(campos, n);
            if (!EsPartida(relacionada)) {
                Mensaje("No existe la partida '" + relacionada + "' en la lista de partidas declaradas.");
                // The remaining names of the line are still checked, so a single line can bring up
                // several boxes.
                continue;
            }
            // The related name is also its key, so a relation should be written once. With CARGA
            // SIMETRICA, "A|1|B" also adds A under B, and a later "B|1|A" would repeat both keys.
            trap_.Step([&] { tabla_->Col(partida)->Add(relacionada, relacionada); });
            if (simetrica_) trap_.Step([&] { tabla_->Col(relacionada)->Add(partida, partida); });
        }
    }

    std::string fichero_;
    rt::CollectionPtr tabla_;
    rt::Trap& trap_;
    std::string prefijo_;
    bool simetrica_ = false;
    int16_t partidas_ = 0;
    int mensajes_ = 0;
};

}  // namespace

// The given table is emptied before the file is opened, and entries loaded before a failure stay
// in it. Its contents count only when the answer is true.
bool booCargarTablaRelaciones(std::string_view p_strFichero, const rt::CollectionPtr& p_colTabla) {
    rt::Trap trap(kTituloCarga);
    std::optional<rt::TextFile> fichero;
    trap.Step([&] {
        if (!p_colTabla) rt::Raise(rt::err::ObjectNotSet);
        p_colTabla->Clear();
        fichero.emplace(rt::TextFile::Open(p_strFichero, rt::OpenMode::Input));
    });
    // Leaving here guarantees that fichero holds an open file for the loop and for the Close
    // below.
    if (trap.Failed()) return false;

    CargaRelaciones carga(p_strFichero, p_colTabla, trap);
    std::string linea;
    // Reading ends at the end of the file, at a failed step or after a line that brought up a box.
    while (trap.Ok() && !carga.HuboMensaje()) {
        bool leida = false;
        if (!trap.Step([&] { leida = fichero->ReadLine(linea); }) || !leida) break;
        // Upper-casing the whole line makes keywords and names independent of case, and the names
        // are stored in upper case.
        const std::string texto = rt::UCase(rt::Trim(linea));
        if (texto.empty() || texto.front() == ';') continue;
        carga.Linea(texto);
    }
    trap.Step([&] { fichero->Close(); });
    return trap.Ok() && !carga.HuboMensaje();
}

bool booAgregarTablaRelaciones(std::string_view p_strFichero, std::string_view p_strClave,
                               const rt::CollectionPtr& p_colTablas) {
    bool agregada = false;
    rt::Trap trap("Agregar Tabla Relaciones");
    trap.Step([&] {
        // The file is loaded into a table of its own, so a failed load leaves p_colTablas
        // untouched. agregada is set after the Add, so a refused addition also answers false.
        rt::CollectionPtr tabla = rt::Collection::New();
        if (!booCargarTablaRelaciones(p_strFichero, tabla)) return;
        if (!p_colTablas) rt::Raise(rt::err::ObjectNotSet);
        p_colTablas->Add(tabla, p_strClave);
        agregada = true;
    });
    return agregada;
}

bool booDescomponerCadena(std::string_view p_strCadena, const rt::CollectionPtr& p_colPartes,
                          std::string_view p_strSeparador, bool p_booPermitirVacias, bool p_booIndexar) {
    bool completa = true;
    rt::Trap trap("Descomponer Cadena");
    trap.Step([&] {
        if (!p_colPartes) rt::Raise(rt::err::ObjectNotSet);
        p_colPartes->Clear();
        // Indexing overrides the permission for empty parts, since a part is its own key.
        const bool vacias = p_booIndexar ? false : p_booPermitirVacias;
        size_t at = 0;
        const bool haySeparador = !p_strSeparador.empty();
        // Only the first character of the separator counts, read as a whole UTF-8 character. With
        // an empty separator the text stays in one part.
        const char32_t separador = haySeparador ? rt::Utf8Next(p_strSeparador, at) : U'\0';
        std::string parte;
        size_t pos = 0;
        while (pos < p_strCadena.size()) {
            char32_t c = rt::Utf8Next(p_strCadena, pos);
            if (EsBlanco(c)) c = U' ';
            if (haySeparador && c == separador) {
                // A refused part is not started again: what follows up to
                // the next separator joins it.
                if (booAgregarParte(parte, vacias, p_booIndexar, p_colPartes)) {
                    parte.clear();
                } else {
                    completa = false;
                }
            } else {
                rt::Utf8Append(parte, c);
            }
        }
        // The last part has no separator after it and is added here: for "A,B" the loop adds "A"
        // and this call adds "B".
        if (!booAgregarParte(parte, vacias, p_booIndexar, p_colPartes)) completa = false;
    });
    return completa && trap.Ok();
}

// The answer tells whether a step failed, not whether something was added. An empty part that is
// skipped answers true, so booDescomponerCadena starts the next part afresh.
bool booAgregarParte(std::string_view p_strParte, bool p_booPermitirVacias, bool p_booIndexar,
                     const rt::CollectionPtr& p_colPartes) {
    rt::Trap trap("Agregar Parte");
    return trap.Step([&] {
        const std::string parte = rt::Trim(p_strParte);
        if (parte.empty() && !p_booPermitirVacias) return;
        if (!p_colPartes) rt::Raise(rt::err::ObjectNotSet);
        if (p_booIndexar) {
            p_colPartes->Add(parte, parte);
        } else {
            p_colPartes->Add(parte);
        }
    });
}

bool booExisteClave(const rt::CollectionPtr& p_Col, std::string_view p_strClave) {
    // A collection that cannot be asked counts as holding the key, as a
    // refused addition would.
    if (!p_Col) return true;
    return p_Col->Contains(p_strClave);
}

}  // namespace FuncConversionYColecciones
