/*
 * Builds declarations as lists of print data records for tests and benchmarks. A Registros object
 * loads the record formats once and turns field values into fixed-layout lines. Each declaration
 * function passes that object to Cabecera, which appends the three opening records, and then adds
 * the records of its own case. Record order is part of the result, since the reader starts a
 * declaration at its R01. Nothing is written to disk here: callers join, alter or save the lines.
 */
#include "declaraciones.h"

#include <cstdio>
#include <memory>

#include "gfic/ClsFormato.h"
#include "rt/collection.h"
#include "rt/variant.h"

namespace qjmdatos {

// ---- Records --------------------------------------------------------------------------

Registros::Registros(const std::string& p_strFormatos) {
    // Every later record takes its layout from these formats, so they are loaded before any line
    // can be asked for.
    formatos_.booFormatos_Cargar(p_strFormatos);
}

// Values are matched by name but handed to the engine by position, so the format decides the order
// and the caller's map order is irrelevant. A name that the format lacks is silently dropped: a
// misspelt field shows up as an empty one, not as an error.
std::string Registros::Linea(const std::string& p_strFormato, const Campos& p_Campos) {
    auto formato =
        std::dynamic_pointer_cast<gfic::ClsFormato>(formatos_.colFormatos()->Item(p_strFormato).Obj());
    rt::CollectionPtr valores = rt::Collection::New();
    // The collection counts from 1. Each field adds exactly one value, even when empty, because a
    // skipped one would shift all those after it.
    for (int32_t i = 1; i <= formato->colCampos()->Count(); ++i) {
        const std::string campo = formato->colCampos()->KeyAt(i);
        const auto it = p_Campos.find(campo);
        // A value given by the caller wins even for TIPO_REG, which otherwise gets the format's
        // name.
        valores->Add(rt::Variant(it != p_Campos.end()  ? it->second
                                 : campo == "TIPO_REG" ? p_strFormato
                                                       : ""));
    }
    return formatos_.strCOL_FTO(p_strFormato, valores);
}

// Unlike Linea, this trusts the caller's order: the type and box number come first, then the value
// parts as the format lays them out.
std::string Registros::Partida(const std::string& p_strFormato, int p_intPartida,
                               std::vector<std::string> p_Valores) {
    rt::CollectionPtr valores =
        rt::Items({rt::Variant(p_strFormato), rt::Variant(std::to_string(p_intPartida))});
    for (const std::string& v : p_Valores) valores->Add(rt::Variant(v));
    return formatos_.strCOL_FTO(p_strFormato, valores);
}

namespace {

// A natural person's NIF with its control letter.
std::string Dni(int numero) {
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    char texto[16];
    std::snprintf(texto, sizeof texto, "%08d%c", numero, letras[numero % 23]);
    return texto;
}

// Appends R01, R04 and R05, in that order. Entries of r01 and r05 replace the defaults of the same
// name or add new fields, so an empty string there blanks a default.
void Cabecera(Registros& r, std::vector<std::string>& v, const std::string& modelo,
              const std::string& referencia, const Campos& r01, const Campos& r05) {
    Campos c01 = {{"NOMBRE_DECLARACION", "Declaración " + referencia},
                  {"MODELO", modelo},
                  {"EJERCICIO", "2004"},
                  {"EPI_COD", "123456"},
                  {"EPI_PAN", "123456"},
                  {"EPI_DES", "Comercio al por menor"}};
    for (const auto& [k, x] : r01) c01[k] = x;
    v.push_back(r.Linea("R01", c01));
    v.push_back(r.Linea("R04", {{"REFERENCIA", referencia}}));
    // The default declarant is a natural person whose NIF has the right letter (12345678 leaves
    // 14, Z), so a 037 can use it unchanged.
    Campos c05 = {{"NIF", "12345678Z"}, {"NOM", "Garmendia Etxeberria, Ane"},
                  {"SIG", "CL"},        {"VIA", "Mayor"},
                  {"NUM", "1"},         {"MUN", "Bilbao"},
                  {"PRO", "Bizkaia"},   {"CPO", "48001"}};
    for (const auto& [k, x] : r05) c05[k] = x;
    v.push_back(r.Linea("R05", c05));
}

}  // namespace

// Cabecera has to run first: the bank account is inserted at position 1 of its records, giving
// R01, R03, R04, R05. Everything else is appended, 32 records in total.
std::vector<std::string> Completa036(Registros& r, const std::string& p_strReferencia) {
    std::vector<std::string> v;
    Cabecera(r, v, "036", p_strReferencia,
             {{"INI_DEC", "S"},
              {"INI_FECHA", "20041231"},
              {"MOD_SOL_ALT_BAJ", "S"},
              // The marks of the annexes the declaration fills in.
              {"ANEXO_1", "X"},
              {"ANEXO_2", "X"},
              {"ANEXO_4", "X"},
              {"ANEXO_5", "X"},
              {"EPI_PAN", "123.456"},
              {"FIRMA_LOC", "Bilbao"},
              {"FIRMA_DIA", "5"},
              {"FIRMA_MES", "05"},
              {"FIRMA_ANO", "2004"},
              {"FIRMA_CAL", "Administradora"}},
             {{"NIF", "E12345674"},
              {"NOM", "Comunidad Peña Ibáñez y Müller, CB"},
              {"VIA", "Élite"},
              {"TEL", "944000000"},
              {"TIPO_ENTIDAD", "C"}});
    // The bank account goes right after R01.
    v.insert(v.begin() + 1, r.Linea("R03", {{"TITULAR_CTA", "Comunidad Peña Ibáñez y Müller, CB"},
                                            {"NOMENT", "Caja Laboral"},
                                            {"CODENT", "3035"},
                                            {"CODSUC", "0001"},
                                            {"DIGCON", "00"},
                                            {"NUMCTA", "0012345678"}}));
    v.push_back(r.Linea("R06", {{"IVA_PORC_PROV_DED", "12.50"}, {"IVA_FECHA_INI_ES", "20040301"}}));
    v.push_back(r.Linea("R08", {{"PJTE_SIG", "AV"},
                                {"PJTE_VIA", "Avenida Ñervión"},
                                {"PJTE_NUM", "12"},
                                {"PJTE_MUN", "Bilbao"},
                                {"PJTE_PRO", "Bizkaia"},
                                {"PJTE_CPO", "48002"},
                                {"PJTE_FJ", "Comunidad de bienes"},
                                {"PJTE_FECHA_CIERRE", "20041231"}}));
    v.push_back(r.Linea("R10", {{"RG_IVA_OPC_SUJ", "S"}}));
    v.push_back(r.Linea(
        "R11", {{"NIF", "87654321X"}, {"NOM", "Zubizarreta Úriz, Iñaki"}, {"TITULO", "Administrador"}}));
    // Six shares of 1600 and a last one of 400 add up to 10000; changing the number of partners
    // means adjusting the last share.
    for (int n = 1; n <= 7; ++n)
        v.push_back(r.Linea("R12", {{"NIF", Dni(10000000 + n)},
                                    {"NOM", "Socio " + std::to_string(n) + " Núñez"},
                                    {"NACION", "España"},
                                    {"CUOTA_PAR", n == 7 ? "400" : "1600"}}));
    // Four shares of 2500 also make 10000. The NIFs start at 20000001, clear of the partners'
    // range, and only the first participant carries the EDS_OPC mark.
    for (int n = 1; n <= 4; ++n)
        v.push_back(r.Linea("R13", {{"NIF", Dni(20000000 + n)},
                                    {"NOM", "Partícipe " + std::to_string(n) + " Güemes"},
                                    {"NACION", "España"},
                                    {"CUOTA_PAR", "2500"},
                                    {"EJER_EFEC", "S"},
                                    {"EDS_OPC", n == 1 ? "X" : ""},
                                    {"EDS_REV", "X"},
                                    {"PFC_IRPF", "N"}}));
    // The fifth activity leaves AE_EPI empty while keeping AE_EPI_PAN, so both cases occur. The
    // start dates run from 20040101 to 20040105; appending the digit this way works up to 9.
    for (int n = 1; n <= 5; ++n)
        v.push_back(r.Linea("R14", {{"AE_EPI", n == 5 ? "" : "123"},
                                    {"AE_EPI_PAN", "123"},
                                    {"AE_DES", "Actividad " + std::to_string(n)},
                                    {"AE_INIACT_FECHA", "2004010" + std::to_string(n)},
                                    {"AE_VIA", "Calle de la Fábrica"},
                                    {"AE_NUM", "7"},
                                    {"AE_MUN", "Logroño"},
                                    {"AE_PRO", "La Rioja"}}));
    v.push_back(
        r.Linea("R15", {{"ENT_NIF", "E87654325"}, {"ENT_NOMBRE", "Entidad Ébano"}, {"ENT_EPIGRAFE", "456"}}));
    // The two R18 records hold opposite answers in every S/N field, so each field is seen with
    // both values.
    v.push_back(r.Linea(
        "R18",
        {{"PAIS", "01"}, {"SUP_LIM_SI", "S"}, {"SUP_LIM_NO", "N"}, {"DESTINO", "S"}, {"REVOCACION", "N"}}));
    v.push_back(r.Linea(
        "R18",
        {{"PAIS", "05"}, {"SUP_LIM_SI", "N"}, {"SUP_LIM_NO", "S"}, {"DESTINO", "N"}, {"REVOCACION", "S"}}));
    // One R19 per line of text, in reading order.
    for (const char* linea :
         {"Primera línea de las observaciones.", "Segunda: año, señas y pingüino.", "Tercera y última."})
        v.push_back(r.Linea("R19", {{"LINEA", linea}}));
    // The number of value parts depends on the box type: P00IM takes a sign and an amount, P00MR a
    // single mark.
    v.push_back(r.Partida("P00IM", 110, {"+", "125050"}));
    v.push_back(r.Partida("P00MR", 13, {"X"}));
    return v;
}

// R06 and R10 carry no values of their own, just what Linea fills in by default. R01 stays at
// index 0, which callers rely on when they take the first line alone.
std::vector<std::string> Simple036(Registros& r, const std::string& p_strReferencia) {
    std::vector<std::string> v;
    Cabecera(r, v, "036", p_strReferencia, {}, {});
    v.push_back(r.Linea("R06"));
    v.push_back(r.Linea("R10"));
    return v;
}

// Keeps the default declarant, because form 037 is rejected for an entity's NIF.
std::vector<std::string> Una037(Registros& r, const std::string& p_strReferencia) {
    std::vector<std::string> v;
    Cabecera(r, v, "037", p_strReferencia, {{"INI_DEC", "S"}, {"INI_FECHA", "20040615"}}, {});
    v.push_back(r.Linea("R06", {{"IVA_RG", "S"}}));
    v.push_back(r.Linea("R10"));
    v.push_back(r.Partida("P00MR", 10, {"X"}));
    return v;
}

}  // namespace qjmdatos
