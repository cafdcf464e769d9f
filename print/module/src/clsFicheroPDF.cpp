// The barcode data file of a declaration and its images.
#include "clsFicheroPDF.h"

#include "FuncGenerales.h"
#include "common/FuncionesBasicas.h"
#include "common/WMZ_COL.h"
#include "common/WMZ_FIC.h"
#include "gext/clsFicTemporal.h"
#include "rt/app.h"
#include "rt/convert.h"
#include "rt/error.h"
#include "rt/files.h"
#include "rt/strings.h"
#include "rt/trap.h"

namespace qjm {

namespace {

// What the barcode image object is told: one Macro PDF417 block at most, of
// 24 rows.
constexpr int16_t kMaximoBloques = 1;
constexpr int16_t kFilas = 24;
// The code of an encoding that needed more blocks than allowed.
constexpr int16_t kErrorCapacidad = 30;

}  // namespace

std::string clsFicheroPDF::Leer(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
    std::string valor;
    rt::CollectionPtr instancia = colDatos->Col(p_strObjeto);
    clsGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, valor, instancia);
    return valor;
}

void clsFicheroPDF::Escribir(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                             const rt::Variant& p_Valor) {
    rt::CollectionPtr instancia = colDatos->Col(p_strObjeto);
    clsGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, p_Valor, instancia);
}

bool clsFicheroPDF::booFundirObjetos(rt::CollectionPtr& p_MAC_FIC, std::initializer_list<const char*> p_Objetos) {
    for (const char* objeto : p_Objetos) {
        rt::CollectionPtr instancia = colDatos->Col(objeto);
        if (!clsGestorObjetos->booObtenerMAC_FIC(instancia, objeto, p_MAC_FIC)) return false;
    }
    return true;
}

bool clsFicheroPDF::booTerminarRegistro(const std::string& p_strTipo, rt::CollectionPtr& p_MAC_FIC,
                                        rt::CollectionPtr& p_colPDF) {
    const std::string registro = clsProcesadorPDF_036->strMAC_FTO(p_strTipo, p_MAC_FIC);
    // The engine answers no text for a record it could not build to its
    // format's length: the payload must not go out without that record.
    if (registro.empty()) return false;
    p_colPDF->Add(rt::Variant(FuncionesBasicas::strAnsiToOem(registro)));
    return true;
}

bool clsFicheroPDF::booObtenerFicheroPDF() {
    rt::Trap trap("Obtener Fichero PDF");
    booSinCodigoBarras_ = false;
    rt::CollectionPtr valores = rt::Collection::New();
    rt::CollectionPtr lineas = rt::Collection::New();
    std::string temporal;

    trap.Step([&] {
        const std::string modelo = Leer("DECLARACION", "MODELO");
        bool ok = false;
        if (modelo == "036")
            ok = booObtenerColRegsPDF_036(valores, lineas);
        else if (modelo == "037")
            ok = booObtenerColRegsPDF_037(valores, lineas);
        if (!ok) trap.Fail();
    });
    trap.Then([&] {
        // A new temporary file, readable by its owner only, emptied in place.
        gext::clsFicTemporal temporales;
        temporal = temporales.strCrear();
        if (temporal.empty()) rt::Raise(rt::err::PathFileAccess);
        rt::TextFile fichero = rt::TextFile::Open(temporal, rt::OpenMode::Output);
        for (const rt::Variant& linea : *lineas) {
            try {
                fichero.PrintLine(linea.ToStr());
            } catch (...) {
                trap.Fail();
            }
        }
        fichero.Close();
    });
    trap.Then([&] {
        FuncGenerales::CopiarFicheroSinErrores(temporal,
                                               WMZ_FIC::strComponerRuta(rt::App().path, "\\DPXPDF.TXT"));
    });
    trap.Then([&] {
        clsPDF->intNum_Maximo_Bloques(kMaximoBloques);
        clsPDF->intFormato(kFilas);
        clsPDF->strNF_Origen(temporal);
        if (clsPDF->booGenerar()) {
            for (int16_t i = 1; i <= clsPDF->intNum_Bloques(); ++i)
                Escribir("OTROS", "PDF_BMP_" + rt::Format(rt::Variant(i), "00"), clsPDF->strNF_Bloque(i));
        } else if (clsPDF->intError() == kErrorCapacidad) {
            // Too large for the barcode: the declaration prints without it.
            booSinCodigoBarras_ = true;
        } else {
            trap.Fail();
        }
    });
    FuncGenerales::BorrarFicheroSinErrores(temporal);
    WMZ_COL::VaciarColeccion(valores);
    WMZ_COL::VaciarColeccion(lineas);
    return trap.Ok();
}

}  // namespace qjm
