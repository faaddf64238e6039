#pragma once

#include "core/dcp/DcpLink.h"

#include <memory>

// The system's raw link.
//
// Linux: one AF_PACKET socket per interface, bound to EtherType 0x8892. It needs no
// library beyond the C library and no capture driver; like every raw socket it needs
// CAP_NET_RAW, and without it open() fails with DcpLink::NotPermitted. libpcap would
// add a dependency for the same two calls (send a frame, read frames of one EtherType)
// and still need the same capability.
//
// Elsewhere (Windows would need Npcap, which users install themselves) the link is a
// stub whose open() fails with DcpLink::NotSupportedHere.
std::unique_ptr<DcpLink> systemDcpLink();
