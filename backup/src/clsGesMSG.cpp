/*
 * Loads a table of messages in two languages and puts them on a form's captions. colMensajes maps
 * each code to a small collection with the keys "C" and "E", and strIdioma is used as the key at
 * lookup, so a change of language needs no new load. booCargar has to succeed before the lookups
 * can find their texts.
 */
#include "gescs/clsGesMSG.h"

#include "common/WMZ_BAS.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/trap.h"

namespace gescs {

clsGesMSG::clsGesMSG() : colMensajes(rt::Collection::New()) {}

bool clsGesMSG::booCargar(const db::DatabasePtr& p_Dtb) {
    try {
        if (!colMensajes) rt::Raise(rt::err::ObjectNotSet);
        // Emptied before the query runs, so a failed load does not leave the earlier messages in
        // place.
        colMensajes->Clear();
        rt::CollectionPtr filas = rt::Collection::New();
        if (!WMZ_BAS::booBAS_CargarColeccion(p_Dtb, filas,
                                             "SELECT " + strCampoCas + "," + strCampoEus + "," + strCampoCodigo +
                                                 " FROM " + strTabla,
                                             0))
            return false;
        for (const rt::Variant& item : *filas) {
            const rt::CollectionPtr fila = item.Col();
            rt::CollectionPtr entrada = rt::Collection::New();
            entrada->Add(fila->Item(strCampoCas), "C");
            entrada->Add(fila->Item(strCampoEus), "E");
            colMensajes->Add(entrada, fila->Item(strCampoCodigo).ToStr());
        }
        return true;
    } catch (...) {
        rt::MsgBoxNoTitle(rt::CurrentError(std::current_exception()).description, rt::vbInformation);
        return false;
    }
}

// An unknown code and an unknown language end alike: a box naming both, and an empty text.
std::string clsGesMSG::strMensaje(std::string_view p_strCodigo) {
    try {
        return colMensajes->Col(p_strCodigo)->Item(strIdioma).ToStr();
    } catch (...) {
        rt::MsgBox("No se pudo encontrar el mensaje '" + std::string(p_strCodigo) + "' en el idioma '" + strIdioma +
                       "'.",
                   rt::vbInformation);
        return {};
    }
}

// Each caption has its own try, so a control that fails does not keep the rest from getting
// theirs.
void clsGesMSG::CargarMensajes(IFormularioTextos& p_Form, std::string_view p_strCodigoCaption) {
    try {
        if (!p_strCodigoCaption.empty()) p_Form.Caption(strMensaje(p_strCodigoCaption));
    } catch (...) {
    }
    // Stays 0 when the form cannot give its count, and the loop is then skipped.
    int32_t controles = 0;
    try {
        controles = p_Form.NumeroControles();
    } catch (...) {
    }
    for (int32_t i = 0; i < controles; ++i) {
        try {
            const std::string tag = p_Form.Tag(i);
            // The tag holds the message code; a control without one keeps its caption.
            if (!tag.empty()) p_Form.CaptionControl(i, strMensaje(tag));
        } catch (...) {
        }
    }
}

}  // namespace gescs
