#pragma once
// F_NEW_DEC: names a new declaration of one declarant and stores it at once
// as a model 036 declaration of exercise 2004, stamped with the date and
// time. The declaration list shows it modally with its "DECLARANTE" in
// Datos; afterwards booAceptar tells whether the declaration was stored,
// and Datos then holds it under "DECLARACION".
//
// The name is stored trimmed and in upper case, so that the list finds the
// declaration again by the name it was given.

#include <string>

#include "hq/clsDeclaracion.h"
#include "rt/collection.h"
#include "ui/qt/form.h"
#include "ui_F_NEW_DEC.h"

namespace hq {

class F_NEW_DEC : public ui::qt::FormOf<Ui::F_NEW_DEC> {
  public:
    F_NEW_DEC();

    bool booAceptar = false;
    std::string strIdioma = "C";
    rt::CollectionPtr Datos = rt::Collection::New();

  protected:
    void Form_Load() override;
    void Form_KeyPress(int& p_intKeyAscii) override;

  private:
    void MemPan();
    void cmd_Click(int p_intIndice);

    const std::string strNombre = "F_NEW_DEC";
    clsDeclaracion objDeclaracion;
};

}  // namespace hq
