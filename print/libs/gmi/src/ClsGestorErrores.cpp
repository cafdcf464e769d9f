/*
 * Turns error entries into fixed-width records and appends them to the print error file.
 * booInicializar has to succeed first, because both the record layout and the width of the
 * description come from the formats held by procesador_, and strFicheroErrores has to name the
 * file before a save. Each public save opens the file once, passes its entries to EscribirEntrada
 * and closes it. EscribirEntrada reads the entry, cuts the description into pieces and writes one
 * record for each piece.
 */
#include "gmi/ClsGestorErrores.h"

#include "common/WMZ_FIC.h"
#include "gfic/clsProcesadorFicheros.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace gmi {

// The print error file opened for appending, for the length of one call.
// It holds taxpayer data: a missing one (the module deletes the file it was
// handed at the start of the run) is created readable by its owner only,
// and it is never written through a link.
class ClsGestorErrores::Salida {
  public:
    explicit Salida(const std::string& path) : file_(WMZ_FIC::FicheroPrivado::Anadir(path)) {}
    void Linea(const std::string& text) { file_.PrintLine(text); }
    // Closing is a call of its own so that an error raised by it falls inside the caller's trapped
    // step and counts in the answer.
    void Cerrar() { file_.Close(); }

  private:
    WMZ_FIC::FicheroPrivado file_;
};

ClsGestorErrores::ClsGestorErrores() {
    // A failure here leaves procesador_ null instead of leaving the constructor. The object can
    // still be created, and booInicializar and EscribirEntrada raise ObjectNotSet when they find
    // the null pointer.
    try {
        procesador_ = std::make_unique<gfic::clsProcesadorFicheros>();
    } catch (...) {
    }
}

// Defined here because the header only declares clsProcesadorFicheros, and unique_ptr needs the
// complete type to delete it.
ClsGestorErrores::~ClsGestorErrores() = default;

bool ClsGestorErrores::booInicializar(const std::string& p_strFichero) {
    // Stays false when the step raises, so an error and a refused formats file give the caller the
    // same answer.
    bool ok = false;
    rt::Trapped("Formato De Errores", [&] {
        if (!procesador_) rt::Raise(rt::err::ObjectNotSet);
        ok = procesador_->booFormatos_Cargar(p_strFichero);
    });
    return ok;
}

bool ClsGestorErrores::booActualizarColeccionErrores(int16_t p_intNumeroDeclaracion,
                                                     const std::string& p_strCodigo,
                                                     const std::string& p_strTipo,
                                                     const std::string& p_strDescripcion,
                                                     const std::string& p_strReferencia,
                                                     rt::CollectionPtr& p_colErrores) {
    return rt::Trapped("Actualizar Coleccion de Errores", [&] {
        if (!p_colErrores) rt::Raise(rt::err::ObjectNotSet);
        rt::CollectionPtr entrada = rt::Collection::New();
        entrada->Add(rt::Variant(p_intNumeroDeclaracion), "CORRELATIVO");
        entrada->Add(rt::Variant(p_strCodigo), "CODIGO");
        entrada->Add(rt::Variant(p_strTipo), "TIPO");
        entrada->Add(rt::Variant(p_strDescripcion), "DESCRIPCION");
        entrada->Add(rt::Variant(p_strReferencia), "REFERENCIA");
        // The entry goes in without a key so that several errors with the same code can stand in
        // one list; they are told apart by position only.
        p_colErrores->Add(rt::Variant(entrada));
    });
}

bool ClsGestorErrores::booGrabarError(const rt::CollectionPtr& p_Errores) {
    rt::Trap trap("Grabar Error");
    bool ok = false;
    trap.Step([&] {
        Salida salida(strFicheroErrores);
        // ok carries the result of the entry and trap that of opening and closing; both must hold
        // for a true answer.
        ok = EscribirEntrada(salida, p_Errores);
        salida.Cerrar();
    });
    return ok && trap.Ok();
}

bool ClsGestorErrores::booGrabarListaErrores(const rt::CollectionPtr& p_Errores) {
    rt::Trap trap("Grabar Error");
    bool ok = false;
    trap.Step([&] {
        Salida salida(strFicheroErrores);
        // An empty list is a success, though the file has been opened for it and so created if it
        // was missing.
        ok = true;
        for (const rt::Variant& item : *p_Errores) {
            rt::CollectionPtr entrada = item.Col();
            if (!EscribirEntrada(salida, entrada)) {
                // Leaves the loop, not the step, so the file is still closed. Records already
                // written for earlier entries stay in the file.
                ok = false;
                break;
            }
        }
        salida.Cerrar();
    });
    return ok && trap.Ok();
}

