// Tessera.xml: the settings file beside the program.
#include "FuzzSupport.h"
#include "core/state/ToolSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = Fuzz::putFile(QStringLiteral("Tessera.xml"), Fuzz::bytes(data, size));
    const ToolSettings settings = readToolSettings(path);
    (void)toolSettingsXml(settings);
    return 0;
}
