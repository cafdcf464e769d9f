// The restore of a backup archive: the open dialog, the stored files'
// names, each stored database expanded once, checked (the installation's
// schema, its integrity) and previewed, and then all of them put in place,
// or none, with a safety copy of each replaced file.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "Avisos.h"
#include "Colocacion.h"
#include "Esquema.h"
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

// What the expansion of a stored file came to: its status, the system's
// error of a failed read or write, the bytes written with their
// fingerprint, and the length its database header declares (see
// detail::LongitudDeclarada; nothing when it has none).
struct Expansion {
    dcl::Status estado = dcl::Status::Ok;
    int error = 0;
    int64_t bytes = 0;
    detail::Huella huella;
    std::optional<int64_t> declarada;
};

// Expands a stored file that states its size into an existing work file,
// stopping at the first byte past that size or, once its first bytes are a
// database's header, past the length that header declares, whichever is
// smaller: the archive's size field and the database's own header bound
// what is written to disk, so that a database followed by a flood of bytes
// is refused as soon as the flood begins.
Expansion Expandir(std::string_view p_strFicheroBD, std::string_view p_strDestino, int64_t p_lngTamOrig) {
    Expansion r;
    if (p_lngTamOrig < 0) {
        r.estado = dcl::Status::TooLarge;
        return r;
    }
    const detail::Descriptor entrada(
        ::open(rt::HostPathString(p_strFicheroBD).c_str(), O_RDONLY | O_CLOEXEC));
    const detail::Descriptor salida(
        ::open(rt::HostPathString(p_strDestino).c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC));
    if (!entrada.valido() || !salida.valido()) {
        r.estado = entrada.valido() ? dcl::Status::WriteError : dcl::Status::ReadError;
        r.error = errno;
        return r;
    }
    bool demasiado = false;
    int64_t limite = p_lngTamOrig;
    std::string cabecera;
    const dcl::Source fuente = [&](uint8_t* p_Datos, size_t p_lngCapacidad) -> size_t {
        for (;;) {
            const ssize_t n = ::read(entrada.fd(), p_Datos, p_lngCapacidad);
            if (n >= 0) return static_cast<size_t>(n);
            if (errno == EINTR) continue;
            r.estado = dcl::Status::ReadError;
            r.error = errno;
            return 0;
        }
    };
    const dcl::Sink sumidero = [&](const uint8_t* p_Datos, size_t p_lngBytes) {
        if (cabecera.size() < detail::kCabeceraBaseDatos) {
            cabecera.append(reinterpret_cast<const char*>(p_Datos),
                            std::min(p_lngBytes, detail::kCabeceraBaseDatos - cabecera.size()));
            if (cabecera.size() == detail::kCabeceraBaseDatos) {
                r.declarada = detail::LongitudDeclarada(cabecera);
                if (r.declarada) limite = std::min(limite, *r.declarada);
            }
        }
        if (static_cast<int64_t>(p_lngBytes) > limite - r.bytes) {
            demasiado = true;
            return false;
        }
        r.huella.Agregar(p_Datos, p_lngBytes);
        r.bytes += static_cast<int64_t>(p_lngBytes);
        for (size_t hecho = 0; hecho < p_lngBytes;) {
            const ssize_t n = ::write(salida.fd(), p_Datos + hecho, p_lngBytes - hecho);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                r.estado = dcl::Status::WriteError;
                r.error = n < 0 ? errno : EIO;
                return false;
            }
            hecho += static_cast<size_t>(n);
        }
        return true;
    };
    const dcl::Status estado = dcl::Explode(fuente, sumidero);
    if (demasiado)
        r.estado = dcl::Status::TooLarge;
    else if (r.estado == dcl::Status::Ok)
        r.estado = estado;
    return r;
}

}  // namespace

