#pragma once
// Seals a file with a mark line holding the keyed MD5 digest of its contents
// ("Z", 32 upper-case hexadecimal digits, CR LF: 35 bytes at the very end),
// and checks such a mark later.

#include <cstdint>
#include <string>

#include "gext/clsMD5.h"
#include "rt/object.h"

namespace gext {

class clsDpxMD5 : public rt::Object {
  public:
    // The key the class starts with: the setting DPX_MD5_CLAVE when it is
    // set, else the installation's default key.
    clsDpxMD5();
    std::string TypeName() const override { return "clsDpxMD5"; }

    // Whether a new mark goes on a temporary copy (true) or on the file itself.
    bool booUtilizarTemporal = true;

    const std::string& strMarcaFichero() const { return strMarcaFichero_; }
    const std::string& strMD5() const { return strMD5_; }
    // Sets the key: more than 64 characters shows a box and keeps the key;
    // an empty text means no key; otherwise padded with blanks to 64.
    void strClave(const std::string& value);
    const std::string& strFicheroCodificado() const { return strFicheroCodificado_; }
    int16_t intError() const { return intError_; }
    bool booClaveIncorrecta() const { return intError_ == -2; }
    std::string strError() const;
    // Shows strError in an information box titled "MD5" when intError is not 0.
    void MsgBoxError();

    // Writes the mark; true when it was written.
    bool booCodificarFichero(std::string p_strFichero);
    // True when the file's mark matches its contents.
    bool booDeCodificarFichero(std::string p_strFichero);

    // The built-in default of the key setting.
    static const char* const kClavePorDefecto;

  private:
    bool CanOpen(const std::string& path);
    std::string Digest(std::string path, int32_t markLength);

    clsMD5 md5_;
    std::string clave_;
    std::string strMD5_;
    std::string strMarcaFichero_;
    std::string strFicheroCodificado_;
    int16_t intError_ = 0;
};

}  // namespace gext
