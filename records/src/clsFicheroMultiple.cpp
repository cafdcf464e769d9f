/*
 * Packs several files into one container file and extracts them again. Each entry is a nine-digit
 * header length, a blank, a text such as {size},{name},{description} ended by CR LF, and then the
 * file's raw bytes. booCargar walks these entries and builds colIndice_, from which the item
 * getters and extraction take names, positions and sizes. A container must be opened or created
 * first, since that sets strNombre_, and each append rebuilds the index from disk.
 */
#include "gfic/clsFicheroMultiple.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "common/WMZ_FIC.h"
#include "comun.h"
#include "gfic/CabeceraFicheroMultiple.h"
#include "gfic/ClsCampo.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/text.h"
#include "rt/trap.h"

namespace gfic {

// ---- Header text ----------------------------------------------------------------

namespace B_FICHEROS_ESPECIALES {

// Writes each value trimmed and in braces, separated by commas: 5, a.txt and nota give
// "{5},{a.txt},{nota}". Any failure gives an empty string instead of a partial text.
std::string strComponerRegistro(const rt::CollectionPtr& p_Datos) {
    std::string texto;
    rt::Trap trap("Componer Registro");
    trap.Step([&] {
        for (int32_t i = 1; i <= p_Datos->Count(); ++i) {
            if (i > 1) texto += ",";
            texto += "{" + rt::Trim(p_Datos->Item(i).ToStr()) + "}";
        }
    });
    return trap.Ok() ? texto : std::string();
}

bool booDescomponerRegistro(const std::string& p_strRegistro, rt::CollectionPtr& p_Datos) {
    rt::Trap trap("Descomponer Registro");
    trap.Step([&] {
        p_Datos->Clear();
        // Three states: before an opening brace, inside an item, and after its closing brace.
        // Commas inside braces belong to the item, so "{5},{a, b},{}" gives "5", "a, b" and an
        // empty item.
        enum { Antes, Dentro, Despues } estado = Antes;
        std::string item;
        for (char c : p_strRegistro) {
            switch (estado) {
                case Antes:
                    if (c == '{') {
                        item.clear();
                        estado = Dentro;
                    }
                    break;
                case Dentro:
                    if (c == '}') {
                        p_Datos->Add(rt::Variant(rt::Trim(item)));
                        estado = Despues;
                    } else {
                        item += c;
                    }
                    break;
                case Despues:
                    // A new item can start only after a comma. An item still open when the text
                    // ends is not added, so the caller notices it by the count.
                    if (c == ',') estado = Antes;
                    break;
            }
        }
    });
    return trap.Ok();
}

}  // namespace B_FICHEROS_ESPECIALES

// ---- Container --------------------------------------------------------------------

namespace {

constexpr size_t kBloqueEscritura = 5000;
constexpr size_t kBloqueLectura = 10000;
// The index keeps sizes as 32-bit integers, so larger files are refused both when adding and when
// loading.
constexpr int64_t kMaxTamano = INT32_MAX;

// The folder part of a path, with its separator ("\" or "/").
std::string CarpetaDe(const std::string& ruta) {
    std::string carpeta = WMZ_FIC::strExtraerRuta(ruta);
    // The backslash form is tried first; the slash is searched only if that found no folder, so
    // "/tmp/a.dat" gives "/tmp/".
    if (carpeta.empty()) {
        const size_t barra = ruta.find_last_of('/');
        if (barra != std::string::npos) carpeta = ruta.substr(0, barra + 1);
    }
    return carpeta;
}

// The name under which a file is stored: its file-name part, whatever
// separator its path uses.
std::string NombreParaGuardar(const std::string& ruta) {
    std::string nombre = WMZ_FIC::strExtraerNombreFichero(ruta);
    const size_t barra = nombre.find_last_of('/');
    if (barra != std::string::npos) nombre = rt::Trim(nombre.substr(barra + 1));
    return nombre;
}

// The name of a stored file as read from a container: only a plain file
// name may come out of it, so that extracting never writes outside the
// target folder. An absolute name, a drive, ".." or a control character
// makes the container unusable; a folder part is dropped.
std::string NombreSeguro(const std::string& nombre) {
    auto rechazar = [&] {
        rt::Raise(rt::err::BadFileName,
                  "El contenedor guarda un fichero de nombre no válido: '" + nombre + "'.");
    };
    if (nombre.empty() || nombre[0] == '\\' || nombre[0] == '/' || nombre.find(':') != std::string::npos)
        rechazar();
    for (char c : nombre) {
        // The cast matters: where char is signed, accented letters are negative and would be taken
        // for control characters.
        if (static_cast<unsigned char>(c) < 32) rechazar();
    }
    size_t inicio = 0;
    std::string ultimo;
    // The limit includes the size itself so that a trailing separator yields one last empty part.
    // "docs\a.txt" ends with "a.txt", while "docs\" ends with an empty part and is rejected below.
    while (inicio <= nombre.size()) {
        const size_t fin = nombre.find_first_of("\\/", inicio);
        const std::string parte =
            rt::Trim(nombre.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio));
        if (parte == "..") rechazar();
        ultimo = parte;
        if (fin == std::string::npos) break;
        inicio = fin + 1;
    }
    if (ultimo.empty() || ultimo == ".") rechazar();
    return ultimo;
}

// Whether two paths name one file, however they are spelt (letter case,
// trailing dots, another link to it).
bool MismoFichero(const std::string& a, const std::string& b) {
    std::error_code error;
    // This overload returns false on error instead of throwing, so a target that does not exist
    // yet counts as a different file.
    return std::filesystem::equivalent(rt::HostPath(a), rt::HostPath(b), error);
}

// The copy an append is written to, beside the container's own file: it
// replaces the container only once the entry is whole in it.
std::filesystem::path CopiaDeTrabajo(const std::filesystem::path& contenedor) {
    // Staying in the container's folder keeps both on one file system, which the final rename
    // needs.
    return contenedor.parent_path() / (contenedor.filename().string() + ".~agregando");
}

// Does not return, so the checks in booCargar can go on to use a value right after testing it.
[[noreturn]] void Danado(const std::string& contenedor, const std::string& motivo) {
    rt::Raise(rt::err::BadRecordLength, "El contenedor '" + contenedor + "' está dañado: " + motivo);
}

}  // namespace