// Called while the database layer's refusal is handled: the box names its
// cause.
void clsGestorCopiaSeguridad::AvisarEnUso(std::string_view p_strTitulo) {
    rt::MsgBox(detail::strNoRetenida(std::current_exception(), strIdioma), rt::vbInformation, p_strTitulo);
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
                detail::LimpiarRestosConCopias(sub.string());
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

// The stored file is expanded once into a work copy that must be a sound
// database of the size the header gives and of the installation's schema;
// only then, and only when the caller names queries, is it shown. The copy
// came from outside: it is opened as untrusted, and a query of the preview
// that would read for too long or too much refuses the archive before the
// preview opens. The copy shown is the one that takes the target's place.
clsGestorCopiaSeguridad::Contenido clsGestorCopiaSeguridad::booAceptarContenido(
    std::string_view p_strFichero, std::string_view p_strFicheroBD, int64_t p_lngTamOrig,
    Comprobado& p_Comprobado) {
    Contenido contenido = Contenido::Fallo;
    rt::Trap trap("Aceptar Contenido");
    trap.Step([&] {
        const std::string copia = trabajo_->strNuevoFichero();
        if (!booExpandidoEntero(p_strFicheroBD, copia, p_lngTamOrig, p_Comprobado.huella)) return;
        p_Comprobado.copia = copia;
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
// header gives, a database of the installation's schema that passes the
// integrity check, with `p_lngHuella` the fingerprint of its bytes;
// otherwise its box, and False.
bool clsGestorCopiaSeguridad::booExpandidoEntero(std::string_view p_strFicheroBD,
                                                 std::string_view p_strDestino, int64_t p_lngTamOrig,
                                                 uint64_t& p_lngHuella) {
    const auto avisar = [&](const std::string& p_strTexto, std::string_view p_strTitulo) {
        rt::MsgBox(p_strTexto, rt::vbInformation, p_strTitulo);
        return false;
    };
    const std::string danada = Texto(textos::kDanadaC, textos::kDanadaE);
    const std::string noValida = Texto(textos::kNoBaseDatosC, textos::kNoBaseDatosE);
    const Expansion expansion = Expandir(p_strFicheroBD, p_strDestino, p_lngTamOrig);
    if (expansion.estado == dcl::Status::TooLarge) return avisar(danada, textos::kTituloRestaurar);
    if (expansion.estado != dcl::Status::Ok) {
        std::string texto = Texto(textos::kNoDescomprimirC, textos::kNoDescomprimirE);
        if (expansion.error != 0)
            texto += std::string(rt::vbCrLf) + rt::SystemErrorDescription(expansion.error);
        return avisar(texto, textos::kTituloDPX);
    }
    // A database is exactly as long as its header declares: bytes after its
    // last page (which the engine never reads, and the integrity check
    // never sees) or pages missing make the archive a damaged one.
    if (expansion.bytes != p_lngTamOrig || (expansion.declarada && expansion.bytes != *expansion.declarada))
        return avisar(danada, textos::kTituloRestaurar);
    const std::vector<detail::ObjetoEsquema>& esperado = detail::EsquemaDeclaraciones([&] {
        std::string libre = trabajo_->strNuevoFichero();
        WMZ_FIC::booBorrarFichero(libre);
        return libre;
    });
    switch (detail::ComprobarCopia(p_strDestino, esperado)) {
        case detail::Comprobacion::Sana:
            break;
        case detail::Comprobacion::EsquemaAjeno:
            return avisar(danada, textos::kTituloRestaurar);
        case detail::Comprobacion::NoEsBaseDatos:
        case detail::Comprobacion::Danada:
            return avisar(noValida, textos::kTituloRestaurar);
    }
    p_lngHuella = expansion.huella.Valor();
    return true;
}

// Every accepted file is copied beside its target through the held folders
// and compared with the copy that was checked and shown, the replaced files
// are copied into "_bak", and only then does each take its target's place,
// while the targets are held exclusively, so that no other running copy has
// one open when it is replaced. When one cannot, nothing stays changed: the
// box tells why, and that the working folder is as before (or which files
// could not be put back).
bool clsGestorCopiaSeguridad::booSustituirFicheros(detail::Colocacion& p_Colocacion,
                                                   const std::vector<Comprobado>& p_Comprobados) {
    const auto caja = [&](const std::string& p_strMotivo, std::string_view p_strTitulo) {
        std::string texto = p_strMotivo + std::string(rt::vbCrLf);
        switch (p_Colocacion.estado()) {
            case detail::Estado::SinCambios:
                texto += Texto(textos::kNadaCambiadoC, textos::kNadaCambiadoE);
                break;
            case detail::Estado::Repuestos:
                texto += Texto(textos::kRepuestosC, textos::kRepuestosE);
                break;
            case detail::Estado::SinReponer:
                texto += Texto(textos::kSinReponerC, textos::kSinReponerE);
                break;
        }
        rt::MsgBox(texto, rt::vbInformation, p_strTitulo);
        return false;
    };
    try {
        for (const Comprobado& c : p_Comprobados) {
            if (!p_Colocacion.Preparar(c.destino, c.copia, c.tam, c.huella, kCopiasMaximas)) {
                rt::MsgBox(Texto(textos::kSinCopiaC, textos::kSinCopiaE), rt::vbInformation, textos::kTituloRestaurar);
                return false;
            }
        }
        p_Colocacion.Sustituir();
        sustituidos_ = true;
        return true;
    } catch (const detail::SinConfirmar& e) {
        // Nothing is put back: undoing would need the same disk.
        sustituidos_ = true;
        std::string texto = Texto(textos::kRestauradaSinConfirmarC, textos::kRestauradaSinConfirmarE) +
                            std::string(rt::vbCrLf) + e.description();
        for (const std::string& copia : e.Copias())
            texto += std::string(rt::vbCrLf) +
                     Texto(textos::kCopiaDeLaSustituidaC, textos::kCopiaDeLaSustituidaE) + copia;
        rt::MsgBox(texto, rt::vbInformation, textos::kTituloRestaurar);
        return false;
    } catch (const detail::CarpetaCambiada& e) {
        return caja(Texto(textos::kCambiadaC1, textos::kCambiadaE1) + e.strCarpeta() +
                        Texto(textos::kCambiadaC2, textos::kCambiadaE2),
                    textos::kTituloRestaurar);
    } catch (const detail::CopiaDistinta&) {
        return caja(Texto(textos::kCopiaDistintaC, textos::kCopiaDistintaE), textos::kTituloRestaurar);
    } catch (const db::DbError& e) {
        if (!detail::booEnUso(e.number())) return caja(e.description(), "Descomprimir fichero");
        AvisarEnUso(textos::kTituloRestaurar);
        return false;
    } catch (...) {
        return caja(rt::CurrentError(std::current_exception()).description, "Descomprimir fichero");
    }
}

}  // namespace gescs
