/*
 * Stands in for the print processor and the progress window by recording what a run asks of them,
 * without printing. The processor's operations pass through Anotar, which appends them to
 * llamadas_ in call order, and De picks out those of one operation.
 */
#include "qjm/Registro.h"

#include <algorithm>

#include "rt/files.h"
#include "rt/strings.h"

namespace qjm {

namespace {

// An object is noted as its type name in parentheses instead of being asked for a text.
std::string Texto(const rt::Variant& v) {
    return v.IsObject() ? std::string("(") + v.TypeName() + ")" : v.ToStr();
}

}  // namespace

// ---- Print processor ---------------------------------------------------------------

void clsProcesadorImpresionRegistro::Anotar(Llamada llamada) {
    llamadas_.push_back(std::move(llamada));
    // Runs after the call is stored, so the callback finds it already in the record.
    if (alLlamar) alLlamar(llamadas_.back());
}

std::vector<clsProcesadorImpresionRegistro::Llamada> clsProcesadorImpresionRegistro::De(
    const std::string& p_strOperacion) const {
    // Copies, so later calls do not alter a list already taken.
    std::vector<Llamada> out;
    std::copy_if(llamadas_.begin(), llamadas_.end(), std::back_inserter(out),
                 [&](const Llamada& l) { return l.operacion == p_strOperacion; });
    return out;
}

bool clsProcesadorImpresionRegistro::booCargar(const std::string& p_strFichero) {
    // Noted before the file is read: a failed load is recorded too, and alLlamar runs while the
    // file is still unread.
    Anotar({"Cargar", p_strFichero, {}, {}, {}});
    try {
        rt::ReadAllLines(p_strFichero);
        return true;
    } catch (...) {
        return false;
    }
}

void clsProcesadorImpresionRegistro::strBorradorWMF(const std::string& p_strFichero) {
    Anotar({"BorradorWMF", p_strFichero, {}, {}, {}});
}

void clsProcesadorImpresionRegistro::strImpresora(const std::string& p_strImpresora) {
    Anotar({"Impresora", rt::Trim(p_strImpresora), {}, {}, {}});
}

void clsProcesadorImpresionRegistro::strRutaArchivo(const std::string& p_strRuta) {
    Anotar({"RutaArchivo", rt::Trim(p_strRuta), {}, {}, {}});
}

bool clsProcesadorImpresionRegistro::booInicializarImpresora() {
    Anotar({"InicializarImpresora", {}, {}, {}, {}});
    return true;
}

void clsProcesadorImpresionRegistro::ImprimirPagina(rt::CollectionPtr& p_Valores,
                                                    const std::string& p_strPagina,
                                                    const std::string& p_strTitulo, bool) {
    Llamada llamada{"ImprimirPagina", p_strPagina, p_strTitulo, {}, {}};
    // The values are copied as text, so the record stays the same when the caller refills the
    // table for another page. A null table gives a page without values.
    if (p_Valores)
        for (int32_t i = 1; i <= p_Valores->Count(); ++i)
            llamada.valores[p_Valores->KeyAt(i)] = Texto(p_Valores->Item(i));
    Anotar(std::move(llamada));
}

void clsProcesadorImpresionRegistro::COL_ImprimirAnexo(rt::CollectionPtr& p_Datos,
                                                       const std::string& p_strPagina) {
    Llamada llamada{"ImprimirAnexo", p_strPagina, {}, {}, {}};
    // The items are taken from the front and removed, as the processor does.
    while (p_Datos && p_Datos->Count() > 0) {
        const rt::CollectionPtr item = p_Datos->ColAt(1);
        llamada.items.push_back({item->Item("K_VALOR").ToStr(), item->Item("K_PX").ToLng(),
                                 item->Item("K_PY").ToLng(), item->Item("K_ALIN").ToStr(),
                                 item->Item("K_LON").ToLng()});
        p_Datos->Remove(1);
    }
    // Noted after the loop, so alLlamar sees the complete item list and p_Datos already empty.
    Anotar(std::move(llamada));
}

void clsProcesadorImpresionRegistro::FinalizarDocumento() {
    Anotar({"FinalizarDocumento", {}, {}, {}, {}});
}

// ---- Progress window -----------------------------------------------------------------

rt::Currency clsGestorProgresoRegistro::curProgreso() {
    // The filled part of the bar, a whole percentage from 0 to 100.
    const int64_t entero = std::clamp<int64_t>(curProgreso_.Units(), 0, 100);
    return rt::Currency::FromUnits(entero);
}

void clsGestorProgresoRegistro::curProgreso(rt::Currency p_curProgreso) {
    curProgreso_ = p_curProgreso;
    // Keeps the value as given: 250 stays 250 here, while the getter answers 100.
    progresos_.push_back(p_curProgreso);
}

}  // namespace qjm
