// HQ036_MAIN: the section-progress gate and the form look-ups.

#include "hq/HQ036_MAIN_secciones.h"

#include <map>
#include <set>

#include "Comun.h"
#include "SeccionesGrabadas.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/VarGlobal.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace hq::HQ036_MAIN {

namespace {

// Indexes of the sections whose screens are asked about specially.
constexpr int32_t kSeccionIRPF = 2;
constexpr int32_t kSeccionIVA = 3;
// The order of a section without a row.
constexpr int32_t kOrdenSinFila = 99;

// The saved sections of each declaration this copy has worked on, by key.
std::map<std::string, std::set<int32_t>>& Marcas() {
    // Created on first use and kept until the process ends. The marks live in memory only, so a
    // restarted program begins with none.
    static std::map<std::string, std::set<int32_t>> marcas;
    return marcas;
}

// Both parts are trimmed and folded, so that the same declaration typed differently finds the same
// marks. The control character between them keeps the parts apart: without it "AB" with "C" and
// "A" with "BC" would share one key.
std::string strClave(const ClaveDeclaracion& p_Clave) {
    return rt::FoldKey(rt::Trim(p_Clave.strNif)) + '\x1f' + rt::FoldKey(rt::Trim(p_Clave.strNombre));
}

// One row of DATOS_GRABADOS, its fields in the order of the columns in the SELECT of
// booDatosGrabados.
struct Seccion {
    int32_t indice = 0;
    int32_t orden = 0;
    std::string descripcion;
};

}  // namespace

namespace detail_secciones {

// Once the entry is gone, booDatosGrabados treats each installed section of the declaration as
// pending again. Erasing a key without marks does nothing.
void Olvidar(const ClaveDeclaracion& p_Clave) {
    Marcas().erase(strClave(p_Clave));
}

}  // namespace detail_secciones

// Takes the NIF from DECLARANTE and the name from DECLARACION, so p_Datos must hold both objects.
// After an error the key comes back blank in both parts rather than half filled.
ClaveDeclaracion ClaveDe(const rt::CollectionPtr& p_Datos) {
    ClaveDeclaracion clave;
    rt::Trap trap("Datos Grabados");
    trap.Step([&] {
        rt::CollectionPtr declarante = p_Datos->Col("DECLARANTE");
        rt::CollectionPtr declaracion = p_Datos->Col("DECLARACION");
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        objetos.RecuperarValor("DECLARANTE", "NIF", clave.strNif, declarante);
        objetos.RecuperarValor("DECLARACION", "NOMBRE_DECLARACION", clave.strNombre, declaracion);
    });
    return trap.Ok() ? clave : ClaveDeclaracion{};
}

// Tells whether the section p_intIndex may be used, judged by the pending section: the first one
// by ORDEN without a mark. Say indexes and orders both run from 1 to 5 and 1 to 3 are marked, so 4
// is pending: section 2 is allowed, and section 5 is refused with the description of 4. If the
// step fails before a refusal, the answer stays true.
bool booDatosGrabados(const ClaveDeclaracion& p_Clave, int16_t& p_intIndex, std::string_view p_strIdioma,
                      std::string& p_strDescripcion, bool& p_booPropiaPantalla, bool& p_booIRPF) {
    bool permitido = true;
    rt::Trap trap("Datos Grabados");
    trap.Step([&] {
        // The installed sections in their order; a table that cannot be read
        // gives none (its storage has shown why).
        const std::string columna = p_strIdioma == "E" ? "DES_EUS" : "DES_CAS";
        rt::CollectionPtr filas = rt::Collection::New();
        detail::Escritura().booRecuperarDatosSQL(
            "SELECT [INDEX], [ORDEN], [" + columna + "] FROM [DATOS_GRABADOS] ORDER BY [ORDEN]", {}, filas);

        // An unknown declaration borrows this empty set, so asking about it adds no entry to the
        // map. It is static because grabadas keeps a reference to it.
        static const std::set<int32_t> kNinguna;
        const auto marcas = Marcas().find(strClave(p_Clave));
        const std::set<int32_t>& grabadas = marcas == Marcas().end() ? kNinguna : marcas->second;
        // A section missing from the table keeps 99 and so ranks after those with lower orders; it
        // is refused like any late section.
        int32_t ordenSeccion = kOrdenSinFila;
        bool hayPendiente = false;
        Seccion pendiente;
        for (const rt::Variant& f : *filas) {
            const rt::CollectionPtr fila = f.Col();
            Seccion s{rt::CLng(fila->Item(1)), rt::CLng(fila->Item(2)), rt::CStr(fila->Item(3))};
            if (s.indice == p_intIndex) ordenSeccion = s.orden;
            // The rows come sorted by ORDEN, so the first one without a mark is the pending
            // section. The loop still runs on, because the row of the section asked about may come
            // later.
            if (!hayPendiente && !grabadas.count(s.indice)) {
                hayPendiente = true;
                pendiente = s;
            }
        }

        // Everything is marked, or the table gave no rows: nothing holds the section back.
        if (!hayPendiente) return;
        // The pending section itself is open unless the caller sets p_booPropiaPantalla. That
        // refusal leaves p_strDescripcion untouched, as there is no earlier section to name.
        if (pendiente.indice == p_intIndex) {
            permitido = !p_booPropiaPantalla;
            return;
        }
        // Sections ordered before the pending one stay open; an equal order does not pass here.
        if (ordenSeccion < pendiente.orden) return;
        // A pending section 2 holds back section 3 alone, and only when p_booIRPF is set. With 2
        // pending, section 4 is allowed, and section 3 is refused only with the flag.
        if (pendiente.indice == kSeccionIRPF && !(p_intIndex == kSeccionIVA && p_booIRPF)) return;
        permitido = false;
        p_strDescripcion = pendiente.descripcion;
    });
    return permitido;
}

