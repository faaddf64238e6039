// Language files in every encoding: decoded, applied to a table, and read through
// the file reader with its size limit.
#include "FuzzSupport.h"
#include "core/lang/LangTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LangTable table;
    table.Build_Default_Table();
    table.applyLanguageText(LangTable::decodeLanguageFile(Fuzz::bytes(data, size)));
    (void)table.text(int(size % 5000));
    QString value;
    (void)LangTable::parseLine(QString::fromUtf8(Fuzz::bytes(data, size)), &value);
    return 0;
}
