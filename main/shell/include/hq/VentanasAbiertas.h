#pragma once
// The windows this running copy has open on declarants: declaration lists,
// summaries and annex lists. A window registers while it is open (the
// registration goes with the object it receives), so that
//   - releasing the declarant locks of this copy keeps the locks of the
//     declarants that still have a window open (DesbloquearDeclarantesLibres,
//     which the main window's declarant menu and the declarant list use
//     instead of releasing every lock of the object "DECLARANTE");
//   - a declaration already open in a summary is brought to the front
//     instead of being opened a second time;
//   - the lists do not delete a declarant or a declaration that a window of
//     this copy still shows (and would store).
//
//     registro_ = hq::VentanasAbiertas::Registrar(hq::TipoVentana::Resumen, nif, nombre,
//                                                  [this] { TraerAlFrente(); });
//     ...
//     if (hq::VentanasAbiertas::booTraerResumenAlFrente(nif, nombre)) return;   // no second summary
//
// NIFs are compared trimmed and upper-cased, as the locks store them;
// declaration names trimmed and without regard to case, as the declarations
// database compares them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hq {

enum class TipoVentana { ListaDeclaraciones, Resumen, ListaAnexos };

// The registration of one window; unregisters it when it goes.
class VentanaAbierta {
  public:
    ~VentanaAbierta();
    VentanaAbierta(const VentanaAbierta&) = delete;
    VentanaAbierta& operator=(const VentanaAbierta&) = delete;

  private:
    friend struct VentanaAbiertaAcceso;
    explicit VentanaAbierta(int p_intId) : m_intId(p_intId) {}
    int m_intId;
};

namespace VentanasAbiertas {

// Registers a window on the declarant (and, for a summary or an annex list,
// on one of its declarations) with what brings it to the front.
std::unique_ptr<VentanaAbierta> Registrar(TipoVentana p_Tipo, std::string_view p_strNif,
                                          std::string_view p_strDeclaracion, std::function<void()> p_AlFrente);
// Whether a window on the declarant is open.
bool booDeclaranteAbierto(std::string_view p_strNif);
// Whether a window on the declaration (a summary or an annex list) is open.
bool booDeclaracionAbierta(std::string_view p_strNif, std::string_view p_strDeclaracion);
// The declarants that have a window open, each once.
std::vector<std::string> DeclarantesAbiertos();
// When a summary of the declaration is open, brings it to the front and
// answers True.
bool booTraerResumenAlFrente(std::string_view p_strNif, std::string_view p_strDeclaracion);
// Releases this copy's locks of object "DECLARANTE" but those of the
// declarants that have a window open (nothing without a network manager).
void DesbloquearDeclarantesLibres();

}  // namespace VentanasAbiertas

}  // namespace hq
