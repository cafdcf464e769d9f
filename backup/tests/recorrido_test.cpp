// The backup journey on an installation built from the data set: save the
// declarations database, change it, restore the archive through the dialogs
// and the preview report, and find the replaced database in "_bak" and the
// saved rows back.
#include <gtest/gtest.h>

#include <filesystem>

#include "Fixturas.h"
#include "VentanaFalsa.h"
#include "common/WMZ_FINI.h"
#include "db/db.h"
#include "gescs/clsGestorCopiaSeguridad.h"
#include "installer.h"
#include "rt/strings.h"

namespace {

namespace fs = std::filesystem;
using namespace gescstest;

void AgregarDeclarante(const db::DatabasePtr& base, const std::string& nif, const std::string& nombre,
                       int declaraciones) {
    base->Execute("INSERT INTO DECLARANTES (NIF, COD_PRO) VALUES (?, 48)", db::Params{nif});
    base->Execute("INSERT INTO PERSONAS (NIF, NOM, MUN) VALUES (?, ?, 'Donostia')", db::Params{nif, nombre});
    for (int i = 1; i <= declaraciones; ++i)
        base->Execute(
            "INSERT INTO CABECERA (NIF, NOMBRE_DECLARACION, MODELO, EJERCICIO, FECHA, HORA) "
            "VALUES (?, ?, '036', 2004, '05-05-2004', '10:00:00')",
            db::Params{nif, "Alta año " + std::to_string(i)});
}

TEST(Recorrido, SalvarCambiarYRestaurar) {
    Escenario esc;
    install::Install(std::string(DPX_SOURCE_DIR) + "/data", esc.Trabajo());
    const std::string base = esc.Trabajo("HQ036W04.MDB");
    {
        db::DatabasePtr d = db::OpenDatabase(base);
        AgregarDeclarante(d, "12345678Z", "Muñoz Ibáñez, Íñigo", 2);
        AgregarDeclarante(d, "B95000001", "Txokolate Peña SL", 1);
        d->Close();
    }
    const std::string guardada = dpx::test::ReadBytes(base);
    const std::string filas = Volcado(base);

    // The save, as the main program's backup menu makes it.
    const std::string archivo = esc.Trabajo("Copia Seguridad 036 2004.DPX");
    {
        Guion guion;
        guion.guardarComo = archivo;
        ServiciosGuionados servicios(guion);
        gescs::clsGestorCopiaSeguridad gestor;
        ComoSalvar(gestor, esc.Trabajo());
        std::string fichero;
        bool cancelado = true;
        ASSERT_TRUE(gestor.booSalvar(fichero, cancelado)) << Cajas();
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(fichero, archivo);
        EXPECT_EQ(guion.archivoDefecto, "Copia Seguridad 036 2004");
    }
    const std::string bytes = dpx::test::ReadBytes(archivo);
    ASSERT_GT(bytes.size(), 185u);
    EXPECT_EQ(bytes.substr(0, 10), "185       ");
    EXPECT_EQ(rt::Trim(bytes.substr(10, 40)), "HBA_452_718_2004");
    EXPECT_EQ(rt::Trim(bytes.substr(112, 6)), "1");
    EXPECT_EQ(bytes.substr(120, 45), std::string(30, ' ') + "HQ036W04.MDB   ");
    EXPECT_EQ(std::stoul(bytes.substr(165, 9)), bytes.size() - 185);
    EXPECT_EQ(std::stoul(bytes.substr(174, 9)), guardada.size());
    EXPECT_EQ(ExplotarConStormLib(bytes.substr(185)), guardada);
    EXPECT_TRUE(Instantanea(esc.Temporal()).empty());

    // The database changes after the save.
    {
        db::DatabasePtr d = db::OpenDatabase(base);
        d->Execute("DELETE FROM DECLARANTES WHERE NIF = '12345678Z'");
        AgregarDeclarante(d, "X1234567L", "Goikoetxea Arrieta, Ane", 3);
        d->Close();
    }
    const std::string cambiada = dpx::test::ReadBytes(base);

    // The restore, as the main program's restore menu makes it, with the
    // preview report read from the installation's reference database.
    const auto restaurar = [&](std::string& lista, std::string& cuenta, std::string& titulo) {
        Guion guion;
        guion.elegir = archivo;
        guion.crearVentana = [&] {
            auto v = std::make_unique<VentanaFalsa>();
            v->alCerrar = [&](const VentanaFalsa& cerrada) {
                lista = cerrada.lista.Texto();
                cuenta = cerrada.CaptionDe("Lbl", 4);
                titulo = cerrada.titulo + " / " + cerrada.CaptionDe("LblDato", 0);
            };
            return v;
        };
        ServiciosGuionados servicios(guion);
        gescs::clsGestorCopiaSeguridad gestor;
        ComoRestaurar(gestor, esc.Trabajo(), esc.Trabajo());
        bool cancelado = true;
        EXPECT_TRUE(gestor.booRestaurar(cancelado)) << Cajas();
        EXPECT_FALSE(cancelado);
    };
    std::string lista, cuenta, titulo;
    restaurar(lista, cuenta, titulo);
    EXPECT_EQ(dpx::test::Boxes()->Count(), 0u) << Cajas();
    // The preview listed the archived declarants, not the current ones.
    EXPECT_EQ(titulo, "Recuperar copia de seguridad / " + archivo);
    EXPECT_EQ(cuenta, "Número de declarantes: 2");
    EXPECT_EQ(lista, "12345678Z|Muñoz Ibáñez, Íñigo|2\nB95000001|Txokolate Peña SL|1\n");

    EXPECT_EQ(dpx::test::ReadBytes(esc.Trabajo("_bak/HQ036W041.BAK")), cambiada);
    EXPECT_EQ(dpx::test::ReadBytes(base), guardada);
    EXPECT_EQ(Volcado(base), filas);
    EXPECT_FALSE(fs::exists(base + "-journal"));
    EXPECT_TRUE(Instantanea(esc.Temporal()).empty());
    EXPECT_NE(WMZ_FINI::strLeerValorIni(esc.Trabajo("HQ03604.INI"), "LtCS - Columna1", "Ancho", ""), "");

    // The next restore keeps the next copy.
    restaurar(lista, cuenta, titulo);
    EXPECT_EQ(dpx::test::ReadBytes(esc.Trabajo("_bak/HQ036W042.BAK")), guardada);
    EXPECT_EQ(Volcado(base), filas);
}

}  // namespace
