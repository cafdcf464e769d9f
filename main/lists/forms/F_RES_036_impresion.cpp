/*
 * Carries out the summary's print request as one chain: mark the annexes, complete the
 * declaration, store it, check it and hand it to the print generator. The marking step also loads
 * the partner and participant records, and the final check receives those same two collections.
 * Steps run inside rt::Trap, where a failed step keeps the later ones from running, so a print is
 * reached only after a successful store. The check can send control round a loop that empties a
 * section, stores again and checks again until it prints or ends with a message.
 */
#include "F_RES_036_impresion.h"

#include "ServiciosVentanas.h"

#include <cstdio>

#include "gesval/clsGestorValidar036.h"
#include "gobj/clsgestorObjetos.h"
#include "hq/HQ036_MAIN.h"
#include "hq/HQ036_MAIN_secciones.h"
#include "hq/clsAnexos.h"
#include "hq/clsDeclaracion.h"
#include "hq/clsGeneradorImpresion.h"
#include "rt/error.h"
#include "rt/msgbox.h"
#include "rt/trap.h"

namespace hq::F_RES_036_impresion {

namespace {

using ServiciosVentanas::Objetos;
using ServiciosVentanas::Validador036;

// The property name is built from the number, so 3 writes ANEXO_3. "X" sets a mark and the empty
// text clears it; the change is made in memory and lasts only once the declaration is stored.
void Marcar(rt::CollectionPtr& p_Declaracion, int p_intAnexo, const char* p_strValor) {
    Objetos().AsignarValor("DECLARACION", "ANEXO_" + std::to_string(p_intAnexo), std::string(p_strValor),
                           p_Declaracion);
}

// Whether any box of the intra-community block is answered: a country box
// with any answer but "_" (the empty text counts as answered), or with its
// "_DES" or "_REV" box "S"; the goods boxes; the register requests.
bool booOperacionesIntracomunitarias(const rt::CollectionPtr& p_Declaracion) {
    gesval::clsGestorValidar036& v = Validador036();
    auto contestada = [&](const std::string& casilla) { return !v.booCasillaSinContestar(casilla, p_Declaracion); };
    auto si = [&](const std::string& casilla) { return v.booCasillaAfirmativa(casilla, p_Declaracion); };
    // The two-digit format must match the property names: n = 3 asks G_PAIS_03, then G_PAIS_03_DES
    // and G_PAIS_03_REV. The first hit ends the search, since one box is enough to need the annex.
    for (int n = 1; n <= 14; ++n) {
        char pais[16];
        std::snprintf(pais, sizeof pais, "G_PAIS_%02d", n);
        const std::string casilla = pais;
        if (si(casilla) || v.booCasillaNegativa(casilla, p_Declaracion) || si(casilla + "_DES") ||
            si(casilla + "_REV"))
            return true;
    }
    // Two tests are mixed on purpose of the box kind: those read with contestada count with an
    // answer of either sort, those read with si only when affirmative.
    if (contestada("E_BIENES_LIM") || si("E_BIENES_DES") || si("E_BIENES_REV") || si("BIE_IM_ESP_DES") ||
        si("BIE_IM_ESP_REV") || contestada("RG_IVA_OPC_SUJ") || contestada("SUP_LIM_ECUS"))
        return true;
    return si("SOL_ALTA_ROI") || si("SOL_BAJA_ROI");
}

// Loads the annex records of one kind ("S" partners, "P" participants) into
// the collection. False when the key list or a record cannot be read.
bool booCargarRegistros(const std::string& p_strTipo, clsRegistroAnexo& p_Clase, rt::CollectionPtr& p_Datos,
                        rt::CollectionPtr& p_colRegistros, bool& p_booHay) {
    clsGeneradorImpresion generador;
    rt::CollectionPtr claves = rt::Collection::New();
    if (!generador.booBAS_COL(claves, p_Datos, p_strTipo)) return false;
    rt::CollectionPtr declaracion = p_Datos->Col("DECLARACION");
    rt::CollectionPtr declarante = p_Datos->Col("DECLARANTE");
    // Each row of the key list is itself a collection whose first item is the record's key. A new
    // collection is made for every row, because p_colRegistros keeps the pointer and a shared one
    // would make all its entries the same record.
    for (const rt::Variant& fila : *claves) {
        rt::CollectionPtr registro = rt::Collection::New();
        if (!p_Clase.booBAS_MEM(registro, declaracion, declarante, rt::CStr(fila.Col()->Item(1)))) return false;
        p_colRegistros->Add(registro);
    }
    // Set only once every record has been read; on an early return the caller's false stands.
    p_booHay = claves->Count() > 0;
    return true;
}

}  // namespace

bool booMarcarAnexos(rt::CollectionPtr& p_Datos, rt::CollectionPtr& p_colSocios,
                     rt::CollectionPtr& p_colParticipes) {
    rt::Trap trap("Marcar Anexos");
    rt::CollectionPtr declaracion;
    trap.Step([&] {
        declaracion = p_Datos->Col("DECLARACION");
        // All six marks are cleared before any is set, so that a mark stored by an earlier print
        // does not survive when its data has since been removed.
        for (int anexo = 1; anexo <= 6; ++anexo) Marcar(declaracion, anexo, "");
    });

    trap.Then([&] {
        bool hay = false;
        clsSocio socio;
        // The records go straight into the caller's collection, so a failure halfway leaves it
        // partly filled; the failed trap then ends the request before it is used.
        if (!booCargarRegistros("S", socio, p_Datos, p_colSocios, hay)) return trap.Fail();
        if (hay) Marcar(declaracion, 1, "X");
    });
    trap.Then([&] {
        bool hay = false;
        clsParticipe participe;
        if (!booCargarRegistros("P", participe, p_Datos, p_colParticipes, hay)) return trap.Fail();
        if (hay) Marcar(declaracion, 2, "X");
    });
    trap.Then([&] {
        if (Validador036().booValidarExportador(p_Datos, rt::Collection::New())) Marcar(declaracion, 3, "X");
    });
    trap.Then([&] {
        // A member of an entity declares the entity; anyone else the
        // activities carried on outside the territory.
        const bool miembro = Validador036().booCasillaAfirmativa("PF_MIEMBRO", declaracion);
        // Only the number of keys matters here. Unlike annexes 1 and 2, no record is loaded, as
        // the final check takes no collection for this annex.
        rt::CollectionPtr claves = rt::Collection::New();
        if (!clsGeneradorImpresion().booBAS_COL(claves, p_Datos, miembro ? "E" : "A")) return trap.Fail();
        if (claves->Count() > 0) Marcar(declaracion, 4, "X");
    });
    trap.Then([&] {
        if (booOperacionesIntracomunitarias(declaracion)) Marcar(declaracion, 5, "X");
    });
    trap.Then([&] {
        // One field with content is enough. The return leaves only this step's lambda, so the
        // function still goes on to give its result.
        for (const char* campo : {"DA_SIG_1", "DA_SIG_2", "DN_SIG_1", "DN_SIG_2", "OBSERVACIONES"})
            if (!Objetos().booVacio("DECLARACION", campo, declaracion)) {
                Marcar(declaracion, 6, "X");
                return;
            }
    });
    return trap.Ok();
}

void ImprimirDeclaracion(rt::CollectionPtr& p_Datos, std::string& p_strIdioma, std::string_view p_strTitulo) {
    rt::Trap trap("Imprimir declaración");
    rt::CollectionPtr socios = rt::Collection::New();
    rt::CollectionPtr participes = rt::Collection::New();
    // Both stores, the one before the check and the one after emptying a section, go through this
    // lambda and so use the same arguments.
    auto grabar = [&] { return clsDeclaracion().booMEM_BAS(p_Datos, false, p_strIdioma); };
    auto mensaje = [&](int32_t codigo) { return HQ036_MAIN::strObtenerMensaje("VAL", codigo, p_strIdioma); };

    trap.Step([&] {
        // Marking comes first and completion second, so that the store that follows holds the
        // results of both.
        if (!booMarcarAnexos(p_Datos, socios, participes)) return trap.Fail();
        Validador036().CompletarDeclaracion(p_Datos);
        // The marks and the completion are stored before the check; a
        // declaration whose store failed is not printed.
        if (!grabar()) return trap.Fail();
    });
    trap.Then([&] {
        for (;;) {
            // The three outputs are reset on every round, so that a code or section left from the
            // previous check cannot steer this one. The start value -1 for cancelado falls under
            // the "no section to empty" case below.
            int16_t codigo = 0;
            int16_t cancelado = -1;
            bool listaErrores = false;
            if (Validador036().booValidarDeclaracionDefinitiva(p_Datos, codigo, socios, participes, listaErrores,
                                                           cancelado)) {
                clsGeneradorImpresion().booImprimirDeclaracion(p_strIdioma, p_Datos);
                return;
            }
            // This case is tested before cancelado, so when the check reports an error list the
            // user gets that message and is not asked to empty a section.
            if (listaErrores) {
                rt::MsgBox(HQ036_MAIN::strMensajeListaErrores(std::to_string(codigo), p_strIdioma), rt::vbInformation,
                           p_strTitulo);
                return;
            }
            // Values below 1 name no section, so the message is only shown and the request ends.
            // With cancelado = 3, for example, the user is asked, and OK empties section 3 before
            // the next round.
            if (cancelado < 1) {
                rt::MsgBox(mensaje(codigo), rt::vbInformation, p_strTitulo);
                return;
            }
            // A section that does not apply holds data: emptied on OK, then
            // stored and checked again.
            if (rt::MsgBox(mensaje(codigo), rt::vbOKCancel, p_strTitulo) != rt::vbOK) return;
            Validador036().DejarSinRellenarColeccion(cancelado, p_Datos);
            if (!grabar()) return;
        }
    });
}

}  // namespace hq::F_RES_036_impresion
