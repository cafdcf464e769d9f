// The backup manager: its list of files, the archive format (writing and
// reading the header, cutting the stored files out), the save and its
// verification.

#include "gescs/clsGestorCopiaSeguridad.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "Avisos.h"
#include "Colocacion.h"
#include "FicherosPropios.h"
#include "Textos.h"
#include "Trabajo.h"
#include "common/Ajustes.h"
#include "common/WMZ_FIC.h"
#include "gescs/Servicios.h"
#include "gext/clsCompresorPkware.h"
#include "rt/app.h"
#include "rt/convert.h"
#include "rt/date.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace gescs {

namespace {

constexpr int32_t kAnchoLongitud = 10;
constexpr int32_t kAnchoClave = 40;
constexpr int32_t kAnchoFecha = 12;
constexpr int32_t kAnchoHora = 10;
constexpr int32_t kAnchoComentario = 40;
constexpr int32_t kAnchoNumero = 6;
constexpr int32_t kAnchoSubRuta = 30;
constexpr int32_t kAnchoNombre = 15;
constexpr int32_t kAnchoTamano = 9;
// A first line and an entry line with their CR LF.
constexpr int64_t kPrimeraLinea = 120;
constexpr int64_t kLineaEntrada = 65;
constexpr int64_t kTamanoMaximo = 999'999'999;
constexpr int32_t kEntradasMaximas = 32'767;
// Pieces in which files are copied and archives read: no file is ever held
// in memory whole.
constexpr size_t kTrozo = 64 * 1024;
// The comment field carries the CRC-32 of everything after the first line
// (the entry lines and the stored files), so that a damaged archive is
// refused before anything is restored from it. Only an archive whose comment
// field is exactly the plain word, as older archives have it, is read
// without that check: any other comment must be the marker with the right
// CRC, so that a damaged byte of the marker does not turn the check off.
// Readers that do not know the check never read the field.
constexpr std::string_view kMarcaCrc = "Comentario CRC32=";
constexpr std::string_view kComentarioAnterior = "Comentario";

uint32_t Crc(uint32_t p_lngCrc, std::string_view p_strBytes) {
    return static_cast<uint32_t>(
        crc32(p_lngCrc, reinterpret_cast<const Bytef*>(p_strBytes.data()), static_cast<uInt>(p_strBytes.size())));
}

// The CRC-32 of a file's bytes from `p_lngDesde` (from 1) to its end,
// continued from `p_lngCrc`.
uint32_t CrcDeFichero(std::string_view p_strFichero, int64_t p_lngDesde, uint32_t p_lngCrc) {
    rt::BinaryFile fichero = rt::BinaryFile::Open(p_strFichero, rt::Access::Read);
    fichero.Seek(p_lngDesde);
    for (std::string trozo = fichero.Read(kTrozo); !trozo.empty(); trozo = fichero.Read(kTrozo))
        p_lngCrc = Crc(p_lngCrc, trozo);
    fichero.Close();
    return p_lngCrc;
}

std::string TextoCrc(uint32_t p_lngCrc) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", p_lngCrc);
    return std::string(kMarcaCrc) + hex;
}

// A field of digits, left-justified between blanks; nothing else.
std::optional<int64_t> Numero(std::string_view p_strCampo) {
    const std::string texto = rt::Trim(p_strCampo);
    if (texto.empty() || texto.size() > 10) return std::nullopt;
    if (!std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(texto);
}

// Copies `p_lngBytes` bytes of the source from its current position to the
// end of the target (every byte left when negative). Answers the bytes
// copied.
int64_t Copiar(rt::BinaryFile& p_Origen, rt::BinaryFile& p_Destino, int64_t p_lngBytes = -1) {
    int64_t copiados = 0;
    p_Destino.Seek(p_Destino.Length() + 1);
    while (p_lngBytes < 0 || copiados < p_lngBytes) {
        const size_t pedir =
            p_lngBytes < 0 ? kTrozo : static_cast<size_t>(std::min<int64_t>(kTrozo, p_lngBytes - copiados));
        const std::string trozo = p_Origen.Read(pedir);
        if (trozo.empty()) break;
        p_Destino.Write(trozo);
        copiados += static_cast<int64_t>(trozo.size());
    }
    return copiados;
}

}  // namespace

