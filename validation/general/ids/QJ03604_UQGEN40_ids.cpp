// Class table of the main program's build.
#include "Fabricas.h"

namespace uqgen {

namespace {
constexpr const char* kLib = "QJ03604_UQGEN40";

const rt::ClassRegistration registro{
    {kLib, "QJ03604_UQGEN40.clsValNIF", "{0F8B56BC-D66A-46F8-8037-6EC7B9408B6F}",
     "{E93B692D-7DF3-4BF2-921F-67C6A17AA0CD}", ids::Crear<clsValNIF>},
    {kLib, "QJ03604_UQGEN40.ClsValNifIntra", "{62D24981-8100-4EE8-BCB9-3A06252FDA6C}",
     "{83E10825-2FF4-4E58-B98F-59EAE38A59C1}", ids::Crear<ClsValNifIntra>},
    {kLib, "QJ03604_UQGEN40.clsValFecha", "{FA78B62E-3C52-4BFB-BF3A-AC026C93E188}",
     "{229CC506-1863-4FD0-BFCC-00031FB4F733}", ids::Crear<clsValFecha>},
    {kLib, "QJ03604_UQGEN40.clsValNumero", "{7A726DF8-4E97-4B62-82D7-3A3278D3E899}",
     "{12E137AE-0642-4D82-894F-550FFCDEF62D}", ids::Crear<clsValNumero>},
    {kLib, "QJ03604_UQGEN40.clsValNumFijo", "{A65F5A1C-4483-4893-9202-608BFBD4998A}",
     "{19D18CAA-DAAE-4214-BC0C-947A22A5B9DA}", ids::Crear<clsValNumFijo>},
    {kLib, "QJ03604_UQGEN40.clsValBanco", "{DCE75B55-A1A8-4962-AEA4-896CB0A555D7}",
     "{60A90A40-ACF5-4538-80AA-1EF05AACE5A2}", ids::Crear<clsValBanco>},
    {kLib, "QJ03604_UQGEN40.clsColeccion", "{B95D098D-6D7E-45BF-AA5D-70BFA06CAF0C}",
     "{8D0E601E-8F36-4777-BAFF-28159F6D7960}", ids::Crear<clsColeccion>},
    {kLib, "QJ03604_UQGEN40.clsTextoIdioma", "{BEA00D07-E16F-42A6-A126-F69817097905}",
     "{362766B7-F1D1-456D-934B-AB84AEE4B6B4}", ids::Crear<clsTextoIdioma>},
    {kLib, "QJ03604_UQGEN40.clsColPropiedades", "{812B4040-8F31-4CE9-AE06-AD8604C827E8}",
     "{78628344-14DE-4205-8F90-4EFA67C24A15}", ids::Crear<clsColPropiedades>},
    {kLib, "QJ03604_UQGEN40.iObserver", "{2981C8E2-A207-44F3-BCFF-C126927B4F03}",
     "{8DB8EF22-5DA5-402D-9C0D-84D4893581AD}", ids::Crear<iObserver>},
    {kLib, "QJ03604_UQGEN40.iObservable", "{D5A191CD-8145-49AF-B9B6-60D63FEA593C}",
     "{0EB06A7E-AAC4-43AE-82CE-9A8AB13B2665}", ids::Crear<iObservable>},
    {kLib, "QJ03604_UQGEN40.clsFicheroTemporal", "{CA02074D-0313-4A94-B169-E440EDF194F2}",
     "{810747F3-AAE5-4326-B97A-FE2E3786A523}", ids::Crear<clsFicheroTemporal>},
    {kLib, "QJ03604_UQGEN40.clsFicheroUnico", "{DC1F9952-AC20-4976-B7A2-A0525963BCCB}",
     "{F016A619-6348-4636-A1EE-B9F263818F42}", ids::Crear<clsFicheroUnico>},
    {kLib, "QJ03604_UQGEN40.General", "{2F85562F-C5FD-407A-BC0A-76D8A2C71C86}",
     "{43BAB414-AC5F-4186-8DF9-6980C27BE488}", ids::Crear<General>},
};
}  // namespace

const char* NombreBiblioteca() {
    return kLib;
}

}  // namespace uqgen
