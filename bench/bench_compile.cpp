// How long the update step's compile takes, from the project files on disk to both
// bank images, for an empty list, a typical one and the longest the editor allows.

#include "Configuration.h"
#include "core/image/BankCompiler.h"
#include "core/lang/LangTable.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void Compile(benchmark::State &state)
{
    QTemporaryDir folder;
    BenchFiles::writeConfiguration(folder.path(), int(state.range(0)));
    LangTable texts;
    texts.Build_Default_Table();
    BankImages images;
    QString error;
    for (auto _ : state) {
        if (!Compile_Bin_Banks(folder.path(), texts, &images, &error))
            state.SkipWithError(qPrintable(error));
        benchmark::DoNotOptimize(images.bank2.data());
    }
    state.counters["bank2_bytes"] = double(images.bank2.size());
}

BENCHMARK(Compile)->Arg(0)->Arg(50)->Arg(250)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
