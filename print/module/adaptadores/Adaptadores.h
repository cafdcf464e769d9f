/*
 * Two thin adapters, each owning the object it forwards to, so that the run depends on the
 * interfaces alone. The run's factories create them, and destroying an adapter releases its
 * processor or window.
 */
#pragma once
// What the print module's run is given in the program: the print processor
// of QJM03604_GIMP and the progress window of QJM03604_GPRO behind the
// interfaces the run asks for. No Qt here.

#include <string>

#include "gimp/ClsProcesadorImpresion.h"
#include "gpro/clsGestorProgreso.h"
#include "qjm/GestorProgreso.h"
#include "qjm/ProcesadorImpresion.h"

namespace qjm {

class ProcesadorImpresionGIMP : public IProcesadorImpresion {
  public:
    bool booCargar(const std::string& p_strFichero) override;
    void strBorradorWMF(const std::string& p_strFichero) override;
    void strImpresora(const std::string& p_strImpresora) override;
    void strRutaArchivo(const std::string& p_strRuta) override;
    bool booInicializarImpresora() override;
    void ImprimirPagina(rt::CollectionPtr& p_Valores, const std::string& p_strPagina,
                        const std::string& p_strTitulo, bool p_booImprimirSiempre) override;
    void COL_ImprimirAnexo(rt::CollectionPtr& p_Datos, const std::string& p_strPagina) override;
    void FinalizarDocumento() override;

  private:
    // Held by value, so each adapter has its own definitions, printer choice and open document;
    // booCargar and the later printing calls must go to the same adapter.
    gimp::ClsProcesadorImpresion procesador_;
};

class GestorProgresoGPRO : public IGestorProgreso {
  public:
    void strIdioma(const std::string& p_strIdioma) override { ventana_.strIdioma(p_strIdioma); }
    void strTituloProceso(const std::string& p_strTexto) override { ventana_.strTituloProceso(p_strTexto); }
    void strProcesoGeneral(const std::string& p_strTexto) override { ventana_.strProcesoGeneral(p_strTexto); }
    void strProcesoEnCurso(const std::string& p_strTexto) override { ventana_.strProcesoEnCurso(p_strTexto); }
    void strMensajeCancelacion(const std::string& p_strTexto) override {
        ventana_.strMensajeCancelacion(p_strTexto);
    }
    void strIconoAplicacion(const std::string& p_strFichero) override {
        ventana_.strIconoAplicacion(p_strFichero);
    }
    void Mostrar() override { ventana_.Mostrar(); }
    // Answers from the drawn bar in whole percentages, not from the last value set: after 15, a
    // caller that adds 15 to the reading sets 30, but a fraction such as 0.4 reads back as 0 and
    // is lost.
    rt::Currency curProgreso() override { return ventana_.curProgreso(); }
    void curProgreso(rt::Currency p_curProgreso) override { ventana_.curProgreso(p_curProgreso); }
    bool booCancelado() override { return ventana_.booCancelado(); }

  private:
    // Lives as long as the adapter: its destructor puts the mouse pointer back and unloads the
    // window, so the adapter must outlast the run that reports to it.
    gpro::clsGestorProgreso ventana_;
};

}  // namespace qjm
