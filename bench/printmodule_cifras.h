#pragma once
// The figures of bench_printmodule against their targets. A figure the run
// did not measure (its benchmark was filtered out or failed, or it read 0)
// is missing, and a target that needs it says "not measured" rather than
// judging a ratio of nothing.

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace banco::modulo {

inline constexpr const char* kCien = "BM_QJM03604/100/iterations:3/manual_time";
inline constexpr const char* kDiez = "BM_QJM03604/10/iterations:3/manual_time";
inline constexpr const char* kReferencia = "BM_Referencia/iterations:3/manual_time";

class Cifras {
  public:
    // The CPU time of a benchmark's run and, when it counted one, its peak
    // memory in MB.
    void Anotar(const std::string& p_strNombre, double p_dblTiempo, std::optional<double> p_dblPico) {
        tiempos_[p_strNombre] = p_dblTiempo;
        if (p_dblPico) picos_[p_strNombre] = *p_dblPico;
    }

    // One line per target.
    std::vector<std::string> Resumen() const {
        std::vector<std::string> lineas;
        const auto nuestro = De(tiempos_, kCien), referencia = De(tiempos_, kReferencia);
        if (nuestro && referencia) {
            const double cociente = *nuestro / *referencia;
            lineas.push_back(
                Texto("CPU, QJM03604 / reference on 100 declarations: %.2f (target at most 2.0): %s",
                      cociente, cociente <= 2.0 ? "met" : "NOT met"));
        } else {
            lineas.emplace_back(
                "CPU, QJM03604 / reference on 100 declarations: not measured (target at most 2.0)");
        }
        const auto cien = De(picos_, kCien), diez = De(picos_, kDiez);
        if (cien && diez) {
            const double crecimiento = *cien / *diez - 1;
            lineas.push_back(
                Texto("peak memory, 100 declarations %.1f MB, 10 declarations %.1f MB: %+.1f%% (target "
                      "at most +10%%): %s",
                      *cien, *diez, crecimiento * 100, crecimiento <= 0.10 ? "met" : "NOT met"));
        } else {
            lineas.emplace_back(
                "peak memory, 100 declarations against 10: not measured (target at most +10%)");
        }
        return lineas;
    }

  private:
    static std::optional<double> De(const std::map<std::string, double>& p_Cifras, const char* p_strNombre) {
        const auto it = p_Cifras.find(p_strNombre);
        if (it == p_Cifras.end() || !(it->second > 0)) return std::nullopt;
        return it->second;
    }
    template <class... A>
    static std::string Texto(const char* p_strFormato, A... p_Valores) {
        char texto[256];
        std::snprintf(texto, sizeof texto, p_strFormato, p_Valores...);
        return texto;
    }

    std::map<std::string, double> tiempos_, picos_;
};

}  // namespace banco::modulo
