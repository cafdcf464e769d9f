// The print values of a declaration: the signature line with the month's
// name, the one-line address, the telephone, the entity's NIF, the dates in
// day/month/year form, the entity-type marks, the shares in their real
// scale and the yes/no marks of the participants.
#include "FuncGenerales.h"
#include "clsImprimir.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace qjm {

namespace {

// The month messages: 137 (January) to 148 (December); a month number
// outside 1 to 12 gets the message after them.
constexpr int32_t kAntesDeEnero = 136;
constexpr int32_t kMesFueraDeRango = 149;

}  // namespace

void clsImprimir::FormatearFecha(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                 rt::CollectionPtr p_Instancia) {
    rt::Trapped("Formatear Fecha", [&] {
        // Resolved once here, so that the read and the write below work on the same instance.
        if (!p_Instancia) p_Instancia = colDatos->Col(p_strObjeto);
        const std::string fecha = LeerTexto(p_strObjeto, p_strPropiedad, p_Instancia);
        // A blank date is left alone; otherwise the form would show only the two slashes.
        if (rt::Trim(fecha).empty()) return;
        // The parts are cut by position: 20240315 becomes 15/03/2024. The result replaces the
        // source, so this must run once per declaration: a second pass would turn 15/03/2024 into
        // 20/3//15/0.
        Escribir(p_strObjeto, p_strPropiedad,
                 rt::Variant(rt::Mid(fecha, 7, 2) + "/" + rt::Mid(fecha, 5, 2) + "/" + rt::Mid(fecha, 1, 4)),
                 p_Instancia);
    });
}

