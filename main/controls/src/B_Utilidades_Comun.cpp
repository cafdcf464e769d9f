/*
 * Works out where an INI file is, reads and writes its values through the Windows profile
 * functions, starts programs and turns a key press into a Tab. The INI calls that take a folder
 * and a file name get their path from strRutaFicheroIni, so reading and writing agree on the file.
 * The INI and program calls run inside an rt::Trap, so a failure ends the step and the function
 * still returns its starting value. No state is kept between calls.
 */
#include "hq/B_Utilidades_Comun.h"

#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/strings.h"
#include "rt/trap.h"
#include "win/desktop.h"
#include "win/folders.h"
#include "win/ini.h"
#include "win/process.h"

namespace hq::B_Utilidades_Comun {

namespace {

// The size of the buffers the values and the Windows folder are read into.
constexpr uint32_t kBuffer = 1024;
constexpr const char* kTituloIni = "Leer INI";
// How often a caller waiting for a program is called back (milliseconds).
constexpr uint32_t kIntervaloEspera = 50;

// The first characters of a buffer; none for a length of 0 or less.
std::string strRecortarBuffer(const std::string& p_strBuffer, int64_t p_lngLongitud) {
    if (p_lngLongitud <= 0) return {};
    return rt::Left(p_strBuffer, static_cast<int32_t>(p_lngLongitud));
}

std::string strCarpetaWindows() {
    try {
        std::string buffer;
        // The buffer goes in by reference, so it is already filled when strRecortarBuffer reads
        // it.
        return strRecortarBuffer(buffer, win::GetWindowsDirectory(buffer, kBuffer));
    } catch (...) {
        // Empty text makes strRutaFicheroIni fall back to the current directory.
        return {};
    }
}

}  // namespace

// Joins folder and file with one separator: "C:\DPX" and "  HQ036.INI" give "C:\DPX\HQ036.INI",
// while a folder that already ends in either kind of slash gets none added.
std::string strRutaFicheroIni(std::string_view p_strCarpeta, std::string_view p_strFichero) {
    std::string carpeta = rt::Trim(p_strCarpeta);
    try {
        if (rt::UCase(carpeta) == "($WINDIR)") carpeta = strCarpetaWindows();
        if (carpeta.empty()) carpeta = rt::CurDir();
        if (!carpeta.empty() && carpeta.back() != '\\' && carpeta.back() != '/') carpeta += '\\';
    } catch (...) {
    }
    return rt::Trim(rt::Trim(carpeta) + rt::Trim(p_strFichero));
}

std::string strLeerIni(std::string_view p_strCarpeta, std::string_view p_strFichero, std::string_view p_strSeccion,
                       std::string_view p_strClave, std::string_view p_strDefecto) {
    // Stays empty when the step fails. p_strDefecto is handed to the profile call, so it does not
    // cover a failure here.
    std::string valor;
    rt::Trap trap(kTituloIni);
    trap.Step([&] {
        std::string buffer;
        const uint32_t longitud = win::GetPrivateProfileString(p_strSeccion, p_strClave, p_strDefecto, buffer, kBuffer,
                                                               strRutaFicheroIni(p_strCarpeta, p_strFichero));
        valor = strRecortarBuffer(buffer, longitud);
    });
    return valor;
}

void EscribirIni(std::string_view p_strCarpeta, std::string_view p_strFichero, std::string_view p_strSeccion,
                 std::string_view p_strClave, std::string_view p_strValor) {
    EscribirIniFichero(strRutaFicheroIni(p_strCarpeta, p_strFichero), p_strSeccion, p_strClave, p_strValor);
}

void EscribirIniFichero(std::string_view p_strRuta, std::string_view p_strSeccion, std::string_view p_strClave,
                        std::string_view p_strValor) {
    rt::Trap trap(kTituloIni);
    trap.Step([&] { win::WritePrivateProfileString(p_strSeccion, p_strClave, p_strValor, p_strRuta); });
}

bool booLanzarProceso(const std::vector<std::string>& p_Argumentos, bool p_booEsperar,
                      const std::function<void()>& p_Mientras) {
    // Nothing to start counts as success and shows no message.
    if (p_Argumentos.empty() || rt::Trim(p_Argumentos.front()).empty()) return true;
    bool lanzado = false;
    rt::Trap trap("booLanzarProceso");
    trap.Step([&] {
        std::vector<std::string> argumentos = p_Argumentos;
        // Just the program name is trimmed; the other arguments keep their blanks, and empty ones
        // are passed on too.
        argumentos.front() = rt::Trim(argumentos.front());
        const int32_t proceso = win::StartProgram(argumentos);
        if (proceso == 0) return;
        if (p_booEsperar) {
            const win::Handle espera = win::OpenProcess(win::SYNCHRONIZE, false, proceso);
            // The program has started by now, so without a handle the wait is skipped and the
            // result is still true.
            if (espera != 0) {
                // With a callback the wait is cut into slices of 50 ms and p_Mientras runs on this
                // thread after each one; without it the thread blocks until the program ends.
                if (p_Mientras) {
                    while (win::WaitForSingleObject(espera, kIntervaloEspera) == win::WAIT_TIMEOUT) p_Mientras();
                } else {
                    win::WaitForSingleObject(espera, win::kInfinite);
                }
                win::CloseHandle(espera);
            }
        }
        lanzado = true;
    });
    return lanzado;
}

void EnviarTecla_Tab(int16_t& x_intKeyAscii) {
    try {
        win::keybd_event(win::VK_TAB, 0, 0, 0);
    } catch (...) {
        rt::MsgBox(rt::CurrentError(std::current_exception()).description +
                       "\r\nen B_Utilidades_Comun.EnviarTecla_Tab.\r\n",
                   rt::vbInformation, "Error");
    }
    // Reached after a failed send too, so the caller's key is cleared in both cases.
    x_intKeyAscii = 0;
}

}  // namespace hq::B_Utilidades_Comun