clsGestorCopiaSeguridad::clsGestorCopiaSeguridad()
    : strClave(Ajustes::strClaveCopiaSeguridad()),
      colConsultas(rt::Collection::New()),
      colFicheros_(rt::Collection::New()),
      colCabeceras_(rt::Collection::New()) {}

clsGestorCopiaSeguridad::~clsGestorCopiaSeguridad() = default;

std::string clsGestorCopiaSeguridad::Texto(std::string_view p_strCastellano, std::string_view p_strEuskera) const {
    return std::string(strIdioma == "C" ? p_strCastellano : p_strEuskera);
}

bool clsGestorCopiaSeguridad::booAgregarFichero(std::string_view p_strSubRuta, std::string_view p_strArchivo) {
    return rt::Trapped("Agregar fichero", [&] {
        rt::CollectionPtr entrada = rt::Collection::New();
        entrada->Add(std::string(p_strSubRuta), "SUBRUTINA");
        entrada->Add(std::string(p_strArchivo), "NOMBRE");
        colFicheros_->Add(entrada);
    });
}

// ---- Paths and fields ---------------------------------------------------------

// Paths keep their spelling: the path mapping finds every existing folder
// and file without regard to case.
std::string clsGestorCopiaSeguridad::ComponerRuta(std::string_view p_strRuta1, std::string_view p_strRuta2) {
    std::string ruta;
    rt::Trap trap("Componer Ruta");
    trap.Step([&] {
        ruta = rt::Trim(p_strRuta1);
        if (ruta.empty() || ruta.back() != '\\') ruta += '\\';
        std::string segunda = rt::Trim(p_strRuta2);
        if (!segunda.empty() && segunda.front() == '\\') segunda.erase(0, 1);
        ruta += segunda;
    });
    return ruta;
}

std::string clsGestorCopiaSeguridad::RutaDeEntrada(const rt::CollectionPtr& p_Entrada) {
    return ComponerRuta(strRuta,
                        ComponerRuta(p_Entrada->Item("SUBRUTINA").ToStr(), p_Entrada->Item("NOMBRE").ToStr()));
}

std::string clsGestorCopiaSeguridad::Ajustar(std::string_view p_strTexto, int32_t p_lngAncho) {
    std::string texto;
    rt::Trap trap("Ajustar");
    trap.Step([&] {
        texto = rt::Trim(p_strTexto);
        const int32_t longitud = rt::Len(texto);
        texto = longitud < p_lngAncho ? texto + rt::Space(p_lngAncho - longitud) : rt::Left(texto, p_lngAncho);
    });
    return texto;
}

std::string clsGestorCopiaSeguridad::strNombreCopiaDefecto() {
    try {
        return "Copia Seguridad " + strModelo + " " + std::to_string(intEjercicio);
    } catch (...) {
        return {};
    }
}

// ---- Writing an archive ---------------------------------------------------------

// A size that does not fit its field would leave an archive that cannot be
// read back: it stops the save here.
bool clsGestorCopiaSeguridad::RellenarCabeceras(std::string_view p_strSubRuta, std::string_view p_strNombre,
                                               int64_t p_lngTamComp, int64_t p_lngTamOrig) {
    return rt::Trapped("Rellenar cabeceras", [&] {
        for (const int64_t tamano : {p_lngTamComp, p_lngTamOrig})
            if (tamano < 0 || tamano > kTamanoMaximo) rt::Raise(rt::err::Overflow);
        rt::CollectionPtr entrada = rt::Collection::New();
        entrada->Add(std::string(p_strSubRuta), "SUBRUTINA");
        entrada->Add(std::string(p_strNombre), "NOMBRE");
        entrada->Add(static_cast<int32_t>(p_lngTamComp), "TAMCOMP");
        entrada->Add(static_cast<int32_t>(p_lngTamOrig), "TAMORIG");
        colCabeceras_->Add(entrada);
    });
}

