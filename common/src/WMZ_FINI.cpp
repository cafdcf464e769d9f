/*
 * Reads and writes single values of INI files through the Windows profile calls. The file name is
 * turned from Variant to text inside the trap, so a failed conversion is caught there as well and
 * answers an empty text or false.
 */
#include "common/WMZ_FINI.h"

#include "rt/strings.h"
#include "rt/trap.h"
#include "win/ini.h"

namespace WMZ_FINI {

namespace {
constexpr uint32_t kTamanoBuffer = 256;
}

std::string strLeerValorIni(const rt::Variant& p_strFichero, std::string_view p_strSeccion,
                            std::string_view p_strClave, std::string_view p_strDefecto) {
    std::string valor;
    rt::Trap trap("", rt::vbOKOnly);
    trap.Step([&] {
        const std::string fichero = p_strFichero.ToStr();
        std::string buffer;
        const uint32_t n = win::GetPrivateProfileString(p_strSeccion, p_strClave, p_strDefecto, buffer,
                                                        kTamanoBuffer, fichero);
        // The count returned by the call marks the end of the value in the buffer, so the cut
        // comes before the trim.
        valor = n > 0 ? rt::Trim(rt::Left(buffer, static_cast<int32_t>(n))) : std::string();
    });
    return valor;
}

bool EscribirValorIni(const rt::Variant& p_strFichero, std::string_view p_strSeccion,
                      std::string_view p_strClave, std::string_view p_strValor) {
    bool escrito = false;
    rt::Trap trap("", rt::vbOKOnly);
    trap.Step([&] {
        const std::string fichero = p_strFichero.ToStr();
        escrito = win::WritePrivateProfileString(p_strSeccion, p_strClave, p_strValor, fichero);
    });
    // True needs both: the call reported success and no error was trapped on the way.
    return escrito && trap.Ok();
}

}  // namespace WMZ_FINI
