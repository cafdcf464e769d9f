#pragma once
// F_EPIGRAFES: the choice of a declaration's main activity code from the
// activity-code catalogue: a section, then a code of it with its
// description and two regime marks; for other activities a free
// description; and, for some model 036 declarations, whether the activity
// is carried on in the home territory.
//
// Model 036 (from the summary, under the FormularioDatos protocol): on
// accept the choice goes into DECLARACION (EPI_COD, EPI_PAN, EPI_DES,
// MARCA_NQV) and the declaration is stored; DatosGrabados tells the caller.
// Model 037: on accept nothing is written or stored; the caller reads
// booAceptar, lngEpigrafe, strEpigrafe and strEpiPan (also by name).

#include <string>

#include "hq/clsDeclaracion.h"
#include "rt/collection.h"
#include "ui/qt/form.h"
#include "ui_F_EPIGRAFES.h"

namespace hq {

class F_EPIGRAFES : public ui::qt::FormOf<Ui::F_EPIGRAFES> {
  public:
    F_EPIGRAFES();

    rt::CollectionPtr Datos = rt::Collection::New();
    rt::CollectionPtr DatosGrabados;
    std::string strIdioma = "C";
    bool booAceptar = false;
    // The chosen code; 490000 is other activities, described freely.
    int32_t lngEpigrafe = 0;
    // Its short description in the screen's language, and the code as the
    // screens and forms show it.
    std::string strEpigrafe;
    std::string strEpiPan;

  protected:
    void Form_Load() override;

  private:
    // The column headings over the columns of the code list, whose font
    // has one width for every character.
    void AlinearCabeceras();
    // The catalogue of the declaration's model.
    rt::CollectionPtr Catalogo() const;
    bool booCargarListaSecciones();
    bool booCargarListaEpigrafes(int32_t p_intSeccion);
    // The entries of the section that the code list shows, in catalogue
    // order: the program's own ones only where they are offered.
    rt::CollectionPtr ListadoEpigrafesFiltrado(int32_t p_intSeccion);
    void MemPan();
    void PanMem();
    void Aceptar();
    void SeleccionarSeccion();
    void SeleccionarEpigrafe();
    // Shows a text in the free description box as it is, unfiltered.
    void MostrarDescripcion(const std::string& p_strTexto);
    bool booCasilla(const char* p_strCasilla) const;

    std::string strModelo;
    bool booMostrarPropios = false;
    int32_t intSeccionCargada = 0;
    bool booEjerceTerritorio = false;
    // The free description's text after its last change, and whether the
    // screen is setting it itself.
    std::string strDescripcionMostrada;
    bool booMostrandoDescripcion = false;
    clsDeclaracion objDeclaracion;
};

// The free description as typed: the key, upper-cased, or 0 when it is
// refused (the characters < > [ ] ' " | and line ends, and above 126 all
// but ñ and Ñ, which give Ñ). Backspace and Tab pass.
int intTeclaDescripcion(int p_intTecla);

}  // namespace hq
