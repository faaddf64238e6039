// OPC_UA_Server.xml: the variable list as the editor reads it, and as the compiler
// turns it into the variable bank.
#include "FuzzSupport.h"
#include "core/image/BankCompiler.h"
#include "core/lang/LangTable.h"
#include "core/opcua/VariableCsv.h"
#include "core/opcua/VariableFile.h"
#include "core/opcua/VariableTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Built once and shared by every input, because the default table does not depend on the
    // input.
    static const LangTable texts = [] {
        LangTable t;
        t.Build_Default_Table();
        return t;
    }();
    const QString path = Fuzz::putFile(QStringLiteral("OPC_UA_Server.xml"), Fuzz::bytes(data, size));
    VariableTable table;
    table.resetRows();
    const VariableFileRead read = readVariableFile(path, texts, table);
    // The editor's path runs on any status except Unreadable, so partly read lists are also
    // checked, exported as CSV and written back.
    if (read.status != VariableFileRead::Unreadable) {
        (void)Controllo_dati(table, ByteCounts{});
        (void)variablesToCsv(table, table.savedRowCount(), u',', true);
        QString error;
        (void)variableFileData(table, &error);
    }
    TOPC_UA_Server server;
    Default_OPC_UA_Server(server);
    QString error;
    // The compiler's path reads the same file again. The bank image is built only when its length
    // is at most 1 << 20 bytes (1 MiB).
    if (Load_OPC_UA_Variables(path, texts, 0x80000, server, &error) && Bank2_Image_Length(server) <= (1 << 20)) {
        QByteArray bank;
        Build_Bank2_Image(server, bank, 0);
    }
    return 0;
}
