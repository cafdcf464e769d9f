// The values the barcode records of form 036 carry in another form than the
// declaration's objects hold them, stored in the declaration's OTROS: dates
// as DDMMYYYY, activity codes split into their section and the rest, shares
// and percentages in hundredths, one-letter codes, a zero-padded number and
// the census-data address block of the declarant's kind of person.
#include "clsFicheroPDF.h"

#include "common/FuncConversionYColecciones.h"
#include "rt/convert.h"
#include "rt/date.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace qjm {

namespace {

// A property's value as text, read in its own memory type (a whole number
// of 0 stands for no value).
std::string LeerComoTexto(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos,
                          const std::string& p_strObjeto, const std::string& p_strPropiedad) {
    rt::CollectionPtr instancia = p_colDatos->Col(p_strObjeto);
    const std::string tipo = p_Gestor.strTipoMemoria(p_strObjeto, p_strPropiedad);
    if (tipo == "LNG") {
        int32_t numero = 0;
        p_Gestor.RecuperarValor(p_strObjeto, p_strPropiedad, numero, instancia);
        return numero == 0 ? std::string() : std::to_string(numero);
    }
    std::string texto;
    p_Gestor.RecuperarValor(p_strObjeto, p_strPropiedad, texto, instancia);
    return texto;
}

// All the values worked out here reach OTROS through this call. The records merge OTROS
// afterwards, so a value has to be written before booFundirObjetos runs for its record.
void EscribirOtros(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos, const std::string& p_strPropiedad,
              const rt::Variant& p_Valor) {
    rt::CollectionPtr otros = p_colDatos->Col("OTROS");
    p_Gestor.AsignarValor("OTROS", p_strPropiedad, p_Valor, otros);
}

// The section (first character) and the rest of an activity code.
void Epigrafe(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos, const std::string& p_strCodigo,
              const std::string& p_strSeccion, const std::string& p_strResto) {
    // The code "8611" gives "8" here and "611" below. The cut is made on the text as held, so a
    // blank in front counts as the first character.
    EscribirOtros(p_Gestor, p_colDatos, p_strSeccion, rt::Variant(rt::Left(p_strCodigo, 1)));
    // A code of blanks alone gives the empty text; without the test its second and later blanks
    // would be stored as the rest.
    EscribirOtros(p_Gestor, p_colDatos, p_strResto,
             rt::Variant(rt::Trim(p_strCodigo).empty() ? std::string() : rt::Mid(p_strCodigo, 2)));
}

// A day-first date with separators as its eight digits DDMMYYYY.
std::string FechaDDMMAAAA(const std::string& p_strFecha) {
    // The parts are taken by position, so day and month need two digits each and the year four:
    // "05/03/2024" gives "05" + "03" + "2024" = "05032024". Trimming comes first because a leading
    // blank would shift every position by one. The separators are skipped without being looked at.
    const std::string fecha = rt::Trim(p_strFecha);
    return rt::Mid(fecha, 1, 2) + rt::Mid(fecha, 4, 2) + rt::Mid(fecha, 7, 4);
}

// A share in hundredths: the empty text for 0, a half going away from zero.
std::string Centesimas(rt::Currency p_curValor) {
    // The share is multiplied before it is rounded, so two decimals survive as digits: 33.33
    // becomes "3333" and 12.5 becomes "1250".
    return FuncConversionYColecciones::str_currencyMEM_FIC(p_curValor * 100, 0);
}

// The letter of the first mark that is not blank, or "".
std::string PrimeraMarca(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos,
                         std::initializer_list<std::pair<const char*, const char*>> p_Marcas,
                         const std::string& p_strObjeto) {
    // The order of the list decides: with several marks set, the first gives the letter and the
    // later ones are not read. A mark held as the number 0 counts as blank, since LeerComoTexto
    // returns the empty text for it.
    for (const auto& [propiedad, letra] : p_Marcas)
        if (!rt::Trim(LeerComoTexto(p_Gestor, p_colDatos, p_strObjeto, propiedad)).empty()) return letra;
    return {};
}

}  // namespace

void clsFicheroPDF::FechaPDF(gobj::clsgestorObjetos& p_Gestor, rt::CollectionPtr& p_colDatos,
                             const std::string& p_strOrigen, const std::string& p_strDestino) {
    rt::Trapped("Fecha PDF", [&] {
        EscribirOtros(p_Gestor, p_colDatos, p_strDestino,
                 rt::Variant(FechaDDMMAAAA(LeerComoTexto(p_Gestor, p_colDatos, "DECLARACION", p_strOrigen))));
    });
}

