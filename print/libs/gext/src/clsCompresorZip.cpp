/*
 * Packs a list of files into a zip archive, and unpacks an archive into a folder whose files can
 * then be asked for by number. Both directions share colFiles: before compressing it holds the
 * paths waiting to be packed, and after extracting it holds the item names found in the archive.
 * The public methods copy their settings into a short-lived helper object, which translates the
 * paths and calls the zip routines. strArchivo is meant to follow a booDescomprimir that returned
 * true.
 */
#include "gext/clsCompresorZip.h"

#include <vector>

#include "common/WMZ_FIC.h"
#include "compress/zip.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gext {
namespace {

// The archive maker: the list of files handed over by the class, each kept
// with its path (to read it) and its item name (trimmed and upper-cased, as
// the archive's item list holds it).
class Compresor {
  public:
    std::string strPassword;
    std::string strArchivoZip;

    // The path keeps its letter case for reading on the host; only the item name is upper-cased. "
    // C:\datos\alta.txt " is read from C:\datos\alta.txt and stored as ALTA.TXT. Either kind of
    // slash ends the folder part, and a blank name is skipped.
    void AddFile(const std::string& name) {
        rt::Trapped("AddFile", [&] {
            const std::string path = rt::Trim(name);
            if (path.empty()) return;
            std::string item = rt::UCase(path);
            const size_t slash = item.find_last_of("\\/");
            if (slash != std::string::npos) item.erase(0, slash + 1);
            items_.push_back({rt::HostPath(path), item});
        });
    }

    bool booComprimir() {
        rt::Trap trap("Comprimir");
        bool ok = false;
        trap.Step([&] {
            // The archive is always made anew.
            try {
                // A failed delete is ignored, since there may be no earlier archive at that path.
                rt::Kill(strArchivoZip);
            } catch (...) {
            }
            ok = compress::ZipCreate(rt::HostPath(strArchivoZip), items_, strPassword).ok();
        });
        return ok && trap.Ok();
    }

  private:
    std::vector<compress::ZipItem> items_;
};

// The archive reader: counts the items, reads their names and extracts them.
class Descompresor {
  public:
    std::string strArchivoZip;
    std::string strCarpetaDestino;
    std::string strPassword;
    std::string strMensaje;
    int32_t lngFiles = 0;

    bool booDescomprimir(std::vector<std::string>& names) {
        rt::Trap trap("Descomprimir");
        bool ok = false;
        trap.Step([&] {
            lngFiles = 0;
            strMensaje.clear();
            names.clear();
            std::vector<std::string> listed;
            if (!ListItems(listed)) return;
            lngFiles = static_cast<int32_t>(listed.size());
            names = listed;
            // An archive without items counts as a success: the extraction is skipped and the list
            // stays empty.
            if (!names.empty()) {
                const compress::ZipResult r = compress::ZipExtractAll(
                    rt::HostPath(strArchivoZip), rt::HostPath(strCarpetaDestino), strPassword);
                if (!r.ok()) return;
            }
            ok = true;
        });
        return ok && trap.Ok();
    }

  private:
    // Counting the items and describing each; a failure gives false.
    bool ListItems(std::vector<std::string>& listed) {
        bool ok = false;
        rt::Trapped("Obtener número de Archivos",
                    [&] { ok = compress::ZipList(rt::HostPath(strArchivoZip), listed, strPassword).ok(); });
        return ok;
    }
};

}  // namespace

clsCompresorZip::clsCompresorZip() : colFiles(rt::Collection::New()) {}

rt::Variant clsCompresorZip::AddFile(const std::string& p_strFile) {
    try {
        colFiles->Add(rt::Variant(p_strFile));
    } catch (...) {
    }
    return rt::Variant();
}

// Uses up the list: colFiles is empty afterwards whether or not the archive was made, so another
// archive needs its names added again.
bool clsCompresorZip::booComprimir(const std::string& p_strFile) {
    bool ok = false;
    try {
        Compresor form;
        try {
            while (colFiles->Count() > 0) {
                form.AddFile(colFiles->Item(1).ToStr());
                colFiles->Remove(1);
            }
        } catch (...) {
            // The names left over go with the form all the same.
        }
        colFiles->Clear();
        form.strPassword = strPassword;
        form.strArchivoZip = p_strFile;
        ok = form.booComprimir();
    } catch (...) {
        ok = false;
    }
    // Repeats the clear for the case where an exception left the block above before reaching it.
    if (colFiles) colFiles->Clear();
    return ok;
}

bool clsCompresorZip::booDescomprimir(const std::string& p_strFileZip,
                                      const std::string& p_strCarpetaDestino) {
    try {
        colFiles = rt::Collection::New();
        carpetaExtraccion_.clear();
        Descompresor form;
        form.strCarpetaDestino = p_strCarpetaDestino;
        form.strPassword = strPassword;
        form.strArchivoZip = p_strFileZip;
        std::vector<std::string> names;
        if (!form.booDescomprimir(names)) return false;
        for (const std::string& name : names) colFiles->Add(rt::Variant(name));
        // Recorded only once everything is extracted and listed; strArchivo joins it to each name.
        carpetaExtraccion_ = p_strCarpetaDestino;
        return true;
    } catch (...) {
        return false;
    }
}

// Numbers run from 1: with three items, 1 to 3 give a path, while 0 and 4 give an empty string.
std::string clsCompresorZip::strArchivo(int32_t p_lngNumArchivo) {
    std::string result;
    rt::Trapped("Descomprimir Archivo", [&] {
        if (p_lngNumArchivo >= 1 && p_lngNumArchivo <= colFiles->Count())
            result = WMZ_FIC::strComponerRuta(carpetaExtraccion_, colFiles->Item(p_lngNumArchivo).ToStr());
    });
    return result;
}

}  // namespace gext
