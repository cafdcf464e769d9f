#pragma once
// The console report of a benchmark program that also keeps each run's real
// time by its name, and prints after it how our code's figure compares with
// a reference measured in the same run, against its target.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace banco {

class InformeDeCocientes : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) tiempos_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }

  protected:
    // The real time of the run named `p_strNombre`; 0 for one the run did
    // not measure (filtered out or failed).
    double Tiempo(const std::string& p_strNombre) const {
        const auto it = tiempos_.find(p_strNombre);
        return it == tiempos_.end() ? 0 : it->second;
    }
    // a / b, or 0 when either was not measured.
    double Cociente(const std::string& a, const std::string& b) const {
        const double x = Tiempo(a), y = Tiempo(b);
        return x > 0 && y > 0 ? x / y : 0;
    }
    // "<what> <ratio> (target at most <target>): met|NOT met<more>", the
    // label padded to `p_intAncho` characters; "not measured" for a ratio 0.
    static void Linea(const std::string& p_strQue, double p_dblCociente, double p_dblObjetivo,
                      const std::string& p_strMas = "", int p_intAncho = 0) {
        if (p_dblCociente <= 0) {
            std::printf("%-*s not measured (target at most %.1f)\n", p_intAncho, p_strQue.c_str(), p_dblObjetivo);
            return;
        }
        std::printf("%-*s %.2f (target at most %.1f): %s%s\n", p_intAncho, p_strQue.c_str(), p_dblCociente,
                    p_dblObjetivo, p_dblCociente <= p_dblObjetivo ? "met" : "NOT met", p_strMas.c_str());
    }

  private:
    std::map<std::string, double> tiempos_;
};

}  // namespace banco
