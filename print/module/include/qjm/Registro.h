#pragma once
// Stand-ins that record what the print module asks of the print processor
// and of the progress window, in call order, for the tests of the run.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qjm/GestorProgreso.h"
#include "qjm/ProcesadorImpresion.h"

namespace qjm {

class clsProcesadorImpresionRegistro : public IProcesadorImpresion {
  public:
    // One item of an annex page.
    struct ItemAnexo {
        std::string valor;
        int32_t x = 0;
        int32_t y = 0;
        std::string alineacion;
        int32_t longitud = 0;
    };
    struct Llamada {
        // "Cargar", "BorradorWMF", "Impresora", "RutaArchivo",
        // "InicializarImpresora", "ImprimirPagina", "ImprimirAnexo" or
        // "FinalizarDocumento".
        std::string operacion;
        // The path, printer name or page code the call was given.
        std::string texto;
        // The print job's title (ImprimirPagina).
        std::string titulo;
        // The value table of the page (ImprimirPagina).
        std::map<std::string, std::string> valores;
        // The items of the annex page, in order (ImprimirAnexo).
        std::vector<ItemAnexo> items;
    };

    // True when the definitions file can be read (it is not interpreted).
    bool booCargar(const std::string& p_strFichero) override;
    void strBorradorWMF(const std::string& p_strFichero) override;
    void strImpresora(const std::string& p_strImpresora) override;
    void strRutaArchivo(const std::string& p_strRuta) override;
    bool booInicializarImpresora() override;
    void ImprimirPagina(rt::CollectionPtr& p_Valores, const std::string& p_strPagina,
                        const std::string& p_strTitulo, bool p_booImprimirSiempre) override;
    void COL_ImprimirAnexo(rt::CollectionPtr& p_Datos, const std::string& p_strPagina) override;
    void FinalizarDocumento() override;

    const std::vector<Llamada>& Llamadas() const { return llamadas_; }
    // The calls of one operation, in order.
    std::vector<Llamada> De(const std::string& p_strOperacion) const;
    void Limpiar() { llamadas_.clear(); }
    // Runs for every call as it is recorded (a test may look at the files a
    // page names while it prints).
    std::function<void(const Llamada&)> alLlamar;

  private:
    void Anotar(Llamada llamada);

    std::vector<Llamada> llamadas_;
};

class clsGestorProgresoRegistro : public IGestorProgreso {
  public:
    void strIdioma(const std::string& p_strIdioma) override { strIdioma_ = p_strIdioma; }
    void strTituloProceso(const std::string& p_strTexto) override { strTituloProceso_ = p_strTexto; }
    void strProcesoGeneral(const std::string& p_strTexto) override { generales_.push_back(p_strTexto); }
    void strProcesoEnCurso(const std::string& p_strTexto) override { enCurso_.push_back(p_strTexto); }
    void strMensajeCancelacion(const std::string& p_strTexto) override {
        strMensajeCancelacion_ = p_strTexto;
    }
    void strIconoAplicacion(const std::string& p_strFichero) override { strIconoAplicacion_ = p_strFichero; }
    void Mostrar() override { ++mostrado_; }
    rt::Currency curProgreso() override;
    void curProgreso(rt::Currency p_curProgreso) override;
    bool booCancelado() override { return booCancelado_; }

    // What the module set, in order.
    const std::string& Idioma() const { return strIdioma_; }
    const std::string& TituloProceso() const { return strTituloProceso_; }
    const std::string& MensajeCancelacion() const { return strMensajeCancelacion_; }
    const std::string& IconoAplicacion() const { return strIconoAplicacion_; }
    const std::vector<std::string>& ProcesosGenerales() const { return generales_; }
    const std::vector<std::string>& ProcesosEnCurso() const { return enCurso_; }
    // Every value the bar was given.
    const std::vector<rt::Currency>& Progresos() const { return progresos_; }
    int Mostrado() const { return mostrado_; }
    // The user's answer Yes to the cancel question.
    void Cancelar() { booCancelado_ = true; }

  private:
    std::string strIdioma_, strTituloProceso_, strMensajeCancelacion_, strIconoAplicacion_;
    std::vector<std::string> generales_, enCurso_;
    std::vector<rt::Currency> progresos_;
    rt::Currency curProgreso_;
    int mostrado_ = 0;
    bool booCancelado_ = false;
};

}  // namespace qjm
