#pragma once
// MD5 digest (RFC 1321) of a text or of a file, as 32 upper-case hexadecimal
// digits. For files: an optional key of up to 64 characters hashed as a
// first 64-byte block, and a trailing mark of a given length that is left out
// of the digest and read back as text.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rt/object.h"
#include "rt/variant.h"

namespace gext {

class clsMD5 : public rt::Object {
  public:
    clsMD5();
    std::string TypeName() const override { return "clsMD5"; }

    // The mark read by the last DigestFileToHexStr ("" when none was asked).
    const std::string& strMarcaFichero() const { return strMarcaFichero_; }
    // The error number of the last DigestFileToHexStr, 0 when it succeeded.
    int16_t intError() const { return intError_; }
    // "" for 0, otherwise the runtime's description of the number.
    std::string strError() const;
    bool booProcesoOK() const { return intError_ == 0; }
    // The state words as signed decimal text.
    std::string RegisterA() const;
    std::string RegisterB() const;
    std::string RegisterC() const;
    std::string RegisterD() const;

    // Digest of the key block (when a key is given) followed by the file's
    // bytes except its last `p_lngLongitudMarca`. Never throws: failures are
    // kept in intError and the text is the digest only when booProcesoOK.
    std::string DigestFileToHexStr(std::string& FileName, int32_t p_lngLongitudMarca);
    std::string DigestFileToHexStr(std::string& FileName, int32_t p_lngLongitudMarca,
                                   const rt::Variant& p_strClave);
    // Digest of a text, each character taken as its Windows-1252 byte.
    std::string DigestStrToHexStr(std::string& SourceString);
    // The state as 32 hexadecimal digits (after MD5Final, the digest).
    std::string GetValues() const;

    // The incremental form: MD5Init, any number of MD5Update, MD5Final.
    void MD5Init();
    void MD5Final();
    // Appends elements 0 .. InputLen - 1 of InputBuffer; error 9 when the
    // array is shorter.
    void MD5Update(int32_t& InputLen, std::vector<uint8_t>& InputBuffer);
    // The same for a plain byte range.
    void Update(const uint8_t* data, size_t size);

    // `value` rotated left by `bits` modulo 32; leaves the rotated value in
    // `value` and the reduced count in `bits`; a negative count rotates
    // nothing.
    int32_t LongLeftRotate(int32_t& value, int32_t& bits);

  private:
    std::string DigestFile(const std::string& fileName, int32_t markLength, const std::string* key);
    void Record(int number) { intError_ = static_cast<int16_t>(number); }

    std::array<uint32_t, 4> state_{};
    uint64_t count_ = 0;  // bytes taken in; 64 bits, so any file size hashes correctly
    std::array<uint8_t, 64> buffer_{};
    std::string strMarcaFichero_;
    int16_t intError_ = 0;
};

}  // namespace gext