// Each value has a step of its own, so that one that fails does not keep the others from being
// written; the result is true only if no step failed.
bool clsFicheroPDF::booObtenerValoresCalculadosR000PDF(gobj::clsgestorObjetos& p_Gestor,
                                                       rt::CollectionPtr& p_colDatos) {
    rt::Trap trap("booObtenerValoresCalculadosR000PDF");
    trap.Step([&] {
        // This date goes year first, as in 20240305, unlike the declaration's own dates below,
        // which go day first.
        EscribirOtros(p_Gestor, p_colDatos, "PDF_FECHA_PRESEN", rt::Variant(rt::Format(rt::Variant(rt::Today()), "yyyymmdd")));
    });
    const std::pair<const char*, const char*> fechas[] = {
        {"INI_FECHA", "PDF_FECHA_INI_ACT"},        {"CESE_FECHA", "PDF_CESE_FECHA"},
        {"IVA_FECHA_INI_ES", "PDF_IVA_FECHA_INI_ES"}, {"LIM_A30_FECHA", "PDF_LIM_A30_FECHA"},
        {"MOD_FECHA", "PDF_FECHA_MODIF"},          {"FECHA_ROI", "PDF_FECHA_ROI"}};
    for (const auto& [origen, destino] : fechas) trap.Step([&] { FechaPDF(p_Gestor, p_colDatos, origen, destino); });
    trap.Step([&] {
        // Hundredths of the percentage, a half going to the even number.
        rt::Currency porcentaje;
        rt::CollectionPtr declaracion = p_colDatos->Col("DECLARACION");
        p_Gestor.RecuperarValor("DECLARACION", "IVA_PORC_PROV_DED", porcentaje, declaracion);
        // The rounding differs from that of Centesimas: 12.345 makes 1234.5 hundredths and goes to
        // 1234, while 12.355 makes 1235.5 and goes to 1236.
        const int64_t centesimas = (porcentaje * 100).RoundHalfEven(0).Units();
        // The range is checked before the cast to 32 bits, which would otherwise change an
        // oversized number without notice. Out of range, PDF_PORC_PROV is not written.
        if (centesimas < INT32_MIN || centesimas > INT32_MAX) rt::Raise(rt::err::Overflow);
        EscribirOtros(p_Gestor, p_colDatos, "PDF_PORC_PROV", rt::Variant(static_cast<int32_t>(centesimas)));
    });
    trap.Step([&] {
        Epigrafe(p_Gestor, p_colDatos, LeerComoTexto(p_Gestor, p_colDatos, "DECLARACION", "EPI_COD"),
                 "PDF_EPI_SECCION", "PDF_EPI_RESTO");
    });
    return trap.Ok();
}

// Works on the participant that stands in p_colDatos as PARTICIPE, where booRegistrosAnexo puts
// it. An empty result is written too, because OTROS is shared by all the participants and a letter
// left from the one before would otherwise go into the next record.
bool clsFicheroPDF::booObtenerValoresCalculadosR003PDF(gobj::clsgestorObjetos& p_Gestor,
                                                       rt::CollectionPtr& p_colDatos) {
    rt::Trap trap("booObtenerValoresCalculadosR003PDF");
    trap.Step([&] {
        // These marks are read from the declaration and not from the participant, so they do not
        // vary from one participant's record to the next.
        EscribirOtros(p_Gestor, p_colDatos, "PDF_DATOS_PARTICIPE",
                 rt::Variant(PrimeraMarca(p_Gestor, p_colDatos,
                                          {{"ENT_COM_BIE", "B"}, {"ENT_SOC_CIV", "C"}, {"ENT_OTRAS", "O"}},
                                          "DECLARACION")));
    });
    // Each row gives a target and its two marks in order of precedence. With EDS_OPC blank and
    // EDS_REV set the target gets "V"; with both set it gets "O".
    const struct {
        const char* destino;
        std::pair<const char*, const char*> primera, segunda;
    } estimaciones[] = {{"PDF_ESTIMACION_DIRECTA", {"EDS_OPC", "O"}, {"EDS_REV", "V"}},
                        {"PDF_ESTIMACION_MODULOS", {"EO_OPC", "O"}, {"EO_REV", "V"}},
                        {"PDF_ESTIMACION_SIMPLIFICADO", {"RS_REN", "R"}, {"RS_REV", "V"}},
                        {"PDF_ESTIMACION_AGRICULTURA", {"RAGP_REN", "R"}, {"RAGP_REV", "V"}}};
    for (const auto& e : estimaciones)
        trap.Step([&] {
            EscribirOtros(p_Gestor, p_colDatos, e.destino,
                     rt::Variant(PrimeraMarca(p_Gestor, p_colDatos, {e.primera, e.segunda}, "PARTICIPE")));
        });
    trap.Step([&] {
        rt::Currency cuota;
        rt::CollectionPtr participe = p_colDatos->Col("PARTICIPE");
        p_Gestor.RecuperarValor("PARTICIPE", "CUOTA_PAR", cuota, participe);
        EscribirOtros(p_Gestor, p_colDatos, "PDF_PARTICIPE_CUOTA_PART", rt::Variant(Centesimas(cuota)));
    });
    return trap.Ok();
}

