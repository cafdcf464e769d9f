#include "hq/AccionesMdi.h"

#include <functional>
#include <memory>

#include "common/Ajustes.h"
#include "common/FuncionesBasicas.h"
#include "common/WMZ_FIC.h"
#include "gesayu/clsGestorAyuda.h"
#include "gesbd/clsInterfazAlmacDAO36.h"
#include "hq/HQ036_MAIN.h"
#include "hq/Mdi.h"
#include "hq/VarGlobal.h"
#include "hq/Ventanas.h"
#include "hq/VentanasAbiertas.h"
#include "hq/clsGestorRed.h"
#include "rt/app.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace hq {

namespace {

// The declarations database of the working folder: what a backup saves and
// all a restore may bring back.
constexpr const char* kBaseDeclaraciones = "HQ036W04.MDB";

IMdi*& MdiCargado() {
    static IMdi* mdi = nullptr;
    return mdi;
}

void Mensaje(int32_t p_lngCodigo, std::string_view p_strIdioma, std::string_view p_strTitulo,
             std::string_view p_strAnadido = {}) {
    std::string texto = HQ036_MAIN::strObtenerMensaje("PAN", p_lngCodigo, p_strIdioma);
    if (!p_strAnadido.empty()) texto += " " + std::string(p_strAnadido);
    rt::MsgBox(texto, rt::vbInformation, p_strTitulo);
}

gesbd::clsInterfazAlmacDAO36& Escritura() {
    return VarGlobal::Exigido(VarGlobal::objBDEscritura);
}

clsGestorRed& Red() {
    return VarGlobal::Exigido(VarGlobal::objGestorRed);
}

// The frame of a backup and of a restore: the lock database exclusive, the
// declarations database closed, the manager's work, then everything back
// whatever happened in between. The manager is made with the settings both
// operations share.
void ConAccesoExclusivo(std::string_view p_strTitulo, std::string_view p_strIdioma, std::string_view p_strTituloVentana,
                        const std::function<void(GestorCopiaSeguridad&)>& p_Trabajo) {
    rt::Trap trap{std::string(p_strTitulo)};
    bool exclusivo = false;
    trap.Step([&] {
        exclusivo = Red().booConectarAccesoExclusivo();
        if (!exclusivo) Mensaje(6, p_strIdioma, p_strTituloVentana);
    });
    if (exclusivo) {
        trap.Step([&] { Escritura().CerrarBD(); });
        std::unique_ptr<GestorCopiaSeguridad> copia;
        trap.Step([&] {
            copia = Ventanas::NuevoGestorCopiaSeguridad();
            copia->strIdioma(std::string(p_strIdioma));
            copia->strClave(Ajustes::strClaveCopiaSeguridad());
            copia->strRuta(VarGlobal::strRutaTrabajo);
        });
        if (copia) trap.Step([&] { p_Trabajo(*copia); });
        trap.Step([&] { copia.reset(); });
        trap.Step([&] {
            Red().booConectarAccesoCompartido();
            // An exclusive access empties the lock table, this copy's rows
            // too: the declarants whose windows are still open are locked
            // again before another copy can start.
            for (const std::string& nif : VentanasAbiertas::DeclarantesAbiertos()) Red().booBloquear("DECLARANTE", nif);
        });
    }
    trap.Step([&] {
        Escritura().booConectar(WMZ_FIC::strComponerRuta(VarGlobal::strRutaTrabajo, kBaseDeclaraciones),
                                false, false);
    });
}

}  // namespace

IMdi* Mdi() {
    return MdiCargado();
}

void EstablecerMdi(IMdi* p_Mdi) {
    MdiCargado() = p_Mdi;
}

