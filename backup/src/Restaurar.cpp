// The restore of a backup archive: the open dialog, the stored files'
// names, the preview of each stored database, and its replacement of the
// file on disk with a safety copy of the replaced file.

#include <filesystem>
#include <optional>
#include <system_error>

#include "Avisos.h"
#include "FicherosPropios.h"
#include "Textos.h"
#include "Trabajo.h"
#include "common/WMZ_BAS.h"
#include "common/WMZ_FIC.h"
#include "compress/dcl.h"
#include "gescs/ClsLLamarInforme.h"
#include "gescs/Servicios.h"
#include "gescs/clsGestorCopiaSeguridad.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gescs {

namespace fs = std::filesystem;

namespace detail {

bool booExisteRuta(std::string_view p_strRuta) {
    try {
        if (rt::Trim(p_strRuta).empty()) return false;
        rt::GetAttr(p_strRuta);
        return true;
    } catch (...) {
        return false;
    }
}

// A name is taken by anything of that name, a link that leads nowhere too.
std::optional<std::string> strCopiaSeguridadLibre(std::string_view p_strDestino, int32_t p_lngMaximo) {
    const std::string raiz = WMZ_FIC::strExtraerRuta(p_strDestino) + "_bak\\" + WMZ_FIC::strNombreSinExtension(p_strDestino);
    for (int32_t n = 1; n <= p_lngMaximo; ++n) {
        const std::string candidato = raiz + std::to_string(n) + ".BAK";
        std::error_code ec;
        if (!booExisteRuta(candidato) && !fs::is_symlink(fs::symlink_status(rt::HostPath(candidato), ec)))
            return candidato;
    }
    return std::nullopt;
}

}  // namespace detail

namespace {

// Safety copies are numbered with a 16-bit count.
constexpr int32_t kCopiasMaximas = 32'767;

// A stored file's sub-folder or name that could leave the working folder:
// a drive, a stream or a device (":"), a folder "..", a path from the root,
// a control character.
bool booParteSegura(const std::string& p_strParte, bool p_booNombre) {
    if (p_booNombre && (p_strParte.empty() || p_strParte == "." || p_strParte == "..")) return false;
    // A name carrying the mark of the work files would be taken for one of
    // them (the clean-up of ended operations removes such files), or meet
    // the file another entry is staged in.
    if (p_booNombre && rt::UCase(p_strParte).find(".~DPX") != std::string::npos) return false;
    if (!p_strParte.empty() && (p_strParte.front() == '\\' || p_strParte.front() == '/')) return false;
    for (const char c : p_strParte) {
        if (static_cast<unsigned char>(c) < 0x20 || c == ':') return false;
        if (p_booNombre && (c == '\\' || c == '/')) return false;
    }
    size_t desde = 0;
    while (desde <= p_strParte.size()) {
        const size_t hasta = p_strParte.find_first_of("\\/", desde);
        const std::string componente =
            rt::Trim(p_strParte.substr(desde, hasta == std::string::npos ? std::string::npos : hasta - desde));
        if (componente == "..") return false;
        if (hasta == std::string::npos) break;
        desde = hasta + 1;
    }
    return true;
}

// True when `p_Ruta`, made absolute and normal, lies inside `p_Carpeta`.
bool booDentroDe(const fs::path& p_Ruta, const fs::path& p_Carpeta) {
    const fs::path ruta = fs::absolute(p_Ruta).lexically_normal();
    const fs::path carpeta = fs::absolute(p_Carpeta).lexically_normal();
    auto r = ruta.begin();
    for (auto c = carpeta.begin(); c != carpeta.end(); ++c, ++r) {
        if (c->empty()) continue;  // the trailing separator of a folder
        if (r == ruta.end() || *r != *c) return false;
    }
    return r != ruta.end();
}

// True when the folder, with every link in its path resolved, is the real
// working folder or lies inside it: a sub-folder that is a link to another
// place does not take a restored file out of the working folder.
bool booCarpetaRealDentroDe(const fs::path& p_Carpeta, const fs::path& p_CarpetaReal) {
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(p_Carpeta, ec);
    if (ec) return false;
    return real == p_CarpetaReal || booDentroDe(real, p_CarpetaReal);
}

// Expands a stored file that states its size, stopping at the first byte
// past it: the size field of the header bounds what is written to disk.
dcl::Status Expandir(std::string_view p_strFicheroBD, std::string_view p_strDestino, int64_t p_lngTamOrig) {
    if (p_lngTamOrig < 0) return dcl::Status::TooLarge;
    return dcl::ExplodeFile(rt::HostPath(p_strFicheroBD), rt::HostPath(p_strDestino),
                            static_cast<uint64_t>(p_lngTamOrig));
}

}  // namespace