bool clsFicheroPDF::booObtenerValoresCalculadosR004PDF(gobj::clsgestorObjetos& p_Gestor,
                                                       rt::CollectionPtr& p_colDatos) {
    return rt::Trapped("booObtenerValoresCalculadosR004PDF", [&] {
        rt::Currency cuota;
        rt::CollectionPtr socio = p_colDatos->Col("SOCIO");
        p_Gestor.RecuperarValor("SOCIO", "CUOTA_PAR", cuota, socio);
        EscribirOtros(p_Gestor, p_colDatos, "PDF_SOCIO_CUOTA_PART", rt::Variant(Centesimas(cuota)));
    });
}

// Needs the activity under ACTIVIDAD in p_colDatos. A number that is too long still leaves the
// code and the date in OTROS, but the result is false and booRegistrosAnexo then makes no record
// for that activity.
bool clsFicheroPDF::booObtenerValoresCalculadosR005PDF(gobj::clsgestorObjetos& p_Gestor,
                                                       rt::CollectionPtr& p_colDatos) {
    rt::Trap trap("booObtenerValoresCalculadosR005PDF");
    trap.Step([&] {
        Epigrafe(p_Gestor, p_colDatos, LeerComoTexto(p_Gestor, p_colDatos, "ACTIVIDAD", "AE_EPI"),
                 "PDF_AE_EPI_SECCION", "PDF_AE_EPI_RESTO");
    });
    trap.Step([&] {
        EscribirOtros(p_Gestor, p_colDatos, "PDF_FECHA_INI_ACT_ECO",
                 rt::Variant(FechaDDMMAAAA(LeerComoTexto(p_Gestor, p_colDatos, "ACTIVIDAD", "AE_INIACT_FECHA"))));
    });
    trap.Step([&] {
        // A number (digits alone, blanks around them) filled with zeros in
        // front to the property's length; anything else as it is held.
        const std::string numero = LeerComoTexto(p_Gestor, p_colDatos, "ACTIVIDAD", "AE_NUM");
        const std::string cifras = rt::Trim(numero);
        // Signs, points and letters make the text something other than a number: "12A" and "-5" go
        // out as held, with any blanks around them.
        const bool esNumero =
            !cifras.empty() && cifras.find_first_not_of("0123456789") == std::string::npos;
        if (!esNumero) {
            EscribirOtros(p_Gestor, p_colDatos, "PDF_AE_NUM", rt::Variant(numero));
            return;
        }
        const int32_t longitud = p_Gestor.lngNumero("ACTIVIDAD", "AE_NUM");
        // A longer number is stored uncut and then the step fails, which the caller learns from
        // the result. Without this branch the count of zeros below would be negative.
        if (rt::Len(cifras) > longitud) {
            EscribirOtros(p_Gestor, p_colDatos, "PDF_AE_NUM", rt::Variant(numero));
            rt::Raise(rt::err::Overflow);
        }
        // With a length of 4, "12" gets 4 - 2 = 2 zeros and becomes "0012"; a number that already
        // fills the length gets none.
        EscribirOtros(p_Gestor, p_colDatos, "PDF_AE_NUM", rt::Variant(rt::String(longitud - rt::Len(cifras), "0") + cifras));
    });
    return trap.Ok();
}

bool clsFicheroPDF::booObtenerValoresCalculadosR006PDF(gobj::clsgestorObjetos& p_Gestor,
                                                       rt::CollectionPtr& p_colDatos) {
    return rt::Trapped("booObtenerValoresCalculadosR006PDF", [&] {
        Epigrafe(p_Gestor, p_colDatos, LeerComoTexto(p_Gestor, p_colDatos, "ENTIDAD", "ENT_EPIGRAFE"),
                 "PDF_ENT_EPI_SECCION", "PDF_ENT_EPI_RESTO");
    });
}