bool clsFicheroMultiple::booCargar() {
    bool ok = false;
    rt::Trap trap("Cargar");
    trap.Step([&] {
        colIndice_ = rt::Collection::New();
        rt::BinaryFile contenedor = rt::BinaryFile::Open(strNombre_, rt::Access::Read);
        const int64_t largo = contenedor.Length();
        // An empty file is a valid container with no entries; this is what booCrear produces.
        if (largo == 0) {
            ok = true;
            return;
        }
        // The ten-byte prefix and the closing CR LF already take 12 bytes, so nothing this short
        // can hold an entry.
        if (largo <= 12) return;
        // File positions count from 1, which explains the +1 in the remaining-length sums below.
        int64_t posicion = 1;
        auto valores = rt::Collection::New();
        while (posicion <= largo) {
            // The 9 digits of the header length and a blank.
            const std::string cabecera = contenedor.Get(posicion, 10);
            if (cabecera.size() != 10 || cabecera[9] != ' ' ||
                !ClsCampo::booEsNumerico(cabecera.substr(0, 9)))
                Danado(strNombre_, "la cabecera de un fichero no es válida.");
            const int64_t n = std::stoll(cabecera.substr(0, 9));
            // The length covers the text plus its CR LF, so it is at least 2, and it cannot exceed
            // what follows the prefix: with 50 bytes and an entry at 1, 40 remain.
            if (n < 2 || n > largo - (posicion + 10) + 1)
                Danado(strNombre_, "la longitud de una cabecera no es válida.");
            const std::string texto = contenedor.Get(posicion + 10, static_cast<size_t>(n));
            if (texto.size() != static_cast<size_t>(n) || texto.compare(texto.size() - 2, 2, "\r\n") != 0)
                Danado(strNombre_, "la cabecera de un fichero no termina donde debe.");
            // First byte of the stored file. For "{5},{a.txt},{nota}" at position 1, n is 18 + 2 =
            // 20, so the content starts at 31 and, being 5 bytes long, puts the next entry at 36.
            const int64_t contenido = posicion + 10 + n;
            if (!B_FICHEROS_ESPECIALES::booDescomponerRegistro(
                    rt::DecodeBytes(texto.substr(0, texto.size() - 2), rt::CodePage::Windows1252), valores) ||
                valores->Count() < 3)
                Danado(strNombre_, "la cabecera de un fichero no tiene tamaño, nombre y descripción.");
            // The size must be a count of bytes that the container holds.
            const std::string tamanoTexto = valores->Item(1).ToStr();
            // The limit of ten digits, as many as INT32_MAX has, keeps the conversion below within
            // 64 bits.
            if (tamanoTexto.empty() || tamanoTexto.size() > 10 || !ClsCampo::booEsNumerico(tamanoTexto))
                Danado(strNombre_, "el tamaño '" + tamanoTexto + "' de un fichero no es válido.");
            const int64_t tamano = std::stoll(tamanoTexto);
            if (tamano > largo - contenido + 1 || tamano > kMaxTamano)
                Danado(strNombre_,
                       "el tamaño '" + tamanoTexto + "' de un fichero supera lo que queda del contenedor.");
            auto entrada = rt::Collection::New();
            entrada->Add(rt::Variant(NombreSeguro(valores->Item(2).ToStr())), "NOMBRE");
            entrada->Add(rt::Variant(valores->Item(3).ToStr()), "DESCRIPCION");
            entrada->Add(rt::Variant(static_cast<int32_t>(tamano)), "TAMAÑO");
            entrada->Add(rt::Variant(static_cast<int32_t>(contenido)), "POSICION");
            colIndice_->Add(rt::Variant(entrada));
            // When the last entry fills the file exactly, this gives largo + 1 and the loop ends.
            posicion = contenido + tamano;
        }
        contenedor.Close();
        ok = true;
    });
    // Entries indexed before an error are dropped, so a damaged container does not appear as a
    // shorter one.
    if (!ok) colIndice_ = rt::Collection::New();
    return ok && trap.Ok();
}

