// The class tables of all the system's libraries in one process: every built
// library is loaded (each with its own copy of its code, as two programs
// would load the two builds of one library), its table checked against the
// rows below, and no class or interface identifier may be registered twice
// across all of them. Identifiers given below are those the system's
// definitions fix; the rows without them are classes whose identifiers were
// generated for this system, checked for form and uniqueness only.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "class_table.h"
#include "rt/object.h"

namespace {

using dpx::test::ExpectedClass;

// The classes of the record file engine and of the print-module wrappers,
// the same in both builds of each, which give them identifiers of their own.
const std::vector<ExpectedClass> kRegistros = {
    {"clsProcesadorFicheros"}, {"clsFPFichero"}, {"clsFPFormato"}, {"clsFPCampo"}};
// Two keys of Tables() share this list, so a class added here is expected of both QJM03604_GEXT
// and QJ03604_GESDLLEXT at once.
const std::vector<ExpectedClass> kEnvoltorios = {
    {"clsCompresorPkware"}, {"clsFicTemporal"}, {"clsCompresorZip"}, {"clsMD5"}, {"clsDpxMD5"}, {"clsPDF"}};

// Library -> its public creatable classes.
const std::map<std::string, std::vector<ExpectedClass>>& Tables() {
    // The keys must match, letter for letter, the names to the left of '=' in
    // DPX_CLASS_TABLE_LIBRARIES. The map compares by case, so QJM03604_uqGen40 and QJ03604_UQGEN40
    // have to keep their own spelling. A key whose library is not built is not looked up and
    // causes no failure.
    static const std::map<std::string, std::vector<ExpectedClass>> tables = {
        {"QJ03604_GESOBJ",
         {{"clsgestorObjetos", "{47666D04-0411-40E1-8008-B6FA95F26D54}",
           "{21BE1890-4263-44CE-86B0-C62AE396A397}"}}},
        {"QJM03604_GOBJ",
         {{"clsgestorObjetos", "{8801AEB6-470A-49CD-B1EB-B170FCE219DA}",
           "{5E3C287B-8755-4E55-BCDF-6F69C2BAF595}"}}},
        {"QJ03604_GESBD",
         {{"clsInterfazAlmacDAO36", "{1BAB0E72-81C6-4D29-863A-8F36662A1D2E}",
           "{AD173605-EE74-4E74-BD87-10913B737B16}"}}},
        {"QJ03604_GESCON",
         {{"clsGestorConexSQL", "{DB66B16F-565E-46C4-9F8B-2BD4EBE154B1}",
           "{9B38967F-4BFF-4534-99D1-002E85F902A6}"}}},
        {"QJM03604_uqGen40",
         {
             {"clsValNIF", "{AC96DBA5-0BC0-4EB6-A410-713D5CE24614}",
              "{1D40FC82-5BDA-4F14-9276-1B4CBD762AEC}"},
             {"ClsValNifIntra", "{02ADA7A2-E991-4251-9424-69E8D16F1D9E}",
              "{05E499D8-9C1A-411F-8F27-FBFFC898AD86}"},
             {"clsValFecha", "{DD4D4920-328A-4B89-A1E7-97DC2E4A47C2}",
              "{EBEB22DA-DADE-4064-8D95-06360AAE854A}"},
             {"clsValNumero", "{394A3F71-0643-45DB-97A5-5802E3DADF02}",
              "{FAC91CDA-8560-410B-8E7B-4829F22670FC}"},
             {"clsValNumFijo", "{C993591E-B221-4682-BDB3-6BC2537744CF}",
              "{562AB324-AEE4-4EE4-90A1-2E3CDF4A9DB0}"},
             {"clsValBanco", "{97C8C2F3-9DFE-4EFD-8B77-FBDE05B0F7B2}",
              "{A8740684-7561-4DB6-B310-6E8F4CE93965}"},
             {"clsColeccion", "{6B8AA986-5036-4373-A6A9-68F7BCF9D174}",
              "{C299F298-1B6B-45D3-89DB-2318B8225A1D}"},
             {"clsTextoIdioma", "{112C9D6C-D19F-496D-8CB8-F93CC2B1C3E2}",
              "{C4CC4661-66CB-448A-9FEF-8F4E5B828E95}"},
             {"clsColPropiedades", "{7FD6C758-3203-489C-9422-F529717A4373}",
              "{8CA23556-7980-4868-9583-E3DD63E31268}"},
             {"iObserver", "{96ABBDA5-CA7A-4F82-A4AC-C66492D4DE4A}",
              "{9D2C9CF3-93A1-4089-99AC-8356A7AEABA1}"},
             {"iObservable", "{C8124965-5481-48FB-8745-125ACBB3DA15}",
              "{109CE10C-A52B-41A2-877D-5562CD54ACDD}"},
             {"clsFicheroTemporal", "{E956706C-ABDC-4B85-B921-A20728B30272}",
              "{40DEEA29-3610-4332-86E0-EB6BAF6ECF0E}"},
             {"clsFicheroUnico", "{70A95A9B-6277-44CB-AB57-2F023A2B7FB5}",
              "{30AB804D-D1BF-4128-8E51-7602ED984C76}"},
             {"General", "{1705D79A-AA03-408C-A7B8-BF777DB6D6C1}", "{9064E9D1-5EC1-4DBA-BD90-40F8EE2A7B5A}"},
         }},
        {"QJ03604_UQGEN40",
         {
             {"clsValNIF", "{0F8B56BC-D66A-46F8-8037-6EC7B9408B6F}",
              "{E93B692D-7DF3-4BF2-921F-67C6A17AA0CD}"},
             {"ClsValNifIntra", "{62D24981-8100-4EE8-BCB9-3A06252FDA6C}",
              "{83E10825-2FF4-4E58-B98F-59EAE38A59C1}"},
             {"clsValFecha", "{FA78B62E-3C52-4BFB-BF3A-AC026C93E188}",
              "{229CC506-1863-4FD0-BFCC-00031FB4F733}"},
             {"clsValNumero", "{7A726DF8-4E97-4B62-82D7-3A3278D3E899}",
              "{12E137AE-0642-4D82-894F-550FFCDEF62D}"},
             {"clsValNumFijo", "{A65F5A1C-4483-4893-9202-608BFBD4998A}",
              "{19D18CAA-DAAE-4214-BC0C-947A22A5B9DA}"},
             {"clsValBanco", "{DCE75B55-A1A8-4962-AEA4-896CB0A555D7}",
              "{60A90A40-ACF5-4538-80AA-1EF05AACE5A2}"},
             {"clsColeccion", "{B95D098D-6D7E-45BF-AA5D-70BFA06CAF0C}",
              "{8D0E601E-8F36-4777-BAFF-28159F6D7960}"},
             {"clsTextoIdioma", "{BEA00D07-E16F-42A6-A126-F69817097905}",
              "{362766B7-F1D1-456D-934B-AB84AEE4B6B4}"},
             {"clsColPropiedades", "{812B4040-8F31-4CE9-AE06-AD8604C827E8}",
              "{78628344-14DE-4205-8F90-4EFA67C24A15}"},
             {"iObserver", "{2981C8E2-A207-44F3-BCFF-C126927B4F03}",
              "{8DB8EF22-5DA5-402D-9C0D-84D4893581AD}"},
             {"iObservable", "{D5A191CD-8145-49AF-B9B6-60D63FEA593C}",
              "{0EB06A7E-AAC4-43AE-82CE-9A8AB13B2665}"},
             {"clsFicheroTemporal", "{CA02074D-0313-4A94-B169-E440EDF194F2}",
              "{810747F3-AAE5-4326-B97A-FE2E3786A523}"},
             {"clsFicheroUnico", "{DC1F9952-AC20-4976-B7A2-A0525963BCCB}",
              "{F016A619-6348-4636-A1EE-B9F263818F42}"},
             {"General", "{2F85562F-C5FD-407A-BC0A-76D8A2C71C86}", "{43BAB414-AC5F-4186-8DF9-6980C27BE488}"},
         }},
        {"QJ03604_GESVAL",
         {{"clsGestorValidar036"}, {"clsGestorValidar037"}, {"clsEpigrafes"}, {"clsGestorErrores"}}},
        {"QJM03604_GFIC", kRegistros},
        {"QJ03604_GESFIC", kRegistros},
        {"QJ03604_GESPAN", {{"clsGestorPantallas"}, {"clsControladorGrid"}, {"clsFormato"}}},
        {"QJ03604_GESMEN",
         {{"clsGestorMensajes", "{183595B7-F062-4DCD-865F-7F287F7311DB}",
           "{0A353D82-B7F6-45CA-8493-4028343BBE59}"},
          {"clsTablaMensajes", "{8844946F-6C6D-4DCA-9178-FC77A59BE0E1}",
           "{305F2F4F-2708-44D5-BD1E-B4627053A764}"}}},
        {"QJ03604_GESAYU",
         {{"clsGestorAyuda", "{F022B830-033D-4126-ACD3-5A05A0C9DCA5}",
           "{59545FB4-37A7-4DF1-9F11-8CC58C0E2486}"}}},
        {"QJM03604_GEXT", kEnvoltorios},
        {"QJ03604_GESDLLEXT", kEnvoltorios},
        {"QJM03604_GMI",
         {{"clsGestorParametros"}, {"clsGestorMensajes"}, {"ClsGestorErrores"}, {"clsInterfazAlmac"}}},
        {"QJM03604_GIMP", {{"ClsProcesadorImpresion"}}},
        {"QJM03604_GPRO", {{"clsGestorProgreso"}}},
        {"QJ03604_GESCS",
         {{"clsGestorCopiaSeguridad", "{CD581212-A83E-40F8-A311-797ED6AB7964}",
           "{D8E097BF-8060-4AB2-82F2-9E632EDEA137}"},
          {"ClsLLamarInforme"},
          {"clsGesMSG"}}},
    };
    // Callers get the same static map on each call, which is what lets the test below compare an
    // iterator from one Tables() call with end() from another.
    return tables;
}

// The built libraries, name and file, loaded once for the program.
const std::map<std::string, std::string>& Libraries() {
    // The lambda runs once, on the first call, so parsing and loading happen inside whichever test
    // asks first. A load failure is therefore reported against that test and not repeated in the
    // next one.
    static const std::map<std::string, std::string> libraries = [] {
        std::map<std::string, std::string> found;
        // The build supplies the list as name=file items separated by '|'. With "A=a.so|B=b.so"
        // the first '|' is at 6, so the item is "A=a.so" and the next search starts at 7; no
        // further '|' is found there, so the rest, "B=b.so", is the last item.
        const std::string all = DPX_CLASS_TABLE_LIBRARIES;
        size_t start = 0;
        while (start < all.size()) {
            const size_t end = all.find('|', start);
            const std::string item =
                all.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // The split is at the first '=', so a file path may contain that character but a
            // library name may not. Neither can contain '|'.
            const size_t eq = item.find('=');
            // An item without '=', such as the empty one between two adjacent bars, is skipped. If
            // a name comes twice, the later file replaces the earlier.
            if (eq != std::string::npos) found[item.substr(0, eq)] = item.substr(eq + 1);
            // Leaving here is required: npos + 1 wraps round to 0, and the loop would parse the
            // list again without end.
            if (end == std::string::npos) break;
            start = end + 1;
        }
        // Each library keeps its own code (the two builds of one library
        // share their sources but not their identifiers).
        for (const auto& [name, file] : found) {
            // RTLD_NOW resolves function symbols at load time, so a missing one is reported here
            // by name and not in the middle of a test. RTLD_LOCAL keeps a library's symbols from
            // satisfying those of libraries loaded later. The handle is not kept or closed, so the
            // code stays mapped for the life of the process. ADD_FAILURE lets the remaining
            // libraries load, and the fatal assertions could not be used in a lambda that returns
            // a value.
            if (!::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) ADD_FAILURE() << name << ": " << ::dlerror();
        }
        // A library that failed to load is still in the map, so both tests go on to query the
        // registry under its name.
        return found;
    }();
    return libraries;
}

// The check goes from the built libraries to the rows, so a new library without rows fails.
TEST(ClassTables, EveryBuiltLibraryRegistersItsTable) {
    // With an empty list the loop would pass without having checked anything.
    ASSERT_FALSE(Libraries().empty());
    for (const auto& [name, file] : Libraries()) {
        const auto table = Tables().find(name);
        // Reported without stopping, so one run names each library that lacks rows; the continue
        // keeps end() from being dereferenced below.
        if (table == Tables().end()) {
            ADD_FAILURE() << name << " is built but has no rows in the table";
            continue;
        }
        dpx::test::ExpectClassTable(name, table->second);
    }
}

// Works from the registry and not from the expected rows, so generated identifiers are compared
// too. Calling Libraries() first loads the files even when this test is run alone.
TEST(ClassTables, NoIdentifierIsRegisteredTwice) {
    std::map<std::string, std::string> owner;  // identifier -> ProgID that uses it
    for (const auto& [name, file] : Libraries()) {
        for (const rt::ClassEntry* e : rt::ClassRegistry::Instance().OfLibrary(name)) {
            // Class and interface identifiers go into one map, so a class identifier equal to some
            // interface identifier is also a duplicate. Two empty identifiers would collide in the
            // same way.
            for (const std::string& id : {e->clsid, e->iid}) {
                // emplace leaves an existing entry as it was, so on a clash the iterator points at
                // the first user and the message can name both.
                const auto [it, fresh] = owner.emplace(id, e->progId);
                EXPECT_TRUE(fresh) << id << " is used by " << it->second << " and " << e->progId;
            }
        }
    }
    // Identifiers compare without regard to case, as class identifiers do.
    std::set<std::string> folded;
    // The keys of owner already differ as exact strings, so an insertion that fails here means two
    // spellings of one identifier, such as "{AB...}" and "{ab...}".
    for (const auto& [id, progId] : owner) {
        std::string upper = id;
        // std::toupper is undefined for negative values other than EOF, hence the cast through
        // unsigned char.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(folded.insert(upper).second) << id;
    }
}

}  // namespace
