// The printing of forms 036 and 037.
#include "clsImprimir.h"

#include "FuncGenerales.h"
#include "clsGrupos.h"
#include "common/WMZ_FIC.h"
#include "rt/app.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace qjm {

std::string clsImprimir::Texto(const std::string& p_strCodigo) {
    return clsGestorMensajes->strMensaje(p_strCodigo, "MEN", clsGestorParametros->strParametro("IDIOMA"));
}

int16_t clsImprimir::Copias(const std::string& p_strParametro) {
    // The parameter is text and is converted here. The form methods call this inside their first
    // step, so an error raised by the conversion or by the check below fails their trap before a
    // page is drawn.
    const int16_t copias = rt::Variant(clsGestorParametros->strParametro(p_strParametro)).ToInt();
    // A negative count would print nothing and still count as printed.
    if (copias < 0) rt::Raise(rt::err::InvalidCall);
    return copias;
}

std::string clsImprimir::LeerTexto(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                   rt::CollectionPtr p_Instancia) {
    // With no instance given, the declaration's object of that name is used. The pointer is a
    // by-value copy, so replacing it here does not change the caller's.
    if (!p_Instancia) p_Instancia = colDatos->Col(p_strObjeto);
    std::string valor;
    clsGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_Instancia);
    return valor;
}

void clsImprimir::Escribir(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                           const rt::Variant& p_Valor, rt::CollectionPtr p_Instancia) {
    // Same default as in LeerTexto. The value goes into the declaration itself, so it stays there
    // for later pages and copies until something overwrites it.
    if (!p_Instancia) p_Instancia = colDatos->Col(p_strObjeto);
    clsGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, p_Valor, p_Instancia);
}

void clsImprimir::MarcarEjemplar(bool p_booAdministracion) {
    Escribir("OTROS", "EJEMPLAR", rt::Variant(Texto(p_booAdministracion ? "380" : "381")));
    // An administration copy leaves the barcode properties as they are. The taxpayer branch
    // empties them and nothing in this class fills them again, so the administration's copies have
    // to be drawn first.
    if (p_booAdministracion) return;
    Escribir("OTROS", "PDF_BMP_01", rt::Variant(std::string()));
    Escribir("OTROS", "PDF_BMP_02", rt::Variant(std::string()));
    Escribir("OTROS", "NO_ETIQUETA", rt::Variant(Texto("160")));
}

void clsImprimir::BorrarCodigoBarras() {
    if (clsPDF) clsPDF->Borrar();
}

void clsImprimir::Avanzar(int64_t p_lngPuntos) {
    // Form 036 needs the progress window. Without it this error comes after the administration's
    // copies, and the taxpayer's group is then skipped.
    if (!clsGestorProgreso) rt::Raise(rt::err::ObjectNotSet);
    clsGestorProgreso->curProgreso(clsGestorProgreso->curProgreso() + rt::Currency::FromUnits(p_lngPuntos));
}

bool clsImprimir::booImprimirDeclaracion036() {
    rt::Trap trap("Imprimir Declaración");
    int16_t interesado = 0;
    int16_t administracion = 0;
    trap.Step([&] {
        interesado = Copias("COP_INT");
        administracion = Copias("COP_ADM");
    });
    // All the administration's copies first, then all the taxpayer's: every
    // copy is a print document of its own.
    for (const bool paraAdministracion : {true, false}) {
        // Failure is tested here, between the two groups, and not between the copies of one group.
        if (trap.Failed()) break;
        const int16_t copias = paraAdministracion ? administracion : interesado;
        for (int16_t copia = 1; copia <= copias; ++copia) {
            trap.Step([&] { MarcarEjemplar(paraAdministracion); });
            // Opens this copy's own print document; FinalizarDocumento below closes it, also when
            // a sheet failed.
            trap.Step([&] { clsProcesadorImpresion->booInicializarImpresora(); });
            for (int16_t hoja = 1; hoja <= 9; ++hoja) {
                // A failed sheet ends only the sheets of this copy. The copy's document is still
                // finished and the next copy of the same group is still tried, but the final
                // answer is False.
                if (!booImprimirHojasModelo036(hoja, paraAdministracion)) {
                    trap.Fail();
                    break;
                }
            }
            // The sheets of the last administration copy are drawn: its
            // barcode is needed no more.
            if (paraAdministracion && copia == copias) BorrarCodigoBarras();
            trap.Step([&] { clsProcesadorImpresion->FinalizarDocumento(); });
        }
        // This call also covers a count of zero administration copies, where the loop above never
        // ran and so deleted nothing.
        if (paraAdministracion) BorrarCodigoBarras();
        // Each group adds 15 points whatever its number of copies, so a complete run adds 30.
        trap.Step([&] { Avanzar(15); });
    }
    return trap.Ok();
}