bool ClsGestorErrores::booGrabarErrorEjGrave(const std::string& p_strDescripcion,
                                             const std::string& p_strRef) {
    // A grave error of the run, outside any declaration: type "GRV" like
    // every other grave entry, so that the main program sees it, and
    // declaration number 0.
    rt::CollectionPtr entrada;
    rt::CollectionPtr lista = rt::Collection::New();
    if (!booActualizarColeccionErrores(0, strCodigoErroresEjecucion, "GRV", p_strDescripcion, p_strRef,
                                       lista))
        return false;
    // Positions count from 1, and the local list holds just the entry added above.
    entrada = lista->ColAt(1);
    return booGrabarError(entrada);
}

bool ClsGestorErrores::EscribirEntrada(Salida& salida, const rt::CollectionPtr& entrada) {
    int16_t correlativo = 0;
    std::string codigo, tipo, descripcion, referencia;
    // All five items are read before anything is written, so an entry that lacks one of them adds
    // no record.
    if (!rt::Trapped("Escribir Fichero Errores", [&] {
            if (!procesador_) rt::Raise(rt::err::ObjectNotSet);
            correlativo = entrada->Item("CORRELATIVO").ToInt();
            codigo = entrada->Item("CODIGO").ToStr();
            tipo = entrada->Item("TIPO").ToStr();
            descripcion = entrada->Item("DESCRIPCION").ToStr();
            referencia = entrada->Item("REFERENCIA").ToStr();
        }))
        return false;

    std::vector<std::string> piezas;
    rt::Trapped("Descomponer Descripción", [&] {
        const int32_t width = procesador_->lngLongitudCampo("ERROR", "", "DESCRIPCION_ERROR");
        piezas = DescomponerDescripcion(descripcion, width);
    });
    // An entry without a description still writes its record: a grave error
    // must never vanish from the file.
    if (piezas.empty()) piezas.emplace_back();

    for (const std::string& pieza : piezas) {
        rt::CollectionPtr valores = rt::Collection::New();
        // The values are matched to the fields of "ERROR" by position, so their order and the
        // empty ones between them must follow the formats file.
        for (const std::string& v : {std::to_string(correlativo), std::string(), referencia, std::string(),
                                     codigo, std::string(), tipo, std::string(), pieza})
            valores->Add(rt::Variant(v));
        const std::string registro = procesador_->strCOL_FTO("ERROR", valores);
        if (!rt::Trapped("Escritura De Fichero Errores", [&] { salida.Linea(registro); })) return false;
        // From the second piece on the record is a continuation, while the number and the
        // reference are repeated. A description cut in three gives one record with the real code
        // and type and two with "000" and "-----".
        codigo = "000";
        tipo = "-----";
    }
    return true;
}

std::vector<std::string> ClsGestorErrores::DescomponerDescripcion(const std::string& descripcion,
                                                                  int32_t width) {
    std::vector<std::string> piezas;
    // Cut as UTF-32 so that the width counts characters and an accented letter is never split
    // between two records.
    std::u32string resto = rt::ToU32(descripcion);
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    while (!resto.empty()) {
        size_t take;
        size_t next;
        // Without a usable width one character is taken at a time; taking zero would leave the
        // loop without progress.
        if (w == 0) {
            take = next = 1;
        } else if (resto.size() <= w) {
            take = next = resto.size();
        } else {
            // The last blank among positions 2 .. W + 1 (1-based).
            size_t blank = 0;
            // The search starts one past the field, since a blank there means the first W
            // characters end on a whole word. It stops at 2 because a cut at a leading blank would
            // give an empty piece. With width 10, "Error en la linea" has its last usable blank at
            // 9 and gives "Error en" and " la linea".
            for (size_t p = w + 1; p >= 2; --p) {
                if (resto[p - 1] == U' ') {
                    blank = p;
                    break;
                }
            }
            if (blank != 0) {
                take = blank - 1;  // the blank starts the rest
                next = blank - 1;
            } else {
                take = next = resto[0] == U' ' ? w + 1 : w;
            }
        }
        piezas.push_back(rt::FromU32(resto.substr(0, take)));
        resto.erase(0, next);
    }
    return piezas;
}

}  // namespace gmi