// Called while the database layer's refusal is handled: the box names its
// cause.
void clsGestorCopiaSeguridad::AvisarEnUso(std::string_view p_strTitulo) {
    rt::MsgBox(detail::strNoRetenida(std::current_exception(), strIdioma), rt::vbInformation, p_strTitulo);
}

bool clsGestorCopiaSeguridad::booExisteRuta(std::string_view p_strRuta) {
    return detail::booExisteRuta(p_strRuta);
}

bool clsGestorCopiaSeguridad::booDestinosSeguros() {
    rt::Trap trap("Restaurar");
    bool seguros = true;
    trap.Step([&] {
        const auto nombres = [&] {
            rt::MsgBox(Texto(textos::kNombresC, textos::kNombresE), rt::vbInformation,
                       textos::kTituloRestaurar);
            seguros = false;
        };
        const fs::path carpeta = rt::HostPath(strRuta);
        const fs::path carpetaReal = fs::canonical(carpeta);
        for (const rt::Variant& item : *colCabeceras_) {
            const rt::CollectionPtr entrada = item.Col();
            const fs::path destino = rt::HostPath(RutaDeEntrada(entrada));
            if (!booParteSegura(rt::Trim(entrada->Item("SUBRUTINA").ToStr()), false) ||
                !booParteSegura(rt::Trim(entrada->Item("NOMBRE").ToStr()), true) ||
                !booDentroDe(destino, carpeta) ||
                !booCarpetaRealDentroDe(destino.parent_path(), carpetaReal) ||
                !booCarpetaRealDentroDe(destino.parent_path() / "_bak", carpetaReal))
                return nombres();
        }
        // Only the files the caller lists, the files this installation's
        // copies hold, are restored.
        if (!detail::booEntradasListadas(*colFicheros_, *colCabeceras_)) return nombres();
        // A target in a sub-folder has its intermediate file there: what an
        // ended restore left beside it goes as in the working folder.
        for (const rt::Variant& item : *colCabeceras_) {
            const fs::path sub = rt::HostPath(RutaDeEntrada(item.Col())).parent_path();
            if (fs::absolute(sub).lexically_normal() != fs::absolute(carpeta).lexically_normal())
                detail::LimpiarRestos(sub.string());
        }
        // A target held open by another running copy refuses the restore
        // now, before any preview.
        for (const rt::Variant& item : *colCabeceras_) {
            const std::string destino = RutaDeEntrada(item.Col());
            try {
                if (db::DatabasePtr base = detail::RetenerBaseDatos(destino)) base->Close();
            } catch (const db::DbError&) {
                AvisarEnUso(textos::kTituloRestaurar);
                seguros = false;
                return;
            }
        }
    });
    return trap.Ok() && seguros;
}

bool clsGestorCopiaSeguridad::booRestaurar(bool& p_booCancelado) {
    Trabajo trabajo(*this);
    p_booCancelado = false;
    rt::Trap trap("Restaurar");
    bool aceptado = false;
    std::string elegido;
    if (!trap.Step([&] {
            const ServiciosCopia& servicios = ServiciosActuales();
            if (!servicios.crearDialogoElegir) rt::Raise(rt::err::CannotCreateObject);
            std::unique_ptr<IDialogoElegir> dialogo = servicios.crearDialogoElegir();
            dialogo->strIdioma(strIdioma);
            dialogo->strPathDefecto(strRuta);
            dialogo->AddExtension("*.DPX", "Copia de seguridad", "Segurtasun  kopia");
            dialogo->MostrarModal();
            aceptado = dialogo->booAceptar();
            if (aceptado) elegido = dialogo->strArchivoEscogido();
        }))
        return false;
    if (!aceptado) {
        p_booCancelado = true;
        return true;
    }
    detail::Puntero puntero;
    trap.Step([&] {
        if (rt::Trim(elegido).empty()) rt::Raise(rt::err::BadFileNameOrNumber);
    });
    trap.Then([&] {
        if (!RecuperarCabeceras(elegido)) trap.Fail();
    });
    trap.Then([&] {
        if (!RecomponerFicheros(elegido, false, p_booCancelado)) trap.Fail();
    });
    return trap.Ok();
}