bool clsGestorCopiaSeguridad::AgregarFicheroBinario(std::string_view p_strDestino, std::string_view p_strOrigen) {
    rt::Trap trap("Agregar fichero binario");
    std::optional<rt::BinaryFile> origen;
    std::optional<rt::BinaryFile> destino;
    trap.Step([&] { origen = rt::BinaryFile::Open(p_strOrigen, rt::Access::Read); });
    trap.Step([&] { destino = rt::BinaryFile::Open(p_strDestino, rt::Access::Write); });
    trap.Step([&] {
        if (!origen || !destino) rt::Raise(rt::err::BadFileNameOrNumber);
        Copiar(*origen, *destino);
    });
    trap.Step([&] {
        if (origen) origen->Close();
    });
    trap.Step([&] {
        if (destino) destino->Close();
    });
    return trap.Ok();
}

bool clsGestorCopiaSeguridad::ConcatenarFicheros(std::string_view p_strDestino, std::string_view p_strOrigen) {
    return rt::Trapped("Concatenar Ficheros", [&] {
        rt::BinaryFile origen = rt::BinaryFile::Open(p_strOrigen, rt::Access::Read);
        rt::BinaryFile destino = rt::BinaryFile::Open(p_strDestino, rt::Access::Write);
        Copiar(origen, destino);
        destino.Close();
        origen.Close();
    });
}

bool clsGestorCopiaSeguridad::CrearFichero(std::string_view p_strFicheroDatos, std::string_view p_strFichero) {
    rt::Trap trap("Crear fichero");
    trap.Step([&] {
        if (rt::Trim(p_strFichero).empty()) rt::Raise(rt::err::BadFileNameOrNumber);
        std::string lineas;
        for (const rt::Variant& item : *colCabeceras_) {
            const rt::CollectionPtr entrada = item.Col();
            lineas += Ajustar(entrada->Item("SUBRUTINA").ToStr(), kAnchoSubRuta) +
                      Ajustar(entrada->Item("NOMBRE").ToStr(), kAnchoNombre) +
                      Ajustar(entrada->Item("TAMCOMP").ToStr(), kAnchoTamano) +
                      Ajustar(entrada->Item("TAMORIG").ToStr(), kAnchoTamano) + std::string(rt::vbCrLf);
        }
        lineas = rt::EncodeText(lineas, rt::CodePage::Windows1252);
        const uint32_t crc = CrcDeFichero(p_strFicheroDatos, 1, Crc(0, lineas));
        const rt::Date ahora = rt::Now();
        const std::string primera = rt::Space(kAnchoLongitud) + Ajustar(strClave, kAnchoClave) +
                                    Ajustar(rt::Format(ahora, "dd/mm/yyyy"), kAnchoFecha) +
                                    Ajustar(rt::Format(ahora, "hh:mm:ss"), kAnchoHora) +
                                    Ajustar(TextoCrc(crc), kAnchoComentario) +
                                    Ajustar(std::to_string(colFicheros_->Count()), kAnchoNumero) +
                                    std::string(rt::vbCrLf);
        std::string bytes = rt::EncodeText(primera, rt::CodePage::Windows1252) + lineas;
        bytes.replace(0, kAnchoLongitud, Ajustar(std::to_string(bytes.size()), kAnchoLongitud));
        rt::BinaryFile archivo = rt::BinaryFile::Open(p_strFichero, rt::Access::Write);
        archivo.Truncate(0);
        archivo.Put(1, bytes);
        archivo.Close();
    });
    trap.Then([&] {
        if (!ConcatenarFicheros(p_strFichero, p_strFicheroDatos)) trap.Fail();
    });
    return trap.Ok();
}

// ---- Reading an archive -----------------------------------------------------------

