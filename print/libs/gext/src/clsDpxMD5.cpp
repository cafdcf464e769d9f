/*
 * Seals a file by appending a line with its MD5 digest, and later checks that line against the
 * content. Both operations go through Digest, so they agree only when the same key is set for
 * both. Each first probes the file with CanOpen, then hashes it with clsMD5 and leaves the outcome
 * in intError_. Checking leaves the mark in the file.
 */
#include "gext/clsDpxMD5.h"

#include <cstdlib>

#include "gext/clsFicTemporal.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/text.h"

namespace gext {
namespace {

// One MD5 block: clsMD5 hashes the key as 64 bytes, one for each character.
constexpr size_t kKeyLength = 64;

}  // namespace

const char* const clsDpxMD5::kClavePorDefecto = "CONSEJO ARNELIA CENSAL";

clsDpxMD5::clsDpxMD5() {
    const char* setting = std::getenv("DPX_MD5_CLAVE");
    const std::string key = setting && *setting ? setting : kClavePorDefecto;
    // The length is tested here so that a setting that is too long falls back to the default
    // without strClave showing its box.
    if (rt::CharCount(key) <= kKeyLength) {
        strClave(key);
    } else {
        strClave(kClavePorDefecto);
    }
}

void clsDpxMD5::strClave(const std::string& value) {
    const size_t chars = rt::CharCount(value);
    if (chars > kKeyLength) {
        rt::MsgBox(
            "La longitud de la clave no puede ser superior a " + std::to_string(kKeyLength) + " caracteres.",
            rt::vbInformation, "DPX");
        return;
    }
    if (chars == 0) {
        clave_.clear();
        return;
    }
    // clave_ is either empty (no key) or exactly 64 characters long: a key of 22 gets 42 blanks.
    clave_ = value + std::string(kKeyLength - chars, ' ');
}

std::string clsDpxMD5::strError() const {
    // -2 is this class's own code for a mark that differs from the digest; positive numbers are
    // run-time errors.
    if (intError_ == -2) return "La clave del fichero no coincide con su contenido.";
    if (intError_ <= 0) return {};
    return rt::ErrorDescription(intError_);
}

void clsDpxMD5::MsgBoxError() {
    if (intError_ != 0) rt::MsgBox(strError(), rt::vbInformation, "MD5");
}

// Keeps the number of the real opening failure, which clsMD5 would replace with its bad file
// number error.
bool clsDpxMD5::CanOpen(const std::string& path) {
    try {
        rt::TextFile probe = rt::TextFile::Open(path, rt::OpenMode::Input);
        probe.Close();
        return true;
    } catch (const rt::RuntimeError& e) {
        intError_ = static_cast<int16_t>(e.number());
        return false;
    }
}

std::string clsDpxMD5::Digest(std::string path, int32_t markLength) {
    // An empty key must take the overload without one: passed as a key, it would be hashed as a
    // block of 64 blanks and change the digest.
    if (clave_.empty()) return md5_.DigestFileToHexStr(path, markLength);
    return md5_.DigestFileToHexStr(path, markLength, rt::Variant(clave_));
}

bool clsDpxMD5::booCodificarFichero(std::string p_strFichero) {
    intError_ = 0;
    strFicheroCodificado_.clear();
    bool result = true;
    if (!CanOpen(p_strFichero)) return false;
    // Taken before the mark is appended. A 1000-byte file grows to 1035, and the check later
    // hashes the first 1000 again.
    strMD5_ = Digest(p_strFichero, 0);
    if (!md5_.booProcesoOK()) {
        intError_ = md5_.intError();
        return false;
    }
    // The target, the mark and the target's name are three steps: each runs
    // even when an earlier one failed, and each failure is kept in turn.
    auto step = [&](auto&& fn) {
        try {
            fn();
        } catch (const rt::RuntimeError& e) {
            intError_ = static_cast<int16_t>(e.number());
            result = false;
        }
    };
    std::string target = p_strFichero;
    step([&] {
        if (!booUtilizarTemporal) return;
        clsFicTemporal temp;
        target = temp.strCrear();
        if (target.empty()) rt::Raise(rt::err::PathFileAccess);
        rt::FileCopy(p_strFichero, target);
    });
    bool written = false;
    step([&] {
        // One line: "Z", the digest and CR LF, exactly the 35-byte mark.
        rt::TextFile out = rt::TextFile::Open(target, rt::OpenMode::Append);
        out.PrintLine("Z" + strMD5_);
        out.Close();
        written = true;
    });
    step([&] {
        if (written) strFicheroCodificado_ = target;
    });
    return result;
}

bool clsDpxMD5::booDeCodificarFichero(std::string p_strFichero) {
    intError_ = 0;
    if (!CanOpen(p_strFichero)) return false;
    strMD5_ = Digest(p_strFichero, 35);
    bool result = true;
    if (!md5_.booProcesoOK()) {
        intError_ = md5_.intError();
        result = false;
    }
    strMarcaFichero_ = md5_.strMarcaFichero();
    // A digest that failed keeps its own error (a file too short for a mark).
    if (result && strMarcaFichero_ != strMD5_) {
        intError_ = -2;
        result = false;
    }
    return result;
}

}  // namespace gext
