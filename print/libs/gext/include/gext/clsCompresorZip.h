#pragma once
// Makes a zip archive of a list of files and extracts every item of a zip
// archive into a folder, optionally with a password.

#include <cstdint>
#include <string>

#include "rt/collection.h"
#include "rt/object.h"
#include "rt/variant.h"

namespace gext {

class clsCompresorZip : public rt::Object {
  public:
    clsCompresorZip();
    std::string TypeName() const override { return "clsCompresorZip"; }

    // Password of the archive; empty means none.
    std::string strPassword;
    // Not set or read by the class.
    int32_t lngFiles = 0;
    // Before booComprimir: the paths to put into the archive. After
    // booDescomprimir: the names of the archive's items.
    rt::CollectionPtr colFiles;

    // Appends the path unchanged to colFiles; answers Empty.
    rt::Variant AddFile(const std::string& p_strFile);
    // Makes the archive `p_strFile` anew from colFiles (names trimmed and
    // upper-cased inside the archive, blank ones skipped); colFiles is left
    // empty either way.
    bool booComprimir(const std::string& p_strFile);
    // Extracts every item of `p_strFileZip` into `p_strCarpetaDestino`. An
    // archive with an item that would land outside the folder is refused.
    bool booDescomprimir(const std::string& p_strFileZip, const std::string& p_strCarpetaDestino);
    // The extracted item's full path (items from 1), or empty.
    std::string strArchivo(int32_t p_lngNumArchivo);

  private:
    std::string carpetaExtraccion_;  // folder of the last successful extraction
};

}  // namespace gext