// The stored file is expanded into a work copy that must be a sound
// database of the size the header gives; only then, and only when it holds
// the declarant query and the caller names queries, is it shown. The copy
// came from outside: it is opened as untrusted, and a query of the preview
// that would read for ever refuses the archive before the preview opens.
clsGestorCopiaSeguridad::Contenido clsGestorCopiaSeguridad::booAceptarContenido(std::string_view p_strFichero,
                                                                                std::string_view p_strFicheroBD,
                                                                                int64_t p_lngTamOrig) {
    Contenido contenido = Contenido::Fallo;
    rt::Trap trap("Aceptar Contenido");
    trap.Step([&] {
        const std::string copia = trabajo_->strNuevoFichero();
        if (!booExpandidoEntero(p_strFicheroBD, copia, p_lngTamOrig)) return;
        contenido = Contenido::Aceptado;
        if (!detail::booTieneConsulta(copia, "RESUMEN_DECLARANTES")) return;
        // Refused unless the user accepts, also when the report fails.
        contenido = Contenido::Rechazado;
        if (!colConsultas) rt::Raise(rt::err::ObjectNotSet);
        if (colConsultas->Count() == 0) {
            contenido = Contenido::Aceptado;
            return;
        }
        if (!detail::booLecturaAcotada(copia, *colConsultas)) {
            rt::MsgBox(Texto(textos::kDanadaC, textos::kDanadaE), rt::vbInformation, textos::kTituloRestaurar);
            contenido = Contenido::Fallo;
            return;
        }
        detail::EstablecerPuntero(vbDefault);
        ClsLLamarInforme informe;
        informe.strBDL = strBDLectura;
        informe.strConfiguracion = strFIni;
        informe.strRutaCs = std::string(p_strFichero);
        informe.strIdioma = strIdioma;
        informe.strBDE = copia;
        for (const rt::Variant& consulta : *colConsultas) informe.booAgregarConsultas(consulta.ToStr());
        informe.MostrarFormularioInforme();
        detail::EstablecerPuntero(vbHourglass);
        if (informe.booAceptar) contenido = Contenido::Aceptado;
    });
    return contenido;
}

// The stored file expanded into `p_strDestino`, of exactly the size the
// header gives, a database that passes the integrity check; otherwise its
// box, and False.
bool clsGestorCopiaSeguridad::booExpandidoEntero(std::string_view p_strFicheroBD,
                                                 std::string_view p_strDestino, int64_t p_lngTamOrig) {
    const auto avisar = [&](std::string_view p_strC, std::string_view p_strE, std::string_view p_strTitulo) {
        rt::MsgBox(Texto(p_strC, p_strE), rt::vbInformation, p_strTitulo);
        return false;
    };
    const dcl::Status estado = Expandir(p_strFicheroBD, p_strDestino, p_lngTamOrig);
    if (estado == dcl::Status::TooLarge)
        return avisar(textos::kDanadaC, textos::kDanadaE, textos::kTituloRestaurar);
    if (estado != dcl::Status::Ok)
        return avisar(textos::kNoDescomprimirC, textos::kNoDescomprimirE, textos::kTituloDPX);
    if (rt::FileLen(p_strDestino) != p_lngTamOrig)
        return avisar(textos::kDanadaC, textos::kDanadaE, textos::kTituloRestaurar);
    if (!detail::booBaseDatosValida(p_strDestino))
        return avisar(textos::kNoBaseDatosC, textos::kNoBaseDatosE, textos::kTituloRestaurar);
    return true;
}

// The stored file is expanded beside the target under a name of its own,
// checked, and renamed over the target at the end, while the target is held
// exclusively, so that no other running copy has it open when it is
// replaced; before that the replaced file is copied into "_bak", and a
// journal left by an interrupted writer of the replaced file goes with that
// copy. Nothing of the target changes unless everything before succeeded.
bool clsGestorCopiaSeguridad::DescomprimirFichero(std::string_view p_strDestino, std::string_view p_strFicheroBD,
                                                 int64_t p_lngTamOrig) {
    rt::Trap trap("Descomprimir fichero");
    bool hecho = false;
    trap.Step([&] {
        detail::FicheroIntermedio intermedio(p_strDestino);
        if (!booExpandidoEntero(p_strFicheroBD, intermedio.strRuta(), p_lngTamOrig)) return;
        // The target, when it is a database, is held.
        db::DatabasePtr retenida;
        try {
            retenida = detail::RetenerBaseDatos(p_strDestino);
        } catch (const db::DbError&) {
            AvisarEnUso(textos::kTituloRestaurar);
            return;
        }
        if (booExisteRuta(p_strDestino)) {
            const std::string carpeta = WMZ_FIC::strExtraerRuta(p_strDestino);
            WMZ_FIC::CrearDirectorio(carpeta + "_bak");
            const std::optional<std::string> seguridad = detail::strCopiaSeguridadLibre(p_strDestino, kCopiasMaximas);
            if (!seguridad) {
                rt::MsgBox(Texto(textos::kSinCopiaC, textos::kSinCopiaE), rt::vbInformation, textos::kTituloRestaurar);
                return;
            }
            detail::CopiarSinEnlaces(p_strDestino, *seguridad);
            const std::string diario = rt::HostPathString(p_strDestino) + "-journal";
            if (rt::FileExists(diario)) rt::Rename(diario, rt::HostPathString(*seguridad) + "-journal");
        }
        intermedio.Sustituir();
        if (retenida) retenida->Close();
        hecho = true;
    });
    return trap.Ok() && hecho;
}

}  // namespace gescs
