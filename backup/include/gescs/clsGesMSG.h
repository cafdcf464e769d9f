#pragma once
// The caption table of a window: captions by code in Spanish and Basque,
// loaded from a table of a database, answered in the current language, and
// set as the window's title and as the caption of every control whose Tag
// holds a code.

#include <cstdint>
#include <string>
#include <string_view>

#include "db/db.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace gescs {

// What the caption table needs of a window: its title, and its controls in
// the window's order with their Tags and captions.
class IFormularioTextos {
  public:
    virtual ~IFormularioTextos() = default;
    virtual void Caption(std::string_view p_strTexto) = 0;
    virtual int32_t NumeroControles() const = 0;
    // The Tag of the control at that position (from 0).
    virtual std::string Tag(int32_t p_lngControl) const = 0;
    // Sets the control's caption; a control without one is left as it is.
    virtual void CaptionControl(int32_t p_lngControl, std::string_view p_strTexto) = 0;
};

class clsGesMSG : public rt::Object {
  public:
    clsGesMSG();
    std::string TypeName() const override { return "clsGesMSG"; }

    // The current language, also the item key of each caption: only "C"
    // and "E" (either case) find texts. Changing it switches the language
    // without loading again.
    std::string strIdioma = "C";
    // The captions loaded, keyed by code (compared without regard to case):
    // each a collection of the Spanish text under "C" and the Basque one
    // under "E".
    rt::CollectionPtr colMensajes;
    // The table and its field names, written into the loading statement as
    // they are.
    std::string strCampoCodigo = "CODIGO";
    std::string strCampoCas = "DES_CAS";
    std::string strCampoEus = "DES_EUS";
    std::string strTabla = "MENSAJES";

    // Replaces the captions with the table's rows of the open database. The
    // first failure (a code loaded twice, a field missing) stops the
    // loading, keeping the rows read before it, and shows its description in
    // a box with an empty title: False.
    bool booCargar(const db::DatabasePtr& p_Dtb);
    // The caption of the code in the current language; a code or language
    // not loaded shows "No se pudo encontrar el mensaje '<code>' en el idioma
    // '<language>'." and answers "".
    std::string strMensaje(std::string_view p_strCodigo);
    // The window's title from the caption code (left alone when the code is
    // empty) and each Tagged control's caption from its Tag. Silent.
    void CargarMensajes(IFormularioTextos& p_Form, std::string_view p_strCodigoCaption);
};

}  // namespace gescs