// Everything the header states is checked before anything is cut out: a
// first line of its width with digits where numbers stand, the key, entry
// lines of their width, a header length of 120 + 65 n bytes, and stored
// sizes that add up to the bytes after the header.
bool clsGestorCopiaSeguridad::RecuperarCabeceras(std::string_view p_strFichero) {
    bool leida = false;
    rt::Trap trap("Recuperar cabeceras");
    trap.Step([&] {
        const auto danada = [&] {
            rt::MsgBox(Texto(textos::kDanadaC, textos::kDanadaE), rt::vbInformation, textos::kTituloRestaurar);
        };
        rt::BinaryFile archivo = rt::BinaryFile::Open(p_strFichero, rt::Access::Read);
        const int64_t tamano = archivo.Length();
        const std::string primera = archivo.Get(1, kPrimeraLinea);
        if (primera.size() < static_cast<size_t>(kPrimeraLinea) || primera.compare(kPrimeraLinea - 2, 2, "\r\n") != 0)
            return danada();
        const std::string linea = rt::DecodeBytes(primera.substr(0, kPrimeraLinea - 2), rt::CodePage::Windows1252);
        const std::optional<int64_t> longitud = Numero(rt::Mid(linea, 1, kAnchoLongitud));
        if (!longitud) return danada();
        if (rt::UCase(rt::Trim(rt::Mid(linea, 11, kAnchoClave))) != rt::UCase(strClave)) {
            rt::MsgBox(std::string(textos::kClave1) + textos::kClave2 + strClave + ")", rt::vbInformation,
                       textos::kTituloRestaurar);
            return;
        }
        const std::optional<int64_t> numero = Numero(rt::Right(linea, kAnchoNumero));
        if (!numero || *numero > kEntradasMaximas || *longitud != kPrimeraLinea + kLineaEntrada * *numero ||
            *longitud > tamano)
            return danada();
        const std::string lineas = archivo.Get(kPrimeraLinea + 1, static_cast<size_t>(kLineaEntrada * *numero));
        archivo.Close();
        std::vector<rt::CollectionPtr> entradas;
        int64_t almacenados = 0;
        for (int64_t i = 0; i < *numero; ++i) {
            const std::string bytes = lineas.substr(static_cast<size_t>(i * kLineaEntrada), kLineaEntrada);
            if (bytes.compare(kLineaEntrada - 2, 2, "\r\n") != 0) return danada();
            const std::string entrada = rt::DecodeBytes(bytes.substr(0, kLineaEntrada - 2), rt::CodePage::Windows1252);
            const std::string comprimido = rt::Mid(entrada, 46, kAnchoTamano);
            const std::string original = rt::Right(entrada, kAnchoTamano);
            const std::optional<int64_t> tamComp = Numero(comprimido);
            if (!tamComp || !Numero(original)) return danada();
            almacenados += *tamComp;
            rt::CollectionPtr cabecera = rt::Collection::New();
            cabecera->Add(rt::Mid(entrada, 1, kAnchoSubRuta), "SUBRUTINA");
            cabecera->Add(rt::Mid(entrada, 31, kAnchoNombre), "NOMBRE");
            cabecera->Add(comprimido, "TAMCOMP");
            cabecera->Add(original, "TAMORIG");
            entradas.push_back(cabecera);
        }
        if (almacenados != tamano - *longitud) return danada();
        const std::string comentario = rt::Mid(linea, 73, kAnchoComentario);
        if (comentario != Ajustar(kComentarioAnterior, kAnchoComentario) &&
            comentario != Ajustar(TextoCrc(CrcDeFichero(p_strFichero, kPrimeraLinea + 1, 0)), kAnchoComentario))
            return danada();
        for (const rt::CollectionPtr& entrada : entradas) colCabeceras_->Add(entrada);
        leida = true;
    });
    return trap.Ok() && leida;
}