bool clsImprimir::booImprimirHojasModelo036(int16_t p_intNumHoja, bool p_booAdministracion) {
    rt::Trap trap("booImprimirHojasModelo036");
    trap.Step([&] {
        // Sheet 6 gives "06" and the page name "3606". The annex sheets receive only the two
        // digits.
        const std::string hoja = rt::Format(rt::Variant(p_intNumHoja), "00");
        const std::string pagina = "36" + hoja;
        const std::string titulo = Texto(p_booAdministracion ? "203" : "202");
        auto imprimirPagina = [&] {
            // The values are collected again for each page, after MarcarEjemplar has run, so they
            // carry the marks of the current copy.
            rt::CollectionPtr valores = rt::Collection::New();
            if (!FuncGenerales::booObtenerMAC_IMP_Declaracion(*clsGestorObjetos, colDatos, valores)) {
                // The return leaves only this lambda, so the failure has to be recorded in the
                // trap to reach the method's answer.
                trap.Fail();
                return;
            }
            clsProcesadorImpresion->ImprimirPagina(valores, pagina, titulo, false);
        };
        switch (p_intNumHoja) {
            case 1:
            case 2:
            case 3:
            case 8:
                imprimirPagina();
                break;
            case 6: {
                // The sheet of the exporters' register: only when its box is
                // ticked (an unticked box holds "N").
                const std::string marca = rt::UCase(rt::Trim(LeerTexto("DECLARACION", "MOD_SOL_ALT_BAJ")));
                // A blank property counts as unticked too. Skipping the sheet is no failure: the
                // method still answers True.
                if (!marca.empty() && marca != "N") imprimirPagina();
                break;
            }
            case 4:
            case 5:
            case 7:
            case 9: {
                // A new object for each annex sheet, so its row and print collections start empty.
                // Imprimir_Anexos returns nothing; the trap sees only an error that leaves it.
                clsGrupos grupos;
                grupos.strPagina = hoja;
                grupos.strFicheroDefImp = WMZ_FIC::strComponerRuta(rt::App().path, "\\_PRN\\DEF_IMP.TXT");
                grupos.colDatos = colDatos;
                grupos.clsGestorImpresion = clsProcesadorImpresion;
                grupos.clsGestorObjetos = clsGestorObjetos;
                grupos.Imprimir_Anexos();
                break;
            }
            default:
                break;
        }
    });
    return trap.Ok();
}

bool clsImprimir::booImprimirDeclaracion037() {
    rt::Trap trap("Imprimir Declaración 037");
    const std::string pagina = "3701";
    int16_t interesado = 0;
    int16_t administracion = 0;
    trap.Step([&] {
        interesado = Copias("COP_INT");
        administracion = Copias("COP_ADM");
    });
    // One administration page however many copies were asked, then the
    // taxpayer's pages, all in one print document.
    auto paginas = [&](bool administracion, int16_t copias) {
        trap.Step([&] {
            // Inside this lambda administracion is the bool parameter, which hides the copy count
            // of the same name outside.
            const std::string titulo = Texto(administracion ? "201" : "200");
            MarcarEjemplar(administracion);
            // Collected once, after the marks are written, and shared by the pages of this group,
            // since its copies differ only in their title.
            rt::CollectionPtr valores = rt::Collection::New();
            if (!FuncGenerales::booObtenerMAC_IMP_Declaracion(*clsGestorObjetos, colDatos, valores)) {
                trap.Fail();
                return;
            }
            // The taxpayer's titles end in the copy number: with two copies, the text of message
            // 200 followed by 1 and then by 2. The administration's title has no number.
            for (int16_t copia = 1; copia <= copias; ++copia)
                clsProcesadorImpresion->ImprimirPagina(valores, pagina,
                                                       administracion ? titulo : titulo + std::to_string(copia), false);
        });
    };
    if (trap.Ok() && administracion > 0) paginas(true, 1);
    // The administration's page is drawn: its barcode is needed no more.
    BorrarCodigoBarras();
    if (trap.Ok() && interesado > 0) paginas(false, interesado);
    // Runs after a failure as well, so the single print document is closed in either case.
    trap.Step([&] { clsProcesadorImpresion->FinalizarDocumento(); });
    return trap.Ok();
}

}  // namespace qjm
