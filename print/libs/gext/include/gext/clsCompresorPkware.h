#pragma once
// Compresses one file into another in the PKWARE Data Compression Library
// format (4096-byte dictionary, ASCII literal coding: the library's mode 1),
// and expands such a file back. The barcode payload and the backup archive's
// stored files are in this form.

#include <string>

#include "rt/object.h"

namespace gext {

class clsCompresorPkware : public rt::Object {
  public:
    std::string TypeName() const override { return "clsCompresorPkware"; }
    // True when the compressed file `sSource` was expanded into `sDestiny`.
    // A failure leaves an existing `sDestiny` as it was.
    bool bPKWExtract(std::string sSource, std::string sDestiny);
    // True when the file `sSource` was compressed into `sDestiny`.
    bool bPKWCompress(std::string sSource, std::string sDestiny);
};

}  // namespace gext
