// Jet's error numbers and their Spanish descriptions.

#include <unordered_map>

#include "internal.h"

namespace db {

namespace {

// Turns a Jet error number into a Spanish sentence and throws it as a DbError. Fail and Refuse get
// the sentence from Describe, which puts a name into the table's text when it has both a name and
// an entry, and otherwise falls back on ErrorText. ErrorText asks the runtime first and the table
// second. Both lookups share one constant table, and the caller's detail string travels in the
// exception beside the description, not inside it.
struct ErrorTexts {
    const char* filled;  // "%1" stands for the name the error is about
    // A complete sentence of its own, because cutting the placeholder out of the other text would
    // leave empty quotes or a dangling phrase: 3421 drops "del campo '%1'" as a whole. Where the
    // error names nothing, both texts are the same.
    const char* alone;   // the text of the number alone
};

// Returns a reference to the one shared table, so iterators from find stay valid after the call
// and can be compared with the end() of a second call.
const std::unordered_map<int, ErrorTexts>& Texts() {
    // Built on the first call, which C++ makes safe between threads, and constant afterwards. The
    // entries point to string literals, so nothing has to be freed. Lookup is by number, so the
    // order of the entries is free, but each number must appear once: a map keeps a single entry
    // per key and would silently drop a repeated one.
    static const std::unordered_map<int, ErrorTexts> texts = {
        {3000,
         {"Error reservado (%1); no hay ningún mensaje para este error.",
          "Error reservado; no hay ningún mensaje para este error."}},
        {3001, {"Argumento no válido.", "Argumento no válido."}},
        {3003,
         {"No se pudo iniciar la transacción; hay demasiadas transacciones anidadas.",
          "No se pudo iniciar la transacción; hay demasiadas transacciones anidadas."}},
        {3010, {"La tabla '%1' ya existe.", "La tabla ya existe."}},
        {3012, {"El objeto '%1' ya existe.", "El objeto ya existe."}},
        {3021, {"No hay ningún registro activo.", "No hay ningún registro activo."}},
        {3024, {"No se encuentra el archivo '%1'.", "No se encuentra el archivo."}},
        {3026, {"No hay espacio suficiente en el disco.", "No hay espacio suficiente en el disco."}},
        {3027,
         {"No se puede actualizar. La base de datos o el objeto es de sólo lectura.",
          "No se puede actualizar. La base de datos o el objeto es de sólo lectura."}},
        {3034,
         {"Intentó confirmar o deshacer una transacción sin haberla iniciado con BeginTrans.",
          "Intentó confirmar o deshacer una transacción sin haberla iniciado con BeginTrans."}},
        {3043, {"Error de disco o de red.", "Error de disco o de red."}},
        {3044,
         {"'%1' no es una ruta de acceso válida. Asegúrese de que el nombre de la ruta de acceso esté "
          "escrito correctamente y de que está conectado al servidor en el que reside el archivo.",
          "La ruta de acceso no es válida. Asegúrese de que el nombre de la ruta de acceso esté escrito "
          "correctamente y de que está conectado al servidor en el que reside el archivo."}},
        {3045,
         {"No se pudo utilizar '%1'; el archivo ya está en uso.",
          "No se pudo utilizar el archivo; ya está en uso."}},
        {3049,
         {"No se puede abrir la base de datos '%1'. Puede que no sea una base de datos que su aplicación "
          "reconozca o que el archivo esté dañado.",
          "No se puede abrir la base de datos. Puede que no sea una base de datos que su aplicación "
          "reconozca o que el archivo esté dañado."}},
        {3051,
         {"El motor de base de datos no puede abrir el archivo '%1'. Está abierto en exclusiva por otro "
          "usuario o se necesita permiso para ver sus datos.",
          "El motor de base de datos no puede abrir el archivo. Está abierto en exclusiva por otro usuario "
          "o se necesita permiso para ver sus datos."}},
        {3059,
         {"Se detuvo la consulta: necesitaba más pasos, tiempo o memoria de los permitidos.",
          "Se detuvo la consulta: necesitaba más pasos, tiempo o memoria de los permitidos."}},
        {3058,
         {"El índice o la clave principal no puede contener un valor nulo.",
          "El índice o la clave principal no puede contener un valor nulo."}},
        {3061, {"Pocos parámetros. Se esperaba %1.", "Pocos parámetros."}},
        {3065,
         {"No se puede ejecutar una consulta de selección.",
          "No se puede ejecutar una consulta de selección."}},
        {3075,
         {"Error de sintaxis en la expresión de consulta '%1'.",
          "Error de sintaxis en la expresión de consulta."}},
        {3078,
         {"El motor de base de datos no encuentra la tabla o consulta de entrada '%1'. Asegúrese de que "
          "existe y de que su nombre está escrito correctamente.",
          "El motor de base de datos no encuentra la tabla o consulta de entrada. Asegúrese de que existe y "
          "de que su nombre está escrito correctamente."}},
        {3085, {"Función '%1' no definida en la expresión.", "Función no definida en la expresión."}},
        {3129,
         {"Instrucción SQL no válida; se esperaba 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' o 'UPDATE'.",
          "Instrucción SQL no válida; se esperaba 'DELETE', 'INSERT', 'PROCEDURE', 'SELECT' o 'UPDATE'."}},
        {3134,
         {"Error de sintaxis en la instrucción INSERT INTO.",
          "Error de sintaxis en la instrucción INSERT INTO."}},
        {3141,
         {"La instrucción SELECT incluye una palabra reservada o un nombre de argumento mal escrito o que "
          "falta, o el signo de puntuación es incorrecto.",
          "La instrucción SELECT incluye una palabra reservada o un nombre de argumento mal escrito o que "
          "falta, o el signo de puntuación es incorrecto."}},
        {3142,
         {"Se encontraron caracteres después del final de la instrucción SQL.",
          "Se encontraron caracteres después del final de la instrucción SQL."}},
        {3144,
         {"Error de sintaxis en la instrucción UPDATE.", "Error de sintaxis en la instrucción UPDATE."}},
        {3163,
         {"El campo '%1' es demasiado pequeño para aceptar la cantidad de datos que intenta agregar. "
          "Intente insertar o pegar menos datos.",
          "El campo es demasiado pequeño para aceptar la cantidad de datos que intenta agregar. Intente "
          "insertar o pegar menos datos."}},
        {3201,
         {"No se puede agregar o cambiar el registro porque se necesita un registro relacionado en otra "
          "tabla.",
          "No se puede agregar o cambiar el registro porque se necesita un registro relacionado en otra "
          "tabla."}},
        {3204, {"La base de datos '%1' ya existe.", "La base de datos ya existe."}},
        {3218,
         {"No se pudo actualizar; bloqueado actualmente.", "No se pudo actualizar; bloqueado actualmente."}},
        {3219, {"Operación no válida.", "Operación no válida."}},
        {3251,
         {"La operación no es compatible con este tipo de objeto.",
          "La operación no es compatible con este tipo de objeto."}},
        {3265, {"Elemento no encontrado en esta colección.", "Elemento no encontrado en esta colección."}},
        {3290,
         {"Error de sintaxis en la instrucción CREATE TABLE.",
          "Error de sintaxis en la instrucción CREATE TABLE."}},
        {3314,
         {"El campo '%1' no puede contener un valor nulo porque la propiedad Requerido para este campo "
          "está establecida como True. Escriba un valor en este campo.",
          "El campo no puede contener un valor nulo porque la propiedad Requerido para este campo está "
          "establecida como True. Escriba un valor en este campo."}},
        {3317,
         {"Uno o más valores no están permitidos por la regla de validación '%1'. Escriba un valor que la "
          "expresión de este campo pueda aceptar.",
          "Uno o más valores no están permitidos por la regla de validación. Escriba un valor que la "
          "expresión de este campo pueda aceptar."}},
        {3343, {"Formato de base de datos '%1' no reconocido.", "Formato de base de datos no reconocido."}},
        {3349, {"Desbordamiento del campo numérico '%1'.", "Desbordamiento del campo numérico."}},
        {3420,
         {"El objeto no es válido o no está establecido.", "El objeto no es válido o no está establecido."}},
        {3421,
         {"Error en la conversión del tipo de datos del campo '%1'.",
          "Error en la conversión del tipo de datos."}},
    };
    return texts;
}

}  // namespace

// Every error of this class reports the same source, "DAO.Database", to the runtime's base class.
// Detail and refusal are kept as members here, so the base class sees only the number, the
// description and the source.
DbError::DbError(int number, std::string description, std::string detail, Refusal refusal)
    : rt::RuntimeError(number, std::move(description), "DAO.Database"),
      detail_(std::move(detail)),
      refusal_(refusal) {}

std::string ErrorText(int number) {
    // The runtime's own text where it has one, so that a number never has
    // two descriptions in the system.
    static const std::string unknown = rt::ErrorDescription(-1);
    // A number the runtime does not know is recognised by its text being equal to the one it gives
    // for -1. This holds as long as the runtime answers all unknown numbers with that same text;
    // one that included the number would never compare equal, and the table would not be reached.
    std::string text = rt::ErrorDescription(number);
    if (text != unknown) return text;
    auto it = Texts().find(number);
    if (it != Texts().end()) return it->second.alone;
    // Known to neither side: the runtime's general text is returned, so the caller still gets a
    // description.
    return text;
}

namespace detail {

// Works by substitution in a copy of the table's text. Describe(3010, "Clientes") finds "%1" at
// offset 10 and gives "La tabla 'Clientes' ya existe."; Describe(3010, "") gives "La tabla ya
// existe." by way of ErrorText, unless the runtime has its own text for 3010. The argument need
// not be a name: for 3061 it fills the place of the expected count.
std::string Describe(int number, std::string_view arg) {
    auto it = Texts().find(number);
    // The end() test must come first, and this return protects the use of the iterator below.
    if (it == Texts().end() || arg.empty()) return ErrorText(number);
    std::string text = it->second.filled;
    auto at = text.find("%1");
    // Texts such as 3021's have no placeholder, and the argument is then dropped; without the
    // test, replace at npos would throw std::out_of_range in place of the database error. Only the
    // first "%1" is replaced, once, so a "%1" within the argument itself stays as written.
    if (at != std::string::npos) text.replace(at, 2, arg);
    return text;
}

// Declared [[noreturn]], so it must leave by an exception on every path; callers may have no code
// after the call.
void Fail(int number, std::string_view arg, std::string detail) {
    // Describe copies the argument into a new string before the throw, so the exception does not
    // depend on the text the view points to, which may be gone once the stack unwinds.
    throw DbError(number, Describe(number, arg), std::move(detail));
}

// Differs from Fail only in storing the cause of the refusal, which lets a handler tell causes
// apart without relying on the number or parsing the description.
void Refuse(DbError::Refusal refusal, int number, std::string_view arg, std::string detail) {
    throw DbError(number, Describe(number, arg), std::move(detail), refusal);
}

}  // namespace detail

}  // namespace db
