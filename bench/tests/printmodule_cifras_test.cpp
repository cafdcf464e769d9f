// The summary of bench_printmodule: each target judged only on figures the
// run measured.
#include <gtest/gtest.h>

#include "printmodule_cifras.h"

namespace {

using banco::modulo::Cifras;
using Lineas = std::vector<std::string>;

TEST(ResumenDelModulo, UnaCifraQueFaltaNoSeMide) {
    const std::string cpu =
        "CPU, QJM03604 / reference on 100 declarations: not measured (target at most 2.0)";
    const std::string memoria =
        "peak memory, 100 declarations against 10: not measured (target at most +10%)";
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, double>> tiempos;  // with a peak of the same figure
        Lineas resumen;
    };
    const Caso casos[] = {
        {"nothing ran", {}, {cpu, memoria}},
        // A filter that runs the reference alone, or the program alone.
        {"reference only", {{banco::modulo::kReferencia, 500}}, {cpu, memoria}},
        {"10 declarations only", {{banco::modulo::kDiez, 300}}, {cpu, memoria}},
        {"100 declarations only", {{banco::modulo::kCien, 900}}, {cpu, memoria}},
        // Figures that read 0 were not measured either.
        {"zeros",
         {{banco::modulo::kCien, 0}, {banco::modulo::kDiez, 0}, {banco::modulo::kReferencia, 0}},
         {cpu, memoria}},
        {"all",
         {{banco::modulo::kCien, 900}, {banco::modulo::kDiez, 850}, {banco::modulo::kReferencia, 500}},
         {"CPU, QJM03604 / reference on 100 declarations: 1.80 (target at most 2.0): met",
          "peak memory, 100 declarations 900.0 MB, 10 declarations 850.0 MB: +5.9% (target at most +10%): "
          "met"}},
        {"all, missed",
         {{banco::modulo::kCien, 1200}, {banco::modulo::kDiez, 850}, {banco::modulo::kReferencia, 500}},
         {"CPU, QJM03604 / reference on 100 declarations: 2.40 (target at most 2.0): NOT met",
          "peak memory, 100 declarations 1200.0 MB, 10 declarations 850.0 MB: +41.2% (target at most +10%): "
          "NOT "
          "met"}},
    };
    for (const Caso& c : casos) {
        Cifras cifras;
        for (const auto& [nombre, cifra] : c.tiempos) cifras.Anotar(nombre, cifra, cifra);
        EXPECT_EQ(cifras.Resumen(), c.resumen) << c.nombre;
    }
    // A run without a peak counted: the CPU target only.
    Cifras sinPico;
    for (const char* nombre : {banco::modulo::kCien, banco::modulo::kDiez, banco::modulo::kReferencia})
        sinPico.Anotar(nombre, 100, std::nullopt);
    EXPECT_EQ(
        sinPico.Resumen(),
        (Lineas{"CPU, QJM03604 / reference on 100 declarations: 1.00 (target at most 2.0): met", memoria}));
}

}  // namespace
