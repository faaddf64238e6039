// ParGen.xml: the communication parameters as the editor reads them, and a compile
// of a configuration holding that file.
#include "FuzzSupport.h"
#include "core/comm/ParGenFile.h"
#include "core/image/BankCompiler.h"
#include "core/lang/LangTable.h"
#include "core/opcua/VariableFile.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const LangTable texts = [] {
        LangTable t;
        t.Build_Default_Table();
        return t;
    }();
    const QString path = Fuzz::putFile(QStringLiteral("ParGen.xml"), Fuzz::bytes(data, size));
    const ParGen::ReadResult read = ParGen::read(path);
    if (read.ok) {
        QString error;
        (void)ParGen::document(read.values, &error);
    }
    ByteCounts counts;
    QString error;
    (void)readByteCounts(path, &counts, &error);
    BankImages images;
    (void)Compile_Bin_Banks(Fuzz::scratchFolder(), texts, &images, &error);
    return 0;
}
