/*
 * Ties the backup manager's dialogs, preview window and mouse pointer to one script that the test
 * owns. The constructor installs factories that capture a pointer to the script; each object they
 * make writes what it is handed into the script and takes its answer from it when asked. A test
 * therefore sets the answers before it calls the manager and reads the records afterwards. The
 * script must outlive the installed services, which the destructor replaces with an empty set.
 */
#include "ServiciosGuionados.h"

namespace gescstest {

namespace {

class DialogoGuardar : public gescs::IDialogoGuardar {
  public:
    explicit DialogoGuardar(Guion& g) : g_(g) {}
    void strIdioma(std::string_view v) override { g_.idiomaGuardar = v; }
    void strPathDefecto(std::string_view v) override { g_.pathGuardar = v; }
    void strArchivoDefecto(std::string_view v) override { g_.archivoDefecto = v; }
    void MostrarModal() override {}
    // A path in the script counts as Accept even when it is blank; only an unset optional is
    // Cancel.
    bool booAceptar() const override { return g_.guardarComo.has_value(); }
    std::string strArchivoEscogido() const override { return g_.guardarComo.value_or(""); }

  private:
    Guion& g_;
};

class DialogoElegir : public gescs::IDialogoElegir {
  public:
    explicit DialogoElegir(Guion& g) : g_(g) {}
    void strIdioma(std::string_view v) override { g_.idiomaElegir = v; }
    void strPathDefecto(std::string_view v) override { g_.pathElegir = v; }
    void AddExtension(std::string_view p, std::string_view c, std::string_view e) override {
        g_.extensiones.push_back(std::string(p) + "|" + std::string(c) + "|" + std::string(e));
    }
    void MostrarModal() override {}
    bool booAceptar() const override { return g_.elegir.has_value(); }
    std::string strArchivoEscogido() const override { return g_.elegir.value_or(""); }

  private:
    Guion& g_;
};

class VentanaInforme : public gescs::IVentanaInforme {
  public:
    explicit VentanaInforme(Guion& g) : g_(g) {}
    void strBDE(std::string_view v) override { m_.strBDE = v; }
    void strBDL(std::string_view v) override { m_.strBDL = v; }
    void strConfiguracion(std::string_view v) override { m_.strConfiguracion = v; }
    void strRutaCs(std::string_view v) override { m_.strRutaCs = v; }
    void strIdioma(std::string_view v) override { m_.strIdioma = v; }
    void colConsultas(const rt::CollectionPtr& c) override {
        for (const rt::Variant& v : *c) m_.consultas.push_back(v.ToStr());
    }
    void MostrarYEsperar() override {
        // The copy is recorded before the callback runs, so the callback already finds this report
        // at the end of informes.
        g_.informes.push_back(m_);
        if (g_.alMostrarInforme) g_.alMostrarInforme(m_);
    }
    bool booAceptar() const override { return g_.aceptarInforme; }

  private:
    Guion& g_;
    InformeMostrado m_;
};

}  // namespace

ServiciosGuionados::ServiciosGuionados(Guion& p_Guion) {
    Guion* g = &p_Guion;
    gescs::ServiciosCopia s;
    s.crearDialogoGuardar = [g] { return std::make_unique<DialogoGuardar>(*g); };
    s.crearDialogoElegir = [g] { return std::make_unique<DialogoElegir>(*g); };
    s.crearVentanaInforme = [g]() -> std::unique_ptr<gescs::IVentanaInforme> {
        // Looked up at each creation, so a test may set crearVentana after the services are
        // installed.
        if (g->crearVentana) return g->crearVentana();
        return std::make_unique<VentanaInforme>(*g);
    };
    // The last pointer set is the current one, with vbDefault before the first.
    s.punteroActual = [g] { return g->punteros.empty() ? gescs::vbDefault : g->punteros.back(); };
    s.establecerPuntero = [g](int32_t p) { g->punteros.push_back(p); };
    gescs::EstablecerServiciosCopia(std::move(s));
}

ServiciosGuionados::~ServiciosGuionados() {
    gescs::EstablecerServiciosCopia({});
}

}  // namespace gescstest