void clsFicheroPDF::Copiar(const std::string& p_strOrigen, const std::string& p_strDestino) {
    // Each side in its own memory type: a postal code held as text reaches a
    // numeric target as its number.
    const std::string texto = LeerComoTexto(*clsGestorObjetos, colDatos, "DECLARACION", p_strOrigen);
    // The target's type decides, not the source's: the text "08001" goes into an "LNG" target as
    // 8001, while a text target keeps the leading zero.
    if (clsGestorObjetos->strTipoMemoria("OTROS", p_strDestino) == "LNG")
        EscribirOtros(*clsGestorObjetos, colDatos, p_strDestino, rt::Variant(FuncConversionYColecciones::lngFIC_MEM(texto)));
    else
        EscribirOtros(*clsGestorObjetos, colDatos, p_strDestino, rt::Variant(texto));
}

bool clsFicheroPDF::booObtenerValoresCalculadosR009PDF(gobj::clsgestorObjetos& p_Gestor,
                                                       rt::CollectionPtr& p_colDatos) {
    rt::Trap trap("booObtenerValoresCalculadosR009PDF");
    // Stays empty when the read below fails, so that no block is chosen and nothing is copied.
    std::string persona;
    trap.Step([&] {
        rt::CollectionPtr otros = p_colDatos->Col("OTROS");
        p_Gestor.RecuperarValor("OTROS", "PER_DAT_CENS", persona, otros);
    });
    // The address block of each kind of person: OTROS property, DECLARACION
    // property.
    using Bloque = std::initializer_list<std::pair<const char*, const char*>>;
    // The lists do not own their pairs; the pairs live as long as these local variables, so the
    // pointer chosen below is good only inside this function.
    const Bloque fisica = {{"SIGLAS", "PFTE_SIG"}, {"VIA", "PFTE_VIA"}, {"NUM", "PFTE_NUM"},
                           {"LET", "PFTE_LET"},    {"ESC", "PFTE_ESC"}, {"PISO", "PFTE_PISO"},
                           {"MAN", "PFTE_MAN"},    {"TEL", "PFTE_TEL"}, {"MUN", "PFTE_MUN"},
                           {"CPO", "PFTE_CPO"},    {"PRO", "PFTE_PRO"}};
    const Bloque juridica = {{"SIGLAS", "PJTE_SIG"}, {"VIA", "PJTE_VIA"}, {"NUM", "PJTE_NUM"},
                             {"LET", "PJTE_LET"},    {"ESC", "PJTE_ESC"}, {"PISO", "PJTE_PISO"},
                             {"MAN", "PJTE_MAN"},    {"TEL", "PJTE_TEL"}, {"MUN", "PJTE_MUN"},
                             {"CPO", "PJTE_CPO"},    {"PRO", "PJTE_PRO"}, {"TIPO_ENT", "PJTE_FJ"}};
    const Bloque extranjera = {
        {"VIA", "PJEX_DOMI"}, {"PAIS", "PJEX_PAIS"}, {"NACION", "PJEX_NAC"}, {"TIPO_ENT", "PJEX_FJ"}};
    const char* tipo = nullptr;
    const Bloque* bloque = nullptr;
    if (persona == "R07") {
        tipo = "F";
        bloque = &fisica;
    } else if (persona == "R08") {
        tipo = "J";
        bloque = &juridica;
    } else if (persona == "R09") {
        tipo = "N";
        bloque = &extranjera;
    }
    if (!bloque) return trap.Ok();
    trap.Step([&] { EscribirOtros(p_Gestor, p_colDatos, "TIPO_PER", rt::Variant(std::string(tipo))); });
    // One step for each property, so that a failed copy does not stop the rest. VIA is a target in
    // all three blocks, and booObtenerReg009PDF looks at it afterwards to decide whether there is
    // a record at all.
    for (const auto& [destino, origen] : *bloque) trap.Step([&] { Copiar(origen, destino); });
    // Goes through FechaPDF and not through the block, since Copiar would leave the separators in
    // the date.
    if (persona == "R08") trap.Step([&] { FechaPDF(p_Gestor, p_colDatos, "PJTE_FECHA_CIERRE", "FECHA_CIERRE"); });
    return trap.Ok();
}

}  // namespace qjm
