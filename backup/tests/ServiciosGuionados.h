#pragma once
// Scripted dialogs and preview window for the backup manager's tests: each
// answers as its script says and keeps what it was handed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gescs/Servicios.h"

namespace gescstest {

// What a preview window was handed when it was shown.
struct InformeMostrado {
    std::string strBDE, strBDL, strConfiguracion, strRutaCs, strIdioma;
    std::vector<std::string> consultas;
};

struct Guion {
    // The save dialog's answer: the chosen path, or nothing for Cancel.
    std::optional<std::string> guardarComo;
    // The open dialog's answer: the chosen archive, or nothing for Cancel.
    std::optional<std::string> elegir;
    // The preview's answer, and what runs while it is shown (the database it
    // was handed is there to read only then).
    bool aceptarInforme = true;
    std::function<void(const InformeMostrado&)> alMostrarInforme;
    // When set, the preview windows are made by it instead.
    std::function<std::unique_ptr<gescs::IVentanaInforme>()> crearVentana;

    // What the dialogs were handed.
    std::string idiomaGuardar, pathGuardar, archivoDefecto;
    std::string idiomaElegir, pathElegir;
    std::vector<std::string> extensiones;  // "pattern|Spanish|Basque"
    std::vector<InformeMostrado> informes;
    // Mouse pointers set, in order.
    std::vector<int32_t> punteros;
};

// Installs services that follow the script for the life of the object, and
// removes them afterwards.
class ServiciosGuionados {
  public:
    explicit ServiciosGuionados(Guion& p_Guion);
    ~ServiciosGuionados();
};

}  // namespace gescstest
