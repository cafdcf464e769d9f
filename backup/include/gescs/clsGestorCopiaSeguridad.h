#pragma once
// The backup manager: saves listed files into a backup archive and verifies
// it, and restores an archive after a preview of what it holds, keeping a
// safety copy of every file it replaces.
//
// A backup archive (extension ".DPX") is a text header in Windows-1252,
// every line ended by CR LF, followed directly by the stored files, each the
// PKWARE DCL compressed form of one listed file, back to back:
//
//   first line, 118 characters: header length in bytes (10), key (40), date
//   (12), time (10), comment (40), number of entries (6);
//   one line of 63 characters per entry: sub-folder (30), file name (15),
//   compressed size (9), size (9).
//
// Every field is a text left-justified in its width; numbers are plain
// decimal digits. An archive of n files has a header of 120 + 65 n bytes.
// The comment is the word "Comentario", a blank, "CRC32=" and the CRC-32 of
// every byte after the first line in eight hexadecimal digits; an archive
// whose comment holds no such mark (older ones hold the word alone) is read
// without that check.
//
// One object serves one operation; the main program sets the properties,
// calls one operation and shows its own message about the result. Every
// operation traps its own failures and shows them in boxes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rt/collection.h"
#include "rt/object.h"

namespace gescs {

namespace detail {
class Colocacion;
}

class clsGestorCopiaSeguridad : public rt::Object {
  public:
    clsGestorCopiaSeguridad();
    ~clsGestorCopiaSeguridad() override;
    std::string TypeName() const override { return "clsGestorCopiaSeguridad"; }

    // Archive key: written into every archive this object saves and required
    // (without regard to case) of every archive it verifies or restores. At
    // creation the installation's key (the setting DPX_CLAVE_COPIA). The
    // header keeps it trimmed and cut to 40 characters; the comparison uses
    // the whole property.
    std::string strClave;
    // Folder under which the listed files lie and into which they are
    // restored; start folder of both dialogs.
    std::string strRuta;
    // Model and exercise, part of the proposed archive name.
    std::string strModelo;
    int16_t intEjercicio = 0;
    // Language of dialogs and messages: "C" Spanish, "E" Basque.
    std::string strIdioma = "C";
    // Reference database with the preview's definitions, and the INI file
    // in which the preview keeps its column widths.
    std::string strBDLectura;
    std::string strFIni;
    // Names of the queries the preview lists (read, and replaced by
    // another collection).
    rt::CollectionPtr colConsultas;

    // Appends a file to the list: its sub-folder under strRuta ("" for none)
    // and its name, as given. Neither tests nor touches the file.
    bool booAgregarFichero(std::string_view p_strSubRuta, std::string_view p_strArchivo);
    // The save: the save dialog, each listed file compressed, the archive
    // written and verified. On return `p_strFichero` is the archive's path
    // (empty when no archive was made; untouched when the dialog was
    // cancelled) and `p_booCancelado` tells a cancel by the user, which
    // answers True.
    bool booSalvar(std::string& p_strFichero, bool& p_booCancelado);
    // The restore: the open dialog, the archive's key and structure, then
    // per stored file its checks and its preview and, once every one was
    // accepted, the replacement of all the files (or of none), each with a
    // safety copy kept in the sub-folder "_bak" of its folder.
    // `p_booCancelado` tells a cancel or a refused preview, which answer True
    // with nothing replaced; False that a step failed, after which the files
    // already replaced are put back (the box shown tells why, and says what
    // became of them), unless all were in place when the disk did not
    // confirm their writing (see booFicherosSustituidos).
    bool booRestaurar(bool& p_booCancelado);
    // Whether the restore put the archive's files in place: after one that
    // answered True and was not cancelled, and after one that answered False
    // because the disk did not confirm the writing of the files it had put
    // in place (its box says so), which stay.
    bool booFicherosSustituidos() const { return sustituidos_; }

  private:
    enum class Contenido { Aceptado, Rechazado, Fallo };
    class Trabajo;
    // A stored file expanded once into a work copy that passed every check
    // and the preview, with the fingerprint of its bytes, ready to take its
    // target's place.
    struct Comprobado {
        std::string destino;
        std::string copia;
        int64_t tam = 0;
        uint64_t huella = 0;
    };

    std::string ComponerRuta(std::string_view p_strRuta1, std::string_view p_strRuta2);
    std::string Ajustar(std::string_view p_strTexto, int32_t p_lngAncho);
    bool RellenarCabeceras(std::string_view p_strSubRuta, std::string_view p_strNombre, int64_t p_lngTamComp,
                           int64_t p_lngTamOrig);
    bool AgregarFicheroBinario(std::string_view p_strDestino, std::string_view p_strOrigen);
    bool ConcatenarFicheros(std::string_view p_strDestino, std::string_view p_strOrigen);
    bool CrearFichero(std::string_view p_strFicheroDatos, std::string_view p_strFichero);
    std::string strNombreCopiaDefecto();
    bool RecuperarCabeceras(std::string_view p_strFichero);
    bool RecomponerFicheros(std::string_view p_strFichero, bool p_booComprobar, bool& p_booCancelado);
    bool CompararBD(std::string_view p_strFicheroBD, std::string_view p_strDestino);
    bool ComprobarCopiaSeguridad(std::string_view p_strFichero);
    Contenido booAceptarContenido(std::string_view p_strFichero, std::string_view p_strFicheroBD,
                                  int64_t p_lngTamOrig, Comprobado& p_Comprobado);
    bool booExpandidoEntero(std::string_view p_strFicheroBD, std::string_view p_strDestino,
                            int64_t p_lngTamOrig, uint64_t& p_lngHuella);
    // Restore: every accepted file takes its target's place, all or none,
    // through the working folder held since the restore began.
    bool booSustituirFicheros(detail::Colocacion& p_Colocacion, const std::vector<Comprobado>& p_Comprobados);

    // Restore: every stored file's name stays inside strRuta, and no target
    // is held by another user; checked for all entries before anything is
    // written.
    bool booDestinosSeguros();
    void AvisarEnUso(std::string_view p_strTitulo);
    // Path of the listed or stored file of an entry of either list.
    std::string RutaDeEntrada(const rt::CollectionPtr& p_Entrada);
    // The texts of the module in the object's language.
    std::string Texto(std::string_view p_strCastellano, std::string_view p_strEuskera) const;

    rt::CollectionPtr colFicheros_;
    rt::CollectionPtr colCabeceras_;
    // Work files of the running operation.
    Trabajo* trabajo_ = nullptr;
    bool sustituidos_ = false;
};

}  // namespace gescs
