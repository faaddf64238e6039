// How long the byte map of the variable editor takes for the longest list the
// editor allows (250 variables): computing the map and its warnings, writing the
// SVG picture, and painting the view. All three must stay well under a frame
// (16 ms) so the view can follow every edit.
//
//   clean    250 variables side by side, no warning
//   crowded  250 variables on the same 8 bytes: every pair overlaps (31,125 warnings)

#include "core/lang/LangTable.h"
#include "core/opcua/ByteMapDrawing.h"
#include "core/opcua/DataArrayMap.h"
#include "core/opcua/VariableTable.h"
#include "gui/opcua/ByteMapView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void fill(VariableTable &table, bool crowded)
{
    using C = VariableTable::Column;
    static const char *const types[] = {"Int32", "Boolean", "Int16", "Float", "Byte", "String"};
    table.resetRows();
    int next[2] = {0, 0};
    for (int row = 1; row <= VariableTable::Max_Variables; ++row) {
        const QString type = QLatin1String(types[row % 6]);
        table.setText(row, C::ColType, type);
        table.VarSetLength(type, row);
        const bool readWrite = row % 3 == 0;
        table.setText(row, C::ColReadWrite, readWrite ? QStringLiteral("Read/Write") : QStringLiteral("Read Only"));
        const int length = table.text(row, C::ColLength).toInt();
        int &position = next[readWrite ? 1 : 0];
        table.setText(row, C::ColPosition, QString::number(crowded ? 0 : position));
        if (type == QLatin1String("Boolean"))
            table.setText(row, C::ColStartBit, QStringLiteral("0"));
        position += length;
        table.setText(row, C::ColName, QStringLiteral("Line_A_Station_%1_Value").arg(row));
    }
}

struct Fixture
{
    VariableTable table;
    ByteCounts counts;
    LangTable texts;
    explicit Fixture(bool crowded)
    {
        texts.Build_Default_Table();
        fill(table, crowded);
    }
};

void BuildMap(benchmark::State &state)
{
    Fixture f(state.range(0) != 0);
    std::size_t warnings = 0;
    for (auto _ : state) {
        const DataArray::Map map = DataArray::build(f.table, f.counts);
        warnings = map.warnings.size();
        benchmark::DoNotOptimize(warnings);
    }
    // A label rather than a counter: the CSV report wants the same counters in
    // every run of the program.
    state.SetLabel(std::to_string(warnings) + " warnings");
}

void WriteSvg(benchmark::State &state)
{
    Fixture f(state.range(0) != 0);
    const DataArray::Map map = DataArray::build(f.table, f.counts);
    for (auto _ : state) {
        const QByteArray svg = DataArray::byteMapSvg(map, f.texts);
        benchmark::DoNotOptimize(svg.size());
    }
}

// Computing the map and painting what the view shows of the canvas (its first
// 760 pixels), as one edit does; and painting all of it, both areas whole.
void BuildAndPaint(benchmark::State &state)
{
    Fixture f(state.range(0) != 0);
    ByteMapCanvas canvas(f.texts);
    canvas.setMap(DataArray::build(f.table, f.counts));
    const bool whole = state.range(1) != 0;
    const QRect shown = whole ? canvas.rect() : QRect(0, 0, canvas.width(), 760);
    QImage image(shown.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        canvas.setMap(DataArray::build(f.table, f.counts));
        canvas.render(&image, QPoint(), QRegion(shown));
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetLabel(std::to_string(shown.width() * shown.height()) + " pixels");
}

BENCHMARK(BuildMap)->ArgName("crowded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriteSvg)->ArgName("crowded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildAndPaint)
    ->ArgNames({"crowded", "whole"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
