// The chosen paths, texts and pattern lines of the backup dialogs.
#include <gtest/gtest.h>

#include "gescs/Dialogos.h"

namespace {

using namespace gescs::dialogos;

// The saved path keeps the name up to its first dot and then adds ".DPX", so "copia.vieja.bak"
// becomes "copia.DPX" and ".old" becomes just ".DPX". An empty name adds no extension and leaves
// the folder with its separator. A folder that already ends in a separator gets no second one, and
// an empty folder gets none.
TEST(Dialogos, RutaEscogidaAlGuardar) {
    const struct {
        const char* carpeta;
        const char* nombre;
        const char* ruta;
    } casos[] = {
        {"C:\\DATOS", "Copia Seguridad 036 2004", "C:\\DATOS\\Copia Seguridad 036 2004.DPX"},
        {"C:\\DATOS", "copia.vieja.bak", "C:\\DATOS\\copia.DPX"},
        {"C:\\DATOS", ".old", "C:\\DATOS\\.DPX"},
        {"C:\\", "copia", "C:\\copia.DPX"},
        {"/home/ane/copias", "copia", "/home/ane/copias/copia.DPX"},
        {"/", "copia", "/copia.DPX"},
        {"C:\\DATOS", "", "C:\\DATOS\\"},
        {"", "copia", "copia.DPX"},
    };
    for (const auto& c : casos) EXPECT_EQ(strNombreFicheroGuardar(c.carpeta, c.nombre), c.ruta) << c.nombre;
}

TEST(Dialogos, RutaEscogidaAlElegir) {
    // Blanks around the folder and the name are dropped, and the name keeps the extension it came
    // with.
    EXPECT_EQ(strNombreFicheroElegir(" C:\\DATOS ", " copia.DPX "), "C:\\DATOS\\copia.DPX");
    EXPECT_EQ(strNombreFicheroElegir("C:\\", "copia.DPX"), "C:\\copia.DPX");
    EXPECT_EQ(strNombreFicheroElegir("/home/ane", "copia.DPX"), "/home/ane/copia.DPX");
    EXPECT_EQ(strNombreFicheroElegir("", ""), "");
}

TEST(Dialogos, LineasDePatrones) {
    const auto lista = ConTodos({{"*.DPX", "Copia de seguridad", "Segurtasun  kopia"}});
    // Stops here if the all-files line was not appended, since the checks below index both
    // entries.
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(strLinea(lista[0], "C"), "Copia de seguridad (*.DPX)");
    EXPECT_EQ(strLinea(lista[1], "C"), "Todos los archivos (*.*)");
    EXPECT_EQ(strLinea(lista[0], "E"), "Segurtasun  kopia (*.DPX)");
    EXPECT_EQ(strLinea(lista[1], "E"), "Artxivo Guztiak (*.*)");
}

}  // namespace