bool clsGestorCopiaSeguridad::RecomponerFicheros(std::string_view p_strFichero, bool p_booComprobar,
                                                bool& p_booCancelado) {
    p_booCancelado = false;
    bool fallo = false;
    rt::Trap trap("Recomponer ficheros");
    // A restore holds the working folder from the start: whatever is swapped
    // in it later, the files it writes stay in it.
    std::optional<detail::Colocacion> colocacion;
    std::vector<Comprobado> comprobados;
    if (!p_booComprobar && (!trap.Step([&] { colocacion.emplace(strRuta); }) || !booDestinosSeguros()))
        return false;
    // An archive of no files has nothing to restore: it is no copy of this
    // installation's data.
    if (!p_booComprobar && colCabeceras_->Count() == 0) {
        rt::MsgBox(Texto(textos::kDanadaC, textos::kDanadaE), rt::vbInformation, textos::kTituloRestaurar);
        return false;
    }
    std::optional<rt::BinaryFile> archivo;
    trap.Step([&] { archivo = rt::BinaryFile::Open(p_strFichero, rt::Access::Read); });
    trap.Then([&] {
        const std::optional<int64_t> longitud = Numero(archivo->Get(1, kAnchoLongitud));
        if (!longitud) rt::Raise(rt::err::BadFileNameOrNumber);
        archivo->Seek(*longitud + 1);
        for (const rt::Variant& item : *colCabeceras_) {
            const rt::CollectionPtr entrada = item.Col();
            const std::string destino = RutaDeEntrada(entrada);
            const int64_t tamComp = Numero(entrada->Item("TAMCOMP").ToStr()).value_or(-1);
            const int64_t tamOrig = Numero(entrada->Item("TAMORIG").ToStr()).value_or(-1);
            const std::string almacenado = trabajo_->strNuevoFichero();
            {
                rt::BinaryFile copia = rt::BinaryFile::Open(almacenado, rt::Access::Write);
                if (Copiar(*archivo, copia, tamComp) != tamComp) rt::Raise(rt::err::InputPastEnd);
                copia.Close();
            }
            if (p_booComprobar) {
                fallo = !CompararBD(almacenado, destino);
            } else {
                // Every stored file is checked and offered before any
                // replaces its target: a refusal or a failure of any leaves
                // them all untouched.
                Comprobado comprobado;
                comprobado.destino = destino;
                comprobado.tam = tamOrig;
                switch (booAceptarContenido(p_strFichero, almacenado, tamOrig, comprobado)) {
                    case Contenido::Aceptado:
                        comprobados.push_back(comprobado);
                        break;
                    case Contenido::Rechazado:
                        p_booCancelado = true;
                        break;
                    case Contenido::Fallo:
                        fallo = true;
                        break;
                }
            }
            if (fallo || p_booCancelado) break;
        }
    });
    trap.Step([&] {
        if (archivo) archivo->Close();
    });
    if (colocacion && trap.Ok() && !fallo && !p_booCancelado)
        fallo = !booSustituirFicheros(*colocacion, comprobados);
    return trap.Ok() && !fallo;
}

// ---- Verification -------------------------------------------------------------------

bool clsGestorCopiaSeguridad::CompararBD(std::string_view p_strFicheroBD, std::string_view p_strDestino) {
    rt::Trap trap("CompararBD");
    bool iguales = false;
    std::string expandido;
    trap.Step([&] {
        expandido = trabajo_->strNuevoFichero();
        iguales = detail::booExpandirParaComprobar(p_strFicheroBD, expandido, strIdioma) &&
                  WMZ_FIC::booCompararFicheros(expandido, p_strDestino);
    });
    if (!expandido.empty()) WMZ_FIC::booBorrarFichero(expandido);
    return trap.Ok() && iguales;
}

bool clsGestorCopiaSeguridad::ComprobarCopiaSeguridad(std::string_view p_strFichero) {
    rt::Trap trap("Comprobar Copia Seguridad");
    bool comprobada = false;
    trap.Step([&] {
        colCabeceras_->Clear();
        bool cancelado = false;
        comprobada = RecuperarCabeceras(p_strFichero) && RecomponerFicheros(p_strFichero, true, cancelado);
    });
    return trap.Ok() && comprobada;
}

// ---- The save -----------------------------------------------------------------------------

