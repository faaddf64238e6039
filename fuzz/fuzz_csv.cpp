// CSV import of the variable list.
#include "FuzzSupport.h"
#include "core/opcua/VariableCsv.h"
#include "core/opcua/VariableFile.h"
#include "core/opcua/VariableTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    VariableTable table;
    table.resetRows();
    const CsvRead read = readVariablesCsv(Fuzz::bytes(data, size), table);
    // Only a table the CSV reader accepted goes on to the data check, with empty byte counts, and
    // to the writing of the variable file.
    if (read.ok) {
        (void)Controllo_dati(table, ByteCounts{});
        QString error;
        (void)variableFileData(table, &error);
    }
    return 0;
}