namespace AccionesMdi {

std::string strIdiomaValido(std::string_view p_strIdioma) {
    return rt::UCase(rt::Trim(p_strIdioma)) == "E" ? "E" : "C";
}

std::string strPanelVersion(std::string_view p_strIdioma) {
    std::string texto;
    rt::Trapped("strPanelVersion", [&] {
        const FuncionesBasicas::VersionPrograma v = FuncionesBasicas::versionPrograma();
        std::string version = std::to_string(v.major) + "." + std::to_string(v.minor);
        if (v.revision > 0) version += "." + std::to_string(v.revision);
        const std::string etiqueta = HQ036_MAIN::strObtenerMensaje("PAN", 44, p_strIdioma);
        texto = p_strIdioma == "E" ? version + " " + etiqueta : etiqueta + " " + version;
    });
    return texto;
}

void ListaDeclarantes(rt::CollectionPtr& p_Declarante, std::string_view p_strIdioma) {
    rt::Trap trap("Lista declarantes");
    trap.Step([&] { VentanasAbiertas::DesbloquearDeclarantesLibres(); });
    trap.Step([&] {
        rt::CollectionPtr datos = rt::Collection::New();
        datos->Add(p_Declarante, "DECLARANTE");
        if (!Ventanas::Fabricas().listaDeclarantes)
            rt::Raise(rt::err::CannotCreateObject, "No se puede crear la ventana F_DECLARANTE_LISTA");
        Ventanas::Fabricas().listaDeclarantes(datos, std::string(p_strIdioma));
    });
}

void ListaDeclaraciones(rt::CollectionPtr& p_Declarante, rt::CollectionPtr& p_Cabecera,
                        std::string_view p_strIdioma) {
    rt::Trapped("Lista Declaraciones", [&] {
        rt::CollectionPtr datos = rt::Collection::New();
        datos->Add(p_Declarante, "DECLARANTE");
        datos->Add(p_Cabecera, "DECLARACION");
        if (!Ventanas::Fabricas().listaDeclaraciones)
            rt::Raise(rt::err::CannotCreateObject, "No se puede crear la ventana F_DECLARACION_LISTA");
        Ventanas::Fabricas().listaDeclaraciones(datos, std::string(p_strIdioma));
    });
}

void AbrirDeclarantes(IMdi& p_Mdi) {
    rt::CollectionPtr declarante = rt::Collection::New();
    if (const auto& nuevo = Ventanas::Fabricas().nuevoDeclarante) nuevo(declarante);
    p_Mdi.ListaDeclarantes(declarante);
}

void HacerCopia(std::string_view p_strIdioma, std::string_view p_strTitulo) {
    ConAccesoExclusivo("Hacer copia seguridad", p_strIdioma, p_strTitulo, [&](GestorCopiaSeguridad& c) {
        c.strModelo("036");
        c.intEjercicio(2004);
        if (!c.booAgregarFichero("", kBaseDeclaraciones)) return;
        std::string archivo;
        bool cancelado = false;
        if (!c.booSalvar(archivo, cancelado))
            Mensaje(9, p_strIdioma, p_strTitulo);
        else if (!cancelado)
            Mensaje(7, p_strIdioma, p_strTitulo, archivo);
    });
}

void RecuperarCopia(std::string_view p_strIdioma, std::string_view p_strTitulo) {
    ConAccesoExclusivo("Recuperar Copia Seguridad", p_strIdioma, p_strTitulo, [&](GestorCopiaSeguridad& c) {
        c.strBDLectura(WMZ_FIC::strComponerRuta(rt::App().path, "HQ036R04.MDB"));
        c.strFIni(HQ036_MAIN::strFicheroIniPrograma());
        c.colConsultas()->Add(std::string("RESUMEN_DECLARANTES"));
        if (!c.booAgregarFichero("", kBaseDeclaraciones)) return;
        bool cancelado = false;
        const bool hecho = c.booRestaurar(cancelado);
        // The windows open show the database that was replaced, and a store
        // of theirs would write its old values over the restored ones: they
        // close, before their declarants are locked again. They do also when
        // the restored database is in place but the disk did not confirm its
        // writing: the manager's box has said so, and no message that the
        // restore failed follows it.
        const bool sustituida = c.booFicherosSustituidos();
        if (sustituida) rt::Trapped("Recuperar Copia Seguridad", [] { Ventanas::CerrarVentanasDatos(); });
        if (!hecho) {
            if (!sustituida) Mensaje(10, p_strIdioma, p_strTitulo);
        } else if (!cancelado) {
            Mensaje(8, p_strIdioma, p_strTitulo);
        }
    });
}

void Ayuda(std::string_view p_strIdioma) {
    try {
        gesayu::clsGestorAyuda ayuda;
        ayuda.strRuta(WMZ_FIC::strComponerRuta(rt::App().path, "\\_html"));
        ayuda.MostrarAyuda("Normativa", p_strIdioma, "");
    } catch (...) {
    }
}

void AtencionConsultas(std::string_view p_strIdioma) {
    static constexpr const char* kClaves[] = {"DPX_HOR_LJ",    "DPX_HOR_V",    "DPX_TEL",    "DPX_EMAIL",
                                              "ORVEDA_HOR_LJ", "ORVEDA_HOR_V", "ORVEDA_TEL", "ORVEDA_EMAIL"};
    try {
        auto dialogo = Ventanas::NuevoDialogoContacto();
        dialogo->strIdioma(std::string(p_strIdioma));
        for (int32_t codigo = 1; codigo <= 8; ++codigo)
            dialogo->strDato(kClaves[codigo - 1], HQ036_MAIN::strObtenerMensaje("CON", codigo, p_strIdioma));
        dialogo->MostrarModal();
    } catch (...) {
    }
}

}  // namespace AccionesMdi

}  // namespace hq
