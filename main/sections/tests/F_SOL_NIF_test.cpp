// F_SOL_NIF: the entity type of a NIF request. Accepting needs a click on an
// option; each option gives its letters; letters given before the show select
// their option; the close box leaves the letters as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../lists/tests/Escenario.h"
#include "ui/registry.h"
#include "ui/testing/driver.h"

namespace {

using escenario::Habilitado;
using ui::test::D;

// Fixture for the entity-type dialog. A test creates it with Nuevo, may set the two letters,
// queues a script and shows it modally, then reads the letters back from the same object. Those
// two members are thus both input and result, and they stay readable after the dialog has unloaded
// because the FormRef keeps the object alive.
class SolicitudNif : public escenario::Escenario {
  protected:
    // The dialog created by name, as the declarant screen creates it.
    static ui::FormRef Nuevo(const std::string& idioma = "C") {
        ui::FormRef dialogo = ui::CreateForm("F_SOL_NIF");
        dialogo->Let("strIdioma", idioma);
        return dialogo;
    }
    // Reads a member of the form itself, such as strTipoEntidad, and not the text of a control.
    static std::string Texto(ui::Form& f, const char* miembro) { return f.Get(miembro).ToStr(); }
};

TEST_F(SolicitudNif, AcceptingNeedsAClickOnAnOption) {
    auto dialogo = Nuevo();
    D().ExpectModal("F_SOL_NIF", [&](ui::qt::Form& f) {
        // None of the ten options starts selected, which goes with the accept button being
        // disabled.
        for (int i = 0; i < 10; ++i) EXPECT_FALSE(D().Read(D().Find(f, "opt", i), "Value").ToBool()) << i;
        EXPECT_FALSE(Habilitado(f, "cmd", 0));
        D().Click(D().Find(f, "opt", 2));
        EXPECT_TRUE(Habilitado(f, "cmd", 0));
        D().Click(D().Find(f, "cmd", 0));
    });
    dialogo->Show(ui::vbModal);
    // Accepting unloads the dialog, yet the letters are still read from it below.
    EXPECT_FALSE(dialogo->Loaded());
    EXPECT_EQ(Texto(*dialogo, "strTipoEntidad"), "G");
    EXPECT_EQ(Texto(*dialogo, "strSubTipoEntidad"), "U");
    EXPECT_EQ(escenario::Cajas(), "");
}

TEST_F(SolicitudNif, EachOptionGivesItsLetters) {
    // Ordered by option index. Options 2, 5 and 7 all give "G", so only the second letter, "U",
    // "C" or "O", tells them apart.
    const std::vector<std::pair<std::string, std::string>> letras = {
        {"A", ""}, {"B", ""}, {"G", "U"}, {"N", ""}, {"E", ""}, {"G", "C"}, {"H", ""}, {"G", "O"}, {"Q", ""}, {"F", ""}};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("opt(" + std::to_string(i) + ")");
        auto dialogo = Nuevo();
        // Letters given before are replaced by those of the option accepted.
        dialogo->Let("strTipoEntidad", "X");
        // Matters most for options without a second letter: option 0 must leave "A" and an empty
        // subtype, not "A" and "Y".
        dialogo->Let("strSubTipoEntidad", "Y");
        D().ExpectModal("F_SOL_NIF", [&](ui::qt::Form& f) {
            D().Click(D().Find(f, "opt", i));
            D().Click(D().Find(f, "cmd", 0));
        });
        dialogo->Show(ui::vbModal);
        EXPECT_EQ(Texto(*dialogo, "strTipoEntidad"), letras[i].first);
        EXPECT_EQ(Texto(*dialogo, "strSubTipoEntidad"), letras[i].second);
    }
}

TEST_F(SolicitudNif, LettersGivenBeforeSelectTheirOption) {
    struct Caso {
        std::string tipo, subtipo;
        int seleccionada;  // -1: none
    };
    // Matching is by exact case, so "g" with "c" selects nothing. The subtype counts only where
    // the type needs it: "F" with "X" still selects option 9, while "G" with "X" finds no option.
    const std::vector<Caso> casos = {{"G", "C", 5}, {"A", "", 0}, {"F", "X", 9}, {"G", "X", -1},
                                     {"g", "c", -1}, {"a", "", -1}, {"", "", -1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo + "/" + c.subtipo);
        auto dialogo = Nuevo();
        dialogo->Let("strTipoEntidad", c.tipo);
        dialogo->Let("strSubTipoEntidad", c.subtipo);
        D().ExpectModal("F_SOL_NIF", [&](ui::qt::Form& f) {
            for (int i = 0; i < 10; ++i)
                EXPECT_EQ(D().Read(D().Find(f, "opt", i), "Value").ToBool(), i == c.seleccionada) << i;
            // Still to be clicked, also the option already selected.
            EXPECT_FALSE(Habilitado(f, "cmd", 0));
            // With -1 there is no option to click, and the button simply stays disabled.
            if (c.seleccionada >= 0) {
                D().Click(D().Find(f, "opt", c.seleccionada));
                EXPECT_TRUE(Habilitado(f, "cmd", 0));
            }
            // Closed after an option was clicked, so a click alone must not change the letters;
            // only accepting does.
            D().Close(f);
        });
        dialogo->Show(ui::vbModal);
        // The close box keeps the letters as they were.
        EXPECT_EQ(Texto(*dialogo, "strTipoEntidad"), c.tipo);
        EXPECT_EQ(Texto(*dialogo, "strSubTipoEntidad"), c.subtipo);
    }
}

TEST_F(SolicitudNif, CaptionsInTheLanguage) {
    struct Caso {
        std::string idioma, titulo, etiqueta, opcion2, boton;
    };
    // The "&" is part of the caption as read back; it marks the access key of the button.
    for (const Caso& c : {Caso{"C", "Solicitud de nif", "Seleccione el tipo de entidad del que va a darse de alta:",
                               "UTE", "&Aceptar"},
                          Caso{"E", "IFZ eskaera", "Hautatu altan emango den erakunde mota:", "ABEE", "&Onartu"}}) {
        SCOPED_TRACE(c.idioma);
        auto dialogo = Nuevo(c.idioma);
        D().ExpectModal("F_SOL_NIF", [&](ui::qt::Form& f) {
            EXPECT_EQ(f.Get("Caption").ToStr(), c.titulo);
            EXPECT_EQ(D().Read(D().Find(f, "lbl", 0), "Caption").ToStr(), c.etiqueta);
            EXPECT_EQ(D().Read(D().Find(f, "opt", 2), "Caption").ToStr(), c.opcion2);
            EXPECT_EQ(D().Read(D().Find(f, "cmd", 0), "Caption").ToStr(), c.boton);
            D().Close(f);
        });
        dialogo->Show(ui::vbModal);
        EXPECT_EQ(Texto(*dialogo, "strTipoEntidad"), "");
    }
    EXPECT_EQ(escenario::Cajas(), "");
}

}  // namespace