bool clsFicheroMultiple::booAbrir(const std::string& p_strFichero) {
    bool ok = false;
    rt::Trap trap("Abrir");
    trap.Step([&] {
        Cerrar();
        // booCargar reads the path from this member, so it is set before the call and cleared
        // again if loading fails; an append then finds no open container.
        strNombre_ = p_strFichero;
        ok = booCargar();
        if (!ok) strNombre_.clear();
    });
    return ok && trap.Ok();
}

bool clsFicheroMultiple::booCrear(const std::string& p_strFichero) {
    rt::Trap trap("Crear");
    if (!trap.Step([&] {
            rt::BinaryFile nuevo = rt::BinaryFile::Open(p_strFichero, rt::Access::Write);
            // An existing file of that name loses its contents here.
            nuevo.Truncate(0);
            nuevo.Close();
        }))
        return false;
    return booAbrir(p_strFichero);
}

void clsFicheroMultiple::Cerrar() {
    // No file handle is held between calls, because each operation opens and closes its own;
    // closing only forgets the path and the index.
    strNombre_.clear();
    colIndice_ = rt::Collection::New();
}

bool clsFicheroMultiple::booAgregarFichero(const std::string& p_strFichero,
                                           const std::string& p_strDescripcion) {
    rt::Trap trap("Agregar Archivo: '" + p_strFichero + "'.");
    // Stays empty until there is a working copy to clean up, and is emptied again once the copy
    // has become the container.
    std::filesystem::path copia;
    trap.Step([&] {
        if (strNombre_.empty()) rt::Raise(rt::err::BadFileNameOrNumber);
        const std::string ruta = rt::Trim(p_strFichero);
        const int64_t tamano = rt::FileLen(ruta);
        if (tamano > kMaxTamano) rt::Raise(rt::err::Overflow);
        auto valores = rt::Collection::New();
        valores->Add(rt::Variant(std::to_string(tamano)));
        valores->Add(rt::Variant(NombreParaGuardar(ruta)));
        valores->Add(rt::Variant(p_strDescripcion));
        // Encoded before it is measured, because the length in the prefix counts bytes and not
        // characters.
        const std::string cabecera =
            rt::EncodeText(B_FICHEROS_ESPECIALES::strComponerRegistro(valores), rt::CodePage::Windows1252);
        // The two extra bytes are the CR LF: an 18-byte header gives "20", written as "000000020".
        const std::string n = std::to_string(cabecera.size() + 2);
        if (n.size() > 9) rt::Raise(rt::err::Overflow);

        // Opened before the container is copied, so a source that cannot be read fails before that
        // work is done.
        rt::BinaryFile origen = rt::BinaryFile::Open(ruta, rt::Access::Read);
        // The entry goes onto a copy of the container, which then replaces
        // it in one step: whatever stops the append half way (a failure, a
        // kill) leaves the container with its earlier entries as it was.
        if (!rt::FileExists(strNombre_)) rt::Raise(rt::err::FileNotFound);
        std::error_code error;
        // Resolves links, so the rename replaces the real file and not a link that points to it.
        const std::filesystem::path real = std::filesystem::canonical(rt::HostPath(strNombre_), error);
        if (error) rt::Raise(rt::err::PathFileAccess);
        copia = CopiaDeTrabajo(real);
        rt::FileCopy(real.string(), copia.string());
        rt::BinaryFile contenedor = rt::BinaryFile::Open(copia.string(), rt::Access::ReadWrite);
        // One past the last byte, so the new entry follows the existing ones.
        contenedor.Seek(contenedor.Length() + 1);
        contenedor.Write(std::string(9 - n.size(), '0') + n + " " + cabecera + "\r\n");
        int64_t restante = tamano;
        int64_t leido = 1;
        while (restante > 0) {
            const size_t bloque = static_cast<size_t>(std::min<int64_t>(restante, kBloqueEscritura));
            const std::string bytes = origen.Get(leido, bloque);
            // The size is already in the header, so a source that turns out shorter must stop the
            // append; otherwise the following entry would be looked for in the wrong place.
            if (bytes.size() != bloque) rt::Raise(rt::err::InputPastEnd);
            contenedor.Write(bytes);
            leido += static_cast<int64_t>(bloque);
            restante -= static_cast<int64_t>(bloque);
        }
        origen.Close();
        contenedor.Flush();
        // Closed before the rename, since Windows may refuse to move a file that is still open.
        contenedor.Close();
        std::filesystem::rename(copia, real, error);
        if (error) rt::Raise(rt::err::PathFileAccess);
        copia.clear();
    });
    // Reached with a path only after a failure. An error while deleting is ignored, because the
    // append is already reported as failed.
    if (!copia.empty()) {
        std::error_code error;
        std::filesystem::remove(copia, error);
    }
    if (trap.Failed()) return false;
    // Reads the container again so that the index includes the new entry with its real position.
    return booCargar();
}

