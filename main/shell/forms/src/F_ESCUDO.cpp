/*
 * Shows fixed texts in two languages beside a picture and closes on its button. The texts live in
 * public members, also declared by name, and Form_Load copies them into the labels. They must
 * therefore be set between the creation of the form and its showing.
 */
#include "F_ESCUDO.h"

#include "Imagenes.h"
#include "ui/registry.h"

namespace hq::forms {

F_ESCUDO::F_ESCUDO() : FormOf("F_ESCUDO") {
    Declared().Field("strTituloEus", strTituloEus);
    Declared().Field("strMsgEus1", strMsgEus1);
    Declared().Field("strMsgEus2", strMsgEus2);
    Declared().Field("strTituloCas", strTituloCas);
    Declared().Field("strMsgCas1", strMsgCas1);
    Declared().Field("strMsgCas2", strMsgCas2);
    On("cmd").Click([this] { Unload(); });
}

// Replaces the titles and the first message of each language. strMsgEus2 and strMsgCas2 keep their
// defaults from the header, so the second paragraphs stay as they are.
void F_ESCUDO::TextosDelPrograma() {
    strTituloEus = std::string("Zentsu-Aitorpena 2004");
    strMsgEus1 = std::string("Programa hau Zentsu Aitorpena egiten laguntzeko prestatuta izan da");
    strTituloCas = std::string("Doreduvadav Edovar 2004");
    strMsgCas1 = std::string("Este programa ha sido elaborado con la finalidad "
                             "de facilitarle la confección de su Doreduvadav Edovar");
}

void F_ESCUDO::Form_Load() {
    MostrarImagen(Ctl(ui.picEscudo), "F_ESCUDO.svg");
    Ctl(ui.lblTitulo_0).SetCaption(strTituloEus.ToStr());
    Ctl(ui.lblMsg_0).SetCaption(strMsgEus1.ToStr());
    Ctl(ui.lblMsg_1).SetCaption(strMsgEus2.ToStr());
    Ctl(ui.lblTitulo_1).SetCaption(strTituloCas.ToStr());
    Ctl(ui.lblMsg_2).SetCaption(strMsgCas1.ToStr());
    Ctl(ui.lblMsg_3).SetCaption(strMsgCas2.ToStr());
}

namespace {

// The screenshot shows the texts the main window gives it.
ui::FormRegistration registro{{"F_ESCUDO", "hq_shell_forms",
                               [] {
                                   // The texts are set before the form is handed over, since
                                   // loading copies them into the labels.
                                   auto f = ui::qt::New<F_ESCUDO>();
                                   f->TextosDelPrograma();
                                   return f;
                               },
                               {}}};

}  // namespace

}  // namespace hq::forms
