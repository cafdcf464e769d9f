#pragma once
// The help launcher (QJ03604_GESAYU): opens a help page, the file
// <folder>\<page>_<language>.HTML, with the desktop's opener, optionally at a
// bookmark.
//
//     gesayu::clsGestorAyuda ayuda;
//     ayuda.strRuta(App().path + "\\_html");
//     ayuda.MostrarAyuda("Normativa", "E");      // Normativa_E.HTML
//
// A page with a bookmark is handed to the opener as a file URL ending in
// "#" and the bookmark, since a path followed by "#mark" names no file. The
// launcher does not wait for the opened program. A failure of the opener
// shows its text in a box (an English text per result code of the shell);
// the caller learns nothing of it.

#include <string>
#include <string_view>

#include "rt/object.h"
#include "rt/variant.h"

namespace gesayu {

class clsGestorAyuda : public rt::Object {
  public:
    std::string TypeName() const override { return "clsGestorAyuda"; }

    // The help folder, without a closing "\"; empty at first.
    const std::string& strRuta() const { return m_strRuta; }
    void strRuta(std::string p_strRuta) { m_strRuta = std::move(p_strRuta); }

    // Opens the page of the folder, name and language, joined unchanged; a
    // bookmark that is blank after trimming counts as none, any other is
    // passed as given. Always an Empty variant. An error other than the
    // opener's shows its description titled "Gestor Ayuda".
    rt::Variant Ayuda(std::string_view p_strRuta, std::string_view p_strNombre, std::string_view p_strIdioma,
                      std::string_view p_strMarcador = {});
    // Ayuda with strRuta as the folder; shows nothing of its own.
    void MostrarAyuda(std::string_view p_strNombre, std::string_view p_strIdioma,
                      std::string_view p_strMarcador = {});

    // The text a shell result code of 32 or less shows.
    static std::string strTextoErrorShell(int p_lngCodigo);

  private:
    std::string m_strRuta;
};

}  // namespace gesayu
