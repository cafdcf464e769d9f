#include "uqgen/General.h"

#include "common/FuncionesBasicas.h"

namespace uqgen {

General& GeneralGlobal() {
    static General instancia;
    return instancia;
}

void General::Parar(int32_t p_lngMilliseconds) {
    FuncionesBasicas::Parar(p_lngMilliseconds);
}
std::string General::strGetTempPath() {
    return FuncionesBasicas::strGetTempPath();
}
rt::Variant General::strGetShortFileName(const std::string& p_strFileName) {
    return FuncionesBasicas::strGetShortFileName(p_strFileName);
}
bool General::booStrVacio(const std::string& p_strString) {
    return FuncionesBasicas::booStrVacio(p_strString);
}
std::string General::strAddBS(const std::string& p_strPath) {
    return FuncionesBasicas::strAddBS(p_strPath);
}
std::string General::strAlinNumeroDer(const std::string& p_strNumero, int16_t p_intLong,
                                      const std::string& p_strCarRelleno) {
    return FuncionesBasicas::strAlinNumeroDer(p_strNumero, p_intLong, p_strCarRelleno);
}
std::string General::strAlinNumeroIzq(const std::string& p_strNumero, int16_t p_intLong,
                                      const std::string& p_strCarRelleno) {
    return FuncionesBasicas::strAlinNumeroIzq(p_strNumero, p_intLong, p_strCarRelleno);
}
std::string General::strAlinCadenaIzq(const std::string& p_strCadena, int16_t p_longitud,
                                      const std::string& p_strCarRelleno) {
    return FuncionesBasicas::strAlinCadenaIzq(p_strCadena, p_longitud, p_strCarRelleno);
}
std::string General::strAlinCadenaCen(const std::string& p_strCadena, int16_t p_longitud,
                                      const std::string& p_strCarRelleno) {
    return FuncionesBasicas::strAlinCadenaCen(p_strCadena, p_longitud, p_strCarRelleno);
}
std::string General::strAlinCadenaDer(const std::string& p_strCadena, int16_t p_longitud,
                                      const std::string& p_strCarRelleno) {
    return FuncionesBasicas::strAlinCadenaDer(p_strCadena, p_longitud, p_strCarRelleno);
}
double General::dblMax(double p_dblNumero1, double p_dblNumero2) {
    return FuncionesBasicas::dblMax(p_dblNumero1, p_dblNumero2);
}
double General::dblMin(double p_dblNumero1, double p_dblNumero2) {
    return FuncionesBasicas::dblMin(p_dblNumero1, p_dblNumero2);
}
rt::Variant General::dblRound(double p_dblNumero, int16_t p_intDecimales) {
    return FuncionesBasicas::dblRound(p_dblNumero, p_intDecimales);
}
bool General::booExisteFile(const std::string& p_strFile) {
    return FuncionesBasicas::booExisteFile(p_strFile);
}
int16_t General::INI_intLeerSeccion(const std::string& p_strFichero, const std::string& p_strSeccion,
                                    std::vector<std::string>& p_strEntradas) {
    return FuncionesBasicas::INI_intLeerSeccion(p_strFichero, p_strSeccion, p_strEntradas);
}
std::string General::INI_strLeerString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                       const std::string& p_strEntrada, const std::string& p_strDefecto) {
    return FuncionesBasicas::INI_strLeerString(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto);
}
int16_t General::INI_intEscribirString(const std::string& p_strFichero, const std::string& p_strSeccion,
                                       const std::string& p_strEntrada, const std::string& p_strValor) {
    return FuncionesBasicas::INI_intEscribirString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor);
}
int16_t General::intTrocear(const std::string& p_strLinea, const std::string& p_strSeparador,
                            std::vector<std::string>& p_strDestino) {
    return FuncionesBasicas::intTrocear(p_strLinea, p_strSeparador, p_strDestino);
}
std::string General::strGetWindowsDirectory() {
    return FuncionesBasicas::strGetWindowsDirectory();
}
std::string General::strGetSystemDirectory() {
    return FuncionesBasicas::strGetSystemDirectory();
}
int32_t General::lngBorrarColeccion(rt::CollectionPtr& p_col) {
    return FuncionesBasicas::lngBorrarColeccion(p_col);
}
int32_t General::lngClearColeccion(rt::CollectionPtr& p_col) {
    return FuncionesBasicas::lngClearColeccion(p_col);
}
std::string General::strOemToAnsi(const std::string& p_strOEM) {
    return FuncionesBasicas::strOemToAnsi(p_strOEM);
}
std::string General::strAnsiToOem(const std::string& p_strANSI) {
    return FuncionesBasicas::strAnsiToOem(p_strANSI);
}
std::string General::strGetComputerName() {
    return FuncionesBasicas::strGetComputerName();
}
bool General::booIsAppRunning(int32_t p_hInstanceShell) {
    return WinApiGetWinHandle::lngGetWinHandle(p_hInstanceShell) != 0;
}
int32_t General::lngGetWinHandle(int32_t p_hInstanceShell) {
    return WinApiGetWinHandle::lngGetWinHandle(p_hInstanceShell);
}
std::string General::strSustituirString(const std::string& p_strDonde, const std::string& p_strOrigen,
                                        const std::string& p_strDestino, bool p_booCaseSensitive,
                                        int16_t p_intVeces) {
    return FuncionesBasicas::strSustituirString(p_strDonde, p_strOrigen, p_strDestino, p_booCaseSensitive,
                                                p_intVeces);
}
bool General::booBetween(int16_t p_intValor, int16_t p_intInicio, int16_t p_intFinal) {
    return p_intInicio <= p_intValor && p_intValor <= p_intFinal;
}

}  // namespace uqgen