// A negative index clears all marks of the declaration; zero or more adds that section. The marks
// form a set, so saving a section twice changes nothing.
void GrabarDatos(const ClaveDeclaracion& p_Clave, int16_t& p_intIndex) {
    rt::Trap trap("GrabarDatos");
    trap.Step([&] {
        if (p_intIndex < 0)
            Marcas().erase(strClave(p_Clave));
        else
            Marcas()[strClave(p_Clave)].insert(p_intIndex);
    });
}

// Completes a typed text to the first description of the list that begins with it, compared in
// upper case: " biz" becomes "BIZ" and then the whole of the first description starting so.
// Without a match the text stays trimmed and in upper case. The result tells only whether an error
// occurred, not whether an entry was found.
bool booBuscarCampo(std::string& x_strTexto, std::string_view p_strLista, std::string_view p_strIdioma) {
    rt::Trap trap("booBuscarCampo");
    trap.Step([&] {
        const std::string columna = p_strIdioma == "E" ? "DES_EUS" : "DES_CAS";
        x_strTexto = rt::UCase(rt::Trim(x_strTexto));
        // A blank text would match the first entry, since zero characters of any description equal
        // it.
        if (x_strTexto.empty()) return;
        // Lists that are not loaded become a trapped error, and the method returns false instead
        // of using a null pointer.
        if (!VarGlobal::colListas) rt::Raise(rt::err::ObjectNotSet);
        const int32_t largo = rt::Len(x_strTexto);
        const rt::CollectionPtr lista = VarGlobal::colListas->Col(p_strLista);
        for (const rt::Variant& entrada : *lista) {
            const std::string descripcion = rt::UCase(rt::Trim(rt::CStr(entrada.Col()->Item(columna))));
            if (rt::Left(descripcion, largo) == x_strTexto) {
                x_strTexto = descripcion;
                return;
            }
        }
    });
    return trap.Ok();
}

// Tests the first five characters as they stand, so a leading blank or lower case gives false.
// strObtenerCabecera uses it to leave such a text out of the heading.
bool booSolicitaNif(std::string_view p_strNif) {
    bool solicita = false;
    rt::Trapped("Solicita Nif",
                [&] { solicita = !rt::Trim(p_strNif).empty() && rt::Left(p_strNif, 5) == "SOLIC"; });
    return solicita;
}

// Gives the NIF, two blanks and the trimmed name, or the name alone when booSolicitaNif accepts
// the NIF. An error leaves the heading empty.
std::string strObtenerCabecera(const rt::CollectionPtr& p_Datos) {
    std::string cabecera;
    rt::Trap trap("Obtener Cabecera");
    trap.Step([&] {
        rt::CollectionPtr declarante = p_Datos->Col("DECLARANTE");
        std::string nif;
        std::string nombre;
        gobj::clsgestorObjetos& objetos = detail::Objetos();
        objetos.RecuperarValor("DECLARANTE", "NIF", nif, declarante);
        objetos.RecuperarValor("DECLARANTE", "NOM", nombre, declarante);
        nombre = rt::Trim(nombre);
        cabecera = booSolicitaNif(nif) ? nombre : nif + "  " + nombre;
    });
    return cabecera;
}

// Entries of ERRORES are keyed by "K_" and the code, so code 11 is found under "K_11". Language
// "E" takes DES_EUS and anything else DES_CAS; an error leaves the text empty.
std::string strMensajeListaErrores(std::string_view p_strCodigo, std::string_view p_strIdioma) {
    std::string texto;
    rt::Trap trap("Mensaje lista errores");
    trap.Step([&] {
        if (!VarGlobal::colListas) rt::Raise(rt::err::ObjectNotSet);
        const rt::CollectionPtr entrada =
            VarGlobal::colListas->Col("ERRORES")->Col("K_" + std::string(p_strCodigo));
        texto = rt::CStr(entrada->Item(p_strIdioma == "E" ? "DES_EUS" : "DES_CAS"));
    });
    return texto;
}

}  // namespace hq::HQ036_MAIN
