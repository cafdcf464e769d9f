#pragma once
// The main window as every other window of the main program reaches it: the
// current language, which each window takes when it opens, the list windows
// that the lists and summaries open, and the enabling rules and box numbers
// of the data-entry screens. The main window registers itself while it is
// loaded.
//
//     std::string idioma = hq::Mdi()->strIdioma();
//     hq::Mdi()->ListaDeclaraciones(declarante, cabecera);
//     hq::Mdi()->CargarNumerosPartida(formulario);

#include <string>
#include <string_view>

#include "hq/clsReglasHabilitacion.h"
#include "rt/collection.h"
#include "rt/object.h"

namespace hq {

// The enabling rules and box numbers of the data-entry screens are those of
// IReglasPantallas.
class IMdi : public IReglasPantallas {
  public:
    // "C" Spanish or "E" Basque; writing stores "E" for "E" (trimmed, any
    // case) and "C" for anything else.
    virtual std::string strIdioma() const = 0;
    virtual void strIdioma(std::string_view p_strIdioma) = 0;
    // Releases the declarant locks of this copy (but those of declarants
    // with a window open) and opens the declarant list on the record.
    virtual void ListaDeclarantes(rt::CollectionPtr& p_Declarante) = 0;
    // Opens the declaration list of the declarant.
    virtual void ListaDeclaraciones(rt::CollectionPtr& p_Declarante, rt::CollectionPtr& p_Cabecera) = 0;
};

// The loaded main window; null before start-up opened it and after it was
// unloaded.
IMdi* Mdi();
void EstablecerMdi(IMdi* p_Mdi);

}  // namespace hq
