/*
 * Loads a platform shared library at run time and fills a fixed set of global function pointers
 * from its exports, one per name. The pointers start null and stay null for any export that is
 * missing. DriverLoaded turns true only when every lookup succeeds, and once true makes later
 * calls return at once. OpenLibrary and Lookup put the Windows and POSIX loaders behind one
 * interface.
 */
#include "ZIZERIRAV.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

TGetNumCards GetNumCards = nullptr;
TDriverEntry QueryCardInfo = nullptr;
TDriverEntry QueryBARBase = nullptr;
TDriverEntry WaitForIRQ = nullptr;
TDriverEntry COSWaitForIRQ = nullptr;
TDriverEntry GRDHandleIRQ = nullptr;
TDriverEntry AbortRequest = nullptr;
TDriverEntry CloseCard = nullptr;
TDriverEntry GRDInit = nullptr;
TDriverEntry GRDSetTimeout = nullptr;
TDriverEntry GRDSetResetDuration = nullptr;
TDriverEntry GRDPet = nullptr;
TDriverEntry GRDReadTemp = nullptr;
TDriverEntry GRDReadStatus = nullptr;
TDriverEntry GRDStart = nullptr;
TDriverEntry GRDStop = nullptr;
TDriverEntry EmergencyReboot = nullptr;
TDriverEntry InPortB = nullptr;
TDriverEntry OutPortB = nullptr;
TDriverEntry InPort = nullptr;
TDriverEntry OutPort = nullptr;
TDriverEntry InPortL = nullptr;
TDriverEntry OutPortL = nullptr;
TDriverEntry InPortDWord = nullptr;
TDriverEntry OutPortDWord = nullptr;
TDriverEntry RelInPortB = nullptr;
TDriverEntry RelOutPortB = nullptr;
TDriverEntry RelInPort = nullptr;
TDriverEntry RelOutPort = nullptr;
TDriverEntry RelInPortL = nullptr;
TDriverEntry RelOutPortL = nullptr;
TDriverEntry RelInPortDWord = nullptr;
TDriverEntry RelOutPortDWord = nullptr;

// False after a failed or partial load, so LoadDriverLibrary may be called again.
bool DriverLoaded = false;

namespace {

#ifdef _WIN32
using TLibraryHandle = HMODULE;

TLibraryHandle OpenLibrary()
{
    return LoadLibraryA(DriverLibraryName());
}

void *Lookup(TLibraryHandle library, const char *name)
{
    return reinterpret_cast<void *>(GetProcAddress(library, name));
}
#else
using TLibraryHandle = void *;

TLibraryHandle OpenLibrary()
{
    // RTLD_NOW resolves the library's own symbols at load, so missing dependencies fail here
    // rather than at a first call; RTLD_LOCAL keeps its symbols from resolving other libraries'
    // lookups.
    return dlopen(DriverLibraryName(), RTLD_NOW | RTLD_LOCAL);
}

void *Lookup(TLibraryHandle library, const char *name)
{
    return dlsym(library, name);
}
#endif

// Stores the export `name` into `entry`; true when it was found.
template <typename Entry> bool Bind(TLibraryHandle library, const char *name, Entry &entry)
{
    // A missing export leaves the entry null, and callers need to check an entry before calling
    // it.
    entry = reinterpret_cast<Entry>(Lookup(library, name));
    return entry != nullptr;
}

} // namespace

const char *DriverLibraryName()
{
#ifdef _WIN32
    return "DEDIDO.dll";
#else
    return "libDEDIDO.so";
#endif
}

void LoadDriverLibrary()
{
    if (DriverLoaded)
        return;
    // The handle is deliberately not kept: the library stays loaded for the run.
    const TLibraryHandle library = OpenLibrary();
    // On failure nothing is bound and DriverLoaded stays false.
    if (!library)
        return;

    // Every lookup runs, in the library's export order, even after a miss, so that
    // the entries the library does have are all stored.
    bool all = true;
// Bind is evaluated before && so an earlier miss cannot short-circuit the lookup, and #entry makes
// each export name equal to its variable's name.
#define GRD_BIND(entry) all = Bind(library, #entry, entry) && all
    GRD_BIND(GetNumCards);
    GRD_BIND(QueryCardInfo);
    GRD_BIND(QueryBARBase);
    GRD_BIND(WaitForIRQ);
    GRD_BIND(COSWaitForIRQ);
    GRD_BIND(GRDHandleIRQ);
    GRD_BIND(AbortRequest);
    GRD_BIND(CloseCard);
    GRD_BIND(GRDInit);
    GRD_BIND(GRDSetTimeout);
    GRD_BIND(GRDSetResetDuration);
    GRD_BIND(GRDPet);
    GRD_BIND(GRDReadTemp);
    GRD_BIND(GRDReadStatus);
    GRD_BIND(GRDStart);
    GRD_BIND(GRDStop);
    GRD_BIND(EmergencyReboot);
    GRD_BIND(InPortB);
    GRD_BIND(OutPortB);
    GRD_BIND(InPort);
    GRD_BIND(OutPort);
    GRD_BIND(InPortL);
    GRD_BIND(OutPortL);
    GRD_BIND(InPortDWord);
    GRD_BIND(OutPortDWord);
    GRD_BIND(RelInPortB);
    GRD_BIND(RelOutPortB);
    GRD_BIND(RelInPort);
    GRD_BIND(RelOutPort);
    GRD_BIND(RelInPortL);
    GRD_BIND(RelOutPortL);
    GRD_BIND(RelInPortDWord);
    GRD_BIND(RelOutPortDWord);
#undef GRD_BIND
    // After a partial load the found entries are set but DriverLoaded stays false.
    DriverLoaded = all;
}
