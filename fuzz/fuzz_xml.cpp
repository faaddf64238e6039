// The XML tree every project file is read through: parse, copy, take apart.
#include "FuzzSupport.h"
#include "core/common/XmlTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const XmlLoadResult result = parseXml(Fuzz::bytes(data, size));
    if (result.ok) {
        const XmlDocument copy = result.document;
        for (const XmlNode &n : copy.nodes) {
            (void)n.text();
            (void)n.childElements();
        }
    }
    return 0;
}
