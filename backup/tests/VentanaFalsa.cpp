/*
 * Gives the fake list its lookup, sorting and text dump, and the fake window its table of controls
 * and its run. Lookups are linear searches that throw std::out_of_range when nothing matches, so a
 * wrong id or control name is not answered with a default. Showing the window loads the report,
 * presses the button, unloads it and calls back, all within one call and with no user to wait for.
 */
#include "VentanaFalsa.h"

#include <algorithm>
#include <stdexcept>

namespace gescstest {

std::string ListaFalsa::Texto() const {
    std::string texto;
    for (const Fila& f : filas) {
        for (size_t i = 0; i < f.textos.size(); ++i) texto += (i ? "|" : "") + f.textos[i];
        texto += "\n";
    }
    return texto;
}

ListaFalsa::Fila& ListaFalsa::Item(int32_t id) {
    for (Fila& f : filas)
        if (f.id == id) return f;
    throw std::out_of_range("no row");
}

void ListaFalsa::Ordenar() {
    if (!ordenada) return;
    const size_t c = static_cast<size_t>(columnaOrden);
    // Texts compare byte by byte, so "10" comes before "9"; a row without that sub-item sorts as
    // empty, and equal rows keep their order.
    std::stable_sort(filas.begin(), filas.end(), [&](const Fila& a, const Fila& b) {
        const std::string x = c < a.textos.size() ? a.textos[c] : "";
        const std::string y = c < b.textos.size() ? b.textos[c] : "";
        return sentido == 0 ? x < y : y < x;
    });
}

VentanaFalsa::VentanaFalsa() {
    // The design of the window: positions relative to the window or, for
    // the controls in the frame, to the frame.
    controles = {
        {"Lbl", 0, "M_COPIA_SEGURIDAD", "Copia de seguridad", 225, 210},
        {"LblDato", 0, "", "", 225, 210},
        {"Lbl", 1, "M_FECHA", "Fecha", 525, 195},
        {"LblDato", 1, "", "", 525, 210},
        {"Fra", 0, "M_DATOS_INTERNOS", "Datos", 930, 4575},
        {"Lbl", 3, "M_DATOS_PRESENTADOR", "Presentador", 375, 195},
        {"LblDato", 2, "", "", 360, 210},
        {"Lbl", 2, "M_RESUMEN", "Resumen", 705, 360},
        {"LtCS", -1, "", "", 990, 3330},
        {"Lbl", 4, "M_NUM", "Número", 4350, 195},
        {"Cmd", 0, "M_ACEPTAR", "Aceptar", 5640, 405},
        {"Cmd", 1, "M_CANCELAR", "Cancelar", 5640, 405},
    };
}

const VentanaFalsa::Control& VentanaFalsa::De(const std::string& nombre, int32_t indice) const {
    for (const Control& c : controles)
        if (c.nombre == nombre && c.indice == indice) return c;
    throw std::out_of_range("no control " + nombre);
}

void VentanaFalsa::MostrarYEsperar() {
    informe.Cargar(*this);
    // With -1 no Cmd_Click runs, so booAceptar is left as loading and unloading leave it.
    if (boton >= 0) informe.Cmd_Click(boton);
    informe.Descargar();
    if (alCerrar) alCerrar(*this);
}

}  // namespace gescstest
