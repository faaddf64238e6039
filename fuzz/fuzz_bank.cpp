// Bank files given to inspect.
#include "FuzzSupport.h"
#include "core/image/BankInspector.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The same bytes go to all three readers, whatever kind bankKindOf reports. The results are
    // discarded.
    const QByteArray bytes = Fuzz::bytes(data, size);
    (void)bankKindOf(bytes);
    (void)inspectParameterBank(bytes);
    (void)inspectVariableBank(bytes);
    return 0;
}
