/*
 * Loads the message file into a keyed table and answers texts from it. The path must be set before
 * booCargarTabla, and the table must be loaded before strMensaje can find anything. The manager
 * normalises the code, type and language of a request and trims the answer; the table builds the
 * key and picks the text.
 */
#include "gmi/clsGestorMensajes.h"

#include <vector>

#include "rt/error.h"
#include "rt/files.h"
#include "rt/msgbox.h"
#include "rt/object.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace gmi {
namespace {

// Storing and looking up both build the key here, so case and outer blanks do not matter: " e01 "
// and "err" give "K_E01_ERR".
std::string Clave(const std::string& codigo, const std::string& tipo) {
    return "K_" + rt::Trim(rt::UCase(codigo)) + "_" + rt::Trim(rt::UCase(tipo));
}

}  // namespace

clsTablaMensajes::clsTablaMensajes() : colMensajes_(rt::Collection::New()) {}

void clsTablaMensajes::Inicializar() {
    try {
        colMensajes_->Clear();
    } catch (...) {
    }
}

bool clsTablaMensajes::booAgregarMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                                         const rt::CollectionPtr& p_Mensaje) {
    return rt::Trapped("Agregar Mensaje",
                       [&] { colMensajes_->Add(rt::Variant(p_Mensaje), Clave(p_strCodigo, p_strTipo)); });
}

std::string clsTablaMensajes::strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                                         const std::string& p_strIdioma) {
    const std::string clave = Clave(p_strCodigo, p_strTipo);
    const std::string aviso =
        "No se encuentra el mensaje Tipo: '" + p_strTipo + "', Código: '" + p_strCodigo + "'";
    // The entry is looked up twice, once to see that it exists and once for
    // the text of the language; a missing entry fails both times.
    if (!colMensajes_->Contains(clave)) rt::MsgBox(aviso, rt::vbExclamation, "Mensaje");
    if (!colMensajes_->Contains(clave)) {
        rt::MsgBox(aviso, rt::vbExclamation, "Mensaje");
        return {};
    }
    const rt::CollectionPtr entrada = colMensajes_->Col(clave);
    // The comparison is exact here and another language gives "". The manager passes only "C" or
    // "E".
    if (p_strIdioma == "C") return entrada->Item("DES_CAS").ToStr();
    if (p_strIdioma == "E") return entrada->Item("DES_EUS").ToStr();
    return {};
}

bool clsGestorMensajes::booCargarTabla() {
    rt::Trap trap("Cargar Tabla");
    bool ok = true;
    trap.Step([&] {
        rt::TextFile file = rt::TextFile::Open(strFicheroMensajes_, rt::OpenMode::Input);
        std::string line;
        while (ok && file.ReadLine(line)) {
            const std::vector<std::string> items = rt::Split(line, "|");
            // A line with more than four items ends the load with false and raises no error.
            // Entries of earlier lines stay in the table.
            if (items.size() > 4) {
                ok = false;
                break;
            }
            // Every item the line lacks is an error of its own.
            rt::CollectionPtr entrada = rt::Collection::New();
            static const char* const kClaves[] = {"CODIGO", "TIPO", "DES_CAS", "DES_EUS"};
            // The loop goes on after a failed item, so a line with two items raises two errors,
            // for "DES_CAS" and "DES_EUS".
            for (size_t i = 0; i < 4; ++i) {
                if (!trap.Step([&] {
                        if (i >= items.size()) rt::Raise(rt::err::SubscriptOutOfRange);
                        entrada->Add(rt::Variant(items[i]), kClaves[i]);
                    }))
                    ok = false;
            }
            // Stops before an incomplete entry reaches the table, which also guarantees that
            // items[0] and items[1] exist below.
            if (!ok) break;
            // A code and type already loaded make this fail, and the loop ends with the first
            // entry kept.
            if (!tabla_.booAgregarMensaje(items[0], items[1], entrada)) ok = false;
        }
        file.Close();
    });
    return ok && trap.Ok();
}

std::string clsGestorMensajes::strMensaje(const std::string& p_strCodigo, const std::string& p_strTipo,
                                          const std::string& p_strIdioma) {
    std::string texto;
    rt::Trapped("Obtener Mensaje", [&] {
        const std::string codigo = rt::Trim(rt::UCase(p_strCodigo));
        const std::string tipo = rt::Trim(rt::UCase(p_strTipo));
        std::string idioma = rt::Trim(rt::UCase(p_strIdioma));
        if (idioma != "E") idioma = "C";
        texto = rt::Trim(tabla_.strMensaje(codigo, tipo, idioma));
    });
    return texto;
}

}  // namespace gmi