bool clsImprimir::booObtenerValoresImpresion() {
    rt::Trap trap("booObtenerValoresImpresion");
    // The signature line: place, day, month name and year.
    trap.Step([&] {
        const std::string dia = LeerTexto("DECLARACION", "FIRMA_DIA");
        const std::string mes = LeerTexto("DECLARACION", "FIRMA_MES");
        const std::string ano = LeerTexto("DECLARACION", "FIRMA_ANO");
        const std::string lugar = LeerTexto("DECLARACION", "FIRMA_LOC");
        // A month whose numeric value is zero keeps its own text, so a month already written as a
        // name goes into the line as it is.
        std::string nombreMes = mes;
        const double numeroMes = rt::Val(mes);
        if (numeroMes != 0) {
            // Month 3 gives message 139. Month 13 or 2.5 gives message 149, because only whole
            // numbers from 1 to 12 have a name.
            const bool enRango = numeroMes >= 1 && numeroMes <= 12 && numeroMes == rt::IntPart(numeroMes);
            const int32_t codigo = enRango ? kAntesDeEnero + static_cast<int32_t>(numeroMes) : kMesFueraDeRango;
            nombreMes = clsGestorMensajes->strMensaje(std::to_string(codigo), "MEN",
                                                      clsGestorParametros->strParametro("IDIOMA"));
        }
        std::string firma;
        // The line needs a day, a month text and a year. If one is missing, FIRMA_FEC is written
        // empty rather than with a partial date. The place is not required.
        if (rt::Val(dia) != 0 && !rt::Trim(nombreMes).empty() && rt::Val(ano) != 0)
            firma = lugar + " " + dia + " " + nombreMes + " " + ano;
        Escribir("DECLARACION", "FIRMA_FEC", rt::Variant(firma));
    });
    trap.Step([&] {
        Escribir("DECLARANTE", "DOMI",
                 rt::Variant(LeerTexto("DECLARANTE", "SIG") + "/" + LeerTexto("DECLARANTE", "VIA")));
    });
    trap.Step([&] {
        std::string telefono = LeerTexto("DECLARANTE", "TEL");
        // A telephone with a numeric value of zero, such as 000000000, is printed as an empty
        // field.
        if (rt::Val(telefono) == 0) telefono.clear();
        Escribir("DECLARANTE", "TEL", rt::Variant(telefono));
    });
    // Each date is a step of its own, so an error in one does not keep the others from being
    // rewritten.
    for (const char* fecha : {"INI_FECHA", "CESE_FECHA", "MOD_FECHA", "IVA_FECHA_INI_ES", "LIM_A30_FECHA",
                              "PJTE_FECHA_CIERRE", "FECHA_ROI"})
        trap.Step([&] { FormatearFecha("DECLARACION", fecha); });
    trap.Step([&] {
        // A declaration may lack this collection, so its presence is tested before Col asks for
        // it. The activities are passed as instances because they are members of the collection,
        // not objects found by name.
        if (!FuncGenerales::booExisteElemento(colDatos, "COLECCION_ACTIVIDADES")) return;
        for (const rt::Variant& actividad : *colDatos->Col("COLECCION_ACTIVIDADES"))
            FormatearFecha("ACTIVIDAD", "AE_INIACT_FECHA", actividad.Col());
    });
    trap.Step([&] { Escribir("DECLARANTE", "NIF_ENT", rt::Variant(LeerTexto("DECLARANTE", "NIF"))); });
    trap.Step([&] {
        const std::string tipo = rt::UCase(LeerTexto("DECLARANTE", "TIPO_ENTIDAD"));
        // Type C, S or O selects one mark property. With another value the marker is the empty
        // string and nothing is written.
        const char* marca = tipo == "C" ? "ENT_COM_BIE" : tipo == "S" ? "ENT_SOC_CIV" : tipo == "O" ? "ENT_OTRAS" : "";
        if (*marca) Escribir("DECLARACION", marca, rt::Variant(std::string("X")));
    });

    // A share held in whole units of its last declared decimal, brought to
    // its real scale (exactly, in Currency).
    auto escalarCuota = [&](const std::string& objeto, const rt::CollectionPtr& instancia) {
        // A second pointer to the same instance, so the write below still reaches the declaration.
        rt::CollectionPtr valores = instancia;
        rt::Currency cuota;
        clsGestorObjetos->RecuperarValor(objeto, "CUOTA_PAR", cuota, valores);
        // A zero share is the same at either scale and is left unwritten.
        if (cuota.IsZero()) return;
        // The divisor is ten to the number of decimals declared for CUOTA_PAR: with two decimals
        // it is 100, and a stored 3350 becomes 33.5. The scaled share replaces the stored one, so
        // a second run would divide it again.
        const int16_t decimales = rt::Variant(clsGestorObjetos->intDecimales(objeto, "CUOTA_PAR")).ToInt();
        int64_t divisor = 1;
        for (int16_t i = 0; i < decimales; ++i) {
            divisor *= 10;
            // Nine decimals give 1000000000, which still fits; a tenth raises Overflow, and that
            // share keeps its stored value.
            if (divisor > INT32_MAX) rt::Raise(rt::err::Overflow);
        }
        Escribir(objeto, "CUOTA_PAR", rt::Variant(cuota / divisor), valores);
    };
    // "S" marks the "_SI" property, "N" the "_NO" one, anything else empties
    // both.
    auto marcarSiNo = [&](const rt::CollectionPtr& instancia, const std::string& propiedad) {
        const std::string respuesta = rt::UCase(rt::Trim(LeerTexto("PARTICIPE", propiedad, instancia)));
        // Only the matching mark is written; the opposite property keeps what it held.
        if (respuesta == "S") {
            Escribir("PARTICIPE", propiedad + "_SI", rt::Variant(std::string("X")), instancia);
        } else if (respuesta == "N") {
            Escribir("PARTICIPE", propiedad + "_NO", rt::Variant(std::string("X")), instancia);
        } else {
            Escribir("PARTICIPE", propiedad + "_SI", rt::Variant(std::string()), instancia);
            Escribir("PARTICIPE", propiedad + "_NO", rt::Variant(std::string()), instancia);
        }
    };
    // Each partner is a separate step, so an error in one share fails the result but the remaining
    // partners are still scaled.
    if (FuncGenerales::booExisteElemento(colDatos, "COLECCION_SOCIOS"))
        for (const rt::Variant& socio : *colDatos->Col("COLECCION_SOCIOS"))
            trap.Step([&] { escalarCuota("SOCIO", socio.Col()); });
    if (FuncGenerales::booExisteElemento(colDatos, "COLECCION_PARTICIPES")) {
        for (const rt::Variant& participe : *colDatos->Col("COLECCION_PARTICIPES")) {
            // The two yes/no answers and the share are independent steps: an error in one leaves
            // the other two to run for the same participant.
            trap.Step([&] { marcarSiNo(participe.Col(), "EJER_EFEC"); });
            trap.Step([&] { escalarCuota("PARTICIPE", participe.Col()); });
            trap.Step([&] { marcarSiNo(participe.Col(), "PFC_IRPF"); });
        }
    }
    return trap.Ok();
}

}  // namespace qjm