bool clsGestorCopiaSeguridad::booSalvar(std::string& p_strFichero, bool& p_booCancelado) {
    Trabajo trabajo(*this);
    rt::Trap trap("Salvar fichero");
    const ServiciosCopia& servicios = ServiciosActuales();
    std::string datos;
    trap.Step([&] { datos = trabajo.strNuevoFichero(); });
    p_booCancelado = false;

    bool aceptado = false;
    if (!trap.Then([&] {
            if (!servicios.crearDialogoGuardar) rt::Raise(rt::err::CannotCreateObject);
            std::unique_ptr<IDialogoGuardar> dialogo = servicios.crearDialogoGuardar();
            dialogo->strIdioma(strIdioma);
            dialogo->strPathDefecto(strRuta);
            dialogo->strArchivoDefecto(strNombreCopiaDefecto());
            dialogo->MostrarModal();
            aceptado = dialogo->booAceptar();
            if (aceptado) p_strFichero = dialogo->strArchivoEscogido();
        }))
        return false;
    if (!aceptado) {
        p_booCancelado = true;
        return true;
    }
    // An archive never takes the place of a file it saves or of a file of
    // the installation: the box, and nothing changes.
    bool propio = false;
    if (!trap.Step([&] {
            std::vector<std::string> listados;
            for (const rt::Variant& item : *colFicheros_) listados.push_back(RutaDeEntrada(item.Col()));
            propio = detail::booSobreFicheroPropio(p_strFichero, listados, rt::App().path, strRuta);
        })) {
        p_strFichero.clear();
        return false;
    }
    if (propio) {
        rt::Trapped("Salvar fichero", [&] {
            rt::MsgBox(Texto(textos::kSobrePropioC, textos::kSobrePropioE) + p_strFichero, rt::vbInformation,
                       textos::kTituloDPX);
        });
        p_booCancelado = true;
        return true;
    }
    if (WMZ_FIC::booExisteFichero(p_strFichero)) {
        int respuesta = rt::vbNo;
        rt::Trapped("Salvar fichero", [&] {
            respuesta = rt::MsgBox(Texto(textos::kSobreescribirC, textos::kSobreescribirE),
                                   rt::vbYesNo + rt::vbQuestion, textos::kTituloDPX);
        });
        if (respuesta != rt::vbYes) {
            p_booCancelado = true;
            return true;
        }
    }

    // What a killed save left beside the archive goes now.
    try {
        detail::LimpiarRestos(rt::HostPath(p_strFichero).parent_path().string());
    } catch (...) {
    }

    detail::Puntero puntero;
    bool fallo = false;
    // Every listed database is held exclusively from its compression to the
    // end of the verification, so that no other running copy changes it in
    // between.
    std::vector<db::DatabasePtr> retenidas;
    for (const rt::Variant& item : *colFicheros_) {
        const rt::CollectionPtr entrada = item.Col();
        const std::string ruta = RutaDeEntrada(entrada);
        try {
            if (db::DatabasePtr base = detail::RetenerBaseDatos(ruta)) retenidas.push_back(base);
        } catch (const db::DbError&) {
            AvisarEnUso(textos::kTituloDPX);
            fallo = true;
            break;
        }
        std::string comprimido;
        gext::clsCompresorPkware compresor;
        trap.Step([&] {
            comprimido = trabajo.strNuevoFichero();
            if (!compresor.bPKWCompress(ruta, comprimido)) {
                rt::MsgBox(Texto(textos::kNoComprimirC, textos::kNoComprimirE), rt::vbInformation,
                           textos::kTituloDPX);
                fallo = true;
            }
        });
        trap.Then([&] {
            if (!fallo && !RellenarCabeceras(entrada->Item("SUBRUTINA").ToStr(), entrada->Item("NOMBRE").ToStr(),
                                             rt::FileLen(comprimido), rt::FileLen(ruta)))
                fallo = true;
        });
        trap.Then([&] {
            if (!fallo && !AgregarFicheroBinario(datos, comprimido)) fallo = true;
        });
        if (fallo || trap.Failed()) break;
    }

    // The archive is written under a name of its own beside the chosen one,
    // verified, and only then takes the chosen name: a failure leaves an
    // archive of that name as it was.
    bool hecho = false;
    if (!fallo && trap.Ok()) {
        trap.Step([&] {
            if (rt::Trim(p_strFichero).empty()) rt::Raise(rt::err::BadFileNameOrNumber);
            detail::FicheroIntermedio intermedio(p_strFichero);
            if (!CrearFichero(datos, intermedio.strRuta()) || !ComprobarCopiaSeguridad(intermedio.strRuta())) return;
            if (const int error = intermedio.Sustituir(); error != 0) {
                rt::MsgBox(Texto(textos::kCopiaSinConfirmarC, textos::kCopiaSinConfirmarE) +
                               std::string(rt::vbCrLf) + rt::SystemErrorDescription(error),
                           rt::vbInformation, textos::kTituloDPX);
                return;
            }
            hecho = true;
        });
    }
    for (const db::DatabasePtr& base : retenidas) rt::Trapped("Salvar fichero", [&] { base->Close(); });
    if (!hecho) p_strFichero.clear();
    return hecho;
}

}  // namespace gescs
