// The entry points of the network module, looked up by name by LazyHttpGet.

#include "net/NetworkHttpGet.h"

#include <QtGlobal>

extern "C" {

// The version of the programs this module was built with; a module of another
// version is not used.
Q_DECL_EXPORT const char *tessera_network_version()
{
    return TESSERA_VERSION;
}

// A new HttpGet; the caller owns it.
Q_DECL_EXPORT HttpGet *tessera_network_http_get()
{
    return new NetworkHttpGet;
}
}
