// Record lines read against record formats: identified, verified, taken
// apart into every kind of value collection, single fields read and written,
// and a data file listed. The input is record lines, one a line, checked
// against formats of every field type with a repeating table; an input that
// holds a NUL byte brings its own definition file before it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "gfic/ClsCampo.h"
#include "gfic/ClsFormato.h"
#include "gfic/clsProcesadorFicheros.h"
#include "gfic/clsTabla.h"
#include "rt/collection.h"
#include "rt/text.h"

namespace {

// Formats with every field type, constants, obligatory fields, object
// properties and a repeating table.
const char* const kDefinicion =
    "R01|0|TIPO|TXT|3|R01|S|Tipo|N|||\r\n"
    "R01|1|NOMBRE|TXT|10||N|Nombre|S|DECLARANTE|NOM|\r\n"
    "R01|2|NUMERO|NUM|4||N||N|DECLARANTE|NUM|\r\n"
    "R01|3|SIGNO|NUM+-|5||N||N|DECLARACION|S|\r\n"
    "R01|4|DEC|DEC3+-|8||N||N|DECLARACION|D|\r\n"
    "R01|5|CENT|CENT|6||N||N|DECLARACION|C|\r\n"
    "R01|6|CENTS|CENT+-|6||N||N|DECLARACION|CS|\r\n"
    "R01|TAB|T|3|2\r\n"
    "R01|7|A|NE+|3||N||N|SOCIO|A|\r\n"
    "R01|8|B|NNE+-|4||N||S|SOCIO|B|\r\n"
    "R01|9|C|INE+|2||N||N|DECLARACION|IC|\r\n"
    "R01|10|D|NE+-|3||N||N|DECLARACION|ND|\r\n"
    "R01|11|E|NNE+|2||N||N|DECLARACION|NE|\r\n"
    "R01|12|X|XYZ|2||N||N|||\r\n"
    "R02|0|TIPO|TXT|3|R02|S||N|||\r\n"
    "R02|1|TEXTO|TXT|20||N||N|OTROS|T|\r\n"
    "R02|2|MARCA|TXT|1||N||N|OTROS|M|\r\n";

// The field names of a format and of its tables, with the table each is in.
template <class F>
void PorCadaCampo(const gfic::ClsFormato& formato, F&& hacer) {
    for (const rt::Variant& v : *formato.colCampos()) {
        if (auto campo = std::dynamic_pointer_cast<gfic::ClsCampo>(v.Obj())) {
            hacer(campo->strNombreCampo(), std::string());
        } else if (auto tabla = std::dynamic_pointer_cast<gfic::clsTabla>(v.Obj())) {
            for (const rt::Variant& c : *tabla->colCampos())
                hacer(c.As<gfic::ClsCampo>()->strNombreCampo(), tabla->strNombre());
        }
    }
}

void Registro(gfic::clsProcesadorFicheros& motor, const std::string& linea) {
    auto errores = rt::Collection::New();
    std::string formato;
    motor.booFTO_Validar_Extendida(linea, errores, formato);
    auto valores = rt::Collection::New();
    motor.booFTO_MAP(linea, valores);
    motor.booFTO_MAO(linea, valores, formato);
    std::string sinNombre;
    motor.booFTO_MAC(linea, valores, sinNombre);
    motor.booFTO_CamposValoresCOL(linea, valores);
    if (motor.booFTO_COL(linea, valores) && !formato.empty()) motor.strCOL_FTO(formato, valores);

    gfic::ClsFormatoPtr encontrado = motor.FormatoDelRegistro(linea);
    if (!encontrado) return;
    std::string copia = linea;
    PorCadaCampo(*encontrado, [&](const std::string& campo, const std::string& tabla) {
        for (int16_t fila : {int16_t(0), int16_t(1), int16_t(3), int16_t(-1)}) {
            motor.strFTO_ExtraerCampo(linea, campo, tabla, fila);
            motor.lngFTO_ExtraerCampo(linea, campo, tabla, fila);
            motor.curFTO_ExtraerCampo(linea, campo, tabla, fila, rt::Currency::FromUnits(1));
            motor.curFTO_ExtraerCampoDecimal(linea, campo, tabla, fila);
            motor.booFTO_ExtraerCampo(linea, campo, tabla, fila);
        }
        motor.booFTO_AsignarValor(copia, "12", campo, tabla, 1);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dpx::fuzz::QuietBoxes();
    std::string_view entrada(reinterpret_cast<const char*>(data), size);
    std::string_view definicion = kDefinicion;
    if (const size_t nul = entrada.find('\0'); nul != std::string_view::npos) {
        definicion = entrada.substr(0, nul);
        entrada.remove_prefix(nul + 1);
    }
    const std::string formatos = dpx::fuzz::Scratch::File("F.TXT");
    dpx::fuzz::WriteBytes(formatos, definicion);
    gfic::clsProcesadorFicheros motor;
    if (!motor.booFormatos_Cargar(formatos)) return 0;

    const std::string texto = rt::DecodeBytes(entrada, rt::CodePage::Windows1252);
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        const size_t fin = texto.find('\n', inicio);
        std::string linea = texto.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        Registro(motor, linea);
        if (fin == std::string::npos) break;
        inicio = fin + 1;
    }
    const std::string datos = dpx::fuzz::Scratch::File("D.TXT");
    dpx::fuzz::WriteBytes(datos, entrada);
    auto listado = rt::Collection::New();
    motor.TratarFicheroDatos(datos, listado);
    return 0;
}
