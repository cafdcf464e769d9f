/*
 * Keeps a register of the open windows with their declarant and declaration. Registrar adds an
 * entry and returns a handle, and destroying the handle removes the entry, so the owner must keep
 * it as long as the window is open. The queries normalise their arguments as Registrar did, so
 * case and outer spaces don't matter. DesbloquearDeclarantesLibres uses the register to decide
 * which declarant locks this copy still needs.
 */
#include "hq/VentanasAbiertas.h"

#include <algorithm>
#include <map>

#include "hq/VarGlobal.h"
#include "hq/clsGestorRed.h"
#include "rt/strings.h"
#include "rt/text.h"

namespace hq {

namespace {

struct Entrada {
    TipoVentana tipo;
    std::string nif;
    std::string declaracion;
    std::function<void()> alFrente;
};

std::map<int, Entrada>& Abiertas() {
    static std::map<int, Entrada> abiertas;
    return abiertas;
}

std::string Nif(std::string_view p_strNif) {
    return rt::UCase(rt::Trim(p_strNif));
}

std::string Declaracion(std::string_view p_strDeclaracion) {
    return rt::FoldKey(rt::Trim(p_strDeclaracion));
}

}  // namespace

struct VentanaAbiertaAcceso {
    static std::unique_ptr<VentanaAbierta> Nueva(int p_intId) {
        return std::unique_ptr<VentanaAbierta>(new VentanaAbierta(p_intId));
    }
};

VentanaAbierta::~VentanaAbierta() {
    Abiertas().erase(m_intId);
}

namespace VentanasAbiertas {

std::unique_ptr<VentanaAbierta> Registrar(TipoVentana p_Tipo, std::string_view p_strNif,
                                          std::string_view p_strDeclaracion, std::function<void()> p_AlFrente) {
    // Ids start at 1 and are not reused, so the destruction of an old handle cannot remove the
    // entry of a later window.
    static int siguiente = 0;
    const int id = ++siguiente;
    Abiertas()[id] = Entrada{p_Tipo, Nif(p_strNif), Declaracion(p_strDeclaracion), std::move(p_AlFrente)};
    return VentanaAbiertaAcceso::Nueva(id);
}

bool booDeclaranteAbierto(std::string_view p_strNif) {
    const std::string nif = Nif(p_strNif);
    return std::any_of(Abiertas().begin(), Abiertas().end(), [&](const auto& e) { return e.second.nif == nif; });
}

bool booDeclaracionAbierta(std::string_view p_strNif, std::string_view p_strDeclaracion) {
    const std::string nif = Nif(p_strNif);
    const std::string declaracion = Declaracion(p_strDeclaracion);
    return std::any_of(Abiertas().begin(), Abiertas().end(), [&](const auto& e) {
        // A list of declarations stands for a declarant, not for one declaration, so it doesn't
        // count here even when the texts match.
        return e.second.tipo != TipoVentana::ListaDeclaraciones && e.second.nif == nif &&
               e.second.declaracion == declaracion;
    });
}

std::vector<std::string> DeclarantesAbiertos() {
    std::vector<std::string> nifs;
    // The map is ordered by id, so the NIFs come in order of registration, each once: windows of
    // A, B and A give A, B.
    for (const auto& [id, e] : Abiertas())
        if (std::find(nifs.begin(), nifs.end(), e.nif) == nifs.end()) nifs.push_back(e.nif);
    return nifs;
}

bool booTraerResumenAlFrente(std::string_view p_strNif, std::string_view p_strDeclaracion) {
    const std::string nif = Nif(p_strNif);
    const std::string declaracion = Declaracion(p_strDeclaracion);
    for (const auto& [id, e] : Abiertas())
        if (e.tipo == TipoVentana::Resumen && e.nif == nif && e.declaracion == declaracion) {
            // A copy: bringing a window to the front may run its handlers,
            // which may open or close windows.
            const std::function<void()> alFrente = e.alFrente;
            // The call may erase this very entry, so neither e nor the loop's iterator is used
            // after it.
            if (alFrente) alFrente();
            return true;
        }
    return false;
}

void DesbloquearDeclarantesLibres() {
    // With no window open the list to keep is empty, and this copy's DECLARANTE locks all go. Its
    // locks on other objects stay.
    if (VarGlobal::objGestorRed) VarGlobal::objGestorRed->DesbloquearSalvo("DECLARANTE", DeclarantesAbiertos());
}

}  // namespace VentanasAbiertas

}  // namespace hq