bool clsFicheroMultiple::booExtraerFichero(int32_t p_lngFichero, std::string& p_strNuevaRuta,
                                           const std::string& p_strNuevoNombre) {
    rt::Trap trap("");
    trap.Step([&] {
        // Every entry asked for must exist before any file is written.
        if (p_lngFichero < 0 || p_lngFichero > lngItemNumero() || (p_lngFichero > 0 && lngItemNumero() == 0))
            rt::Raise(rt::err::SubscriptOutOfRange);
        // Entry 0 stands for all entries; any other number selects just that one.
        const int32_t primero = p_lngFichero == 0 ? 1 : p_lngFichero;
        const int32_t ultimo = p_lngFichero == 0 ? lngItemNumero() : p_lngFichero;

        p_strNuevaRuta = rt::Trim(p_strNuevaRuta);
        // The parameter is also an output: the caller gets back the trimmed folder, or the
        // container's own folder if none was given.
        if (p_strNuevaRuta.empty()) p_strNuevaRuta = CarpetaDe(strNombre_);

        std::vector<std::string> destinos;
        for (int32_t i = primero; i <= ultimo; ++i) {
            // The new name applies only when a single entry is asked for; when extracting all, it
            // is ignored and the stored names are used.
            const std::string nombre =
                p_lngFichero > 0 && !p_strNuevoNombre.empty() ? p_strNuevoNombre : strItemNombre(i);
            destinos.push_back(WMZ_FIC::strComponerRuta(p_strNuevaRuta, nombre));
            // Writing an entry over the container would empty it and lose
            // every entry: such a target is refused before anything is
            // written.
            if (MismoFichero(destinos.back(), strNombre_))
                rt::Raise(
                    rt::err::PermissionDenied,
                    "No se puede extraer '" + nombre + "' sobre el propio contenedor '" + strNombre_ + "'.");
        }
        for (int32_t i = primero; i <= ultimo; ++i) {
            // Targets are stored from index 0, so the first entry asked for is subtracted: entry 3
            // alone uses target 0.
            const std::string& destino = destinos[static_cast<size_t>(i - primero)];
            rt::BinaryFile contenedor = rt::BinaryFile::Open(strNombre_, rt::Access::Read);
            rt::BinaryFile salida = rt::BinaryFile::Open(destino, rt::Access::Write);
            // Without this, a longer file already at the target would keep its old tail after the
            // new contents.
            salida.Truncate(0);
            int64_t posicion = lngItemPosicion(i);
            int64_t restante = lngItemTamaño(i);
            while (restante > 0) {
                // Copies in blocks to limit memory: 25000 bytes are read as 10000, 10000 and 5000.
                const size_t bloque = static_cast<size_t>(std::min<int64_t>(restante, kBloqueLectura));
                const std::string bytes = contenedor.Get(posicion, bloque);
                // A short read means the container no longer matches the index. Entries extracted
                // before this point stay on disk.
                if (bytes.size() != bloque) rt::Raise(rt::err::InputPastEnd);
                salida.Write(bytes);
                posicion += static_cast<int64_t>(bloque);
                restante -= static_cast<int64_t>(bloque);
            }
            salida.Close();
            contenedor.Close();
        }
    });
    return trap.Ok();
}

// An invalid entry number gives an empty name instead of an error, as in the other getters, so
// callers must check the range themselves.
std::string clsFicheroMultiple::strItemNombre(int32_t p_lngFichero) const {
    try {
        return colIndice_->ColAt(p_lngFichero)->Item("NOMBRE").ToStr();
    } catch (...) {
        return "";
    }
}

int32_t clsFicheroMultiple::lngItemPosicion(int32_t p_lngFichero) const {
    try {
        return colIndice_->ColAt(p_lngFichero)->Item("POSICION").ToLng();
    } catch (...) {
        // Zero cannot be a real position, because content always starts after a header.
        return 0;
    }
}

int32_t clsFicheroMultiple::lngItemTamaño(int32_t p_lngFichero) const {
    try {
        return colIndice_->ColAt(p_lngFichero)->Item("TAMAÑO").ToLng();
    } catch (...) {
        // Zero is also the size of a stored empty file, so it does not by itself show that the
        // entry is missing.
        return 0;
    }
}

std::string clsFicheroMultiple::strItemDescripcion(int32_t p_lngFichero) const {
    try {
        return colIndice_->ColAt(p_lngFichero)->Item("DESCRIPCION").ToStr();
    } catch (...) {
        return "";
    }
}

}  // namespace gfic
