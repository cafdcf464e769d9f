#pragma once
// F_DEC_037: the one data-entry screen of a model 037 declaration - the
// declared activity (code, description, start date) and the declarant's
// situation in income tax and VAT, as marks and yes/no questions. Only the
// 037 summary opens it, modally, on a copy of the declaration freshly loaded
// from the database.
//
// While the user works, the rules between marks keep them consistent: a
// marked box clears and disables the boxes the incompatibility table
// "KTI_037" declares incompatible with it, and sets those the obligation
// table "KTO_037" requires of it. Accepting builds the declaration anew from
// the screen, checks it against the model 037 rules and stores it (always
// MODELO "037" and MOD_DATOS "S", the header values and the modification
// date kept from the loaded declaration).
//
// FormularioDatos: the caller adds "DECLARANTE" and "DECLARACION" to Datos,
// sets strIdioma and shows the screen modally; afterwards DatosGrabados is
// Nothing when nothing was stored, else the collection that was stored.

#include <string>
#include <vector>

#include "hq/clsDeclaracion.h"
#include "rt/collection.h"
#include "ui/qt/form.h"
#include "ui_F_DEC_037.h"

namespace hq {

class F_DEC_037 : public ui::qt::FormOf<Ui::F_DEC_037> {
  public:
    F_DEC_037();

    std::string strIdioma = "C";
    const std::string strNombre = "F_DEC_037";
    // The caller's instances; the screen reads them and never writes them.
    rt::CollectionPtr Datos = rt::Collection::New();
    rt::CollectionPtr DatosGrabados;

  protected:
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;

  private:
    // A fresh declaration with the screen's values and the header values of
    // Datos, into the empty collection `p_Col` ("PAN->MEM"); True when every
    // value reached it.
    bool PanMem(rt::CollectionPtr& p_Col);
    // The collection onto the screen ("MEM->PAN").
    void MemPan(rt::CollectionPtr& p_Col);
    rt::CollectionPtr Copia();
    // The box numbers of the lblPartida labels, as the object definitions
    // give them.
    void MostrarNumerosPartida();
    // The rules between marks over the relation tables of model 037.
    void ControlesEntreMarcas();
    // Enables (or disables) the control of every box of the list, emptying it.
    void Habilitar(std::vector<std::string>& p_Lista, bool p_booHabilitar);

    void txt_LostFocus(int p_intIndice);
    void txtAct_LostFocus();
    // The activity of the code in the catalogue; a code it does not know
    // clears the activity.
    void BuscarEpigrafe(const std::string& p_strCodigo);
    void ActualizarEpigrafe(int32_t p_lngCodigo, const std::string& p_strEpiPan, const std::string& p_strDescripcion);
    void cmdL_Click(int p_intIndice);
    void cmd_Click(int p_intIndice);

    bool booCargando = false;
    // Never changed: storing always updates the existing declaration.
    const bool booAlta = false;
    bool booModificado = false;
    clsDeclaracion objDeclaracion;
};

}  // namespace hq
